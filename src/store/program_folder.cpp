#include "store/program_folder.h"

#include <QDir>

ProgramFolder::ProgramFolder(const QString& root) : m_root(QDir::cleanPath(root)) {}

QString ProgramFolder::path(const QString& relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

QString ProgramFolder::pickListFile(const QString& baseName) const
{
    return path(QStringLiteral("data/") + baseName + QStringLiteral(".txt"));
}
