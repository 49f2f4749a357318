#pragma once

#include "reports/page_chunks.h"
#include "reports/preview_markup.h"

#include <QList>
#include <QTextDocument>
#include <QTextLength>
#include <QUrl>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

class PlainTablePieces;
class QPaintDevice;

// A report page's document that loads nothing the page names except the stylesheet handed
// to it. Field values go into the page verbatim, so a title may name any path: a picture
// becomes an empty placeholder without its file being opened (a device or a FIFO would hang
// or exhaust the program), and other resources are refused. Frames and scripts the text
// engine never fetches.
class ReportTextDocument final : public QTextDocument
{
    Q_OBJECT

public:
    ReportTextDocument(QUrl styleSheetUrl, QString styleSheet, QObject* parent = nullptr);

    // The addresses asked for and refused, in order.
    const QList<QUrl>& refused() const { return m_refused; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QUrl m_styleSheetUrl;
    QString m_styleSheet;
    QList<QUrl> m_refused;
};

// A report page cut into pieces that are laid out one at a time (see Reports::PageSplitter),
// with the stylesheet that lies beside the page. Pieces are cut as they are asked for, so
// the first one is there at once whatever the page's size. Pieces may be cut on one thread
// while another parses those already cut.
class ChunkedReport final
{
public:
    // The page's folder holds its stylesheet; styleSheet is that file's text. The pieces are
    // laid out within the bounds given.
    ChunkedReport(QString page, const QString& pageFolder, QString styleSheet,
                  qsizetype chunkSize = Reports::DefaultChunkSize,
                  const Reports::MarkupBounds& bounds = {});
    ~ChunkedReport();
    ChunkedReport(const ChunkedReport&) = delete;
    ChunkedReport& operator=(const ChunkedReport&) = delete;

    // Reads the page (in the charset it declares) and the stylesheet beside it, each only
    // when it is a regular file of a sensible size; null when the page cannot be read.
    static std::unique_ptr<ChunkedReport> fromFile(const QString& pagePath);
    // The page as text, with the stylesheet read from its folder.
    static std::unique_ptr<ChunkedReport> fromText(QString page, const QString& pageFolder);

    // Pieces cut so far; complete() once the page is cut to its end.
    int chunkCount() const
    {
        const std::lock_guard lock(m_chunksMutex);
        return static_cast<int>(m_chunks.size());
    }
    bool complete() const { return m_splitter.atEnd(); }
    // Cuts up to count more pieces.
    void splitMore(int count = 1);
    void splitAll() { splitMore(std::numeric_limits<int>::max()); }
    // Characters of the page's body cut so far, and of all, for estimates.
    qsizetype bodyDone() const { return m_splitter.bodyDone(); }
    qsizetype bodySize() const { return m_splitter.bodySize(); }

    Reports::PageChunk chunk(int index) const
    {
        const std::lock_guard lock(m_chunksMutex);
        return m_chunks[static_cast<size_t>(index)];
    }
    // The piece as a document of its own, not laid out yet; its tables' collapsed borders
    // drawn as the grid they make. A piece of plain table rows is built without its markup
    // being imported, the same document.
    std::unique_ptr<ReportTextDocument> parse(int index) const;
    // The page's folder, as the address its relative links are resolved against.
    const QUrl& baseUrl() const { return m_baseUrl; }

    // The stylesheet the page links to, read the safe way; empty when it is not there.
    static QString readStyleSheet(const QString& pageFolder);
    static constexpr QStringView StyleSheetName = u"styles_tab.css";

private:
    Reports::PageSplitter m_splitter;
    mutable std::mutex m_chunksMutex;
    std::deque<Reports::PageChunk> m_chunks;
    QUrl m_baseUrl;
    QUrl m_styleSheetUrl;
    QString m_styleSheet;
    Reports::MarkupBounds m_bounds;
    std::unique_ptr<PlainTablePieces> m_plainTables;
};

// Lays out the pieces of one report at one width, for the screen or for a printer. A table
// cut into pieces keeps the column widths of its first piece, so the pieces line up as the
// one table they are; no space is left where the table was cut.
class ChunkLayout final
{
public:
    // width is in the device's pixels; no device: the screen.
    ChunkLayout(const ChunkedReport& report, qreal width, QPaintDevice* device = nullptr);

    qreal width() const { return m_width; }
    std::unique_ptr<ReportTextDocument> layOut(int index);

private:
    const QList<QTextLength>& columnWidths(int tableStart);

    const ChunkedReport& m_report;
    qreal m_width;
    QPaintDevice* m_device;
    std::map<int, QList<QTextLength>> m_columnWidths;
};
