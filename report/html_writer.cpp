#include "report/writers.h"

#include "core/numbers.h"
#include "core/cell_texts.h"
#include "core/cp1251.h"
#include "core/language.h"
#include "core/overview.h"
#include "core/parallel.h"
#include "core/texts.h"
#include "report/blocks_in_order.h"
#include "report/cell_text.h"
#include "report/table_sizes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
void appendCellText(std::string &out, std::string_view cp1251Text)
{
    appendShownHtml(out, cp1251Text);
}

// A body cell's style attribute, for each way the tables' rules paint one:
// the rules' answers depend on a few things only, so each attribute is
// worked out once and then copied.
std::string styleOf(const CellPaint &paint)
{
    std::string style;
    appendStyle(style, paint);
    return style;
}

// A summary table's cell: by the table, the column, whether the text is a
// marker (and which) and the row's change.
class SummaryStyles {
public:
    SummaryStyles()
    {
        const std::string_view markers[] = {"0", texts::newcomer(), texts::leaver()};
        for (int table = 0; table < 3; ++table)
            for (int col = 0; col < kSummaryColumns; ++col)
                for (int text = 0; text < 3; ++text)
                    for (int change = 0; change < 3; ++change)
                        m_styles[table][col][text][change] =
                            styleOf(summaryDrawCell(static_cast<SummaryTable>(table), col, 1, markers[text],
                                                    static_cast<ChangeDirection>(change - 1)));
    }
    std::string_view of(SummaryTable table, int col, std::string_view text, ChangeDirection change) const
    {
        const int marker = text == texts::newcomer() ? 1 : text == texts::leaver() ? 2 : 0;
        return m_styles[static_cast<int>(table)][col][marker][static_cast<int>(change) + 1];
    }

private:
    std::string m_styles[3][kSummaryColumns][3][3];
};

// A skills table's body cell: by the column, the row, the progress's
// direction and the position group of the chooser's text.
class SkillStyles {
public:
    SkillStyles()
    {
        for (int g = 0; g < 5; ++g)
            for (int col = 0; col < kSkillsColumns; ++col)
                for (int row = 1; row < kSkillsRows; ++row)
                    for (int change = 0; change < 3; ++change)
                        m_styles[g][col][row][change] =
                            styleOf(skillsDrawCell(col, row, static_cast<ChangeDirection>(change - 1),
                                                   std::string_view(kGroups + g, g == 0 ? 0 : 1)));
    }
    // `group`: positionGroup of the chooser's text.
    std::string_view of(int col, int row, ChangeDirection progress, char group) const
    {
        const char *at = group == 0 ? nullptr : std::char_traits<char>::find(kGroups + 1, 4, group);
        const int g = at == nullptr ? 0 : static_cast<int>(at - kGroups);
        return m_styles[g][col][row][static_cast<int>(progress) + 1];
    }

private:
    static constexpr const char *kGroups = " KDMW";
    std::string m_styles[5][kSkillsColumns][kSkillsRows][3];
};

// A table's opening up to its body: its columns' widths and its header row.
void appendTableHead(std::string &text, const std::string_view *header, int cols, const int *widths,
                     const char *cssClass)
{
    text += "<table class=\"";
    text += cssClass;
    text += "\">\n<colgroup>";
    for (int col = 0; col < cols; ++col) {
        text += "<col style=\"width:";
        text += std::to_string(widths[col]);
        text += "px\">";
    }
    text += "</colgroup>\n<thead><tr>";
    for (int col = 0; col < cols; ++col) {
        text += "<th>";
        appendCellText(text, header[col]);
        text += "</th>";
    }
    text += "</tr></thead>\n<tbody>\n";
}

constexpr const char *kTableEnd = "</tbody>\n</table>\n";

// A body row of `cols` cells, each with the style attribute
// `style(col, text)`.
template <typename Style>
void appendRow(std::string &text, const std::string_view *cells, int cols, const Style &style)
{
    text += "<tr>";
    for (int col = 0; col < cols; ++col) {
        const std::string_view cell = cells[col];
        text += "<td";
        text += style(col, cell);
        text += '>';
        appendCellText(text, cell);
        text += "</td>";
    }
    text += "</tr>\n";
}

void writeBytes(std::ostream &out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// `withNotes`: the notes column of the report's data, if it has one, last.
void writeSummary(const char *id, std::string_view caption, SummaryTable kind, const ReportData &data,
                  const PairingTexts *gathered, std::ostream &out, bool withNotes = false)
{
    const Comparison &c = data.c();
    const bool notes = withNotes && data.notes;
    std::string text, scratch;
    text += "<section id=\"";
    text += id;
    text += "\">\n<h2>";
    text += caption;
    text += "</h2>\n";
    RowTexts texts;
    summaryRow(&c, kind, data.dates, 0, texts);
    if (notes) {
        // The header's texts are Windows-1251, as the table's own.
        const std::string notesHeader = toCp1251(say("Заметки"));
        std::string_view header[kSummaryColumns + 1];
        int widths[kSummaryColumns + 1];
        for (int col = 0; col < kSummaryColumns; ++col) {
            header[col] = texts.cell[col];
            widths[col] = kSummaryTableWidths[col];
        }
        header[kSummaryColumns] = notesHeader;
        widths[kSummaryColumns] = kNotesColumnWidth;
        appendTableHead(text, header, kSummaryColumns + 1, widths, "summary");
    } else {
        appendTableHead(text, texts.cell, kSummaryColumns, kSummaryTableWidths, "summary");
    }
    writeBytes(out, text);
    static const SummaryStyles styles;
    // The body rows, a block at a time on two threads for a big squad.
    formatBlocksInOrder(
        summaryRowCount(&c) - 1, kRowsPerBlock,
        [&](int begin, int end, std::string &block) {
            RowTexts row;
            const auto style = [kind, &row](int col, std::string_view cell) {
                return styles.of(kind, col, cell, row.change);
            };
            for (int r = begin + 1; r <= end; ++r) {
                summaryRow(&c, kind, data.dates, r, row, gathered);
                appendRow(block, row.cell, kSummaryColumns, style);
                if (notes) {
                    // Row r of the table is pairing row r - 1; the totals
                    // row's cell stays empty.
                    block.resize(block.size() - 6); // "</tr>\n"
                    block += "<td>";
                    appendHtmlEscaped(block, visibleText(notesOfRow(data, r - 1)));
                    block += "</td></tr>\n";
                }
            }
        },
        [&](std::string_view block) { writeBytes(out, block); });
    writeBytes(out, kTableEnd);
    writeBytes(out, "</section>\n");
}

// One chooser entry's heading and skills table.
void appendSkills(std::string &text, const ReportData &data, int entry, std::string (&scratch)[kSkillsColumns + 1])
{
    const Comparison &c = data.c();
    const std::string chooser = chooserText(c, entry);
    const SkillRows rows = c.skills(entry);
    text += "<h3>";
    appendShownHtml(text, chooser);
    text += "</h3>\n";
    static const SkillStyles styles;
    const char group = positionGroup(chooser);
    std::string_view cells[kSkillsColumns];
    for (int row = 0; row < kSkillsRows; ++row) {
        for (int col = 0; col < kSkillsColumns; ++col)
            cells[col] = skillsCell(&c, &rows, data.dates, col, row, scratch[col]);
        if (row == 0) {
            appendTableHead(text, cells, kSkillsColumns, kSkillsTableWidths, "skills");
            continue;
        }
        const ChangeDirection progress = skillsProgressDirection(&rows, row);
        appendRow(text, cells, kSkillsColumns,
                  [&](int col, std::string_view) { return styles.of(col, row, progress, group); });
    }
    text += kTableEnd;
}

// A number in an attribute as a stream in the classic locale writes it
// ("%g": 500, 236.5, 1e-05), whatever locale the process runs in.
void appendNumber(std::string &out, double v)
{
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), v, std::chars_format::general, 6).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

void appendNumber(std::string &out, int v) { out += std::to_string(v); }

// The bars of a chart: one per paired player with a finite change, from his
// change as the table shows it (the rating's growth as rounded there, the
// money's exact difference), and the largest change's size.
struct Bars {
    std::vector<int> rows;            // summary rows, in order
    std::vector<long double> amounts; // each bar's change
    long double largest = 0;
};

std::optional<long double> barAmount(const Comparison &c, SummaryTable kind, int row)
{
    const auto index = static_cast<std::size_t>(row - 1);
    if (c.rows()[index].status != Status::Stayed)
        return std::nullopt;
    const RowFigures f = c.figures(index);
    const std::optional<long double> amount =
        kind == SummaryTable::Rating ? roundedGrowth(f.ratingGrowth) : static_cast<long double>(f.valueChange);
    if (!amount || !std::isfinite(*amount))
        return std::nullopt;
    return amount;
}

Bars barsOf(const ReportData &data, SummaryTable kind)
{
    const Comparison &c = data.c();
    // A big squad's halves side by side.
    return overRows(
        c.rows().size(),
        [&](std::size_t begin, std::size_t end) {
            Bars bars;
            for (int row = static_cast<int>(begin) + 1; row <= static_cast<int>(end); ++row)
                if (const auto amount = barAmount(c, kind, row)) {
                    bars.rows.push_back(row);
                    bars.amounts.push_back(*amount);
                    bars.largest = std::max(bars.largest, std::fabs(*amount));
                }
            return bars;
        },
        [](Bars &first, Bars &&second) {
            first.rows.insert(first.rows.end(), second.rows.begin(), second.rows.end());
            first.amounts.insert(first.amounts.end(), second.amounts.begin(), second.amounts.end());
            first.largest = std::max(first.largest, second.largest);
        });
}

// A horizontal bar chart around a zero line in the middle: good changes in
// PaleGreen edged clGreen, bad ones in PaleRed edged clRed, as the change
// column paints them; an unpainted (zero) change has no bar. Its lines are
// formatted a block at a time (blocks_in_order.h).
void writeChart(std::string_view caption, const ReportData &data, SummaryTable kind, const Bars &bars,
                const PairingTexts &gathered, std::ostream &out)
{
    constexpr int kRow = 18, kTop = 8, kNames = 220, kPlot = 560, kLabels = 110;
    constexpr int kWidth = kNames + kPlot + kLabels;
    const int height = kTop * 2 + kRow * static_cast<int>(bars.rows.size());
    const double zero = kNames + kPlot / 2.0;
    const double longest = kPlot / 2.0 - 4;
    const Comparison &c = data.c();

    out << "<h3>" << caption << "</h3>\n<svg class=\"chart\" width=\"" << kWidth << "\" height=\""
        << height << "\" viewBox=\"0 0 " << kWidth << ' ' << height << "\" role=\"img\" aria-label=\""
        << caption << "\">\n";
    formatBlocksInOrder(
        static_cast<int>(bars.rows.size()), kRowsPerBlock,
        [&](int begin, int end, std::string &text) {
            RowTexts texts;
            for (int i = begin; i < end; ++i) {
                const int row = bars.rows[static_cast<std::size_t>(i)];
                const long double amount = bars.amounts[static_cast<std::size_t>(i)];
                summaryRow(&c, kind, data.dates, row, texts, &gathered);
                const std::string_view change = texts.cell[SummaryColumn::Change];
                const std::optional<Rgb> background =
                    summaryDrawCell(kind, SummaryColumn::Change, row, change, texts.change).background;
                const int top = kTop + kRow * i;
                const int baseline = top + kRow - 5;
                text += "<text x=\"";
                appendNumber(text, kNames - 6);
                text += "\" y=\"";
                appendNumber(text, baseline);
                text += "\" text-anchor=\"end\">";
                appendCellText(text, texts.cell[SummaryColumn::Player]);
                text += "</text>";
                if (background && amount != 0) {
                    const bool good = *background == PaleGreen;
                    // A share of the largest change, so any finite amount gives a sane length.
                    const double share = static_cast<double>(std::fabs(amount) / bars.largest);
                    const double length = std::max(1.0, share * longest);
                    const double x = amount < 0 ? zero - length : zero;
                    text += "<rect x=\"";
                    appendNumber(text, x);
                    text += "\" y=\"";
                    appendNumber(text, top + 2);
                    text += "\" width=\"";
                    appendNumber(text, length);
                    text += "\" height=\"";
                    appendNumber(text, kRow - 4);
                    text += "\" fill=\"";
                    text += cssColour(*background);
                    text += "\" stroke=\"";
                    text += cssColour(good ? clGreen : clRed);
                    text += "\"/>";
                }
                text += "<text x=\"";
                appendNumber(text, kNames + kPlot + 6);
                text += "\" y=\"";
                appendNumber(text, baseline);
                text += "\">";
                appendCellText(text, change);
                text += "</text>\n";
            }
        },
        [&](std::string_view text) { writeBytes(out, text); });
    out << "<line x1=\"" << zero << "\" y1=\"" << kTop / 2 << "\" x2=\"" << zero << "\" y2=\""
        << height - kTop / 2 << "\" stroke=\"" << cssColour(clGray) << "\"/>\n</svg>\n";
}

// A page's head and title: the two teams compared.
void writePageHead(const ReportData &data, std::ostream &out)
{
    const std::string heading = htmlEscape(visibleText(data.oldTeam)) + " — " + htmlEscape(visibleText(data.newTeam));
    out << "<!DOCTYPE html>\n<html lang=\"" << (language() == Language::Russian ? "ru" : "en") << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantor Squadlens: "
        << heading << "</title>\n<style>\n" << kStyle << "</style>\n</head>\n<body>\n<h1>" << heading
        << "</h1>\n";
}

} // namespace

void appendHtmlEscaped(std::string &out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t plain = i;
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
    writePageHead(data, out);
    // The summary strip under the title, a line for each of its parts.
    const SummaryStrip strip = summaryStrip(summarize(data.c()));
    out << "<p class=\"strip\">" << htmlEscape(strip.squad) << "<br>" << htmlEscape(strip.skills) << "<br>"
        << htmlEscape(strip.lines) << "</p>\n";

    // The three tables and two charts of the rows read their texts
    // gathered once.
    const PairingTexts texts(data.c());
    writeSummary("rating", say("РУ"), SummaryTable::Rating, data, &texts, out, true);
    writeSummary("value", say("Стоимость"), SummaryTable::Value, data, &texts, out);
    writeSummary("salary", say("Зарплаты"), SummaryTable::Salary, data, &texts, out);

    const Bars ratingBars = barsOf(data, SummaryTable::Rating);
    const Bars valueBars = barsOf(data, SummaryTable::Value);
    if (!ratingBars.rows.empty() || !valueBars.rows.empty()) {
        out << "<section id=\"charts\">\n<h2>" << say("Изменения") << "</h2>\n";
        writeChart(say("Прогресс РУ"), data, SummaryTable::Rating, ratingBars, texts, out);
        writeChart(say("Изменение стоимости"), data, SummaryTable::Value, valueBars, texts, out);
        out << "</section>\n";
    }

    if (data.entries() > 0) {
        out << "<section id=\"skills\">\n<h2>" << say("Скиллы") << "</h2>\n<div class=\"players\">\n";
        formatBlocksInOrder(
            data.entries(), kEntriesPerBlock,
            [&](int begin, int end, std::string &block) {
                std::string scratch[kSkillsColumns + 1];
                for (int k = begin; k < end; ++k) {
                    block += "<div class=\"player\">\n";
                    appendSkills(block, data, k, scratch);
                    block += "</div>\n";
                }
            },
            [&](std::string_view block) { writeBytes(out, block); });
        out << "</div>\n</section>\n";
    }
    out << "</body>\n</html>\n";
    target.imbue(previous);
}

void writeHtmlPage(const ReportData &data, HtmlPage page, int entry, std::ostream &target)
{
    const std::locale previous = target.imbue(std::locale::classic());
    std::ostream &out = target;
    writePageHead(data, out);
    switch (page) {
    case HtmlPage::Rating: writeSummary("rating", say("РУ"), SummaryTable::Rating, data, nullptr, out); break;
    case HtmlPage::Value: writeSummary("value", say("Стоимость"), SummaryTable::Value, data, nullptr, out); break;
    case HtmlPage::Salary: writeSummary("salary", say("Зарплаты"), SummaryTable::Salary, data, nullptr, out); break;
    case HtmlPage::Skills:
        if (entry >= 0 && entry < data.entries()) {
            std::string text, scratch[kSkillsColumns + 1];
            appendSkills(text, data, entry, scratch);
            writeBytes(out, text);
        }
        break;
    }
    out << "</body>\n</html>\n";
    target.imbue(previous);
}

} // namespace squadlens::report
