/*
 * Checks plainDecimal, which accepts only the text std::to_string writes for a 32-bit value, and
 * IdIndex, which links the rows of one table column that hold the same plain number into chains,
 * each row knowing the first of its chain.
 */
#include "core/id_index.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace squadlens;

namespace {

TEST(PlainDecimal, OnlyTextsAsToStringWritesThem)
{
    const std::pair<const char *, std::optional<std::int32_t>> cases[] = {
        {"0", 0},          {"17", 17},         {"-5", -5},          {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"-0", std::nullopt}, {"007", std::nullopt}, {"+5", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"2147483648", std::nullopt}, {"12345678901", std::nullopt},
        {"1 ", std::nullopt}, {"1a", std::nullopt},
    };
    for (const auto &[text, value] : cases) {
        EXPECT_EQ(plainDecimal(text), value) << text;
        if (value) {
            // The round trip shows that an accepted text is exactly the canonical spelling, which
            // is why "-0", "007" and "+5" must be refused even though they name numbers.
            EXPECT_EQ(std::to_string(*value), text);
        }
    }
}

TEST(IdIndex, ChainsRowsOfANumberAndKnowsEachRowsFirst)
{
    // Row 0 is the header; "+5" and "x" spell no plain number.
    const char *ids[] = {"", "5", "7", "5", "x", "+5", "5"};
    TextTable table(1, 7);
    for (int row = 1; row < 7; ++row)
        table.setCell(0, row, ids[row]);
    IdIndex index(table, 0);

    EXPECT_EQ(index.first(5), 1);
    EXPECT_EQ(index.first(7), 2);
    EXPECT_EQ(index.first(8), -1);
    // Rows 1, 3 and 6 hold 5 and chain in that order; row 2's 7 stands alone, so its next is -1.
    EXPECT_EQ(index.next(1), 3);
    EXPECT_EQ(index.next(3), 6);
    EXPECT_EQ(index.next(6), -1);
    EXPECT_EQ(index.next(2), -1);
    for (int row : {1, 3, 6})
        EXPECT_EQ(index.firstOf(row, 5), 1) << row;
    EXPECT_EQ(index.firstOf(2, 7), 2);

    // Indexed by row, each entry is the next row of the same number or -1; row 0 and rows 4 and 5,
    // which hold no plain number, get -1 too.
    const std::vector<std::int32_t> chains = std::move(index).takeChains();
    EXPECT_EQ(chains, (std::vector<std::int32_t>{-1, 3, -1, 6, -1, -1, -1}));
}

} // namespace
