/*
 * Checks the report's text helpers by example. shownText turns cp1251 bytes into UTF-8 and draws
 * controls as pictures, and visibleText does the same for UTF-8 input, putting U+FFFD in place of
 * any byte that is not well-formed UTF-8. displayWidth counts characters, cssColour writes a
 * colour as hex, and cutToWidth trims a text to a width. Each parameterised suite prints its case
 * through caseName, so a failing case is named readably instead of as raw bytes.
 */
#include "report/cell_text.h"

#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

using namespace squadlens;
using namespace squadlens::report;

namespace {

// One shownText case holds the raw cp1251 input and the UTF-8 text it must become; operator<<
// gives gtest a printable name for it.
struct ShownCase {
    std::string cp1251, shown;
    friend std::ostream &operator<<(std::ostream &o, const ShownCase &c)
    {
        return o << squadlens::test::caseName(c.cp1251);
    }
};

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, IsUtf8WithControlCharactersMadeVisible)
{
    EXPECT_EQ(shownText(GetParam().cp1251), GetParam().shown);
}

// The cases cover empty input, plain ASCII that passes unchanged, and tab, CR, LF, NUL, ESC and
// DEL, each turned into its control picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownText,
    testing::Values(ShownCase{"", ""}, ShownCase{"GK 59,20", "GK 59,20"},
                    ShownCase{"\xC8\xE2\xE0\xED \xB8\xA8", "Иван ёЁ"},
                    ShownCase{"\x80\x88\xB9\xA0", "Ђ€№\u00A0"},
                    ShownCase{"a\tb\r\n", "a␉b␍␊"}, ShownCase{std::string("\0\x1B\x7F", 3), "␀␛␡"},
                    // 0x98 is U+0098, a C1 control: shown as the replacement character.
                    ShownCase{"\x98", "\uFFFD"}));

// Width is counted in characters, not bytes: "покинул клуб" is 23 bytes of UTF-8 but has width 12,
// and a control picture counts as one. A colour is two lowercase hex digits per channel, so Rgb{1,
// 2, 255} gives #0102ff.
TEST(CellText, WidthCountsCharactersAndColoursAreHex)
{
    EXPECT_EQ(displayWidth(""), 0u);
    EXPECT_EQ(displayWidth("n/a"), 3u);
    EXPECT_EQ(displayWidth("покинул клуб"), 12u);
    EXPECT_EQ(displayWidth("a␉b€"), 4u);
    EXPECT_EQ(cssColour(PaleGreen), "#baf0b3");
    EXPECT_EQ(cssColour(PaleRed), "#ffb0b0");
    EXPECT_EQ(cssColour(clGreen), "#008000");
    EXPECT_EQ(cssColour(Rgb{1, 2, 255}), "#0102ff");
}

} // namespace

namespace {

struct VisibleCase {
    std::string utf8;
    // When this is false a line feed becomes a picture like any other control; when true it passes
    // through unchanged, while CR is still drawn.
    bool keepLineFeeds;
    std::string shown;
    friend std::ostream &operator<<(std::ostream &o, const VisibleCase &c)
    {
        return o << squadlens::test::caseName(c.utf8) << (c.keepLineFeeds ? " keeping line feeds" : "");
    }
};

class VisibleText : public testing::TestWithParam<VisibleCase> {};

// Terminal escapes in a team name or a message must reach no terminal raw.
TEST_P(VisibleText, ShowsControlsAsPicturesKeepingLineFeedsOnlyWhenAsked)
{
    EXPECT_EQ(visibleText(GetParam().utf8, GetParam().keepLineFeeds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleText,
    testing::Values(VisibleCase{"Заречье от 01.07.2025", false, "Заречье от 01.07.2025"},
                    VisibleCase{"\x1B]0;pwned\x07", false, "␛]0;pwned␇"},
                    VisibleCase{"\x1B[2J", true, "␛[2J"},
                    VisibleCase{"a\nb\r", false, "a␊b␍"}, VisibleCase{"a\nb\r", true, "a\nb␍"},
                    VisibleCase{"\u009B2J\u0085", false, "\uFFFD2J\uFFFD"},
                    VisibleCase{"\u00A0№", false, "\u00A0№"}, VisibleCase{"\x7F", false, "␡"},
                    // Bytes that are no UTF-8: a raw CSI, a cut sequence, an overlong
                    // "/", a surrogate, a stray continuation byte.
                    VisibleCase{"a\x9B" "2Jb", false, "a\uFFFD2Jb"}, VisibleCase{"a\xD0", false, "a\uFFFD"},
                    VisibleCase{"\xC0\xAF", false, "\uFFFD\uFFFD"},
                    VisibleCase{"\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"},
                    VisibleCase{"\x80x", false, "\uFFFDx"},
                    // Direction controls and line separators as their numbers.
                    VisibleCase{"cod\u202Etad.exe", false, "cod<U+202E>tad.exe"},
                    VisibleCase{"\u2067x\u2069\u200F\u061C", false, "<U+2067>x<U+2069><U+200F><U+061C>"},
                    VisibleCase{"a\u2028b\u2029", true, "a<U+2028>b<U+2029>"},
                    // Well-formed characters of every length stay.
                    VisibleCase{"Aд€😀", false, "Aд€😀"}));

// A text that fits is kept whole. A longer one keeps width minus one characters and adds an
// ellipsis, so the result is exactly the width: "Иванов" at 5 keeps four letters, and at width 1
// only the ellipsis is left.
TEST(CutToWidth, KeepsShortTextsAndEndsLongOnesInAnEllipsisAtTheWidth)
{
    EXPECT_EQ(cutToWidth("", 5), "");
    EXPECT_EQ(cutToWidth("Иванов", 6), "Иванов");
    EXPECT_EQ(cutToWidth("Иванов", 5), "Иван…");
    EXPECT_EQ(cutToWidth("abcdef", 1), "…");
    EXPECT_EQ(displayWidth(cutToWidth(std::string(100000, 'x'), 40)), 40u);
}

} // namespace
