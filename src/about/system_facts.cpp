/*
 * Gathers facts about the running Linux system (kernel release, distribution name, memory, primary
 * screen size, user and host name) and turns them into the texts the System page shows, each
 * beginning with a space. The readers hand raw text to linuxVersion and parseMemInfo, which need
 * no live system and accept any text. The text functions then format the structs those return.
 */
#include "about/system_facts.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace SystemFacts {

OsVersion currentOsVersion()
{
    return linuxVersion(QSysInfo::kernelVersion(), QSysInfo::prettyProductName());
}

OsVersion linuxVersion(const QString& kernelRelease, const QString& prettyName)
{
    OsVersion version;
    version.platform = Platform::Linux;
    version.name = prettyName;
    // Two numbers are required, a third is optional and anything after is kept: "6.1.0-18-amd64"
    // gives 6, 1, 0 and "-18-amd64", while "5.15" leaves capture 3 empty, which toInt() turns into
    // a build of 0.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?(.*)$"));
    const QRegularExpressionMatch match = numbers.match(kernelRelease);
    // A release that does not begin with two dotted numbers keeps every number at 0 and is shown
    // whole as the rest.
    if (!match.hasMatch()) {
        version.servicePack = kernelRelease;
        return version;
    }
    version.major = match.captured(1).toInt();
    version.minor = match.captured(2).toInt();
    version.build = match.captured(3).toInt();
    QString rest = match.captured(4);
    // Drops every leading separator, so "-18-amd64" becomes "18-amd64" and "+rt" becomes "rt".
    while (!rest.isEmpty() && QStringView(u"-+._").contains(rest.front()))
        rest.remove(0, 1);
    version.servicePack = rest;
    return version;
}

QString operatingSystemText(const OsVersion& version)
{
    // currentOsVersion always sets Linux; the Windows families give an empty text for versions
    // outside the table, and Other falls through to the text after the switch.
    switch (version.platform) {
    case Platform::Win32s:
        return QStringLiteral("Operační Systém: Windows 3.1");
    case Platform::Windows9x:
        if (version.major == 4 && version.minor == 0)
            return QStringLiteral(" Windows 95");
        if (version.major == 4 && version.minor == 10)
            return QStringLiteral(" Windows 98");
        if (version.major == 4 && version.minor == 90)
            return QStringLiteral(" Windows ME");
        return QString();
    case Platform::WindowsNT:
        if (version.major == 3)
            return QStringLiteral(" Windows NT 3.1");
        if (version.major == 4)
            return QStringLiteral(" Windows NT 4.0");
        if (version.major == 5 && version.minor == 0)
            return QStringLiteral(" Windows 2000");
        if (version.major == 5 && version.minor == 1)
            return QStringLiteral(" Windows XP");
        if (version.major == 5 && version.minor == 2)
            return QStringLiteral(" Windows 2003");
        return QString();
    case Platform::Linux:
        return QLatin1Char(' ') + (version.name.isEmpty() ? QStringLiteral("Linux") : version.name);
    case Platform::Other:
        break;
    }
    return QStringLiteral(" neznámý");
}

QString operatingSystemVersionText(const OsVersion& version)
{
    // For example, 6, 1, 0 and "18-amd64" give " 6.1.0 18-amd64"; an empty rest leaves a trailing
    // space.
    return QStringLiteral(" %1.%2.%3 %4")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.build)
        .arg(version.servicePack);
}

MemoryStatus parseMemInfo(const QByteArray& meminfo)
{
    // Lines read "MemTotal:       16316412 kB".
    quint64 memTotal = 0, memFree = 0, swapTotal = 0, swapFree = 0;
    // Kept apart from 0, so that a missing MemAvailable line falls back to MemFree while a
    // reported 0 is used as it is.
    std::optional<quint64> memAvailable;
    // Lines without a colon and values that are not plain numbers are skipped; a name seen twice
    // keeps its last value, and empty input gives an all-zero status.
    for (const QByteArray& line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        QByteArray value = line.mid(colon + 1).trimmed();
        quint64 unit = 1;
        if (value.endsWith(" kB")) {
            value.chop(3);
            unit = 1024;
        }
        bool ok = false;
        const quint64 bytes = value.trimmed().toULongLong(&ok) * unit;
        if (!ok)
            continue;
        if (name == "MemTotal")
            memTotal = bytes;
        else if (name == "MemFree")
            memFree = bytes;
        else if (name == "MemAvailable")
            memAvailable = bytes;
        else if (name == "SwapTotal")
            swapTotal = bytes;
        else if (name == "SwapFree")
            swapFree = bytes;
    }
    MemoryStatus status;
    status.totalPhysical = memTotal;
    status.availablePhysical = memAvailable.value_or(memFree);
    // For example, MemTotal 16316412 kB and SwapTotal 2097148 kB give a virtual total of 18413560
    // × 1024 bytes.
    status.totalVirtual = memTotal + swapTotal;
    status.availableVirtual = status.availablePhysical + swapFree;
    return status;
}

MemoryStatus currentMemoryStatus()
{
    // /proc files report a size of 0, so read to the end rather than by size.
    QFile file(QStringLiteral("/proc/meminfo"));
    // An unreadable file gives the all-zero status rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return MemoryStatus();
    return parseMemInfo(file.readAll());
}

QString memoryText(quint64 bytes, const QLocale& locale)
{
    // Truncates: 16708005888 bytes give 16316412, shown as " 16,316,412 kB" in an English locale,
    // while 1023 bytes give 0 and no digits.
    const quint64 kilobytes = bytes / 1024;
    QString digits;
    if (kilobytes > 0) {
        // Grouped even in locales that leave the separator out by default, such as C.
        QLocale grouping = locale;
        grouping.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        digits = grouping.toString(kilobytes);
    }
    return QLatin1Char(' ') + digits + QStringLiteral(" kB");
}

QString screenResolutionText(QSize pixels)
{
    return QStringLiteral(" %1 x %2").arg(pixels.width()).arg(pixels.height());
}

QSize primaryScreenPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    // Screen sizes are in device-independent units, so 1280 x 720 at a ratio of 1.5 gives 1920 x
    // 1080.
    const qreal ratio = screen->devicePixelRatio();
    return QSize(qRound(screen->size().width() * ratio), qRound(screen->size().height() * ratio));
}

QString userName()
{
    // The name comes from the password entry of the real user id and is copied at once; USER is
    // used only when there is no entry or no name.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

} // namespace SystemFacts
