/*
 * Checks the program's number texts: formatRounded's decimal comma, rounding, grouping and
 * exponent form, AddDots' dot grouping, and strToInt and strToFloat with their refusals and quoted
 * error texts. It also checks the roundedValue family, which works out the number a rounded text
 * stands for without writing the text. Two tests draw thousands of inputs from xorshift generators
 * with fixed seeds, so every run checks the same values. They compare the quick paths with
 * std::strtold and with reading back the formatted text.
 */
#include "core/numbers.h"

#include "core/error.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace squadlens;

namespace {

// decimals caps the digits after the comma and precision the significant digits: 12.34 at 2 and 1
// keeps "12" and pads it to "12,0".
struct RoundCase {
    float value;
    int precision, decimals;
    const char *text;
};

// Every example of the format, plus carries, grouping and the exponent form.
const RoundCase kRoundCases[] = {
    {1.25f, 2, 1, "1,3"},        {12.34f, 2, 1, "12,0"},     {0.25f, 2, 1, "0,3"},
    {-0.5f, 2, 1, "-0,5"},       {0.04f, 2, 1, "0,0"},       {-0.04f, 2, 1, "0,0"},
    {7.0f, 2, 1, "7,0"},         {150.0f, 2, 1, "1,5E2"},    {55.366665f, 5, 2, "55,37"},
    {0.5f, 5, 2, "0,50"},        {-0.42f, 5, 2, "-0,42"},    {0.004f, 5, 2, "0,00"},
    {0.006f, 5, 2, "0,01"},      {0.0f, 2, 1, "0,0"},        {-0.0f, 5, 2, "0,00"},
    {9.96f, 2, 1, "10,0"},       {99.96f, 2, 1, "1E2"},      {-150.0f, 2, 1, "-1,5E2"},
    {1.0f, 2, 1, "1,0"},         {0.95f, 2, 1, "0,9"},       {-0.05f, 2, 1, "-0,1"},
    {1234.5f, 5, 2, "1\xA0" "234,5" "0"}, {56789.0f, 5, 2, "56\xA0" "789,00"},
    {123456.0f, 5, 2, "1,2346E5"}, {54.35f, 5, 2, "54,35"},  {0.1f, 2, 1, "0,1"},
    {std::numeric_limits<float>::infinity(), 2, 1, "INF"},
    {-std::numeric_limits<float>::infinity(), 5, 2, "-INF"},
    {std::numeric_limits<float>::quiet_NaN(), 2, 1, "NAN"},
};

// Halves round away from zero, so 1.25 gives "1,3" and 0.25 gives "0,3". But 0.95f lies just below
// 0.95 and gives "0,9", and -0.05f lies just past -0.05 and gives "-0,1". When the integer digits
// outgrow the precision, 150 becomes "1,5E2", and 99.96 rounds to 100 and becomes "1E2". A
// negative value that rounds to zero loses its sign.
TEST(FormatRounded, WritesEveryCaseExactly)
{
    for (const auto &c : kRoundCases)
        EXPECT_EQ(formatRounded(c.value, c.precision, c.decimals), c.text)
            << c.value << " p=" << c.precision << " d=" << c.decimals;
}

// setlocale's result is copied at once because a later call may overwrite it; on the skip path
// both calls failed, so no locale changed.
TEST(FormatRounded, IgnoresTheProcessLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma here";
    EXPECT_EQ(formatAverage(55.366665f), "55,37");
    // The exponent spelling has no separator, so equality shows that the comma reading ignores the
    // locale's own decimal point.
    EXPECT_EQ(strToFloat("54,35"), strToFloat("5435e-2"));
    std::setlocale(LC_ALL, saved.c_str());
}

// Groups from the right and leaves a leading minus out of the count, even for text that is not
// digits.
TEST(AddDots, GroupsByThreeFromTheRight)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},         {"7", "7"},           {"123", "123"},         {"1234", "1.234"},
        {"123456", "123.456"}, {"1234567890", "1.234.567.890"}, {"-500", "-500"},
        {"-1500", "-1.500"}, {"-123456", "-123.456"}, {"-", "-"}, {"abcd", "a.bcd"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(AddDots(in), out) << in;
}

TEST(StrToInt, AcceptsSignAndDigitsWithinThirtyTwoBits)
{
    const std::pair<const char *, std::int32_t> good[] = {
        {"0", 0}, {"-0", 0}, {"+5", 5}, {"007", 7}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"+2147483647", 2147483647},
        // One and two characters take a quicker way; its edges.
        {"9", 9}, {"42", 42}, {"07", 7}, {"-1", -1}, {"+0", 0},
    };
    for (const auto &[text, v] : good)
        EXPECT_EQ(strToInt(text), v) << text;

    // '/' and ':' lie just below '0' and just above '9' in ASCII, testing both edges of the digit
    // range on the quick path and the full one.
    for (const char *bad : {"", "-", "+", " 1", "1 ", "2147483648", "-2147483649", "1,5", "+-1",
                            "$1F", "0x10", "99999999999999999999", "1e3",
                            "/", ":", "4a", "a4", "4:", "/4", "4 "})
        EXPECT_FALSE(tryStrToInt(bad).has_value()) << bad;
}

// A long text keeps its first 200 characters and "..." in the quote.
TEST(StrToInt, ErrorQuotesTheTextAndCutsALongOne)
{
    try {
        strToInt("abc");
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "«abc» не является целым числом");
    }
    try {
        strToInt(std::string(100000, '7') + "x");
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(std::string(e.what()), "«" + std::string(200, '7') + "...» не является целым числом");
    }
    try {
        strToInt("\xC8\xE2\xE0\xED"); // Windows-1251 text is quoted as UTF-8
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "«Иван» не является целым числом");
    }
}

// Blanks around the text, a bare leading or trailing comma and signed exponents are read; a point,
// a second comma and INF are refused.
TEST(StrToFloat, ReadsRatingsWithADecimalComma)
{
    const std::pair<const char *, long double> good[] = {
        {"54,35", 54.35L}, {"  -0,5 ", -0.5L}, {"+7", 7.0L}, {",5", 0.5L}, {"5,", 5.0L},
        {"1E2", 100.0L},   {"1,5e-1", 0.15L},  {"2E+3", 2000.0L},
    };
    for (const auto &[text, v] : good)
        EXPECT_EQ(strToFloat(text), v) << text;
    EXPECT_GT(strToFloat("1E4000"), 1e4000L / 10); // fine in extended precision

    for (const char *bad : {"", " ", ",", "54.35", "1,2,3", "1E", "E5", "--1", "1 2", "n/a", "INF",
                            "\xED\xEE\xE2\xE8\xF7\xEE\xEA"})
        EXPECT_FALSE(tryStrToFloat(bad).has_value()) << bad;
    try {
        strToFloat("54.35");
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "«54.35» не является числом");
    }
}

} // namespace

namespace {

// The quick exact reading and strtold must agree to the last bit.
TEST(StrToFloat, QuickReadingAgreesWithTheFullReader)
{
    // xorshift64 with a fixed seed makes 20000 texts of up to 17 digits, with the comma put
    // anywhere from the front to the end.
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::string digits = std::to_string(x % 100000000000000000ull);
        const std::size_t comma = x % (digits.size() + 1);
        std::string text = digits;
        text.insert(comma, ",");
        std::string c = digits;
        c.insert(comma, ".");
        // strtold reads the same digits with a point, giving the exact long double that the comma
        // text must match.
        const long double expected = std::strtold(("0" + c).c_str(), nullptr);
        EXPECT_EQ(strToFloat(text), expected) << text;
        // A leading minus must give exactly the negation.
        EXPECT_EQ(strToFloat("-" + text), -expected) << text;
    }
    EXPECT_EQ(strToFloat("0,1"), 0.1L);
    EXPECT_EQ(strToFloat("12345678901234567890,5"), 12345678901234567890.5L);
    // "-0" keeps its sign bit.
    EXPECT_TRUE(std::signbit(strToFloat("-0")));
}

} // namespace

namespace {

// The number a rounded text stands for is worked out without the text; it
// must be what reading the text gives, to the last bit, or none alike.
TEST(RoundedValue, IsWhatReadingTheRoundedTextGives)
{
    // The optionals are compared, so a text that tryStrToFloat refuses, such as a grouped "1
    // 234,50", "INF" or "NAN", must give nullopt from roundedValue too.
    const auto check = [](float v, int precision, int decimals) {
        const std::string text = formatRounded(v, precision, decimals);
        EXPECT_EQ(roundedValue(v, precision, decimals), tryStrToFloat(text)) << text;
    };
    for (const auto &c : kRoundCases)
        check(c.value, c.precision, c.decimals);
    // Floats of every size and sign, both formats.
    std::uint32_t x = 2463534242u;
    // The xorshift32 bits are copied into a float, covering every exponent and sign, NaNs and
    // infinities included.
    for (int i = 0; i < 100000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        float v;
        std::memcpy(&v, &x, sizeof v);
        check(v, 2, 1);
        check(v, 5, 2);
    }
    for (const float v : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), 0.05f, -0.05f, 999.995f, 99999.5f})
        for (const auto &[p, d] : {std::pair{2, 1}, std::pair{5, 2}})
            check(v, p, d);
    // Growths as real squads have them, and every float around the places
    // where the rounding turns, read the quick way.
    const auto growth = [](float v) {
        EXPECT_EQ(roundedGrowth(v), tryStrToFloat(formatGrowth(v))) << formatGrowth(v) << " " << v;
    };
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Growths step by 0.0001 from -200 to 200; the next line takes hundredths from -10 to 10,
        // lowered by up to 0.006.
        growth(static_cast<float>(static_cast<int>(x % 4000001) - 2000000) / 10000); // -200 to 200
        growth(static_cast<float>(static_cast<int>(x % 2001) - 1000) / 100 - static_cast<float>(x % 7) / 1000);
    }
    // Each turning point is walked 2000 floats up and 2000 down with nextafter, at both signs;
    // going down from 0.0f stays at zero.
    for (const float turn : {0.05f, 0.15f, 0.25f, 0.95f, 1.05f, 9.95f, 10.5f, 99.5f, 99.95f, 100.0f, 0.0f}) {
        float up = turn, down = turn;
        for (int step = 0; step < 2000; ++step) {
            growth(up);
            growth(-up);
            growth(down);
            growth(-down);
            up = std::nextafter(up, 1000.0f);
            down = std::nextafter(down, 0.0f);
        }
    }
    // A growth keeps two significant digits, so 1.25 reads back as 1.3, 1234.5 as 1200, and -0.04
    // as zero.
    EXPECT_EQ(roundedGrowth(1.25f), 1.3L);
    EXPECT_EQ(roundedGrowth(1234.5f), 1200.0L);
    EXPECT_EQ(roundedGrowth(-0.04f), 0.0L);
    EXPECT_EQ(roundedAverage(1234.5f), std::nullopt); // "1 234,50"
    EXPECT_EQ(roundedGrowth(std::numeric_limits<float>::infinity()), std::nullopt);
}

} // namespace
