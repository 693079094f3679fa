#include "tools/report/cell_text.h"

#include "core/cp1251.h"

namespace squadlens::report {
std::string shownText(std::string_view cp1251Text)
{
    std::string out;
    out.reserve(cp1251Text.size() * 2);
    for (const char byte : cp1251Text) {
        const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(byte));
        if (c < 0x20)
            appendUtf8(out, 0x2400 + c);
        else if (c == 0x7F)
            appendUtf8(out, 0x2421);
        else if (c >= 0x80 && c < 0xA0)
            appendUtf8(out, 0xFFFD);
        else
            appendUtf8(out, c);
    }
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
    for (const char byte : utf8Text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++width;
    return width;
}

std::string cssColour(Rgb colour)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (const std::uint8_t v : {colour.r, colour.g, colour.b}) {
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
    return out;
}

} // namespace squadlens::report
