#pragma once
// Small team files written in the tests themselves.

#include "core/comparison.h"
#include "core/cp1251.h"
#include "core/squad.h"
#include "core/team_file.h"
#include "tests/fixtures/team_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace squadlens::test {

// The 24 skill texts base, base + step, base + 2 * step, ...
inline std::array<std::string, 24> skillTexts(int base, int step = 1)
{
    std::array<std::string, 24> s;
    for (int i = 0; i < 24; ++i)
        s[static_cast<std::size_t>(i)] = std::to_string(base + i * step);
    return s;
}

struct PlayerFields {
    std::string id;
    std::string name; // UTF-8, stored as Windows-1251
    std::string position;
    std::string value = "1000"; // value, rating and salary are written as they stand
    std::string rating = "50.00";
    std::string salary = "100";
    std::array<std::string, 24> skills = skillTexts(0, 0);
};

inline fixtures::PlayerLine lineOf(const PlayerFields &p)
{
    return {p.id, p.name, p.position, p.value, p.rating, p.salary, p.skills};
}

// "/" f0 "/" ... "/" f44 "/", the unused fields filled with short texts.
inline std::string playerLine(const PlayerFields &p)
{
    return fixtures::playerLine(lineOf(p));
}

template <typename Players = std::initializer_list<PlayerFields>>
inline Lines teamLines(const std::string &teamId, const std::string &date, const Players &players,
                       const std::string &teamName = "Клуб")
{
    std::vector<fixtures::PlayerLine> lines;
    for (const auto &p : players)
        lines.push_back(lineOf(p));
    return fixtures::teamLines(teamId, teamName, date, lines);
}

inline std::string fileBytes(const Lines &lines)
{
    return fixtures::teamFileBytes(lines);
}

// The names the squads of compared() are known by in messages.
inline constexpr const char *kOldSource = "/x/old.dat";
inline constexpr const char *kNewSource = "/x/new.dat";

// Two squads of club 7, a year apart, compared as the window compares them.
template <typename Players = std::initializer_list<PlayerFields>>
inline std::shared_ptr<const Comparison> compared(const Players &older, const Players &newer)
{
    return compare(std::make_shared<const Squad>(teamLines("7", "01.07.2025", older), kOldSource),
                   std::make_shared<const Squad>(teamLines("7", "01.07.2026", newer), kNewSource));
}

// A folder of the running test's own, removed when the test ends.
class TestFolder {
public:
    explicit TestFolder(const std::string &prefix)
        : path(std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "scratch");
    }
    ~TestFolder() { std::filesystem::remove_all(path); }

    std::string write(const std::string &name, const std::string &bytes) const
    {
        const auto file = (path / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    const std::filesystem::path path;
};

// An archive at `path` holding `entries` (name, bytes), deflated.
inline void writeZip(const std::string &path, const std::vector<std::pair<std::string, std::string>> &entries)
{
    int err = 0;
    zip_t *za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr) << "libzip error " << err;
    for (const auto &[name, bytes] : entries) {
        zip_source_t *source = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(za);
    }
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// The names in a folder; none when it is missing.
inline std::set<std::string> entriesOf(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

// The id of a process that has ended and been reaped, so that no process has
// it (until the system's ids wrap around, far beyond a test's time).
inline pid_t endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace squadlens::test
