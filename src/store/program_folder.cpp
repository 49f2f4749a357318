/*
 * Joins relative paths onto a data root and an assets root, each cleaned once when constructed;
 * the one-root constructor passes the same folder for both sides.
 */
#include "store/program_folder.h"

#include <QDir>

ProgramFolder::ProgramFolder(const QString& root) : ProgramFolder(root, root) {}

ProgramFolder::ProgramFolder(const QString& dataRoot, const QString& assetsRoot)
    : m_dataRoot(QDir::cleanPath(dataRoot)), m_assetsRoot(QDir::cleanPath(assetsRoot))
{
}

QString ProgramFolder::path(const QString& relative) const
{
    // Cleaning drops a trailing slash, so root "/srv/tav/" and relative "data" give
    // "/srv/tav/data".
    return m_dataRoot + QLatin1Char('/') + relative;
}

QString ProgramFolder::assetPath(const QString& relative) const
{
    return m_assetsRoot + QLatin1Char('/') + relative;
}

QString ProgramFolder::pickListFile(const QString& baseName) const
{
    return path(QStringLiteral("data/") + baseName + QStringLiteral(".txt"));
}
