// CSV export and import of a generated catalogue of 32767 titles (about 10 MB): the whole
// way in as the import dialog goes it (read, check, detect the encoding and separator,
// decode, split, map the header, plan the titles), and the export to either encoding. Each
// is timed in turns with its floor (reading and decoding the same bytes, writing them), so
// the ratio holds on a busy machine; an import must take at most 3x its floor, an export
// under 2 s.
#include "catalogue_generator.h"
#include "store/csv_file.h"
#include "store/title_import.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double ImportTargetRatio = 3.0;
constexpr double ExportTargetMs = 2000.0;

QTemporaryDir* workDir = nullptr;
std::vector<MediaRecord>* catalogue = nullptr;

QString csvFile(CsvFile::Encoding encoding)
{
    return workDir->filePath(encoding == CsvFile::Encoding::Utf8 ? QStringLiteral("utf8.csv")
                                                                 : QStringLiteral("cp1250.csv"));
}

QString exportedFile()
{
    return workDir->filePath(QStringLiteral("exported.csv"));
}

QStringList headers()
{
    QStringList captions;
    for (const QString& caption : TitleImport::czechCaptions())
        captions.append(caption);
    return captions;
}

const TextRecord& recordAt(qsizetype i)
{
    return (*catalogue)[static_cast<size_t>(i)];
}

double fileBytes(CsvFile::Encoding encoding)
{
    return static_cast<double>(QFileInfo(csvFile(encoding)).size());
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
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

// Times work and its floor in turns; the counters carry both medians, their ratio and the
// target, and the label says whether the work meets it: at most targetRatio times the floor
// when given, else under targetMs.
void timeAgainstFloor(benchmark::State& state, const std::function<void()>& floor,
                      const std::function<void()>& work, double targetMs, double bytes,
                      double targetRatio = 0)
{
    std::vector<double> works;
    std::vector<double> floors;
    for (auto _ : state) {
        state.PauseTiming();
        floors.push_back(secondsOf(floor));
        state.ResumeTiming();
        const double seconds = secondsOf(work);
        works.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double workMs = median(works) * 1e3;
    const double floorMs = median(floors) * 1e3;
    const double ratio = floorMs > 0 ? workMs / floorMs : 0;
    state.counters["median_ms"] = workMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = ratio;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    char target[48];
    bool met = false;
    if (targetRatio > 0) {
        state.counters["target_x"] = targetRatio;
        std::snprintf(target, sizeof target, "<= %gx floor", targetRatio);
        met = ratio <= targetRatio;
    } else {
        state.counters["target_ms"] = targetMs;
        std::snprintf(target, sizeof target, "< %.0f ms", targetMs);
        met = workMs < targetMs;
    }
    state.SetLabel((met ? "meets " : "MISSES ") + std::string(target));
}

// --- Import ----------------------------------------------------------------------------------

void readAndDecode(CsvFile::Encoding encoding)
{
    QFile file(csvFile(encoding));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = CsvFile::decode(file.readAll(), encoding).text;
    benchmark::DoNotOptimize(text.constData());
}

// What the import does with the file before the dialog shows: every row planned.
TitleImport::Plan importFile(const QString& path)
{
    const CsvFile::Bytes read = CsvFile::readBytes(path);
    const CsvFile::Encoding encoding = CsvFile::detectEncoding(read.bytes);
    const QString text = CsvFile::decode(read.bytes, encoding).text;
    const CsvFormat::Table table = CsvFormat::parse(text, CsvFormat::detectSeparator(text));
    const TitleImport::Captions& captions = TitleImport::czechCaptions();
    if (table.rows.isEmpty() || !TitleImport::looksLikeHeader(table.rows[0].cells, captions))
        return {};
    const TitleImport::Mapping mapping = TitleImport::mapByHeaders(table.rows[0].cells, captions);
    return TitleImport::plan(std::span<const CsvFormat::Row>(table.rows).subspan(1), mapping, {});
}

void import(benchmark::State& state, CsvFile::Encoding encoding)
{
    size_t titles = 0;
    size_t refused = 0;
    timeAgainstFloor(
        state, [encoding] { readAndDecode(encoding); },
        [&] {
            const TitleImport::Plan plan = importFile(csvFile(encoding));
            titles = plan.titles.size();
            refused = plan.refused.size();
        },
        0, fileBytes(encoding), ImportTargetRatio);
    if (titles != catalogue->size() || refused != 0)
        state.SkipWithError("the import did not plan every title");
}

void ImportUtf8(benchmark::State& state)
{
    import(state, CsvFile::Encoding::Utf8);
}

void ImportWindows1250(benchmark::State& state)
{
    import(state, CsvFile::Encoding::Windows1250);
}

// --- Export ----------------------------------------------------------------------------------

// The same bytes written and synced, as the safe save syncs before its rename.
void writeBytes(CsvFile::Encoding encoding)
{
    static QByteArray bytes[2];
    QByteArray& cached = bytes[encoding == CsvFile::Encoding::Utf8 ? 0 : 1];
    if (cached.isEmpty()) {
        QFile source(csvFile(encoding));
        if (source.open(QIODevice::ReadOnly))
            cached = source.readAll();
    }
    QFile file(workDir->filePath(QStringLiteral("floor.csv")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return;
    if (file.write(cached) != cached.size())
        return;
    ::fsync(file.handle());
}

void exportTo(benchmark::State& state, CsvFile::Encoding encoding)
{
    bool ok = true;
    timeAgainstFloor(
        state, [encoding] { writeBytes(encoding); },
        [&] {
            ok = CsvFile::write(exportedFile(), encoding, headers(),
                                static_cast<qsizetype>(catalogue->size()), recordAt)
                     .ok();
        },
        ExportTargetMs, fileBytes(encoding));
    if (!ok)
        state.SkipWithError("the export failed");
}

void ExportUtf8(benchmark::State& state)
{
    exportTo(state, CsvFile::Encoding::Utf8);
}

void ExportWindows1250(benchmark::State& state)
{
    exportTo(state, CsvFile::Encoding::Windows1250);
}

} // namespace

BENCHMARK(ImportUtf8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(ImportWindows1250)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(ExportUtf8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(ExportWindows1250)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));

    QTemporaryDir dir;
    workDir = &dir;
    std::vector<MediaRecord> records = BenchCatalogue::generate();
    catalogue = &records;
    for (const CsvFile::Encoding encoding :
         {CsvFile::Encoding::Utf8, CsvFile::Encoding::Windows1250}) {
        if (!dir.isValid() || !CsvFile::write(csvFile(encoding), encoding, headers(),
                                              static_cast<qsizetype>(records.size()), recordAt))
            return 1;
    }
    std::printf("Catalogue: %zu titles; CSV %.2f MB in UTF-8, %.2f MB in Windows-1250\n",
                records.size(), fileBytes(CsvFile::Encoding::Utf8) / 1e6,
                fileBytes(CsvFile::Encoding::Windows1250) / 1e6);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
