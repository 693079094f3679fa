#include "core/comparison.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "core/id_index.h"
#include "core/numbers.h"
#include "core/parallel.h"
#include "core/texts.h"

#include <algorithm>

namespace squadlens {
namespace {

constexpr int kGroups = 9; // the eight codes and the group of every other code

int groupOf(std::string_view code)
{
    const auto &order = PositionOrder();
    for (int g = 0; g < 8; ++g)
        if (order[static_cast<std::size_t>(g)] == code)
            return g;
    return 8;
}

// For each row of `table` from 1, the first row of the other table that
// spells its converted id (-1 for none, kNoNumber when its id converts not).
// All looked up first, in table order, with the index read ahead.
constexpr std::int32_t kNoNumber = -2;
std::vector<std::int32_t> lookUpAll(const TextTable &table, const IdIndex &other)
{
    std::vector<std::int32_t> rows(static_cast<std::size_t>(std::max(table.rowCount(), 1)), -1);
    constexpr int kBlock = 16;
    std::optional<std::int32_t> ids[kBlock];
    for (int base = 1; base < table.rowCount(); base += kBlock) {
        const int count = std::min(kBlock, table.rowCount() - base);
        for (int k = 0; k < count; ++k) {
            ids[k] = tryStrToInt(table.cell(kIdColumn, base + k));
            if (ids[k])
                other.prefetch(*ids[k]);
        }
        for (int k = 0; k < count; ++k)
            rows[static_cast<std::size_t>(base + k)] = ids[k] ? other.first(*ids[k]) : kNoNumber;
    }
    return rows;
}

// For each row of `table` from 1 that the pairing found in the other table
// (`found`), the first row of `table` whose id spells the same plain number,
// from 0, or ChooserEntry::kFindByText for an id that is no plain number
// (the skills page then finds it by its text).
std::vector<std::int32_t> skillsRows(const TextTable &table, const IdIndex &own, const std::vector<std::int32_t> &found)
{
    std::vector<std::int32_t> rows(found.size(), ChooserEntry::kFindByText);
    for (int r = 1; r < table.rowCount(); ++r) {
        if (found[static_cast<std::size_t>(r)] < 0)
            continue;
        if (const auto id = plainDecimal(table.cell(kIdColumn, r)))
            rows[static_cast<std::size_t>(r)] = own.firstOf(r, *id) - 1;
    }
    return rows;
}

std::array<std::vector<int>, kGroups> rowsByGroup(const TextTable &players)
{
    std::array<std::vector<int>, kGroups> groups;
    for (int row = 1; row < players.rowCount(); ++row)
        groups[static_cast<std::size_t>(groupOf(players.cell(kPositionColumn, row)))].push_back(row);
    return groups;
}

// The error of a field of player `p` that is no number, with its place.
Error fieldError(const Squad &squad, const Player &p, int column, const Error &conversion)
{
    return conversion.at(placeInFile(squad.source(), p.lineIndex() + 1, column == kIdColumn ? std::string_view() : p.id(),
                                     fieldName(column)));
}

// The rating accumulators are single precision; each step is done in
// extended precision and rounded back.
void addRating(float &sum, float &count, long double rating)
{
    sum = static_cast<float>(static_cast<long double>(sum) + rating);
    count = static_cast<float>(static_cast<long double>(count) + 1);
}

// Value, rating and salary alone, in one walk: all the summary reads.
struct PlayerFigures {
    std::string_view value, rating, salary;
};
PlayerFigures playerFigures(const Squad &squad, int index)
{
    std::string_view figures[3];
    squad.playerTable().cells(index + 1, kValueColumn, figures);
    return {figures[0], figures[1], figures[2]};
}

// The figures of a pairing row as pairTexts gives them (cells 3 to 8), the
// other cells empty.
PairTexts pairFigures(const Comparison &c, const PairRow &row)
{
    const std::string_view leaver = texts::leaver(), newcomer = texts::newcomer();
    if (row.status == Status::Newcomer) {
        const PlayerFigures n = playerFigures(c.newSquad(), row.newPlayer);
        return {{{}, {}, {}, newcomer, n.rating, newcomer, n.value, newcomer, n.salary, {}}};
    }
    const PlayerFigures o = playerFigures(c.oldSquad(), row.oldPlayer);
    if (row.status == Status::Leaver)
        return {{{}, {}, {}, o.rating, leaver, o.value, leaver, o.salary, leaver, {}}};
    const PlayerFigures n = playerFigures(c.newSquad(), row.newPlayer);
    return {{{}, {}, {}, o.rating, n.rating, o.value, n.value, o.salary, n.salary, {}}};
}

bool isMarker(std::string_view text) { return text == texts::newcomer() || text == texts::leaver(); }

// Raised by a summary read that meets no number.
struct SummaryFailure {
    SummaryRead read;
    Error error;
    bool newFile;
};

class SummaryPass {
public:
    // Ratings, money or both: a big squad sums the two side by side.
    enum Parts { Ratings = 1, Money = 2, Both = 3 };
    SummaryPass(const Comparison &c, Totals &totals, Parts parts = Both) : m_c(c), m_totals(totals), m_parts(parts) {}

    // Sums one pairing row, reading its figures in the order the tables are
    // filled; throws SummaryFailure at the first that is no number.
    void add(const PairRow &row)
    {
        const PairTexts t = pairFigures(m_c, row);
        const bool paired = row.status == Status::Stayed;
        if (m_parts & Ratings)
            addRatings(row, t, paired);
        if (m_parts & Money) {
            money(row, paired, t.cell[5], t.cell[6], kValueColumn, SummaryRead::OldValue, m_totals.oldValue,
                  m_totals.newValue);
            money(row, paired, t.cell[7], t.cell[8], kSalaryColumn, SummaryRead::OldSalary, m_totals.oldSalary,
                  m_totals.newSalary);
        }
    }

private:
    void addRatings(const PairRow &row, const PairTexts &t, bool paired)
    {
        std::optional<long double> newer, older;
        if (paired) {
            newer = rating(row, true, t.cell[4], SummaryRead::NewRating);
            older = rating(row, false, t.cell[3], SummaryRead::OldRating);
        }
        if (t.cell[3] != texts::newcomer())
            addRating(m_totals.oldRatingSum, m_totals.oldCount,
                      older ? *older : rating(row, false, t.cell[3], SummaryRead::LeaverRating));
        if (t.cell[4] != texts::leaver())
            addRating(m_totals.newRatingSum, m_totals.newCount,
                      newer ? *newer : rating(row, true, t.cell[4], SummaryRead::NewcomerRating));
    }

    [[noreturn]] void fail(const PairRow &row, bool newSide, int column, SummaryRead read, const Error &e) const
    {
        const Squad &squad = newSide ? m_c.newSquad() : m_c.oldSquad();
        const int index = newSide ? row.newPlayer : row.oldPlayer;
        throw SummaryFailure{read, fieldError(squad, squad.player(index), column, e), newSide};
    }

    long double rating(const PairRow &row, bool newSide, std::string_view text, SummaryRead read) const
    {
        if (const auto v = tryStrToFloat(text))
            return *v;
        try {
            throwNotFloat(text);
        } catch (const Error &e) {
            fail(row, newSide, kRatingColumn, read, e);
        }
    }

    std::int32_t integer(const PairRow &row, bool newSide, std::string_view text, int column,
                         SummaryRead read) const
    {
        if (const auto v = tryStrToInt(text))
            return *v;
        try {
            throwNotInteger(text);
        } catch (const Error &e) {
            fail(row, newSide, column, read, e);
        }
    }

    // Old figure, new figure, then the change of a paired row; the reads of
    // `first` are OldX, NewX, XChangeNew, XChangeOld in this order.
    void money(const PairRow &row, bool paired, std::string_view oldText, std::string_view newText, int column,
               SummaryRead first, std::int64_t &oldSum, std::int64_t &newSum) const
    {
        const auto read = [first](int k) { return static_cast<SummaryRead>(static_cast<int>(first) + k); };
        std::optional<std::int32_t> o, n;
        if (!isMarker(oldText))
            oldSum += *(o = integer(row, false, oldText, column, read(0)));
        if (!isMarker(newText))
            newSum += *(n = integer(row, true, newText, column, read(1)));
        if (paired) {
            if (!n)
                integer(row, true, newText, column, read(2));
            if (!o)
                integer(row, false, oldText, column, read(3));
        }
    }

    const Comparison &m_c;
    Totals &m_totals;
    Parts m_parts;
};

// Sums rows from the first on; the failure, and the row it stopped at, if
// one did.
struct PassResult {
    std::optional<SummaryFailure> failure;
    std::size_t row = 0;
};
PassResult runPass(const Comparison &c, Totals &totals, SummaryPass::Parts parts)
{
    SummaryPass pass(c, totals, parts);
    const auto &rows = c.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        c.prefetchAhead(i);
        try {
            pass.add(rows[i]);
        } catch (SummaryFailure &f) {
            return {std::move(f), i};
        }
    }
    return {};
}

static_assert(static_cast<int>(SummaryRead::NewSalary) == static_cast<int>(SummaryRead::OldSalary) + 1 &&
                  static_cast<int>(SummaryRead::SalaryChangeOld) == static_cast<int>(SummaryRead::OldSalary) + 3 &&
                  static_cast<int>(SummaryRead::ValueChangeOld) == static_cast<int>(SummaryRead::OldValue) + 3,
              "money() steps through the four reads of a figure in order");

} // namespace

const std::array<std::string, 8> &PositionOrder()
{
    static const std::array<std::string, 8> order = {"GK", "LD", "CD", "RD", "LM", "CM", "RM", "FW"};
    return order;
}

std::string fieldName(int column)
{
    switch (column) {
    case kIdColumn: return "ID";
    case kNameColumn: return std::string(say("Игрок"));
    case kPositionColumn: return std::string(say("Поз."));
    case kValueColumn: return std::string(say("Стоимость"));
    case kRatingColumn: return std::string(say("РУ"));
    case kSalaryColumn: return std::string(say("ЗП"));
    default: break;
    }
    if (column >= kFirstSkillColumn && column < kFirstSkillColumn + kSkillCount)
        return std::string(say(skillNameUtf8(column - kFirstSkillColumn)));
    return std::to_string(column + 1);
}

namespace {

// Id, name and position lie among the first five fields, value, rating and
// salary side by side: two walks along the row read all six.
struct PlayerTexts {
    std::string_view id, name, position, value, rating, salary;
};
PlayerTexts playerTexts(const Squad &squad, int index)
{
    std::string_view front[5];
    squad.playerTable().cells(index + 1, kIdColumn, front);
    const PlayerFigures f = playerFigures(squad, index);
    return {front[kIdColumn], front[kNameColumn], front[kPositionColumn], f.value, f.rating, f.salary};
}
static_assert(kIdColumn == 0 && kPositionColumn < 5 && kRatingColumn == kValueColumn + 1 &&
                  kSalaryColumn == kValueColumn + 2,
              "playerTexts reads the first five fields and value, rating, salary in one walk each");

} // namespace

PairTexts pairTexts(const Comparison &c, const PairRow &row)
{
    static const std::string_view status[] = {"0", "1", "2"};
    const std::string_view leaver = texts::leaver(), newcomer = texts::newcomer();
    if (row.status == Status::Newcomer) {
        const PlayerTexts n = playerTexts(c.newSquad(), row.newPlayer);
        return {{n.id, n.name, n.position, newcomer, n.rating, newcomer, n.value, newcomer, n.salary, status[2]}};
    }
    const PlayerTexts o = playerTexts(c.oldSquad(), row.oldPlayer);
    if (row.status == Status::Leaver)
        return {{o.id, o.name, o.position, o.rating, leaver, o.value, leaver, o.salary, leaver, status[0]}};
    const PlayerTexts n = playerTexts(c.newSquad(), row.newPlayer);
    return {{o.id, o.name, o.position, o.rating, n.rating, o.value, n.value, o.salary, n.salary, status[1]}};
}

std::shared_ptr<const Comparison> compare(std::shared_ptr<const Squad> oldSquad, std::shared_ptr<const Squad> newSquad)
{
    std::shared_ptr<Comparison> c(new Comparison(std::move(oldSquad), std::move(newSquad)));
    const TextTable &old = c->m_old->playerTable();
    const TextTable &neu = c->m_new->playerTable();

    // What the pairing and the chooser need of the id indexes; the indexes
    // themselves go before the pairing's rows are made.
    std::vector<std::int32_t> firstNewRow, firstOldRow, skillsOldRow, newChains;
    std::array<std::vector<int>, kGroups> oldGroups, newGroups;
    const bool big = static_cast<std::size_t>(old.rowCount() + neu.rowCount()) > kParallelSize;
    {
        // The two files are independent until they are looked up in each
        // other: a big pair indexes and groups each on a thread of its own.
        IdIndex oldIds, newIds;
        bothSides(
            big,
            [&] {
                oldIds.build(old, kIdColumn);
                oldGroups = rowsByGroup(old);
            },
            [&] {
                newIds.build(neu, kIdColumn);
                newGroups = rowsByGroup(neu);
            });
        bothSides(
            big,
            [&] {
                firstNewRow = lookUpAll(old, newIds);
                skillsOldRow = skillsRows(old, oldIds, firstNewRow);
            },
            [&] { firstOldRow = lookUpAll(neu, oldIds); });
        newChains = std::move(newIds).takeChains();
    }
    {
        // Per group: its old players in file order, stayed or left, then its
        // newcomers. Each id is converted where the pairing reaches it, so a
        // bad one stops it there.
        c->m_pairingTableRows = old.rowCount();
        c->m_rows.reserve(static_cast<std::size_t>(old.rowCount() + neu.rowCount()));
        for (int g = 0; g < kGroups && !c->m_stop; ++g) {
            for (int r : oldGroups[static_cast<std::size_t>(g)]) {
                const std::int32_t q = firstNewRow[static_cast<std::size_t>(r)];
                if (q == kNoNumber) {
                    c->m_rows.push_back({r - 1, -1, Status::Leaver});
                    const Player p = c->m_old->player(r - 1);
                    try {
                        throwNotInteger(p.id());
                    } catch (const Error &e) {
                        c->m_stop = Stop{Stop::Stage::Pairing, static_cast<int>(c->m_rows.size()) - 1, true,
                                         SummaryRead::NewRating, fieldError(*c->m_old, p, kIdColumn, e), false};
                    }
                    break;
                }
                c->m_rows.push_back({r - 1, q >= 0 ? q - 1 : -1, q >= 0 ? Status::Stayed : Status::Leaver});
            }
            if (c->m_stop)
                break;
            for (int q : newGroups[static_cast<std::size_t>(g)]) {
                const std::int32_t known = firstOldRow[static_cast<std::size_t>(q)];
                if (known == kNoNumber) {
                    const Player p = c->m_new->player(q - 1);
                    try {
                        throwNotInteger(p.id());
                    } catch (const Error &e) {
                        c->m_stop = Stop{Stop::Stage::Pairing, static_cast<int>(c->m_rows.size()), false,
                                         SummaryRead::NewRating, fieldError(*c->m_new, p, kIdColumn, e), true};
                    }
                    break;
                }
                if (known >= 0)
                    continue;
                ++c->m_pairingTableRows;
                c->m_rows.push_back({-1, q - 1, Status::Newcomer});
            }
        }
        if (c->m_stop)
            return c;

        // One chooser entry per old player and new row with his converted
        // id, in the old file's order. An id spelled as its plain number is
        // found exactly by the indexes, which hold only such spellings: its
        // first new row is the one the pairing found.
        c->m_chooser.reserve(static_cast<std::size_t>(old.rowCount()));
        for (int r = 1; r < old.rowCount(); ++r) {
            const int first = firstNewRow[static_cast<std::size_t>(r)];
            if (first < 0)
                continue;
            const std::int32_t skillsOld = skillsOldRow[static_cast<std::size_t>(r)];
            const std::int32_t skillsNew = skillsOld == ChooserEntry::kFindByText ? skillsOld : first - 1;
            for (int q = first; q >= 0; q = newChains[static_cast<std::size_t>(q)])
                c->m_chooser.push_back({r - 1, q - 1, skillsOld, skillsNew});
        }
    }

    // A big squad's ratings and money are summed side by side; either stops
    // at its first bad figure, and the one that comes first in the tables'
    // order of reading is where the comparison stops.
    PassResult stop;
    if (c->m_rows.size() < kParallelSize) {
        stop = runPass(*c, c->m_totals, SummaryPass::Both);
    } else {
        Totals money;
        PassResult ratingStop, moneyStop;
        bothSides(
            true, [&] { ratingStop = runPass(*c, c->m_totals, SummaryPass::Ratings); },
            [&] { moneyStop = runPass(*c, money, SummaryPass::Money); });
        c->m_totals.oldValue = money.oldValue;
        c->m_totals.newValue = money.newValue;
        c->m_totals.oldSalary = money.oldSalary;
        c->m_totals.newSalary = money.newSalary;
        const auto before = [](const PassResult &a, const PassResult &b) {
            return a.failure && (!b.failure || a.row < b.row ||
                                 (a.row == b.row && static_cast<int>(a.failure->read) < static_cast<int>(b.failure->read)));
        };
        stop = std::move(before(moneyStop, ratingStop) ? moneyStop : ratingStop);
    }
    if (stop.failure)
        c->m_stop = Stop{Stop::Stage::Summary, static_cast<int>(stop.row), false, stop.failure->read,
                         std::move(stop.failure->error), stop.failure->newFile};
    return c;
}

void Comparison::prefetchAhead(std::size_t index) const
{
    using What = TextTable::Prefetch;
    for (const auto &[ahead, what] : {std::pair{24, What::Tag}, std::pair{16, What::Record}, std::pair{8, What::Text}}) {
        const std::size_t at = index + static_cast<std::size_t>(ahead);
        if (at >= m_rows.size())
            continue;
        const PairRow &row = m_rows[at];
        if (row.oldPlayer >= 0)
            m_old->playerTable().prefetch(row.oldPlayer + 1, what);
        if (row.newPlayer >= 0)
            m_new->playerTable().prefetch(row.newPlayer + 1, what);
    }
}

int Comparison::summaryRowsDone() const
{
    if (!m_stop)
        return static_cast<int>(m_rows.size());
    return m_stop->stage == Stop::Stage::Summary ? m_stop->row : 0;
}

int Comparison::findPlayer(bool newSide, std::string_view id) const
{
    std::call_once(m_lookupsBuilt, [this] {
        m_oldIds.build(m_old->playerTable(), kIdColumn);
        m_newIds.build(m_new->playerTable(), kIdColumn);
    });
    const int row = (newSide ? m_newIds : m_oldIds).first(id);
    return row < 0 ? -1 : row - 1;
}

Comparison::SkillPlayers Comparison::skillPlayers(int entry) const
{
    const ChooserEntry &e = m_chooser[static_cast<std::size_t>(entry)];
    if (e.skillsOld != ChooserEntry::kFindByText && e.skillsNew != ChooserEntry::kFindByText)
        return {e.skillsOld, e.skillsNew};
    const std::string_view id = m_old->player(e.oldPlayer).id();
    return {e.skillsOld != ChooserEntry::kFindByText ? e.skillsOld : findPlayer(false, id),
            e.skillsNew != ChooserEntry::kFindByText ? e.skillsNew : findPlayer(true, id)};
}

SkillRows Comparison::skills(int entry) const
{
    SkillRows s;
    if (entry < 0 || entry >= static_cast<int>(m_chooser.size())) {
        s.stoppedBy = Error(say("Индекс списка вне допустимого диапазона (%1)", {std::to_string(entry)}));
        return s;
    }
    const SkillPlayers players = skillPlayers(entry);
    s.oldPlayer = players.oldPlayer;
    s.newPlayer = players.newPlayer;
    if (s.oldPlayer >= 0)
        m_old->playerTable().cells(s.oldPlayer + 1, kFirstSkillColumn, s.oldValues);
    if (s.newPlayer < 0 || s.oldPlayer < 0)
        return s;
    const Player o = m_old->player(s.oldPlayer), n = m_new->player(s.newPlayer);
    auto &olds = s.oldValues, &news = s.newValues;
    m_new->playerTable().cells(s.newPlayer + 1, kFirstSkillColumn, news);
    for (int k = 0; k < kSkillCount; ++k) {
        // The new value is read first.
        const auto uk = static_cast<std::size_t>(k);
        const auto newer = tryStrToInt(news[uk]);
        const auto older = newer ? tryStrToInt(olds[uk]) : std::nullopt;
        if (!newer || !older) {
            const bool newSide = !newer;
            try {
                throwNotInteger(newSide ? news[uk] : olds[uk]);
            } catch (const Error &e) {
                s.stoppedBy = fieldError(newSide ? *m_new : *m_old, newSide ? n : o, kFirstSkillColumn + k, e);
            }
            return s;
        }
        s.progress[uk] = std::int64_t{*newer} - *older;
        s.progressRows = k + 1;
    }
    return s;
}

} // namespace squadlens
