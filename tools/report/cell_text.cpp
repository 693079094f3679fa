/*
 * Turns Windows-1251 bytes and UTF-8 into text that can be printed without acting on a terminal or
 * a page, and measures and cuts UTF-8 by code points. appendShownText copies runs of printable
 * ASCII as they are and maps every other byte through a 256-entry table built once, on first use.
 * visibleText does the same job for text that is already UTF-8.
 */
#include "tools/report/cell_text.h"

#include "core/cp1251.h"

#include <array>
#include <cstdint>

namespace squadlens::report {
namespace {

// Each byte as shown, in UTF-8 (at most three bytes), made once.
struct Shown {
    char bytes[3];
    std::uint8_t size;
};
const std::array<Shown, 256> &shownBytes()
{
    // Control codes become their Unicode control pictures (U+2400 plus the code, U+2421 for DEL),
    // and code points in the C1 range become U+FFFD; copy keeps at most the three bytes an entry
    // holds.
    static const std::array<Shown, 256> table = [] {
        std::array<Shown, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(b));
            std::string utf8;
            if (c < 0x20)
                appendUtf8(utf8, 0x2400 + c);
            else if (c == 0x7F)
                appendUtf8(utf8, 0x2421);
            else if (c >= 0x80 && c < 0xA0)
                appendUtf8(utf8, 0xFFFD);
            else
                appendUtf8(utf8, c);
            Shown &s = t[static_cast<std::size_t>(b)];
            s.size = static_cast<std::uint8_t>(utf8.copy(s.bytes, 3));
        }
        return t;
    }();
    return table;
}

} // namespace

void appendShownText(std::string &out, std::string_view cp1251Text)
{
    const auto &shown = shownBytes();
    for (std::size_t i = 0; i < cp1251Text.size();) {
        // Runs of printable ASCII are copied whole.
        std::size_t plain = i;
        while (plain < cp1251Text.size() && static_cast<unsigned char>(cp1251Text[plain]) >= 0x20 &&
               static_cast<unsigned char>(cp1251Text[plain]) < 0x7F)
            ++plain;
        out.append(cp1251Text.data() + i, plain - i);
        if (plain == cp1251Text.size())
            break;
        const Shown &s = shown[static_cast<unsigned char>(cp1251Text[plain])];
        out.append(s.bytes, s.size);
        i = plain + 1;
    }
}

std::string shownText(std::string_view cp1251Text)
{
    std::string out;
    out.reserve(cp1251Text.size() * 2);
    appendShownText(out, cp1251Text);
    return out;
}

std::string visibleText(std::string_view utf8Text, bool keepLineFeeds)
{
    std::string out;
    out.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8Text[i]);
        if (byte == '\n' && keepLineFeeds) {
            out += '\n';
        } else if (byte < 0x20) {
            appendUtf8(out, 0x2400 + byte);
        } else if (byte == 0x7F) {
            appendUtf8(out, 0x2421);
        } else if (byte == 0xC2 && i + 1 < utf8Text.size() &&
                   static_cast<unsigned char>(utf8Text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8Text[i + 1]) < 0xA0) {
            appendUtf8(out, 0xFFFD); // a C1 control: ESC's eight-bit forms among them
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string cutToWidth(std::string_view utf8Text, std::size_t width)
{
    if (width == 0 || displayWidth(utf8Text) <= width)
        return std::string(utf8Text);
    std::size_t chars = 0, end = 0;
    for (; end < utf8Text.size(); ++end) {
        if ((static_cast<unsigned char>(utf8Text[end]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the width-th code point, so that with the ellipsis the
            // result is exactly width code points: "abcdef" cut to 4 gives "abc…", width 1 gives
            // "…" alone, and width 0 never cuts.
            if (chars == width - 1)
                break;
            ++chars;
        }
    }
    return std::string(utf8Text.substr(0, end)) + "…";
}

std::size_t displayWidth(std::string_view utf8Text)
{
    // Counts the bytes that are not continuation bytes (10xxxxxx), which is one per code point.
    std::size_t width = 0;
    for (const char byte : utf8Text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++width;
    return width;
}

std::string cssColour(Rgb colour)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    // Two lowercase hex digits per channel: {255, 0, 16} gives "#ff0010".
    for (const std::uint8_t v : {colour.r, colour.g, colour.b}) {
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
    return out;
}

} // namespace squadlens::report
