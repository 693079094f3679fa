#pragma once
// Where a season keeps its players' figures: each player's appearances one
// after another, each written as what changed since his appearance before,
// in a chain of small chunks of its own. A week changes few of a player's
// 27 figures, and those by little, so an appearance mostly takes some ten
// bytes where its numbers take 64; a season of 52 weeks of 100 000 players
// then stays well under a hundred megabytes. A figure the file spells
// otherwise than as its number is kept as its text, whole, in the
// appearance itself.
//
// Chains are written in the order the season takes its files and read from
// their start: a player's series, or all players side by side date by date
// (one reader per player, each moving on when his next date comes).

#include "core/team_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens::season_store {

// Figure slots: 0 the rating, 1 the value, 2 the salary, 3 + k skill k.
inline constexpr int kSlots = 3 + kSkillCount;

// A player's figures at one date as numbers: the rating as its code
// (hundredths * 4 + the decimals its text shows: 0, 1 or 2), money and skills
// as they are; kText (kTextSkill for a skill) in a slot kept as a text.
struct Figures {
    std::int32_t rating = 0, value = 0, salary = 0;
    std::int16_t skills[kSkillCount] = {};
};
inline constexpr std::int32_t kText = INT32_MIN;
inline constexpr std::int16_t kTextSkill = INT16_MIN;

// Whether slot `slot` of `f` is kept as a text.
inline bool isText(const Figures &f, int slot)
{
    switch (slot) {
    case 0: return f.rating == kText;
    case 1: return f.value == kText;
    case 2: return f.salary == kText;
    default: return f.skills[slot - 3] == kTextSkill;
    }
}

// One appearance: the place of its file in the order the season took them,
// the name and position (references into the season's pool of texts),
// the figures, and the texts of the slots kept as texts.
struct Appearance {
    std::int32_t file = -1;
    std::uint32_t name = 0, position = 0;
    Figures figures;
};

// Appends to `out` appearance `next` as the change from `last` (nothing
// before a chain's first appearance: `last` null); `texts` holds the text of
// each slot kept as a text, in slot order.
void encode(std::string &out, const Appearance *last, const Appearance &next, const std::string_view *texts);

// Chunks of 64 bytes, each the next one's index and 60 bytes of a chain.
class ChunkStore {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::size_t kPayload = 60;

    // Where a chain is: its first chunk, and for appending its last and how
    // much of that is used; `appearances` counts them.
    struct Chain {
        std::uint32_t head = kNone, tail = kNone;
        std::uint32_t appearances = 0;
        std::uint8_t used = 0;
    };

    void append(Chain &chain, std::string_view bytes);
    // The chain's chunks go back to the store for other chains; the chain is empty.
    void release(Chain &chain);

    // Reads a chain from its start, appearance by appearance.
    class Reader {
    public:
        Reader() = default;
        Reader(const ChunkStore &store, const Chain &chain) : m_store(&store), m_left(chain.appearances)
        {
            if (chain.head != kNone)
                moveTo(chain.head);
        }
        bool atEnd() const { return m_left == 0; }
        // The next appearance into `a`, which holds the one before (or is
        // fresh for the first); the texts of its slots kept as texts go to
        // `texts`, slot by slot (their views are valid until `texts` changes).
        void next(Appearance &a, std::string &texts, std::string_view (&views)[kSlots]);

    private:
        void moveTo(std::uint32_t chunk)
        {
            const Chunk &c = m_store->chunk(chunk);
            m_at = c.bytes;
            m_end = c.bytes + kPayload;
            m_next = c.next;
        }
        unsigned char byte()
        {
            if (m_at == m_end)
                moveTo(m_next);
            return static_cast<unsigned char>(*m_at++);
        }
        // The next `n` bytes appended to `out`, a chunk's part at a time.
        void append(std::string &out, std::size_t n)
        {
            while (n > 0) {
                if (m_at == m_end)
                    moveTo(m_next);
                const std::size_t part = std::min(n, static_cast<std::size_t>(m_end - m_at));
                out.append(m_at, part);
                m_at += part;
                n -= part;
            }
        }
        void bytes(unsigned char *to, std::size_t n)
        {
            if (static_cast<std::size_t>(m_end - m_at) >= n) {
                std::memcpy(to, m_at, n);
                m_at += n;
                return;
            }
            for (std::size_t i = 0; i < n; ++i)
                to[i] = byte();
        }
        std::uint64_t varint()
        {
            unsigned char b = byte();
            std::uint64_t v = b & 0x7F;
            for (int shift = 7; b >= 0x80; shift += 7) {
                b = byte();
                v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            }
            return v;
        }

        const ChunkStore *m_store = nullptr;
        const char *m_at = nullptr, *m_end = nullptr; // in the chunk being read
        std::uint32_t m_next = kNone;                 // the chunk after it
        std::uint32_t m_left = 0;
    };

private:
    struct Chunk {
        std::uint32_t next;
        char bytes[kPayload];
    };
    static_assert(sizeof(Chunk) == 64, "a chunk is a cache line");
    static constexpr int kBlockBits = 14; // 16 384 chunks, 1 MiB a block

    const Chunk &chunk(std::uint32_t i) const { return m_blocks[i >> kBlockBits][i & ((1u << kBlockBits) - 1)]; }
    Chunk &chunk(std::uint32_t i) { return m_blocks[i >> kBlockBits][i & ((1u << kBlockBits) - 1)]; }
    std::uint32_t allocate();

    std::vector<std::unique_ptr<Chunk[]>> m_blocks;
    std::uint32_t m_count = 0;      // chunks handed out from the blocks
    std::uint32_t m_free = kNone;   // chunks given back, linked by `next`
};

} // namespace squadlens::season_store
