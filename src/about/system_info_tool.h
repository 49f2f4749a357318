#pragma once

#include <QString>
#include <QStringList>

class PlatformServices;
class QWidget;

// The desktop's system-information tool, looked for on PATH by name.
namespace SystemInfoTool {

// The names tried, most specific first: tools that describe the hardware and the system
// before the desktops' own information centres and system monitors.
QStringList names();

// The full path of the first tool found on PATH, or an empty text.
QString find();

// Starts the tool in a window of its own; when there is none or it does not start, says so.
void start(QWidget* parent, PlatformServices& services);

// Shown when no tool could be started.
inline constexpr QStringView notAvailableText =
    u"Information on system are not in this sometime available.";

} // namespace SystemInfoTool
