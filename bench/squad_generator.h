#pragma once
// Seeded, valid team file pairs of any size for the benchmarks: realistic
// field widths, Cyrillic names, about 10% leavers and 10% newcomers.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace squadlens::bench {

struct SquadPair {
    std::string oldFile; // bytes of the start-of-period file
    std::string newFile; // bytes of the end-of-period file
};

// Plain ids are spaced evenly. Hostile ids are built to land in one narrow
// run of slots of the unkeyed hash the id indexes once had: against such a
// hash every lookup walked the whole run, and the pairing grew with the
// square of the squad.
enum class Ids { Plain, Hostile };

SquadPair makeSquadPair(int players, std::uint32_t seed = 2026, Ids ids = Ids::Plain);

// Writes both files under a folder of the benchmark's own and returns their
// paths (kept for the process's lifetime, one pair per size).
struct SquadPaths {
    std::string oldPath, newPath;
    std::size_t bytes = 0; // both files together
};
const SquadPaths &squadFiles(int players, Ids ids = Ids::Plain);

// How a generated season is made, beside its size. Figures::Texts makes
// every figure of every player line a short text that is no number ("57x",
// different from player to player and from week to week), which a season
// must keep as it stands. Ids::Hostile makes ids that all fall on a few
// buckets of a standard unordered map keyed by (id << 5 | figure) at the
// size a snapshot's figure texts reach: the map a season once kept them in.
enum class Figures { Numbers, Texts };
struct SeasonStyle {
    Figures figures = Figures::Numbers;
    Ids ids = Ids::Plain;
    auto operator<=>(const SeasonStyle &) const = default;
};

// A season of weekly snapshots of one club: the first on 01.07.2025, then
// one every seven days; each week about 1% of the players leave, as many
// arrive, and every player's figures move a little. Lines are some 330
// bytes long, as in real snapshots (52 of 100 000 players: about 1.7 GB). `write` gets each file's
// name ("week-NN.dat") and bytes in date order, one at a time, so that a
// season of big files is never held in memory whole.
void makeWeeklySeason(int players, int weeks,
                      const std::function<void(const std::string &name, const std::string &bytes)> &write,
                      std::uint32_t seed = 2026, SeasonStyle style = {});

// Writes such a season into a folder of the benchmark's own (kept for the
// process's lifetime, one per size) and returns the folder and its size.
struct SeasonFolder {
    std::string path;
    std::vector<std::string> files; // in date order
    std::size_t bytes = 0;          // all files together
};
const SeasonFolder &seasonFolder(int players, int weeks, SeasonStyle style = {});

} // namespace squadlens::bench
