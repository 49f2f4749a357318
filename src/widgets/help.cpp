#include "widgets/help.h"

#include "reports/maker_info.h"
#include "services/platform_services.h"
#include "store/program_folder.h"

#include <QFileInfo>
#include <QUrl>

QStringList helpDocumentPaths(const ProgramFolder& folder)
{
    return {
        folder.assetPath(QStringLiteral("help/TAVHELP.chm")),
        folder.assetPath(QStringLiteral("help/index.htm")),
        folder.assetPath(QStringLiteral("help/TAVHELP.hlp")),
        folder.assetPath(QStringLiteral("help/TAVHELP.pdf")),
    };
}

QString helpNotFoundMessage(const ProgramFolder& folder, const QString& notFoundText)
{
    QStringList lines{notFoundText, QString()};
    for (const QString& path : helpDocumentPaths(folder))
        lines << QStringLiteral("[ ") + path + QStringLiteral(" ]");
    // Lines end as in every message of the program; the message box shows them as breaks.
    return lines.join(QStringLiteral("\r\n"));
}

void openHelp(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
              const QString& notFoundText)
{
    QStringList existing;
    for (const QString& path : helpDocumentPaths(folder)) {
        // A folder of that name is no document; a link to a document is.
        if (QFileInfo(path).isFile())
            existing << path;
    }
    if (existing.isEmpty()) {
        services.message(parent, helpNotFoundMessage(folder, notFoundText), MessageButtons::Ok,
                         MessageIcon::None);
        return;
    }
    for (const QString& path : existing)
        services.openUrl(QUrl::fromLocalFile(path));
}

void openMakerWebsite(PlatformServices& services)
{
    services.openUrl(QUrl(MakerInfo::webAddress.toString()));
}
