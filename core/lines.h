#pragma once
// The lines of a team file: one shared buffer with the file's bytes and where
// each line begins and ends in it. Tables cut from the lines show their
// fields in place, without copies, and keep the buffer alive.

#include "core/byte_scan.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens {

class Lines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const Lines *lines, std::size_t i) : m_lines(lines), m_i(i) {}
        std::string_view operator*() const { return (*m_lines)[m_i]; }
        const_iterator &operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { auto c = *this; ++m_i; return c; }
        const_iterator &operator--() { --m_i; return *this; }
        const_iterator operator+(difference_type n) const { return {m_lines, m_i + static_cast<std::size_t>(n)}; }
        const_iterator operator-(difference_type n) const { return {m_lines, m_i - static_cast<std::size_t>(n)}; }
        difference_type operator-(const const_iterator &o) const
        {
            return static_cast<difference_type>(m_i) - static_cast<difference_type>(o.m_i);
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }

    private:
        const Lines *m_lines = nullptr;
        std::size_t m_i = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    Lines() = default;
    Lines(std::initializer_list<std::string_view> lines);

    // Lines end at CR LF, a lone CR or a lone LF; a last line without a line
    // end is a line too, an empty tail after the last line end adds none, and
    // a NUL byte ends the text.
    static Lines split(std::string bytes);

    std::size_t size() const { return m_spans.size(); }
    bool empty() const { return m_spans.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(*m_bytes).substr(m_spans[i].begin, m_spans[i].length);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view line);
    // Room for `lines` more lines of `bytes` bytes together.
    void reserve(std::size_t lines, std::size_t bytes);
    void clear();
    // Replaces the text of line i.
    void set(std::size_t i, std::string_view text);
    // Every byte `from` of lines `first` to the last becomes `to`, in place.
    void replaceFrom(std::size_t first, char from, char to);

    // The buffer and where line i begins in it, for tables that show fields
    // of the lines. Changing the lines later never changes what such a table
    // shows: a shared buffer is copied first.
    std::shared_ptr<const std::string> buffer() const { return m_bytes; }
    std::size_t offset(std::size_t i) const { return m_spans[i].begin; }

    friend bool operator==(const Lines &a, const Lines &b);

private:
    // 32-bit places keep a million-line file's spans at 8 MB; a text of
    // 4 GiB or more is refused (a team file is capped far below that).
    struct Span {
        std::uint32_t begin;
        std::uint32_t length;
    };
    static Span span(std::size_t begin, std::size_t length);
    void detach();

    std::shared_ptr<std::string> m_bytes = std::make_shared<std::string>();
    std::vector<Span> m_spans;
};

// The lines Lines::split cuts a text into, for a text that comes in pieces
// and is never held whole: each line is handed on as soon as its end is
// seen, the last one (without a line end) at finish(). A line that spans
// pieces is gathered in a buffer of the splitter's own.
class LineSplitter {
public:
    // Calls `line(text)` for each line that ends in `piece`; `text` is valid
    // during the call only.
    template <typename Line>
    void feed(std::string_view piece, Line &&line)
    {
        if (m_ended)
            return;
        // A NUL byte ends the text.
        if (const auto nul = piece.find('\0'); nul != std::string_view::npos) {
            piece = piece.substr(0, nul);
            m_ended = true;
        }
        std::size_t start = 0;
        if (m_afterCr && !piece.empty()) {
            if (piece[0] == '\n')
                start = 1; // the LF of a CR LF cut between pieces
            m_afterCr = false;
        }
        const std::size_t n = piece.size();
        forEachByteOf(piece, '\r', '\n', [&](std::size_t i) {
            if (i < start)
                return true; // the LF of a CR LF
            if (m_held.empty()) {
                line(piece.substr(start, i - start));
            } else {
                m_held.append(piece.substr(start, i - start));
                line(std::string_view(m_held));
                m_held.clear();
            }
            if (piece[i] == '\r' && i + 1 == n)
                m_afterCr = true;
            start = piece[i] == '\r' && i + 1 < n && piece[i + 1] == '\n' ? i + 2 : i + 1;
            return true;
        });
        if (start < n)
            m_held.append(piece.substr(start));
    }

    // The text's last line, when it has no line end.
    template <typename Line>
    void finish(Line &&line)
    {
        if (!m_held.empty())
            line(std::string_view(m_held));
        m_held.clear();
    }

private:
    std::string m_held;    // the start of a line that began in an earlier piece
    bool m_afterCr = false; // the last piece ended in CR
    bool m_ended = false;   // a NUL byte was met
};

} // namespace squadlens
