#include "core/parallel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace squadlens {
namespace {

// Every row once, in the rows' order, whatever the split.
TEST(OverRows, ReadsEveryRowOnceAndMergesInOrder)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kParallelSize - 1, kParallelSize,
                                   kParallelSize + 1, 3 * kParallelSize + 7}) {
        const std::vector<std::size_t> rows = overRows(
            size,
            [](std::size_t begin, std::size_t end) {
                std::vector<std::size_t> part(end - begin);
                std::iota(part.begin(), part.end(), begin);
                return part;
            },
            [](std::vector<std::size_t> &first, std::vector<std::size_t> &&second) {
                first.insert(first.end(), second.begin(), second.end());
            });
        std::vector<std::size_t> expected(size);
        std::iota(expected.begin(), expected.end(), std::size_t{0});
        EXPECT_EQ(rows, expected) << size << " rows";
    }
}

// A failure of the first half is the one that leaves, though the second
// half failed too: it is the earlier in the rows' order.
TEST(OverRows, TheFirstHalfsFailureLeavesFirst)
{
    const auto failing = [](std::size_t begin, std::size_t) -> int {
        throw std::runtime_error(begin == 0 ? "first" : "second");
    };
    try {
        overRows(2 * kParallelSize, failing, [](int &, int &&) {});
        FAIL() << "no failure left";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

} // namespace
} // namespace squadlens
