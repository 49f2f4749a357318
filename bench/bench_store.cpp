// The catalogue store with a generated catalogue of 32767 titles (about 10 MB): load, save,
// sort by title, one search pass and the memory the loaded catalogue holds. Load and save
// are timed in turns with their floors (reading and decoding the same bytes into warm
// memory, writing and syncing the same bytes) inside the same benchmark, so the ratio holds
// on a busy machine even when the absolute times drift; each figure's label says whether it
// meets its target. The load and save figures use the core alone; the title list's model,
// which sort and search still go through, lives with the windows.
#include "catalogue_generator.h"
#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "store/bounded_read.h"
#include "store/catalogue_file.h"
#include "store/code_page.h"
#include "store/program_folder.h"
#include "store/record_file.h"
#include "store/row_marks.h"
#include "store/title_list.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr double LoadTargetRatio = 3.0;
constexpr double ModelLoadTargetRatio = 3.0;
constexpr double SaveTargetRatio = 1.5;
constexpr double SaveCpuTargetRatio = 1.5;
constexpr double FlipTargetMs = 5.0;
constexpr double FirstSortTargetMs = 30.0;
constexpr double SearchTargetMs = 10.0;
constexpr double MemoryTargetRatio = 4.0;

constexpr int TitleColumn = static_cast<int>(MediaField::title);

QTemporaryDir* workDir = nullptr;

QString catalogueFile()
{
    return ProgramFolder(workDir->path()).catalogueFile();
}

// Saves go to their own file, so the generated catalogue stays as it was written.
QString savedFile()
{
    return workDir->filePath(QStringLiteral("saved.tvd"));
}

double fileBytes()
{
    return static_cast<double>(QFileInfo(catalogueFile()).size());
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the process spent on work, in the kernel too: waits for the disk do not count.
double cpuSecondsOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    };
    const double start = now();
    work();
    return now() - start;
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

std::string verdict(bool met, const std::string& target)
{
    return (met ? "meets " : "MISSES ") + target;
}

// Times each run of work; the benchmark's time is work's, and the median, which one stall
// of the machine cannot move, is returned in milliseconds.
double timeEach(benchmark::State& state, const std::function<void()>& work,
                const std::function<void()>& between = {})
{
    std::vector<double> works;
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        const double seconds = secondsOf(work);
        works.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double workMs = median(works) * 1e3;
    state.counters["median_ms"] = workMs;
    return workMs;
}

// Times work and its floor in turns, so both see the same load of the machine; the
// counters carry both medians and their ratio. untimed runs before each floor, outside both
// timings.
void timeAgainstFloor(benchmark::State& state, const std::function<void()>& floor,
                      const std::function<void()>& work, double targetRatio,
                      const std::function<void()>& untimed = {})
{
    std::vector<double> floors;
    const double workMs = timeEach(state, work, [&] {
        if (untimed)
            untimed();
        floors.push_back(secondsOf(floor));
    });
    const double floorMs = median(floors) * 1e3;
    const double ratio = floorMs > 0 ? workMs / floorMs : 0;
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = ratio;
    state.counters["target_x"] = targetRatio;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes()));
    char target[48];
    std::snprintf(target, sizeof target, "<= %gx floor", targetRatio);
    state.SetLabel(verdict(ratio <= targetRatio, target));
}

void timeAgainstTarget(benchmark::State& state, const std::function<void()>& work, double targetMs,
                       const std::function<void()>& between = {})
{
    const double workMs = timeEach(state, work, between);
    state.counters["target_ms"] = targetMs;
    char target[48];
    std::snprintf(target, sizeof target, "< %.0f ms", targetMs);
    state.SetLabel(verdict(workMs < targetMs, target));
}

// --- The floors ------------------------------------------------------------------------------

// Reading the file's bytes and decoding them through the code page's table, into memory
// that is already there and touched, so neither page faults nor the allocator count: the
// least any load of these bytes can take.
void readAndDecode()
{
    static QByteArray bytes;
    static QString text;
    const qsizetype size = qsizetype(fileBytes());
    if (bytes.size() != size) {
        bytes = QByteArray(size, '\0');
        text = QString(size, u' ');
    }
    const int fd = ::open(QFile::encodeName(catalogueFile()).constData(), O_RDONLY);
    if (fd < 0)
        return;
    qsizetype filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(size - filled));
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (const CodePage::Table* table = CodePage::table())
        CodePage::decodeInto(*table, bytes, reinterpret_cast<char16_t*>(text.data()));
    benchmark::DoNotOptimize(text.constData());
}

// The bytes a save writes: the generated file, which a save wrote.
const QByteArray& encodedCatalogue()
{
    static const QByteArray bytes = [] {
        QFile file(catalogueFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// A save goes through QSaveFile, which syncs the new file to the disk before it renames it
// over the old one: its floor writes the same bytes and syncs them too.
void writeBytes()
{
    QFile file(workDir->filePath(QStringLiteral("floor.tvd")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return;
    const QByteArray& bytes = encodedCatalogue();
    if (file.write(bytes) != bytes.size())
        return;
    ::fsync(file.handle());
}

// With the write floor, the CPU floor of a save: every unit of the catalogue's text (the
// file decoded) through the code page's table into warm memory, the least any encoding of
// these bytes does; then those bytes written and synced.
void encodeBytes()
{
    static const QString text = CodePage::decode(encodedCatalogue());
    static QByteArray bytes(text.size(), '\0');
    const CodePage::Table* table = CodePage::table();
    if (!table)
        return;
    const char16_t* from = reinterpret_cast<const char16_t*>(text.utf16());
    char* to = bytes.data();
    for (qsizetype i = 0, size = text.size(); i < size; ++i)
        to[i] = char(table->bytes[from[i]] - 1);
    benchmark::DoNotOptimize(bytes.data());
}

void ReadDecodeFloor(benchmark::State& state)
{
    timeEach(state, readAndDecode);
    state.SetLabel("floor of the loads");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes()));
}

void WriteFloor(benchmark::State& state)
{
    timeEach(state, writeBytes);
    state.SetLabel("floor of the save: write + fsync");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes()));
}

// --- Load ------------------------------------------------------------------------------------

// What the main window does at start: the file into the title list, which gives every
// row its marks and keeps the rows sorted by the number column.
std::unique_ptr<TitleList> loadTitles()
{
    auto titles = std::make_unique<TitleList>();
    titles->load(catalogueFile());
    return titles;
}

// Until the records are in memory. The last load's records are freed outside the timings,
// as a program that loads once at start never frees them on the way.
void LoadFile(benchmark::State& state)
{
    std::unique_ptr<CatalogueFile::Contents> last;
    timeAgainstFloor(
        state, readAndDecode,
        [&] {
            last = std::make_unique<CatalogueFile::Contents>(CatalogueFile::load(catalogueFile()));
            benchmark::DoNotOptimize(last->records.data());
        },
        LoadTargetRatio, [&] { last.reset(); });
}

void LoadIntoTitleList(benchmark::State& state)
{
    std::unique_ptr<TitleList> last;
    timeAgainstFloor(
        state, readAndDecode,
        [&] {
            last = loadTitles();
            benchmark::DoNotOptimize(last->count());
        },
        ModelLoadTargetRatio, [&] { last.reset(); });
}

// --- Save ------------------------------------------------------------------------------------

// How a save finds the file it replaces.
enum class SaveCheck
{
    None,       // without a check that the file on disk is the one saved last
    RightAfter, // saved moments ago: too recent for its time to tell, so its bytes are read
    Confirmed,  // saved a while ago and confirmed since, as the window does at idle
};

// The whole safe save: the bytes encoded straight from the records, written, synced, the
// previous version kept as saved.tvd~ and the rename; with a check, first the check that
// the file on disk is still the one saved last.
void saveCatalogue(benchmark::State& state, SaveCheck check)
{
    const CatalogueFile::Contents contents = CatalogueFile::load(catalogueFile());
    const std::vector<MediaRecord>& records = contents.records;
    CatalogueFile::SaveOptions options;
    const auto save = [&] {
        return CatalogueFile::save(
            savedFile(), static_cast<qsizetype>(records.size()),
            [&records](qsizetype i) -> const TextRecord& {
                return records[static_cast<size_t>(i)];
            },
            options);
    };
    if (check != SaveCheck::None)
        options.basis = save().state();
    std::vector<double> saveCpu;
    std::vector<double> encodeCpu;
    std::vector<double> writeCpu;
    timeAgainstFloor(
        state, [&] { writeCpu.push_back(cpuSecondsOf(writeBytes)); },
        [&] {
            saveCpu.push_back(cpuSecondsOf([&] {
                const FileResult result = save();
                if (!result.ok())
                    state.SkipWithError(
                        qPrintable(FileMessages::reason(result.error(), MessageTexts())));
                else if (check != SaveCheck::None)
                    options.basis = result.state();
            }));
        },
        SaveTargetRatio,
        [&] {
            if (check == SaveCheck::Confirmed) {
                const qint64 waitNs = untilConfirmable(options.basis->identity);
                std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs + 20000000));
                const std::optional<FileIdentity> confirmed = confirmedVersion(
                    options.basis->identity, savedFile(), BoundedRead::RecordFileCap);
                if (!confirmed)
                    state.SkipWithError("the saved file could not be confirmed");
                else
                    options.basis->identity = *confirmed;
            }
            encodeCpu.push_back(cpuSecondsOf(encodeBytes));
        });
    QFile saved(savedFile());
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != encodedCatalogue())
        state.SkipWithError("the saved file differs from the loaded one");

    // Beside the wall time, which mostly waits for the disk: the work the save itself does.
    std::vector<double> floorCpu(encodeCpu.size());
    for (size_t i = 0; i < floorCpu.size() && i < writeCpu.size(); ++i)
        floorCpu[i] = encodeCpu[i] + writeCpu[i];
    const double cpuMs = median(saveCpu) * 1e3;
    const double cpuFloorMs = median(floorCpu) * 1e3;
    const double cpuRatio = cpuFloorMs > 0 ? cpuMs / cpuFloorMs : 0;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["cpu_floor_ms"] = cpuFloorMs;
    state.counters["x_cpu_floor"] = cpuRatio;
    state.counters["target_x_cpu"] = SaveCpuTargetRatio;
    const bool wallMet = state.counters["x_floor"] <= SaveTargetRatio;
    char target[96];
    std::snprintf(target, sizeof target, "<= %gx write floor; %s <= %gx CPU floor", SaveTargetRatio,
                  cpuRatio <= SaveCpuTargetRatio ? "meets" : "MISSES", SaveCpuTargetRatio);
    state.SetLabel(verdict(wallMet, target));
}

void Save(benchmark::State& state)
{
    saveCatalogue(state, SaveCheck::Confirmed);
}

void SaveRightAfterSave(benchmark::State& state)
{
    saveCatalogue(state, SaveCheck::RightAfter);
}

void SaveUnchecked(benchmark::State& state)
{
    saveCatalogue(state, SaveCheck::None);
}

// --- Sort and search -------------------------------------------------------------------------

// A second click on the title column's header: the direction flips, from ranks the first
// sort left behind.
void FlipTitleSort(benchmark::State& state)
{
    const std::unique_ptr<TitleList> titles = loadTitles();
    titles->sortByHeader(TitleColumn);
    timeAgainstTarget(
        state, [&] { titles->sortByHeader(TitleColumn); }, FlipTargetMs);
}

// The first click on the title column, from the catalogue in number order: every title's
// collation key is made.
void FirstSortByTitle(benchmark::State& state)
{
    std::unique_ptr<TitleList> titles;
    timeAgainstTarget(
        state, [&] { titles->sortByHeader(TitleColumn); }, FirstSortTargetMs,
        [&] { titles = loadTitles(); });
}

// One search pass over every title: the text is in none, so all 32767 are compared.
void SearchPass(benchmark::State& state)
{
    const std::unique_ptr<TitleList> titles = loadTitles();
    const QString absent = QStringLiteral("žádný takový titul");
    bool found = false;
    timeAgainstTarget(
        state,
        [&] {
            titles->resetSearch();
            found = titles->findNext(TitleColumn, absent).has_value();
        },
        SearchTargetMs);
    if (found)
        state.SkipWithError("the absent text was found");
}

// --- Memory ----------------------------------------------------------------------------------

// Bytes the heap hands out, small blocks and mapped ones alike.
double heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// One of the process's memory figures in KiB (VmRSS now, VmHWM its peak since the reset).
double residentKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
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
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0)
        return;
    if (::write(fd, "5", 1) != 1) {
        // The peak then counts from the start of the process: only larger, never hidden.
    }
    ::close(fd);
}

// The resident peak while the core loads the catalogue, beside the file's size: the bytes
// in their pieces, the records and whatever the reader makes on the way.
void CatalogueLoadPeakMemory(benchmark::State& state)
{
    const double file = fileBytes();
    double peak = 0;
    double held = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        resetResidentPeak();
        const double residentBefore = residentKiB("VmRSS");
        const CatalogueFile::Contents contents = CatalogueFile::load(catalogueFile());
        peak = (residentKiB("VmHWM") - residentBefore) * 1024;
        held = heapInUse() - before;
        benchmark::DoNotOptimize(contents.records.data());
    }
    state.counters["file_MB"] = file / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_x_file"] = peak / file;
    state.counters["held_MB"] = held / 1e6;
    state.counters["target_x"] = MemoryTargetRatio;
    state.SetLabel(verdict(peak / file < MemoryTargetRatio, "peak < 4x the file"));
}

// What the loaded catalogue holds once the window has it, beside the file's size; and the
// resident peak while loading, which also counts the file's bytes and its decoded text.
void LoadedCatalogueMemory(benchmark::State& state)
{
    const double file = fileBytes();
    double held = 0;
    double peak = 0;
    // Whatever the first load sets up once (the collator's data) is not the catalogue's.
    loadTitles();
    for (auto _ : state) {
        const double before = heapInUse();
        resetResidentPeak();
        const double residentBefore = residentKiB("VmRSS");
        const std::unique_ptr<TitleList> titles = loadTitles();
        peak = (residentKiB("VmHWM") - residentBefore) * 1024;
        held = heapInUse() - before;
        benchmark::DoNotOptimize(titles->count());
    }
    state.counters["file_MB"] = file / 1e6;
    state.counters["held_MB"] = held / 1e6;
    state.counters["x_file"] = held / file;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["target_x"] = MemoryTargetRatio;
    state.SetLabel(verdict(held / file < MemoryTargetRatio, "< 4x the file"));
}

} // namespace

// Each pass takes tens of milliseconds: a fixed count of them gives stable medians on two
// shared cores without running for minutes.
// First, while the process has touched the least memory.
BENCHMARK(CatalogueLoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadDecodeFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(LoadIntoTitleList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(WriteFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
// Each waits two seconds untimed for the file's time to grow old enough to confirm.
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(SaveRightAfterSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(SaveUnchecked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(FlipTitleSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(FirstSortByTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(SearchPass)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK(LoadedCatalogueMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // The catalogue is Czech and so is its user: sort with Czech collation, whatever the
    // machine's locale, so the figures do not depend on where the benchmark runs.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));

    QTemporaryDir dir;
    workDir = &dir;
    if (!dir.isValid() || !BenchCatalogue::write(dir.path(), BenchCatalogue::generate()))
        return 1;
    std::printf("Catalogue: %d titles, %.2f MB\n", MediaRecord::MaxTitles, fileBytes() / 1e6);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
