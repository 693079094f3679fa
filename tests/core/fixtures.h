#pragma once
// What the core tests share: team files (tests/fixtures/team_file.h), two
// squads compared, folders, archives and process ids of their own.

#include "core/comparison.h"
#include "core/cp1251.h"
#include "core/squad.h"
#include "core/team_file.h"
#include "tests/fixtures/team_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace squadlens::test {

// The one team file fixture of every layer's tests.
using fixtures::PlayerLine;
using fixtures::playerLine;
using fixtures::skillTexts;
using fixtures::teamFile;
using fixtures::teamLines;

// The names the squads of compared() are known by in messages.
inline constexpr const char *kOldSource = "/x/old.dat";
inline constexpr const char *kNewSource = "/x/new.dat";

// Two squads of club 7, a year apart, compared as the window compares them.
inline std::shared_ptr<const Comparison> compared(const std::vector<PlayerLine> &older,
                                                  const std::vector<PlayerLine> &newer)
{
    return compare(std::make_shared<const Squad>(teamLines("7", "Клуб", "01.07.2025", older), kOldSource),
                   std::make_shared<const Squad>(teamLines("7", "Клуб", "01.07.2026", newer), kNewSource));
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
