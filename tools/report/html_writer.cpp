/*
 * Writes a comparison as an HTML page: a heading of the two team names, the summary strip, the
 * rating, value and salary tables, SVG bar charts of the stayed players' changes, and a skills
 * table for each chooser entry. writeHtmlPage writes just one of those tables instead. Every table
 * goes through writeTable, which asks a callback for one row of cell texts at a time. It converts
 * each cell from Windows-1251, escapes it, and styles each body cell from the paint rule that
 * summaryDrawCell or skillsDrawCell gives. Table rows are built in a string and written in chunks,
 * with the stream's locale set to the classic one while the page is written.
 */
#include "tools/report/writers.h"

#include "core/numbers.h"
#include "core/cell_texts.h"
#include "core/language.h"
#include "core/overview.h"
#include "tools/report/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <locale>
#include <optional>
#include <vector>

namespace squadlens::report {
namespace {

// The grid's default painting: white cells with black text, the header row in
// the button face colour, text from the cell's left edge.
constexpr const char *kStyle = R"(body { font-family: "DejaVu Sans", Tahoma, Arial, sans-serif; font-size: 13px; margin: 16px; color: #000000; background-color: #ffffff; }
h1 { font-size: 18px; }
h2 { font-size: 15px; margin: 20px 0 4px; }
h3 { font-size: 13px; margin: 12px 0 4px; }
table { border-collapse: collapse; }
th, td { border: 1px solid #a0a0a0; padding: 1px 4px; white-space: nowrap; text-align: left; color: #000000; background-color: #ffffff; }
th { background-color: #f0f0f0; font-weight: normal; }
svg { display: block; margin: 4px 0 12px; }
.players { display: flex; flex-wrap: wrap; gap: 0 24px; }
svg text { font-size: 12px; fill: #000000; }
)";

// Appends the colour as #rrggbb, the same form cssColour returns.
void appendColour(std::string &out, Rgb colour)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    for (const std::uint8_t v : {colour.r, colour.g, colour.b}) {
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
}

// A cell's style attribute from its paint rule; nothing when it has none.
void appendStyle(std::string &out, const CellPaint &paint)
{
    // The attribute is opened first and taken back if no rule adds anything: Redraw::Aligned with
    // Align::Right and no colours gives ` style="text-align:right;"`, while other redraw modes
    // with no colours give nothing.
    const std::size_t start = out.size();
    out += " style=\"";
    const std::size_t empty = out.size();
    if (paint.redraw == Redraw::Aligned)
        out += paint.align == Align::Right    ? "text-align:right;"
               : paint.align == Align::Center ? "text-align:center;"
                                              : "text-align:left;";
    if (paint.text) {
        out += "color:";
        appendColour(out, *paint.text);
        out += ';';
    }
    if (paint.background) {
        out += "background-color:";
        appendColour(out, *paint.background);
        out += ';';
    }
    if (out.size() == empty)
        out.resize(start);
    else
        out += '"';
}

// A table cell's Windows-1251 text, shown and escaped.
void appendCellText(std::string &out, std::string_view cp1251Text, std::string &scratch)
{
    // scratch holds the UTF-8 form and is reused across cells, so each cell does not need a string
    // of its own.
    scratch.clear();
    appendShownText(scratch, cp1251Text);
    appendHtmlEscaped(out, scratch);
}

// A table's cells, made on demand: its rows and a row's `cols` texts.
using RowCells = std::function<void(int row, std::string_view *cells)>;

template <typename Paint>
void writeTable(int rows, int cols, const RowCells &rowCells, const int *widths, const char *cssClass, Paint paint,
                std::ostream &out)
{
    // cells holds kPairingColumns views, so cols must not exceed that number; each view is read
    // before the next rowCells call, which may overwrite the text it points into.
    std::string_view cells[kPairingColumns];
    std::string text, scratch;
    text += "<table class=\"";
    text += cssClass;
    text += "\">\n<colgroup>";
    for (int col = 0; col < cols; ++col)
        text += "<col style=\"width:" + std::to_string(widths[col]) + "px\">";
    text += "</colgroup>\n<thead><tr>";
    // Row 0 is the header, written as th cells with no paint rule; body rows start at 1, so rows
    // counts the header too.
    rowCells(0, cells);
    for (int col = 0; col < cols; ++col) {
        text += "<th>";
        appendCellText(text, cells[col], scratch);
        text += "</th>";
    }
    text += "</tr></thead>\n<tbody>\n";
    for (int row = 1; row < rows; ++row) {
        rowCells(row, cells);
        text += "<tr>";
        for (int col = 0; col < cols; ++col) {
            const std::string_view cell = cells[col];
            text += "<td";
            appendStyle(text, paint(col, row, cell));
            text += '>';
            appendCellText(text, cell, scratch);
            text += "</td>";
        }
        text += "</tr>\n";
        // Past 64 KiB (1 << 16 bytes), the buffered rows go to the stream, which bounds the memory
        // a large table needs to about one chunk plus a row.
        if (text.size() > (1 << 16)) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
        }
    }
    text += "</tbody>\n</table>\n";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void writeSummary(const char *id, std::string_view caption, SummaryTable kind, const ReportData &data, std::ostream &out)
{
    out << "<section id=\"" << id << "\">\n<h2>" << caption << "</h2>\n";
    RowTexts texts;
    writeTable(
        summaryRowCount(&data.c()), kSummaryColumns,
        [&](int row, std::string_view *cells) {
            // texts outlives the row, so the views copied out of texts.cell stay valid while
            // writeTable writes that row.
            summaryRow(&data.c(), kind, data.dates, row, texts);
            std::copy(std::begin(texts.cell), std::end(texts.cell), cells);
        },
        kSummaryTableWidths, "summary",
        [kind](int col, int row, std::string_view text) { return summaryDrawCell(kind, col, row, text); }, out);
    out << "</section>\n";
}

// One chooser entry's heading and skills table.
void writeSkills(const ReportData &data, int entry, std::string (&scratch)[kSkillsColumns], std::ostream &out)
{
    const Comparison &c = data.c();
    const std::string chooser = chooserText(c, entry);
    // scratch gives each column its own string, so all of a row's views stay valid together; the
    // caller passes it in so its storage is reused from entry to entry.
    const SkillRows rows = c.skills(entry);
    // The chooser text is in Windows-1251 like the cells, so it is converted before it is escaped.
    out << "<h3>" << htmlEscape(shownText(chooser)) << "</h3>\n";
    writeTable(
        kSkillsRows, kSkillsColumns,
        [&](int row, std::string_view *cells) {
            for (int col = 0; col < kSkillsColumns; ++col)
                cells[col] = skillsCell(&c, &rows, data.dates, col, row, scratch[col]);
        },
        kSkillsTableWidths, "skills",
        [&chooser](int col, int row, std::string_view text) { return skillsDrawCell(col, row, text, chooser); },
        out);
}

// name and label are already converted to UTF-8 and only need escaping; background is the change
// cell's paint, which decides the bar's colour and whether the bar is drawn.
struct Bar {
    std::string name;   // UTF-8
    std::string label;  // the change as the table writes it (UTF-8)
    long double amount; // its number
    std::optional<Rgb> background;
};

// One bar per paired player, from his change as the table shows it: the
// rating's growth as rounded there, the money's exact difference.
std::vector<Bar> barsOf(const ReportData &data, SummaryTable kind)
{
    std::vector<Bar> bars;
    const Comparison &c = data.c();
    RowTexts texts;
    for (std::size_t i = 0; i < c.rows().size(); ++i) {
        const PairRow &pair = c.rows()[i];
        // Only pairs with Status::Stayed have a change; row is i + 1 because row 0 of the summary
        // table is its header.
        if (pair.status != Status::Stayed)
            continue;
        const int row = static_cast<int>(i) + 1;
        summaryRow(&c, kind, data.dates, row, texts);
        const std::string_view change = texts.cell[4];
        std::optional<long double> amount;
        if (kind == SummaryTable::Rating) {
            // Rating bars parse the change text itself, so the bar and the table agree on
            // rounding.
            amount = tryStrToFloat(change);
        } else {
            const PairTexts t = pairTexts(c, pair);
            // For money the first operand is widened to std::int64_t, so the difference is taken
            // in 64 bits; a cell that does not parse counts as 0.
            amount = static_cast<long double>(std::int64_t{tryStrToInt(t.cell[6]).value_or(0)} -
                                              tryStrToInt(t.cell[5]).value_or(0));
        }
        // A change that parses to nothing, infinity or NaN gives no bar, so no bar gets an
        // unusable length.
        if (!amount || !std::isfinite(*amount))
            continue;
        bars.push_back({shownText(texts.cell[0]), shownText(change), *amount,
                        summaryDrawCell(kind, 4, row, change).background});
    }
    return bars;
}

// A horizontal bar chart around a zero line in the middle: good changes in
// PaleGreen edged clGreen, bad ones in PaleRed edged clRed, as the change
// column paints them; an unpainted (zero) change has no bar.
void writeChart(std::string_view caption, const std::vector<Bar> &bars, std::ostream &out)
{
    constexpr int kRow = 18, kTop = 8, kNames = 220, kPlot = 560, kLabels = 110;
    constexpr int kWidth = kNames + kPlot + kLabels;
    // Example: three bars give a height of 8 * 2 + 18 * 3 = 70; names end at x = 214, the zero
    // line is at 220 + 280 = 500, and labels start at 786.
    const int height = kTop * 2 + kRow * static_cast<int>(bars.size());
    long double largest = 0;
    for (const Bar &bar : bars)
        largest = std::max(largest, std::fabs(bar.amount));
    const double zero = kNames + kPlot / 2.0;
    const double longest = kPlot / 2.0 - 4;

    out << "<h3>" << caption << "</h3>\n<svg class=\"chart\" width=\"" << kWidth << "\" height=\""
        << height << "\" viewBox=\"0 0 " << kWidth << ' ' << height << "\" role=\"img\" aria-label=\""
        << caption << "\">\n";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar &bar = bars[i];
        const int top = kTop + kRow * static_cast<int>(i);
        const int baseline = top + kRow - 5;
        out << "<text x=\"" << kNames - 6 << "\" y=\"" << baseline << "\" text-anchor=\"end\">"
            << htmlEscape(bar.name) << "</text>";
        // Only a bar with a nonzero amount is drawn, so largest is above zero here and the
        // division below is defined.
        if (bar.background && bar.amount != 0) {
            // A bar not painted PaleGreen gets the red edge.
            const bool good = *bar.background == PaleGreen;
            // A share of the largest change, so any finite amount gives a sane length.
            const double share = static_cast<double>(std::fabs(bar.amount) / largest);
            // Example: largest 40 and amount -10 give share 0.25 and length 0.25 * 276 = 69, drawn
            // from x = 431 up to the zero line; a length under one pixel is raised to 1 so that a
            // tiny change stays visible.
            const double length = std::max(1.0, share * longest);
            const double x = bar.amount < 0 ? zero - length : zero;
            out << "<rect x=\"" << x << "\" y=\"" << top + 2 << "\" width=\"" << length
                << "\" height=\"" << kRow - 4 << "\" fill=\"" << cssColour(*bar.background)
                << "\" stroke=\"" << cssColour(good ? clGreen : clRed) << "\"/>";
        }
        out << "<text x=\"" << kNames + kPlot + 6 << "\" y=\"" << baseline << "\">"
            << htmlEscape(bar.label) << "</text>\n";
    }
    // The zero line runs from y = kTop / 2 to height - kTop / 2, so it is drawn even when the list
    // is empty.
    out << "<line x1=\"" << zero << "\" y1=\"" << kTop / 2 << "\" x2=\"" << zero << "\" y2=\""
        << height - kTop / 2 << "\" stroke=\"" << cssColour(clGray) << "\"/>\n</svg>\n";
}

} // namespace

void appendHtmlEscaped(std::string &out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t plain = i;
        // Runs without any of the five special characters are copied whole: `a<b` gives `a&lt;b`,
        // and a single quote becomes &#39; so that attribute values in either kind of quotes stay
        // closed.
        while (plain < text.size() && text[plain] != '&' && text[plain] != '<' && text[plain] != '>' &&
               text[plain] != '"' && text[plain] != '\'')
            ++plain;
        out.append(text.data() + i, plain - i);
        if (plain == text.size())
            break;
        switch (text[plain]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += "&#39;"; break;
        }
        i = plain + 1;
    }
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendHtmlEscaped(out, text);
    return out;
}

void writeHtml(const ReportData &data, std::ostream &target)
{
    // Numbers in attributes must not follow whatever locale the caller's
    // stream carries (no "1,024" for a height).
    const std::locale previous = target.imbue(std::locale::classic());
    std::ostream &out = target;
    // Team names are made visible before they are escaped, so control bytes in them show as
    // symbols in both the title and the heading.
    const std::string heading = htmlEscape(visibleText(data.oldTeam)) + " — " + htmlEscape(visibleText(data.newTeam));
    out << "<!DOCTYPE html>\n<html lang=\"" << (language() == Language::Russian ? "ru" : "en") << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantor Squadlens: "
        << heading << "</title>\n<style>\n" << kStyle << "</style>\n</head>\n<body>\n<h1>" << heading
        << "</h1>\n";
    // The summary strip under the title, a line for each of its parts.
    const SummaryStrip strip = summaryStrip(summarize(data.c()));
    out << "<p class=\"strip\">" << htmlEscape(strip.squad) << "<br>" << htmlEscape(strip.skills) << "<br>"
        << htmlEscape(strip.lines) << "</p>\n";

    writeSummary("rating", say("РУ"), SummaryTable::Rating, data, out);
    writeSummary("value", say("Cтоимость"), SummaryTable::Value, data, out);
    writeSummary("salary", say("Зарплаты"), SummaryTable::Salary, data, out);

    const auto ratingBars = barsOf(data, SummaryTable::Rating);
    const auto valueBars = barsOf(data, SummaryTable::Value);
    // The charts section appears only when at least one bar exists; inside it both charts are
    // written, even when one of them is empty.
    if (!ratingBars.empty() || !valueBars.empty()) {
        out << "<section id=\"charts\">\n<h2>" << say("Изменения") << "</h2>\n";
        writeChart(say("Прогресс РУ"), ratingBars, out);
        writeChart(say("Изменение стоимости"), valueBars, out);
        out << "</section>\n";
    }

    // The skills section appears only when there are chooser entries; one scratch array serves all
    // of them.
    if (data.entries() > 0) {
        out << "<section id=\"skills\">\n<h2>" << say("Cкиллы") << "</h2>\n<div class=\"players\">\n";
        std::string scratch[kSkillsColumns];
        for (int k = 0; k < data.entries(); ++k) {
            out << "<div class=\"player\">\n";
            writeSkills(data, k, scratch, out);
            out << "</div>\n";
        }
        out << "</div>\n</section>\n";
    }
    out << "</body>\n</html>\n";
    // The caller's locale is put back once the page is written.
    target.imbue(previous);
}

void writeHtmlPage(const ReportData &data, HtmlPage page, int entry, std::ostream &target)
{
    const std::locale previous = target.imbue(std::locale::classic());
    std::ostream &out = target;
    const std::string heading = htmlEscape(visibleText(data.oldTeam)) + " — " + htmlEscape(visibleText(data.newTeam));
    out << "<!DOCTYPE html>\n<html lang=\"" << (language() == Language::Russian ? "ru" : "en") << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantor Squadlens: "
        << heading << "</title>\n<style>\n" << kStyle << "</style>\n</head>\n<body>\n<h1>" << heading
        << "</h1>\n";
    // Writes one part only, with no summary strip and no charts.
    switch (page) {
    case HtmlPage::Rating: writeSummary("rating", say("РУ"), SummaryTable::Rating, data, out); break;
    case HtmlPage::Value: writeSummary("value", say("Cтоимость"), SummaryTable::Value, data, out); break;
    case HtmlPage::Salary: writeSummary("salary", say("Зарплаты"), SummaryTable::Salary, data, out); break;
    case HtmlPage::Skills:
        // An entry out of range leaves the page with just its heading.
        if (entry >= 0 && entry < data.entries()) {
            std::string scratch[kSkillsColumns];
            writeSkills(data, entry, scratch, out);
        }
        break;
    }
    out << "</body>\n</html>\n";
    target.imbue(previous);
}

} // namespace squadlens::report
