#pragma once

#include <QByteArray>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QtGlobal>

// Facts about the computer for the about box's System page, and the texts it shows them as.
namespace SystemFacts {

// Which family of operating system the version numbers belong to. The Windows families
// keep the numbers the version table was made for; Linux names itself.
enum class Platform
{
    Win32s = 0,
    Windows9x = 1,
    WindowsNT = 2,
    Linux = 3,
    Other = -1
};

struct OsVersion
{
    Platform platform = Platform::Other;
    int major = 0;
    int minor = 0;
    int build = 0;
    QString servicePack; // Linux: the rest of the kernel release, e.g. "18-amd64"
    QString name;        // Linux: the distribution's name, e.g. "Debian GNU/Linux 12 (bookworm)"
};

// The running system: distribution name, kernel release split into its numbers and the rest.
OsVersion currentOsVersion();
// Splits a kernel release such as "6.1.0-18-amd64" into 6, 1, 0 and "18-amd64".
OsVersion linuxVersion(const QString& kernelRelease, const QString& prettyName);

// The operating system row: the Windows version table, or " " and the Linux name. Empty for
// Windows versions the table does not know.
QString operatingSystemText(const OsVersion& version);
// " major.minor.build servicePack".
QString operatingSystemVersionText(const OsVersion& version);

struct MemoryStatus
{
    quint64 totalPhysical = 0;
    quint64 availablePhysical = 0;
    quint64 totalVirtual = 0;
    quint64 availableVirtual = 0;
};

// From the text of /proc/meminfo: physical memory is MemTotal and MemAvailable (MemFree on
// kernels without it); virtual memory is physical memory and swap together.
MemoryStatus parseMemInfo(const QByteArray& meminfo);
MemoryStatus currentMemoryStatus();

// Whole kilobytes grouped by the locale's thousands separator, between " " and " kB";
// nothing between them for less than one kilobyte.
QString memoryText(quint64 bytes, const QLocale& locale = QLocale());

// " width x height" in pixels.
QString screenResolutionText(QSize pixels);
// The primary screen's size in device pixels.
QSize primaryScreenPixels();

QString userName();
QString computerName();

} // namespace SystemFacts
