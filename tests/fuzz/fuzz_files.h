#pragma once
// The fuzz targets' files: a work folder of their own (in memory where
// /dev/shm is there), made once per process and emptied first, and the
// fuzzed bytes written into it.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace squadlens::fuzz {

// The folder "squadlens-fuzz-<name>-<pid>", with a "scratch" folder in it.
inline const std::filesystem::path &workFolder(const char *name)
{
    namespace fs = std::filesystem;
    static const fs::path dir = [name] {
        const fs::path shm = "/dev/shm";
        fs::path d = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
                     ("squadlens-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "scratch");
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input as two team files, split at "@@@@" (else in halves), written
// as old.dat and new.dat in the work folder `name`.
struct Pair {
    std::string_view older, newer;
    std::filesystem::path dir;
};
inline Pair writePair(const char *name, std::string_view input)
{
    const auto mark = input.find("@@@@");
    const std::size_t half = input.size() / 2;
    Pair pair{mark == std::string_view::npos ? input.substr(0, half) : input.substr(0, mark),
              mark == std::string_view::npos ? input.substr(half) : input.substr(mark + 4), workFolder(name)};
    writeFile(pair.dir / "old.dat", pair.older);
    writeFile(pair.dir / "new.dat", pair.newer);
    return pair;
}

} // namespace squadlens::fuzz
