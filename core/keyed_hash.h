#pragma once
// Hashes with a key drawn at random once per run, for the indexes over a
// team file's ids. With a fixed hash a file could be built whose ids all
// land in a few slots, and every lookup would walk them all: the pairing
// would grow with the square of the squad. A key the file cannot know makes
// such a file no worse than any other.

#include <cstddef>
#include <cstdint>
#include <string_view>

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

} // namespace squadlens
