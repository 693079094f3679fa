/*
 * Tests Analysis as the window drives it: choosing a start (Old) and an end (New) file, one at a
 * time or both at once with chooseBoth, and the outcome each choice reports. The tests check which
 * sides stay loaded after rejected files, wrong orders, bad dates and bad numbers, and what the
 * summary pages and header dates then show. Archives are unpacked into a run folder of this
 * process inside the scratch folder, and the tests check that nothing unpacked outlives its load,
 * including when other runs share that folder. Each fixture test gets its own folder and an
 * Analysis whose scratch folder lies inside it. Two helpers, shortenPath and isArchiveName, are
 * checked by table.
 */
#include "core/analysis.h"

#include "core/error.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace squadlens;
using namespace squadlens::test;
namespace fs = std::filesystem;

namespace {

using Kind = ChoiceOutcome::Kind;
using Messages = std::vector<Message>;

// A side's labels as the window shows them: the file (shortened) and the
// club in green when it is loaded, else the prompts in maroon.
struct LabelState {
    std::string caption;
    Rgb colour;
    friend bool operator==(const LabelState &, const LabelState &) = default;
};
// Loaded means squad() is set. source() is the file as the user chose it, so for an archive the
// label shows the archive, not the unpacked file, as the zip tests check.
LabelState pathLabelOf(const Analysis &a, Side side)
{
    if (const auto &squad = a.squad(side))
        return {shortenPath(squad->source()), clGreen};
    return {std::string(side == Side::Old ? texts::kOldPrompt : texts::kNewPrompt), clMaroon};
}
LabelState teamLabelOf(const Analysis &a, Side side)
{
    if (const auto &squad = a.squad(side))
        return {teamCaption(*squad), clGreen};
    return {std::string(texts::kNotChosen), clMaroon};
}

class AnalysisTest : public testing::Test {
protected:
    // Keeping the scratch folder inside the test's own folder lets each test list exactly what
    // unpacking left there.
    void SetUp() override { analysis.setScratchFolder((dir / "scratch").string()); }
    std::string write(const std::string &name, const std::string &bytes) { return folder.write(name, bytes); }
    // A team file with one player. The default rating 50.5 is what ratingCell later reads back as
    // "50,5".
    static std::string teamBytes(const std::string &id, const std::string &date,
                                 const std::string &teamName = "Заречье", const std::string &rating = "50.5")
    {
        return teamFile(id, teamName, date, {{"1", "Иванов", "GK", "1000", rating, "10"}});
    }
    std::string team(const std::string &name, const std::string &id, const std::string &date,
                     const std::string &teamName = "Заречье", const std::string &rating = "50.5")
    {
        return write(name, teamBytes(id, date, teamName, rating));
    }
    // An archive `name` in the test's folder holding `entries`.
    std::string zipped(const std::string &name, const std::vector<std::pair<std::string, std::string>> &entries)
    {
        // Parent folders are made first, so names such as "sub/b.zip" work.
        const auto path = (dir / name).string();
        fs::create_directories(fs::path(path).parent_path());
        writeZip(path, entries);
        return path;
    }
    // What the scratch folder holds: nothing once a step is over.
    std::set<std::string> scratchEntries() const { return entriesOf(dir / "scratch"); }
    // The side shows its start state and holds no file.
    void expectNotLoaded(Side side, const LabelState &prompt)
    {
        EXPECT_EQ(analysis.path(side), "");
        EXPECT_EQ(pathLabelOf(analysis, side), prompt);
        EXPECT_EQ(teamLabelOf(analysis, side), kNotChosen);
        EXPECT_EQ(analysis.squad(side), nullptr);
        EXPECT_EQ(analysis.teamId(side), "");
    }
    // Reads the rating summary table at column `col`, row `row`. Row 0 holds the dates (column 2
    // the start's, column 3 the end's), and in row 1 column 2 is the start rating and column 4 the
    // difference. The text is copied into a std::string before `scratch`, which the call is
    // handed, goes out of scope.
    std::string ratingCell(int col, int row)
    {
        std::string scratch;
        return std::string(
            summaryCell(analysis.comparison().get(), SummaryTable::Rating, analysis.headerDates(), col, row, scratch));
    }

    // `dir` refers to folder.path, so `folder` must stay declared before it.
    TestFolder folder{"squadlens-analysis"};
    const fs::path &dir = folder.path;
    Analysis analysis;

    // What an unloaded side shows: its own prompt and "not chosen", both in maroon.
    const LabelState kOldPrompt{texts::kOldPrompt, clMaroon}, kNewPrompt{texts::kNewPrompt, clMaroon},
        kNotChosen{texts::kNotChosen, clMaroon};
};

TEST_F(AnalysisTest, StartsWithPromptsInMaroon)
{
    expectNotLoaded(Side::Old, kOldPrompt);
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(analysis.comparison(), nullptr);
    EXPECT_EQ(analysis.headerDates().oldDate, "");
}

TEST_F(AnalysisTest, TwoFilesOfOneClubAreCompared)
{
    // Same club id, the end file a year later: the pair is in order.
    const auto oldPath = team("old.dat", "4127", "01.07.2025");
    const auto newPath = team("new.dat", "4127", "01.07.2026");

    // A single side only loads, and no comparison starts until both are there.
    const ChoiceOutcome first = analysis.choose(Side::Old, oldPath);
    EXPECT_EQ(first.kind, Kind::Loaded);
    EXPECT_EQ(analysis.path(Side::Old), oldPath);
    EXPECT_EQ(pathLabelOf(analysis, Side::Old), (LabelState{shortenPath(oldPath), clGreen}));
    EXPECT_EQ(teamLabelOf(analysis, Side::Old), (LabelState{"Заречье от 01.07.2025", clGreen}));
    EXPECT_EQ(analysis.teamId(Side::Old), "4127");
    EXPECT_EQ(toUtf8(analysis.teamName(Side::Old)), "Заречье");
    EXPECT_FALSE(first.comparisonStarted);
    EXPECT_EQ(analysis.comparison(), nullptr);

    const ChoiceOutcome second = analysis.choose(Side::New, newPath);
    EXPECT_EQ(second.kind, Kind::Compared);
    EXPECT_TRUE(second.comparisonStarted);
    EXPECT_FALSE(second.teamsDiffer);
    EXPECT_TRUE(second.messages.empty());
    EXPECT_FALSE(second.error);
    // Equal ratings on both sides give a difference of "0,0".
    EXPECT_EQ(ratingCell(4, 1), "0,0");

    // Choosing the same file again loads it again: the user may have saved
    // a fresh snapshot under its name.
    team("new.dat", "4127", "01.07.2026", "Заречье", "51.5");
    EXPECT_TRUE(analysis.choose(Side::New, newPath).comparisonStarted);
    EXPECT_EQ(ratingCell(4, 1), "1,0");
    // A new start file compares again at once.
    EXPECT_TRUE(analysis.choose(Side::Old, team("old2.dat", "4127", "01.07.2024")).comparisonStarted);
}

TEST_F(AnalysisTest, ARejectedFileLeavesItsSideNotLoaded)
{
    const auto oldPath = team("old.dat", "4127", "01.07.2025");
    const auto newPath = team("new.dat", "4127", "01.07.2026");
    analysis.choose(Side::Old, oldPath);
    ASSERT_TRUE(analysis.choose(Side::New, newPath).comparisonStarted);

    // The first line is there, but no line follows with a club id and date, so the file is no team
    // file.
    const auto bad = write("bad.dat", "1/ \r\nx\r\ny\r\n/***/\r\n");
    const ChoiceOutcome outcome = analysis.choose(Side::Old, bad);
    EXPECT_EQ(outcome.kind, Kind::NotTeamFile);
    EXPECT_EQ(outcome.messages, (Messages{{texts::kNotTeamFile, true}}));
    EXPECT_FALSE(outcome.comparisonStarted);
    // The rejected lines stay readable even though the side is not loaded.
    EXPECT_EQ(analysis.lines(Side::Old)[0], "1/ "); // the source view keeps the rejected lines
    expectNotLoaded(Side::Old, kOldPrompt);
    // No page shows figures of a file that is no longer on screen.
    EXPECT_EQ(analysis.comparison(), nullptr);
    EXPECT_EQ(summaryRowCount(analysis.comparison().get()), 2);
    EXPECT_EQ(analysis.path(Side::New), newPath);

    // An empty file, a file without a date line and a file without its end marker are each refused
    // with exactly one message and clear the end side.
    for (const char *bytes : {"", "1/\r\n/***/\r\n", "1/\r\nx\r\ny\r\n"}) {
        const ChoiceOutcome rejected = analysis.choose(Side::New, write("short.dat", bytes));
        EXPECT_EQ(rejected.messages.size(), 1u) << testing::PrintToString(bytes);
        EXPECT_EQ(analysis.path(Side::New), "") << testing::PrintToString(bytes);
    }
}

TEST_F(AnalysisTest, APairInTheWrongOrderResetsBothSides)
{
    analysis.choose(Side::Old, team("old.dat", "4127", "01.07.2025"));
    ASSERT_TRUE(analysis.choose(Side::New, team("new.dat", "4127", "01.07.2026")).comparisonStarted);
    ASSERT_GT(summaryRowCount(analysis.comparison().get()), 2);

    const auto earlier = team("earlier.dat", "4127", "30.06.2025");
    // The end file is dated the day before the start file: this is refused, and both sides are
    // reset, not just the end.
    const ChoiceOutcome outcome = analysis.choose(Side::New, earlier);
    EXPECT_EQ(outcome.kind, Kind::WrongOrder);
    EXPECT_EQ(outcome.messages, (Messages{{texts::kNewTooOld, true}}));
    EXPECT_FALSE(outcome.comparisonStarted);
    expectNotLoaded(Side::Old, kOldPrompt);
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(analysis.comparison(), nullptr);
    EXPECT_EQ(summaryRowCount(analysis.comparison().get()), 2);
    // The pages keep their headers, with the dates of the two rejected files.
    EXPECT_EQ(ratingCell(2, 0), "01.07.2025");
    EXPECT_EQ(ratingCell(3, 0), "30.06.2025");

    // Noticed on the start side: its own message, and both sides start again.
    EXPECT_EQ(analysis.choose(Side::New, team("new.dat", "4127", "01.07.2026")).kind, Kind::Loaded);
    // This start file is a day later than the loaded end file; the start side reports its own
    // message.
    const ChoiceOutcome late = analysis.choose(Side::Old, team("late.dat", "4127", "02.07.2026"));
    EXPECT_EQ(late.messages, (Messages{{texts::kOldTooNew, true}}));
    expectNotLoaded(Side::Old, kOldPrompt);
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(ratingCell(2, 0), "02.07.2026");
    EXPECT_EQ(ratingCell(3, 0), "01.07.2026");
}

TEST_F(AnalysisTest, BothFilesAtOnceAreComparedWhateverTheSidesHeld)
{
    const auto start = team("start.dat", "4127", "01.08.2025");
    const auto end = team("end.dat", "4127", "01.09.2025");
    const auto early = team("early.dat", "4127", "01.07.2025");
    const auto late = team("late.dat", "4127", "01.10.2025");
    // What was chosen before: the start file alone would meet an end side
    // older than it (a wrong order) or compare with a file that is not the
    // end file.
    const struct {
        const char *name;
        std::optional<std::string> oldSide, newSide;
    } before[] = {
        {"nothing chosen", std::nullopt, std::nullopt},
        {"an older end side", std::nullopt, early},
        {"a later pair", end, late},
        {"the start side only", late, std::nullopt},
        {"the same pair", start, end},
    };
    for (const auto &b : before) {
        SCOPED_TRACE(b.name);
        Analysis fresh;
        fresh.setScratchFolder((dir / "scratch").string());
        if (b.oldSide)
            fresh.choose(Side::Old, b.oldSide);
        if (b.newSide)
            fresh.choose(Side::New, b.newSide);
        const auto [first, second] = fresh.chooseBoth(start, end);
        EXPECT_EQ(first.kind, Kind::Loaded);
        EXPECT_TRUE(first.messages.empty());
        EXPECT_EQ(second.kind, Kind::Compared);
        EXPECT_TRUE(second.messages.empty());
        EXPECT_EQ(fresh.path(Side::Old), start);
        EXPECT_EQ(fresh.path(Side::New), end);
        ASSERT_NE(fresh.comparison(), nullptr);
        EXPECT_EQ(fresh.headerDates().oldDate, "01.08.2025");
        EXPECT_EQ(fresh.headerDates().newDate, "01.09.2025");
    }

    // A start file that fails leaves both sides not loaded and no comparison.
    analysis.choose(Side::Old, early);
    analysis.choose(Side::New, late);
    // A missing start file fails, the end file is then not even tried (Cancelled), and the sides
    // loaded before are cleared too.
    const auto [failed, skipped] = analysis.chooseBoth((dir / "missing.dat").string(), end);
    EXPECT_EQ(failed.kind, Kind::Failed);
    EXPECT_EQ(skipped.kind, Kind::Cancelled);
    expectNotLoaded(Side::Old, kOldPrompt);
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(analysis.comparison(), nullptr);
}

TEST_F(AnalysisTest, TwoClubsAreComparedAfterAWarningWithoutDates)
{
    analysis.choose(Side::Old, team("old.dat", "1", "01.07.2026"));
    // Different club ids: the comparison runs after a warning, and the dates are not checked.
    // 31.02.2025 is no date and lies before the start date, yet neither is reported.
    const ChoiceOutcome outcome = analysis.choose(Side::New, team("new.dat", "2", "31.02.2025"));
    EXPECT_EQ(outcome.messages, (Messages{{texts::kDifferentTeams, false}}));
    EXPECT_TRUE(outcome.comparisonStarted);
    EXPECT_TRUE(outcome.teamsDiffer);
    EXPECT_FALSE(outcome.error);
}

// What the window decides its first page from: whether a comparison ran and
// whether the two files are of one club.
TEST_F(AnalysisTest, TheOutcomeSaysWhetherTheClubsDiffer)
{
    analysis.choose(Side::Old, team("old.dat", "7", "01.07.2025"));
    const ChoiceOutcome same = analysis.choose(Side::New, team("new.dat", "7", "01.07.2026"));
    EXPECT_TRUE(same.comparisonStarted);
    EXPECT_FALSE(same.teamsDiffer);
    // compareLoaded reruns the pair already loaded, with the same answer on whether the clubs
    // differ.
    const ChoiceOutcome again = analysis.compareLoaded();
    EXPECT_EQ(again.kind, Kind::Compared);
    EXPECT_TRUE(again.comparisonStarted);
    EXPECT_FALSE(again.teamsDiffer);

    const ChoiceOutcome other = analysis.choose(Side::New, team("other.dat", "8", "01.07.2026"));
    EXPECT_TRUE(other.comparisonStarted);
    EXPECT_TRUE(other.teamsDiffer);
    EXPECT_TRUE(analysis.compareLoaded().teamsDiffer);

    // With a side not loaded there is nothing to compare.
    analysis.choose(Side::New, write("bad.dat", "x"));
    const ChoiceOutcome none = analysis.compareLoaded();
    EXPECT_EQ(none.kind, Kind::Cancelled);
    EXPECT_FALSE(none.comparisonStarted);
}

TEST_F(AnalysisTest, AFileThatCannotBeOpenedLeavesItsSideNotLoaded)
{
    const auto oldPath = team("old.dat", "4127", "01.07.2025");
    analysis.choose(Side::Old, oldPath);
    const auto missing = (dir / "missing.dat").string();
    const ChoiceOutcome outcome = analysis.choose(Side::Old, missing);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    ASSERT_TRUE(outcome.error);
    // A file that cannot be opened has no place in any file, so place() is empty and no message is
    // added.
    EXPECT_EQ(std::string(outcome.error->what()), "Не удаётся открыть файл " + missing);
    EXPECT_EQ(outcome.error->place(), "");
    EXPECT_TRUE(outcome.messages.empty());
    expectNotLoaded(Side::Old, kOldPrompt);
    // The lines of the old.dat read before, five of them, stay in the source view.
    EXPECT_EQ(analysis.lines(Side::Old).size(), 5u); // the lines last read

    // A comparison on the pages goes with it.
    analysis.choose(Side::Old, oldPath);
    ASSERT_TRUE(analysis.choose(Side::New, team("new.dat", "4127", "01.07.2026")).comparisonStarted);
    // Losing the end file ends the comparison but keeps the start side loaded.
    EXPECT_TRUE(analysis.choose(Side::New, missing).error);
    EXPECT_EQ(analysis.comparison(), nullptr);
    EXPECT_EQ(analysis.path(Side::Old), oldPath);
    expectNotLoaded(Side::New, kNewPrompt);
}

TEST_F(AnalysisTest, ABadDateStopsBeforeTheComparison)
{
    analysis.choose(Side::Old, team("old.dat", "4127", "01.07.2025"));
    const auto newPath = team("new.dat", "4127", "31.02.2026");
    const ChoiceOutcome outcome = analysis.choose(Side::New, newPath);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    ASSERT_TRUE(outcome.error);
    EXPECT_STREQ(outcome.error->what(), "«31.02.2026» не является датой");
    EXPECT_EQ(outcome.error->place(), "Файл: " + newPath + ", строка 2, поле «дата»");
    EXPECT_FALSE(outcome.comparisonStarted);
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(analysis.comparison(), nullptr);
    EXPECT_EQ(analysis.teamId(Side::Old), "4127");
}

// A comparison that stops on a bad number shows none of its figures: the
// pages are left as with the other file alone, whose date stays over them,
// and the file at fault shows as not loaded.
TEST_F(AnalysisTest, AStoppedComparisonShowsNoFigureOfThePair)
{
    analysis.choose(Side::Old, team("old.dat", "4127", "01.07.2025"));
    ASSERT_EQ(analysis.choose(Side::New, team("new.dat", "4127", "01.07.2026")).kind, Kind::Compared);
    ASSERT_NE(analysis.comparison(), nullptr);
    EXPECT_EQ(ratingCell(2, 1), "50,5");

    // The rating "5x" is only read during the comparison: it starts, is stopped, and then the end
    // side is cleared and the pages show no figure.
    const ChoiceOutcome stopped = analysis.choose(Side::New, team("bad.dat", "4127", "01.07.2026", "Заречье", "5x"));
    EXPECT_EQ(stopped.kind, Kind::Compared);
    EXPECT_TRUE(stopped.comparisonStarted);
    ASSERT_TRUE(stopped.error);
    EXPECT_EQ(analysis.comparison(), nullptr);
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(ratingCell(2, 1), "");
    EXPECT_EQ(analysis.headerDates().oldDate, "01.07.2025");
    // The start file's date stays over the pages; the end date is gone with its file.
    EXPECT_EQ(analysis.headerDates().newDate, "");

    // The start file is still loaded: a good end file compares at once.
    EXPECT_EQ(analysis.choose(Side::New, team("new2.dat", "4127", "01.07.2026")).kind, Kind::Compared);
    EXPECT_EQ(ratingCell(2, 1), "50,5");
}

// The pair is checked as it always was: team ids compared exactly, then the
// dates of one club's files, the end file's first.
TEST(PairCheck, ComparesIdsThenDates)
{
    // Ids are compared as text first. With the same id the dates are read and the end file's date
    // is checked first, so in the last row the error names 31.06.2025 and not 99.99.9999. With
    // different ids no date is read, even an impossible one such as 31.06.2025.
    const struct {
        const char *oldId, *oldDate, *newId, *newDate;
        Kind kind;
        Messages messages;
        const char *error;
    } cases[] = {
        {"7", "01.07.2025", "7", "02.07.2025", Kind::Compared, {}, nullptr},
        {"7", "01.07.2025", "7", "01.07.2025", Kind::Compared, {}, nullptr},
        {"7", "01.07.2025", "7", "30.06.2025", Kind::WrongOrder, {{texts::kNewTooOld, true}}, nullptr},
        {"7", "01.07.2025", "8", "30.06.2025", Kind::Compared, {{texts::kDifferentTeams, false}}, nullptr},
        {"7", "31.06.2025", "8", "31.06.2025", Kind::Compared, {{texts::kDifferentTeams, false}}, nullptr},
        {"7", "99.99.9999", "7", "31.06.2025", Kind::Failed, {}, "«31.06.2025» не является датой"},
    };
    // Each case writes old.dat and new.dat afresh in one folder, and a new Analysis reads them.
    TestFolder folder("squadlens-pair-check");
    for (const auto &c : cases) {
        const std::string what = std::string(c.oldId) + " " + c.oldDate + " / " + c.newId + " " + c.newDate;
        Analysis analysis;
        analysis.setScratchFolder((folder.path / "scratch").string());
        analysis.choose(Side::Old, folder.write("old.dat", teamFile(c.oldId, "Клуб", c.oldDate, {})));
        const ChoiceOutcome outcome =
            analysis.choose(Side::New, folder.write("new.dat", teamFile(c.newId, "Клуб", c.newDate, {})));
        EXPECT_EQ(outcome.kind, c.kind) << what;
        EXPECT_EQ(outcome.messages, c.messages) << what;
        EXPECT_EQ(outcome.error ? outcome.error->what() : std::string(), c.error ? c.error : "") << what;
    }
}

TEST_F(AnalysisTest, CancelledDialogChangesNothing)
{
    // A closed dialog (nullopt) and an empty path both cancel without touching the side.
    EXPECT_EQ(analysis.choose(Side::Old, std::nullopt).kind, Kind::Cancelled);
    EXPECT_EQ(analysis.choose(Side::Old, std::string()).kind, Kind::Cancelled);
    EXPECT_EQ(pathLabelOf(analysis, Side::Old), kOldPrompt);
    EXPECT_EQ(analysis.path(Side::Old), "");
    EXPECT_FALSE(analysis.archiveChosen(Side::Old));

    const auto oldPath = team("old.dat", "4127", "01.07.2025");
    analysis.choose(Side::Old, oldPath);
    // Cancelling keeps a side that was loaded before.
    analysis.choose(Side::Old, std::nullopt);
    EXPECT_EQ(analysis.path(Side::Old), oldPath);
    EXPECT_EQ(pathLabelOf(analysis, Side::Old).colour, clGreen);
}

// The unpacked file lies in a run folder of its own inside the scratch
// folder: "run-<pid>-..." .
bool inRunFolder(const std::string &path, const fs::path &scratch)
{
    // `rfind` with position 0 only tests whether the folder name starts with "run-<this process's
    // id>-". The run folder must lie directly inside `scratch`.
    const fs::path file(path), run = file.parent_path();
    return run.parent_path() == scratch &&
           run.filename().string().rfind("run-" + std::to_string(::getpid()) + "-", 0) == 0;
}

TEST_F(AnalysisTest, AZippedFileIsUnpackedLoadedAndRemoved)
{
    const auto old = (dir / "old.dat").string();
    const auto zip = (dir / "new.zip").string();
    // The examples shipped with the sources give a real start file and a real archive holding
    // new.dat.
    fs::copy_file(fs::path(SQUADLENS_SOURCE_DIR) / "examples/old.dat", old);
    fs::copy_file(fs::path(SQUADLENS_SOURCE_DIR) / "examples/new.zip", zip);
    std::vector<std::string> unpacked;
    // The hook runs after unpacking and before the file is read, so the unpacked file must exist
    // then.
    analysis.setUnpackedHook([&](const std::string &path) {
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        unpacked.push_back(path);
    });
    analysis.choose(Side::Old, old);
    const ChoiceOutcome outcome = analysis.choose(Side::New, zip);
    EXPECT_TRUE(analysis.archiveChosen(Side::New));
    ASSERT_EQ(unpacked.size(), 1u);
    // path() is the unpacked file, while the label shows the archive the user chose.
    EXPECT_EQ(analysis.path(Side::New), unpacked[0]);
    EXPECT_EQ(fs::path(unpacked[0]).filename(), "new.dat");
    EXPECT_TRUE(inRunFolder(unpacked[0], dir / "scratch")) << unpacked[0];
    EXPECT_EQ(pathLabelOf(analysis, Side::New).caption, shortenPath(zip));
    // Once loaded, the unpacked file and its run folder are removed, leaving the scratch folder
    // empty.
    EXPECT_FALSE(fs::exists(unpacked[0]));
    EXPECT_TRUE(fs::is_empty(dir / "scratch"));
    EXPECT_TRUE(outcome.comparisonStarted);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_FALSE(outcome.error);

    // ".ZIP" is an archive too, and its team file is found in any letter case.
    const auto upper = (dir / "NEW.ZIP").string();
    fs::copy_file(zip, upper);
    const ChoiceOutcome again = analysis.choose(Side::New, upper);
    EXPECT_TRUE(analysis.archiveChosen(Side::New));
    EXPECT_TRUE(again.messages.empty());
    EXPECT_TRUE(again.comparisonStarted);
    ASSERT_EQ(unpacked.size(), 2u);
    EXPECT_EQ(fs::path(unpacked[1]).filename(), "new.dat");
    // Each choice unpacks again into a new run folder, so the two paths differ.
    EXPECT_NE(unpacked[1], unpacked[0]); // unpacked afresh, into a run folder of its own
    EXPECT_TRUE(fs::exists(upper));
    EXPECT_TRUE(fs::is_empty(dir / "scratch"));
}

TEST_F(AnalysisTest, BothSidesUnpackedFilesAreRemoved)
{
    // Two archives with the same name in different folders, one for each side.
    for (const char *sub : {"a", "b"}) {
        fs::create_directories(dir / sub);
        fs::copy_file(fs::path(SQUADLENS_SOURCE_DIR) / "examples/new.zip", dir / sub / "new.zip");
    }
    const ChoiceOutcome first = analysis.choose(Side::Old, (dir / "a" / "new.zip").string());
    EXPECT_EQ(first.kind, Kind::Loaded);
    // The scratch folder is empty after each load, not only at the end.
    EXPECT_TRUE(fs::is_empty(dir / "scratch"));
    const ChoiceOutcome second = analysis.choose(Side::New, (dir / "b" / "new.zip").string());
    EXPECT_TRUE(second.comparisonStarted);
    EXPECT_FALSE(second.error);
    EXPECT_TRUE(analysis.archiveChosen(Side::Old));
    EXPECT_TRUE(analysis.archiveChosen(Side::New));
    EXPECT_TRUE(fs::is_empty(dir / "scratch"));
}

TEST_F(AnalysisTest, AnArchiveThatCannotBeOpenedLeavesItsSideNotLoaded)
{
    analysis.choose(Side::Old, team("old.dat", "4127", "01.07.2025"));
    ASSERT_TRUE(analysis.choose(Side::New, team("new.dat", "4127", "01.07.2026")).comparisonStarted);
    // The name ends in .zip, so the file is opened as an archive and fails as one, even though its
    // text looks like a team file.
    const auto zip = write("broken.zip", "1/\r\nnot a zip\r\n/***/\r\n");
    const ChoiceOutcome outcome = analysis.choose(Side::New, zip);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(std::string(outcome.error->what()), "Файл " + zip + " не является архивом ZIP или повреждён");
    expectNotLoaded(Side::New, kNewPrompt);
    EXPECT_EQ(analysis.comparison(), nullptr);
}

std::string fileBytesAt(const fs::path &path)
{
    // Reads the whole file unchanged, for comparing bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AnalysisTest, ArchivesAndTheirTeamFilesAreFoundInAnyLetterCase)
{
    // An archive in capitals holding its team file in small letters is
    // AZippedFileIsUnpackedLoadedAndRemoved's.
    const std::pair<std::string, std::string> cases[] = {
        {"UPPER.ZIP", "UPPER.dat"}, {"X.ZIP", "X.DAT"},       {"club.Zip", "Club.Dat"},
        {"Клуб.ZIP", "КЛУБ.DAT"},   {"ёлка.zip", "Ёлка.dat"},
    };
    for (const auto &[archive, entry] : cases) {
        SCOPED_TRACE(archive + " holding " + entry);
        const auto path = zipped(archive, {{"Other.dat", "not this"}, {entry, teamBytes("4127", "01.07.2025")}});
        const ChoiceOutcome outcome = analysis.choose(Side::Old, path);
        EXPECT_EQ(outcome.kind, Kind::Loaded);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_FALSE(outcome.error);
        EXPECT_TRUE(analysis.archiveChosen(Side::Old));
        // The loaded path keeps the entry's own spelling, not the archive's.
        EXPECT_EQ(fs::path(analysis.path(Side::Old)).filename(), entry);
        EXPECT_EQ(teamLabelOf(analysis, Side::Old), (LabelState{"Заречье от 01.07.2025", clGreen}));
        EXPECT_EQ(pathLabelOf(analysis, Side::Old), (LabelState{shortenPath(path), clGreen}));
        EXPECT_TRUE(scratchEntries().empty()) << testing::PrintToString(scratchEntries());
        // The archive is removed so the next case, of another name, is the only one in the folder.
        fs::remove(path);
    }
}

TEST_F(AnalysisTest, AnArchiveWithoutItsTeamFileIsAnErrorNamingBoth)
{
    analysis.choose(Side::Old, team("old.dat", "4127", "01.07.2025"));
    // a.zip holds b.dat too, and files named b.dat lie in the scratch folder
    // and in a run folder left there: none may pass for the content of
    // b.zip, which holds no b.dat.
    const auto other = zipped("a.zip", {{"a.dat", teamBytes("4127", "01.07.2026")},
                                        {"b.dat", teamBytes("4127", "01.07.2026", "Чужие")}});
    const fs::path scratch = dir / "scratch";
    // A run folder named with this process's id, so that no sweep counts it as a finished run's.
    const std::string left = "run-" + std::to_string(::getpid()) + "-left00";
    fs::create_directories(scratch / left);
    for (const fs::path &planted : {scratch / "b.dat", scratch / left / "b.dat"})
        std::ofstream(planted, std::ios::binary) << teamBytes("4127", "01.07.2026", "Чужие");
    // The planted files must still be there, unread and unchanged, after each case.
    const std::set<std::string> plantedEntries{"b.dat", left};

    const struct {
        std::string archive;
        std::string message;
    } cases[] = {
        {zipped("b.zip", {{"x.dat", teamBytes("4127", "01.07.2026")}}), "нет файла команды b.dat"},
        {zipped("sub/b.zip", {{"sub/b.dat", teamBytes("4127", "01.07.2026")}}), "нет файла команды b.dat"},
        {zipped("C.ZIP", {{"c.dat", teamBytes("4127", "01.07.2026")}, {"c.DAT", teamBytes("4127", "01.07.2026")}}),
         "несколько файлов команды C.dat, различающихся только регистром букв (c.DAT, c.dat); "
         "неясно, какой из них открыть"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archive);
        // Each case starts from a compared pair, so that losing the comparison is checked every
        // time.
        ASSERT_TRUE(analysis.choose(Side::New, other).comparisonStarted);
        const ChoiceOutcome outcome = analysis.choose(Side::New, c.archive);
        EXPECT_EQ(outcome.kind, Kind::Failed);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(std::string(outcome.error->what()), "В архиве " + c.archive + " " + c.message);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_FALSE(outcome.comparisonStarted);
        // The side is not loaded, as after any error; the comparison goes.
        expectNotLoaded(Side::New, kNewPrompt);
        // The side keeps the fact that an archive was chosen, even though nothing from it is
        // loaded.
        EXPECT_TRUE(analysis.archiveChosen(Side::New));
        EXPECT_EQ(analysis.comparison(), nullptr);
        EXPECT_EQ(teamLabelOf(analysis, Side::Old), (LabelState{"Заречье от 01.07.2025", clGreen}));
        EXPECT_EQ(scratchEntries(), plantedEntries);
        EXPECT_EQ(entriesOf(scratch / left), std::set<std::string>{"b.dat"});
    }
}

TEST_F(AnalysisTest, NothingUnpackedOutlivesItsLoadOnEitherSide)
{
    const auto good = zipped("club.zip", {{"club.dat", teamBytes("4127", "01.07.2025")}});
    const auto noTeamFile = zipped("bad/club.zip", {{"club.dat", "hello\r\n"}});
    const auto badDate = zipped("date/club.zip", {{"club.dat", teamBytes("4127", "31.02.2026")}});
    const auto damaged = write("damaged.zip", "PK\x03\x04 not really an archive");
    const auto plainOld = team("old.dat", "4127", "01.07.2024");
    const auto plainNew = team("new.dat", "4127", "01.07.2027");

    const struct {
        const char *what;
        std::string archive;
        bool loadOtherSideFirst; // for an error that only the pair shows
        std::function<void(const std::string &)> hook;
        Kind kind;
        std::size_t messages;
        std::string error; // "@" stands for the unpacked file's path
    } cases[] = {
        {"a team file", good, false, nullptr, Kind::Loaded, 0, ""},
        {"no team file", noTeamFile, false, nullptr, Kind::NotTeamFile, 1, ""},
        {"a date that is no date", badDate, true, nullptr, Kind::Failed, 0, "«31.02.2026» не является датой"},
        {"a damaged archive", damaged, false, nullptr, Kind::Failed, 0,
         "Файл " + damaged + " не является архивом ZIP или повреждён"},
        // The unpacked file turned into what cannot be read before it is read.
        {"an unreadable file", good, false,
         [](const std::string &p) {
             // A FIFO takes the unpacked file's place, so opening it finds no regular file.
             fs::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         },
         Kind::Failed, 0, "Файл @ не является обычным файлом"},
        {"an unpacked file gone", good, false, [](const std::string &p) { fs::remove(p); }, Kind::Failed, 0,
         "Не удаётся открыть файл @"},
    };
    // Every case runs on both sides, each time with a fresh Analysis.
    for (const Side side : {Side::Old, Side::New}) {
        const Side other = side == Side::Old ? Side::New : Side::Old;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (side == Side::Old ? " (start)" : " (end)"));
            Analysis a;
            a.setScratchFolder((dir / "scratch").string());
            if (c.loadOtherSideFirst) {
                ASSERT_EQ(a.choose(other, other == Side::Old ? plainOld : plainNew).kind, Kind::Loaded);
            }
            std::string seen; // the file the hook saw, which must have existed then
            // `seen` stays empty when the hook never runs or the file is already gone. In the
            // error text, "@" is replaced by that path.
            a.setUnpackedHook([&](const std::string &p) {
                seen = fs::exists(p) ? p : "";
                if (c.hook)
                    c.hook(p);
            });
            const ChoiceOutcome outcome = a.choose(side, c.archive);
            EXPECT_EQ(outcome.kind, c.kind);
            EXPECT_EQ(outcome.messages.size(), c.messages);
            std::string error = c.error;
            if (const auto at = error.find('@'); at != std::string::npos)
                error.replace(at, 1, seen);
            EXPECT_EQ(outcome.error ? std::string(outcome.error->what()) : "", error);
            // Whatever the outcome, nothing unpacked is left in the scratch folder.
            EXPECT_TRUE(scratchEntries().empty()) << testing::PrintToString(scratchEntries());
            // Only the damaged archive unpacks nothing, so it is the only case in which the hook
            // never sees a file.
            EXPECT_EQ(c.archive == damaged, seen.empty());
            // Choosing an archive is remembered even when the load fails.
            EXPECT_TRUE(a.archiveChosen(side));
            if (c.kind == Kind::Loaded) {
                EXPECT_EQ(a.path(side), seen);
                EXPECT_EQ(a.teamId(side), "4127");
            } else {
                EXPECT_EQ(a.path(side), "");
                EXPECT_EQ(pathLabelOf(a, side), side == Side::Old ? kOldPrompt : kNewPrompt);
                EXPECT_EQ(teamLabelOf(a, side), kNotChosen);
                EXPECT_EQ(a.squad(side), nullptr);
            }
        }
    }
}

TEST_F(AnalysisTest, RunsSharingAScratchFolderNeverMeetEachOthersFiles)
{
    // Two analyses with one scratch folder, each given an archive club.zip
    // of its own; the second unpacks and loads its club.dat while the first
    // has unpacked but not yet read its own.
    const auto first = zipped("one/club.zip", {{"club.dat", teamBytes("1", "01.07.2025", "Первые")}});
    const auto second = zipped("two/club.zip", {{"club.dat", teamBytes("2", "01.07.2025", "Вторые")}});
    // Another run's files lying in the scratch folder are neither read nor
    // replaced nor removed (process 1 never ends).
    fs::create_directories(dir / "scratch" / "run-1-other");
    const std::string foreign = teamBytes("3", "01.07.2025", "Чужие");
    std::ofstream(dir / "scratch" / "club.dat", std::ios::binary) << foreign;
    std::ofstream(dir / "scratch" / "run-1-other" / "club.dat", std::ios::binary) << foreign;
    const auto planted = scratchEntries();

    Analysis otherAnalysis;
    otherAnalysis.setScratchFolder((dir / "scratch").string());
    std::string firstUnpacked, secondUnpacked;
    otherAnalysis.setUnpackedHook([&](const std::string &p) { secondUnpacked = p; });
    ChoiceOutcome otherOutcome;
    analysis.setUnpackedHook([&](const std::string &p) {
        firstUnpacked = p;
        // The second analysis does its whole choice inside the first one's hook, between the
        // first's unpacking and its reading.
        otherOutcome = otherAnalysis.choose(Side::Old, second);
        EXPECT_TRUE(fs::exists(p)) << "the other analysis removed " << p;
    });
    const ChoiceOutcome outcome = analysis.choose(Side::Old, first);

    EXPECT_EQ(outcome.kind, Kind::Loaded);
    EXPECT_EQ(otherOutcome.kind, Kind::Loaded);
    EXPECT_FALSE(outcome.error);
    EXPECT_FALSE(otherOutcome.error);
    EXPECT_EQ(teamLabelOf(analysis, Side::Old).caption, "Первые от 01.07.2025");
    EXPECT_EQ(analysis.teamId(Side::Old), "1");
    EXPECT_EQ(teamLabelOf(otherAnalysis, Side::Old).caption, "Вторые от 01.07.2025");
    EXPECT_EQ(otherAnalysis.teamId(Side::Old), "2");
    EXPECT_EQ(analysis.path(Side::Old), firstUnpacked);
    EXPECT_EQ(otherAnalysis.path(Side::Old), secondUnpacked);
    // Separate run folders are what keep the two club.dat files apart.
    EXPECT_NE(fs::path(firstUnpacked).parent_path(), fs::path(secondUnpacked).parent_path());
    EXPECT_EQ(scratchEntries(), planted);
    EXPECT_EQ(fileBytesAt(dir / "scratch" / "club.dat"), foreign);
    EXPECT_EQ(fileBytesAt(dir / "scratch" / "run-1-other" / "club.dat"), foreign);
}

TEST_F(AnalysisTest, TheFirstArchiveStepRemovesRunFoldersOfEndedRuns)
{
    const fs::path scratch = dir / "scratch";
    // endedProcessId gives the id of a process that no longer runs; its run folder counts as left
    // behind.
    const std::string ended = "run-" + std::to_string(endedProcessId()) + "-a1b2c3";
    const std::string live = "run-" + std::to_string(::getpid()) + "-d4e5f6";
    for (const auto &name : {ended, live}) {
        fs::create_directories(scratch / name / "sub");
        std::ofstream(scratch / name / "club.dat") << "left behind";
    }
    const std::set<std::string> both{ended, live};
    // A plain team file is no archive step: nothing is swept yet.
    EXPECT_EQ(analysis.choose(Side::New, team("new.dat", "4127", "01.07.2026")).kind, Kind::Loaded);
    EXPECT_EQ(scratchEntries(), both);

    const ChoiceOutcome outcome =
        analysis.choose(Side::Old, zipped("club.zip", {{"club.dat", teamBytes("4127", "01.07.2025")}}));
    // The end side is already loaded, so the archive's start file compares at once.
    EXPECT_EQ(outcome.kind, Kind::Compared);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_FALSE(outcome.error);
    // The first archive step removes the ended run's folder with everything in it, and leaves the
    // live run's folder untouched.
    EXPECT_EQ(scratchEntries(), std::set<std::string>{live});
    EXPECT_EQ(entriesOf(scratch / live), (std::set<std::string>{"club.dat", "sub"}));
}

// A file without a date line is no team file: its side is never loaded and
// the pages' header shows no date of it.
TEST_F(AnalysisTest, HeaderDatesComeFromLoadedFilesOnly)
{
    // Only "1/" with no date line makes this no team file, so no start date reaches the header.
    EXPECT_EQ(analysis.choose(Side::Old, write("old.dat", "1/\r\n")).kind, Kind::NotTeamFile);
    EXPECT_EQ(analysis.choose(Side::New, team("new.dat", "7", "01.07.2026")).kind, Kind::Loaded);
    EXPECT_EQ(analysis.headerDates().oldDate, "");
    EXPECT_EQ(analysis.headerDates().newDate, "01.07.2026");
}

// Where a text that is no number or date lies: the file as the user chose
// it, its line, the player and the field. A number stops the comparison,
// which stays on the pages; the side whose file holds it is not loaded.
TEST_F(AnalysisTest, AnErrorNamesItsPlaceInTheFile)
{
    PlayerLine bad{"1", "А", "GK"}, good{"1", "А", "GK"};
    // Returns a copy of `p` with the member that `field` points to set to `text`.
    const auto with = [](PlayerLine p, std::string PlayerLine::*field, const char *text) {
        p.*field = text;
        return p;
    };
    PlayerLine badSkill = good;
    badSkill.skills[2] = "9x";
    const struct {
        const char *what;
        std::vector<PlayerLine> older, newer;
        const char *newDate;
        bool skills; // the stop comes from the skills of the first chooser entry
        const char *error;
        bool newFile;
        const char *place; // after "Файл: <path>"
    } cases[] = {
        {"bad old id", {good, {"x1", "Б", "CD"}}, {good}, "01.07.2026", false,
         "«x1» не является целым числом", false, ", строка 5, поле «ID»"},
        {"bad newcomer id", {good}, {good, {"", "Б", "FW"}}, "01.07.2026", false,
         "«» не является целым числом", true, ", строка 5, поле «ID»"},
        {"bad old rating", {with(bad, &PlayerLine::rating, "5x")}, {good}, "01.07.2026", false,
         "«5x» не является числом", false, ", строка 4, игрок 1, поле «РУ»"},
        {"bad new rating", {good}, {with(bad, &PlayerLine::rating, "6x")}, "01.07.2026", false,
         "«6x» не является числом", true, ", строка 4, игрок 1, поле «РУ»"},
        {"bad old value", {with(bad, &PlayerLine::value, "1x")}, {good}, "01.07.2026", false,
         "«1x» не является целым числом", false, ", строка 4, игрок 1, поле «Стоимость»"},
        {"bad new value", {good}, {with(bad, &PlayerLine::value, "2x")}, "01.07.2026", false,
         "«2x» не является целым числом", true, ", строка 4, игрок 1, поле «Стоимость»"},
        {"bad old salary", {with(bad, &PlayerLine::salary, "3x")}, {good}, "01.07.2026", false,
         "«3x» не является целым числом", false, ", строка 4, игрок 1, поле «ЗП»"},
        {"bad new salary", {good}, {with(bad, &PlayerLine::salary, "4x")}, "01.07.2026", false,
         "«4x» не является целым числом", true, ", строка 4, игрок 1, поле «ЗП»"},
        {"bad skill", {good}, {badSkill}, "01.07.2026", true, "«9x» не является целым числом", true,
         ", строка 4, игрок 1, поле «Удар»"},
        {"bad date", {good}, {good}, "31.02.2026", false, "«31.02.2026» не является датой", true,
         ", строка 2, поле «дата»"},
    };
    for (const auto &c : cases) {
        Analysis a;
        a.setScratchFolder((dir / "scratch").string());
        const auto oldPath = write("old.dat", teamFile("7", "Клуб", "01.07.2025", c.older));
        const auto newPath = write("new.dat", teamFile("7", "Клуб", c.newDate, c.newer));
        a.choose(Side::Old, oldPath);
        const ChoiceOutcome outcome = a.choose(Side::New, newPath);
        std::optional<Error> error = outcome.error;
        // A bad skill does not fail the choice: the comparison stays, and the error is kept in its
        // first skills page as stoppedBy.
        if (c.skills) {
            ASSERT_FALSE(error) << c.what;
            ASSERT_TRUE(a.comparison()) << c.what;
            error = a.comparison()->skills(0).stoppedBy;
        }
        ASSERT_TRUE(error) << c.what;
        EXPECT_STREQ(error->what(), c.error) << c.what;
        EXPECT_EQ(error->place(), "Файл: " + (c.newFile ? newPath : oldPath) + c.place) << c.what;
        if (c.skills)
            continue;
        // A bad number stops a comparison that had started, while a bad date stops before it
        // starts. Either way no comparison is left, and only the side whose file is at fault is
        // cleared.
        const bool number = std::string(c.what) != "bad date";
        EXPECT_EQ(a.comparison(), nullptr) << c.what;
        EXPECT_EQ(outcome.comparisonStarted, number) << c.what;
        EXPECT_EQ(a.squad(Side::New) == nullptr, c.newFile) << c.what;
        EXPECT_EQ(a.squad(Side::Old) == nullptr, !c.newFile) << c.what;
    }

    // The report shows the first line with its full stop, then the place.
    Analysis a;
    a.setScratchFolder((dir / "scratch").string());
    const auto oldPath = write("old.dat", teamFile("7", "Клуб", "01.07.2025", {with(bad, &PlayerLine::rating, "5x")}));
    a.choose(Side::Old, oldPath);
    const ChoiceOutcome outcome = a.choose(Side::New, write("new.dat", teamFile("7", "Клуб", "01.07.2026", {good})));
    ASSERT_TRUE(outcome.error);
    // reportText adds a full stop to the message and puts the place on the next line.
    EXPECT_EQ(reportText(*outcome.error),
              "«5x» не является числом.\nФайл: " + oldPath + ", строка 4, игрок 1, поле «РУ»");
}

TEST(ShortenPath, KeepsShortPathsAndCutsLongOnesByCharacters)
{
    // 44 characters are kept as they are.
    const std::string p44 = "/" + std::string(43, 'a');
    EXPECT_EQ(shortenPath(p44), p44);
    const std::string p45 = "/home/" + std::string(39, 'b');
    // 45 characters become the root, "..." and the last 35 characters: 1 + 3 + 35 = 39.
    EXPECT_EQ(shortenPath(p45), "/..." + std::string(35, 'b'));
    const std::string drive = "C:\\Teams\\" + std::string(36, 'c');
    // A drive path keeps its "C:\" head: 3 + 3 + 35 = 41 bytes, as the next line checks.
    EXPECT_EQ(shortenPath(drive), "C:\\..." + std::string(35, 'c'));
    EXPECT_EQ(shortenPath(drive).size(), 41u);
    // Cyrillic letters count as one character each.
    std::string cyr = "/";
    // One slash and 43 Cyrillic letters are 44 characters though many more bytes, so the path is
    // kept. One letter more makes it shortened.
    for (int i = 0; i < 43; ++i)
        cyr += "ж";
    EXPECT_EQ(shortenPath(cyr), cyr);
    std::string tail;
    for (int i = 0; i < 35; ++i)
        tail += "ж";
    EXPECT_EQ(shortenPath(cyr + "ж"), "/..." + tail);
}

TEST(IsArchiveName, LooksAtTheLastThreeCharactersInAnyCase)
{
    // No dot is needed, and the three letters may be in any case: "/a/bzip" and "zIP" both count.
    for (const char *name : {"/a/b.zip", "/a/bzip", "/a/b.ZIP", "/a/b.Zip", "zIP", "/a/Клуб.zip"})
        EXPECT_TRUE(isArchiveName(name)) << name;
    // The last "р" is Cyrillic.
    for (const char *name : {"zi", "", "/a/b.zi", "/a/b.zipx", "/a/b.zip/", "/a/b.ziр", "/a/b.dat"})
        EXPECT_FALSE(isArchiveName(name)) << name;
}

} // namespace
