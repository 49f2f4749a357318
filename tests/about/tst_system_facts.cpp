/*
 * Tests SystemFacts, the functions that describe the computer: formatters for memory size, screen
 * resolution and operating system name, the parsers for Linux kernel release strings and
 * /proc/meminfo text, and the readers of the running machine. Each _data method fills a table of
 * columns and named rows. QTest then runs the slot of the same name once per row, and QFETCH pulls
 * each column by its name and type, so both must match the addColumn calls. The expected strings
 * keep their leading blank, since the output is compared whole.
 */
#include "about/system_facts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using SystemFacts::OsVersion;
using SystemFacts::Platform;

class SystemFactsTest final : public QObject
{
    Q_OBJECT

private slots:
    void memoryText_data();
    void memoryText();
    void screenResolutionText();
    void operatingSystemText_data();
    void operatingSystemText();
    void linuxVersion_data();
    void linuxVersion();
    void parseMemInfo();
    void parseMemInfoWithoutAvailable();
    void currentFactsAreFilled();
};

void SystemFactsTest::memoryText_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // 536346624 / 1024 = 523776 exactly, shown with a comma group separator as 523,776.
    QTest::newRow("536,346,624 bytes") << quint64(536346624) << english << u" 523,776 kB"_s;
    // Zero kilobytes give no digits at all, not "0", so only the leading blank and the blank
    // before kB remain.
    QTest::newRow("zero: two blanks before kB") << quint64(0) << english << u"  kB"_s;
    // 1023 / 1024 truncates to 0, which prints as empty, just like zero bytes.
    QTest::newRow("under a kilobyte is nothing") << quint64(1023) << english << u"  kB"_s;
    // 2047 / 1024 = 1 with 1023 left over; the remainder is dropped, not rounded up to 2.
    QTest::newRow("remainder dropped") << quint64(2047) << english << u" 1 kB"_s;
    QTest::newRow("no leading zeros") << quint64(1024 * 999) << english << u" 999 kB"_s;
    // quint64(1024) is converted first, so the product 1,264,197,519,360 is computed in 64 bits
    // instead of overflowing int.
    QTest::newRow("beyond nine digits")
        << quint64(1024) * 1234567890 << english << u" 1,234,567,890 kB"_s;
    // The separator is taken from the locale object itself, so the row holds whatever Qt's data
    // gives for Czech instead of a fixed character.
    QTest::newRow("Czech separator")
        << quint64(536346624) << czech << u" 523"_s + czech.groupSeparator() + u"776 kB"_s;
    // The C locale leaves the separator out unless asked; the memory format always groups.
    QTest::newRow("C locale still groups")
        << quint64(536346624) << QLocale::c() << u" 523,776 kB"_s;
}

void SystemFactsTest::memoryText()
{
    QFETCH(quint64, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(SystemFacts::memoryText(bytes, locale), text);
}

void SystemFactsTest::screenResolutionText()
{
    QCOMPARE(SystemFacts::screenResolutionText(QSize(1280, 1024)), u" 1280 x 1024"_s);
}

void SystemFactsTest::operatingSystemText_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Platform values travel through the table as int and are cast back to Platform in
    // operatingSystemText.
    const int win32s = int(Platform::Win32s), win9x = int(Platform::Windows9x),
              nt = int(Platform::WindowsNT), linuxId = int(Platform::Linux);
    QTest::newRow("Win32s") << win32s << 3 << 10 << QString() << u"Operační Systém: Windows 3.1"_s;
    QTest::newRow("95") << win9x << 4 << 0 << QString() << u" Windows 95"_s;
    QTest::newRow("98") << win9x << 4 << 10 << QString() << u" Windows 98"_s;
    QTest::newRow("ME") << win9x << 4 << 90 << QString() << u" Windows ME"_s;
    // A minor of 50 is none of 0, 10 or 90, so the 9x family yields an empty string.
    QTest::newRow("9x unknown stays empty") << win9x << 4 << 50 << QString() << QString();
    QTest::newRow("NT 3.51") << nt << 3 << 51 << QString() << u" Windows NT 3.1"_s;
    QTest::newRow("NT 4") << nt << 4 << 0 << QString() << u" Windows NT 4.0"_s;
    QTest::newRow("2000") << nt << 5 << 0 << QString() << u" Windows 2000"_s;
    QTest::newRow("XP") << nt << 5 << 1 << QString() << u" Windows XP"_s;
    QTest::newRow("2003") << nt << 5 << 2 << QString() << u" Windows 2003"_s;
    // Major 6 falls outside the 3 to 5 covered above, and the NT family then yields an empty
    // string.
    QTest::newRow("NT 6 stays empty") << nt << 6 << 0 << QString() << QString();
    QTest::newRow("other family") << int(Platform::Other) << 1 << 0 << QString() << u" neznámý"_s;
    // For Linux a non-empty name is used as the text verbatim; the row below shows the result when
    // the name is empty.
    QTest::newRow("Linux names itself") << linuxId << 6 << 1 << u"Debian GNU/Linux 12 (bookworm)"_s
                                        << u" Debian GNU/Linux 12 (bookworm)"_s;
    QTest::newRow("Linux without a name") << linuxId << 6 << 1 << QString() << u" Linux"_s;
}

void SystemFactsTest::operatingSystemText()
{
    QFETCH(int, platform);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, name);
    QFETCH(QString, text);

    OsVersion version;
    version.platform = Platform(platform);
    version.major = major;
    version.minor = minor;
    version.name = name;
    QCOMPARE(SystemFacts::operatingSystemText(version), text);
}

void SystemFactsTest::linuxVersion_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("text");

    QTest::newRow("Debian") << u"6.1.0-18-amd64"_s << u" 6.1.0 18-amd64"_s;
    QTest::newRow("plain") << u"6.8.12"_s << u" 6.8.12 "_s;
    QTest::newRow("two numbers") << u"6.10-rc1"_s << u" 6.10.0 rc1"_s;
    QTest::newRow("WSL") << u"5.15.153.1-microsoft-standard-WSL2"_s
                         << u" 5.15.153 1-microsoft-standard-WSL2"_s;
    QTest::newRow("no numbers") << u"custom"_s << u" 0.0.0 custom"_s;
}

void SystemFactsTest::linuxVersion()
{
    QFETCH(QString, release);
    QFETCH(QString, text);
    const OsVersion version = SystemFacts::linuxVersion(release, u"Debian"_s);
    QCOMPARE(version.platform, Platform::Linux);
    QCOMPARE(SystemFacts::operatingSystemVersionText(version), text);
}

void SystemFactsTest::parseMemInfo()
{
    const QByteArray meminfo = "MemTotal:       16316412 kB\n"
                               "MemFree:         1234567 kB\n"
                               "MemAvailable:    8000000 kB\n"
                               "Buffers:          200000 kB\n"
                               "SwapTotal:       2097148 kB\n"
                               "SwapFree:        1000000 kB\n"
                               "HugePages_Total:       0\n";
    const SystemFacts::MemoryStatus status = SystemFacts::parseMemInfo(meminfo);
    // Every meminfo value is in kB and is multiplied by 1024 into bytes.
    QCOMPARE(status.totalPhysical, quint64(16316412) * 1024);
    QCOMPARE(status.availablePhysical, quint64(8000000) * 1024);
    // The virtual figures add swap to physical memory: MemTotal plus SwapTotal, and MemAvailable
    // plus SwapFree. MemFree, Buffers and the unitless HugePages line do not enter.
    QCOMPARE(status.totalVirtual, quint64(16316412 + 2097148) * 1024);
    QCOMPARE(status.availableVirtual, quint64(8000000 + 1000000) * 1024);
}

void SystemFactsTest::parseMemInfoWithoutAvailable()
{
    // Kernels before 3.14 have no MemAvailable; damaged lines are passed over.
    const QByteArray meminfo = "MemTotal: 1000 kB\n"
                               "MemFree: 400 kB\n"
                               "garbage line\n"
                               "SwapFree: lots kB\n";
    // MemFree stands in for the missing MemAvailable, and the non-numeric SwapFree counts as
    // absent. With no swap, the virtual figures equal the physical ones.
    const SystemFacts::MemoryStatus status = SystemFacts::parseMemInfo(meminfo);
    QCOMPARE(status.totalPhysical, quint64(1000) * 1024);
    QCOMPARE(status.availablePhysical, quint64(400) * 1024);
    QCOMPARE(status.totalVirtual, quint64(1000) * 1024);
    QCOMPARE(status.availableVirtual, quint64(400) * 1024);
}

// Reads the machine the test runs on, so only bounds are checked, and the last check passes only
// on Linux.
void SystemFactsTest::currentFactsAreFilled()
{
    const SystemFacts::MemoryStatus memory = SystemFacts::currentMemoryStatus();
    QVERIFY(memory.totalPhysical > 0);
    QVERIFY(memory.availablePhysical <= memory.totalPhysical);
    QVERIFY(memory.totalVirtual >= memory.totalPhysical);
    QVERIFY(!SystemFacts::userName().isEmpty());
    QVERIFY(!SystemFacts::computerName().isEmpty());
    QCOMPARE(SystemFacts::currentOsVersion().platform, Platform::Linux);
}

QTEST_MAIN(SystemFactsTest)
#include "tst_system_facts.moc"
