#pragma once
// Number reading and writing for texts of the team files and result tables
// (Windows-1251, "," as the decimal separator).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace squadlens {

// An optional "+" or "-", then one or more ASCII digits, nothing else, within
// the 32-bit signed range.
std::optional<std::int32_t> tryStrToIntAnyForm(std::string_view text);
// The same, with a skill's one or two digits read in line: the reports read
// millions of them.
inline std::optional<std::int32_t> tryStrToInt(std::string_view text)
{
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    if (text.size() == 2 && digit(text[0]) < 10 && digit(text[1]) < 10)
        return static_cast<std::int32_t>(digit(text[0]) * 10 + digit(text[1]));
    if (text.size() == 1 && digit(text[0]) < 10)
        return static_cast<std::int32_t>(digit(text[0]));
    return tryStrToIntAnyForm(text);
}
// The same, the number in `value` (0 for none) and whether there is one: for
// loops over many figures, where an optional would be kept in memory and
// read back at a stall every time.
inline bool tryStrToInt(std::string_view text, std::int32_t &value)
{
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    if (text.size() == 2 && digit(text[0]) < 10 && digit(text[1]) < 10) {
        value = static_cast<std::int32_t>(digit(text[0]) * 10 + digit(text[1]));
        return true;
    }
    if (text.size() == 1 && digit(text[0]) < 10) {
        value = static_cast<std::int32_t>(digit(text[0]));
        return true;
    }
    const auto v = tryStrToIntAnyForm(text);
    value = v.value_or(0);
    return v.has_value();
}
// The same; "«<text>» не является целым числом" otherwise.
std::int32_t strToInt(std::string_view text);

// A rating: optional blanks around it, an optional sign, digits with at most
// one "," (digits on at least one side), an optional exponent (E or e, an
// optional sign, digits). Read into 80-bit extended precision.
std::optional<long double> tryStrToFloat(std::string_view text);
// The same; "«<text>» не является числом" otherwise.
long double strToFloat(std::string_view text);

// The rounded decimal format: precision p (significant digits), d decimals.
// Growth is written with p = 2, d = 1, averages with p = 5, d = 2.
// "," separates decimals; averages of 1000 and more group their integer part
// with the no-break space (0xA0). A value not finite is "INF", "-INF", "NAN".
// The values are single precision, so a double holds them exactly and its
// 18 significant digits are those of the value itself.
std::string formatRounded(double value, int precision, int decimals);
inline std::string formatGrowth(float v) { return formatRounded(v, 2, 1); }
inline std::string formatAverage(float v) { return formatRounded(v, 5, 2); }

// The number that formatRounded's text stands for, as tryStrToFloat would
// read that text, worked out from the value without writing it: "1,3" is
// 1.3, "1,2E3" 1200, "0,0" 0. None where that reading finds no number: a
// value not finite ("INF", "NAN") and a grouped integer part ("1 234,50").
std::optional<long double> roundedValue(float value, int precision, int decimals);
std::optional<long double> roundedGrowth(float v); // roundedValue(v, 2, 1), quick for real growths
inline std::optional<long double> roundedAverage(float v) { return roundedValue(v, 5, 2); }

// Groups a whole-number text by three with "." counted from the right; a
// leading "-" is set aside. The characters are grouped as they stand. The two
// marker texts come back unchanged.
std::string AddDots(std::string_view text);
// The same into `out`, which keeps its room: no allocation once it is big
// enough.
void AddDots(std::string_view text, std::string &out);

} // namespace squadlens
