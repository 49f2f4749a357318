// The main window with a full catalogue of 32767 titles: start-up until the window is
// exposed, the save as the user starts it, the CSV import of every title, a header-click
// sort and one search run, beside floors (reading and decoding the file alone) where they
// make sense, so runs on a noisy machine can be compared.
#include "catalogue_generator.h"
#include "lang/texts.h"
#include "quiet_offscreen.h"
#include "store/catalogue_file.h"
#include "store/csv_file.h"
#include "store/program_folder.h"
#include "store/title_import.h"
#include "store/title_list.h"
#include "support/fake_platform_services.h"
#include "support/gui_steps.h"
#include "ui/main/main_window.h"
#include "widgets/image_button.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double SaveTargetMs = 30.0;
constexpr double ImportShowsTargetMs = 150.0;
constexpr double ImportTargetMs = 300.0;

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

// Medians, not means: one stall of the machine must not move a figure.
double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// The save as the user starts it (Titul - Uložit, Ctrl+S) in the shown window: from the
// action to the replaced file, with the history's line and the recovery copy's removal.
// One title is lent or returned before each, outside the time, so every save has a change
// for the history; between saves the window idles until it has confirmed the file it left
// (two seconds), as a user's saves are apart.
void saveFromWindow(benchmark::State& state)
{
    ShownWindow shown;
    TitleList& titles = shown.window->titles();
    auto* save = shown.window->findChild<QAction*>(QStringLiteral("mTsaveKey"));
    int row = 0;
    while (row < titles.count() && titleStatus(titles.record(row)) != TitleStatus::Free)
        ++row;
    if (!save || row == titles.count()) {
        state.SkipWithError("no save action or no free title");
        return;
    }
    std::vector<double> walls;
    std::vector<double> cpus;
    bool lent = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (lent)
            titles.returnTitle(row);
        else
            titles.lend(row, {QStringLiteral("1.1.2026"), QString(), QStringLiteral("7"),
                              QStringLiteral("Jana Nováková"), QString()});
        lent = !lent;
        QTest::qWait(titles.msUntilFileConfirmable() + 100);
        const bool confirmed = titles.msUntilFileConfirmable() == 0;
        state.ResumeTiming();
        if (!confirmed)
            state.SkipWithError("the window did not confirm the file it saved");
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        save->trigger();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpus.push_back(processCpuSeconds() - cpuBefore);
        walls.push_back(wall);
        state.SetIterationTime(wall);
        if (titles.isModified())
            state.SkipWithError("the save failed");
    }
    const double wallMs = median(walls) * 1e3;
    state.counters["median_ms"] = wallMs;
    state.counters["cpu_ms"] = median(cpus) * 1e3;
    state.counters["target_ms"] = SaveTargetMs;
    state.SetLabel(wallMs <= SaveTargetMs ? "meets <= 30 ms" : "MISSES <= 30 ms");
}

// A CSV file of the generated catalogue in that encoding, written once.
QString csvFileOf(CsvFile::Encoding encoding)
{
    static std::map<CsvFile::Encoding, QString> files;
    QString& path = files[encoding];
    if (path.isEmpty()) {
        path = programDir->filePath(encoding == CsvFile::Encoding::Utf8 ? u"utf8.csv"_s
                                                                        : u"cp1250.csv"_s);
        const std::vector<MediaRecord> records = BenchCatalogue::generate();
        QStringList headers;
        for (const QString& caption : TitleImport::czechCaptions())
            headers.append(caption);
        if (!CsvFile::write(path, encoding, headers, static_cast<qsizetype>(records.size()),
                            [&records](qsizetype i) -> const TextRecord& {
                                return records[static_cast<size_t>(i)];
                            })
                 .ok())
            path.clear();
    }
    return path;
}

// The floor of an import: the file's bytes read and decoded, nothing made of them.
void readAndDecodeCsv(const QString& path, CsvFile::Encoding encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = CsvFile::decode(file.readAll(), encoding).text;
    benchmark::DoNotOptimize(text.constData());
}

// An import of every generated title into an empty catalogue as the user goes it: Titul -
// Import z CSV, the file chosen, the dialog up (its first time), Import clicked, the titles
// in the shown list. Both times are beside the floor of reading and decoding the file.
void importCsvIntoWindow(benchmark::State& state, CsvFile::Encoding encoding)
{
    const QString csv = csvFileOf(encoding);
    const QString folder = folderWith(0);
    using Clock = std::chrono::steady_clock;
    std::vector<double> shows;
    std::vector<double> wholes;
    std::vector<double> cpus;
    std::vector<double> floors;
    for (auto _ : state) {
        state.PauseTiming();
        const auto floorStart = Clock::now();
        readAndDecodeCsv(csv, encoding);
        floors.push_back(std::chrono::duration<double>(Clock::now() - floorStart).count());
        FakePlatformServices services;
        Texts texts{ProgramFolder(folder)};
        auto window = std::make_unique<MainWindow>(ProgramFolder(folder), services, texts);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        services.openFileNames.enqueue(csv);
        Clock::time_point shown;
        bool timedOut = false;
        // Polled every 5 ms: the time it shows is at most that late.
        GuiSteps::whenModal(
            u"frmImportCsv"_s,
            [&shown](QWidget* dialog) {
                shown = Clock::now();
                QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdImport"_s), Qt::LeftButton);
            },
            &timedOut, 60000);
        state.ResumeTiming();

        const double cpuBefore = processCpuSeconds();
        const auto start = Clock::now();
        if (!GuiSteps::triggerAction(window.get(), u"mTimport"_s))
            state.SkipWithError("no import action");
        QCoreApplication::processEvents();
        const auto end = Clock::now();
        cpus.push_back(processCpuSeconds() - cpuBefore);
        shows.push_back(std::chrono::duration<double>(shown - start).count());
        wholes.push_back(std::chrono::duration<double>(end - start).count());
        state.SetIterationTime(wholes.back());
        if (timedOut || window->titles().count() != MediaRecord::MaxTitles)
            state.SkipWithError("the import did not add every title");

        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double floorMs = median(floors) * 1e3;
    const double showsMs = median(shows) * 1e3;
    const double wholeMs = median(wholes) * 1e3;
    state.counters["shows_ms"] = showsMs;
    state.counters["whole_ms"] = wholeMs;
    state.counters["cpu_ms"] = median(cpus) * 1e3;
    state.counters["floor_ms"] = floorMs;
    state.counters["shows_x_floor"] = floorMs > 0 ? showsMs / floorMs : 0;
    state.counters["whole_x_floor"] = floorMs > 0 ? wholeMs / floorMs : 0;
    const bool met = showsMs <= ImportShowsTargetMs && wholeMs <= ImportTargetMs;
    char target[96];
    std::snprintf(target, sizeof target, "shows <= %.0f ms, whole <= %.0f ms", ImportShowsTargetMs,
                  ImportTargetMs);
    state.SetLabel((met ? "meets " : "MISSES ") + std::string(target));
}

void importCsvUtf8(benchmark::State& state)
{
    importCsvIntoWindow(state, CsvFile::Encoding::Utf8);
}

void importCsvWindows1250(benchmark::State& state)
{
    importCsvIntoWindow(state, CsvFile::Encoding::Windows1250);
}

} // namespace

BENCHMARK(loadCatalogueFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpUntilIdle)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(MediaRecord::MaxTitles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(saveFromWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(importCsvUtf8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(importCsvWindows1250)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(sortByHeaderClick)->Unit(benchmark::kMillisecond);
BENCHMARK(searchRunOverAllRows)->Unit(benchmark::kMillisecond);
BENCHMARK(searchRunMatchingLastRow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    useQuietOffscreenPlatform();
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
