// Writes a generated pair of team files: make_squads [--hostile] PLAYERS OLD NEW
// (--hostile: ids built to collide in an unkeyed id hash).
#include "bench/squad_generator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char **argv)
{
    using squadlens::bench::Ids;
    Ids ids = Ids::Plain;
    if (argc == 5 && std::strcmp(argv[1], "--hostile") == 0) {
        ids = Ids::Hostile;
        ++argv;
        --argc;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_squads [--hostile] PLAYERS OLD NEW\n");
        return 2;
    }
    const auto pair = squadlens::bench::makeSquadPair(std::atoi(argv[1]), 2026, ids);
    std::ofstream(argv[2], std::ios::binary) << pair.oldFile;
    std::ofstream(argv[3], std::ios::binary) << pair.newFile;
    return 0;
}
