#include "report_windows/plain_table_piece.h"

#include "report_windows/chunked_report.h"
#include "report_windows/table_grid.h"
#include "reports/markup_tag.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar LineBreak = QChar::LineSeparator;
// A report has a few kinds of row and a few columns; a page of others (field values may hold
// any markup) is left to the import rather than kept kind by kind.
constexpr size_t MostKinds = 256;
constexpr int MostColumns = 64;
// Kinds of row a piece remembers by itself; more are looked up in the shared cache.
constexpr size_t MostMet = 16;

// What a cell holds, in order: texts and line breaks.
enum class Slot
{
    Text,
    Break,
};

struct ParsedRow
{
    // The row's tags as written, with "x" for each text: the markup of its kind.
    QString markup;
    std::vector<std::vector<Slot>> cells;
    QStringList texts;
};

struct ParsedTable
{
    // The body before the first row and after the last: the table's tags, as written.
    QString before;
    QString after;
    std::vector<ParsedRow> rows;
};

bool isInlineTag(const Reports::MarkupTag& tag)
{
    for (const QLatin1StringView name : {"SMALL"_L1, "I"_L1, "B"_L1, "BIG"_L1})
        if (tag.isNamed(name))
            return true;
    return false;
}

bool isAsciiSpace(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}

bool isAllSpace(QStringView text)
{
    for (const QChar c : text)
        if (!isAsciiSpace(c))
            return false;
    return true;
}

// The text the import makes of a text of the markup whose spaces it only folds: spacing
// inside it (a note's line ends among them) becomes one space. Nothing for a text with
// spacing at either end, which the import treats by what stands around it, for other
// spacing or control characters, and for entities; but one "&nbsp;" alone, the list's
// empty value.
std::optional<QString> plainText(QStringView text)
{
    if (text == u"&nbsp;")
        return QString(QChar::Nbsp);
    if (text.isEmpty() || isAsciiSpace(text.front()) || isAsciiSpace(text.back()))
        return std::nullopt;
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (isAsciiSpace(c)) {
            if (plain.back() != u' ')
                plain += u' ';
            continue;
        }
        if (c == u'&' || c.unicode() < 0x20 || c.isSpace())
            return std::nullopt;
        plain += c;
    }
    return plain;
}

qsizetype skipSpace(QStringView text, qsizetype at)
{
    while (at < text.size() && isAsciiSpace(text[at]))
        ++at;
    return at;
}

// Reads one row from its TR tag to its closing tag; false when it holds anything but cells of
// plain texts, line breaks and inline tags, each closed in its cell.
bool parseRow(QStringView body, qsizetype& at, ParsedRow& row)
{
    bool inCell = false;
    std::vector<QStringView> open;
    while (at < body.size()) {
        if (body[at] != u'<') {
            qsizetype end = body.indexOf(u'<', at);
            if (end < 0)
                end = body.size();
            const QStringView text = body.sliced(at, end - at);
            at = end;
            if (!inCell) {
                if (!isAllSpace(text))
                    return false;
                continue;
            }
            const std::optional<QString> plain = plainText(text);
            if (!plain)
                return false;
            row.texts.append(*plain);
            row.cells.back().push_back(Slot::Text);
            row.markup += u'x';
            continue;
        }
        const Reports::MarkupTag tag = Reports::readTag(body, at);
        if (tag.end < 0 || tag.end > body.size() || body[tag.end - 1] != u'>')
            return false;
        const QStringView written = body.sliced(at, tag.end - at);
        at = tag.end;
        const bool isRow = tag.isNamed("TR"_L1);
        const bool isCell = tag.isNamed("TD"_L1);
        if ((isRow || isCell) && !open.empty())
            return false;
        if (isRow) {
            if (!tag.closing)
                return false;
            row.markup += written;
            return !row.cells.empty();
        }
        const bool isBreak = tag.isNamed("BR"_L1) && !tag.closing;
        // Outside a cell only cells begin; inside one, inline tags and breaks.
        if (!isCell && (!inCell || (!isBreak && !isInlineTag(tag))))
            return false;
        if (isCell) {
            inCell = !tag.closing;
            if (inCell)
                row.cells.emplace_back();
        } else if (isBreak) {
            row.cells.back().push_back(Slot::Break);
        } else if (!tag.closing) {
            open.push_back(tag.name);
        } else if (open.empty() || open.back().compare(tag.name, Qt::CaseInsensitive) != 0) {
            return false;
        } else {
            open.pop_back();
        }
        row.markup += written;
    }
    return false;
}

// What may stand after a table, before the next one or the piece's end: spacing and line
// breaks, as between the tables of the detailed list.
bool isBetweenTables(QStringView text)
{
    for (qsizetype at = skipSpace(text, 0); at < text.size(); at = skipSpace(text, at)) {
        if (text[at] != u'<')
            return false;
        const Reports::MarkupTag tag = Reports::readTag(text, at);
        if (tag.end < 0 || text[tag.end - 1] != u'>' || tag.closing || !tag.isNamed("BR"_L1))
            return false;
        at = tag.end;
    }
    return true;
}

// The body as tables of plain rows one after another, or nothing.
std::optional<std::vector<ParsedTable>> parseTables(QStringView body)
{
    std::vector<ParsedTable> tables;
    qsizetype at = skipSpace(body, 0);
    qsizetype tableStart = 0;
    while (at < body.size()) {
        ParsedTable table;
        if (body[at] != u'<')
            return std::nullopt;
        const Reports::MarkupTag start = Reports::readTag(body, at);
        if (start.end < 0 || start.closing || !start.isNamed("TABLE"_L1) ||
            body[start.end - 1] != u'>')
            return std::nullopt;
        at = start.end;
        qsizetype lastRowEnd = -1;
        while (true) {
            at = skipSpace(body, at);
            if (lastRowEnd < 0)
                table.before = body.sliced(tableStart, at - tableStart).toString();
            if (at >= body.size() || body[at] != u'<')
                return std::nullopt;
            const Reports::MarkupTag tag = Reports::readTag(body, at);
            if (tag.end < 0 || body[tag.end - 1] != u'>')
                return std::nullopt;
            if (tag.isNamed("TABLE"_L1) && tag.closing) {
                at = tag.end;
                break;
            }
            if (!tag.isNamed("TR"_L1) || tag.closing)
                return std::nullopt;
            ParsedRow row;
            row.markup = body.sliced(at, tag.end - at).toString();
            at = tag.end;
            if (!parseRow(body, at, row))
                return std::nullopt;
            table.rows.push_back(std::move(row));
            lastRowEnd = at;
        }
        if (table.rows.empty())
            return std::nullopt;
        // What follows the table up to the next one belongs to it.
        qsizetype next = body.indexOf("<TABLE"_L1, at, Qt::CaseInsensitive);
        if (next < 0)
            next = body.size();
        if (!isBetweenTables(body.sliced(at, next - at)))
            return std::nullopt;
        table.after = body.sliced(lastRowEnd, next - lastRowEnd).toString();
        tables.push_back(std::move(table));
        at = tableStart = next;
    }
    if (tables.empty())
        return std::nullopt;
    return tables;
}

QList<QTextCharFormat> charFormats(const QTextBlock& block)
{
    QList<QTextCharFormat> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        for (int i = 0; i < fragment.length(); ++i)
            formats.append(fragment.charFormat());
    }
    return formats;
}

QTextTable* onlyTable(const QTextDocument& document)
{
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    return frames.size() == 1 ? qobject_cast<QTextTable*>(frames.constFirst()) : nullptr;
}

} // namespace

// A row as its import makes it: the cells' formats, and for each cell its paragraph's formats
// and the format of each text and line break in it.
struct PlainTablePieces::RowKind
{
    struct Cell
    {
        int column = 0;
        int span = 1;
        QTextCharFormat format;
        // The paragraph's own; its characters' format is the cell's.
        QTextBlockFormat block;
        // The imported text: "x" for each text, a line separator for each break.
        QString text;
        QList<QTextCharFormat> textFormats;
    };

    int columns = 0;
    std::vector<Cell> cells;
    // What a piece takes from its rows' imports: the page and the paragraphs around the
    // table, and the table's own format, with the grid its first cell gives it.
    QTextFrameFormat page;
    QTextBlockFormat before;
    QTextCharFormat beforeChars;
    QTextBlockFormat after;
    QTextCharFormat afterChars;
    // The line breaks after the table, and their formats.
    QString afterText;
    QList<QTextCharFormat> afterFormats;
    QTextTableFormat table;
};

namespace {

// Gives each row of the table the formats, texts and line breaks of its kind.
void fillRows(QTextTable& table, const ParsedTable& rows,
              const std::vector<const PlainTablePieces::RowKind*>& kinds)
{
    for (int rowIndex = 0; rowIndex < table.rows(); ++rowIndex) {
        const ParsedRow& row = rows.rows[static_cast<size_t>(rowIndex)];
        const PlainTablePieces::RowKind& kind = *kinds[static_cast<size_t>(rowIndex)];
        qsizetype text = 0;
        for (size_t cellIndex = 0; cellIndex < kind.cells.size(); ++cellIndex) {
            const PlainTablePieces::RowKind::Cell& made = kind.cells[cellIndex];
            if (made.span > 1)
                table.mergeCells(rowIndex, made.column, 1, made.span);
            QTextTableCell cell = table.cellAt(rowIndex, made.column);
            cell.setFormat(made.format);
            QTextCursor inside = cell.firstCursorPosition();
            inside.setBlockFormat(made.block);
            if (cellIndex >= row.cells.size())
                continue;
            const std::vector<Slot>& cellSlots = row.cells[cellIndex];
            for (size_t slot = 0; slot < cellSlots.size(); ++slot) {
                const QTextCharFormat& format = made.textFormats[static_cast<qsizetype>(slot)];
                if (cellSlots[slot] == Slot::Break)
                    inside.insertText(QString(LineBreak), format);
                else
                    inside.insertText(row.texts[text++], format);
            }
        }
    }
}

} // namespace

PlainTablePieces::PlainTablePieces(QString head, QString tail, QUrl styleSheetUrl,
                                   QString styleSheet, QUrl baseUrl)
    : m_head(std::move(head)), m_tail(std::move(tail)), m_styleSheetUrl(std::move(styleSheetUrl)),
      m_styleSheet(std::move(styleSheet)), m_baseUrl(std::move(baseUrl)),
      // Selectors of neighbours make a row's look depend on the rows before it, which a row
      // imported alone would not show. The page's head may hold a stylesheet of its own.
      m_neighboursMatter(m_styleSheet.contains(u'+') || m_styleSheet.contains(u'~') ||
                         m_head.contains(u'+') || m_head.contains(u'~'))
{
}

PlainTablePieces::~PlainTablePieces() = default;

std::unique_ptr<ReportTextDocument> PlainTablePieces::newDocument() const
{
    auto document = std::make_unique<ReportTextDocument>(m_styleSheetUrl, m_styleSheet);
    document->setBaseUrl(m_baseUrl);
    document->setUndoRedoEnabled(false);
    return document;
}

const PlainTablePieces::RowKind* PlainTablePieces::kind(const QString& before,
                                                        const QString& rowMarkup,
                                                        const QString& after, int columns) const
{
    const QString key =
        before + u'\n' + rowMarkup + u'\n' + after + u'\n' + QString::number(columns);
    const std::lock_guard lock(m_kindsMutex);
    if (const auto known = m_kinds.find(key); known != m_kinds.end())
        return known->second.get();
    if (m_kinds.size() >= MostKinds)
        return nullptr;
    std::unique_ptr<RowKind>& made = m_kinds[key];

    // A second row spanning the table makes it as wide as the piece's; alone, the row is as
    // wide as its own cells.
    const QString widen =
        columns > 0 ? u"<TR><TD COLSPAN=\""_s + QString::number(columns) + u"\"></TD></TR>"_s
                    : QString();
    const std::unique_ptr<ReportTextDocument> document = newDocument();
    document->setHtml(m_head + before + rowMarkup + widen + after + m_tail);
    QTextTable* table = onlyTable(*document);
    if (!table || table->rows() != (columns > 0 ? 2 : 1) ||
        (columns > 0 && table->columns() != columns))
        return nullptr;
    drawGridBetweenCells(table);
    const QTextBlock first = document->begin();
    const QTextBlock last = document->lastBlock();
    if (first.position() >= table->firstPosition() || last.position() <= table->lastPosition() ||
        first.next().position() < table->firstPosition() ||
        last.previous().position() > table->lastPosition())
        return nullptr;

    auto kind = std::make_unique<RowKind>();
    kind->columns = table->columns();
    kind->page = document->rootFrame()->frameFormat();
    kind->before = first.blockFormat();
    kind->beforeChars = first.charFormat();
    kind->after = last.blockFormat();
    kind->afterChars = last.charFormat();
    kind->afterText = last.text();
    kind->afterFormats = charFormats(last);
    for (const QChar c : std::as_const(kind->afterText)) {
        if (c != LineBreak)
            return nullptr;
    }
    kind->table = table->format();
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(0, column);
        if (cell.column() != column)
            continue;
        const QTextBlock block = cell.firstCursorPosition().block();
        if (cell.rowSpan() != 1 || block != cell.lastCursorPosition().block())
            return nullptr;
        RowKind::Cell learnt;
        learnt.column = column;
        learnt.span = cell.columnSpan();
        learnt.format = cell.format();
        learnt.block = block.blockFormat();
        learnt.text = block.text();
        learnt.textFormats = charFormats(block);
        kind->cells.push_back(std::move(learnt));
    }
    made = std::move(kind);
    return made.get();
}

std::unique_ptr<ReportTextDocument> PlainTablePieces::build(QStringView body) const
{
    if (m_neighboursMatter)
        return nullptr;
    const std::optional<std::vector<ParsedTable>> parsed = parseTables(body);
    if (!parsed)
        return nullptr;

    struct Plan
    {
        const ParsedTable* table = nullptr;
        int columns = 0;
        const RowKind* widest = nullptr;
        std::vector<const RowKind*> kinds;
    };
    // A piece's rows are of a few kinds: a look among those it has met already is cheaper
    // than the shared cache's key, made of the table's markup and the row's.
    struct Met
    {
        const ParsedTable* table;
        const QString* rowMarkup;
        int columns;
        const RowKind* kind;
    };
    std::vector<Met> met;
    const auto kindOf = [this, &met](const ParsedTable& table, const ParsedRow& row,
                                     int columns) -> const RowKind* {
        for (const Met& known : met) {
            if (known.columns == columns && *known.rowMarkup == row.markup &&
                (known.table == &table ||
                 (known.table->before == table.before && known.table->after == table.after)))
                return known.kind;
        }
        const RowKind* found = kind(table.before, row.markup, table.after, columns);
        if (found && met.size() < MostMet)
            met.push_back({&table, &row.markup, columns, found});
        return found;
    };
    std::vector<Plan> plans;
    for (const ParsedTable& table : *parsed) {
        Plan plan;
        plan.table = &table;
        // A table is as wide as its widest row; each row's kind is learnt at that width. The
        // paragraphs around the table are those of the widest row alone: a row made wider by
        // another leaves its mark on the paragraph after the table.
        for (const ParsedRow& row : table.rows) {
            const RowKind* own = kindOf(table, row, 0);
            if (!own)
                return nullptr;
            if (own->columns > plan.columns) {
                plan.columns = own->columns;
                plan.widest = own;
            }
        }
        if (plan.columns > MostColumns)
            return nullptr;
        for (const ParsedRow& row : table.rows) {
            const RowKind* wide = kindOf(table, row, plan.columns);
            if (!wide || wide->cells.size() < row.cells.size())
                return nullptr;
            // Each text and break of the row has its format; the cells its import added are
            // empty.
            for (size_t cell = 0; cell < wide->cells.size(); ++cell) {
                QString expected;
                if (cell < row.cells.size()) {
                    for (const Slot slot : row.cells[cell])
                        expected += slot == Slot::Break ? LineBreak : QChar(u'x');
                }
                if (wide->cells[cell].text != expected ||
                    wide->cells[cell].textFormats.size() != expected.size())
                    return nullptr;
            }
            plan.kinds.push_back(wide);
        }
        plans.push_back(std::move(plan));
    }

    std::unique_ptr<ReportTextDocument> document = newDocument();
    document->rootFrame()->setFrameFormat(plans.front().widest->page);
    // One edit, as the import makes it: each edit of its own ends by scanning the document's
    // frames again after a merge of cells, and by telling everything that watches it.
    QTextCursor edit(document.get());
    edit.beginEditBlock();
    QTextCursor first(document.get());
    first.setBlockFormat(plans.front().widest->before);
    first.setBlockCharFormat(plans.front().widest->beforeChars);
    for (const Plan& plan : plans) {
        QTextCursor at(document.get());
        at.movePosition(QTextCursor::End);
        // The grid is the first cell's.
        QTextTable* table = at.insertTable(static_cast<int>(plan.kinds.size()), plan.columns,
                                           plan.kinds.front()->table);
        fillRows(*table, *plan.table, plan.kinds);
        // The paragraph after the table, with the line breaks that follow it.
        const RowKind& widest = *plan.widest;
        QTextCursor after(document.get());
        after.movePosition(QTextCursor::End);
        after.setBlockFormat(widest.after);
        after.setBlockCharFormat(widest.afterChars);
        for (qsizetype i = 0; i < widest.afterText.size(); ++i)
            after.insertText(QString(widest.afterText[i]), widest.afterFormats[i]);
    }
    edit.endEditBlock();
    return document;
}
