#pragma once
// Table text for people to read (the text and HTML reports): Windows-1251
// turned into UTF-8, with control characters made visible so that a team
// file can neither break the layout nor send terminal escapes.

#include "core/paint_rules.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace squadlens::report {

// toUtf8, except that C0 controls and DEL become their control pictures
// (TAB is U+2409 "␉") and the one C1 control of the code page, byte 0x98,
// becomes U+FFFD.
std::string shownText(std::string_view cp1251Text);
// The same, appended to `out`.
void appendShownText(std::string &out, std::string_view cp1251Text);

// The same, escaped for HTML (as htmlEscape escapes it), appended to `out`
// in one pass.
void appendShownHtml(std::string &out, std::string_view cp1251Text);

// The same for a UTF-8 text, such as a message quoting a file's text, a
// team label or a file's name: controls become their pictures, except LF
// when `keepLineFeeds` (a message of two lines stays two lines); a byte
// that is no character of well-formed UTF-8 becomes U+FFFD; the controls
// of text direction (U+202E and its kin) and the line and paragraph
// separators are shown as their numbers, "<U+202E>", so that none can
// reorder or break what a terminal or a page shows.
std::string visibleText(std::string_view utf8Text, bool keepLineFeeds = false);

// At most `width` columns: a longer text keeps its first width - 1
// characters and ends in "…". For the aligned text report, whose columns are
// as wide as their widest cell: a huge name must not widen every row.
std::string cutToWidth(std::string_view utf8Text, std::size_t width);

// Columns a UTF-8 text takes in a terminal: one per code point. That holds
// for everything shownText gives and for the program's own Russian texts,
// none of which holds a wide or combining character.
std::size_t displayWidth(std::string_view utf8Text);

// "#rrggbb".
std::string cssColour(Rgb colour);

} // namespace squadlens::report
