#include "core/keyed_hash.h"

#include <random>

namespace squadlens {

const HashKey &runHashKey()
{
    static const HashKey key = [] {
        std::random_device device;
        const auto draw = [&] { return (std::uint64_t{device()} << 32) ^ device(); };
        HashKey k{};
        k.multiplier = draw() | 1;
        k.offset = draw();
        k.base = draw() % ((std::uint64_t{1} << 61) - 1);
        if (k.base < 256)
            k.base += 256;
        return k;
    }();
    return key;
}

std::uint64_t hashText(std::string_view text, const HashKey &k)
{
    constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
    const auto mulMod = [](std::uint64_t a, std::uint64_t b) {
        __extension__ typedef unsigned __int128 Wide;
        const Wide product = static_cast<Wide>(a) * b;
        std::uint64_t r = static_cast<std::uint64_t>(product & kPrime) + static_cast<std::uint64_t>(product >> 61);
        return r >= kPrime ? r - kPrime : r;
    };
    // Every byte counts one more than its value, so texts that differ only
    // by trailing NULs differ too; the length closes the polynomial.
    std::uint64_t h = 0;
    for (const char c : text) {
        h = mulMod(h, k.base) + static_cast<unsigned char>(c) + 1;
        if (h >= kPrime)
            h -= kPrime;
    }
    h = mulMod(h, k.base) + text.size() % kPrime;
    return h >= kPrime ? h - kPrime : h;
}

} // namespace squadlens
