// The report as a forum post, in BBCode and in Markdown.
#include "report/forum_markup.h"
#include "report/writers.h"
#include "report_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace squadlens;
using namespace squadlens::report;
using namespace report_test;

// Writes the whole report in one markup and returns the text, so it can be compared against the
// checked files.
std::string forumOf(const ReportData &data, Markup markup)
{
    std::ostringstream out;
    writeForum(data, markup, out);
    return out.str();
}

// Builds the report of the two sample files and gives each side its own heading text.
ReportData sampleData()
{
    return reportOf(readFile(kOldSample), readFile(kNewSample), "ФК Заречье от 01.07.2025", "ФК Заречье от 01.07.2026");
}

// Any change to the post's layout shows up here as a difference from sample.bbcode or sample.md,
// and those files must change with it.
TEST(ForumWriter, SampleSquadsMatchTheCheckedFiles)
{
    const ReportData data = sampleData();
    EXPECT_EQ(forumOf(data, Markup::BBCode), readFile(kSourceDir + "/tests/report/data/sample.bbcode"));
    EXPECT_EQ(forumOf(data, Markup::Markdown), readFile(kSourceDir + "/tests/report/data/sample.md"));
}

TEST(ForumMarkup, EscapesWhatWouldAddMarkupOrBreakACell)
{
    struct Case {
        Markup markup;
        std::string_view text, escaped;
    };
    // BBCode is escaped only by putting a zero-width space after a bracket, so no tag is
    // recognised, and it leaves | * _ as they are. Markdown backslash-escapes its markup
    // characters, the backslash included. Both turn line breaks into spaces, CR LF into two, so a
    // cell stays on one row.
    const Case cases[] = {
        {Markup::BBCode, "[url=http://x]a[/url]", "[\u200Burl=http://x]a[\u200B/url]"},
        {Markup::BBCode, "a|b*c_d", "a|b*c_d"},
        {Markup::BBCode, "две\r\nстроки", "две  строки"},
        {Markup::Markdown, "a|b", "a\\|b"},
        {Markup::Markdown, "**bold** _i_ `code` [l](u) <b> #1 ~s~ !", "\\*\\*bold\\*\\* \\_i\\_ \\`code\\` \\[l\\](u) \\<b\\> \\#1 \\~s\\~ \\!"},
        {Markup::Markdown, "back\\slash", "back\\\\slash"},
        {Markup::Markdown, "Ёжик\nи", "Ёжик и"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(forumEscape(c.markup, c.text), c.escaped) << c.text;
}

TEST(ForumMarkup, AMarkedCellIsBoldInBothMarkupsAndAnEmptyOneIsNot)
{
    for (const Markup markup : {Markup::BBCode, Markup::Markdown}) {
        std::ostringstream out;
        ForumTable table(markup, out, {"", "А"}, {Align::Left, Align::Right});
        table.row({{"РУ", Tone::Plain, false}, {"0,1", Tone::Good, true}});
        // An empty marked cell gets no bold, so Markdown shows a blank cell instead of empty bold
        // markers.
        table.row({{"ЗП", Tone::Plain, false}, {"", Tone::Plain, true}});
        table.finish();
        const std::string text = out.str();
        if (markup == Markup::BBCode) {
            EXPECT_NE(text.find("[tr][td]РУ[/td][td][b][color=green]0,1[/color][/b][/td][/tr]"), std::string::npos) << text;
            EXPECT_NE(text.find("[tr][td]ЗП[/td][td][/td][/tr]"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find("| РУ | **0,1** |"), std::string::npos) << text;
            EXPECT_NE(text.find("| ЗП |   |"), std::string::npos) << text;
        }
    }
}

// A name made of markup stays one cell of one row, in both markups.
TEST(ForumWriter, AHostileNameCanNeitherBreakTheTableNorAddMarkup)
{
    // Team files part fields with "/", so no closing tag here.
    const std::string name = "[url=evil]x[b]|[color=red]";
    const ReportData data =
        reportOf(teamFile("7", "Клуб", "01.07.2025", {{"1", name, "GK"}}),
                 teamFile("7", "Клуб", "01.07.2026", {{"1", name, "GK"}}), "[b]Клуб", "Клуб|");
    // Both the player's name and the team headings carry markup. Each bracket in them must gain a
    // zero-width space, so none of the raw tag openings survive.
    const std::string bbcode = forumOf(data, Markup::BBCode);
    EXPECT_EQ(bbcode.find("[url="), std::string::npos);
    EXPECT_EQ(bbcode.find("[b]|"), std::string::npos);
    EXPECT_EQ(bbcode.find("[b]Клуб"), std::string::npos);
    EXPECT_NE(bbcode.find("[\u200Burl=evil]x[\u200Bb]|[\u200Bcolor=red]"), std::string::npos) << bbcode;

    // Every row of the Markdown tables has as many cell bars as its header.
    std::istringstream md(forumOf(data, Markup::Markdown));
    std::string line;
    std::size_t bars = 0;
    int rows = 0;
    // Counts the unescaped bars on each line, skipping the character after a backslash. A line
    // outside a table resets the expected count, so each table is checked against its own header.
    while (std::getline(md, line)) {
        if (!line.starts_with("|")) {
            bars = 0;
            continue;
        }
        std::size_t count = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] == '\\')
                ++i;
            else if (line[i] == '|')
                ++count;
        if (bars == 0)
            bars = count;
        EXPECT_EQ(count, bars) << line;
        ++rows;
    }
    // Requiring more than 25 table lines shows that the tables were written and checked, not
    // skipped.
    EXPECT_GT(rows, 25);
}

// A change is coloured as its page paints it: a rise green, a fall red, and
// for the salary a rise red.
TEST(ForumWriter, ColoursChangesAsThePagesDo)
{
    // Player A rises in every figure: rating 50 to 60, value 1000 to 2000, salary 100 to 200. The
    // two money rises are coloured oppositely.
    const ReportData data = reportOf(
        teamFile("7", "Клуб", "01.07.2025", {{"1", "A", "GK", "1000", "50", "100"}}),
        teamFile("7", "Клуб", "01.07.2026", {{"1", "A", "GK", "2000", "60", "200"}}));
    const std::string bbcode = forumOf(data, Markup::BBCode);
    EXPECT_NE(bbcode.find("[color=green]10,0[/color]"), std::string::npos) << bbcode;
    EXPECT_NE(bbcode.find("[color=green]1.000[/color]"), std::string::npos) << bbcode;
    EXPECT_NE(bbcode.find("[color=red]100[/color]"), std::string::npos) << bbcode;
    // Markdown has no colour, so no colour tag appears in it at all.
    EXPECT_EQ(forumOf(data, Markup::Markdown).find("[color"), std::string::npos);
}

} // namespace

namespace {

using namespace report_test;

// The tool writes the same post, and asks for no history in forum markup.
TEST(ForumReport, TheToolWritesTheSamePost)
{
    for (const auto &[format, golden] : {std::pair{"bbcode", "sample.bbcode"}, std::pair{"markdown", "sample.md"}}) {
        const Outcome run = runReport({"--format", format, kOldSample, kNewSample});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, readFile(kSourceDir + "/tests/report/data/" + golden)) << format;
    }
    // Forum markup is refused together with --history, with exit status 2 and a message on the
    // error stream.
    const Outcome history = runReport({"--lang", "en", "--history", "--format", "bbcode", kSourceDir + "/examples/season"});
    EXPECT_EQ(history.status, 2);
    EXPECT_NE(history.err.find("--format bbcode and markdown do not go with --history"), std::string::npos)
        << history.err;
}

} // namespace
