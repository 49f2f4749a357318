// Undo and redo over a catalogue of 32767 titles: one title's change (Clear, the largest
// single-title step) and an import of 32767 titles into an empty catalogue, each taken back
// and done again through the undo stack and the commands the window pushes. Each figure's
// label says whether it meets its target.
#include "catalogue_generator.h"
#include "store/program_folder.h"
#include "store/title_import.h"
#include "store/title_list.h"
#include "ui/main/title_step_commands.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <utility>

namespace {

constexpr double OneTitleTargetMs = 5.0;
constexpr double ImportTargetMs = 500.0;

QTemporaryDir* workDir = nullptr;

std::string verdict(bool met, const std::string& target)
{
    return (met ? "meets " : "MISSES ") + target;
}

double millisecondsOf(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Times undo and redo in turns, each on its own; the figure is the slower of the two.
void undoAndRedo(benchmark::State& state, QUndoStack& stack, double targetMs)
{
    double worstUndo = 0;
    double worstRedo = 0;
    for (auto _ : state) {
        const double undo = millisecondsOf([&] { stack.undo(); });
        const double redo = millisecondsOf([&] { stack.redo(); });
        worstUndo = std::max(worstUndo, undo);
        worstRedo = std::max(worstRedo, redo);
        state.SetIterationTime((undo + redo) / 2 / 1000);
    }
    state.counters["undo_max_ms"] = worstUndo;
    state.counters["redo_max_ms"] = worstRedo;
    const std::string target = "undo and redo < " + std::to_string(int(targetMs)) + " ms";
    state.SetLabel(verdict(std::max(worstUndo, worstRedo) < targetMs, target));
}

void UndoOneTitleChange(benchmark::State& state)
{
    TitleList titles;
    titles.load(ProgramFolder(workDir->path()).catalogueFile());
    titles.sort(static_cast<int>(MediaField::title), Qt::AscendingOrder);
    QUndoStack stack;
    const int row = titles.count() / 2;
    stack.push(new ClearTitleCommand(titles, {}, row, QStringLiteral("Clear")));
    undoAndRedo(state, stack, OneTitleTargetMs);
}

// Every generated title to be added, numbered already, as the import dialog plans them.
TitleImport::Plan importPlan()
{
    TitleImport::Plan plan;
    plan.titles = BenchCatalogue::generate();
    plan.lines.resize(plan.titles.size());
    std::iota(plan.lines.begin(), plan.lines.end(), 2);
    plan.highestNumber = MediaRecord::MaxTitles;
    return plan;
}

void UndoImportOfAllTitles(benchmark::State& state)
{
    TitleList titles;
    QUndoStack stack;
    TitleImport::Plan plan = importPlan();
    const double importMs = millisecondsOf([&] {
        stack.push(
            new ImportTitlesCommand(titles, {}, -1, QStringLiteral("Import %1"), std::move(plan)));
    });
    if (titles.count() != MediaRecord::MaxTitles)
        state.SkipWithError("the import did not add every title");
    state.counters["import_ms"] = importMs;
    undoAndRedo(state, stack, ImportTargetMs);
}

} // namespace

BENCHMARK(UndoOneTitleChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK(UndoImportOfAllTitles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Czech collation whatever the machine's locale, as in the other benchmarks.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QTemporaryDir dir;
    workDir = &dir;
    if (!dir.isValid() || !BenchCatalogue::write(dir.path(), BenchCatalogue::generate()))
        return 1;
    std::printf("Catalogue: %d titles\n", MediaRecord::MaxTitles);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
