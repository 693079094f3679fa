// The library's notes moved between two machines with the report tool.
#include "report_test_support.h"
#include "store/library.h"
#include "store/notes_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace {

using namespace report_test;
using squadlens::store::Library;

// A desktop data folder of the test's own, for as long as it lives.
class DataHome {
public:
    DataHome()
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/squadlens-data-XXXXXX";
        m_folder = mkdtemp(pattern);
        const char *old = std::getenv("XDG_DATA_HOME");
        // Whether the variable was set at all is kept, so the destructor can unset it again rather
        // than set it to an empty value.
        m_saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    }
    // The variable is put back before the folder goes, so no later test is left pointing at a
    // removed folder.
    ~DataHome()
    {
        if (m_saved)
            setenv("XDG_DATA_HOME", m_saved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // remove_all also takes away the library and any CSV the test wrote into the folder.
        std::filesystem::remove_all(m_folder);
    }
    const std::string &folder() const { return m_folder; }

private:
    std::string m_folder;
    std::optional<std::string> m_saved;
};

// One data home exports and a second imports. The second's library already holds a different note
// for player 100, which checks that an import never overwrites a note.
TEST(NotesCommand, ExportAndImportMoveEveryNoteToAnotherMachine)
{
    std::string csvPath;
    std::vector<squadlens::store::PlayerNote> exported;
    DataHome first;
    {
        // The handle lives in its own block, so it is gone before the tool runs as a separate
        // process on the same library.
        Library library(Library::defaultPath());
        ASSERT_EQ(library.open(), Library::State::Ready);
        library.set({"7", "100"}, "продать летом", {"на аренду"});
        // The quotes and the comma must both be escaped in CSV for this note to come back
        // unchanged.
        library.set({"7", "101"}, "сказал \"нет\", дважды", {});
        // This snapshot is what readNotesCsv must parse back from the exported file, field for
        // field.
        exported = library.allNotes();
    }
    // The CSV goes into the first folder. That folder lives to the end of the test, so the import
    // below can still read the file.
    csvPath = first.folder() + "/notes.csv";
    const Outcome out = runReport({"--export-notes", csvPath});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(squadlens::store::readNotesCsv(readFile(csvPath)).notes, exported);

    // From here on, XDG_DATA_HOME names the second folder. The destructors run in reverse order:
    // this one restores the first folder's value, and the first one then restores the original.
    DataHome second;
    {
        Library library(Library::defaultPath());
        ASSERT_EQ(library.open(), Library::State::Ready);
        // This note conflicts with the exported one for player 100.
        library.set({"7", "100"}, "своя заметка", {});
    }
    const Outcome in = runReport({"--lang", "en", "--import-notes", csvPath});
    ASSERT_EQ(in.status, 0) << in.err;
    // Player 101 is new, so one player is added. Player 100 keeps its own note, so one note is
    // skipped, yet it gains the imported tag "на аренду", so one tag is added.
    EXPECT_EQ(in.out, "Added: 1 players, 0 notes, 1 tags. Unchanged: 0. "
                      "Skipped notes that differ from the library's: 1. Skipped lines of the file: 0.\n");
    Library library(Library::defaultPath());
    ASSERT_EQ(library.open(), Library::State::Ready);
    EXPECT_EQ(library.note({"7", "100"})->note, "своя заметка");
    EXPECT_EQ(library.note({"7", "100"})->tags, std::vector<std::string>{"на аренду"});
    EXPECT_EQ(library.note({"7", "101"})->note, "сказал \"нет\", дважды");
}

// Every failing call leaves the library without notes. Status 1 marks a file that cannot be used
// and status 2 a wrong command line.
TEST(NotesCommand, ABadFileOrABadCallChangesNothing)
{
    DataHome home;
    const std::string bad = home.folder() + "/bad.csv";
    // This header is not one the notes reader accepts, so the file is refused as a whole.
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
    // No notes exist after all cases, so no failed run added anything, not even part of a file.
    EXPECT_TRUE(library.allNotes().empty());
}

} // namespace

namespace {

// The overview's rows as the tool writes them with --notes, by the player's id.
std::map<std::string, std::string> lastCellById(const std::string &tsv)
{
    // Each line is keyed by the text before its first tab and valued by the text after its last.
    // For example, "795298\tA\tB" maps "795298" to "B". A line without a tab maps to itself,
    // because npos + 1 wraps to 0. A later line with the same key overwrites an earlier one.
    std::map<std::string, std::string> cells;
    std::istringstream lines(tsv);
    std::string line;
    while (std::getline(lines, line))
        cells[line.substr(0, line.find('\t'))] = line.substr(line.rfind('\t') + 1);
    return cells;
}

// A paired player, a leaver and a newcomer of the sample pair have notes; one
// note holds every byte a format must escape. Each format shows them in its
// own escaping; without --notes nothing changes.
TEST(NotesColumn, ShowsEachPlayersTagsAndNoteEscapedAsEachFormatEscapesTexts)
{
    DataHome home;
    {
        Library library(Library::defaultPath());
        ASSERT_EQ(library.open(), Library::State::Ready);
        library.set({"4127", "795298"}, "продать летом", {"на аренду", "следить"});
        // Tab, newline, quotes, angle bracket and ampersand are each escaped by one of the formats
        // below.
        library.set({"4127", "477923"}, "ушёл\tсам,\n\"<b>&\"", {});
        library.set({"4127", "976027"}, "", {"новичок"});
        library.set({"9999", "145745"}, "другой клуб", {});
    }
    const Outcome tsv = runReport({"--notes", "--format", "tsv", "--table", "overview", kOldSample, kNewSample});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.err, "");
    const auto cells = lastCellById(tsv.out);
    EXPECT_EQ(cells.at("ID"), "Заметки");
    // Tags are joined with ", " and set off from the note by " — ". With no note, only the tags
    // remain, as for 976027.
    EXPECT_EQ(cells.at("795298"), "на аренду, следить — продать летом");
    // TSV writes tab and newline as backslash sequences and leaves quotes and markup as they are.
    EXPECT_EQ(cells.at("477923"), "ушёл\\tсам,\\n\"<b>&\"");
    EXPECT_EQ(cells.at("976027"), "новичок");
    EXPECT_EQ(cells.at("145745"), ""); // another club's player of that id
    const Outcome plain = runReport({"--format", "tsv", "--table", "overview", kOldSample, kNewSample});
    ASSERT_EQ(plain.status, 0);
    std::string withoutColumn;
    std::istringstream lines(tsv.out);
    for (std::string line; std::getline(lines, line);)
        withoutColumn += (line[0] == '#' ? line : line.substr(0, line.rfind('\t'))) + "\n";
    EXPECT_EQ(withoutColumn, plain.out);

    const Outcome csv = runReport({"--lang", "en", "--notes", "--format", "csv", "--table", "overview", kOldSample,
                                   kNewSample});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // CSV ends rows with CRLF, and under --lang en the header reads "Notes".
    EXPECT_NE(csv.out.find(",Notes\r\n"), std::string::npos);
    EXPECT_NE(csv.out.find(",\"на аренду, следить — продать летом\"\r\n"), std::string::npos);
    // CSV keeps the tab and newline raw inside the quotes and doubles each quote.
    EXPECT_NE(csv.out.find(",\"ушёл\tсам,\n\"\"<b>&\"\"\"\r\n"), std::string::npos);

    const Outcome html = runReport({"--notes", "--format", "html", kOldSample, kNewSample});
    ASSERT_EQ(html.status, 0) << html.err;
    EXPECT_NE(html.out.find("<th>Заметки</th>"), std::string::npos);
    EXPECT_NE(html.out.find("<td>на аренду, следить — продать летом</td></tr>"), std::string::npos);
    // HTML shows tab and newline as the visible symbols ␉ and ␊, and turns quotes and markup into
    // entities.
    EXPECT_NE(html.out.find("<td>ушёл␉сам,␊&quot;&lt;b&gt;&amp;&quot;</td></tr>"), std::string::npos);
    // Only the rating table has the column.
    EXPECT_EQ(html.out.find("<th>Заметки</th>"), html.out.rfind("<th>Заметки</th>"));
    const Outcome htmlPlain = runReport({"--format", "html", kOldSample, kNewSample});
    EXPECT_EQ(htmlPlain.out.find("Заметки"), std::string::npos);
}

// A library that cannot be read: the report is written all the same, the
// column's header over empty cells, and the reason is said.
TEST(NotesColumn, ALibraryThatCannotBeReadLeavesTheColumnEmptyAndSaysWhy)
{
    struct Case {
        const char *name;
        std::function<void(const std::string &path)> spoil;
        std::string reason;
    };
    const Case cases[] = {
        {"damaged",
         [](const std::string &path) {
             std::filesystem::create_directories(std::filesystem::path(path).parent_path());
             // 4096 bytes of 'x' are not a readable library. The parent folders must be made
             // first, since each data home starts empty.
             writeFile(path, std::string(4096, 'x'));
         },
         "повреждена"},
        {"a folder", [](const std::string &path) { std::filesystem::create_directories(path); }, "не является файлом"},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh data home, so one spoiled library cannot affect the next case.
        DataHome home;
        const std::string path = Library::defaultPath();
        c.spoil(path);
        const Outcome run = runReport({"--notes", "--format", "tsv", "--table", "overview", kOldSample, kNewSample});
        EXPECT_EQ(run.status, 0) << c.name;
        // rfind with position 0 returning 0 means the error output starts with this prefix.
        EXPECT_EQ(run.err.rfind("squadlens-report: Заметки не показаны: ", 0), 0u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        const auto cells = lastCellById(run.out);
        EXPECT_EQ(cells.at("ID"), "Заметки") << c.name;
        EXPECT_EQ(cells.at("795298"), "") << c.name;
        // Only the damaged case leaves a regular file, and its bytes must be untouched by the
        // failed read.
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(readFile(path), std::string(4096, 'x')) << "the library is left as it was";
        }
    }

    // No library yet: none is made for a report, and nothing is said.
    DataHome home;
    const Outcome run = runReport({"--notes", "--format", "html", kOldSample, kNewSample});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Asking for notes must not create a library file.
    EXPECT_FALSE(std::filesystem::exists(Library::defaultPath()));
}

// Default text output, CSV and BBCode without the overview table, and the history report all
// refuse --notes with status 2, before any report is written.
TEST(NotesColumn, GoesOnlyWithTheTablesThatHaveIt)
{
    DataHome home;
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"--notes", kOldSample, kNewSample},
             {"--notes", "--format", "csv", kOldSample, kNewSample},
             {"--notes", "--format", "bbcode", kOldSample, kNewSample},
             {"--notes", "--history", "--format", "html", kSourceDir + "/examples/season"},
         }) {
        const Outcome run = runReport(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_EQ(run.err.rfind("squadlens-report: --notes сочетается только со сравнением в --format html или с "
                                "--table overview\n",
                                0),
                  0u)
            << run.err;
    }
}

} // namespace
