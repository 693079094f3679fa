// Damaged and hostile team files, each met as the program promises:
// accepted, rejected with its message, or stopped by a conversion error,
// without a crash and without touching the chosen files.

#include "core/analysis.h"

#include "core/cell_texts.h"
#include "core/error.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace squadlens;
using namespace squadlens::test;
namespace fs = std::filesystem;

namespace {

// Each test shares one folder and one Analysis; compareWith rebuilds the Analysis for every case,
// while messages and runs keep adding up until a test clears or resets them.
class HostileInputs : public testing::Test {
protected:
    // Returns what the folder's write returns, which compareWith hands straight to choose as the
    // file's path.
    std::string write(const std::string &name, const std::string &bytes) { return folder.write(name, bytes); }
    // Loads a valid start file, then `bytes` as the end file, in a fresh
    // analysis; the error text, or "" when there was none.
    std::string compareWith(const std::string &bytes)
    {
        // A fresh Analysis for each case, so a side loaded or rejected in an earlier case cannot
        // carry into this one.
        analysis = Analysis();
        analysis.setScratchFolder((dir / "scratch").string());
        // The start file always holds one goalkeeper with id 1; the million-line test counts on
        // that player to pair with its line "/1/".
        analysis.choose(Side::Old, write("old.dat", teamFile("7", "Клуб", "01.07.2025", {{"1", "А", "GK"}})));
        const ChoiceOutcome outcome = analysis.choose(Side::New, write("new.dat", bytes));
        // Only choices that started a comparison count, so a test can assert that a rejected or
        // stopped file ran none.
        if (outcome.comparisonStarted)
            ++runs;
        // Appended, not replaced: a test that loops over cases clears messages itself before each
        // one.
        messages.insert(messages.end(), outcome.messages.begin(), outcome.messages.end());
        // A file that is no team file arrives as a message with no error, so this returns "" for
        // it; a failed conversion arrives as the error.
        return outcome.error ? outcome.error->what() : "";
    }

    TestFolder folder{"squadlens-hostile"};
    // A reference into folder, valid only because folder is declared, and so built, before it.
    const fs::path &dir = folder.path;
    Analysis analysis;
    std::vector<Message> messages;
    int runs = 0;
};

// Each input must give exactly one message, kNotTeamFile flagged true, with no error text, no
// chosen end file and no comparison run.
TEST_F(HostileInputs, FilesThatAreNoTeamFilesAreRejected)
{
    // One line of 100 MB with no line break at all.
    const std::string oneLine(100 * 1024 * 1024, 'x');
    const std::pair<const char *, std::string> cases[] = {
        {"empty", ""},
        {"only 1/", "1/"},
        {"no end line", "1/\r\n 01.07.2026\r\n/7/A/\r\n/1/x/A/\r\n"},
        {"NUL before the end line", std::string("1/\r\n 01.07.2026\r\n/7/A/\r\n\0/***/\r\n", 27)},
        {"100 MB of one line", oneLine},
        {"end line with a blank", "1/\r\n 01.07.2026\r\n/7/A/\r\n/***/ \r\n"},
    };
    for (const auto &[what, bytes] : cases) {
        messages.clear();
        EXPECT_EQ(compareWith(bytes), "") << what;
        EXPECT_EQ(messages, (std::vector<Message>{{texts::kNotTeamFile, true}})) << what;
        // The rejected file is not kept as the chosen end file.
        EXPECT_EQ(analysis.path(Side::New), "") << what;
    }
    EXPECT_EQ(runs, 0);
}

// Files whose lines end in LF alone or CR alone are both read, and a player line far longer than
// the kept fields is cut, not refused.
TEST_F(HostileInputs, OddButValidFilesAreCompared)
{
    PlayerLine p{"1", "А", "GK"};
    std::string line = playerLine(p);
    for (int i = 0; i < 455; ++i)
        line += "extra/"; // 500 fields: 45 are kept
    // The LF file has no line break after its end line and the CR file has one; both must be
    // accepted.
    const std::string lf = "1/\n 01.07.2026\n/7/A/\n" + line + "\n/***/";
    const std::string cr = "1/\r 01.07.2026\r/7/A/\r" + line + "\r/***/\r";
    for (const auto &bytes : {lf, cr}) {
        // Reset for each file, so each line ending is shown to start exactly one comparison.
        runs = 0;
        EXPECT_EQ(compareWith(bytes), "");
        EXPECT_EQ(runs, 1);
        std::string scratch;
        EXPECT_EQ(pairingCell(analysis.comparison().get(), 9, 1), "1");
        // Field 44, the last one kept, still reads the player line's own "0" rather than "extra",
        // so the 455 surplus fields are dropped at the end.
        EXPECT_EQ(playerCell(analysis.squad(Side::New).get(), 44, 1, scratch), "0");
    }
}

// Dates that are well formed but impossible stop the choice with the date quoted, before any
// comparison; 31.02.2024 fails even though 2024 is a leap year.
TEST_F(HostileInputs, BadDatesStopBeforeTheComparison)
{
    for (const char *date : {"31.02.2024", "00.00.0000", "99.99.9999"}) {
        EXPECT_EQ(compareWith(teamFile("7", "Клуб", date, {})),
                  "«" + std::string(date) + "» не является датой");
    }
    EXPECT_EQ(runs, 0);
}

// After id, name and position the fields are value, rating and salary, as the stream below prints
// them; integers are refused one past each 32-bit bound, and ids "-0" and "+5" are accepted on
// reading.
TEST_F(HostileInputs, NumbersAtAndPastTheLimits)
{
    struct Case {
        PlayerLine player;
        std::string error;
    };
    // The rating "1.5.5" reaches the conversion as "1,5,5", as its quoted message shows; an empty
    // value is refused as an integer and quoted as «».
    const Case cases[] = {
        {{"2147483647", "А", "GK"}, ""},
        {{"-2147483648", "А", "GK"}, ""},
        {{"-0", "А", "GK"}, ""},
        {{"+5", "А", "GK"}, ""},
        {{"2147483648", "А", "GK"}, "«2147483648» не является целым числом"},
        {{"1", "А", "GK", "2147483648"}, "«2147483648» не является целым числом"},
        {{"1", "А", "GK", "1000", "50", "-2147483649"}, "«-2147483649» не является целым числом"},
        {{"1", "А", "GK", "1000", "1E4000"}, ""},
        {{"1", "А", "GK", "1000", "1.5.5"}, "«1,5,5» не является числом"},
        {{"1", "А", "GK", ""}, "«» не является целым числом"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(compareWith(teamFile("7", "Клуб", "01.07.2026", {c.player})), c.error)
            << c.player.id << " " << c.player.value << " " << c.player.rating << " " << c.player.salary;
    }
}

// An id of 100001 characters is quoted by its first 200 and "...", so the message stays short.
TEST_F(HostileInputs, AHugeFieldIsQuotedShortInItsMessage)
{
    PlayerLine p{std::string(100000, '9') + "x", "А", "GK"};
    EXPECT_EQ(compareWith(teamFile("7", "Клуб", "01.07.2026", {p})),
              "«" + std::string(200, '9') + "...» не является целым числом");
}

TEST_F(HostileInputs, AMillionShortLinesStopAtTheFirstBadFigure)
{
    std::string bytes = "1/\r\n 01.07.2026\r\n/7/A/\r\n";
    // Room is reserved up front, since the id lines alone come to about 10 MB.
    bytes.reserve(bytes.size() + 1000000 * 8);
    for (int i = 0; i < 1000000; ++i)
        bytes += "/" + std::to_string(i) + "/\r\n";
    bytes += "/***/\r\n";
    // Line "/1/" pairs with the start file's goalkeeper, the others are
    // newcomers of no known position; the empty rating stops the summary.
    EXPECT_EQ(compareWith(bytes), "«» не является числом");
    // The end file is not loaded any more, and no figure of the pair is
    // kept: the pages show none of what was read before the stop.
    EXPECT_EQ(analysis.comparison(), nullptr);
    // The stop drops the end side but leaves the start side loaded.
    EXPECT_EQ(analysis.squad(Side::New), nullptr);
    EXPECT_NE(analysis.squad(Side::Old), nullptr);
}

// Copies the examples, compares them with a zip as the end file, then checks the bytes, the start
// file's write time and that scratch is left empty.
TEST_F(HostileInputs, TheChosenFilesAreNeverModified)
{
    const auto oldPath = (dir / "keep-old.dat").string();
    const auto zipPath = (dir / "new.zip").string();
    fs::copy_file(fs::path(SQUADLENS_SOURCE_DIR) / "examples/old.dat", oldPath);
    fs::copy_file(fs::path(SQUADLENS_SOURCE_DIR) / "examples/new.zip", zipPath);
    const auto read = [](const std::string &p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto oldBefore = read(oldPath), zipBefore = read(zipPath);
    // The write time catches a rewrite that puts back the same bytes.
    const auto stamp = fs::last_write_time(oldPath);

    analysis.setScratchFolder((dir / "scratch").string());
    analysis.choose(Side::Old, oldPath);
    // ASSERT, because the lines after it dereference the comparison.
    ASSERT_TRUE(analysis.choose(Side::New, zipPath).comparisonStarted);
    const Comparison &c = *analysis.comparison();
    ASSERT_FALSE(c.chooser().empty());
    // Every entry the chooser lists must have its skills read without a stop.
    for (int k = 0; k < static_cast<int>(c.chooser().size()); ++k)
        EXPECT_FALSE(c.skills(k).stoppedBy) << k;

    EXPECT_EQ(std::hash<std::string>{}(read(oldPath)), std::hash<std::string>{}(oldBefore));
    EXPECT_EQ(read(zipPath), zipBefore);
    EXPECT_EQ(fs::last_write_time(oldPath), stamp);
    // fs::is_empty throws if scratch does not exist, so this needs the folder present and holding
    // nothing once the comparison has started.
    EXPECT_TRUE(fs::is_empty(dir / "scratch"));
}

} // namespace
