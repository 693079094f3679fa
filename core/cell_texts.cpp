#include "core/cell_texts.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "core/numbers.h"
#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <mutex>

namespace squadlens {
namespace {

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

std::string_view moneyText(std::int64_t v, std::string &scratch)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), v).ptr;
    AddDots(std::string_view(digits, static_cast<std::size_t>(end - digits)), scratch);
    return scratch;
}

std::string_view kept(std::string &scratch, std::string text)
{
    scratch = std::move(text);
    return scratch;
}

// Which cells of the row whose read `read` failed were written before it.
bool writtenBeforeStop(SummaryTable table, int col, SummaryRead read)
{
    const auto at = [read](SummaryRead r) { return static_cast<int>(read) >= static_cast<int>(r); };
    switch (table) {
    case SummaryTable::Rating:
        return col < 4 || at(SummaryRead::LeaverRating);
    case SummaryTable::Value:
        switch (col) {
        case 0:
        case 1: return at(SummaryRead::LeaverRating);
        case 2: return at(SummaryRead::NewValue);
        case 3: return at(SummaryRead::ValueChangeNew);
        default: return at(SummaryRead::OldSalary);
        }
    case SummaryTable::Salary:
        return col < 4 && at(SummaryRead::OldSalary);
    }
    return false;
}

std::string_view header(SummaryTable table, const HeaderDates &dates, int col)
{
    switch (col) {
    case 0: return cp1251Of(say("Игрок"));
    case 1: return cp1251Of(say("Поз."));
    case 2: return dates.oldDate;
    case 3: return dates.newDate;
    case 4: return table == SummaryTable::Salary ? cp1251Of(say("Разница")) : cp1251Of(say("Прогресс"));
    default: return {};
    }
}

std::string_view totalsCell(const Comparison &c, SummaryTable table, int col, std::string &scratch)
{
    const Totals &t = c.totals();
    if (col == 1)
        return {};
    if (table == SummaryTable::Rating) {
        // A snapshot without players has no average: "n/a" for it and the change.
        const auto average = [](float sum, float count) {
            return static_cast<float>(static_cast<long double>(sum) / static_cast<long double>(count));
        };
        const bool hasOld = t.oldCount > 0, hasNew = t.newCount > 0;
        switch (col) {
        case 0: return cp1251Of(say("Средний РУ:"));
        case 2: return hasOld ? kept(scratch, formatAverage(average(t.oldRatingSum, t.oldCount))) : texts::kNotApplicable;
        case 3: return hasNew ? kept(scratch, formatAverage(average(t.newRatingSum, t.newCount))) : texts::kNotApplicable;
        default:
            if (!hasOld || !hasNew)
                return texts::kNotApplicable;
            return kept(scratch, formatAverage(static_cast<float>(
                                     static_cast<long double>(average(t.newRatingSum, t.newCount)) -
                                     average(t.oldRatingSum, t.oldCount))));
        }
    }
    const bool value = table == SummaryTable::Value;
    const std::int64_t older = value ? t.oldValue : t.oldSalary, newer = value ? t.newValue : t.newSalary;
    switch (col) {
    case 0: return value ? cp1251Of(say("Общая стоимость:")) : cp1251Of(say("Общая ЗП:"));
    case 2: return moneyText(older, scratch);
    case 3: return moneyText(newer, scratch);
    default: return moneyText(newer - older, scratch);
    }
}

void playerRow(const Comparison &c, SummaryTable table, const PairRow &row, RowTexts &out)
{
    const PairTexts t = pairTexts(c, row);
    out.cell[0] = t.cell[1];
    out.cell[1] = t.cell[2];
    const bool paired = row.status == Status::Stayed;
    if (table == SummaryTable::Rating) {
        out.cell[2] = t.cell[3];
        out.cell[3] = t.cell[4];
        if (!paired) {
            out.cell[4] = texts::kNotApplicable;
            return;
        }
        const long double newer = tryStrToFloat(t.cell[4]).value_or(0), older = tryStrToFloat(t.cell[3]).value_or(0);
        out.cell[4] = kept(out.scratch[4], formatGrowth(static_cast<float>(newer - older)));
        return;
    }
    const int oldCol = table == SummaryTable::Value ? 5 : 7;
    AddDots(t.cell[oldCol], out.scratch[2]);
    AddDots(t.cell[oldCol + 1], out.scratch[3]);
    out.cell[2] = out.scratch[2];
    out.cell[3] = out.scratch[3];
    if (!paired) {
        out.cell[4] = texts::kNotApplicable;
        return;
    }
    const std::int64_t newer = tryStrToInt(t.cell[oldCol + 1]).value_or(0), older = tryStrToInt(t.cell[oldCol]).value_or(0);
    out.cell[4] = moneyText(newer - older, out.scratch[4]);
}

} // namespace

HeaderDates datesOf(const Comparison &c)
{
    return {std::string(c.oldSquad().dateText()), std::string(c.newSquad().dateText())};
}

int summaryRowCount(const Comparison *c)
{
    if (c == nullptr || !c->pairingDone())
        return 2;
    if (c->stoppedBy())
        return c->stoppedBy()->row + 3;
    return static_cast<int>(c->rows().size()) + 2;
}

bool isTotalsRow(const Comparison *c, int row)
{
    return c != nullptr && !c->stoppedBy() && row == static_cast<int>(c->rows().size()) + 1;
}

void summaryRow(const Comparison *c, SummaryTable table, const HeaderDates &dates, int row, RowTexts &out)
{
    for (auto &cell : out.cell)
        cell = {};
    if (row < 0 || row >= summaryRowCount(c))
        return;
    if (row == 0) {
        for (int col = 0; col < kSummaryColumns; ++col)
            out.cell[col] = header(table, dates, col);
        return;
    }
    if (c == nullptr || !c->pairingDone())
        return;
    if (isTotalsRow(c, row)) {
        for (int col = 0; col < kSummaryColumns; ++col)
            out.cell[col] = totalsCell(*c, table, col, out.scratch[col]);
        return;
    }
    const int index = row - 1;
    const auto &stop = c->stoppedBy();
    if (stop && index > stop->row)
        return;
    // Tables are mostly read row after row: the rows ahead are on their way.
    c->prefetchAhead(static_cast<std::size_t>(index));
    playerRow(*c, table, c->rows()[static_cast<std::size_t>(index)], out);
    if (stop && index == stop->row)
        for (int col = 0; col < kSummaryColumns; ++col)
            if (!writtenBeforeStop(table, col, stop->read))
                out.cell[col] = {};
}

std::string_view summaryCell(const Comparison *c, SummaryTable table, const HeaderDates &dates, int col, int row,
                             std::string &scratch)
{
    if (col < 0 || col >= kSummaryColumns)
        return {};
    RowTexts texts;
    summaryRow(c, table, dates, row, texts);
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
        case 0: return cp1251Of(say("Скилл"));
        case 1: return dates.oldDate;
        case 2: return dates.newDate;
        default: return cp1251Of(say("Прогресс"));
        }
    }
    const int k = row - 1;
    if (col == 0)
        return language() == Language::Russian ? std::string_view(SkillNames()[static_cast<std::size_t>(k)])
                                                : cp1251Of(say(skillNameUtf8(k)));
    if (c == nullptr || rows == nullptr)
        return {};
    const auto uk = static_cast<std::size_t>(k);
    switch (col) {
    case 1:
        return rows->oldPlayer >= 0 ? rows->oldValues[uk] : std::string_view();
    case 2:
        if (rows->newPlayer < 0 || (rows->stoppedBy && k > rows->progressRows))
            return {};
        return rows->newValues[uk];
    default:
        if (k >= rows->progressRows)
            return {};
        scratch.resize(24);
        scratch.resize(static_cast<std::size_t>(
            std::to_chars(scratch.data(), scratch.data() + scratch.size(), rows->progress[uk]).ptr - scratch.data()));
        return scratch;
    }
}

std::string_view rosterCell(const HeaderDates &dates, int col, int row, std::string &scratch)
{
    if (row != 0)
        return {};
    switch (col) {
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
    const Player p = c.oldSquad().player(c.chooser()[static_cast<std::size_t>(entry)].oldPlayer);
    std::string text(p.name());
    text += ", ";
    text += p.position();
    return text;
}

int pairingRowCount(const Comparison *c)
{
    return c == nullptr ? 2 : c->pairingTableRows();
}

void pairingRow(const Comparison *c, int row, std::string_view (&cells)[kPairingColumns])
{
    for (auto &cell : cells)
        cell = {};
    if (c == nullptr || row < 1)
        return;
    const auto index = static_cast<std::size_t>(row - 1);
    if (index >= c->rows().size())
        return;
    c->prefetchAhead(index);
    const PairTexts t = pairTexts(*c, c->rows()[index]);
    std::copy(std::begin(t.cell), std::end(t.cell), cells);
    const auto &stop = c->stoppedBy();
    if (stop && stop->stage == Stop::Stage::Pairing && static_cast<std::size_t>(stop->row) == index)
        for (int col : {4, 6, 8, 9})
            cells[col] = {}; // only the old side was written before the id failed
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
    return squad == nullptr ? 2 : squad->playerTable().rowCount();
}

std::string_view playerCell(const Squad *squad, int col, int row, std::string &scratch)
{
    if (squad == nullptr || col < 0 || col >= kPlayerColumns)
        return {};
    if (row == 0)
        return kept(scratch, std::to_string(col + 1));
    return squad->playerTable().cell(col, row);
}

} // namespace squadlens
