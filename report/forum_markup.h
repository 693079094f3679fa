#pragma once
// Tables for a forum post or a chat: BBCode ([table][tr][td]…, header cells
// bold, a change coloured green or red as the pages colour it) or Markdown
// (a pipe table). The report tool writes whole reports this way, and the
// window copies a table's rows this way; both through this one writer.
//
// Every text is escaped for its markup: a player named "[url=…]" or holding
// "|" can neither break the table nor add markup of his own.

#include "core/paint_rules.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens::report {

enum class Markup { BBCode, Markdown };

// The colour a cell takes in a post: that of the page's meaning, a rise on
// green and a fall on red (whichever way the table counts better).
enum class Tone { Plain, Good, Bad };
// A page's painting of a cell, as a tone: PaleGreen is good, PaleRed bad.
Tone toneOf(const CellPaint &paint);

struct ForumCell {
    std::string text; // UTF-8, as shown
    Tone tone = Tone::Plain;
    bool strong = false; // bold, as a marked value is drawn
};

// A UTF-8 text made safe inside a cell of `markup`: line ends become
// spaces; in BBCode a "[" can open no tag; in Markdown "|", "\" and the
// characters that format are escaped with "\".
std::string forumEscape(Markup markup, std::string_view utf8Text);

// One table, written a row at a time, so that no table is held whole.
class ForumTable {
public:
    // The first row is the header: bold in BBCode, the pipe table's head in
    // Markdown, where `aligns` gives each column's alignment.
    ForumTable(Markup markup, std::ostream &out, const std::vector<std::string> &header,
               const std::vector<Align> &aligns);
    void row(const std::vector<ForumCell> &cells);
    // Closes the table ([/table] in BBCode). Every table must be finished.
    void finish();
    ForumTable(const ForumTable &) = delete;
    ForumTable &operator=(const ForumTable &) = delete;

private:
    Markup m_markup;
    std::ostream &m_out;
    std::string m_line;
    bool m_finished = false;
};

// A line of bold text above a table ("[b]…[/b]" or "**…**"), escaped.
void writeForumHeading(Markup markup, std::string_view utf8Text, std::ostream &out);

} // namespace squadlens::report
