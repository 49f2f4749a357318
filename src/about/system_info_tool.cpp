/*
 * Walks a fixed list of system-information programs in order, takes the first one found on PATH
 * and starts it through PlatformServices. When none is found, or the one found fails to start, it
 * shows a message instead.
 */
#include "about/system_info_tool.h"

#include "services/platform_services.h"

#include <QStandardPaths>

namespace SystemInfoTool {

QStringList names()
{
    return {
        QStringLiteral("hardinfo2"),
        QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),
        QStringLiteral("cpu-x"),
        QStringLiteral("i-nex"),
        QStringLiteral("lshw-gtk"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("plasma-systemmonitor"),
        QStringLiteral("xfce4-taskmanager"),
    };
}

QString find()
{
    for (const QString& name : names()) {
        if (QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return QString();
}

void start(QWidget* parent, PlatformServices& services)
{
    const QString tool = find();
    // A tool that is found but fails to start gets the same message as no tool at all.
    if (!tool.isEmpty() && services.startProgram(tool, {}))
        return;
    services.message(parent, notAvailableText.toString(), MessageButtons::Ok, MessageIcon::None);
}

} // namespace SystemInfoTool
