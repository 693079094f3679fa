#pragma once
// Work side by side on two threads, for big squads only: below some tens of
// thousands of rows a thread costs more than it saves. Two independent
// pieces of work (the two files, the two passes of a summary) go through
// `bothSides`; one walk through a table's rows goes through `overRows`,
// which splits it in halves and merges what they found in the rows' order.

#include <cstddef>
#include <exception>
#include <thread>
#include <type_traits>
#include <utility>

namespace squadlens {

inline constexpr std::size_t kParallelSize = 20000;

// True for a table of so many rows that two threads pay.
constexpr bool worthTwoThreads(std::size_t rows)
{
    return rows >= kParallelSize;
}

// Runs `first`, then `second`; in parallel, `first` on a thread of its own,
// when asked. Both have ended when it returns; an exception of either leaves
// it, the first's before the second's.
template <typename First, typename Second>
void bothSides(bool parallel, First &&first, Second &&second)
{
    if (!parallel) {
        first();
        second();
        return;
    }
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            first();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    try {
        second();
    } catch (...) {
        thread.join();
        if (failure)
            std::rethrow_exception(failure);
        throw;
    }
    thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

// `work(begin, end)` over the rows [0, size), returning what it found: a big
// table's two halves side by side, the first on a thread of its own, then
// `merge(first, std::move(second))` folds the second half's result into the
// first's, which is returned; a small table in one call. Either way each row
// is read once, and the results meet in the rows' order.
template <typename Work, typename Merge>
auto overRows(std::size_t size, Work &&work, Merge &&merge)
{
    using Result = std::invoke_result_t<Work &, std::size_t, std::size_t>;
    if (!worthTwoThreads(size))
        return Result(work(std::size_t{0}, size));
    const std::size_t half = size / 2;
    Result first, second;
    bothSides(
        true, [&] { first = work(std::size_t{0}, half); }, [&] { second = work(half, size); });
    merge(first, std::move(second));
    return first;
}

} // namespace squadlens
