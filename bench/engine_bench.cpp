// The comparison, stage by stage, for squads of 30 to 1 000 000 players.
// Each benchmark reports its time per player ("per_player"), which must stay
// flat as the squad grows.

#include "bench/squad_generator.h"
#include "core/analysis.h"
#include "core/cell_texts.h"
#include "core/comparison.h"
#include "core/overview.h"
#include "core/squad.h"
#include "core/team_file.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace squadlens;
using squadlens::bench::squadFiles;

namespace {

void perPlayer(benchmark::State &state)
{
    state.counters["per_player"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The two squads of the pair of the given size and their comparison, made
// once for every stage that starts after them.
struct Compared {
    std::shared_ptr<const Squad> older, newer;
    std::shared_ptr<const Comparison> comparison;
    HeaderDates dates;
};

const Compared &compared(int players)
{
    static std::map<int, std::unique_ptr<Compared>> cache;
    auto &c = cache[players];
    if (!c) {
        const auto &files = squadFiles(players);
        c = std::make_unique<Compared>();
        c->older = std::make_shared<const Squad>(readTeamFile(files.oldPath), files.oldPath);
        c->newer = std::make_shared<const Squad>(readTeamFile(files.newPath), files.newPath);
        c->comparison = compare(c->older, c->newer);
        c->dates = datesOf(*c->comparison);
    }
    return *c;
}

void BM_ReadAndSplit(benchmark::State &state)
{
    const auto &files = squadFiles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Lines lines = readTeamFile(files.oldPath);
        benchmark::DoNotOptimize(lines);
    }
    perPlayer(state);
}

// The decimal step and the cutting of the player lines.
void BM_MakeSquad(benchmark::State &state)
{
    const auto &files = squadFiles(static_cast<int>(state.range(0)));
    Lines lines = readTeamFile(files.oldPath);
    for (auto _ : state) {
        // The squad takes the lines as their only holder, as a load does,
        // so the step works in place; they are taken back for the next run.
        Squad squad(std::move(lines), files.oldPath);
        benchmark::DoNotOptimize(squad.playerCount());
        lines = squad.lines();
    }
    perPlayer(state);
}

// The pairing, the chooser entries and the totals.
void BM_Compare(benchmark::State &state)
{
    const Compared &c = compared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto comparison = compare(c.older, c.newer);
        benchmark::DoNotOptimize(comparison->rows().data());
    }
    perPlayer(state);
}

// Every row of the rating, value and salary tables, as the pages and the
// reports ask for them.
void BM_SummaryRows(benchmark::State &state)
{
    const Compared &c = compared(static_cast<int>(state.range(0)));
    const Comparison *comparison = c.comparison.get();
    const int rows = summaryRowCount(comparison);
    RowTexts texts;
    for (auto _ : state) {
        for (SummaryTable table : {SummaryTable::Rating, SummaryTable::Value, SummaryTable::Salary})
            for (int row = 0; row < rows; ++row) {
                summaryRow(comparison, table, c.dates, row, texts);
                benchmark::DoNotOptimize(texts.cell[4].data());
            }
    }
    perPlayer(state);
}

void BM_SkillsOfOneEntry(benchmark::State &state)
{
    const Compared &c = compared(static_cast<int>(state.range(0)));
    const int entries = static_cast<int>(c.comparison->chooser().size());
    int k = 0;
    for (auto _ : state) {
        SkillRows rows = c.comparison->skills(k);
        benchmark::DoNotOptimize(rows.progress.data());
        k = (k + 7919) % entries;
    }
}

// Both files chosen, as the window does, and the first entry's skills.
// range(1): 1 for ids built to collide in an unkeyed id hash.
void BM_WholeComparison(benchmark::State &state)
{
    const auto &files = squadFiles(static_cast<int>(state.range(0)), state.range(1) ? bench::Ids::Hostile : bench::Ids::Plain);
    for (auto _ : state) {
        Analysis analysis;
        analysis.choose(Side::Old, files.oldPath);
        analysis.choose(Side::New, files.newPath);
        const auto &comparison = analysis.comparison();
        if (comparison && !comparison->chooser().empty()) {
            SkillRows rows = comparison->skills(0);
            benchmark::DoNotOptimize(rows.progress.data());
        }
        benchmark::DoNotOptimize(summaryRowCount(comparison.get()));
    }
    perPlayer(state);
    state.counters["file_MB"] = static_cast<double>(files.bytes) / 1e6;
}

// The overview's rows, sort keys and strip, built once per comparison; a big
// squad on two threads, so the time is the wall clock's.
void BM_BuildOverview(benchmark::State &state)
{
    const Compared &c = compared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Overview overview(c.comparison);
        benchmark::DoNotOptimize(overview.summary().paired);
    }
    perPlayer(state);
}

// A sort of the built overview by a column, as the window's sorting view
// asks for it: range(1) is the column (3: value change, 5: the first skill,
// 0: name, whose order is worked out at its first sort and kept).
void BM_SortOverview(benchmark::State &state)
{
    const Compared &c = compared(static_cast<int>(state.range(0)));
    static std::map<int, std::unique_ptr<Overview>> built;
    auto &overview = built[static_cast<int>(state.range(0))];
    if (!overview)
        overview = std::make_unique<Overview>(c.comparison);
    const int col = static_cast<int>(state.range(1));
    bool descending = false;
    for (auto _ : state) {
        auto rows = overview->sortedRows(col, descending);
        benchmark::DoNotOptimize(rows.data());
        descending = !descending;
    }
    perPlayer(state);
}

// The summary strip alone, as the text and html reports make it.
void BM_SummaryStrip(benchmark::State &state)
{
    const Compared &c = compared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const SquadSummary summary = summarize(*c.comparison);
        benchmark::DoNotOptimize(summary.paired);
    }
    perPlayer(state);
}

void overviewSizes(benchmark::internal::Benchmark *b)
{
    for (int n : {1000, 100000, 1000000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void overviewSorts(benchmark::internal::Benchmark *b)
{
    for (int col : {kOverviewValueColumn, kOverviewFirstSkillColumn, kOverviewNameColumn})
        b->Args({100000, col});
    b->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int n : {30, 1000, 100000, 1000000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// Plain and hostile ids side by side: the two must cost about the same.
void idStyles(benchmark::internal::Benchmark *b)
{
    for (int n : {30, 1000, 100000, 200000, 1000000})
        b->Args({n, 0});
    for (int n : {100000, 200000})
        b->Args({n, 1});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ReadAndSplit)->Apply(sizes);
BENCHMARK(BM_MakeSquad)->Apply(sizes);
BENCHMARK(BM_Compare)->Apply(sizes);
BENCHMARK(BM_SummaryRows)->Apply(sizes);
BENCHMARK(BM_SkillsOfOneEntry)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeComparison)->Apply(idStyles);
BENCHMARK(BM_BuildOverview)->Apply(overviewSizes)->UseRealTime();
BENCHMARK(BM_SortOverview)->Apply(overviewSorts);
BENCHMARK(BM_SummaryStrip)->Apply(overviewSizes);
