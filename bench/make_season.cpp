// Writes a generated season of weekly team files: make_season PLAYERS WEEKS FOLDER
// (week-01.dat, week-02.dat, ... from 01.07.2025, seven days apart).
#include "bench/squad_generator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_season PLAYERS WEEKS FOLDER\n");
        return 2;
    }
    const std::string folder = argv[3];
    squadlens::bench::makeWeeklySeason(std::atoi(argv[1]), std::atoi(argv[2]),
                                       [&](const std::string &name, const std::string &bytes) {
                                           std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
                                       });
    return 0;
}
