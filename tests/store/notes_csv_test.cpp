// Notes as CSV: what is written, read back whole, and what is left out.
#include "store/notes_csv.h"

#include "core/error.h"

#include <gtest/gtest.h>

#include <sstream>

namespace squadlens::store {
namespace {

// Writes the notes into a string stream, so each test can compare the whole CSV text.
std::string csvOf(const std::vector<PlayerNote> &notes)
{
    std::ostringstream out;
    writeNotesCsv(notes, out);
    return out.str();
}

TEST(NotesCsv, WritesOnePlayerARecordWithTextsQuotedWhereTheyMustBe)
{
    // Fields holding a comma, a quote or a line break are quoted, with inner quotes doubled. Tags
    // are joined by ", " into one field. A changed of 0 leaves the field empty, and any other
    // value becomes a UTC time ending in Z.
    EXPECT_EQ(csvOf({{{"7", "100"}, "продать летом", {"на аренду", "следить"}, 1765618200},
                     {{"7", "101"}, "сказал \"нет\", дважды\nвторая строка", {}, 0}}),
              "club,player,note,tags,changed\n"
              "7,100,продать летом,\"на аренду, следить\",2025-12-13T09:30:00Z\n"
              "7,101,\"сказал \"\"нет\"\", дважды\nвторая строка\",,\n");
}

TEST(NotesCsv, ReadsBackWhatItWrote)
{
    const std::vector<PlayerNote> notes = {
        {{"7", "100"}, "a, \"b\"\r\nc", {"x", "y z"}, 1765618200},
        {{"7", "101"}, "", {"[url=x]", "|"}, 0},
        {{"8", "1"}, "Ёжик", {}, 5},
    };
    const NotesCsv read = readNotesCsv(csvOf(notes));
    EXPECT_TRUE(read.problems.empty());
    // A CRLF inside a note, tags with spaces, brackets and a bar, and every changed value all
    // survive the round trip unchanged.
    EXPECT_EQ(read.notes, notes);
}

TEST(NotesCsv, TakesASpreadsheetsFileAndLeavesOutBadRecords)
{
    const NotesCsv read = readNotesCsv("\xEF\xBB\xBF"
                                       "club,player,note,tags,changed\r\n"
                                       "7,100,ok,\"a,b\",\r\n"
                                       "7,101,too,few\r\n"
                                       "\r\n"
                                       ",102,no club,,\r\n"
                                       "7,103,\"a bad time\",,yesterday\r\n");
    // Kept are 100 and 103, the latter with an unreadable time read as 0. The record with too few
    // fields and the one with no club are rejected, and the blank line is skipped silently.
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_EQ(read.notes[0].tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read.notes[1].changed, 0);
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_NE(read.problems[0].find("3"), std::string::npos) << read.problems[0];
    EXPECT_NE(read.problems[1].find("5"), std::string::npos) << read.problems[1];
}

TEST(NotesCsv, RefusesAFileThatIsNoNotesFile)
{
    // Empty text, a foreign semicolon header, and a header lacking the tags and changed columns
    // all throw instead of returning nothing.
    for (const char *text : {"", "id;name\n1;2\n", "club,player,note\n"})
        EXPECT_THROW(readNotesCsv(text), Error) << text;
}

} // namespace
} // namespace squadlens::store
