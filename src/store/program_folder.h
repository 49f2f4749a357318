#pragma once

#include <QString>

// Where the program finds its files, in two sides. The data side holds what the user's
// work reads and writes: data/, print/ and lang.abc. The assets side holds the program's
// own read-only files: help/, licence.txt, the shipped language files in lang/ and the
// samples a new data folder starts from. A program folder run in place (portable) has both
// in one folder; an installed program keeps data per user and assets in share/tavrino.
// Windows receive it as a value, so tests can point them at a temporary folder.
class ProgramFolder
{
public:
    // Data and assets both in this folder.
    explicit ProgramFolder(const QString& root);
    ProgramFolder(const QString& dataRoot, const QString& assetsRoot);

    // The data side; root() keeps its old name for the callers that predate the split.
    const QString& root() const { return m_dataRoot; }
    const QString& dataRoot() const { return m_dataRoot; }
    const QString& assetsRoot() const { return m_assetsRoot; }
    // Below the data side.
    QString path(const QString& relative) const;
    // Below the assets side.
    QString assetPath(const QString& relative) const;

    QString dataFolder() const { return path(QStringLiteral("data")); }
    QString catalogueFile() const { return path(QStringLiteral("data/medias.tvd")); }
    QString clientsFile() const { return path(QStringLiteral("data/clients.tvd")); }
    QString pickListFile(const QString& baseName) const;
    QString languageFile() const { return path(QStringLiteral("lang.abc")); }
    QString printFolder() const { return path(QStringLiteral("print")); }
    QString printPage() const { return path(QStringLiteral("print/preview.htm")); }

    QString helpFolder() const { return assetPath(QStringLiteral("help")); }
    QString licenceFile() const { return assetPath(QStringLiteral("licence.txt")); }
    // The language files that come with the program, e.g. lang/english.abc.
    QString languageFilesFolder() const { return assetPath(QStringLiteral("lang")); }
    // What a new data folder starts from: samples/data/*.txt and samples/print/.
    QString samplesFolder() const { return assetPath(QStringLiteral("samples")); }

private:
    QString m_dataRoot;
    QString m_assetsRoot;
};
