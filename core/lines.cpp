/*
 * Builds and edits Lines: one shared byte buffer plus 32-bit spans into it. split hands the whole
 * text over once, while push_back and set append to the buffer's end. Each editing method first
 * calls detach, so a buffer that a table holds through buffer() is copied rather than changed.
 */
#include "core/lines.h"

#include "core/byte_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace squadlens {

Lines::Lines(std::initializer_list<std::string_view> lines)
{
    for (std::string_view line : lines)
        push_back(line);
}

Lines::Span Lines::span(std::size_t begin, std::size_t length)
{
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    // The second test subtracts so that begin + length cannot wrap: with begin 4294967290, the
    // largest length allowed is 5.
    if (begin > kMax || length > kMax - begin)
        throw std::length_error("Lines: a text of 4 GiB or more");
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(length)};
}

Lines Lines::split(std::string bytes)
{
    // Bytes from the first NUL on are dropped before splitting, so "a\nb\0c" gives the lines "a"
    // and "b".
    const auto nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);

    Lines lines;
    const std::size_t n = bytes.size();
    span(0, n); // refuses a text too long for the spans before any work
    const char *data = bytes.data();
    std::size_t start = 0;
    forEachByteOf(bytes, '\r', '\n', [&](std::size_t i) {
        if (i < start)
            return true; // the LF of a CR LF
        lines.m_spans.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
        // After the CR of a CR LF, start jumps past the LF, so the LF's own callback sees i <
        // start and adds no empty line: "a\r\nb" gives "a" and "b".
        start = data[i] == '\r' && i + 1 < n && data[i + 1] == '\n' ? i + 2 : i + 1;
        return true;
    });
    if (start < n)
        lines.m_spans.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(n - start)});
    *lines.m_bytes = std::move(bytes);
    return lines;
}

void Lines::push_back(std::string_view line)
{
    detach();
    m_spans.push_back(span(m_bytes->size(), line.size()));
    m_bytes->append(line);
}

void Lines::reserve(std::size_t lines, std::size_t bytes)
{
    detach();
    m_spans.reserve(m_spans.size() + lines);
    m_bytes->reserve(m_bytes->size() + bytes);
}

void Lines::clear()
{
    m_bytes = std::make_shared<std::string>();
    m_spans.clear();
}

void Lines::set(std::size_t i, std::string_view text)
{
    detach();
    // The old text stays in the buffer unused; only the span moves to the appended copy.
    m_spans[i] = span(m_bytes->size(), text.size());
    m_bytes->append(text);
}

void Lines::replaceFrom(std::size_t first, char from, char to)
{
    if (first >= size())
        return;
    detach();
    char *data = m_bytes->data();
    for (std::size_t i = first; i < size(); ++i) {
        char *p = data + m_spans[i].begin;
        char *const end = p + m_spans[i].length;
        while ((p = static_cast<char *>(std::memchr(p, from, static_cast<std::size_t>(end - p)))) != nullptr)
            *p++ = to;
    }
}

void Lines::detach()
{
    if (m_bytes.use_count() > 1)
        m_bytes = std::make_shared<std::string>(*m_bytes);
}

bool operator==(const Lines &a, const Lines &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace squadlens
