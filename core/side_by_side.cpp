/*
 * Builds the side-by-side table from a comparison in two passes. Each accepted pairing row is read
 * into a Player, whose cells hold the text and paint of every line and whose keys hold, per line,
 * a number where larger is better. markBest then compares those keys across all players, line by
 * line. Cell texts come from the summary pages' own row writer and from the squads' fields, so
 * they read as the pages show them. Keys come from the files' spellings, the recorded changes and
 * the parsed skills. Every player must be read before markBest runs, because a line's best depends
 * on all of them.
 */
#include "core/side_by_side.h"

#include "core/cell_texts.h"
#include "core/numbers.h"
#include "core/overview.h"
#include "core/texts.h"

#include <algorithm>

namespace squadlens {
namespace {

// "+12", "-3", "0".
std::string signedNumber(std::int64_t v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// A figure and, when it changed, its change: "47 +2", "47 -1", "47".
std::string withChange(std::string_view value, std::optional<std::int64_t> change)
{
    std::string out(value);
    if (change && *change != 0) {
        out += ' ';
        out += signedNumber(*change);
    }
    return out;
}

// The 24 skills of `player` of `skills` summed; none when any is no integer.
std::optional<std::int64_t> skillSum(const SquadSkills &skills, int player)
{
    // A negative index means the row has no player on that side, as skillPlayers reports it, so
    // there is no sum.
    if (player < 0)
        return std::nullopt;
    std::int32_t values[kSkillCount];
    // skills returns one bit per skill that is an integer; anything short of all of them means a
    // single text skill makes the whole sum none.
    if (skills.skills(player, values) != SquadSkills::kAllSkills)
        return std::nullopt;
    std::int64_t sum = 0;
    for (const std::int32_t v : values)
        sum += v;
    return sum;
}

// The right-aligned paint shared by every figure, change, skill and sum cell.
CellPaint figurePaint()
{
    CellPaint paint;
    paint.redraw = Redraw::Aligned;
    paint.align = Align::Right;
    return paint;
}

} // namespace

SideBySide::SideBySide(const Comparison &comparison, std::span<const int> rows)
{
    const int done = comparison.summaryRowsDone();
    for (const int row : rows) {
        // Rows at or past summaryRowsDone are not complete in the summary tables yet. A row
        // already kept is found by scanning the players so far, so its first occurrence keeps its
        // place.
        if (row < 0 || row >= done ||
            std::any_of(m_players.begin(), m_players.end(), [row](const Player &p) { return p.row == row; }))
            continue;
        Player &p = m_players.emplace_back();
        p.row = row;
        read(comparison, p);
    }
    // Best marks need every player's keys, so they come only after the loop.
    markBest();
}

void SideBySide::read(const Comparison &c, Player &out) const
{
    const auto index = static_cast<std::size_t>(out.row);
    const PairRow &pair = c.rows()[index];
    out.status = pair.status;
    const PairTexts t = c.texts(index);
    out.id = t.id;
    out.name = t.name;
    // Both lambdas index by line; key takes an int so that skill lines from sideSkillLine fit too.
    const auto line = [&out](SideLine l) -> SideCell & { return out.cells[static_cast<std::size_t>(l)]; };
    const auto key = [&out](int l) -> std::optional<long double> & { return out.keys[static_cast<std::size_t>(l)]; };

    CellPaint centred;
    centred.redraw = Redraw::Aligned;
    centred.align = Align::Center;
    line(SideLine::Id).text = t.id;
    line(SideLine::Id).paint = centred;
    SideCell &position = line(SideLine::Position);
    position.paint = centred;
    // Only a stayer shows both dates: "CD" at both stays "CD", while "CD" then "LD" becomes "CD ->
    // LD". A leaver or a newcomer gets his one position with a red or green marker.
    switch (pair.status) {
    case Status::Stayed: {
        position.text = c.oldSquad().player(pair.oldPlayer).position();
        const std::string_view newer = c.newSquad().player(pair.newPlayer).position();
        if (newer != position.text) {
            position.text += " -> ";
            position.text += newer;
        }
        break;
    }
    case Status::Leaver:
        position.text = std::string(c.oldSquad().player(pair.oldPlayer).position()) + " \xB7 " + texts::leaver();
        position.paint.text = clRed;
        break;
    case Status::Newcomer:
        position.text = std::string(c.newSquad().player(pair.newPlayer).position()) + " \xB7 " + texts::newcomer();
        position.paint.text = clGreen;
        break;
    }

    // The rating, value and salary as their pages write and colour them;
    // the date a player is not on left empty.
    const HeaderDates noDates;
    const RowFigures figures = c.figures(index);
    struct Table {
        SummaryTable table;
        SideLine old, neu, change;
        std::string_view oldFigure, newFigure; // as the files spell them
    };
    const Table tables[] = {
        {SummaryTable::Rating, SideLine::OldRating, SideLine::NewRating, SideLine::RatingChange, t.oldRating,
         t.newRating},
        {SummaryTable::Value, SideLine::OldValue, SideLine::NewValue, SideLine::ValueChange, t.oldValue, t.newValue},
        {SummaryTable::Salary, SideLine::OldSalary, SideLine::NewSalary, SideLine::SalaryChange, t.oldSalary,
         t.newSalary},
    };
    for (const Table &tab : tables) {
        RowTexts texts;
        // The page writes the row as the rating, value or salary page would; it is passed out.row
        // + 1 as its row.
        summaryRow(&c, tab.table, noDates, out.row + 1, texts);
        // Less is better for the club in a salary.
        const long double better = tab.table == SummaryTable::Salary ? -1 : 1;
        // A rating is weighed as its text parsed as a float, so ratings weigh as spelled. Money is
        // parsed as an integer and multiplied by better, so a salary of 500 weighs -500 and beats
        // 800 at -800. A text that does not parse gives no key and is not weighed.
        const auto figureKey = [&](std::string_view text) -> std::optional<long double> {
            if (tab.table == SummaryTable::Rating)
                return tryStrToFloat(text);
            if (const auto n = tryStrToInt(text))
                return better * static_cast<long double>(*n);
            return std::nullopt;
        };
        // A newcomer has no old figure and a leaver no new one; their cells keep empty text but
        // the figure paint.
        if (pair.status != Status::Newcomer) {
            SideCell &cell = line(tab.old);
            cell.text = texts.cell[SummaryColumn::OldFigure];
            cell.paint = figurePaint();
            key(static_cast<int>(tab.old)) = figureKey(tab.oldFigure);
        }
        if (pair.status != Status::Leaver) {
            SideCell &cell = line(tab.neu);
            cell.text = texts.cell[SummaryColumn::NewFigure];
            cell.paint = figurePaint();
            key(static_cast<int>(tab.neu)) = figureKey(tab.newFigure);
        }
        SideCell &change = line(tab.change);
        change.paint = figurePaint();
        // The change cell is painted for everyone, but only a stayer's change is written and
        // weighed.
        if (pair.status != Status::Stayed)
            continue;
        change.text = texts.cell[SummaryColumn::Change];
        // The second argument turns the colours round for the salary.
        change.paint.background = changeBackground(texts.change, tab.table == SummaryTable::Salary);
        std::optional<long double> &k = key(static_cast<int>(tab.change));
        // A rating change weighs its rounded growth, so rises written alike tie. The salary change
        // is negated like the salary, so the smallest rise is best.
        switch (tab.table) {
        case SummaryTable::Rating: k = roundedGrowth(figures.ratingGrowth); break;
        case SummaryTable::Value: k = static_cast<long double>(figures.valueChange); break;
        case SummaryTable::Salary: k = -static_cast<long double>(figures.salaryChange); break;
        }
    }

    // The skills of the players the skills page and the overview show for
    // the row: the value at the end (a leaver's at the start) and its
    // progress where both sides are integers.
    const OverviewReader reader(c);
    const Comparison::SkillPlayers players = reader.skillPlayers(out.row);
    // The end side is shown whenever skillPlayers gives a new player; otherwise the start side is
    // shown.
    const bool newShown = players.newPlayer >= 0;
    const int shownPlayer = newShown ? players.newPlayer : players.oldPlayer;
    const SquadSkills &shownSkills = newShown ? c.newSkills() : c.oldSkills();
    // Progress needs a stayer with a player on both sides.
    const bool both = pair.status == Status::Stayed && players.oldPlayer >= 0 && players.newPlayer >= 0;
    for (int k = 0; k < kSkillCount; ++k) {
        SideCell &cell = out.cells[static_cast<std::size_t>(sideSkillLine(k))];
        // The paint is set before the skip, so even an empty cell is right-aligned.
        cell.paint = figurePaint();
        if (shownPlayer < 0)
            continue;
        const std::string_view value = (newShown ? c.newSquad() : c.oldSquad()).player(shownPlayer).skill(k);
        const std::optional<std::int64_t> change =
            both ? c.skillProgress(players.oldPlayer, players.newPlayer, k) : std::nullopt;
        cell.text = withChange(value, change);
        if (change)
            cell.paint.background = changeBackground(progressDirection(*change));
        // Only an integer skill is stored and weighed; a text skill is shown but left out of the
        // best.
        out.skills[static_cast<std::size_t>(k)] = shownSkills.skill(shownPlayer, k);
        if (out.skills[static_cast<std::size_t>(k)])
            key(sideSkillLine(k)) = *out.skills[static_cast<std::size_t>(k)];
    }
    SideCell &sum = line(SideLine::SkillSum);
    sum.paint = figurePaint();
    if (shownPlayer >= 0) {
        const auto shown = skillSum(shownSkills, shownPlayer);
        const auto older = both ? skillSum(c.oldSkills(), players.oldPlayer) : std::nullopt;
        // A change exists only when both sums exist: 980 now and 972 before gives "980 +8".
        const std::optional<std::int64_t> change =
            shown && older ? std::optional<std::int64_t>(*shown - *older) : std::nullopt;
        // Without a sum the cell reads kNotApplicable and gets no key.
        sum.text = shown ? withChange(std::to_string(*shown), change) : std::string(texts::kNotApplicable);
        if (change)
            sum.paint.background = changeBackground(signOf(*change));
        if (shown)
            key(static_cast<int>(SideLine::SkillSum)) = static_cast<long double>(*shown);
    }
}

void SideBySide::markBest()
{
    for (std::size_t l = 0; l < static_cast<std::size_t>(kSideLines); ++l) {
        std::optional<long double> top;
        // weighed counts the players holding a key on this line.
        int weighed = 0;
        for (const Player &p : m_players)
            if (const auto &k = p.keys[l]) {
                ++weighed;
                top = top ? std::max(*top, *k) : *k;
            }
        // A figure with nothing to compare it against gets no best mark.
        if (weighed < 2)
            continue;
        for (Player &p : m_players)
            if (p.keys[l] && *p.keys[l] == *top) {
                p.cells[l].best = true;
                p.cells[l].paint.text = kBestColour;
            }
    }
}

} // namespace squadlens
