#include "report/blocks_in_order.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace squadlens::report {
namespace {

// Entry k as "k,": the written text shows every entry once, in order.
void appendEntries(int begin, int end, std::string &text)
{
    for (int k = begin; k < end; ++k)
        text += std::to_string(k) + ',';
}

std::string entriesUpTo(int count)
{
    std::string all;
    appendEntries(0, count, all);
    return all;
}

TEST(BlocksInOrder, WriteEveryEntryOnceInOrderWhateverTheCount)
{
    // One thread below four blocks, two from four on; odd counts leave a
    // short last block on either thread.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}, {16, 3},
                                         {1000, 7}, {1001, 1}, {5000, 256}};
    for (const auto &[count, perBlock] : cases) {
        std::string written;
        int writes = 0;
        formatBlocksInOrder(count, perBlock, appendEntries, [&](std::string_view text) {
            written += text;
            ++writes;
        });
        EXPECT_EQ(written, entriesUpTo(count)) << count << " by " << perBlock;
        EXPECT_EQ(writes, (count + perBlock - 1) / perBlock) << count << " by " << perBlock;
    }
}

TEST(BlocksInOrder, StopAtAFailingBlockOnEitherThread)
{
    // Blocks of 2 entries: block 3 (entries 6 and 7) is the worker's, block
    // 4 this thread's. Nothing from the failing block on is written.
    for (const int failing : {3, 4}) {
        std::string written;
        const auto format = [&](int begin, int end, std::string &text) {
            if (begin == failing * 2)
                throw std::runtime_error("block " + std::to_string(failing));
            appendEntries(begin, end, text);
        };
        try {
            formatBlocksInOrder(40, 2, format, [&](std::string_view text) { written += text; });
            ADD_FAILURE() << "no exception for block " << failing;
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), "block " + std::to_string(failing));
        }
        EXPECT_EQ(written, entriesUpTo(failing * 2));
    }
}

TEST(BlocksInOrder, AFailedWriteStopsTheWorker)
{
    // The output fails on its third block; the worker, blocked on its full
    // slots, must end too, or this would never return.
    std::vector<std::string> written;
    try {
        formatBlocksInOrder(100000, 1, appendEntries, [&](std::string_view text) {
            if (written.size() == 2)
                throw std::runtime_error("disk full");
            written.emplace_back(text);
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()), "disk full");
    }
    EXPECT_EQ(written, (std::vector<std::string>{"0,", "1,"}));
}

} // namespace
} // namespace squadlens::report
