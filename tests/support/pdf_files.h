#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What poppler's tools read from a PDF file: what a reader of the file finds in it.
namespace PdfFiles {

// The text of every page (pdftotext); empty when the tool cannot read the file.
inline QString text(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The page count pdfinfo reads; -1 when it cannot read the file.
inline int pageCount(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(tool.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The fonts the file uses that are not embedded in it (pdffonts); "?" when it cannot read it.
inline QStringList fontsNotEmbedded(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdffonts"), {path});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {QStringLiteral("?")};
    QStringList missing;
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
    // name, type, (encoding,) emb, sub, uni, object, ID: "emb" is the fourth column from the end.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (columns.size() >= 6 && columns[columns.size() - 5] != u"yes")
            missing << columns.constFirst();
    }
    return missing;
}

// A page as a reader shows it (pdftoppm, grey at the given resolution), counted from 1;
// null when the tool cannot read the file or it has no such page.
inline QImage page(const QString& path, int number, int dpi)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                QString::number(number), QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-gray"), path});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage::fromData(tool.readAllStandardOutput(), "PGM");
}

inline QImage firstPage(const QString& path, int dpi)
{
    return page(path, 1, dpi);
}

} // namespace PdfFiles
