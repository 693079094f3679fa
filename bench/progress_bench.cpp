// A season's training progress, built as the window builds it off its own
// thread: the ranking of every player (goal: under 2 s for 52 weeks of
// 100 000 players), the squad's gains and losses date by date, and one
// player's progress over his dates. The season is loaded once per size,
// outside the timing.

#include "bench/squad_generator.h"
#include "core/season.h"
#include "core/season_progress.h"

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

} // namespace

BENCHMARK(BM_SeasonRanking)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonRanking)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SquadProgress)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayerProgress)->Arg(60)->Arg(100000)->Unit(benchmark::kMicrosecond);
