// The library of notes on a real SQLite file in a folder of the test's own:
// what it keeps, two writers at once, a writer killed mid-write, and files it
// must never write to.
#include "store/library.h"

#include "core/error.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace squadlens::store {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a fresh temporary folder. The library path sits one level deeper,
// in "squadlens/library.sqlite", so the library's own folder does not exist until something
// creates it.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so afterwards
        // pattern holds the real path. A null return means no folder was made, and the test stops
        // here.
        char pattern[] = "/tmp/squadlens-library-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_path = m_folder + "/squadlens/library.sqlite";
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overloads make cleanup report nothing instead of throwing. Giving the
        // owner full rights on the top folder first lets remove_all enter it even after a test
        // changed its mode or owner.
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }
    static std::string bytesOf(const std::string &path)
    {
        // Reads the whole file as raw bytes. A file that cannot be opened yields an empty string,
        // because the iterator starts at its end. Tests compare these bytes before and after to
        // prove nothing wrote to a file.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeBytes(const std::string &path, const std::string &bytes)
    {
        // Makes any missing parent folders first, then writes the bytes, truncating a file already
        // there.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Runs SQL on the file directly, as another program (or version) would.
    static void rawSql(const std::string &path, const std::string &sql)
    {
        sqlite3 *db = nullptr;
        // An ASSERT here returns only from this helper. The test is marked failed, but the caller
        // keeps running.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char *message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        // The message is copied before sqlite3_free releases it, because the failure report at the
        // end still needs it after the database is closed.
        const std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }

    // m_folder is the temporary root that TearDown removes; m_path is the library file two levels
    // below it.
    std::string m_folder, m_path;
};

TEST_F(LibraryTest, KeepsANoteAndTagsPerClubAndPlayerAcrossOpenings)
{
    {
        // This scope destroys the first Library before the second one opens. The checks below
        // therefore read what reached the file, not what one object holds in memory.
        Library library(m_path);
        ASSERT_EQ(library.open(), Library::State::Ready) << library.reason();
        // Tags are tidied and de-duplicated on the way in. "  на   аренду " becomes "на аренду",
        // the second "следить" is dropped and the blank " " vanishes, which leaves the two tags
        // checked below.
        library.set({"7", "100"}, "продать летом", {"  на   аренду ", "следить", "следить", " "});
        library.setNote({"7", "101"}, "капитан");
        library.setTags({"8", "100"}, {"другой клуб"});
    }
    Library library(m_path);
    ASSERT_EQ(library.open(), Library::State::Ready);
    const auto n = library.note({"7", "100"});
    ASSERT_TRUE(n);
    EXPECT_EQ(n->note, "продать летом");
    EXPECT_EQ(n->tags, (std::vector<std::string>{"на аренду", "следить"}));
    EXPECT_GT(n->changed, 0);
    // Club "7" has two players: 100 with a note and tags, and 101 with a note only. 8/100 belongs
    // to another club and is not counted.
    EXPECT_EQ(library.notesOfClub("7").size(), 2u);
    EXPECT_EQ(library.tagsOfClub("7"), (std::vector<std::string>{"на аренду", "следить"}));
    EXPECT_EQ(library.playersWithTag("8", "другой клуб"), std::vector<std::string>{"100"});
    // Tag lookups are scoped by club, so the same player id under club "7" does not match club 8's
    // tag.
    EXPECT_TRUE(library.playersWithTag("7", "другой клуб").empty());

    // A player left with neither note nor tags is no longer kept.
    library.set({"7", "100"}, "", {});
    // Once 7/100 is emptied, allNotes holds only 7/101 and 8/100, hence the size of 2.
    EXPECT_FALSE(library.note({"7", "100"}));
    EXPECT_EQ(library.allNotes().size(), 2u);
}

TEST_F(LibraryTest, TidiesTagsAsTyped)
{
    // tidyTag collapses runs of whitespace, tabs included, into one space and trims the ends. A
    // comma becomes a space, and whitespace-only input becomes empty.
    for (const auto &[typed, kept] : std::vector<std::pair<std::string, std::string>>{
             {"  на  аренду\t", "на аренду"}, {"a,b", "a b"}, {" \n ", ""}, {"следить", "следить"}})
        EXPECT_EQ(tidyTag(typed), kept) << typed;
}

TEST_F(LibraryTest, TwoWritersAtOnceBothKeepEveryNote)
{
    {
        // Opening once before the fork makes the file and its schema exist before two processes
        // start writing.
        Library library(m_path);
        ASSERT_EQ(library.open(), Library::State::Ready);
    }
    constexpr int kEach = 150;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // fork returns 0 in the child, so each process writes under a club of its own and their keys
    // never collide.
    const std::string club = child == 0 ? "child" : "parent";
    {
        Library library(m_path);
        // A gtest failure in the child cannot reach the parent, so the child reports through its
        // exit code: 2 when open failed, 3 when a write threw. _exit also skips the child's copy
        // of static and gtest teardown.
        if (library.open() != Library::State::Ready) {
            if (child == 0)
                _exit(2);
            FAIL() << library.reason();
        }
        for (int i = 0; i < kEach; ++i) {
            try {
                library.set({club, std::to_string(i)}, "note " + std::to_string(i), {"t"});
            } catch (const Error &e) {
                if (child == 0)
                    _exit(3);
                FAIL() << e.what();
            }
        }
    }
    // The child leaves only after its Library scope has closed, with status 0.
    if (child == 0)
        _exit(0);
    int status = 0;
    // The parent checks the file only after the child exited normally with 0, so any failure in
    // the child shows here as a status.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Library library(m_path);
    ASSERT_EQ(library.open(), Library::State::Ready);
    // Each club must hold all 150 notes. A write lost to the other process's lock would show as
    // fewer.
    EXPECT_EQ(library.notesOfClub("child").size(), static_cast<std::size_t>(kEach));
    EXPECT_EQ(library.notesOfClub("parent").size(), static_cast<std::size_t>(kEach));
}

TEST_F(LibraryTest, AWriterKilledMidWriteLeavesTheNotesBeforeIt)
{
    {
        Library library(m_path);
        ASSERT_EQ(library.open(), Library::State::Ready);
        // This note is written and closed before the child exists, so it must survive whatever the
        // kill leaves behind.
        library.setNote({"1", "kept"}, "before the writer");
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The endless loop ends only with the parent's SIGKILL. Each note carries 2000 bytes of
        // text and three tags, and the completeness checks below look for a note with only part of
        // this.
        Library library(m_path);
        if (library.open() != Library::State::Ready)
            _exit(2);
        for (int i = 0;; ++i)
            library.set({"1", std::to_string(i)}, std::string(2000, 'x'), {"a", "b", "c"});
    }
    // Killed once it has written a good number.
    for (int tries = 0; tries < 2000; ++tries) {
        // Polls with a new reader each time, up to 2000 tries of 5 ms, until club "1" shows more
        // than 50 notes ("kept" included).
        Library reader(m_path);
        if (reader.open() == Library::State::Ready && reader.notesOfClub("1").size() > 50)
            break;
        usleep(5000);
    }
    // The kill comes even if the threshold was never reached; the EXPECT_GT further down then
    // fails.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // WIFSIGNALED confirms the child died by the signal and did not exit on its own, for example
    // with 2 after a failed open.
    ASSERT_TRUE(WIFSIGNALED(status));

    Library library(m_path);
    ASSERT_EQ(library.open(), Library::State::Ready) << library.reason();
    ASSERT_TRUE(library.note({"1", "kept"}));
    EXPECT_EQ(library.note({"1", "kept"})->note, "before the writer");
    const auto notes = library.notesOfClub("1");
    EXPECT_GT(notes.size(), 50u);
    // Every note that is there is whole: its text and its three tags.
    for (const auto &n : notes)
        if (n.key.player != "kept") {
            EXPECT_EQ(n.note.size(), 2000u);
            EXPECT_EQ(n.tags.size(), 3u);
        }
    // A fresh write after the crash shows the library still takes changes once the killed writer
    // is gone.
    library.setNote({"1", "after"}, "still writes");
    EXPECT_TRUE(library.note({"1", "after"}));
}

// Files the library must leave exactly as they are.
TEST_F(LibraryTest, NeverWritesToAFileItCannotReadAsItsOwn)
{
    // Each case pairs a way to make the file with the state open() must report for it.
    struct Case {
        const char *what;
        Library::State state;
        std::function<void(const std::string &)> make;
    };
    const std::vector<Case> cases = {
        {"not a database", Library::State::Damaged,
         [](const std::string &p) { writeBytes(p, std::string(5000, 'z')); }},
        {"another program's database", Library::State::Damaged,
         [](const std::string &p) {
             fs::create_directories(fs::path(p).parent_path());
             // This is a valid SQLite database with a foreign table. It can be read, but it is not
             // the library's schema, so it counts as Damaged.
             rawSql(p, "CREATE TABLE t(x); INSERT INTO t VALUES (1);");
         }},
        {"a library cut short", Library::State::Damaged,
         [](const std::string &p) {
             {
                 Library library(p);
                 // The path is fresh here, so open's result is not checked.
                 library.open();
                 for (int i = 0; i < 300; ++i)
                     library.setNote({"1", std::to_string(i)}, std::string(500, 'n'));
             }
             // The truncating checkpoint moves all WAL content into the main file. The main file
             // alone then holds the 300 notes before it is halved, and removing -wal and -shm
             // leaves nothing to rebuild the lost half from.
             rawSql(p, "PRAGMA wal_checkpoint(TRUNCATE);");
             const std::string bytes = bytesOf(p);
             fs::remove(p + "-wal");
             fs::remove(p + "-shm");
             writeBytes(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"a newer version's library", Library::State::Newer,
         [](const std::string &p) {
             {
                 Library library(p);
                 library.open();
                 library.setNote({"1", "2"}, "newer");
             }
             // A user_version above the one this code writes makes open report Newer, even though
             // the tables are its own.
             rawSql(p, "PRAGMA user_version = 2;");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no library folder, so the previous case's file and its set-aside
        // copies cannot affect this one.
        fs::remove_all(fs::path(m_path).parent_path());
        c.make(m_path);
        // This snapshot proves that open(), the refused read and the refused write all leave the
        // file's bytes untouched.
        const std::string before = bytesOf(m_path);
        Library library(m_path);
        EXPECT_EQ(library.open(), c.state);
        EXPECT_FALSE(library.reason().empty());
        // In the "newer" case, 1/2 does hold a note, yet note() returns nothing while the state is
        // not Ready.
        EXPECT_FALSE(library.note({"1", "2"}));
        // A write is refused with an Error, not dropped silently.
        EXPECT_THROW(library.setNote({"1", "2"}, "x"), Error);
        EXPECT_EQ(bytesOf(m_path), before);

        // Only the user's choice moves it aside, whole, and starts anew.
        const auto aside = library.setAside();
        // setAside returns the new path of the moved file. Its bytes equal the snapshot, and
        // afterwards the library is Ready on a new, empty file.
        ASSERT_TRUE(aside);
        EXPECT_NE(aside->find("library.sqlite.broken-"), std::string::npos);
        EXPECT_EQ(bytesOf(*aside), before);
        EXPECT_EQ(library.state(), Library::State::Ready);
        library.setNote({"1", "2"}, "fresh");
        EXPECT_EQ(library.note({"1", "2"})->note, "fresh");
        // Set aside twice the same day: the first is kept too.
        const auto again = library.setAside();
        ASSERT_TRUE(again);
        // A second set-aside must get a different name, so the first copy is not overwritten.
        EXPECT_NE(*again, *aside);
        EXPECT_TRUE(fs::exists(*aside));
    }
}

TEST_F(LibraryTest, AFolderThatCannotBeMadeLeavesItUnavailable)
{
    // A regular file occupies the path where the library's folder must be created, so creating
    // that folder fails and open reports Unavailable.
    writeBytes(m_folder + "/blocked", "a file where the folder would be");
    Library library(m_folder + "/blocked/library.sqlite");
    EXPECT_EQ(library.open(), Library::State::Unavailable);
    EXPECT_FALSE(library.reason().empty());
    EXPECT_THROW(library.setNote({"1", "2"}, "x"), Error);
}

TEST_F(LibraryTest, AReadOnlyFolderLeavesItUnavailableAndItsLibraryAsItWas)
{
    {
        Library library(m_path);
        ASSERT_EQ(library.open(), Library::State::Ready);
        library.setNote({"1", "2"}, "kept");
    }
    const std::string before = bytesOf(m_path);
    const fs::path folder = fs::path(m_path).parent_path();
    // The superuser writes in any folder: as root, the folders go to an
    // unprivileged user and the library is opened by a child that is that user.
    const bool root = geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        // All three paths, the top folder, the library folder and the file, go to kNobody, so the
        // unprivileged child can enter the folders and read the file.
        for (const fs::path &p : {fs::path(m_folder), folder, fs::path(m_path)})
            ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
    }
    // Read and execute only: the folder can be listed and entered, but no file can be created or
    // removed in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // What opening the library there does; 0 when it is as it must be.
    const auto tryIt = [this]() -> int {
        Library library(m_path);
        const auto state = library.open();
        // Ready is accepted as well, as long as the stored note reads back and the change is
        // refused.
        if (state == Library::State::Ready) {
            const auto n = library.note({"1", "2"});
            if (!n || n->note != "kept")
                return 1;
            try {
                library.setNote({"1", "2"}, "changed");
                return 2; // a change claimed to be written
            } catch (const Error &) {
                return 0;
            }
        }
        return state == Library::State::Unavailable ? 0 : 3;
    };
    if (root) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 ? tryIt() : 4);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        EXPECT_EQ(tryIt(), 0);
    }
    // Write rights come back before TearDown, which restores only the top folder, so remove_all
    // can empty this folder.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(bytesOf(m_path), before);
}

// A library written by the first version's statements opens with its notes:
// the schema's first step must never change under existing files.
TEST_F(LibraryTest, OpensALibraryOfTheFirstVersion)
{
    // sqlite3_open creates the file but not its folder, so the folder is made first.
    fs::create_directories(fs::path(m_path).parent_path());
    // These are the first schema's exact statements, including its application_id and user_version
    // 1, so the file is one the library must treat as its own.
    rawSql(m_path, "PRAGMA journal_mode = WAL;"
                   "CREATE TABLE players (club TEXT NOT NULL, player TEXT NOT NULL, note TEXT NOT NULL DEFAULT '',"
                   " changed INTEGER NOT NULL, PRIMARY KEY (club, player)) WITHOUT ROWID;"
                   "CREATE TABLE tags (club TEXT NOT NULL, player TEXT NOT NULL, tag TEXT NOT NULL,"
                   " PRIMARY KEY (club, player, tag)) WITHOUT ROWID;"
                   "CREATE INDEX tags_by_tag ON tags (club, tag, player);"
                   "INSERT INTO players VALUES ('7', '100', 'из первой версии', 1700000000);"
                   "INSERT INTO tags VALUES ('7', '100', 'следить');"
                   "PRAGMA application_id = 1397836878; PRAGMA user_version = 1;");
    Library library(m_path);
    ASSERT_EQ(library.open(), Library::State::Ready) << library.reason();
    const auto n = library.note({"7", "100"});
    ASSERT_TRUE(n);
    EXPECT_EQ(n->note, "из первой версии");
    EXPECT_EQ(n->tags, std::vector<std::string>{"следить"});
    // The stored changed value is returned as written, not replaced on open.
    EXPECT_EQ(n->changed, 1700000000);
}

TEST_F(LibraryTest, TenThousandPlayersWithNotes)
{
    Library library(m_path);
    ASSERT_EQ(library.open(), Library::State::Ready);
    std::vector<PlayerNote> notes;
    for (int i = 0; i < 10000; ++i)
        notes.push_back({{"5", std::to_string(100000 + i)}, "note", {i % 3 == 0 ? "продать" : "следить"}, 1});
    const auto merged = library.merge(notes);
    // Every key is new, so all 10000 count as added players.
    EXPECT_EQ(merged.playersAdded, 10000);
    EXPECT_EQ(library.notesOfClub("5").size(), 10000u);
    EXPECT_EQ(library.playersWithTag("5", "продать").size(), 3334u);
}

TEST_F(LibraryTest, MergeAddsWhatIsMissingAndNeverOverwritesOrDeletes)
{
    Library library(m_path);
    ASSERT_EQ(library.open(), Library::State::Ready);
    library.set({"1", "a"}, "mine", {"x"});
    library.set({"1", "b"}, "", {"y"});
    library.set({"1", "c"}, "same", {"z"});
    const auto result = library.merge({
        {{"1", "a"}, "theirs", {"x", "w"}, 5}, // note differs: kept mine; tag w added
        {{"1", "b"}, "their note", {}, 5},     // no note here: taken
        {{"1", "c"}, "same", {"z"}, 5},        // as it is
        {{"1", "d"}, "new", {"n"}, 5},         // a player not known
        {{"1", "e"}, "", {}, 5},               // nothing to add
    });
    // Player a counts once in notesSkipped and once in tagsAdded. Player e has nothing in it, so
    // it appears in none of these counters and is not stored.
    EXPECT_EQ(result.playersAdded, 1);
    EXPECT_EQ(result.notesAdded, 1);
    EXPECT_EQ(result.tagsAdded, 1);
    EXPECT_EQ(result.unchanged, 1);
    EXPECT_EQ(result.notesSkipped, 1);
    EXPECT_EQ(library.note({"1", "a"})->note, "mine");
    // Tags come back sorted: "w" precedes "x" even though it was added later.
    EXPECT_EQ(library.note({"1", "a"})->tags, (std::vector<std::string>{"w", "x"}));
    EXPECT_EQ(library.note({"1", "b"})->note, "their note");
    // b's incoming entry had no tags, and merge removes nothing, so "y" remains.
    EXPECT_EQ(library.note({"1", "b"})->tags, std::vector<std::string>{"y"});
    EXPECT_EQ(library.note({"1", "d"})->note, "new");
    EXPECT_FALSE(library.note({"1", "e"}));
}

TEST(LibraryPath, FollowsTheDesktopsDataFolder)
{
    const char *saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because a later setenv may invalidate the pointer getenv returned. The
    // variable is process-wide, so it is restored at the end.
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Library::defaultPath(), "/data/home/squadlens/library.sqlite");
    // A relative XDG_DATA_HOME is not used, so the path falls back to HOME/.local/share.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Library::defaultPath(), std::string(std::getenv("HOME")) + "/.local/share/squadlens/library.sqlite");
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace squadlens::store
