#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>
#include <map>
#include <memory>
#include <mutex>

class ReportTextDocument;

// Builds a report piece made of tables of rows holding plain text (each piece of the title
// list and of the detailed list after its first) straight from formats, without importing its
// markup: Qt's HTML import resolved the stylesheet for every tag and made every format anew,
// three fifths of such a piece's layout. Each kind of row, its markup with the texts taken
// out, is imported once, alone in its table as the page's head and stylesheet make it; its
// cells' formats and those of each text and line break are then given to every row of that
// kind. What the import would read differently is left to it: other tags, entities, spacing
// at a text's ends, a stylesheet that matches a row by its neighbours.
class PlainTablePieces final
{
public:
    PlainTablePieces(QString head, QString tail, QUrl styleSheetUrl, QString styleSheet,
                     QUrl baseUrl);
    ~PlainTablePieces();
    PlainTablePieces(const PlainTablePieces&) = delete;
    PlainTablePieces& operator=(const PlainTablePieces&) = delete;

    // The document the import makes of the piece, its tables' grids drawn; null when the body
    // is not such tables, with nothing between them but line breaks. Safe to call from several
    // threads at once.
    std::unique_ptr<ReportTextDocument> build(QStringView body) const;

    struct RowKind;

private:
    std::unique_ptr<ReportTextDocument> newDocument() const;
    // The kind of row the markup makes in a table of that many columns (0: as many as the row
    // has), between the markup before and after the piece's rows; null when its import is
    // not one plain row.
    const RowKind* kind(const QString& before, const QString& rowMarkup, const QString& after,
                        int columns) const;

    QString m_head;
    QString m_tail;
    QUrl m_styleSheetUrl;
    QString m_styleSheet;
    QUrl m_baseUrl;
    bool m_neighboursMatter;
    mutable std::mutex m_kindsMutex;
    mutable std::map<QString, std::unique_ptr<RowKind>> m_kinds;
};
