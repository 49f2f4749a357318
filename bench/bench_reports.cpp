// The reports with realistic catalogues of 1000, 10000 and 32767 titles, the title list
// (kind 0) and the detailed list (kind 1): how long until the print preview shows its first
// page, how long until the whole page is laid out (the scroll bar exact) and how long a print
// to PDF takes, each beside its floor (building the page text alone, which the catalogue
// window does before any of them), so runs on a noisy machine can be compared. The whole
// page in one QTextDocument, as a text browser shows it, is measured for the smaller sizes
// as the way the preview used to work. The whole-report figures (the preview's complete
// layout, printing, the PDF) carry their wall and CPU time (all threads) as ratios to that
// floor timed in the same run, beside their budget; the preview's also the memory it takes
// and what it leaves behind. A title whose note is hostile markup shows its piece of the
// preview within a fraction of its budget.
#include "catalogue_generator.h"
#include "lang/texts.h"
#include "quiet_offscreen.h"
#include "report_windows/chunked_report.h"
#include "report_windows/layout_thread.h"
#include "report_windows/print_preview_window.h"
#include "report_windows/report_flows.h"
#include "report_windows/report_printer.h"
#include "report_windows/report_view.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

QTemporaryDir* programDir = nullptr;

const std::vector<MediaRecord>& titles(int count)
{
    static std::map<int, std::vector<MediaRecord>> made;
    auto [it, added] = made.try_emplace(count);
    if (added)
        it->second = BenchCatalogue::generate(count);
    return it->second;
}

// The page as the catalogue window builds it for a print command.
QString buildPage(int kind, int count)
{
    const std::vector<MediaRecord>& records = titles(count);
    const ReportTexts texts = ReportTexts::builtIn();
    const auto at = [&records](qsizetype i) -> const TextRecord& {
        return records[static_cast<size_t>(i)];
    };
    if (kind == 0)
        return Reports::reportPage(Reports::PageKind::Print, texts.listHeading,
                                   Reports::titleListBody(texts, count, at));
    return Reports::reportPage(Reports::PageKind::Print, texts.detailedListHeading,
                               Reports::detailedListBody(texts, count, at));
}

QString printFolder()
{
    return ProgramFolder(programDir->path()).printFolder();
}

// Resident memory of the process in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The whole report's budget: 10 s for the short list and 20 s for the detailed list of a
// full catalogue, in proportion for fewer titles.
double targetSeconds(int kind, int count)
{
    return (kind == 0 ? 10.0 : 20.0) * count / MediaRecord::MaxTitles;
}

// Runs work once per iteration and puts its wall and CPU time (all threads) beside the floor:
// building the same page text, timed in the same run, so that a busy machine moves both.
void timeAgainstFloor(benchmark::State& state, int kind, int count,
                      const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    double wall = 0;
    double cpu = 0;
    double floor = 0;
    for (auto _ : state) {
        // The fastest of a few builds: the first one also pays for fresh memory.
        double fastest = 0;
        for (int run = 0; run < 3; ++run) {
            const auto floorStart = Clock::now();
            benchmark::DoNotOptimize(buildPage(kind, count).size());
            const double taken = std::chrono::duration<double>(Clock::now() - floorStart).count();
            fastest = run == 0 ? taken : std::min(fastest, taken);
        }
        floor += fastest;
        const double cpuStart = processCpuSeconds();
        const auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu += processCpuSeconds() - cpuStart;
        wall += seconds;
        state.SetIterationTime(seconds);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["wall_s"] = wall / runs;
    state.counters["cpu_s"] = cpu / runs;
    state.counters["floor_ms"] = floor / runs * 1e3;
    state.counters["x_floor"] = floor > 0 ? wall / floor : 0;
    state.counters["cpu_x_floor"] = floor > 0 ? cpu / floor : 0;
    state.counters["target_s"] = targetSeconds(kind, count);
}

void pageTextFloor(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    titles(count);
    for (auto _ : state) {
        const QString page = buildPage(kind, count);
        benchmark::DoNotOptimize(page.constData());
    }
}

// From the print command to the first page painted in the preview: the page built, written
// to print/preview.htm, the window opened and its view painted once.
void firstPageShown(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    titles(count);
    FakePlatformServices services;
    const ProgramFolder folder(programDir->path());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 shown = -1;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget* window = QApplication::activeModalWidget();
            auto* view =
                window ? window->findChild<ReportView*>(QStringLiteral("wbPrint")) : nullptr;
            if (!view || !view->isVisible() || shown >= 0)
                return;
            // The pieces are laid out on a thread of their own: the first one shown is the
            // first one there.
            view->pieceDocument(0);
            view->viewport()->repaint();
            shown = clock.nsecsElapsed();
            window->close();
        });
        poll.start(1);
        Texts texts(folder);
        Reports::printReport(nullptr, folder, services, texts, buildPage(kind, count));
        if (shown < 0)
            state.SkipWithError("the preview did not show");
        state.SetIterationTime(static_cast<double>(shown) / 1e9);
    }
}

// The preview's view laying out the whole page at a screen's width, as it does in idle time
// until its scroll bar is exact.
void fullLayout(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const QString page = buildPage(kind, count);
    double before = 0;
    double during = 0;
    double after = 0;
    timeAgainstFloor(state, kind, count, [&] {
        before = residentMiB();
        {
            ReportView view;
            view.resize(1280, 900);
            view.setReport(ChunkedReport::fromText(page, printFolder()));
            view.measureAll();
            benchmark::DoNotOptimize(view.pieceCount());
            during = residentMiB();
        }
        // What the preview gives back once its layout, left to finish alone, has ended.
        LayoutThread::waitForStopped();
        after = residentMiB();
    });
    // What the preview holds above the page text, and what it keeps once it is gone.
    state.counters["MiB_while"] = during - before;
    state.counters["MiB_after"] = after - before;
}

// Every page painted into a PDF at the printer's resolution: what printing costs before
// the job goes to the print system.
void printToPdf(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const QString page = buildPage(kind, count);
    const QString file = QDir(programDir->path()).filePath(QStringLiteral("job.pdf"));
    timeAgainstFloor(state, kind, count, [&] {
        const std::unique_ptr<ChunkedReport> report = ChunkedReport::fromText(page, printFolder());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        ReportPrinting::paintPages(*report, printer, nullptr, QStringLiteral("%1"));
    });
}

// The report as a PDF file's bytes, as the Export menu and the report window's PDF button
// make it (the write through the safe path adds a write+fsync).
void savePdf(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const QString page = buildPage(kind, count);
    const QString styleSheet = ChunkedReport::readStyleSheet(printFolder());
    qsizetype bytes = -1;
    timeAgainstFloor(state, kind, count, [&] {
        ChunkedReport report(page, printFolder(), styleSheet);
        const std::optional<QByteArray> pdf =
            ReportPrinting::pdfPages(report, nullptr, QStringLiteral("%1"));
        bytes = pdf ? pdf->size() : -1;
    });
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// The way the preview worked before: the whole page in one document, parsed and laid out
// before anything shows.
void wholeDocument(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const QString page = buildPage(kind, count);
    const QString styleSheet = ChunkedReport::readStyleSheet(printFolder());
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultStyleSheet(styleSheet);
        document.setHtml(page);
        document.setTextWidth(1272);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}

// A note of hostile markup that stays within the preview's bounds of nesting and word
// length: how long its piece takes to lay out, which the preview's caps keep to a fraction
// of the 2 s within which the title is to show. Before the caps: about 35 s, 4 s and 4 s.
QString hostileNote(int content)
{
    const auto repeated = [](const QString& piece, int times) { return piece.repeated(times); };
    switch (content) {
    case 0: // 2,000 tables, each 8 deep
        return repeated(repeated(QStringLiteral("<table><tr><td>"), 8) + QStringLiteral("x") +
                            repeated(QStringLiteral("</td></tr></table>"), 8),
                        2000);
    case 1: // a table of 20,000 rows
        return QStringLiteral("<table>") +
               repeated(QStringLiteral("<tr><td>row</td></tr>"), 20000) +
               QStringLiteral("</table>");
    default: // 300,000 short words
        return repeated(QStringLiteral("slovo "), 300000);
    }
}

void hostileNoteLayout(benchmark::State& state)
{
    const int content = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    std::vector<MediaRecord> records(titles(1000).begin(), titles(1000).begin() + 3);
    records[0].set(MediaField::note, hostileNote(content));
    const ReportTexts texts = ReportTexts::builtIn();
    const auto at = [&records](qsizetype i) -> const TextRecord& {
        return records[static_cast<size_t>(i)];
    };
    const QString page =
        kind == 0 ? Reports::reportPage(Reports::PageKind::Print, texts.listHeading,
                                        Reports::titleListBody(texts, 3, at))
                  : Reports::reportPage(Reports::PageKind::Print, texts.detailedListHeading,
                                        Reports::detailedListBody(texts, 3, at));
    double slowest = 0;
    for (auto _ : state) {
        const std::unique_ptr<ChunkedReport> report = ChunkedReport::fromText(page, printFolder());
        report->splitAll();
        ChunkLayout layout(*report, 1272);
        for (int index = 0; index < report->chunkCount(); ++index) {
            QElapsedTimer clock;
            clock.start();
            benchmark::DoNotOptimize(layout.layOut(index));
            slowest = std::max(slowest, clock.nsecsElapsed() / 1e9);
        }
    }
    state.counters["slowest_piece_s"] = slowest;
    state.counters["target_s"] = 2;
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int kind : {0, 1}) {
        for (const int count : {1000, 10000, MediaRecord::MaxTitles})
            benchmark->Args({kind, count});
    }
}

void smallSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int kind : {0, 1}) {
        for (const int count : {1000, 3000})
            benchmark->Args({kind, count});
    }
}

} // namespace

BENCHMARK(pageTextFloor)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(firstPageShown)
    ->Apply(sizes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(fullLayout)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(printToPdf)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(savePdf)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(wholeDocument)->Apply(smallSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(hostileNoteLayout)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv)
{
    useQuietOffscreenPlatform();
    QApplication app(argc, argv);

    QTemporaryDir dir;
    programDir = &dir;
    const QString printFolder = ProgramFolder(dir.path()).printFolder();
    if (!dir.isValid() || !QDir().mkpath(printFolder))
        return 1;
    // Every report is measured with the stylesheet the program places beside its pages,
    // whichever benchmarks run: without it the tables lay out plainer and much cheaper.
    QFile styleSheet(QDir(printFolder).filePath(ChunkedReport::StyleSheetName.toString()));
    if (!styleSheet.open(QIODevice::WriteOnly) ||
        styleSheet.write(PrintPreviewWindow::shippedStyleSheet()) < 0)
        return 1;
    styleSheet.close();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
