/*
 * Builds the Windows-1251 text of each cell of the result tables from a Comparison, on demand, one
 * row or cell at a time. For the summary tables, summaryRowKind sorts a table row into header,
 * totals, player or stopped player. summaryRow then fills all five cells through header,
 * totalsCell or playerRow, and summaryCell picks one cell out of that row. For a stopped row,
 * writtenBeforeStop blanks every cell that the failing read kept from being written. PairingTexts
 * packs every pairing row's texts into byte strings once, so writers can read them back in order.
 * The program's fixed words go through one converted-text cache shared by all callers under a
 * mutex.
 */
#include "core/cell_texts.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "core/numbers.h"
#include "core/parallel.h"
#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <mutex>

namespace squadlens {
namespace {

// The lookup compares the text's data pointer, not its characters, so the same words at another
// address get an entry of their own. The search is linear, under the lock. emplace_back on a deque
// never moves the existing entries, so a reference handed out earlier stays valid.
const std::string &cp1251Of(std::string_view utf8)
{
    // The program's own words, converted once each; a deque keeps them in
    // place as it grows.
    static std::mutex lock;
    static std::deque<std::pair<const char *, std::string>> cache; // by the text's place: each stays put
    const std::lock_guard<std::mutex> guard(lock);
    for (const auto &entry : cache)
        if (entry.first == utf8.data())
            return entry.second;
    return cache.emplace_back(utf8.data(), toCp1251(utf8)).second;
}

// 24 bytes is more than any int64 needs in decimal, sign included (20 characters), so to_chars
// cannot run out of room. The returned view points into `scratch`.
std::string_view moneyText(std::int64_t v, std::string &scratch)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), v).ptr;
    AddDots(std::string_view(digits, static_cast<std::size_t>(end - digits)), scratch);
    return scratch;
}

// The text is moved into `scratch` so the view outlives the temporary the caller built.
std::string_view kept(std::string &scratch, std::string text)
{
    scratch = std::move(text);
    return scratch;
}

// Which cells of the row whose read `read` failed were written before it.
bool writtenBeforeStop(SummaryTable table, int col, SummaryRead read)
{
    // A column counts as written once the failing read is at or past a given read in SummaryRead's
    // order. For example, in the value table with failure NewValue, OldFigure is kept because
    // at(NewValue) holds. NewFigure is blanked unless the failure is ValueChangeNew or later.
    const auto at = [read](SummaryRead r) { return static_cast<int>(read) >= static_cast<int>(r); };
    switch (table) {
    case SummaryTable::Rating:
        return col < SummaryColumn::Change || at(SummaryRead::LeaverRating);
    case SummaryTable::Value:
        switch (col) {
        case SummaryColumn::Player:
        case SummaryColumn::Position: return at(SummaryRead::LeaverRating);
        case SummaryColumn::OldFigure: return at(SummaryRead::NewValue);
        case SummaryColumn::NewFigure: return at(SummaryRead::ValueChangeNew);
        default: return at(SummaryRead::OldSalary);
        }
    case SummaryTable::Salary:
        return col < SummaryColumn::Change && at(SummaryRead::OldSalary);
    }
    // Reached only for a table value outside the three enumerators.
    return false;
}

// The date cells are views into `dates`, so `dates` must outlive them.
std::string_view header(SummaryTable table, const HeaderDates &dates, int col)
{
    switch (col) {
    case SummaryColumn::Player: return cp1251Of(say("Игрок"));
    case SummaryColumn::Position: return cp1251Of(say("Поз."));
    case SummaryColumn::OldFigure: return dates.oldDate;
    case SummaryColumn::NewFigure: return dates.newDate;
    case SummaryColumn::Change:
        return table == SummaryTable::Salary ? cp1251Of(say("Разница")) : cp1251Of(say("Прогресс"));
    default: return {};
    }
}

// A snapshot's average rating as the totals row works it out.
float average(float sum, float count)
{
    // The division is done in long double and rounded back to float, the same precision steps that
    // built the sums.
    return static_cast<float>(static_cast<long double>(sum) / static_cast<long double>(count));
}

// The totals row's change of the average rating; none when either
// snapshot has no players.
std::optional<float> averageChange(const Totals &t)
{
    // The negated comparisons treat a zero, negative or NaN count as "no players".
    if (!(t.oldCount > 0) || !(t.newCount > 0))
        return std::nullopt;
    // Each average is first rounded to float; the difference is then taken in long double and
    // rounded once more.
    return static_cast<float>(static_cast<long double>(average(t.newRatingSum, t.newCount)) -
                              average(t.oldRatingSum, t.oldCount));
}

ChangeDirection totalsChange(const Comparison &c, SummaryTable table)
{
    const Totals &t = c.totals();
    switch (table) {
    case SummaryTable::Rating: {
        const auto change = averageChange(t);
        return change ? averageChangeDirection(*change) : ChangeDirection::None;
    }
    case SummaryTable::Value: return signOf(t.newValue - t.oldValue);
    // Salary breaks out of the switch so that the return below also covers any out-of-range table
    // value.
    case SummaryTable::Salary: break;
    }
    return signOf(t.newSalary - t.oldSalary);
}

// The change of pairing row `index`, as the change cell shows it: a paired
// row's by its figures, none for the others' "n/a".
ChangeDirection rowChange(const Comparison &c, SummaryTable table, std::size_t index)
{
    // Only a Stayed row has figures; a leaver's or newcomer's change cell shows "n/a", so its
    // colour is None.
    if (c.rows()[index].status != Status::Stayed)
        return ChangeDirection::None;
    const RowFigures f = c.figures(index);
    switch (table) {
    case SummaryTable::Rating: return growthDirection(f.ratingGrowth);
    case SummaryTable::Value: return signOf(f.valueChange);
    case SummaryTable::Salary: break;
    }
    return signOf(f.salaryChange);
}

std::string_view totalsCell(const Comparison &c, SummaryTable table, int col, std::string &scratch)
{
    const Totals &t = c.totals();
    // The totals row leaves Position empty in every table.
    if (col == SummaryColumn::Position)
        return {};
    if (table == SummaryTable::Rating) {
        // A snapshot without players has no average: "n/a" for it and the change.
        const bool hasOld = t.oldCount > 0, hasNew = t.newCount > 0;
        switch (col) {
        case SummaryColumn::Player: return cp1251Of(say("Средний РУ:"));
        case SummaryColumn::OldFigure:
            return hasOld ? kept(scratch, formatAverage(average(t.oldRatingSum, t.oldCount))) : texts::kNotApplicable;
        case SummaryColumn::NewFigure:
            return hasNew ? kept(scratch, formatAverage(average(t.newRatingSum, t.newCount))) : texts::kNotApplicable;
        default: {
            const auto change = averageChange(t);
            return change ? kept(scratch, formatAverage(*change)) : texts::kNotApplicable;
        }
        }
    }
    const bool value = table == SummaryTable::Value;
    // The old and new totals of the table's money. Their difference is taken in int64, so two
    // large totals cannot overflow int32.
    const std::int64_t older = value ? t.oldValue : t.oldSalary, newer = value ? t.newValue : t.newSalary;
    switch (col) {
    case SummaryColumn::Player: return value ? cp1251Of(say("Общая стоимость:")) : cp1251Of(say("Общая ЗП:"));
    case SummaryColumn::OldFigure: return moneyText(older, scratch);
    case SummaryColumn::NewFigure: return moneyText(newer, scratch);
    default: return moneyText(newer - older, scratch);
    }
}

// Pairing row `index`'s cells: the files' texts, money grouped, and the
// change from the row's figures.
void playerRow(const Comparison &c, SummaryTable table, std::size_t index, RowTexts &out, const PairingTexts *texts)
{
    const PairRow &row = c.rows()[index];
    // A packed PairingTexts row is used when given; otherwise the texts are read from the files
    // through the comparison again.
    const PairTexts t = texts != nullptr ? texts->row(index) : c.texts(index);
    auto &cell = out.cell;
    auto &scratch = out.scratch;
    cell[SummaryColumn::Player] = t.name;
    cell[SummaryColumn::Position] = t.position;
    const bool paired = row.status == Status::Stayed;
    // An unpaired row gets zero figures without asking the comparison, since its change cell shows
    // "n/a" anyway.
    const RowFigures f = paired ? c.figures(index) : RowFigures{};
    if (table == SummaryTable::Rating) {
        // Ratings are shown as the file writes them; the view points straight into the file's
        // text, with no copy.
        cell[SummaryColumn::OldFigure] = t.oldRating;
        cell[SummaryColumn::NewFigure] = t.newRating;
        cell[SummaryColumn::Change] = paired ? kept(scratch[SummaryColumn::Change], formatGrowth(f.ratingGrowth))
                                             : std::string_view(texts::kNotApplicable);
        return;
    }
    const bool value = table == SummaryTable::Value;
    // Money is grouped into the row's own scratch slots, and the cells then point at those
    // strings.
    AddDots(value ? t.oldValue : t.oldSalary, scratch[SummaryColumn::OldFigure]);
    AddDots(value ? t.newValue : t.newSalary, scratch[SummaryColumn::NewFigure]);
    cell[SummaryColumn::OldFigure] = scratch[SummaryColumn::OldFigure];
    cell[SummaryColumn::NewFigure] = scratch[SummaryColumn::NewFigure];
    cell[SummaryColumn::Change] =
        paired ? moneyText(value ? f.valueChange : f.salaryChange, scratch[SummaryColumn::Change])
               : std::string_view(texts::kNotApplicable);
}

} // namespace

HeaderDates datesOf(const Comparison &c)
{
    // The date texts are copied into owned strings, so the header views stay valid for as long as
    // the HeaderDates does.
    return {std::string(c.oldSquad().dateText()), std::string(c.newSquad().dateText())};
}

int summaryRowCount(const Comparison *c)
{
    // Examples: with no comparison, 2 rows (header and an empty row). A stop at pairing row 4
    // gives 4 + 3 = 7: the header, rows 0 to 4, and an empty row. A complete run with 10 rows
    // gives 12: the header, 10 rows, and the totals row.
    if (c == nullptr || !c->pairingDone())
        return 2;
    if (c->stoppedBy())
        return c->stoppedBy()->row + 3;
    return static_cast<int>(c->rows().size()) + 2;
}

bool isTotalsRow(const Comparison *c, int row)
{
    // The totals row exists only without a stop, right after the last pairing row. With 10 pairing
    // rows it is table row 11.
    return c != nullptr && !c->stoppedBy() && row == static_cast<int>(c->rows().size()) + 1;
}

namespace {

// What row `row` of a summary table is.
enum class SummaryRowKind { None, Header, Totals, Player, StoppedPlayer };
SummaryRowKind summaryRowKind(const Comparison *c, int row)
{
    // The range check comes first and the header check next, so the header still shows without a
    // finished pairing. The totals check comes before the player checks.
    if (row < 0 || row >= summaryRowCount(c))
        return SummaryRowKind::None;
    if (row == 0)
        return SummaryRowKind::Header;
    if (c == nullptr || !c->pairingDone())
        return SummaryRowKind::None;
    if (isTotalsRow(c, row))
        return SummaryRowKind::Totals;
    const auto &stop = c->stoppedBy();
    // The empty row after a stopped row is of no kind.
    if (stop && row - 1 > stop->row)
        return SummaryRowKind::None;
    return stop && row - 1 == stop->row ? SummaryRowKind::StoppedPlayer : SummaryRowKind::Player;
}

} // namespace

void summaryRow(const Comparison *c, SummaryTable table, const HeaderDates &dates, int row, RowTexts &out,
                const PairingTexts *texts)
{
    // Everything is cleared first, so a reused RowTexts carries nothing over from an earlier row.
    for (auto &cell : out.cell)
        cell = {};
    out.change = ChangeDirection::None;
    const SummaryRowKind kind = summaryRowKind(c, row);
    switch (kind) {
    case SummaryRowKind::None: return;
    case SummaryRowKind::Header:
        for (int col = 0; col < kSummaryColumns; ++col)
            out.cell[col] = header(table, dates, col);
        return;
    case SummaryRowKind::Totals:
        for (int col = 0; col < kSummaryColumns; ++col)
            out.cell[col] = totalsCell(*c, table, col, out.scratch[col]);
        out.change = totalsChange(*c, table);
        return;
    case SummaryRowKind::Player:
    case SummaryRowKind::StoppedPlayer: break;
    }
    // Table row r shows pairing row r - 1, since row 0 is the header.
    const auto index = static_cast<std::size_t>(row - 1);
    playerRow(*c, table, index, out, texts);
    if (kind == SummaryRowKind::StoppedPlayer) {
        const SummaryRead read = c->stoppedBy()->read;
        for (int col = 0; col < kSummaryColumns; ++col)
            if (!writtenBeforeStop(table, col, read))
                out.cell[col] = {};
        // If the change cell was never written, the direction stays None, the same answer
        // summaryChangeDirection gives.
        if (!writtenBeforeStop(table, SummaryColumn::Change, read))
            return;
    }
    out.change = rowChange(*c, table, index);
}

ChangeDirection summaryChangeDirection(const Comparison *c, SummaryTable table, int row)
{
    const SummaryRowKind kind = summaryRowKind(c, row);
    switch (kind) {
    case SummaryRowKind::None:
    case SummaryRowKind::Header: return ChangeDirection::None;
    case SummaryRowKind::Totals: return totalsChange(*c, table);
    case SummaryRowKind::Player:
    case SummaryRowKind::StoppedPlayer: break;
    }
    if (kind == SummaryRowKind::StoppedPlayer && !writtenBeforeStop(table, SummaryColumn::Change, c->stoppedBy()->read))
        return ChangeDirection::None;
    return rowChange(*c, table, static_cast<std::size_t>(row - 1));
}

std::string_view summaryCell(const Comparison *c, SummaryTable table, const HeaderDates &dates, int col, int row,
                             std::string &scratch)
{
    if (col < 0 || col >= kSummaryColumns)
        return {};
    RowTexts texts;
    summaryRow(c, table, dates, row, texts);
    // A cell whose view points into the local row's own scratch would dangle once `texts` goes.
    // That string is moved into the caller's `scratch`, and the view is taken only after the move.
    if (texts.cell[col].data() == texts.scratch[col].data()) {
        scratch = std::move(texts.scratch[col]);
        return scratch;
    }
    return texts.cell[col];
}

std::string_view skillsCell(const Comparison *c, const SkillRows *rows, const HeaderDates &dates, int col, int row,
                            std::string &scratch)
{
    if (col < 0 || col >= kSkillsColumns || row < 0 || row >= kSkillsRows)
        return {};
    if (row == 0) {
        switch (col) {
        case SkillsColumn::Skill: return cp1251Of(say("Скилл"));
        case SkillsColumn::OldValue: return dates.oldDate;
        case SkillsColumn::NewValue: return dates.newDate;
        default: return cp1251Of(say("Прогресс"));
        }
    }
    // k is the skill's index: 0 to 23 for table rows 1 to 24.
    const int k = row - 1;
    if (col == SkillsColumn::Skill)
        return language() == Language::Russian ? std::string_view(SkillNames()[static_cast<std::size_t>(k)])
                                                : cp1251Of(say(skillNameUtf8(k)));
    if (c == nullptr || rows == nullptr)
        return {};
    const auto uk = static_cast<std::size_t>(k);
    switch (col) {
    case SkillsColumn::OldValue:
        return rows->oldPlayer >= 0 ? rows->oldValues[uk] : std::string_view();
    case SkillsColumn::NewValue:
        // After a stop, the failing skill (k == progressRows) still shows its new value; the
        // skills after it do not. For example, with progressRows 5 new values show for k 0 to 5
        // and progress only for k 0 to 4.
        if (rows->newPlayer < 0 || (rows->stoppedBy && k > rows->progressRows))
            return {};
        return rows->newValues[uk];
    default:
        if (k >= rows->progressRows)
            return {};
        // The string is sized 24 so to_chars has room, then cut back to the length it wrote.
        scratch.resize(24);
        scratch.resize(static_cast<std::size_t>(
            std::to_chars(scratch.data(), scratch.data() + scratch.size(), rows->progress[uk]).ptr - scratch.data()));
        return scratch;
    }
}

ChangeDirection skillsProgressDirection(const SkillRows *rows, int row)
{
    // Table rows 1 to progressRows map to progress[row - 1]; every other row is empty.
    if (rows == nullptr || row < 1 || row > rows->progressRows)
        return ChangeDirection::None;
    return progressDirection(rows->progress[static_cast<std::size_t>(row - 1)]);
}

std::string_view rosterCell(const HeaderDates &dates, int col, int row, std::string &scratch)
{
    if (row != 0)
        return {};
    switch (col) {
    // The name column's header joins a fixed word and a date, so it is built in `scratch`.
    case 0: return kept(scratch, cp1251Of(say("Игроки, ")) + dates.oldDate);
    case 1:
    case 4: return cp1251Of(say("Поз."));
    case 2:
    case 5: return cp1251Of(say("РУ"));
    case 3: return kept(scratch, cp1251Of(say("Игроки, ")) + dates.newDate);
    default: return {};
    }
}

std::string chooserText(const Comparison &c, int entry)
{
    // `entry` is not range-checked here; the caller must pass an index into chooser().
    const Player p = c.oldSquad().player(c.chooser()[static_cast<std::size_t>(entry)].oldPlayer);
    std::string text(p.name());
    text += ", ";
    text += p.position();
    return text;
}

namespace {

// A row's texts one after another: each a byte of its length and its
// bytes, or for one longer than kKeptWhole the byte kView and a view of it.
constexpr std::size_t kKeptWhole = 32;
// Lengths of at most kKeptWhole (32) fit in one byte and can never equal 0xFF, so this marker
// cannot be mistaken for a length.
constexpr unsigned char kView = 0xFF;

void keep(std::string &bytes, std::string_view text)
{
    if (text.size() <= kKeptWhole) {
        bytes += static_cast<char>(text.size());
        bytes += text;
        return;
    }
    bytes += static_cast<char>(kView);
    const char *data = text.data();
    const std::size_t size = text.size();
    // The raw bytes of the pointer and the size follow the marker: 1 + 8 + 8 bytes on a 64-bit
    // build. The view is valid only while the text it points at lives.
    bytes.append(reinterpret_cast<const char *>(&data), sizeof data);
    bytes.append(reinterpret_cast<const char *>(&size), sizeof size);
}

// Reads back one text written by keep() and moves `at` past it. memcpy is used because the stored
// pointer and size sit at unaligned places in the string.
std::string_view kept(const char *&at)
{
    const auto length = static_cast<unsigned char>(*at++);
    if (length != kView) {
        const std::string_view text(at, length);
        at += length;
        return text;
    }
    const char *data = nullptr;
    std::size_t size = 0;
    std::memcpy(&data, at, sizeof data);
    std::memcpy(&size, at + sizeof data, sizeof size);
    at += sizeof data + sizeof size;
    return {data, size};
}

} // namespace

PairingTexts::PairingTexts(const Comparison &c) : m_comparison(&c)
{
    // The texts of the files of each row, the side a player is not on left
    // out (its markers come from the row's status). Each half of a big
    // squad's rows keeps a part of its own.
    m_parts = overRows(
        c.rows().size(),
        [&](std::size_t begin, std::size_t end) {
            // Each range that overRows hands out gets one Part. The merge below appends the second
            // range's parts after the first's, so the parts stay in row order.
            std::vector<Part> parts(1);
            Part &p = parts.front();
            p.firstRow = begin;
            p.starts.reserve(end - begin);
            for (std::size_t i = begin; i < end; ++i) {
                // Room for all rows as long as the first ones.
                if (i == begin + 256)
                    p.bytes.reserve(p.bytes.size() / 256 * (end - begin) * 9 / 8);
                p.starts.push_back(p.bytes.size());
                const PairTexts t = c.texts(i);
                const Status status = c.rows()[i].status;
                // Order of texts per row: id, name and position, then the three old texts unless
                // the row is a Newcomer, then the three new ones unless it is a Leaver. row() must
                // read them in exactly this order.
                for (const std::string_view text : {t.id, t.name, t.position})
                    keep(p.bytes, text);
                if (status != Status::Newcomer)
                    for (const std::string_view text : {t.oldRating, t.oldValue, t.oldSalary})
                        keep(p.bytes, text);
                if (status != Status::Leaver)
                    for (const std::string_view text : {t.newRating, t.newValue, t.newSalary})
                        keep(p.bytes, text);
            }
            return parts;
        },
        [](std::vector<Part> &first, std::vector<Part> &&second) {
            for (Part &p : second)
                first.push_back(std::move(p));
        });
}

PairTexts PairingTexts::row(std::size_t index) const
{
    // Only the first two parts are considered: the second when `index` reaches its firstRow, the
    // first otherwise.
    const Part &p = m_parts.size() > 1 && index >= m_parts[1].firstRow ? m_parts[1] : m_parts[0];
    const char *at = p.bytes.data() + p.starts[index - p.firstRow];
    PairTexts t;
    t.id = kept(at);
    t.name = kept(at);
    t.position = kept(at);
    // The row's status tells which sides were stored; the missing side gets its marker text
    // instead.
    const Status status = m_comparison->rows()[index].status;
    if (status != Status::Newcomer) {
        t.oldRating = kept(at);
        t.oldValue = kept(at);
        t.oldSalary = kept(at);
    } else {
        t.oldRating = t.oldValue = t.oldSalary = texts::newcomer();
    }
    if (status != Status::Leaver) {
        t.newRating = kept(at);
        t.newValue = kept(at);
        t.newSalary = kept(at);
    } else {
        t.newRating = t.newValue = t.newSalary = texts::leaver();
    }
    return t;
}

int pairingRowCount(const Comparison *c)
{
    return c == nullptr ? 2 : c->pairingTableRows();
}

void pairingRow(const Comparison *c, int row, std::string_view (&cells)[kPairingColumns], const PairingTexts *texts)
{
    for (auto &cell : cells)
        cell = {};
    // Row 0 is the empty header row. A row past the comparison's rows is left empty too.
    if (c == nullptr || row < 1)
        return;
    const auto index = static_cast<std::size_t>(row - 1);
    if (index >= c->rows().size())
        return;
    const PairRow &pair = c->rows()[index];
    const PairTexts t = texts != nullptr ? texts->row(index) : c->texts(index);
    cells[PairingColumn::Id] = t.id;
    cells[PairingColumn::Name] = t.name;
    cells[PairingColumn::Position] = t.position;
    cells[PairingColumn::OldRating] = t.oldRating;
    cells[PairingColumn::NewRating] = t.newRating;
    cells[PairingColumn::OldValue] = t.oldValue;
    cells[PairingColumn::NewValue] = t.newValue;
    cells[PairingColumn::OldSalary] = t.oldSalary;
    cells[PairingColumn::NewSalary] = t.newSalary;
    cells[PairingColumn::StatusCode] = statusText(pair.status);
    const auto &stop = c->stoppedBy();
    // Only a pairing stop whose row is this index matters. A stop on a newcomer's id has row equal
    // to rows().size(), which the check above has already turned away.
    if (stop && stop->stage == Stop::Stage::Pairing && static_cast<std::size_t>(stop->row) == index)
        // Only the old side was written before the id failed.
        for (int col : {PairingColumn::NewRating, PairingColumn::NewValue, PairingColumn::NewSalary,
                        PairingColumn::StatusCode})
            cells[col] = {};
}

std::string_view pairingCell(const Comparison *c, int col, int row)
{
    if (col < 0 || col >= kPairingColumns)
        return {};
    std::string_view cells[kPairingColumns];
    pairingRow(c, row, cells);
    return cells[col];
}

int playerTableRowCount(const Squad *squad)
{
    // Without a squad, two empty rows; otherwise the header plus one row per player.
    return squad == nullptr ? 2 : squad->playerCount() + 1;
}

std::string_view playerCell(const Squad *squad, int col, int row, std::string &scratch)
{
    if (squad == nullptr || col < 0 || col >= kPlayerColumns)
        return {};
    // The header numbers the columns from 1, owned in `scratch`.
    if (row == 0)
        return kept(scratch, std::to_string(col + 1));
    // Row r shows player r - 1; the row is not range-checked here.
    return squad->player(row - 1).field(col);
}

} // namespace squadlens
