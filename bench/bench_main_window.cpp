// The main window with a full catalogue of 32767 titles: start-up until the window is
// exposed, a header-click sort and one search run, each beside its floor (reading and
// decoding the catalogue file alone) so runs on a noisy machine can be compared.
#include "catalogue_generator.h"
#include "lang/texts.h"
#include "store/catalogue_file.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/main/main_window.h"
#include "widgets/image_button.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <memory>

namespace {

QTemporaryDir* programDir = nullptr;

QString programFolder()
{
    return programDir->path();
}

// Floor of the start-up: reading and decoding the file, no window.
void loadCatalogueFloor(benchmark::State& state)
{
    const QString path = ProgramFolder(programFolder()).catalogueFile();
    for (auto _ : state) {
        CatalogueFile::Contents contents = CatalogueFile::load(path);
        benchmark::DoNotOptimize(contents.records.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A program folder with a catalogue of that many titles, made once.
QString folderWith(int titles)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[titles];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (!BenchCatalogue::write(folder->path(), BenchCatalogue::generate(titles)))
            return QString();
    }
    return folder->path();
}

// From the start of the window until it is shown and has nothing left to do, with the CPU
// time that takes beside the wall time (target at 32767 titles: 0.3 s of CPU).
void startUpUntilIdle(benchmark::State& state)
{
    const QString folder = folderWith(static_cast<int>(state.range(0)));
    FakePlatformServices services;
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        Texts texts{ProgramFolder(folder)};
        auto window = std::make_unique<MainWindow>(ProgramFolder(folder), services, texts);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was not exposed");
        QCoreApplication::processEvents();
        cpu = processCpuSeconds() - before;
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu * 1e3;
    state.counters["target_cpu_ms"] = 300;
}

struct ShownWindow
{
    FakePlatformServices services;
    Texts texts{ProgramFolder(programFolder())};
    std::unique_ptr<MainWindow> window;

    ShownWindow()
    {
        window = std::make_unique<MainWindow>(ProgramFolder(programFolder()), services, texts);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }

    // A left click on the search picture runs one search.
    void search() const
    {
        QTest::mouseClick(window->findChild<ImageButton*>(QStringLiteral("imgSearch")),
                          Qt::LeftButton);
    }

    void searchTitles(const QString& text) const
    {
        window->findChild<QListWidget*>(QStringLiteral("lstCols"))
            ->setCurrentRow(static_cast<int>(MediaField::title));
        window->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(text);
    }
};

// A click on the title column's header: each click flips the direction and sorts again.
void sortByHeaderClick(benchmark::State& state)
{
    ShownWindow shown;
    for (auto _ : state) {
        shown.window->titles().sortByHeader(static_cast<int>(MediaField::title));
        QCoreApplication::processEvents();
    }
}

// One search run over every title: the text is in none, so all 32767 are compared.
void searchRunOverAllRows(benchmark::State& state)
{
    ShownWindow shown;
    shown.searchTitles(QStringLiteral("žádný takový titul"));
    for (auto _ : state)
        shown.search();
}

// One search run that finds its match in the last row; the next run starts at the top again.
void searchRunMatchingLastRow(benchmark::State& state)
{
    ShownWindow shown;
    TitleList& titles = shown.window->titles();
    const int last = titles.count() - 1;
    MediaRecord record = titles.title(last);
    record.set(MediaField::title, u"Jediný takový titul");
    titles.edit(last, record);
    shown.searchTitles(QStringLiteral("jediný takový"));
    for (auto _ : state)
        shown.search();
    if (shown.window->selectedRow() != last)
        state.SkipWithError("the search did not find the last row");
}

} // namespace

BENCHMARK(loadCatalogueFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpUntilIdle)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(MediaRecord::MaxTitles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(sortByHeaderClick)->Unit(benchmark::kMillisecond);
BENCHMARK(searchRunOverAllRows)->Unit(benchmark::kMillisecond);
BENCHMARK(searchRunMatchingLastRow)->Unit(benchmark::kMillisecond);

// The offscreen platform's notes about what it cannot do would bury the figures.
static void quietOffscreen(QtMsgType type, const QMessageLogContext& context,
                           const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"))
        return;
    qt_message_output(type, context, message);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);

    QTemporaryDir dir;
    programDir = &dir;
    if (!dir.isValid() || !BenchCatalogue::write(dir.path(), BenchCatalogue::generate()))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
