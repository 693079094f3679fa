#pragma once
// The long part of a report (a section for every chooser entry) formatted a
// block of entries at a time on two threads and written out in order: a
// worker formats the odd blocks while this thread formats and writes the
// even ones. At most three blocks are held at once, so the report still
// streams, and its bytes are the same as from one thread.

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace squadlens::report {

// A block is some hundreds of KB of report: chooser entries' sections, or
// rows of a table.
inline constexpr int kEntriesPerBlock = 256;
inline constexpr int kRowsPerBlock = 4096;

// Calls `format(begin, end, text)` to append entries begin to end - 1 to an
// empty `text`, and `write(text)` for each block in the order of the
// entries. Below four blocks all of it runs on this thread. An exception of
// either leaves it, after the worker has stopped; a block after a failed one
// is never written.
template <typename Format, typename Write>
void formatBlocksInOrder(int count, int blockSize, Format &&format, Write &&write)
{
    const int blocks = count <= 0 ? 0 : (count - 1) / blockSize + 1;
    const auto formatBlock = [&](int block, std::string &text) {
        text.clear();
        format(block * blockSize, std::min(count, (block + 1) * blockSize), text);
    };
    std::string text;
    if (blocks < 4) {
        for (int block = 0; block < blocks; ++block) {
            formatBlock(block, text);
            write(std::string_view(text));
        }
        return;
    }

    // The worker's two blocks in turn: block 2i + 1 goes to slot i % 2.
    struct Slot {
        std::string text;
        bool ready = false; // formatted and not yet written: the worker keeps off it
    };
    Slot slots[2];
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            for (int block = 1; block < blocks; block += 2) {
                Slot &slot = slots[(block / 2) % 2];
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop || !slot.ready; });
                    if (stop)
                        return;
                }
                formatBlock(block, slot.text);
                {
                    const std::lock_guard lock(mutex);
                    slot.ready = true;
                }
                changed.notify_all();
            }
        } catch (...) {
            {
                const std::lock_guard lock(mutex);
                failure = std::current_exception();
            }
            changed.notify_all();
        }
    });
    const auto stopWorker = [&] {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        worker.join();
    };
    try {
        for (int block = 0; block < blocks; ++block) {
            if (block % 2 == 0) {
                formatBlock(block, text);
                write(std::string_view(text));
                continue;
            }
            Slot &slot = slots[(block / 2) % 2];
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return slot.ready || failure; });
                if (!slot.ready)
                    std::rethrow_exception(failure);
            }
            write(std::string_view(slot.text));
            {
                const std::lock_guard lock(mutex);
                slot.ready = false;
            }
            changed.notify_all();
        }
    } catch (...) {
        stopWorker();
        throw;
    }
    stopWorker();
}

} // namespace squadlens::report
