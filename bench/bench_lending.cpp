// Due dates at a catalogue of 32767 titles, every one of them lent: working out every due
// date (target < 30 ms), the overdue count the main window shows, and opening the loans
// overview until it is shown (target < 0.5 s), each beside its floor (touching the same
// texts; building the overview's rows) so runs on a noisy machine can be compared.
#include "catalogue_generator.h"
#include "lang/texts.h"
#include "lending/due_date.h"
#include "quiet_offscreen.h"
#include "reports/loans_overview.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/loans_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 12, 13);
const QLocale Czech(QLocale::Czech, QLocale::CzechRepublic);

// Every form the lending dialog sees in practice, a few that give no date among them.
const std::array<QString, 12> HowLong{
    u"14 dní"_s,     u"na 7 dní"_s,      u"1 týden"_s,  u"2 t."_s,
    u"1 měsíc"_s,    u"do 20.12.2026"_s, u"do pátku"_s, u"zítra"_s,
    u"2026-12-31"_s, u"až to dokouká"_s, u"3 weeks"_s,  u"20.12."_s,
};

const std::vector<MediaRecord>& lentTitles()
{
    static const std::vector<MediaRecord> titles = [] {
        std::vector<MediaRecord> records = BenchCatalogue::generate();
        for (size_t i = 0; i < records.size(); ++i) {
            MediaRecord& record = records[i];
            const QDate lentOn = Today.addDays(-qint64(i % 60));
            // The calendar's short form, and older files' four-digit years.
            record.set(MediaField::lentDate,
                       lentOn.toString(i % 3 == 0 ? u"d.M.yyyy"_s : u"dd.MM.yy"_s));
            record.set(MediaField::lentUntil, HowLong[i % HowLong.size()]);
            record.set(MediaField::lentTo, u"Klient %1"_s.arg(i % 500));
            record.set(MediaField::lentContact, u"602 111 222"_s);
        }
        return records;
    }();
    return titles;
}

const TextRecord& titleAt(qsizetype i)
{
    return lentTitles()[static_cast<size_t>(i)];
}

qsizetype titleCount()
{
    return static_cast<qsizetype>(lentTitles().size());
}

// Floor: reading the two fields of every title.
void lendingFieldsFloor(benchmark::State& state)
{
    for (auto _ : state) {
        qsizetype characters = 0;
        for (qsizetype i = 0; i < titleCount(); ++i) {
            characters += titleAt(i).field(int(MediaField::lentDate)).size();
            characters += titleAt(i).field(int(MediaField::lentUntil)).size();
        }
        benchmark::DoNotOptimize(characters);
    }
}

// Target: < 30 ms at 32767 lent titles.
void allDueDates(benchmark::State& state)
{
    for (auto _ : state) {
        const DueDates::LentDateReader reader(Today, Czech);
        qsizetype withDate = 0;
        for (qsizetype i = 0; i < titleCount(); ++i)
            withDate += DueDates::loanDates(reader, titleAt(i)).due ? 1 : 0;
        benchmark::DoNotOptimize(withDate);
        state.counters["with a due date"] = double(withDate);
    }
}

// What the main window does after each change.
void overdueCount(benchmark::State& state)
{
    for (auto _ : state) {
        const DueDates::LentDateReader reader(Today, Czech);
        const qsizetype overdue = DueDates::overdueCount(titleCount(), titleAt, reader);
        benchmark::DoNotOptimize(overdue);
        state.counters["overdue"] = double(overdue);
    }
}

// Floor of the overview: its rows with their dates and texts, no window.
void overviewRows(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<LoansOverview::Entry> rows =
            LoansOverview::entries(titleCount(), titleAt, Today, Czech);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Target: < 0.5 s from the command until the window is shown and idle.
void openOverview(benchmark::State& state)
{
    QTemporaryDir program;
    const ProgramFolder folder(program.path());
    FakePlatformServices services;
    Texts texts(folder);
    for (auto _ : state) {
        auto window = std::make_unique<LoansWindow>(folder, services, texts, u"Všechny soubory"_s,
                                                    titleCount(), titleAt, nullptr, Today, Czech);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was not exposed");
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(lendingFieldsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(allDueDates)->Unit(benchmark::kMillisecond);
BENCHMARK(overdueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(overviewRows)->Unit(benchmark::kMillisecond);
BENCHMARK(openOverview)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    useQuietOffscreenPlatform();
    QApplication app(argc, argv);
    lentTitles();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
