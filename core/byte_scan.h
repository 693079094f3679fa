#pragma once
// Finding the few separators in long texts (line ends in a file, "/" in a
// player's line): sixteen bytes compared at once where the processor has
// SSE2 (every x86-64), one at a time elsewhere.

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace squadlens {

// Calls `found(i)` for each place i of `text` that holds `a` or `b`, in
// order, until `found` returns false.
template <typename Found>
void forEachByteOf(std::string_view text, char a, char b, Found &&found)
{
    const char *data = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a), wantB = _mm_set1_epi8(b);
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB))));
        for (; mask != 0; mask &= mask - 1)
            if (!found(i + static_cast<std::size_t>(__builtin_ctz(mask))))
                return;
    }
#endif
    for (; i < n; ++i)
        if ((data[i] == a || data[i] == b) && !found(i))
            return;
}

} // namespace squadlens
