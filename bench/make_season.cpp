// Writes a generated season of weekly team files: make_season PLAYERS WEEKS FOLDER
// (week-01.dat, week-02.dat, ... from 01.07.2025, seven days apart). A
// folder that is not there, or a file that cannot be written whole, ends it
// with a message and status 1; wrong arguments with the usage and status 2.
#include "bench/squad_generator.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A whole number from 1 to `most`, or 0.
int count(const char *text, int most)
{
    char *end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || n < 1 || n > most)
        return 0;
    return static_cast<int>(n);
}

} // namespace

int main(int argc, char **argv)
{
    const int players = argc == 4 ? count(argv[1], 10000000) : 0;
    const int weeks = argc == 4 ? count(argv[2], 520) : 0;
    if (players == 0 || weeks == 0) {
        std::fprintf(stderr, "usage: make_season PLAYERS WEEKS FOLDER\n"
                             "  PLAYERS from 1 to 10000000, WEEKS from 1 to 520, FOLDER an existing folder\n");
        return 2;
    }
    const std::string folder = argv[3];
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "make_season: %s is not a folder\n", folder.c_str());
        return 1;
    }
    bool failed = false;
    squadlens::bench::makeWeeklySeason(players, weeks, [&](const std::string &name, const std::string &bytes) {
        if (failed)
            return;
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_season: cannot write %s\n", path.c_str());
            failed = true;
        }
    });
    return failed ? 1 : 0;
}
