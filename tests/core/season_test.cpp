/*
 * Tests that loading a season from a list of team files keeps one snapshot per date in date order,
 * picks one club, lists every file left out with its reason, and builds per-player series whose
 * figures match what a comparison of two files shows. A fixture gives each test a fresh folder
 * holding a "season" folder and a scratch folder for unpacked archives. Helpers write plain or
 * zipped team files there and load them through loadSeason with that scratch folder. Tests read
 * the result through snapshots(), leftOut(), players(), clubs(), findPlayer(), series(), pointAt()
 * and row(), and several check its numbers against Analysis or compare() run on the same files.
 * Progress reports, cancelling from another thread, ratings too large for single precision and big
 * files read side by side are covered too.
 */
#include "core/season.h"

#include "core/analysis.h"
#include "core/cell_texts.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <thread>

using namespace squadlens;
using namespace squadlens::test;
namespace fs = std::filesystem;

namespace {

// Each test gets its own TestFolder; every file a test writes goes into dir, and archives are
// unpacked into the scratch folder beside it, so tests never see each other's files.
class SeasonTest : public testing::Test {
protected:
    // The season folder is made before any test body runs, so put, putBytes and putZip can write
    // straight into it.
    SeasonTest() { fs::create_directories(dir); }

    // A team file of club `club` in the season folder.
    std::string put(const std::string &name, const std::string &date, const std::vector<PlayerLine> &players,
                    const std::string &club = "7", const std::string &clubName = "Заречье")
                    {
        // teamFile builds the file's bytes from the club id, club name, date and player lines; the
        // default club "7" makes every file of one club unless a test says otherwise.
        return putBytes(name, teamFile(club, clubName, date, players));
    }
    std::string putBytes(const std::string &name, const std::string &bytes)
    {
        // The path returned is the full one, so it can go straight into loadSeason, touch or an
        // expected snapshot path.
        const std::string path = (dir / name).string();
        // Binary mode keeps the bytes exactly as given, including any "\r\n" in a test's raw file
        // text.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string putZip(const std::string &name, const std::string &entry, const std::string &date,
                       const std::vector<PlayerLine> &players)
    {
        const std::string path = (dir / name).string();
        // The archive holds one team file under the entry name given, which may differ in case
        // from the archive's own name.
        writeZip(path, {{entry, teamFile("7", "Заречье", date, players)}});
        return path;
    }
    // Sets a file's modification time `seconds` after a fixed moment.
    static void touch(const std::string &path, int seconds)
    {
        // Adding seconds to one fixed base gives files of the same date a known order of
        // modification; loading keeps the file changed later.
        fs::last_write_time(path, fs::file_time_type(std::chrono::seconds(1700000000 + seconds)));
    }
    SeasonLoadOptions options() const
    {
        SeasonLoadOptions o;
        // The scratch folder sits inside the test folder, so a test can check afterwards that
        // nothing unpacked was left there.
        o.scratchFolder = (folder.path / "scratch").string();
        return o;
    }
    Season load(const std::vector<std::string> &files)
    {
        auto season = loadSeason(files, options());
        // A failed load is recorded as a test failure, and a default Season is returned, so the
        // checks that follow fail on their own expectations instead of reading an empty optional.
        EXPECT_TRUE(season.has_value());
        return season ? std::move(*season) : Season();
    }
    // seasonFiles lists the folder; the first test shows that a .txt file and a folder named like
    // a team file are not among what loadSeason receives, since neither is left out.
    Season loadFolder() { return load(seasonFiles(dir.string())); }

    TestFolder folder{"squadlens-season"};
    // Declared after folder, because members are initialised in declaration order and dir is built
    // from folder.path.
    const fs::path dir = folder.path / "season";
};

// Gives the date texts in snapshot order, which is date order once a season is loaded.
std::vector<std::string> datesOf(const Season &season)
{
    std::vector<std::string> dates;
    for (const auto &s : season.snapshots())
        dates.push_back(s.date);
    return dates;
}

// Keeps only the file name and the reason; every expected list in these tests is in file-name
// order, whatever order the files were given in.
std::vector<std::pair<std::string, std::string>> leftOutOf(const Season &season)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &f : season.leftOut())
        out.emplace_back(f.fileName, f.reason);
    return out;
}

// Two player lines giving only id, name and position; the fixture fills the remaining figures.
const std::vector<PlayerLine> kTwo = {{"1", "Иванов", "GK"}, {"2", "Петров", "CD"}};

TEST_F(SeasonTest, FolderIsOrderedByDateAndEveryBadFileIsListedWithItsReason)
{
    put("w1.dat", "01.07.2025", kTwo);
    put("a-late.dat", "22.07.2025", kTwo);
    putZip("w3.ZIP", "W3.DAT", "15.07.2025", kTwo);
    // w2.dat gets the earlier time, 100 seconds after the base against 200 for w2-again.DAT, so
    // w2.dat is the one left out.
    touch(put("w2.dat", "08.07.2025", kTwo), 100);
    touch(put("w2-again.DAT", "08.07.2025", kTwo), 200); // the same date, saved later: kept
    // A file of club "9" among files of club "7": the club with more files wins, so this one is
    // left out.
    put("other.dat", "29.07.2025", kTwo, "9", "Чужие");
    // Bytes that are not a team file at all.
    putBytes("broken.dat", "hello\r\n");
    put("bad-date.dat", "32.07.2025", kTwo);
    // An archive with no team file in it.
    writeZip((dir / "empty.zip").string(), {{"readme.txt", "x"}});
    // Neither this file nor the folder below shows up in leftOut.
    putBytes("notes.txt", "not a team file, not even looked at");
    fs::create_directories(dir / "folder.dat");

    const Season season = loadFolder();
    // Date order, not name order: a-late.dat lands last and the archive third.
    EXPECT_EQ(datesOf(season),
              (std::vector<std::string>{"01.07.2025", "08.07.2025", "15.07.2025", "22.07.2025"}));
    EXPECT_EQ(season.snapshots()[1].fileName, "w2-again.DAT");
    // A zipped snapshot keeps the archive's path, not the path of the entry unpacked from it.
    EXPECT_EQ(season.snapshots()[2].path, (dir / "w3.ZIP").string()); // the archive, as the window chooses it
    // The date key packs the date as year, month, day: 01.07.2025 gives 2025 * 10000 + 7 * 100 + 1
    // = 20250701.
    EXPECT_EQ(season.snapshots()[0].dateKey, 20250701);
    EXPECT_EQ(season.teamId(), "7");
    // teamName is compared after toUtf8; a later test compares it with toCp1251 text, so it holds
    // the file's own bytes.
    EXPECT_EQ(toUtf8(season.teamName()), "Заречье");

    // The archive's reason is the one the window's loading gives.
    Analysis analysis;
    // A separate Analysis with the same scratch folder opens the empty archive the way the window
    // does, so the expected reason is whatever error text that loading produces.
    analysis.setScratchFolder((folder.path / "scratch").string());
    const auto archiveError = analysis.choose(Side::Old, (dir / "empty.zip").string()).error;
    ASSERT_TRUE(archiveError);
    EXPECT_EQ(leftOutOf(season), (std::vector<std::pair<std::string, std::string>>{
                                     {"bad-date.dat", "Неверная дата «32.07.2025»"},
                                     {"broken.dat", "Неверный файл команды"},
                                     {"empty.zip", archiveError->what()},
                                     {"other.dat", "Файл другого клуба: «Чужие» (9)"},
                                     {"w2.dat", "Снимок той же даты 08.07.2025, что и w2-again.DAT, изменённый позже"},
                                 }));
    // Archives unpacked while loading, the kept one included, must leave no entries in the scratch
    // folder.
    EXPECT_TRUE(entriesOf(folder.path / "scratch").empty()) << "nothing unpacked is left behind";
}

TEST_F(SeasonTest, AListOfFilesCanComeFromAnywhereAndUnreadableOnesAreListed)
{
    const std::string b = put("b.dat", "08.07.2025", kTwo);
    const std::string a = put("a.dat", "01.07.2025", kTwo);
    const std::string missing = (dir / "missing.dat").string();
    // The list mixes an order that is not by date, a path that does not exist and a folder path;
    // only the two team files become snapshots.
    const Season season = load({b, missing, a, (folder.path / "scratch").string()});
    EXPECT_EQ(datesOf(season), (std::vector<std::string>{"01.07.2025", "08.07.2025"}));
    // The reason carries the full path as given, while leftOutOf shows only its last part as the
    // name.
    EXPECT_EQ(leftOutOf(season), (std::vector<std::pair<std::string, std::string>>{
                                     {"missing.dat", "Не удаётся открыть файл " + missing},
                                     {"scratch", "Не удаётся открыть файл " + (folder.path / "scratch").string()},
                                 }));
}

// One file given twice, however it is named, is left out once as the same
// file; a copy of it is another file of the same date.
TEST_F(SeasonTest, AFileGivenTwiceIsLeftOutAsTheSameFile)
{
    put("a.dat", "01.07.2025", kTwo);
    const std::string b = put("b.dat", "08.07.2025", kTwo);
    // A hard link, a symbolic link and a path through "." all reach the same file as b; the copy
    // is a separate file with the same bytes.
    fs::create_hard_link(b, folder.path / "linked.dat");
    fs::create_symlink(b, folder.path / "symlink.dat");
    fs::copy_file(b, folder.path / "copy.dat");
    // b and its copy get the same modification time; the test still expects b.dat kept and the
    // copy left out, even though the copy is given first.
    touch(b, 100);
    touch((folder.path / "copy.dat").string(), 100);
    const std::string sameDate = "Снимок той же даты 08.07.2025, что и b.dat, изменённый позже";
    struct Case {
        std::string again; // given before the folder
        std::string reason;
    };
    // Each path is given before the folder's own files, yet the kept snapshot is always the
    // folder's b path and the extra path is the one left out.
    const Case cases[] = {
        {b, "Тот же файл, что и b.dat"},
        {(dir / "." / "b.dat").string(), "Тот же файл, что и b.dat"},
        {(folder.path / "linked.dat").string(), "Тот же файл, что и b.dat"},
        {(folder.path / "symlink.dat").string(), "Тот же файл, что и b.dat"},
        {(folder.path / "copy.dat").string(), sameDate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.again);
        std::vector<std::string> files{c.again};
        for (const std::string &f : seasonFiles(dir.string()))
            files.push_back(f);
        const Season season = load(files);
        EXPECT_EQ(datesOf(season), (std::vector<std::string>{"01.07.2025", "08.07.2025"}));
        EXPECT_EQ(season.snapshots()[1].path, b);
        // The left-out entry is named by the last part of the path as given, so "linked.dat" or
        // "symlink.dat" rather than b.dat.
        EXPECT_EQ(leftOutOf(season),
                  (std::vector<std::pair<std::string, std::string>>{{fs::path(c.again).filename().string(), c.reason}}));
    }
}

TEST_F(SeasonTest, TheClubOfMostFilesWinsAndATieGoesToTheLatestDate)
{
    // Each case lists its files in order as (date, club) pairs, with the club the load is expected
    // to choose.
    struct Case {
        std::vector<std::pair<std::string, std::string>> files; // date, club
        std::string club;
    };
    // Worked cases: 7 has two files against one for 9; in a 2-2 tie, 7's latest date 22.07 beats
    // 9's 08.07; with the clubs swapped, 9 wins the same way; a lone file's club wins.
    const Case cases[] = {
        {{{"01.07.2025", "7"}, {"08.07.2025", "9"}, {"15.07.2025", "7"}}, "7"},
        {{{"01.07.2025", "9"}, {"08.07.2025", "9"}, {"15.07.2025", "7"}, {"22.07.2025", "7"}}, "7"},
        {{{"01.07.2025", "7"}, {"08.07.2025", "7"}, {"15.07.2025", "9"}, {"22.07.2025", "9"}}, "9"},
        {{{"01.07.2025", "9"}}, "9"},
    };
    for (const Case &c : cases) {
        // The folder is emptied for each case, so files of an earlier case cannot count toward a
        // club.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::string> files;
        for (std::size_t i = 0; i < c.files.size(); ++i)
            files.push_back(put("f" + std::to_string(i) + ".dat", c.files[i].first, kTwo, c.files[i].second));
        const Season season = load(files);
        EXPECT_EQ(season.teamId(), c.club);
        for (const auto &s : season.snapshots())
            EXPECT_EQ(s.teamId, c.club);
        // Every file ends up either as a snapshot or in leftOut, never lost.
        EXPECT_EQ(season.snapshots().size() + season.leftOut().size(), c.files.size());
    }
}

// A folder of two clubs: each is listed with its files, the default first;
// either can be loaded, and a club of none of the files gives no snapshot.
TEST_F(SeasonTest, EveryClubOfTheFolderIsListedAndAnyOfThemCanBeLoaded)
{
    put("a1.dat", "01.07.2025", kTwo, "7", "Заречье");
    put("a2.dat", "08.07.2025", kTwo, "7", "Заречье");
    put("a3.dat", "15.07.2025", kTwo, "7", "Заречье-2");
    put("b1.dat", "08.07.2025", kTwo, "9", "Излучина");
    put("b2.dat", "22.07.2025", {{"5", "Сидоров", "FW"}}, "9", "Излучина");
    putBytes("broken.dat", "1/\r\n");
    // As expected here, each entry holds the club id, the name from its latest file in cp1251, its
    // number of files and the date key of its latest file; the broken file counts for no club.
    const std::vector<SeasonClub> clubs = {{"7", toCp1251("Заречье-2"), 3, 20250715},
                                           {"9", toCp1251("Излучина"), 2, 20250722}};
    const auto loadClub = [&](const std::optional<std::string> &club) {
        SeasonLoadOptions o = options();
        // nullopt leaves the choice to the load; a given id loads that club's files only.
        o.club = club;
        auto season = loadSeason(seasonFiles(dir.string()), o);
        EXPECT_TRUE(season.has_value());
        return season ? std::move(*season) : Season();
    };

    const Season byDefault = loadClub(std::nullopt);
    // The club list is the same whichever club is loaded, with the default first.
    EXPECT_EQ(byDefault.clubs(), clubs);
    EXPECT_EQ(byDefault.teamId(), "7");
    EXPECT_EQ(datesOf(byDefault), (std::vector<std::string>{"01.07.2025", "08.07.2025", "15.07.2025"}));

    const Season other = loadClub("9");
    EXPECT_EQ(other.clubs(), clubs);
    EXPECT_EQ(other.teamId(), "9");
    EXPECT_EQ(other.teamName(), toCp1251("Излучина"));
    EXPECT_EQ(datesOf(other), (std::vector<std::string>{"08.07.2025", "22.07.2025"}));
    // Three players for club 9: the two of b1.dat and the one of b2.dat.
    EXPECT_EQ(other.players().size(), 3u);
    EXPECT_EQ(leftOutOf(other), (std::vector<std::pair<std::string, std::string>>{
                                    {"a1.dat", "Файл другого клуба: «Заречье» (7)"},
                                    {"a2.dat", "Файл другого клуба: «Заречье» (7)"},
                                    {"a3.dat", "Файл другого клуба: «Заречье-2» (7)"},
                                    {"broken.dat", "Неверный файл команды"}}));

    // A club id found in no file: the list of clubs is still given, and all six files are left
    // out, the five team files and the broken one.
    const Season none = loadClub("5");
    EXPECT_EQ(none.clubs(), clubs);
    EXPECT_TRUE(none.snapshots().empty());
    EXPECT_TRUE(none.players().empty());
    EXPECT_EQ(none.leftOut().size(), 6u);

    // Of two clubs with as many files, the one of the latest date first.
    fs::remove(dir / "a3.dat");
    const Season tie = loadClub(std::nullopt);
    ASSERT_EQ(tie.clubs().size(), 2u);
    EXPECT_EQ(tie.clubs()[0].id, "9");
    EXPECT_EQ(tie.clubs()[1].id, "7");
    EXPECT_EQ(tie.teamId(), "9");
}

TEST_F(SeasonTest, NothingLoadedGivesAnEmptySeason)
{
    // No files at all is still a successful load, with nothing in it and an empty team id.
    const Season season = load({});
    EXPECT_TRUE(season.snapshots().empty());
    EXPECT_TRUE(season.players().empty());
    EXPECT_TRUE(season.leftOut().empty());
    EXPECT_EQ(season.teamId(), "");
}

TEST_F(SeasonTest, AFolderThatCannotBeReadIsAnError)
{
    try {
        // seasonFiles throws an Error when it cannot read the folder, with the folder's path in
        // the message.
        seasonFiles((dir / "nowhere").string());
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось прочитать папку " + (dir / "nowhere").string());
    }
}

TEST_F(SeasonTest, ProgressCountsEveryFile)
{
    std::vector<std::string> files;
    for (int week = 1; week <= 3; ++week)
        files.push_back(put("w" + std::to_string(week) + ".dat", "0" + std::to_string(week) + ".07.2025", kTwo));
    files.push_back((dir / "missing.dat").string());
    std::vector<std::pair<int, int>> calls;
    SeasonLoadOptions o = options();
    o.progress = [&](int done, int total) { calls.emplace_back(done, total); };
    ASSERT_TRUE(loadSeason(files, o));
    // Progress is reported once before any file and once after each, the missing file included, so
    // four files give five calls from 0 to 4.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

// The window loads in a worker thread and cancels from its own: the load
// stops before the next file and gives nothing.
TEST_F(SeasonTest, CancellingFromAnotherThreadStopsBetweenFiles)
{
    std::vector<std::string> files;
    for (int week = 1; week <= 5; ++week)
        files.push_back(put("w" + std::to_string(week) + ".dat", "0" + std::to_string(week) + ".07.2025", kTwo));
    std::stop_source stop;
    // secondFileRead tells the main thread the worker has finished two files; cancelled tells the
    // worker the stop has been asked for.
    std::promise<void> secondFileRead, cancelled;
    // A shared_future is what the progress callback waits on for the stop request.
    std::shared_future<void> cancelledFuture = cancelled.get_future().share();
    std::vector<int> done;
    SeasonLoadOptions o = options();
    o.stop = stop.get_token();
    o.progress = [&](int d, int) {
        done.push_back(d);
        if (d == 2) {
            secondFileRead.set_value();
            // Holding the worker inside the callback until the stop is requested fixes where the
            // cancel lands: after the second file, before the third.
            cancelledFuture.wait(); // the worker goes on only once the stop is asked for
        }
    };
    // launch::async runs the load on its own thread; the lambda captures locals by reference, and
    // result.get() below waits for it before they go out of scope.
    auto result = std::async(std::launch::async, [&] { return loadSeason(files, o); });
    secondFileRead.get_future().wait();
    stop.request_stop();
    cancelled.set_value();
    // A cancelled load gives no season at all, not a partial one.
    EXPECT_FALSE(result.get().has_value());
    // No progress after 2 shows that the third file was never read.
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
}

TEST_F(SeasonTest, APlayerHasFiguresOnlyAtTheDatesHeWasInTheSquad)
{
    const PlayerLine stays{"10", "Всегда", "GK", "1000", "60.00", "100"};
    const PlayerLine leaves{"20", "Ушедший", "CD", "2000", "55.00", "200"};
    const PlayerLine arrives{"30", "Новичок", "FW", "3000", "70.00", "300"};
    PlayerLine returns{"40", "Вернувшийся", "LM", "4000", "50.00", "400"};
    put("w1.dat", "01.07.2025", {stays, leaves, returns});
    put("w2.dat", "08.07.2025", {arrives, stays, leaves});
    // The player keeps his id; the name and position of his latest file are the ones expected.
    returns.name = "Вернувшийся-Второй"; // a new name: the latest one stays
    returns.position = "RM";
    put("w3.dat", "15.07.2025", {returns, stays, arrives});
    const Season season = loadFolder();
    ASSERT_EQ(season.snapshots().size(), 3u);

    struct Expected {
        std::int32_t id;
        const char *name;
        const char *position;
        int group;
        std::vector<int> snapshots;
    };
    // Players come in order of first appearance: the three of the first file, then the arrival.
    // The groups expected follow the latest position: GK 0, CD 2, RM 6, FW 7.
    const Expected expected[] = {
        {10, "Всегда", "GK", 0, {0, 1, 2}},
        {20, "Ушедший", "CD", 2, {0, 1}},
        {40, "Вернувшийся-Второй", "RM", 6, {0, 2}},
        {30, "Новичок", "FW", 7, {1, 2}},
    };
    ASSERT_EQ(season.players().size(), std::size(expected));
    for (std::size_t p = 0; p < std::size(expected); ++p) {
        const Expected &e = expected[p];
        const SeasonPlayer &player = season.players()[p];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(player.id, e.id);
        EXPECT_EQ(toUtf8(player.name), e.name);
        EXPECT_EQ(player.position, e.position);
        EXPECT_EQ(player.group, e.group);
        EXPECT_EQ(player.firstSnapshot, e.snapshots.front());
        EXPECT_EQ(player.lastSnapshot, e.snapshots.back());
        EXPECT_EQ(player.snapshotCount, static_cast<int>(e.snapshots.size()));
        EXPECT_EQ(season.findPlayer(e.id), static_cast<int>(p));
        std::vector<int> dates;
        for (const SeriesPoint &point : season.series(static_cast<int>(p)))
            dates.push_back(point.snapshot);
        EXPECT_EQ(dates, e.snapshots);
    }
    // An unknown id gives no player, and series() of an index out of range is empty rather than an
    // error.
    EXPECT_EQ(season.findPlayer(99), std::nullopt);
    EXPECT_TRUE(season.series(-1).empty());
    EXPECT_TRUE(season.series(4).empty());
    // Player 1, the one who left, has no point at snapshot 2.
    EXPECT_EQ(season.pointAt(1, 2), std::nullopt);

    const SeriesPoint arrived = *season.pointAt(*season.findPlayer(30), 1);
    // The rating keeps its text with the decimal point turned into a comma, "70.00" becoming
    // "70,00"; value keeps its number and salary its text.
    EXPECT_EQ(arrived.rating.text, "70,00");
    EXPECT_EQ(arrived.value.number, 3000);
    EXPECT_EQ(arrived.salary.text, "300");

    // Date by date, the players in the file's order.
    std::vector<std::vector<int>> rows;
    for (int s = 0; s < 3; ++s) {
        rows.emplace_back();
        for (int k = 0; k < season.rowCount(s); ++k) {
            int player = -1;
            const SeriesPoint point = season.row(s, k, player);
            EXPECT_EQ(point.snapshot, s);
            rows.back().push_back(player);
        }
    }
    // Row indexes follow each file's line order: the second file lists the arrival first, so it
    // reads {3, 0, 1}.
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 0, 1}, {2, 0, 3}}));
}

// Whatever a figure's text, the season gives it back exactly and reads its
// number as the comparison does.
TEST_F(SeasonTest, FiguresKeepTheirExactText)
{
    struct Case {
        std::string rating, value, skill; // as the file holds them
    };
    // Texts that parse to the same number as plainer ones ("-0", "007", "+5", " 5") and texts that
    // are no numbers must come back exactly. 5368709.11 is 2^29 - 1 hundredths, the top of the
    // range the store test draws ratings from, and 5368709.12 is one past it.
    const Case cases[] = {
        {"75.50", "1250000", "40"},   {"75.5", "0", "0"},          {"75", "-5", "-7"},
        {"0.05", "2147483647", "32767"}, {"-1.25", "-2147483648", "-32768"}, {"-0", "007", "07"},
        {"075.5", "+5", "+5"},        {"7.555", "1e6", "40000"},   {"1e2", "", ""},
        {"abc", "x", "x"},            {"5368709.12", " 5", "-0"},  {"5368709.11", "12a", "1 "},
    };
    std::vector<PlayerLine> players;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The value text is used for the salary as well, so both money figures see every case.
        PlayerLine p{std::to_string(100 + i), "Игрок", "CM", cases[i].value, cases[i].rating, cases[i].value};
        // skillTexts fills the skills, then skill 5 takes the case's text; skill 6 is expected as
        // i + 6, a plain number beside it.
        p.skills = skillTexts(static_cast<int>(i));
        p.skills[5] = cases[i].skill;
        players.push_back(p);
    }
    put("w1.dat", "01.07.2025", players);
    const Season season = loadFolder();
    ASSERT_EQ(season.players().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.rating + " " + c.value + " " + c.skill);
        const SeriesPoint p = *season.pointAt(static_cast<int>(i), 0);
        std::string rating = c.rating;
        std::replace(rating.begin(), rating.end(), '.', ','); // the decimal step of every player line
        EXPECT_EQ(p.rating.text, rating);
        // The number is read from the comma text with tryStrToFloat, so it must match whatever
        // that gives, absent for a text that is no number.
        EXPECT_EQ(p.rating.number, tryStrToFloat(rating));
        EXPECT_EQ(p.value.text, c.value);
        EXPECT_EQ(p.value.number, tryStrToInt(c.value));
        EXPECT_EQ(p.salary.text, c.value);
        EXPECT_EQ(p.skills[5].text, c.skill);
        EXPECT_EQ(p.skills[5].number, tryStrToInt(c.skill));
        EXPECT_EQ(p.skills[6].text, std::to_string(i + 6));
        EXPECT_EQ(p.skills[6].number, static_cast<int>(i + 6));
    }
    // Some ratings and values are no numbers: the file has no totals.
    const SeasonSnapshot &s = season.snapshots()[0];
    EXPECT_EQ(s.averageRating, std::nullopt);
    EXPECT_EQ(s.totalValue, std::nullopt);
    // With no average, the rating total is printed as "n/a".
    EXPECT_EQ(averageRatingText(s.averageRating), "n/a");
}

// Texts of any length, in any figure of any line, come back whole, those of
// a line that repeats an id are dropped with it, and a later line's are not
// taken for them.
TEST_F(SeasonTest, FiguresThatAreAllTextsComeBackWholeLineByLine)
{
    // Empty, short, either side of 128 bytes, and far longer, so texts of very different lengths
    // sit next to each other in one line.
    const std::string lengths[] = {"", "x", std::string(127, 'a'), std::string(128, 'b'), std::string(300, 'c'),
                                   std::string(20000, 'd')};
    // Builds the same line for a given player and week every time, so the expected texts can be
    // rebuilt when checking. Each figure takes the next length starting at player + week and gets
    // the player number and "z" appended, which keeps it from reading as a number.
    const auto textsOf = [&](int player, int week) {
        PlayerLine p{std::to_string(10 + player), "Игрок", "CM", "", "", ""};
        std::size_t k = static_cast<std::size_t>(player + week);
        const auto next = [&] { return lengths[k++ % std::size(lengths)] + std::to_string(player) + "z"; };
        p.value = next();
        p.rating = next();
        p.salary = next();
        for (auto &skill : p.skills)
            skill = next();
        if (player == 2)
            p.skills[3] = "12"; // a number among the texts
        return p;
    };
    for (int week = 0; week < 2; ++week) {
        std::vector<PlayerLine> players;
        for (int player = 0; player < 4; ++player) {
            players.push_back(textsOf(player, week));
            if (player == 1) {
                // This line repeats the id of the line just before it and carries player 7's
                // texts; it must be dropped whole, and player 2's line after it must not pick up
                // any of its texts.
                PlayerLine repeated = textsOf(7, week); // the id of the line before, other texts
                repeated.id = players.back().id;
                players.push_back(repeated);
            }
        }
        put("w" + std::to_string(week) + ".dat", "0" + std::to_string(week + 1) + ".07.2025", players);
    }
    const Season season = loadFolder();
    // Four players, because the line with the repeated id adds none.
    ASSERT_EQ(season.players().size(), 4u);
    for (int player = 0; player < 4; ++player)
        for (int week = 0; week < 2; ++week) {
            SCOPED_TRACE(testing::Message() << "player " << player << ", week " << week);
            const PlayerLine expected = textsOf(player, week);
            const SeriesPoint p = *season.pointAt(player, week);
            std::string rating = expected.rating;
            std::replace(rating.begin(), rating.end(), '.', ',');
            EXPECT_EQ(p.rating.text, rating);
            EXPECT_EQ(p.value.text, expected.value);
            EXPECT_EQ(p.salary.text, expected.salary);
            for (std::size_t k = 0; k < p.skills.size(); ++k)
                EXPECT_EQ(p.skills[k].text, expected.skills[k]) << "skill " << k;
        }
}

// A season holds finite numbers only: a file whose rating, or whose sum of
// ratings, single precision cannot hold is left out with its reason.
TEST_F(SeasonTest, AFileWhoseRatingsOrTheirSumAreNotFiniteIsLeftOut)
{
    struct Case {
        std::vector<std::string> ratings; // of one file's players, as the file holds them
        std::string reason;               // empty: kept
    };
    // Single precision tops out near 3.4E38: two 3.0E38 ratings fit but their sum overflows, 1E39
    // and 1E5000 do not fit at all, and the reason quotes the rating with a comma. A rating that
    // is no number means no average and so no sum, and each rating is then checked on its own.
    const Case cases[] = {
        {{"3.0E38", "3.0E38"}, "Сумма рейтингов слишком велика"},
        {{"-3.0E38", "-3.0E38"}, "Сумма рейтингов слишком велика"},
        {{"1E39"}, "Рейтинг «1E39» слишком велик"},
        {{"55.5", "1E5000"}, "Рейтинг «1E5000» слишком велик"},
        {{"x", "3.5E38"}, "Рейтинг «3,5E38» слишком велик"}, // even when the file has no average
        {{"3.0E38", "-3.0E38"}, ""},
        {{"3.4E38"}, ""},
        {{"x", "3.0E38", "3.0E38"}, ""}, // no average, so no sum: each rating fits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratings.back());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A valid first file keeps the season going, so a left-out second file leaves exactly one
        // snapshot.
        put("w1.dat", "01.07.2025", kTwo);
        std::vector<PlayerLine> players;
        for (std::size_t k = 0; k < c.ratings.size(); ++k)
            players.push_back({std::to_string(k + 1), "Игрок", "CM", "1000", c.ratings[k], "100"});
        put("w2.dat", "08.07.2025", players);
        const Season season = loadFolder();
        if (c.reason.empty()) {
            EXPECT_TRUE(season.leftOut().empty());
            ASSERT_EQ(season.snapshots().size(), 2u);
            // In the case with a text rating there is no average; when there is one, it must be
            // finite.
            if (const auto average = season.snapshots()[1].averageRating) {
                EXPECT_TRUE(std::isfinite(*average));
            }
        } else {
            EXPECT_EQ(leftOutOf(season), (std::vector<std::pair<std::string, std::string>>{{"w2.dat", c.reason}}));
            EXPECT_EQ(season.snapshots().size(), 1u);
        }
    }
}

TEST(SeasonChanges, ARatingChangeTooGreatForSinglePrecisionIsNotApplicable)
{
    const auto rating = [](const char *text) { return SeasonRating{text, tryStrToFloat(text)}; };
    // The change from -3.0E38 to 3.0E38 is 6.0E38, past single precision, so it shows "n/a"
    // whichever way it goes.
    EXPECT_EQ(ratingGrowthText(rating("-3,0E38"), rating("3,0E38")), "n/a");
    EXPECT_EQ(ratingGrowthText(rating("3,0E38"), rating("-3,0E38")), "n/a");
    EXPECT_EQ(ratingGrowthText(rating("1,0E38"), rating("3,0E38")), formatGrowth(2.0e38f));
    // A change of 0.75 is shown with one decimal as "0,8".
    EXPECT_EQ(ratingGrowthText(rating("50,25"), rating("51")), "0,8");
}

TEST_F(SeasonTest, IdsThatAreNoNumbersAndRepeatedIdsCountInTheTotalsOnly)
{
    // Lines dropped with figures of every kind: skills past a byte and
    // texts among them, which must not be taken for a later line's.
    PlayerLine repeated{"1", "Повтор", "FW", "4000", "40.00", "40"};
    PlayerLine untracked{"abc", "Без номера", "CD", "2000", "50.00", "20"};
    PlayerLine second{"+2", "Второй", "CD", "16000", "20.00", "160"};
    // Dropped lines get a negative skill, one past a byte and one with a leading zero; the kept
    // line gets skills of the same kinds, so mixing them up would show.
    const std::array<std::string, 3> dropped = {"-7", "300", "07"}, kept = {"-9", "400", "08"};
    for (PlayerLine *p : {&repeated, &untracked, &second})
        for (std::size_t k = 0; k < 3; ++k)
            p->skills[k] = p == &second ? kept[k] : dropped[k];
    // Five lines: a tracked id, an id that is no number, a repeat of id 1, an empty id, and "+2".
    put("w1.dat", "01.07.2025",
        {{"1", "Первый", "GK", "1000", "60.00", "10"},
         untracked,
         repeated,
         {"", "Пустой", "CD", "8000", "30.00", "80"},
         second});
    const Season season = loadFolder();
    const SeasonSnapshot &s = season.snapshots()[0];
    // All five lines count in the totals: value 1000 + 2000 + 4000 + 8000 + 16000 = 31000, salary
    // 310, and average rating (60 + 50 + 40 + 30 + 20) / 5 = 40. Only two have ids the season
    // tracks.
    EXPECT_EQ(s.players, 5);
    EXPECT_EQ(s.untrackedPlayers, 2);
    EXPECT_EQ(s.repeatedIds, 1);
    EXPECT_EQ(s.totalValue, 31000);
    EXPECT_EQ(s.totalSalary, 310);
    EXPECT_EQ(averageRatingText(s.averageRating), "40,00");
    ASSERT_EQ(season.players().size(), 2u);
    EXPECT_EQ(toUtf8(season.players()[0].name), "Первый"); // the first line of an id
    EXPECT_EQ(season.players()[1].id, 2);                    // "+2" is the number 2, as the pairing converts it
    EXPECT_EQ(season.squadSeries()[0].players, 5);
    // The second tracked player, at the only snapshot, shows its own skills and not those of a
    // dropped line.
    const SeriesPoint point = *season.pointAt(1, 0);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(point.skills[k].text, kept[k]) << "skill " << k;
}

// A deterministic squad that changes week by week: players leave and
// arrive, ratings, money and skills move, positions are mixed in the file.
std::vector<std::vector<PlayerLine>> changingSeason(int weeks)
{
    // A linear congruential step from a fixed seed, so every run builds the same season; next()
    // maps bits above the lowest eight into lo..hi, both ends included.
    std::uint32_t seed = 12345;
    const auto next = [&](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    };
    // "XX" is a position outside the named ones, mixed in with them.
    const char *positions[] = {"GK", "LD", "CD", "RD", "LM", "CM", "RM", "FW", "XX"};
    const auto fresh = [&](int id) {
        PlayerLine p{std::to_string(id), "Игрок " + std::to_string(id), positions[next(0, 8)], "", "", ""};
        p.value = std::to_string(next(100, 5000) * 1000);
        p.salary = std::to_string(next(10, 300) * 100);
        const int r = next(4000, 8000);
        // Two decimals with a padding zero: r = 4005 gives "40.05".
        p.rating = std::to_string(r / 100) + "." + (r % 100 < 10 ? "0" : "") + std::to_string(r % 100);
        for (auto &k : p.skills)
            k = std::to_string(next(20, 99));
        return p;
    };
    std::vector<PlayerLine> squad;
    int nextId = 1000;
    // Ids start at 1007 and go up by 7, so arrivals never reuse an id.
    for (int i = 0; i < 14; ++i)
        squad.push_back(fresh(nextId += 7));
    std::vector<std::vector<PlayerLine>> weeksOut;
    for (int w = 0; w < weeks; ++w) {
        weeksOut.push_back(squad);
        std::vector<PlayerLine> after;
        for (PlayerLine p : squad) {
            // About one player in ten leaves each week.
            if (next(0, 9) == 0)
                continue; // left
            // Reads back the two-decimal text as hundredths, "40.05" giving 4000 + 5, then moves
            // it by -150 to +250.
            const int r = std::stoi(p.rating.substr(0, p.rating.find('.'))) * 100 +
                          std::stoi(p.rating.substr(p.rating.find('.') + 1)) + next(-150, 250);
            p.rating = std::to_string(r / 100) + "." + (r % 100 < 10 ? "0" : "") + std::to_string(r % 100);
            p.value = std::to_string(std::stoi(p.value) + next(-100, 200) * 1000);
            p.salary = std::to_string(std::stoi(p.salary) + next(-10, 20) * 100);
            for (auto &k : p.skills)
                k = std::to_string(std::stoi(k) + next(-2, 3));
            after.push_back(p);
        }
        for (int k = next(0, 3); k > 0; --k)
            after.insert(after.begin() + next(0, static_cast<int>(after.size())), fresh(nextId += 7));
        squad = after;
    }
    return weeksOut;
}

// For every two dates of a season, every player both files pair shows the
// same change in the history as in the comparison of the two files, chosen
// by their snapshots' paths as the window's buttons choose them.
TEST_F(SeasonTest, ChangesAgreeWithTheComparisonOfAnyTwoDates)
{
    const auto weeks = changingSeason(6);
    for (std::size_t w = 0; w < weeks.size(); ++w) {
        const std::string date = "0" + std::to_string(w + 1) + ".07.2025";
        // The third week is zipped, so some comparisons open an archive through the snapshot's
        // path.
        if (w == 2)
            putZip("w" + std::to_string(w) + ".zip", "w" + std::to_string(w) + ".dat", date, weeks[w]);
        else
            put("w" + std::to_string(w) + ".dat", date, weeks[w]);
    }
    const Season season = loadFolder();
    ASSERT_EQ(season.snapshots().size(), weeks.size());

    int pairsChecked = 0;
    for (int a = 0; a < static_cast<int>(weeks.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(weeks.size()); ++b) {
            SCOPED_TRACE(std::to_string(a) + " to " + std::to_string(b));
            Analysis analysis;
            analysis.setScratchFolder((folder.path / "scratch").string());
            // Both sides are chosen by the snapshots' paths, as the window's buttons do; the
            // second outcome reports whether the comparison was made.
            const auto outcomes = analysis.chooseBoth(season.snapshots()[static_cast<std::size_t>(a)].path,
                                                      season.snapshots()[static_cast<std::size_t>(b)].path);
            ASSERT_EQ(outcomes.second.kind, ChoiceOutcome::Kind::Compared);
            const auto c = analysis.comparison();
            ASSERT_FALSE(c->stoppedBy());
            const HeaderDates dates = datesOf(*c);
            std::string scratch;
            const auto cell = [&](SummaryTable table, int col, int row) {
                return std::string(summaryCell(c.get(), table, dates, col, row, scratch));
            };
            for (std::size_t i = 0; i < c->rows().size(); ++i) {
                const PairRow &row = c->rows()[i];
                if (row.status != Status::Stayed)
                    continue;
                // Summary row i + 1 is read for pair row i.
                const int tableRow = static_cast<int>(i) + 1;
                // The pair is found in the season by the old side's id, converted with strToInt.
                const std::int32_t id = strToInt(c->oldSquad().player(row.oldPlayer).id());
                const int player = *season.findPlayer(id);
                const SeriesPoint older = *season.pointAt(player, a), newer = *season.pointAt(player, b);
                // Column 4 holds the change; the season's change must print the same text as the
                // table cell.
                EXPECT_EQ(ratingGrowthText(older.rating, newer.rating), cell(SummaryTable::Rating, 4, tableRow));
                EXPECT_EQ(AddDots(std::to_string(*figureChange(older.value, newer.value))),
                          cell(SummaryTable::Value, 4, tableRow));
                EXPECT_EQ(AddDots(std::to_string(*figureChange(older.salary, newer.salary))),
                          cell(SummaryTable::Salary, 4, tableRow));
                ++pairsChecked;
            }
            // Each skills entry must list every skill, and its progress must equal the season's
            // change of that skill.
            for (int entry = 0; entry < static_cast<int>(c->chooser().size()); ++entry) {
                const SkillRows skills = c->skills(entry);
                ASSERT_EQ(skills.progressRows, kSkillCount);
                const int player = *season.findPlayer(strToInt(c->oldSquad().player(skills.oldPlayer).id()));
                const SeriesPoint older = *season.pointAt(player, a), newer = *season.pointAt(player, b);
                for (std::size_t k = 0; k < kSkillCount; ++k)
                    EXPECT_EQ(figureChange(older.skills[k], newer.skills[k]), skills.progress[k]) << k;
            }
            // The squad's totals, on both sides of the comparison.
            const int totals = summaryRowCount(c.get()) - 1;
            const SeasonSnapshot &from = season.snapshots()[static_cast<std::size_t>(a)];
            const SeasonSnapshot &to = season.snapshots()[static_cast<std::size_t>(b)];
            EXPECT_EQ(averageRatingText(from.averageRating), cell(SummaryTable::Rating, 2, totals));
            EXPECT_EQ(averageRatingText(to.averageRating), cell(SummaryTable::Rating, 3, totals));
            EXPECT_EQ(AddDots(std::to_string(*from.totalValue)), cell(SummaryTable::Value, 2, totals));
            EXPECT_EQ(AddDots(std::to_string(*to.totalValue)), cell(SummaryTable::Value, 3, totals));
            EXPECT_EQ(AddDots(std::to_string(*from.totalSalary)), cell(SummaryTable::Salary, 2, totals));
            EXPECT_EQ(AddDots(std::to_string(*to.totalSalary)), cell(SummaryTable::Salary, 3, totals));
        }
    }
    // Over the 15 pairs of dates at least 100 stayed players must be checked, so the test cannot
    // pass with nothing compared.
    EXPECT_GT(pairsChecked, 100);
}

// Big squads are read two at a time while the two before are taken: the
// season is the one the files give each alone.
TEST_F(SeasonTest, BigFilesReadSideBySideGiveWhatEachGivesAlone)
{
    constexpr int kPlayers = 7000; // some 1.2 MB a file: big enough for a thread of its own
    std::vector<std::string> files;
    for (int week = 0; week < 5; ++week) {
        std::vector<PlayerLine> players;
        players.reserve(kPlayers);
        for (int i = 0; i < kPlayers; ++i) {
            // Each week shifts the ids by 500, so 500 leave and 500 arrive; five weeks give 7000 +
            // 4 * 500 = 9000 distinct players.
            const int id = 1000 + i + week * 500; // 500 leave and 500 arrive every week
            PlayerLine p{std::to_string(id), "Игрок " + std::to_string(id), i % 3 ? "CM" : "GK",
                         std::to_string(1000 * (id % 97 + week)), std::to_string(50 + id % 30 + week) + ".25",
                         std::to_string(100 + id % 13)};
            p.skills = skillTexts(id % 50, week);
            players.push_back(p);
        }
        files.push_back(put("big" + std::to_string(week) + ".dat", "0" + std::to_string(week + 1) + ".07.2025", players));
    }
    const Season season = load(files);
    ASSERT_EQ(season.snapshots().size(), files.size());
    EXPECT_EQ(season.players().size(), static_cast<std::size_t>(kPlayers + 4 * 500));
    for (std::size_t s = 0; s < files.size(); ++s) {
        SCOPED_TRACE(files[s]);
        // Each file loaded alone is the reference the full season must match.
        const Season alone = load({files[s]});
        const SeasonSnapshot &a = season.snapshots()[s], &b = alone.snapshots()[0];
        EXPECT_EQ(a.date, b.date);
        EXPECT_EQ(a.players, b.players);
        EXPECT_EQ(a.ratingSum, b.ratingSum);
        EXPECT_EQ(a.totalValue, b.totalValue);
        EXPECT_EQ(a.totalSalary, b.totalSalary);
        ASSERT_EQ(season.rowCount(static_cast<int>(s)), alone.rowCount(0));
        // Every seventh row is sampled; row() reports the player's index through its last
        // argument, and ids are compared through it.
        for (int k = 0; k < alone.rowCount(0); k += 7) {
            int p = 0, q = 0;
            const SeriesPoint x = season.row(static_cast<int>(s), k, p), y = alone.row(0, k, q);
            ASSERT_EQ(season.players()[static_cast<std::size_t>(p)].id, alone.players()[static_cast<std::size_t>(q)].id);
            EXPECT_EQ(x.rating.text, y.rating.text);
            EXPECT_EQ(x.value.text, y.value.text);
            EXPECT_EQ(x.skills[23].text, y.skills[23].text);
        }
    }
}

// The start file's average is the comparison's to the last bit: summed in
// the pairing's order, group by group, in single precision.
TEST_F(SeasonTest, TheAverageIsSummedInThePairingsOrder)
{
    std::vector<PlayerLine> players;
    const char *positions[] = {"FW", "GK", "CD", "??", "GK", "FW"};
    // At 2^24 a single-precision sum steps by 2, so adding 1.00 or 0.50 alone can be lost to
    // rounding. The sum then depends on the order of addition, and only the pairing's order
    // matches oldRatingSum bit for bit.
    const char *ratings[] = {"16777216.00", "1.00", "0.50", "3.25", "1.00", "7.75"};
    for (int i = 0; i < 6; ++i)
        players.push_back({std::to_string(i + 1), "И", positions[i], "1", ratings[i], "1"});
    const std::string path = put("w1.dat", "01.07.2025", players);
    const Season season = loadFolder();
    // The same file is read directly and compared with itself; the old side's totals are the
    // reference.
    const auto squad = std::make_shared<const Squad>(readTeamFile(path), path);
    const auto c = compare(squad, squad);
    EXPECT_EQ(season.snapshots()[0].ratingSum, c->totals().oldRatingSum);
    EXPECT_EQ(season.snapshots()[0].ratingCount, c->totals().oldCount);
}

} // namespace
