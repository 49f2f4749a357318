// The lending history at the scale of a busy shop: a catalogue of 32767 titles and a
// history of 1,000,000 events (about 100 MB). Appending a save's events, reading the file,
// opening the history window and filtering it, opening the statistics window, and the
// memory the reading takes beside the file's size.
#include "catalogue_generator.h"
#include "history/history_file.h"
#include "history/lending_state.h"
#include "lang/texts.h"
#include "quiet_offscreen.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/history_window.h"
#include "ui/dialogs/statistics_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Both writeHistory and the checks in ReadHistory and OpenHistoryWindow use this count, so the
// file must hold exactly this many events. The batch write below leaves no tail only while it
// stays a multiple of 1000.
constexpr int HistoryEvents = 1000000;

// Set by main to its own locals before any benchmark runs, so they are valid only while main is
// running.
QTemporaryDir* programDir = nullptr;
std::vector<MediaRecord>* catalogue = nullptr;

ProgramFolder folder()
{
    return ProgramFolder(programDir->path());
}

QString historyFile()
{
    return folder().path(u"data/history.csv"_s);
}

std::string verdict(bool met, const std::string& target)
{
    return (met ? "meets " : "MISSES ") + target;
}

// A history of the catalogue's titles lent, returned, reserved and cancelled by 3000
// clients over the last five years, in the order of the saves.
bool writeHistory()
{
    QFile file(historyFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(HistoryFile::header());
    // The fixed seed gives the same titles, clients and kinds on every run. Only the time stamps
    // move with the current date.
    std::mt19937 random(7);
    const QDateTime start = QDateTime::currentDateTime().addYears(-5);
    const qint64 span = start.secsTo(QDateTime::currentDateTime());
    QList<HistoryEvent> batch;
    for (int i = 0; i < HistoryEvents; ++i) {
        // Needs a non-empty catalogue, or the modulo divides by zero.
        const MediaRecord& title = (*catalogue)[random() % catalogue->size()];
        const int client = int(random() % 3000);
        // Even events are kind 0. For odd ones, three times in four the first draw is non-zero and
        // gives kind 1; otherwise a second draw gives 1 to 4.
        const HistoryEventKind kind = static_cast<HistoryEventKind>(
            i % 2 == 0 ? 0 : (random() % 4 == 0 ? 1 + random() % 4 : 1));
        // The phone number is padded to six digits, so client 42 gives "+420 777 000042".
        batch.append({kind, title.text(MediaField::number), title.text(MediaField::title),
                      QString::number(client), u"Klient Příjmení %1"_s.arg(client),
                      u"+420 777 %1"_s.arg(client, 6, 10, QLatin1Char('0')), u"12.3.2024"_s,
                      u"19.3.2024"_s});
        // Events are written a thousand at a time, each batch stamped at its share of the five
        // years. The batch ending at i = 999 is stamped span·999/1,000,000 seconds after start,
        // and the last one just before now.
        if (batch.size() == 1000) {
            file.write(HistoryFile::lines(batch, start.addSecs(span * i / HistoryEvents)));
            batch.clear();
        }
    }
    return file.flush();
}

double fileBytes()
{
    return double(QFileInfo(historyFile()).size());
}

// Ten titles lent since the last save: what the save finds and appends, synced.
void AppendTenChangedTitles(benchmark::State& state)
{
    const QString path = programDir->filePath(u"append.csv"_s);
    // A copy, so the titles lent here leave the shared catalogue as the other benchmarks expect
    // it.
    std::vector<MediaRecord> titles = *catalogue;
    const LendingState::RecordAt recordAt = [&titles](qsizetype i) -> const TextRecord& {
        return titles[size_t(i)];
    };
    LendingState saved;
    double worstMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The snapshot and the ten changes are made while timing is paused, so only finding,
        // appending and applying the events is timed.
        saved.take(qsizetype(titles.size()), recordAt);
        for (int i = 0; i < 10; ++i) {
            // Ten titles spread 97 apart. Round 0 changes titles 0, 97, …, 873 and round 1 starts
            // at 970, so each round changes titles not touched in the round before.
            MediaRecord& title = titles[size_t((round * 10 + i) * 97 % titles.size())];
            title.set(MediaField::lentTo, u"Klient %1"_s.arg(round));
            title.set(MediaField::lentDate, u"1.3.2026"_s);
        }
        ++round;
        state.ResumeTiming();
        // Timed by hand as well, so the worst save can be reported beside the framework's mean.
        const auto begin = std::chrono::steady_clock::now();
        const QList<HistoryEvent> events = saved.events(qsizetype(titles.size()), recordAt);
        const FileResult result = HistoryFile::append(path, events);
        saved.apply(events, qsizetype(titles.size()), recordAt);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        worstMs = qMax(worstMs, ms);
        // Ten titles changed, so a save that finds fewer than ten events has missed some.
        if (!result.ok() || events.size() < 10)
            state.SkipWithError("the events were not appended");
    }
    state.counters["worst_ms"] = worstMs;
    state.SetLabel("target < 5 ms a save");
}

void ReadHistory(benchmark::State& state)
{
    for (auto _ : state) {
        const HistoryLog log = HistoryFile::read(historyFile());
        if (log.size() != HistoryEvents || log.unreadableLines() != 0)
            state.SkipWithError("the history was not read whole");
    }
    state.SetBytesProcessed(state.iterations() * qint64(fileBytes()));
}

double residentKiB(const char* key)
{
    // Lines read like "VmRSS:   123456 kB". The number after the key is returned in KiB, or 0 when
    // the file or the key is missing.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

void resetResidentPeak()
{
    // Writing 5 to clear_refs resets the kernel's resident peak (VmHWM) to the current resident
    // size, so the peak below belongs to this read alone.
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The resident peak while the history is read, beside the file's size.
void HistoryReadPeakMemory(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        resetResidentPeak();
        const double before = residentKiB("VmRSS");
        const HistoryLog log = HistoryFile::read(historyFile());
        // Peak minus the size before the read, turned into bytes: a peak 250,000 KiB above the
        // start gives 256 MB.
        peak = (residentKiB("VmHWM") - before) * 1024;
        benchmark::DoNotOptimize(log.size());
    }
    state.counters["file_MB"] = fileBytes() / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_x_file"] = peak / fileBytes();
    state.SetLabel(verdict(peak / fileBytes() < 3, "peak < 3x the file"));
}

void OpenHistoryWindow(benchmark::State& state)
{
    FakePlatformServices services;
    for (auto _ : state) {
        // The texts and the window are made inside the loop, so their construction is part of the
        // opening time.
        Texts texts{folder()};
        HistoryWindow window(folder(), services, texts, historyFile());
        window.show();
        QApplication::processEvents();
        if (window.shownEvents().size() != size_t(HistoryEvents))
            state.SkipWithError("not every event is shown");
    }
    state.SetLabel("target < 1 s");
}

// Each filter as the user sets it, in an open window over the whole history.
void FilterHistory(benchmark::State& state)
{
    FakePlatformServices services;
    Texts texts{folder()};
    HistoryWindow window(folder(), services, texts, historyFile());
    window.show();
    QApplication::processEvents();
    HistoryFilter filter;
    // DenseRange(0, 4) gives cases 0 to 4. Case 4 filters on dates from one year ago to six months
    // ago.
    switch (state.range(0)) {
    case 0:
        filter.title = u"lásk"_s;
        break;
    case 1:
        filter.title = u"1234"_s;
        break;
    case 2:
        filter.client = u"Příjmení 12"_s;
        break;
    case 3:
        filter.kind = HistoryEventKind::Return;
        break;
    default:
        filter.from = QDate::currentDate().addYears(-1);
        filter.to = QDate::currentDate().addMonths(-6);
        break;
    }
    const char* names[] = {"title name", "title number", "client", "event", "dates"};
    for (auto _ : state) {
        // Set and then cleared, so each iteration starts from the unfiltered window; the time
        // covers both, hence the target of 2x100 ms.
        window.setFilter(filter);
        window.setFilter(HistoryFilter());
    }
    state.SetLabel(std::string(names[state.range(0)]) + ", set and cleared: target < 2x100 ms");
}

void OpenStatisticsWindow(benchmark::State& state)
{
    FakePlatformServices services;
    // Reads the shared catalogue, which no benchmark in this file changes.
    const LendingState::RecordAt recordAt = [](qsizetype i) -> const TextRecord& {
        return (*catalogue)[size_t(i)];
    };
    for (auto _ : state) {
        Texts texts{folder()};
        StatisticsWindow window(folder(), services, texts, qsizetype(catalogue->size()), recordAt,
                                historyFile());
        window.show();
        QApplication::processEvents();
    }
    state.SetLabel("target < 1 s");
}

} // namespace

BENCHMARK(AppendTenChangedTitles)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(ReadHistory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(HistoryReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OpenHistoryWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FilterHistory)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenStatisticsWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when it is made.
    useQuietOffscreenPlatform();
    QApplication app(argc, argv);

    QTemporaryDir dir;
    programDir = &dir;
    std::vector<MediaRecord> titles = BenchCatalogue::generate();
    catalogue = &titles;
    // The titles must be generated before writeHistory, which draws its events from them.
    if (!dir.isValid() || !BenchCatalogue::write(dir.path(), titles) || !writeHistory())
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
