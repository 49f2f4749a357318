#pragma once

#include <QString>

// The folder that holds the executable and everything the program reads and writes.
// Windows receive it as a value, so tests can point them at a temporary folder.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& root);

    const QString& root() const { return m_root; }
    QString path(const QString& relative) const;

    QString dataFolder() const { return path(QStringLiteral("data")); }
    QString catalogueFile() const { return path(QStringLiteral("data/medias.tvd")); }
    QString clientsFile() const { return path(QStringLiteral("data/clients.tvd")); }
    QString pickListFile(const QString& baseName) const;
    QString languageFile() const { return path(QStringLiteral("lang.abc")); }
    QString licenceFile() const { return path(QStringLiteral("licence.txt")); }
    QString printFolder() const { return path(QStringLiteral("print")); }
    QString printPage() const { return path(QStringLiteral("print/preview.htm")); }

private:
    QString m_root;
};
