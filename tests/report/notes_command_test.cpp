// The library's notes moved between two machines with the report tool.
#include "report_test_support.h"
#include "store/library.h"
#include "store/notes_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace report_test;
using squadlens::store::Library;

// A desktop data folder of the test's own, for as long as it lives.
class DataHome {
public:
    DataHome()
    {
        char pattern[] = "/tmp/squadlens-data-XXXXXX";
        m_folder = mkdtemp(pattern);
        const char *old = std::getenv("XDG_DATA_HOME");
        m_saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    }
    ~DataHome()
    {
        if (m_saved)
            setenv("XDG_DATA_HOME", m_saved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_folder);
    }
    const std::string &folder() const { return m_folder; }

private:
    std::string m_folder;
    std::optional<std::string> m_saved;
};

TEST(NotesCommand, ExportAndImportMoveEveryNoteToAnotherMachine)
{
    std::string csvPath;
    std::vector<squadlens::store::PlayerNote> exported;
    DataHome first;
    {
        Library library(Library::defaultPath());
        ASSERT_EQ(library.open(), Library::State::Ready);
        library.set({"7", "100"}, "продать летом", {"на аренду"});
        library.set({"7", "101"}, "сказал \"нет\", дважды", {});
        exported = library.allNotes();
    }
    csvPath = first.folder() + "/notes.csv";
    const Outcome out = runReport({"--export-notes", csvPath});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(squadlens::store::readNotesCsv(readFile(csvPath)).notes, exported);

    DataHome second;
    {
        Library library(Library::defaultPath());
        ASSERT_EQ(library.open(), Library::State::Ready);
        library.set({"7", "100"}, "своя заметка", {});
    }
    const Outcome in = runReport({"--lang", "en", "--import-notes", csvPath});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "Added: 1 players, 0 notes, 1 tags. Unchanged: 0. "
                      "Skipped notes that differ from the library's: 1. Skipped lines of the file: 0.\n");
    Library library(Library::defaultPath());
    ASSERT_EQ(library.open(), Library::State::Ready);
    EXPECT_EQ(library.note({"7", "100"})->note, "своя заметка");
    EXPECT_EQ(library.note({"7", "100"})->tags, std::vector<std::string>{"на аренду"});
    EXPECT_EQ(library.note({"7", "101"})->note, "сказал \"нет\", дважды");
}

TEST(NotesCommand, ABadFileOrABadCallChangesNothing)
{
    DataHome home;
    const std::string bad = home.folder() + "/bad.csv";
    writeFile(bad, "id;name\n1;2\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"--lang", "en", "--import-notes", bad}, 1, "Not a notes file"},
        {{"--lang", "en", "--import-notes", home.folder() + "/missing.csv"}, 1, "Cannot open file"},
        {{"--lang", "en", "--export-notes", "x.csv", kOldSample, kNewSample}, 2, "go alone"},
        {{"--lang", "en", "--export-notes", "a.csv", "--import-notes", "b.csv"}, 2, "go alone"},
        {{"--lang", "en", "--import-notes", ""}, 2, "the notes file name is empty"},
    };
    for (const Case &c : cases) {
        const Outcome run = runReport(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    Library library(Library::defaultPath());
    ASSERT_EQ(library.open(), Library::State::Ready);
    EXPECT_TRUE(library.allNotes().empty());
}

} // namespace
