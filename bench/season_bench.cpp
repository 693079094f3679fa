// Seasons: loading 52 weekly snapshots of 60 and of 100 000 players, against
// the two-file engine's reading and cutting of one such snapshot, and one
// player's series out of 52 dates (what the window redraws when a player is
// chosen). Then seasons a file can make hostile: every figure a text that
// is no number (memory must stay a small multiple of the files' size: the
// same season with numbers is beside it), and ids chosen to share the
// buckets of a standard unordered map (within twice the same season with
// plain ids).
//
// Counters: "wall_ns_per_byte" and "cpu_ns_per_byte" (all threads) of the
// files read (the season must stay within twice the engine's reading and
// cutting), "peak_MB" the resident memory the load adds at its highest
// (under 1.5 GB for 52 x 100 000 players), "files_MB" the season's size and
// "peak_per_file_byte" the one over the other.

#include "bench/squad_generator.h"
#include "core/season.h"
#include "core/squad.h"
#include "core/team_file.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>

using namespace squadlens;
using squadlens::bench::Figures;
using squadlens::bench::Ids;
using squadlens::bench::seasonFolder;
using squadlens::bench::SeasonStyle;

namespace {

constexpr int kWeeks = 52;

// The process's resident memory at its highest since the last reset, in MB.
double peakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Starts the count of peakResidentMB() again from what is resident now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Wall time and the CPU time of every thread of the process, in seconds.
struct Clocks {
    double wall = 0, cpu = 0;
};
Clocks now()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// Time per byte read, from the clocks summed over the timed runs: wall time,
// and CPU time of all threads (the season takes one file's numbers while the
// next is read, so its wall time on a busy machine says little).
void perByte(benchmark::State &state, std::size_t bytes, const Clocks &spent)
{
    const double total = static_cast<double>(bytes) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    state.counters["wall_ns_per_byte"] = spent.wall * 1e9 / total;
    state.counters["cpu_ns_per_byte"] = spent.cpu * 1e9 / total;
}

// Loads the season of range(0) players over range(1) weeks, made as `style` says.
void loadSeasonOf(benchmark::State &state, SeasonStyle style)
{
    const int weeks = static_cast<int>(state.range(1));
    const auto &season = seasonFolder(static_cast<int>(state.range(0)), weeks, style);
    double peak = 0;
    Clocks spent;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const double before = peakResidentMB();
        const Clocks start = now();
        state.ResumeTiming();
        auto loaded = loadSeason(season.files);
        benchmark::DoNotOptimize(loaded->players().data());
        state.PauseTiming();
        const Clocks end = now();
        spent.wall += end.wall - start.wall;
        spent.cpu += end.cpu - start.cpu;
        peak = std::max(peak, peakResidentMB() - before);
        if (loaded->snapshots().size() != static_cast<std::size_t>(weeks))
            state.SkipWithError("a snapshot was left out");
        loaded.reset();
        state.ResumeTiming();
    }
    perByte(state, season.bytes, spent);
    state.counters["peak_MB"] = peak;
    state.counters["files_MB"] = static_cast<double>(season.bytes) / 1e6;
    state.counters["peak_per_file_byte"] = peak * 1e6 / static_cast<double>(season.bytes);
}

void BM_LoadSeason(benchmark::State &state) { loadSeasonOf(state, {}); }
// Every figure a text: kept as it stands, for every player and date.
void BM_LoadSeasonTextFigures(benchmark::State &state) { loadSeasonOf(state, {Figures::Texts, Ids::Plain}); }
// The same with ids that share buckets of a standard map, against plain ids.
void BM_LoadSeasonPlainIds(benchmark::State &state) { loadSeasonOf(state, {Figures::Texts, Ids::Plain}); }
void BM_LoadSeasonHostileIds(benchmark::State &state) { loadSeasonOf(state, {Figures::Texts, Ids::Hostile}); }

// The two-file engine's reading and cutting of one of the season's files:
// what loading a file costs a comparison before anything is compared.
void BM_EngineReadAndCut(benchmark::State &state)
{
    const auto &season = seasonFolder(static_cast<int>(state.range(0)), kWeeks);
    const std::string &path = season.files.front();
    const std::size_t bytes = season.bytes / season.files.size();
    const Clocks start = now();
    for (auto _ : state) {
        Squad squad(readTeamFile(path), path);
        benchmark::DoNotOptimize(squad.playerCount());
    }
    const Clocks end = now();
    perByte(state, bytes, {end.wall - start.wall, end.cpu - start.cpu});
}

// One player's series over the 52 dates, players taken across the squad.
void BM_PlayerSeries(benchmark::State &state)
{
    const auto &folder = seasonFolder(static_cast<int>(state.range(0)), kWeeks);
    static std::map<int, Season> loaded;
    auto it = loaded.find(static_cast<int>(state.range(0)));
    if (it == loaded.end())
        it = loaded.emplace(static_cast<int>(state.range(0)), *loadSeason(folder.files)).first;
    const Season &season = it->second;
    const int players = static_cast<int>(season.players().size());
    int p = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        const auto series = season.series(p);
        points += series.size();
        benchmark::DoNotOptimize(series.data());
        p = (p + 7919) % players;
    }
    state.counters["points"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_LoadSeason)->Args({60, kWeeks})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSeason)->Args({100000, kWeeks})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadSeason)->Args({100000, 4})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadSeasonTextFigures)->Args({60, kWeeks})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSeasonTextFigures)->Args({100000, 4})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadSeasonPlainIds)->Args({20000, 4})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadSeasonHostileIds)->Args({20000, 4})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineReadAndCut)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineReadAndCut)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerSeries)->Arg(60)->Arg(100000)->Unit(benchmark::kMicrosecond);
