// The season's history in the four formats of squadlens-report.

#include "report/writers.h"

#include "core/cell_texts.h"
#include "core/cp1251.h"
#include "core/comparison.h"
#include "core/language.h"
#include "core/numbers.h"
#include "core/paint_rules.h"
#include "core/season_progress.h"
#include "core/texts.h"
#include "report/cell_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <locale>
#include <optional>
#include <vector>

namespace squadlens::report {
namespace {

// Text gathered in a buffer and written out in large pieces.
class Spill {
public:
    // The buffer starts at 128 KiB, twice the 64 KiB past which spill writes it out.
    explicit Spill(std::ostream &out) : m_out(out) { m_text.reserve(1 << 17); }
    Spill(const Spill &) = delete;
    Spill &operator=(const Spill &) = delete;

    // Hands out the buffer itself, so helpers such as appendCell and appendCsvText can append to
    // it directly; text added that way is written out like any other.
    std::string &text() { return m_text; }
    Spill &operator<<(std::string_view text)
    {
        m_text += text;
        return *this;
    }
    Spill &operator<<(char c)
    {
        m_text += c;
        return *this;
    }
    // to_chars writes the decimal digits. 24 bytes hold any int64, whose longest form, with its
    // minus sign, is 20 characters.
    Spill &operator<<(std::int64_t v)
    {
        char digits[24];
        m_text.append(digits, std::to_chars(std::begin(digits), std::end(digits), v).ptr);
        return *this;
    }
    Spill &operator<<(int v) { return *this << static_cast<std::int64_t>(v); }
    // Written out once enough is gathered.
    void spill()
    {
        // Called after each row: the text is written only once it passes 64 KiB, so the stream
        // gets pieces of about that size.
        if (m_text.size() > (1 << 16))
            flush();
    }
    // Writes everything held and empties the buffer. Spill's destructor writes nothing, so each
    // writer must end with flush or its last text is lost.
    void flush()
    {
        m_out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        m_text.clear();
    }

private:
    std::ostream &m_out;
    std::string m_text;
};

// The column names of a player's row (UTF-8).
std::vector<std::string> rowHeader()
{
    std::vector<std::string> names;
    // Date, ID, name and position, then the rating, value and salary, then one column per skill:
    // the header that writeHistoryTsv and writeHistoryCsv put above the walk's rows.
    for (const char *name : {"Дата", "ID", "Игрок", "Поз.", "РУ", "Стоимость", "ЗП"})
        names.emplace_back(say(name));
    for (int k = 0; k < kSkillCount; ++k)
        names.emplace_back(say(skillNameUtf8(k)));
    return names;
}

// Walks the season date by date, each snapshot's players in its file's
// order; `row` reads the figures' texts from the walk.
template <typename Row>
void forEachRow(const Season &season, Row row)
{
    SeasonRows rows(season);
    // The loop ends when next returns false; snapshot and player are indices into the season's
    // vectors.
    while (rows.next())
        row(season.snapshots()[static_cast<std::size_t>(rows.snapshot())],
            season.players()[static_cast<std::size_t>(rows.player())], rows);
}

std::string moneyText(const std::optional<std::int64_t> &v)
{
    // An absent figure reads kNotApplicable instead of a number.
    return v ? AddDots(std::to_string(*v)) : std::string(texts::kNotApplicable);
}

// The squad's figures of a snapshot as the tables write them (Windows-1251).
struct SquadTexts {
    std::string average, value, salary, players;
};
SquadTexts squadTexts(const SeasonSnapshot &s)
{
    return {averageRatingText(s.averageRating), moneyText(s.totalValue), moneyText(s.totalSalary),
            std::to_string(s.players)};
}

// ---- text ----------------------------------------------------------------

// Columns aligned by characters; the last one is padded only when it is
// aligned right. Cells are UTF-8 and already visible; one wider than
// `maxWidth` characters is cut, except in the last column.
void writeColumns(const std::vector<std::vector<std::string>> &rows, const std::vector<bool> &right,
                  std::size_t maxWidth, std::ostream &out)
{
    if (rows.empty())
        return;
    // Every row must have at least as many cells as the first one.
    const std::size_t cols = rows.front().size();
    std::vector<std::size_t> widths(cols, 0);
    for (const auto &row : rows)
        for (std::size_t c = 0; c < cols; ++c)
            widths[c] = std::max(widths[c], std::min(maxWidth, displayWidth(row[c])));
    std::string text;
    const auto line = [&](const std::vector<std::string> &cells) {
        std::string l;
        for (std::size_t c = 0; c < cols; ++c) {
            if (c > 0)
                l += "  ";
            // A left-aligned last column has nothing to its right, so its cell is written as it
            // stands, neither cut nor padded.
            if (c + 1 == cols && !right[c]) {
                l += cells[c];
                break;
            }
            const std::string cell = c + 1 == cols ? cells[c] : cutToWidth(cells[c], maxWidth);
            // room is the padding, zero when the cell already fills its column: widths[c] of 10
            // and a cell of 7 columns leave 3 spaces.
            const std::size_t room = widths[c] - std::min(widths[c], displayWidth(cell));
            if (right[c])
                l.append(room, ' ');
            l += cell;
            if (!right[c])
                l.append(room, ' ');
        }
        // Trailing spaces are dropped; a line of only spaces becomes empty, because npos + 1 wraps
        // to 0.
        l.erase(l.find_last_not_of(' ') + 1);
        text += l;
        text += '\n';
    };
    line(rows.front());
    std::vector<std::string> rule;
    for (std::size_t c = 0; c < cols; ++c)
        rule.push_back(std::string(c + 1 == cols && !right[c] ? displayWidth(rows.front()[c]) : widths[c], '-'));
    line(rule);
    for (std::size_t r = 1; r < rows.size(); ++r)
        line(rows[r]);
    // The whole table is gathered in text and written out at once.
    out << text;
}

std::string clubHeading(const Season &season)
{
    const auto &snapshots = season.snapshots();
    // The team name and ID come from the file as Windows-1251 and pass through shownText; the
    // dates of the first and last snapshot are added only when there are snapshots.
    std::string heading = shownText(season.teamName()) + " (" + shownText(season.teamId()) + ")";
    if (!snapshots.empty())
        heading += ": " + toUtf8(snapshots.front().date) + " — " + toUtf8(snapshots.back().date);
    return heading;
}

// ---- csv -----------------------------------------------------------------

// A UTF-8 field as writeCsv writes it: defused, quoted when it must be. A
// plain number is appended as it stands, without a copy.
void appendCsvText(std::string &out, std::string_view text)
{
    // Digits with at most a leading minus skip the defusing and quoting: looksLikeNumber would
    // accept such a text, and it holds no comma. Examples: "-5" is appended as it stands, a lone
    // "-" becomes "'-", and an empty text stays empty.
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digits = i < text.size();
    for (std::size_t k = i; k < text.size() && digits; ++k)
        digits = text[k] >= '0' && text[k] <= '9';
    if (digits) {
        out += text;
        return;
    }
    out += csvField(defusedCsvText(text));
}

void appendCsvCp1251(std::string &out, std::string_view cp1251Text)
{
    // ASCII bytes mean the same in Windows-1251 and in UTF-8, so a text made only of ASCII skips
    // toUtf8 and its copy.
    bool ascii = true;
    for (const char c : cp1251Text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        appendCsvText(out, cp1251Text);
    else
        appendCsvText(out, toUtf8(cp1251Text));
}

// ---- html ----------------------------------------------------------------

constexpr const char *kStyle = R"(body { font-family: "DejaVu Sans", Tahoma, Arial, sans-serif; font-size: 13px; margin: 16px; color: #000000; background-color: #ffffff; }
h1 { font-size: 18px; }
h2 { font-size: 15px; margin: 20px 0 4px; }
h3 { font-size: 13px; margin: 12px 0 4px; }
table { border-collapse: collapse; }
th, td { border: 1px solid #a0a0a0; padding: 1px 4px; white-space: nowrap; text-align: left; color: #000000; background-color: #ffffff; }
th { background-color: #f0f0f0; font-weight: normal; }
td.n { text-align: right; }
svg { display: block; margin: 4px 0 12px; }
svg text { font-size: 11px; fill: #000000; }
.charts, .players { display: flex; flex-wrap: wrap; gap: 0 24px; }
.player h3 { margin: 8px 0 0; font-weight: normal; }
)";

// The days since 1970 of a date key yyyymmdd, for the charts' time axis.
double dayOf(int dateKey)
{
    using namespace std::chrono;
    // The key splits as year = key / 10000, month = key / 100 % 100 and day = key % 100; sys_days
    // then counts the days from the epoch.
    const year_month_day date{year{dateKey / 10000}, month{static_cast<unsigned>(dateKey / 100 % 100)},
                              day{static_cast<unsigned>(dateKey % 100)}};
    return static_cast<double>(sys_days(date).time_since_epoch().count());
}

// A coordinate with one decimal, which is all a screen needs ("%.1f" in the
// C locale, whatever locale the process runs in).
void appendCoordinate(std::string &out, double v)
{
    char text[352]; // room for any double written in full
    // to_chars ignores the locale, unlike printf, so the point is always '.': 12.345 gives "12.3".
    const auto end = std::to_chars(std::begin(text), std::end(text), v, std::chars_format::fixed, 1).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

void appendEscapedShown(std::string &out, std::string_view cp1251Text)
{
    // Windows-1251 text is made visible as UTF-8 first, and then escaped for HTML.
    appendHtmlEscaped(out, shownText(cp1251Text));
}

// A line chart over the season's dates: x by the day of each snapshot, y
// from the smallest to the largest value shown. Points without a value
// break the line; so does a date between two points that has none.
struct LineChart {
    // Sizes are in SVG pixels. The plot is width - left - right by height - top - bottom, so the
    // big chart's 460 by 200, with margins 110, 12, 10 and 22, leaves 338 by 168.
    int width, height;
    int left, right, top, bottom; // the plot's margins
    bool labels;                  // the y range and the first and last date written beside the plot
};

struct ChartPoint {
    // Index into season.snapshots(). Runs are found between vector neighbours whose indices differ
    // by one, so points belong in rising snapshot order.
    int snapshot;
    double value;
    std::string label; // shown on hover (UTF-8)
};

void appendLineChart(std::string &out, const Season &season, const LineChart &chart, std::string_view caption,
                     const std::vector<ChartPoint> &points, const std::string &low, const std::string &high)
{
    const auto &snapshots = season.snapshots();
    // front and back need at least one snapshot; both callers make this call only inside the
    // branch where snapshots is not empty.
    const double firstDay = dayOf(snapshots.front().dateKey), lastDay = dayOf(snapshots.back().dateKey);
    const double plotWidth = chart.width - chart.left - chart.right;
    const double plotHeight = chart.height - chart.top - chart.bottom;
    // The scale's range comes from the points' own values; low and high are only the labels
    // written beside it.
    double lowest = 0, highest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        lowest = i == 0 ? points[i].value : std::min(lowest, points[i].value);
        highest = i == 0 ? points[i].value : std::max(highest, points[i].value);
    }
    const auto x = [&](int snapshot) {
        // A season on a single day puts every point mid-plot instead of dividing by zero.
        if (lastDay == firstDay)
            return chart.left + plotWidth / 2;
        return chart.left + (dayOf(snapshots[static_cast<std::size_t>(snapshot)].dateKey) - firstDay) /
                                (lastDay - firstDay) * plotWidth;
    };
    const auto y = [&](double v) {
        if (highest == lowest)
            return chart.top + plotHeight / 2;
        // y grows downwards, so the highest value sits at the top. With the big chart, lowest 50,
        // highest 70 and v 60 give 10 + 0.5 × 168 = 94.
        return chart.top + (highest - v) / (highest - lowest) * plotHeight;
    };

    out += "<svg class=\"line\" width=\"";
    out += std::to_string(chart.width) + "\" height=\"" + std::to_string(chart.height) + "\" viewBox=\"0 0 " +
           std::to_string(chart.width) + ' ' + std::to_string(chart.height) + "\" role=\"img\" aria-label=\"";
    appendHtmlEscaped(out, caption);
    out += "\">\n<rect x=\"" + std::to_string(chart.left) + "\" y=\"" + std::to_string(chart.top) + "\" width=\"";
    appendCoordinate(out, plotWidth);
    out += "\" height=\"";
    appendCoordinate(out, plotHeight);
    out += "\" fill=\"none\" stroke=\"" + cssColour(clGray) + "\"/>\n";
    if (chart.labels) {
        const auto text = [&](double tx, double ty, const char *anchor, const std::string &t) {
            out += "<text x=\"";
            appendCoordinate(out, tx);
            out += "\" y=\"";
            appendCoordinate(out, ty);
            out += "\" text-anchor=\"";
            out += anchor;
            out += "\">";
            appendHtmlEscaped(out, t);
            out += "</text>";
        };
        // high is written level with the top of the plot and low level with its bottom, both
        // ending 4 px left of the plot; the two dates sit under its two ends.
        text(chart.left - 4, chart.top + 10, "end", high);
        text(chart.left - 4, chart.top + plotHeight, "end", low);
        text(chart.left, chart.height - 4, "start", toUtf8(snapshots.front().date));
        text(chart.left + plotWidth, chart.height - 4, "end", toUtf8(snapshots.back().date));
        out += '\n';
    }
    // The line runs through dates next to each other only.
    std::size_t i = 0;
    // Example: points at snapshots 0, 1, 2, 4 and 5 give two polylines, 0 to 2 and 4 to 5; a point
    // with no neighbour draws no line, only its circle below.
    while (i < points.size()) {
        std::size_t j = i + 1;
        while (j < points.size() && points[j].snapshot == points[j - 1].snapshot + 1)
            ++j;
        if (j - i > 1) {
            out += "<polyline fill=\"none\" stroke=\"" + cssColour(clNavy) + "\" stroke-width=\"1.5\" points=\"";
            for (std::size_t k = i; k < j; ++k) {
                if (k > i)
                    out += ' ';
                appendCoordinate(out, x(points[k].snapshot));
                out += ',';
                appendCoordinate(out, y(points[k].value));
            }
            out += "\"/>\n";
        }
        i = j;
    }
    for (const ChartPoint &p : points) {
        out += "<circle cx=\"";
        appendCoordinate(out, x(p.snapshot));
        out += "\" cy=\"";
        appendCoordinate(out, y(p.value));
        out += "\" r=\"2\" fill=\"" + cssColour(clNavy) + "\"><title>";
        // The circle's title joins the snapshot's date and the point's label, escaped as one text.
        appendHtmlEscaped(out, toUtf8(snapshots[static_cast<std::size_t>(p.snapshot)].date) + ": " + p.label);
        out += "</title></circle>";
    }
    out += "\n</svg>\n";
}

// Cells of a table row: text (UTF-8, escaped here) and how it is painted.
void appendCell(std::string &out, std::string_view utf8, bool number, const std::optional<Rgb> &background = {})
{
    // Class n right-aligns a number through the stylesheet's td.n rule; a background becomes an
    // inline style.
    out += number ? "<td class=\"n\"" : "<td";
    if (background) {
        out += " style=\"background-color:";
        out += cssColour(*background);
        out += ";\"";
    }
    out += '>';
    appendHtmlEscaped(out, utf8);
    out += "</td>";
}

// The change cell of a player's first and last figures, painted as the
// comparison's "Прогресс" and "Разница" columns paint a change of that
// direction.
void appendChange(std::string &out, SummaryTable table, const std::string &cp1251Change, ChangeDirection direction)
{
    // summaryDrawCell takes the Windows-1251 text, so the shown UTF-8 is made only for the cell's
    // own text.
    appendCell(out, shownText(cp1251Change), true,
               summaryDrawCell(table, SummaryColumn::Change, 1, cp1251Change, direction).background);
}

// The rating's growth cell; none where its text is "n/a".
void appendGrowth(std::string &out, const SeasonRating &older, const SeasonRating &newer)
{
    // A rating missing on either date gives the direction None, and so no colour, whatever the
    // text says.
    const ChangeDirection direction = older.number && newer.number
                                          ? growthDirection(static_cast<float>(*newer.number - *older.number))
                                          : ChangeDirection::None;
    appendChange(out, SummaryTable::Rating, ratingGrowthText(older, newer), direction);
}

// A money change's cell.
void appendMoneyChange(std::string &out, SummaryTable table, const SeasonFigure &older, const SeasonFigure &newer)
{
    const auto change = figureChange(older, newer);
    // Without a change figure the cell writes kNotApplicable with direction None; otherwise the
    // sign of the change chooses the colour.
    appendChange(out, table, change ? AddDots(std::to_string(*change)) : std::string(texts::kNotApplicable),
                 change ? signOf(*change) : ChangeDirection::None);
}

// Players in the comparison's order of position groups, each group in
// order of first appearance.
std::vector<int> playersByGroup(const Season &season)
{
    std::vector<int> order(season.players().size());
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = static_cast<int>(p);
    // stable_sort keeps the order of first appearance inside a group: groups 2, 0, 2, 1 for
    // players 0 to 3 give the order 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return season.players()[static_cast<std::size_t>(a)].group < season.players()[static_cast<std::size_t>(b)].group;
    });
    return order;
}

void writeLeftOutHtml(const Season &season, Spill &out)
{
    // With no left-out files the whole section is omitted.
    if (season.leftOut().empty())
        return;
    out << "<section id=\"left-out\">\n<h2>" << say("Не вошли в сезон") << "</h2>\n<table>\n<thead><tr><th>"
        << say("Файл") << "</th><th>" << say("Причина") << "</th></tr></thead>\n<tbody>\n";
    for (const LeftOutFile &f : season.leftOut()) {
        out << "<tr>";
        // Path and reason are UTF-8, so visibleText and not shownText makes their controls
        // visible.
        appendCell(out.text(), visibleText(f.path), false);
        appendCell(out.text(), visibleText(f.reason), false);
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n</section>\n";
}

// ---- the ranking of progress ----------------------------------------------

constexpr int kProgressColumns = 12;
// Russian keys passed through say when written; indices 8, 9 and 10 are the columns that
// ProgressColumn names.
constexpr const char *kProgressHeader[kProgressColumns] = {
    "Игрок", "ID", "Поз.", "Линия", "Дат", "С", "По", "Недель", "Рост скиллов", "Падение скиллов", "Прогресс РУ",
    "В неделю"};
// true marks a number: right-aligned in the text table, class n in HTML.
constexpr bool kProgressNumber[kProgressColumns] = {false, true, false, false, true, false,
                                                    false, true, true,  true,  true, true};
enum ProgressColumn { kGainedColumn = 8, kLostColumn = 9, kRatingColumnOfProgress = 10 };

// The ranking's rows in the order written: the most skill points gained
// first, ties in the season's order.
struct Ranking {
    std::vector<RankingRow> rows;
    // Indices into rows, in the order in which the rows are written.
    std::vector<int> order;
};
Ranking rankingOf(const Season &season)
{
    Ranking r;
    r.rows = seasonRanking(season);
    r.order = sortRanking(r.rows, RankingKey::PointsGained, true);
    return r;
}

// A number with `decimals` decimals after a comma, as the program writes
// its decimals ("%.2f" in the C locale, "." made ",").
std::string decimalText(double v, int decimals)
{
    char text[352];
    // Example: decimalText(2.5, 2) gives "2.50", then "2,50".
    const auto end = std::to_chars(std::begin(text), std::end(text), v, std::chars_format::fixed, decimals).ptr;
    std::string out(text, end);
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::string_view lineName(LineGroup line)
{
    static constexpr const char *kNames[kLineGroups] = {"GK", "защ.", "полуз.", "нап."};
    // Unknown gives an empty cell; every other line group indexes the four names.
    return line == LineGroup::Unknown ? std::string_view() : say(kNames[static_cast<int>(line)]);
}

// A row's cells, UTF-8: the file's texts through `fileText` (as each format
// shows them), the rest the program's own.
template <typename FileText>
std::array<std::string, kProgressColumns> progressCells(const Season &season, const RankingRow &r, FileText fileText)
{
    const SeasonPlayer &player = season.players()[static_cast<std::size_t>(r.player)];
    const auto &snapshots = season.snapshots();
    // fileText turns the file's Windows-1251 texts (name, position, dates) into UTF-8: shownText
    // for the text and HTML tables, toUtf8 for TSV and CSV.
    return {fileText(player.name),
            std::to_string(player.id),
            fileText(player.position),
            std::string(lineName(r.line)),
            std::to_string(r.dates),
            fileText(snapshots[static_cast<std::size_t>(r.firstSnapshot)].date),
            fileText(snapshots[static_cast<std::size_t>(r.lastSnapshot)].date),
            decimalText(r.weeks, 1),
            std::to_string(r.pointsGained),
            std::to_string(r.pointsLost),
            r.ratingChange ? formatGrowth(*r.ratingChange) : std::string(texts::kNotApplicable),
            decimalText(r.pointsPerWeek, 2)};
}

std::string progressTitle(const Season &season)
{
    return std::string(say("Прогресс сезона: ")) + clubHeading(season);
}

} // namespace

void writeProgressText(const Season &season, std::ostream &stream)
{
    Spill out(stream);
    const Ranking ranking = rankingOf(season);
    // Builds a row's cells again on every call. Both passes below use it, so each row is built
    // twice instead of being held.
    const auto cellsOf = [&](int row) {
        return progressCells(season, ranking.rows[static_cast<std::size_t>(row)], shownText);
    };
    // Widths from every row first, then the rows written as they are made
    // again: the table is never held whole. A name wider than 40 characters
    // is cut, as the history's tables cut one.
    constexpr std::size_t kMaxWidth = 40;
    std::array<std::size_t, kProgressColumns> widths{};
    std::array<std::string, kProgressColumns> header;
    for (int c = 0; c < kProgressColumns; ++c) {
        header[static_cast<std::size_t>(c)] = std::string(say(kProgressHeader[c]));
        // Header widths count too, under the same cap.
        widths[static_cast<std::size_t>(c)] = std::min(kMaxWidth, displayWidth(header[static_cast<std::size_t>(c)]));
    }
    for (const int row : ranking.order) {
        const auto cells = cellsOf(row);
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], std::min(kMaxWidth, displayWidth(cells[c])));
    }
    const auto line = [&](const std::array<std::string, kProgressColumns> &cells) {
        std::string &t = out.text();
        const std::size_t start = t.size();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                t += "  ";
            // Every cell is cut, the last column included, so each cell fits the widths counted in
            // the first pass.
            const std::string cell = cutToWidth(cells[c], kMaxWidth);
            const std::size_t room = widths[c] - std::min(widths[c], displayWidth(cell));
            if (kProgressNumber[c])
                t.append(room, ' ');
            t += cell;
            if (!kProgressNumber[c])
                t.append(room, ' ');
        }
        // The erase never starts before this line's start, so trimming cannot reach earlier text
        // in the shared buffer.
        t.erase(std::max(start, t.find_last_not_of(' ') + 1));
        t += '\n';
        // After each line the buffer may be written out once it passes 64 KiB.
        out.spill();
    };
    out << progressTitle(season) << '\n' << '\n';
    line(header);
    std::array<std::string, kProgressColumns> rule;
    for (std::size_t c = 0; c < rule.size(); ++c)
        rule[c] = std::string(widths[c], '-');
    line(rule);
    for (const int row : ranking.order)
        line(cellsOf(row));
    // The last part of the buffer is written only here.
    out.flush();
}

void writeProgressTsv(const Season &season, std::ostream &stream)
{
    Spill out(stream);
    // A "#" line names the table, as "# history" and "# left out" do in writeHistoryTsv.
    out << "# progress\n";
    for (int c = 0; c < kProgressColumns; ++c)
        out << (c > 0 ? "\t" : "") << tsvCell(say(kProgressHeader[c]));
    out << '\n';
    const Ranking ranking = rankingOf(season);
    const auto file = [](std::string_view cp1251Text) { return toUtf8(cp1251Text); };
    for (const int row : ranking.order) {
        const auto cells = progressCells(season, ranking.rows[static_cast<std::size_t>(row)], file);
        for (std::size_t c = 0; c < cells.size(); ++c)
            out << (c > 0 ? "\t" : "") << tsvCell(cells[c]);
        out << '\n';
        out.spill();
    }
    out.flush();
}

void writeProgressCsv(const Season &season, std::ostream &stream)
{
    Spill out(stream);
    for (int c = 0; c < kProgressColumns; ++c) {
        if (c > 0)
            out << ',';
        // The headers are the program's own UTF-8 and get the same defusing and quoting as the
        // cells.
        appendCsvText(out.text(), say(kProgressHeader[c]));
    }
    out << "\r\n";
    const Ranking ranking = rankingOf(season);
    const auto file = [](std::string_view cp1251Text) { return toUtf8(cp1251Text); };
    for (const int row : ranking.order) {
        const auto cells = progressCells(season, ranking.rows[static_cast<std::size_t>(row)], file);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out << ',';
            appendCsvText(out.text(), cells[c]);
        }
        out << "\r\n";
        out.spill();
    }
    out.flush();
}

void writeProgressHtml(const Season &season, std::ostream &target)
{
    Spill out(target);
    std::string heading;
    appendHtmlEscaped(heading, clubHeading(season));
    // lang follows the program's language; the heading is escaped once and used in both the title
    // and the h1.
    out << "<!DOCTYPE html>\n<html lang=\"" << (language() == Language::Russian ? "ru" : "en")
        << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantor Squadlens: " << heading << "</title>\n<style>\n"
        << kStyle << "</style>\n</head>\n<body>\n<h1>" << say("Прогресс сезона: ") << heading << "</h1>\n";
    out << "<section id=\"progress\">\n<table>\n<thead><tr>";
    for (const char *name : kProgressHeader)
        out << "<th>" << say(name) << "</th>";
    out << "</tr></thead>\n<tbody>\n";
    const Ranking ranking = rankingOf(season);
    for (const int row : ranking.order) {
        const RankingRow &r = ranking.rows[static_cast<std::size_t>(row)];
        const auto cells = progressCells(season, r, shownText);
        std::string &t = out.text();
        t += "<tr>";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::optional<Rgb> background;
            // Points gained and lost are painted by the sign of their count.
            if (c == kGainedColumn)
                background = changeBackground(signOf(r.pointsGained));
            else if (c == kLostColumn)
                background = changeBackground(signOf(r.pointsLost));
            else if (c == kRatingColumnOfProgress)
                background = summaryDrawCell(SummaryTable::Rating, SummaryColumn::Change, 1, toCp1251(cells[c]),
                                             r.ratingChange ? growthDirection(*r.ratingChange) : ChangeDirection::None)
                                 .background;
            // Every other column keeps an empty background, so it gets no style attribute.
            appendCell(t, cells[c], kProgressNumber[c], background);
        }
        t += "</tr>\n";
        out.spill();
    }
    out << "</tbody>\n</table>\n</section>\n</body>\n</html>\n";
    out.flush();
}

void writeHistoryText(const Season &season, std::ostream &out)
{
    // writeColumns holds each table whole, so the text history writes straight to the stream
    // without a Spill.
    out << clubHeading(season) << say(", снимков: ") << season.snapshots().size() << '\n';
    if (!season.snapshots().empty()) {
        std::vector<std::vector<std::string>> rows = {
            {std::string(say("Дата")), std::string(say("Файл")), std::string(say("Игроков")),
             std::string(say("Средний РУ")), std::string(say("Общая стоимость")), std::string(say("Общая ЗП"))}};
        for (const SeasonSnapshot &s : season.snapshots()) {
            const SquadTexts t = squadTexts(s);
            // The file name is UTF-8 and goes through visibleText; the other cells are
            // Windows-1251 texts or plain digits.
            rows.push_back({shownText(s.date), visibleText(s.fileName), t.players, shownText(t.average),
                            shownText(t.value), shownText(t.salary)});
        }
        out << '\n';
        // A file's name wider than 40 characters is cut, as the comparison's
        // text report cuts a huge name.
        writeColumns(rows, {false, false, true, true, true, true}, 40, out);
    }
    if (!season.leftOut().empty()) {
        std::vector<std::vector<std::string>> rows = {{std::string(say("Файл")), std::string(say("Причина"))}};
        for (const LeftOutFile &f : season.leftOut())
            rows.push_back({visibleText(f.path), visibleText(f.reason)});
        out << '\n' << say("Не вошли в сезон") << '\n';
        // Whole paths: a cut one could not be found again.
        writeColumns(rows, {false, false}, std::string::npos, out);
    }
}

void writeHistoryTsv(const Season &season, std::ostream &stream)
{
    Spill out(stream);
    out << "# history\n";
    const std::vector<std::string> header = rowHeader();
    for (std::size_t c = 0; c < header.size(); ++c)
        out << (c > 0 ? "\t" : "") << tsvCell(header[c]);
    out << '\n';
    // Each row holds the date, ID, name and position, then the SeasonRows::kFigures figures,
    // appended as the walk reaches it.
    forEachRow(season, [&](const SeasonSnapshot &s, const SeasonPlayer &p, const SeasonRows &row) {
        std::string &t = out.text();
        appendTsvCell(t, s.date);
        t += '\t';
        // The ID goes through Spill's int64 operator, while the rest goes through t into the same
        // buffer, so everything stays in order.
        out << std::int64_t{p.id} << '\t';
        appendTsvCell(t, p.name);
        t += '\t';
        appendTsvCell(t, p.position);
        for (int slot = 0; slot < SeasonRows::kFigures; ++slot) {
            t += '\t';
            // A figure spelled as text is escaped as a TSV cell; any other figure is appended as
            // it stands.
            if (row.spelledAsText(slot))
                appendTsvCell(t, row.figure(slot));
            else
                t += row.figure(slot);
        }
        t += '\n';
        out.spill();
    });
    // The left-out files follow under their own "#" line, with no spill inside that loop.
    out << "# left out\n" << tsvCell(say("Файл")) << '\t' << tsvCell(say("Причина")) << '\n';
    for (const LeftOutFile &f : season.leftOut())
        out << tsvCell(visibleText(f.path)) << '\t' << tsvCell(visibleText(f.reason)) << '\n';
    out.flush();
}

void writeHistoryCsv(const Season &season, std::ostream &stream)
{
    Spill out(stream);
    const std::vector<std::string> header = rowHeader();
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (c > 0)
            out << ',';
        appendCsvText(out.text(), header[c]);
    }
    out << "\r\n";
    forEachRow(season, [&](const SeasonSnapshot &s, const SeasonPlayer &p, const SeasonRows &row) {
        std::string &t = out.text();
        // Every field, the figures included, goes through appendCsvCp1251, so non-ASCII text is
        // converted and every non-numeric text is defused.
        appendCsvCp1251(t, s.date);
        out << ',' << std::int64_t{p.id} << ',';
        appendCsvCp1251(t, p.name);
        t += ',';
        appendCsvCp1251(t, p.position);
        for (int slot = 0; slot < SeasonRows::kFigures; ++slot) {
            t += ',';
            appendCsvCp1251(t, row.figure(slot));
        }
        t += "\r\n";
        out.spill();
    });
    // An empty record separates the season's rows from the left-out files' table, which has its
    // own header record.
    out << "\r\n";
    appendCsvText(out.text(), say("Файл"));
    out << ',';
    appendCsvText(out.text(), say("Причина"));
    out << "\r\n";
    for (const LeftOutFile &f : season.leftOut()) {
        appendCsvText(out.text(), visibleText(f.path));
        out << ',';
        appendCsvText(out.text(), visibleText(f.reason));
        out << "\r\n";
    }
    out.flush();
}

void writeHistoryHtml(const Season &season, std::ostream &target)
{
    Spill out(target);
    const auto &snapshots = season.snapshots();
    std::string heading;
    appendHtmlEscaped(heading, clubHeading(season));
    out << "<!DOCTYPE html>\n<html lang=\"" << (language() == Language::Russian ? "ru" : "en")
        << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantor Squadlens: " << heading << "</title>\n<style>\n"
        << kStyle << "</style>\n</head>\n<body>\n<h1>" << say("История сезона: ") << heading << "</h1>\n";

    if (!snapshots.empty()) {
        // The squad: four charts, then its figures date by date.
        out << "<section id=\"squad\">\n<h2>" << say("Команда") << "</h2>\n<div class=\"charts\">\n";
        // 460 by 200, with margins of 110 left, 12 right, 10 top and 22 bottom; the wide left
        // margin holds the y labels that end 4 px before the plot.
        const LineChart big{460, 200, 110, 12, 10, 22, true};
        struct Figure {
            std::string_view caption;
            // value reads a snapshot's figure or nothing; text formats a value for the y labels
            // and the hover titles.
            std::function<std::optional<double>(const SeasonSnapshot &)> value;
            std::function<std::string(double)> text;
        };
        const Figure figures[] = {
            {say("Средний РУ"),
             [](const SeasonSnapshot &s) { return s.averageRating ? std::optional<double>(*s.averageRating) : std::nullopt; },
             [](double v) { return shownText(formatAverage(static_cast<float>(v))); }},
            {say("Общая стоимость"),
             [](const SeasonSnapshot &s) {
                 return s.totalValue ? std::optional<double>(static_cast<double>(*s.totalValue)) : std::nullopt;
             },
             [](double v) { return shownText(AddDots(std::to_string(static_cast<std::int64_t>(v)))); }},
            {say("Общая ЗП"),
             [](const SeasonSnapshot &s) {
                 return s.totalSalary ? std::optional<double>(static_cast<double>(*s.totalSalary)) : std::nullopt;
             },
             [](double v) { return shownText(AddDots(std::to_string(static_cast<std::int64_t>(v)))); }},
            {say("Игроков"), [](const SeasonSnapshot &s) { return std::optional<double>(s.players); },
             [](double v) { return std::to_string(static_cast<std::int64_t>(v)); }},
        };
        for (const Figure &f : figures) {
            std::vector<ChartPoint> points;
            double low = 0, high = 0;
            // Snapshots without the figure add no point; low and high follow the kept values, and
            // through text they give the y labels.
            for (std::size_t s = 0; s < snapshots.size(); ++s)
                if (const auto v = f.value(snapshots[s])) {
                    low = points.empty() ? *v : std::min(low, *v);
                    high = points.empty() ? *v : std::max(high, *v);
                    points.push_back({static_cast<int>(s), *v, f.text(*v)});
                }
            out << "<div class=\"chart\">\n<h3>" << f.caption << "</h3>\n";
            // A figure that no snapshot has gets its caption and no chart.
            if (!points.empty())
                appendLineChart(out.text(), season, big, f.caption, points, f.text(low), f.text(high));
            out << "</div>\n";
        }
        out << "</div>\n<table>\n<thead><tr>";
        for (const char *name : {"Дата", "Файл", "Игроков", "Средний РУ", "Общая стоимость", "Общая ЗП"})
            out << "<th>" << say(name) << "</th>";
        out << "</tr></thead>\n<tbody>\n";
        for (const SeasonSnapshot &s : snapshots) {
            const SquadTexts t = squadTexts(s);
            out << "<tr>";
            appendCell(out.text(), shownText(s.date), false);
            appendCell(out.text(), visibleText(s.fileName), false);
            // players is plain digits, so it needs no shownText.
            appendCell(out.text(), t.players, true);
            appendCell(out.text(), shownText(t.average), true);
            appendCell(out.text(), shownText(t.value), true);
            appendCell(out.text(), shownText(t.salary), true);
            out << "</tr>\n";
        }
        out << "</tbody>\n</table>\n</section>\n";
        // The squad section, charts included, is written out here; the player rows below spill as
        // they go.
        out.flush();

        // Every player from his first date to his last.
        const std::vector<int> order = playersByGroup(season);
        out << "<section id=\"players\">\n<h2>" << say("Игроки") << "</h2>\n<table>\n<thead><tr>";
        for (const char *name : {"Игрок", "Поз.", "ID", "С", "По", "РУ с", "РУ по", "Прогресс", "Стоимость с",
                                 "Стоимость по", "Разница", "ЗП с", "ЗП по", "Разница"})
            out << "<th>" << say(name) << "</th>";
        out << "</tr></thead>\n<tbody>\n";
        for (const int p : order) {
            const SeasonPlayer &player = season.players()[static_cast<std::size_t>(p)];
            // The player's points at his first and last snapshots; a player missing either one is
            // left out of the table.
            const auto first = season.pointAt(p, player.firstSnapshot), last = season.pointAt(p, player.lastSnapshot);
            if (!first || !last)
                continue;
            std::string &t = out.text();
            t += "<tr>";
            appendCell(t, shownText(player.name), false);
            appendCell(t, shownText(player.position), false);
            appendCell(t, std::to_string(player.id), true);
            appendCell(t, shownText(snapshots[static_cast<std::size_t>(player.firstSnapshot)].date), false);
            appendCell(t, shownText(snapshots[static_cast<std::size_t>(player.lastSnapshot)].date), false);
            // Ratings arrive as Windows-1251 texts; money texts get AddDots before shownText.
            appendCell(t, shownText(first->rating.text), true);
            appendCell(t, shownText(last->rating.text), true);
            appendGrowth(t, first->rating, last->rating);
            appendCell(t, shownText(AddDots(first->value.text)), true);
            appendCell(t, shownText(AddDots(last->value.text)), true);
            appendMoneyChange(t, SummaryTable::Value, first->value, last->value);
            appendCell(t, shownText(AddDots(first->salary.text)), true);
            appendCell(t, shownText(AddDots(last->salary.text)), true);
            appendMoneyChange(t, SummaryTable::Salary, first->salary, last->salary);
            t += "</tr>\n";
            out.spill();
        }
        out << "</tbody>\n</table>\n";

        // A small chart of each player's rating, over the whole season.
        out << "<div class=\"players\">\n";
        // 260 by 90, with margins of 44, 8, 6 and 18, leaves a 208 by 66 plot.
        const LineChart small{260, 90, 44, 8, 6, 18, true};
        for (const int p : order) {
            const SeasonPlayer &player = season.players()[static_cast<std::size_t>(p)];
            std::vector<ChartPoint> points;
            std::string low, high;
            double lowest = 0, highest = 0;
            for (const SeriesPoint &point : season.series(p)) {
                // A point with no rating, or with one that is not finite, is skipped, so NaN or
                // infinity never reaches the scale.
                if (!point.rating.number || !std::isfinite(static_cast<double>(*point.rating.number)))
                    continue;
                const double v = static_cast<double>(*point.rating.number);
                const std::string label = shownText(point.rating.text);
                // low and high keep the label of the first smallest and the first largest value:
                // the strict comparisons leave ties to the earlier point.
                if (points.empty() || v < lowest) {
                    lowest = v;
                    low = label;
                }
                if (points.empty() || v > highest) {
                    highest = v;
                    high = label;
                }
                points.push_back({point.snapshot, v, label});
            }
            std::string &t = out.text();
            t += "<div class=\"player\">\n<h3>";
            appendEscapedShown(t, player.name);
            t += ", ";
            appendEscapedShown(t, player.position);
            t += "</h3>\n";
            if (!points.empty())
                appendLineChart(t, season, small, toUtf8(player.name), points, low, high);
            t += "</div>\n";
            out.spill();
        }
        out << "</div>\n</section>\n";
    }
    // Left-out files are written even when there are no snapshots.
    writeLeftOutHtml(season, out);
    out << "</body>\n</html>\n";
    out.flush();
}

} // namespace squadlens::report
