// A season's training progress, built as the window builds it off its own
// thread: the ranking of every player (goal: under 2 s for 52 weeks of
// 100 000 players), the squad's gains and losses date by date, both as the
// window's worker builds them, and one player's progress over his dates. The season is loaded once per size,
// outside the timing.

#include "bench/squad_generator.h"
#include "core/season.h"
#include "core/season_progress.h"

#ifdef SQUADLENS_WINDOW_MODELS
#include "ui/models/progress_models.h"

#include <QCoreApplication>
#endif

#include <benchmark/benchmark.h>

#include <map>

using namespace squadlens;
using squadlens::bench::seasonFolder;

namespace {

constexpr int kWeeks = 52;

const Season &seasonOf(int players)
{
    static std::map<int, Season> loaded;
    auto it = loaded.find(players);
    if (it == loaded.end())
        it = loaded.emplace(players, *loadSeason(seasonFolder(players, kWeeks).files)).first;
    return it->second;
}

void BM_SeasonRanking(benchmark::State &state)
{
    const Season &season = seasonOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto rows = seasonRanking(season);
        const auto order = sortRanking(rows, RankingKey::PointsGained, true);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["players"] = static_cast<double>(season.players().size());
}

void BM_SquadProgress(benchmark::State &state)
{
    const Season &season = seasonOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto dates = squadProgress(season);
        benchmark::DoNotOptimize(dates.data());
    }
}

void BM_PlayerProgress(benchmark::State &state)
{
    const Season &season = seasonOf(static_cast<int>(state.range(0)));
    const int players = static_cast<int>(season.players().size());
    int p = 0;
    for (auto _ : state) {
        const auto dates = playerProgress(season, p);
        benchmark::DoNotOptimize(dates.data());
        p = (p + 7919) % players;
    }
}

#ifdef SQUADLENS_WINDOW_MODELS
// What the window's worker builds when the ranking or the progress view is
// first shown (ui::buildSeasonProgress): the squad's progress, the ranking
// and its first order. The goal: under 2 s for 52 weeks of 100 000 players.
void BM_WindowProgressBuild(benchmark::State &state)
{
    const Season &season = seasonOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto tables = ui::buildSeasonProgress(season);
        benchmark::DoNotOptimize(tables->order.data());
    }
    state.counters["players"] = static_cast<double>(season.players().size());
}

// What the window's thread does with it: the ranking put in its model, and
// a click on the name column's header (the slowest sort, by the names'
// collation).
void BM_RankingModelSortByName(benchmark::State &state)
{
    int argc = 1;
    char name[] = "progress_bench";
    char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const Season &season = seasonOf(static_cast<int>(state.range(0)));
    const auto tables = ui::buildSeasonProgress(season);
    // The bench owns the season for as long as it runs.
    const std::shared_ptr<const Season> shared(&season, [](const Season *) {});
    ui::RankingModel model;
    for (auto _ : state) {
        model.setRanking(shared, tables->ranking, tables->order);
        model.sort(ui::RankingModel::Name, Qt::AscendingOrder);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
#endif

} // namespace

#ifdef SQUADLENS_WINDOW_MODELS
BENCHMARK(BM_WindowProgressBuild)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RankingModelSortByName)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
BENCHMARK(BM_SeasonRanking)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonRanking)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SquadProgress)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayerProgress)->Arg(60)->Arg(100000)->Unit(benchmark::kMicrosecond);
