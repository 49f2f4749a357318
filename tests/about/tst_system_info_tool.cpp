/*
 * Tests SystemInfoTool::start, which searches PATH for the program names that
 * SystemInfoTool::names() lists. Through the services object it is given, it either starts the
 * first one found or shows a single message. init points PATH at an empty temporary folder and
 * cleanup restores it, so each case decides alone which stub tools exist. FakePlatformServices
 * records started programs and shown messages instead of acting on them.
 */
#include "about/system_info_tool.h"
#include "support/fake_platform_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes a shell stub that exits 0 and gives the owner execute rights. A failing QVERIFY here
// returns only from this helper, so the calling test runs on with the failure recorded.
void makeExecutable(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// Each case puts PATH on a folder of its own, so the tools installed here do not count.
class SystemInfoToolTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noToolOnPathSaysSo();
    void startsTheFirstToolOfTheList();
    void aToolThatDoesNotStartSaysSo();
    void aFileThatIsNotExecutableIsNoTool();

private:
    QByteArray m_path;
    std::unique_ptr<QTemporaryDir> m_bin;
};

void SystemInfoToolTest::init()
{
    m_path = qgetenv("PATH");
    m_bin = std::make_unique<QTemporaryDir>();
    QVERIFY(m_bin->isValid());
    // PATH now names only the empty folder, so no tool installed on the machine can be found.
    qputenv("PATH", QFile::encodeName(m_bin->path()));
}

void SystemInfoToolTest::cleanup()
{
    // PATH is restored before the folder is deleted.
    qputenv("PATH", m_path);
    m_bin.reset();
}

void SystemInfoToolTest::noToolOnPathSaysSo()
{
    FakePlatformServices services;
    SystemInfoTool::start(nullptr, services);

    QVERIFY(services.startedPrograms.isEmpty());
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].text,
             u"Information on system are not in this sometime available."_s);
    QCOMPARE(services.messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(services.messages[0].icon, MessageIcon::None);
    QCOMPARE(services.messages[0].title, u"Tavrino"_s);
}

void SystemInfoToolTest::startsTheFirstToolOfTheList()
{
    const QStringList names = SystemInfoTool::names();
    QVERIFY(names.size() >= 3);
    // The third and the last name are there; the third comes first in the list.
    const QString third = m_bin->filePath(names[2]);
    makeExecutable(m_bin->filePath(names.last()));
    makeExecutable(third);

    FakePlatformServices services;
    SystemInfoTool::start(nullptr, services);

    // The single start carries the full path of the third tool and no further arguments.
    QCOMPARE(services.startedPrograms, QList<QStringList>{QStringList{third}});
    QVERIFY(services.messages.isEmpty());
}

void SystemInfoToolTest::aToolThatDoesNotStartSaysSo()
{
    makeExecutable(m_bin->filePath(SystemInfoTool::names().first()));

    FakePlatformServices services;
    // The fake reports a failed start. The tool is still tried once, and the same message as for
    // no tool follows.
    services.startProgramResult = false;
    SystemInfoTool::start(nullptr, services);

    QCOMPARE(services.startedPrograms.size(), 1);
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].text,
             u"Information on system are not in this sometime available."_s);
}

void SystemInfoToolTest::aFileThatIsNotExecutableIsNoTool()
{
    QFile file(m_bin->filePath(SystemInfoTool::names().first()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The file exists but has no execute permission, so the search passes it over.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    FakePlatformServices services;
    SystemInfoTool::start(nullptr, services);

    QVERIFY(services.startedPrograms.isEmpty());
    QCOMPARE(services.messages.size(), 1);
}

QTEST_MAIN(SystemInfoToolTest)
#include "tst_system_info_tool.moc"
