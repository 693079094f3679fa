#include "core/team_file.h"

#include "core/cp1251.h"
#include "core/error.h"
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

using namespace squadlens;

namespace {

struct SplitCase {
    std::string bytes;
    Lines lines;
};

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, CutsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"a\rb\nc", {"a", "b", "c"}},
                    // CR LF is one line end, LF CR two.
                    SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\n\r\nb", {"a", "", "b"}},
                    SplitCase{"\n", {""}}, SplitCase{"a\r", {"a"}},
                    // NUL ends the text.
                    SplitCase{std::string("a\nb\0c\nd", 7), {"a", "b"}},
                    // Bytes are kept as they are.
                    SplitCase{"\xC8\xE3\x98\xFF\n", {"\xC8\xE3\x98\xFF"}}));

TEST(TeamFile, ReadsAFileAndReportsOneThatCannotBeOpened)
{
    const auto dir = std::filesystem::temp_directory_path() / "squadlens-team-file-test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "t.dat").string();
    std::ofstream(path, std::ios::binary) << "1/\r\n 01.07.2025\r\n/7/A/\r\n/***/\r\n";
    EXPECT_EQ(readTeamFile(path), (Lines{"1/", " 01.07.2025", "/7/A/", "/***/"}));

    const auto missing = (dir / "missing.dat").string();
    try {
        readTeamFile(missing);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
    }
    EXPECT_THROW(readTeamFile(dir.string()), Error); // a folder is no file
    std::filesystem::remove_all(dir);
}

std::vector<std::string> cut(std::string_view line)
{
    TextTable t(kPlayerColumns, 2);
    cutPlayerLine(line, t, 1);
    std::vector<std::string> out;
    for (int c = 0; c < kPlayerColumns; ++c)
        out.emplace_back(t.cell(c, 1));
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

TEST(CutPlayerLine, LeadingSlashOnlyOpensTheLine)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(cut("/a/b/"), (V{"a", "b"}));
    EXPECT_EQ(cut("a/b/"), (V{"a", "b"}));
    EXPECT_EQ(cut("/a/b/tail"), (V{"a", "b"}));   // text after the last "/" is dropped
    EXPECT_EQ(cut("/a//c/"), (V{"a", "", "c"}));  // adjacent "/" close an empty field
    EXPECT_EQ(cut("/"), V{});
    EXPECT_EQ(cut("no slash"), V{});
}

TEST(CutPlayerLine, KeepsFieldsZeroTo44)
{
    std::string line = "/";
    for (int i = 0; i < 50; ++i)
        line += std::to_string(i) + "/";
    const auto fields = cut(line);
    ASSERT_EQ(fields.size(), 45u);
    EXPECT_EQ(fields.front(), "0");
    EXPECT_EQ(fields.back(), "44");
}

TEST(ConvertDecimalPoints, ChangesPlayerAndEndLinesOnly)
{
    Lines lines{"1/", " 01.07.2025", "/7/F.C./", "/1/A.B./54.35/", "/**./"};
    convertDecimalPoints(lines);
    EXPECT_EQ(lines, (Lines{"1/", " 01.07.2025", "/7/F.C./", "/1/A,B,/54,35/", "/**,/"}));
    convertDecimalPoints(lines); // a second pass changes nothing
    EXPECT_EQ(lines[3], "/1/A,B,/54,35/");
}

TEST(SkillNames, HoldsTheTwentyFourNamesInWindows1251AndAnEmptyLastSlot)
{
    const auto &names = SkillNames();
    EXPECT_EQ(toUtf8(names[0]), "Навесы");
    EXPECT_EQ(toUtf8(names[12]), "Выбор позиции");
    EXPECT_EQ(toUtf8(names[23]), "Игра руками (вр)");
    EXPECT_EQ(names[0], "\xCD\xE0\xE2\xE5\xF1\xFB");
    EXPECT_TRUE(names[24].empty());
    for (int i = 0; i < 24; ++i)
        EXPECT_FALSE(names[i].empty()) << i;
}

} // namespace

namespace {

// Cutting into a row that shows the line in place gives the same cells as
// cutting into written cells, for every shape of line.
TEST(CutPlayerLine, LineRowsShowTheSameFieldsAsWrittenRows)
{
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    const char alphabet[] = "//ab.,";
    Lines lines;
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::string line;
        for (std::uint64_t n = x % 140, y = x; n > 0; --n, y = y * 6364136223846793005ull + 1442695040888963407ull)
            line += alphabet[(y >> 33) % 6];
        lines.push_back(line);
    }
    lines.push_back("/" + std::string(70000, 'x') + "/y/"); // too long to show in place
    lines.push_back("/a/" + std::string(254, 'n') + "/b/");   // the longest field shown in place
    lines.push_back("/a/" + std::string(255, 'n') + "/b/c");  // one longer: kept as copies
    TextTable written(kPlayerColumns, static_cast<int>(lines.size())),
        shown(kPlayerColumns, static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cutPlayerLine(lines[i], written, static_cast<int>(i));
        cutPlayerLine(lines, i, shown, static_cast<int>(i));
    }
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < kPlayerColumns; ++c)
            ASSERT_EQ(shown.cell(c, r), written.cell(c, r)) << lines[static_cast<std::size_t>(r)] << " col " << c;
}

TEST(CutPlayerLine, ATableKeepsWhatItShowsWhenTheLinesChange)
{
    Lines lines{"1/", "d", "t", "/1.5/x/", "/***/"};
    TextTable table(kPlayerColumns, 2);
    cutPlayerLine(lines, 3, table, 1);
    convertDecimalPoints(lines); // the table shares the buffer: it is copied first
    EXPECT_EQ(lines[3], "/1,5/x/");
    EXPECT_EQ(table.cell(0, 1), "1.5");
    lines = Lines{"other"};
    EXPECT_EQ(table.cell(1, 1), "x");
    table.setCell(1, 1, "y"); // a written cell in a shown row
    EXPECT_EQ(table.cell(0, 1), "1.5");
    EXPECT_EQ(table.cell(1, 1), "y");
}

} // namespace

namespace {

TEST(IsTeamFile, NeedsThreeLinesAndExactMarkers)
{
    const std::pair<Lines, bool> cases[] = {
        {{}, false},
        {{"1/"}, false},
        {{"1/", "/***/"}, false},
        {{"1/", "x", "/***/"}, true},
        {{"1/", "x", "y", "/***/"}, true},
        {{"1/ ", "x", "y", "/***/"}, false},
        {{"1/", "x", "y", "/***/ "}, false},
        {{"1/", "x", "y", " /***/"}, false},
        {{"1/", "x", "y", "/***/", ""}, false},
    };
    for (const auto &[lines, ok] : cases)
        EXPECT_EQ(isTeamFile(lines), ok) << testing::PrintToString(lines);
}

TEST(TeamOfLine, CutsIdAndName)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"/123/Alpha/x", "123", "Alpha"},
        {"/123/Alpha", "123", ""},
        {"abc", "", ""},
        {"/123", "", ""},
        {"X123/Alpha/", "123/Alpha", ""}, // the first character is skipped, never taken for a "/"
        {"X/123/Alpha/", "/123", "Alpha"},
        {"//Alpha/", "", "Alpha"},
        {"/1.2/F.C./r", "1.2", "F.C."},
        {"", "", ""},
    };
    for (const auto &[line, id, name] : cases) {
        const TeamIdentity t = teamOfLine(line);
        EXPECT_EQ(t.id, id) << line;
        EXPECT_EQ(t.name, name) << line;
    }
}

TEST(DateText, TakesCharactersTwoToEleven)
{
    EXPECT_EQ(dateTextOfLine("=01.07.2025 10:00"), "01.07.2025");
    EXPECT_EQ(dateTextOfLine("x01.07.2025"), "01.07.2025");
    EXPECT_EQ(dateTextOfLine("x01.07"), "01.07");
    EXPECT_EQ(dateTextOfLine("x"), "");
    EXPECT_EQ(dateTextOfLine(""), "");
}

TEST(DateKey, ReadsRealCalendarDaysOnly)
{
    const std::pair<const char *, int> good[] = {
        {"01.07.2025", 20250701}, {"29.02.2024", 20240229}, {"29.02.2000", 20000229},
        {"31.12.9999", 99991231}, {"01.01.0001", 10101},
    };
    for (const auto &[text, key] : good)
        EXPECT_EQ(dateKey(text), key) << text;

    for (const char *bad : {"31.02.2024", "29.02.1900", "29.02.2023", "00.00.0000", "01.13.2025",
                            "00.01.2025", "01.01.0000", "1.7.2025", "01/07/2025", "01.07.25",
                            "2025-07-01", "01.07.2025 ", "", "ab.cd.efgh", "+1.07.2025"}) {
        try {
            dateKey(bad);
            ADD_FAILURE() << bad;
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid date and time");
        }
    }
}

} // namespace
