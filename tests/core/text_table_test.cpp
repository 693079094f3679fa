#include "core/text_table.h"

#include "core/team_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace squadlens;

namespace {

// Cells written again and again, in written and shown rows, read back as a
// plain map of the last texts says; so does a copy.
TEST(TextTable, KeepsTheLastTextOfEveryCellThroughAnyNumberOfWrites)
{
    Lines lines{"/a/bb/ccc/", "/d//e/"};
    TextTable table(4, 6);
    cutPlayerLine(lines, 0, table, 1);
    std::map<std::pair<int, int>, std::string> expected{{{0, 1}, "a"}, {{1, 1}, "bb"}, {{2, 1}, "ccc"}};
    std::uint64_t x = 12345;
    for (int i = 0; i < 300000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        const int col = static_cast<int>((x >> 33) % 4), row = static_cast<int>((x >> 40) % 6);
        const std::string text((x >> 50) % 40, static_cast<char>('a' + i % 26));
        table.setCell(col, row, text);
        expected[{col, row}] = text;
        if (i % 50000 == 0)
            cutPlayerLine(lines, 1, table, 2); // a shown row again
        if (i % 50000 == 0)
            expected[{0, 2}] = "d", expected[{1, 2}] = "", expected[{2, 2}] = "e", expected[{3, 2}] = "";
    }
    const TextTable copy = table;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            const auto it = expected.find({c, r});
            const std::string want = it == expected.end() ? "" : it->second;
            ASSERT_EQ(table.cell(c, r), want) << c << "," << r;
            ASSERT_EQ(copy.cell(c, r), want) << c << "," << r;
        }
}

} // namespace

namespace {

// Reading a run of cells at once gives what reading them one by one gives,
// for shown rows short and long, written and empty rows, and past the table.
TEST(TextTable, CellsInOneStepAreTheCellsOneByOne)
{
    std::string full = "/";
    for (int f = 0; f < kPlayerColumns + 2; ++f)
        full += std::string(static_cast<std::size_t>(f % 4), static_cast<char>('a' + f % 26)) + "/";
    Lines lines{full, "/a/bb//ccc/d/", "/e/", "/" + std::string(300, 'x') + "/y/"};
    TextTable table(kPlayerColumns, 7);
    for (std::size_t l = 0; l < lines.size(); ++l)
        cutPlayerLine(lines, l, table, static_cast<int>(l) + 1); // the last: too long a field for a shown row
    table.setCell(2, 5, "written");
    for (int row = -1; row <= 7; ++row)
        for (int first : {-1, 0, 1, 2, 3, 4, 5, 20, 21, 40, 44, 45, 46})
            for (std::size_t count : {0, 1, 2, 3, 6, 24, 30}) {
                std::vector<std::string_view> out(count, "stale");
                table.cells(row, first, out);
                for (std::size_t k = 0; k < count; ++k)
                    ASSERT_EQ(out[k], table.cell(first + static_cast<int>(k), row))
                        << "row " << row << " first " << first << " k " << k;
            }
}

} // namespace
