/*
 * Turns Windows-1251 and UTF-8 text into UTF-8 that shows every control. A 256-entry table, built
 * once, gives each code-page byte its shown UTF-8; appendShownText, appendShownHtml and shownText
 * copy runs of printable ASCII whole and look up only the other bytes. visibleText instead decodes
 * UTF-8 itself and handles malformed bytes, C0 and C1 controls and the layout controls one by one.
 * cutToWidth and displayWidth count one column per UTF-8 lead byte, and cssColour writes a colour
 * as lowercase hex.
 */
#include "report/cell_text.h"

#include "core/cp1251.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace squadlens::report {
namespace {

// Each byte as shown, in UTF-8 (at most three bytes), made once.
struct Shown {
    // Three bytes hold the UTF-8 of any BMP character, and every entry is one: a control picture,
    // U+FFFD or a Windows-1251 character.
    char bytes[3];
    std::uint8_t size;
};
const std::array<Shown, 256> &shownBytes()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::array<Shown, 256> table = [] {
        std::array<Shown, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(b));
            std::string utf8;
            // C0 controls map to the pictures at U+2400 + c, so byte 0x09 (TAB) becomes U+2409 and
            // 0x00 becomes U+2400; DEL becomes U+2421 and anything in the C1 range becomes U+FFFD.
            if (c < 0x20)
                appendUtf8(utf8, 0x2400 + c);
            else if (c == 0x7F)
                appendUtf8(utf8, 0x2421);
            else if (c >= 0x80 && c < 0xA0)
                appendUtf8(utf8, 0xFFFD);
            else
                appendUtf8(utf8, c);
            Shown &s = t[static_cast<std::size_t>(b)];
            // copy writes at most three bytes and returns how many it wrote, which becomes the
            // entry's size.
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
    // Example: "A\tB" copies "A", appends the table's picture of 0x09, then copies "B" as the next
    // run.
    for (std::size_t i = 0; i < cp1251Text.size();) {
        // Runs of printable ASCII are copied whole.
        std::size_t plain = i;
        while (plain < cp1251Text.size() && static_cast<unsigned char>(cp1251Text[plain]) >= 0x20 &&
               static_cast<unsigned char>(cp1251Text[plain]) < 0x7F)
            ++plain;
        out.append(cp1251Text.data() + i, plain - i);
        // Leave here instead of indexing the table, because plain equals the size when the text
        // ends in a printable run.
        if (plain == cp1251Text.size())
            break;
        const Shown &s = shown[static_cast<unsigned char>(cp1251Text[plain])];
        out.append(s.bytes, s.size);
        i = plain + 1;
    }
}

void appendShownHtml(std::string &out, std::string_view cp1251Text)
{
    // Each byte as shown and escaped: a character reference for the five
    // that HTML escapes (all ASCII, so never a byte of a shown picture).
    struct Html {
        char bytes[6];
        std::uint8_t size;
    };
    // Built once from shownBytes; the longest entry, "&quot;", fills all six bytes.
    static const std::array<Html, 256> html = [] {
        std::array<Html, 256> t{};
        const auto &shown = shownBytes();
        for (int b = 0; b < 256; ++b) {
            std::string_view text(shown[static_cast<std::size_t>(b)].bytes, shown[static_cast<std::size_t>(b)].size);
            switch (b) {
            case '&': text = "&amp;"; break;
            case '<': text = "&lt;"; break;
            case '>': text = "&gt;"; break;
            case '"': text = "&quot;"; break;
            case '\'': text = "&#39;"; break;
            default: break;
            }
            Html &h = t[static_cast<std::size_t>(b)];
            h.size = static_cast<std::uint8_t>(text.copy(h.bytes, sizeof h.bytes));
        }
        return t;
    }();
    // Must leave out exactly the bytes that the table rewrites: the five escaped characters are
    // taken out of the printable range so that they go through the table.
    const auto plain = [](unsigned char c) {
        return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    };
    for (std::size_t i = 0; i < cp1251Text.size();) {
        std::size_t end = i;
        while (end < cp1251Text.size() && plain(static_cast<unsigned char>(cp1251Text[end])))
            ++end;
        out.append(cp1251Text.data() + i, end - i);
        if (end == cp1251Text.size())
            break;
        const Html &h = html[static_cast<unsigned char>(cp1251Text[end])];
        out.append(h.bytes, h.size);
        i = end + 1;
    }
}

std::string shownText(std::string_view cp1251Text)
{
    std::string out;
    // Twice the input, because a Cyrillic code-page byte takes two UTF-8 bytes; a picture takes
    // three and may still grow the string.
    out.reserve(cp1251Text.size() * 2);
    appendShownText(out, cp1251Text);
    return out;
}

namespace {

// The character that starts at text[i] and the bytes it takes, or nothing
// for a byte that starts no well-formed UTF-8 sequence (a stray
// continuation byte, an overlong form, a surrogate, a cut sequence).
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return std::pair{char32_t{lead}, std::size_t{1}};
    std::size_t size = 0;
    char32_t c = 0, least = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 only code
    // points past U+10FFFF, so both fall to the else.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text starts no character.
    if (i + size > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < size; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        // For "Ж" (D0 96), c starts at 0xD0 & 0x1F = 0x10 and becomes 0x10 << 6 | 0x16 = 0x416.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // least rejects overlong forms: E0 80 80 builds c = 0, which is below 0x800.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return std::pair{c, size};
}

// The controls of text direction and the separators of lines and
// paragraphs: invisible, yet they reorder or break what follows them.
bool isLayoutControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

} // namespace

std::string visibleText(std::string_view utf8Text, bool keepLineFeeds)
{
    std::string out;
    out.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        const auto decoded = decodeUtf8(utf8Text, i);
        // Only one byte is replaced before decoding is tried again, so one bad byte cannot swallow
        // the well-formed character after it.
        if (!decoded) {
            appendUtf8(out, 0xFFFD); // a byte that is no character: 0x9B is a terminal's CSI
            ++i;
            continue;
        }
        const auto [c, size] = *decoded;
        if (c == '\n' && keepLineFeeds) {
            out += '\n';
        } else if (c < 0x20) {
            appendUtf8(out, 0x2400 + c);
        } else if (c == 0x7F) {
            appendUtf8(out, 0x2421);
        } else if (c >= 0x80 && c < 0xA0) {
            appendUtf8(out, 0xFFFD); // a C1 control: ESC's eight-bit forms among them
        } else if (isLayoutControl(c)) {
            char mark[16];
            // The largest layout control is U+2069, so the mark "<U+2069>" takes eight characters
            // plus the NUL, well inside the buffer.
            std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(c));
            out += mark;
        } else {
            out.append(utf8Text.substr(i, size));
        }
        i += size;
    }
    return out;
}

std::string cutToWidth(std::string_view utf8Text, std::size_t width)
{
    // A width of 0 leaves the text whole. So does std::string::npos, because no displayWidth
    // exceeds it.
    if (width == 0 || displayWidth(utf8Text) <= width)
        return std::string(utf8Text);
    std::size_t chars = 0, end = 0;
    // The loop stops at the lead byte of character number width - 1, so width - 1 whole characters
    // stay: with width 5, "abcdefgh" becomes "abcd…", which is five columns.
    for (; end < utf8Text.size(); ++end) {
        if ((static_cast<unsigned char>(utf8Text[end]) & 0xC0) != 0x80) {
            if (chars == width - 1)
                break;
            ++chars;
        }
    }
    return std::string(utf8Text.substr(0, end)) + "…";
}

std::size_t displayWidth(std::string_view utf8Text)
{
    std::size_t width = 0;
    // Counts every byte that is not of the form 10xxxxxx, which gives one per code point of
    // well-formed UTF-8.
    for (const char byte : utf8Text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++width;
    return width;
}

std::string cssColour(Rgb colour)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    // Each 8-bit channel gives two hex digits: {255, 128, 0} becomes "#ff8000".
    for (const std::uint8_t v : {colour.r, colour.g, colour.b}) {
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
    return out;
}

} // namespace squadlens::report
