#pragma once
// Hashes with a key drawn at random once per run, for the indexes over a
// team file's ids. With a fixed hash a file could be built whose ids all
// land in a few slots, and every lookup would walk them all: the pairing
// would grow with the square of the squad. A key the file cannot know makes
// such a file no worse than any other.

#include "core/huge_pages.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace squadlens {

struct HashKey {
    std::uint64_t multiplier; // odd
    std::uint64_t offset;
    std::uint64_t base;       // of the text polynomial, below 2^61 - 1
};

// Drawn from the system's random source on first use.
const HashKey &runHashKey();

// Slot of a 32-bit key in a table of 2^bits slots (1 <= bits <= 63):
// multiply-add-shift, which spreads any set of keys the file can choose.
inline std::size_t slotOfNumber(std::uint32_t key, const HashKey &k, int bits)
{
    return static_cast<std::size_t>((k.multiplier * key + k.offset) >> (64 - bits));
}

// A text as a polynomial in the key's base modulo 2^61 - 1: two different
// texts of n bytes agree for at most n of the 2^61 bases.
std::uint64_t hashText(std::string_view text, const HashKey &k);

// The one hash table of the core, under every index of ids or texts: open
// addressing over a power of two of slots, at most half full, a key's
// lookup starting at the slot the run's key gives its 32-bit number
// (slotOfNumber) and going on slot by slot. What a slot holds, and which
// slot ends a lookup (the key's own or an empty one), are the index's.
template <typename Slot>
class KeyedSlots {
public:
    // Room for `keys` keys, every slot `empty` (on huge pages where the
    // kernel agrees); what the slots held is handed back, for an index that
    // grows to put it again.
    std::vector<Slot> reset(std::size_t keys, const Slot &empty)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        resetSlots(m_slots, keys, empty);
        m_bits = std::countr_zero(m_slots.size());
        return old;
    }
    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }

    // The first slot from `number`'s own on for which `ends` holds; the
    // table must have a slot and, being at most half full, has one that
    // ends any lookup.
    template <typename Ends>
    std::size_t find(std::uint32_t number, Ends ends) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slotOfNumber(number, runHashKey(), m_bits);
        while (!ends(m_slots[i]))
            i = (i + 1) & mask;
        return i;
    }
    // A hint that `number` is looked up soon.
    void prefetch(std::uint32_t number) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[slotOfNumber(number, runHashKey(), m_bits)]);
    }

    Slot &operator[](std::size_t i) { return m_slots[i]; }
    const Slot &operator[](std::size_t i) const { return m_slots[i]; }

private:
    std::vector<Slot> m_slots;
    int m_bits = 1; // log2 of the slot count
};

// A text's number for KeyedSlots: its hash, both halves folded in.
inline std::uint32_t textNumber(std::uint64_t textHash)
{
    return static_cast<std::uint32_t>(textHash ^ (textHash >> 32));
}

} // namespace squadlens
