#pragma once
// Paths are UTF-8 and cut by characters, not bytes: the path label and the
// team file expected in an archive.

#include <algorithm>
#include <string>
#include <vector>

namespace squadlens {

// Byte offsets of the characters of a UTF-8 text, and its end.
inline std::vector<std::size_t> charStarts(const std::string &s)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// `count` characters from character `from` (both counted from 0).
inline std::string charSubstr(const std::string &s, const std::vector<std::size_t> &starts, std::size_t from,
                              std::size_t count)
{
    const std::size_t length = starts.size() - 1;
    if (from >= length)
        return {};
    const std::size_t to = std::min(length, from + count);
    return s.substr(starts[from], starts[to] - starts[from]);
}

} // namespace squadlens
