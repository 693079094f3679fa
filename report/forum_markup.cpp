/*
 * Writes tables as BBCode or Markdown. forumEscape makes each text safe, appendCell wraps one cell
 * in its markup, and ForumTable writes the header when it is built, then one line for each row
 * call, using m_line as the line's buffer. finish must come last: it closes a BBCode table and
 * does nothing the second time.
 */
#include "report/forum_markup.h"

namespace squadlens::report {
namespace {

// After "[", a zero-width space: the bracket shows as it is and no tag name
// can follow it.
constexpr std::string_view kNoTag = "\u200B";

void appendCell(std::string &line, Markup markup, const ForumCell &cell, bool header)
{
    const std::string text = forumEscape(markup, cell.text);
    // An empty cell gets no bold, and further down no colour, so no empty markup pair is ever
    // written.
    const bool strong = header || (cell.strong && !text.empty());
    if (markup == Markup::Markdown) {
        line += ' ';
        // The head row is bold of itself.
        const bool stars = strong && !header;
        if (stars)
            line += "**";
        // A lone space lets an empty Markdown cell read "|  |" and not "||".
        line += text.empty() ? std::string_view(" ") : std::string_view(text);
        if (stars)
            line += "**";
        line += " |";
        return;
    }
    line += "[td]";
    if (strong)
        line += "[b]";
    if (cell.tone != Tone::Plain && !text.empty())
        line += cell.tone == Tone::Good ? "[color=green]" : "[color=red]";
    line += text;
    if (cell.tone != Tone::Plain && !text.empty())
        line += "[/color]";
    if (strong)
        line += "[/b]";
    line += "[/td]";
}

} // namespace

Tone toneOf(const CellPaint &paint)
{
    if (paint.background == PaleGreen)
        return Tone::Good;
    if (paint.background == PaleRed)
        return Tone::Bad;
    return Tone::Plain;
}

std::string forumEscape(Markup markup, std::string_view utf8Text)
{
    std::string out;
    out.reserve(utf8Text.size());
    // Going byte by byte is enough: every byte of a multi-byte UTF-8 character is 0x80 or more, so
    // it matches none of the ASCII cases.
    for (const char c : utf8Text) {
        // A line end inside a cell would break a pipe table's row; both markups turn it into a
        // space.
        if (c == '\r' || c == '\n') {
            out += ' ';
            continue;
        }
        if (markup == Markup::BBCode) {
            out += c;
            // Example: "[url=x]" becomes "[", then U+200B, then "url=x]".
            if (c == '[')
                out += kNoTag;
            continue;
        }
        switch (c) {
        case '\\': case '|': case '`': case '*': case '_': case '[': case ']': case '<': case '>': case '#':
        case '~': case '!':
            out += '\\';
            break;
        default: break;
        }
        out += c;
    }
    return out;
}

ForumTable::ForumTable(Markup markup, std::ostream &out, const std::vector<std::string> &header,
                       const std::vector<Align> &aligns)
    : m_markup(markup), m_out(out)
{
    if (markup == Markup::BBCode)
        m_out << "[table]\n";
    m_line = markup == Markup::BBCode ? "[tr]" : "|";
    for (const auto &text : header)
        appendCell(m_line, markup, {text, Tone::Plain}, true);
    m_line += markup == Markup::BBCode ? "[/tr]\n" : "\n";
    if (markup == Markup::Markdown) {
        m_line += '|';
        for (std::size_t col = 0; col < header.size(); ++col) {
            // A column with no alignment given is left-aligned: aligns {Left, Right} under three
            // headers give "| --- | ---: | --- |".
            const Align a = col < aligns.size() ? aligns[col] : Align::Left;
            m_line += a == Align::Right ? " ---: |" : a == Align::Center ? " :---: |" : " --- |";
        }
        m_line += '\n';
    }
    m_out << m_line;
}

void ForumTable::row(const std::vector<ForumCell> &cells)
{
    m_line = m_markup == Markup::BBCode ? "[tr]" : "|";
    for (const auto &cell : cells)
        appendCell(m_line, m_markup, cell, false);
    m_line += m_markup == Markup::BBCode ? "[/tr]\n" : "\n";
    m_out << m_line;
}

void ForumTable::finish()
{
    // The flag makes a second finish write nothing.
    if (m_finished)
        return;
    m_finished = true;
    if (m_markup == Markup::BBCode)
        m_out << "[/table]\n";
}

void writeForumHeading(Markup markup, std::string_view utf8Text, std::ostream &out)
{
    const std::string text = forumEscape(markup, utf8Text);
    if (markup == Markup::BBCode)
        out << "[b]" << text << "[/b]\n";
    else
        out << "**" << text << "**\n";
}

} // namespace squadlens::report
