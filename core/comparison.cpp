#include "core/comparison.h"

#include "core/row_index.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "core/huge_pages.h"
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
    squad.fields(index, kValueColumn, figures);
    return {figures[0], figures[1], figures[2]};
}

// The figures' texts of a pairing row as pairTexts gives them, the id, name
// and position left empty.
PairTexts pairFigures(const Comparison &c, const PairRow &row)
{
    const std::string_view leaver = texts::leaver(), newcomer = texts::newcomer();
    if (row.status == Status::Newcomer) {
        const PlayerFigures n = playerFigures(c.newSquad(), row.newPlayer);
        return {{}, {}, {}, newcomer, n.rating, newcomer, n.value, newcomer, n.salary};
    }
    const PlayerFigures o = playerFigures(c.oldSquad(), row.oldPlayer);
    if (row.status == Status::Leaver)
        return {{}, {}, {}, o.rating, leaver, o.value, leaver, o.salary, leaver};
    const PlayerFigures n = playerFigures(c.newSquad(), row.newPlayer);
    return {{}, {}, {}, o.rating, n.rating, o.value, n.value, o.salary, n.salary};
}

bool isMarker(std::string_view text) { return text == texts::newcomer() || text == texts::leaver(); }

// A summary read that met no number.
struct SummaryFailure {
    SummaryRead read;
    Error error;
    bool newFile;
};

// Where a pass keeps each row's changes: arrays of the comparison's rows.
struct RowChanges {
    float *growth;
    std::int64_t *value, *salary;
};

class SummaryPass {
public:
    // Ratings, money or both: a big squad sums the two side by side.
    enum Parts { Ratings = 1, Money = 2, Both = 3 };
    SummaryPass(const Comparison &c, Totals &totals, RowChanges changes, Parts parts)
        : m_c(c), m_totals(totals), m_changes(changes), m_parts(parts)
    {
    }

    // Sums pairing row `i` and keeps its changes, reading its figures in the
    // order the tables are filled; false at the first that is no number,
    // with `failure` saying which.
    bool add(std::size_t i)
    {
        const PairRow &row = m_c.rows()[i];
        const PairTexts t = pairFigures(m_c, row);
        const bool paired = row.status == Status::Stayed;
        // None until worked out (a row of a leaver or newcomer has none).
        if (m_parts & Ratings)
            m_changes.growth[i] = 0;
        if (m_parts & Money)
            m_changes.value[i] = m_changes.salary[i] = 0;
        if ((m_parts & Ratings) && !addRatings(i, row, t, paired))
            return false;
        if (m_parts & Money)
            return money(row, paired, t.oldValue, t.newValue, kValueColumn, SummaryRead::OldValue, m_totals.oldValue,
                         m_totals.newValue, m_changes.value[i]) &&
                   money(row, paired, t.oldSalary, t.newSalary, kSalaryColumn, SummaryRead::OldSalary,
                         m_totals.oldSalary, m_totals.newSalary, m_changes.salary[i]);
        return true;
    }

    std::optional<SummaryFailure> &failure() { return m_failure; }

private:
    bool addRatings(std::size_t i, const PairRow &row, const PairTexts &t, bool paired)
    {
        std::optional<long double> newer, older;
        if (paired) {
            if (!(newer = rating(row, true, t.newRating, SummaryRead::NewRating)) ||
                !(older = rating(row, false, t.oldRating, SummaryRead::OldRating)))
                return false;
            m_changes.growth[i] = static_cast<float>(*newer - *older);
        }
        if (t.oldRating != texts::newcomer()) {
            if (!older && !(older = rating(row, false, t.oldRating, SummaryRead::LeaverRating)))
                return false;
            addRating(m_totals.oldRatingSum, m_totals.oldCount, *older);
        }
        if (t.newRating != texts::leaver()) {
            if (!newer && !(newer = rating(row, true, t.newRating, SummaryRead::NewcomerRating)))
                return false;
            addRating(m_totals.newRatingSum, m_totals.newCount, *newer);
        }
        return true;
    }

    void fail(const PairRow &row, bool newSide, int column, SummaryRead read, const Error &e)
    {
        const Squad &squad = newSide ? m_c.newSquad() : m_c.oldSquad();
        const int index = newSide ? row.newPlayer : row.oldPlayer;
        m_failure = SummaryFailure{read, fieldError(squad, squad.player(index), column, e), newSide};
    }

    std::optional<long double> rating(const PairRow &row, bool newSide, std::string_view text, SummaryRead read)
    {
        const auto v = tryStrToFloat(text);
        if (!v)
            fail(row, newSide, kRatingColumn, read, notFloat(text));
        return v;
    }

    std::optional<std::int32_t> integer(const PairRow &row, bool newSide, std::string_view text, int column,
                                        SummaryRead read)
    {
        const auto v = tryStrToInt(text);
        if (!v)
            fail(row, newSide, column, read, notInteger(text));
        return v;
    }

    // Old figure, new figure, then the change of a paired row; the reads of
    // `first` are OldX, NewX, XChangeNew, XChangeOld in this order. A figure
    // whose text is a marker is not summed, and read for the change only,
    // where it fails.
    bool money(const PairRow &row, bool paired, std::string_view oldText, std::string_view newText, int column,
               SummaryRead first, std::int64_t &oldSum, std::int64_t &newSum, std::int64_t &change)
    {
        const auto read = [first](int k) { return static_cast<SummaryRead>(static_cast<int>(first) + k); };
        std::optional<std::int32_t> o, n;
        if (!isMarker(oldText)) {
            if (!(o = integer(row, false, oldText, column, read(0))))
                return false;
            oldSum += *o;
        }
        if (!isMarker(newText)) {
            if (!(n = integer(row, true, newText, column, read(1))))
                return false;
            newSum += *n;
        }
        if (paired) {
            if (!n && !(n = integer(row, true, newText, column, read(2))))
                return false;
            if (!o && !(o = integer(row, false, oldText, column, read(3))))
                return false;
            change = std::int64_t{*n} - *o;
        }
        return true;
    }

    const Comparison &m_c;
    Totals &m_totals;
    RowChanges m_changes;
    Parts m_parts;
    std::optional<SummaryFailure> m_failure;
};

// Sums rows from the first on; the failure, and the row it stopped at, if
// one did. The changes of the rows it did not reach are zeros.
struct PassResult {
    std::optional<SummaryFailure> failure;
    std::size_t row = 0;
};
// `ahead(i)` asks for the rows after row i while it is summed.
template <typename Ahead>
PassResult runPass(const Comparison &c, Totals &totals, RowChanges changes, SummaryPass::Parts parts, Ahead ahead)
{
    SummaryPass pass(c, totals, changes, parts);
    const std::size_t rows = c.rows().size();
    for (std::size_t i = 0; i < rows; ++i) {
        ahead(i);
        if (pass.add(i))
            continue;
        if (parts & SummaryPass::Ratings)
            std::fill(changes.growth + i + 1, changes.growth + rows, 0.0f);
        if (parts & SummaryPass::Money) {
            std::fill(changes.value + i + 1, changes.value + rows, 0);
            std::fill(changes.salary + i + 1, changes.salary + rows, 0);
        }
        return {std::move(pass.failure()), i};
    }
    return {};
}

// Of the stops of two passes over the same rows, the one the tables' order
// of reading comes to first: the earlier row, and in one row the earlier
// read.
PassResult firstStop(PassResult a, PassResult b)
{
    if (!a.failure)
        return b;
    if (!b.failure)
        return a;
    if (a.row != b.row)
        return a.row < b.row ? std::move(a) : std::move(b);
    return static_cast<int>(a.failure->read) <= static_cast<int>(b.failure->read) ? std::move(a) : std::move(b);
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
    squad.fields(index, kIdColumn, front);
    const PlayerFigures f = playerFigures(squad, index);
    return {front[kIdColumn], front[kNameColumn], front[kPositionColumn], f.value, f.rating, f.salary};
}
static_assert(kIdColumn == 0 && kPositionColumn < 5 && kRatingColumn == kValueColumn + 1 &&
                  kSalaryColumn == kValueColumn + 2,
              "playerTexts reads the first five fields and value, rating, salary in one walk each");

} // namespace

std::string_view statusText(Status status)
{
    switch (status) {
    case Status::Leaver: return "0";
    case Status::Stayed: return "1";
    case Status::Newcomer: break;
    }
    return "2";
}

namespace {

PairTexts pairTexts(const Comparison &c, const PairRow &row)
{
    const std::string_view leaver = texts::leaver(), newcomer = texts::newcomer();
    if (row.status == Status::Newcomer) {
        const PlayerTexts n = playerTexts(c.newSquad(), row.newPlayer);
        return {n.id, n.name, n.position, newcomer, n.rating, newcomer, n.value, newcomer, n.salary};
    }
    const PlayerTexts o = playerTexts(c.oldSquad(), row.oldPlayer);
    if (row.status == Status::Leaver)
        return {o.id, o.name, o.position, o.rating, leaver, o.value, leaver, o.salary, leaver};
    const PlayerTexts n = playerTexts(c.newSquad(), row.newPlayer);
    return {o.id, o.name, o.position, o.rating, n.rating, o.value, n.value, o.salary, n.salary};
}

} // namespace

std::shared_ptr<const Comparison> compare(std::shared_ptr<const Squad> oldSquad, std::shared_ptr<const Squad> newSquad)
{
    std::shared_ptr<Comparison> c(new Comparison(std::move(oldSquad), std::move(newSquad)));
    const TextTable &old = Comparison::tableOf(*c->m_old);
    const TextTable &neu = Comparison::tableOf(*c->m_new);

    // What the pairing and the chooser need of the id indexes; the indexes
    // themselves go before the pairing's rows are made.
    std::vector<std::int32_t> firstNewRow, firstOldRow, skillsOldRow, newChains;
    std::array<std::vector<int>, kGroups> oldGroups, newGroups;
    const bool big = worthTwoThreads(static_cast<std::size_t>(old.rowCount() + neu.rowCount()));
    {
        // The two files are independent until they are looked up in each
        // other: a big pair indexes and groups each on a thread of its own.
        // Every player's skills are read here too, once for every view.
        IdIndex oldIds, newIds;
        bothSides(
            big,
            [&] {
                oldIds.build(old, kIdColumn);
                oldGroups = rowsByGroup(old);
                c->m_oldSkills = SquadSkills(*c->m_old);
            },
            [&] {
                newIds.build(neu, kIdColumn);
                newGroups = rowsByGroup(neu);
                c->m_newSkills = SquadSkills(*c->m_new);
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
                    c->m_rows.push_back({r - 1, -1, Status::Leaver, static_cast<std::uint8_t>(g)});
                    const Player p = c->m_old->player(r - 1);
                    c->m_stop = Stop{Stop::Stage::Pairing, static_cast<int>(c->m_rows.size()) - 1, true,
                                     SummaryRead::NewRating, fieldError(*c->m_old, p, kIdColumn, notInteger(p.id())),
                                     false};
                    break;
                }
                c->m_rows.push_back({r - 1, q >= 0 ? q - 1 : -1, q >= 0 ? Status::Stayed : Status::Leaver,
                                     static_cast<std::uint8_t>(g)});
            }
            if (c->m_stop)
                break;
            for (int q : newGroups[static_cast<std::size_t>(g)]) {
                const std::int32_t known = firstOldRow[static_cast<std::size_t>(q)];
                if (known == kNoNumber) {
                    const Player p = c->m_new->player(q - 1);
                    c->m_stop = Stop{Stop::Stage::Pairing, static_cast<int>(c->m_rows.size()), false,
                                     SummaryRead::NewRating, fieldError(*c->m_new, p, kIdColumn, notInteger(p.id())),
                                     true};
                    break;
                }
                if (known >= 0)
                    continue;
                ++c->m_pairingTableRows;
                c->m_rows.push_back({-1, q - 1, Status::Newcomer, static_cast<std::uint8_t>(g)});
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
    // The passes write every row's changes (a stopped one its own up to the
    // stop and zeros after it), so they start unset, in fresh memory that a
    // big squad asks to have on huge pages.
    const std::size_t rows = c->m_rows.size();
    c->m_growth = std::make_unique_for_overwrite<float[]>(rows);
    c->m_valueChange = std::make_unique_for_overwrite<std::int64_t[]>(rows);
    c->m_salaryChange = std::make_unique_for_overwrite<std::int64_t[]>(rows);
    adviseHugePages(c->m_growth.get(), rows * sizeof(float));
    adviseHugePages(c->m_valueChange.get(), rows * sizeof(std::int64_t));
    adviseHugePages(c->m_salaryChange.get(), rows * sizeof(std::int64_t));
    const RowChanges changes{c->m_growth.get(), c->m_valueChange.get(), c->m_salaryChange.get()};
    const auto ahead = [&c](std::size_t i) { c->prefetchAhead(i, Comparison::Ahead::Texts); };
    PassResult stop;
    if (!worthTwoThreads(rows)) {
        stop = runPass(*c, c->m_totals, changes, SummaryPass::Both, ahead);
    } else {
        Totals money;
        PassResult ratingStop, moneyStop;
        bothSides(
            true, [&] { ratingStop = runPass(*c, c->m_totals, changes, SummaryPass::Ratings, ahead); },
            [&] { moneyStop = runPass(*c, money, changes, SummaryPass::Money, ahead); });
        c->m_totals.oldValue = money.oldValue;
        c->m_totals.newValue = money.newValue;
        c->m_totals.oldSalary = money.oldSalary;
        c->m_totals.newSalary = money.newSalary;
        stop = firstStop(std::move(ratingStop), std::move(moneyStop));
    }
    if (stop.failure)
        c->m_stop = Stop{Stop::Stage::Summary, static_cast<int>(stop.row), false, stop.failure->read,
                         std::move(stop.failure->error), stop.failure->newFile};
    return c;
}

void Comparison::prefetchAhead(std::size_t index, Ahead ahead) const
{
    if (ahead == Ahead::Figures) {
        const std::size_t at = index + 16;
        if (at < m_rows.size()) {
            if (m_rows[at].oldPlayer >= 0)
                m_oldSkills.prefetch(m_rows[at].oldPlayer);
            if (m_rows[at].newPlayer >= 0)
                m_newSkills.prefetch(m_rows[at].newPlayer);
        }
        return;
    }
    using What = TextTable::Prefetch;
    for (const auto &[ahead, what] : {std::pair{24, What::Tag}, std::pair{16, What::Record}, std::pair{8, What::Text}}) {
        const std::size_t at = index + static_cast<std::size_t>(ahead);
        if (at >= m_rows.size())
            continue;
        const PairRow &row = m_rows[at];
        if (row.oldPlayer >= 0)
            m_old->prefetch(row.oldPlayer, what);
        if (row.newPlayer >= 0)
            m_new->prefetch(row.newPlayer, what);
    }
}

int Comparison::summaryRowsDone() const
{
    if (!m_stop)
        return static_cast<int>(m_rows.size());
    return m_stop->stage == Stop::Stage::Summary ? m_stop->row : 0;
}

struct Comparison::Lookups {
    RowIndex oldIds, newIds;
};

Comparison::Comparison(std::shared_ptr<const Squad> old, std::shared_ptr<const Squad> neu)
    : m_old(std::move(old)), m_new(std::move(neu))
{
}

Comparison::~Comparison() = default;

RowFigures Comparison::figuresInOrder(std::size_t row) const
{
    prefetchAhead(row, Ahead::Figures);
    return figures(row);
}

PairTexts Comparison::texts(std::size_t row) const
{
    prefetchAhead(row, Ahead::Texts);
    return pairTexts(*this, m_rows[row]);
}

int Comparison::findPlayer(bool newSide, std::string_view id) const
{
    std::call_once(m_lookupsBuilt, [this] {
        auto lookups = std::make_unique<Lookups>();
        lookups->oldIds.build(m_old->playerTable(), kIdColumn);
        lookups->newIds.build(m_new->playerTable(), kIdColumn);
        m_lookups = std::move(lookups);
    });
    const int row = (newSide ? m_lookups->newIds : m_lookups->oldIds).first(id);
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
    // The skills' numbers are on their way while the texts are found.
    if (s.oldPlayer >= 0 && s.newPlayer >= 0) {
        m_oldSkills.prefetch(s.oldPlayer);
        m_newSkills.prefetch(s.newPlayer);
    }
    if (s.oldPlayer >= 0)
        m_old->fields(s.oldPlayer, kFirstSkillColumn, s.oldValues);
    if (s.newPlayer < 0 || s.oldPlayer < 0)
        return s;
    m_new->fields(s.newPlayer, kFirstSkillColumn, s.newValues);
    std::int64_t progress[kSkillCount];
    const std::uint32_t whole = skillProgress(s.oldPlayer, s.newPlayer, progress);
    // The progress up to the first skill of either player that is no integer.
    while (s.progressRows < kSkillCount && (whole >> s.progressRows & 1)) {
        s.progress[static_cast<std::size_t>(s.progressRows)] = progress[s.progressRows];
        ++s.progressRows;
    }
    if (s.progressRows < kSkillCount)
        s.stoppedBy = badSkill(s.oldPlayer, s.newPlayer, s.progressRows);
    return s;
}

std::uint32_t Comparison::skillProgress(int oldPlayer, int newPlayer, std::int64_t (&progress)[kSkillCount]) const
{
    std::int32_t older[kSkillCount], newer[kSkillCount];
    const std::uint32_t both = m_oldSkills.skills(oldPlayer, older) & m_newSkills.skills(newPlayer, newer);
    for (std::size_t k = 0; k < kSkillCount; ++k)
        progress[k] = std::int64_t{newer[k]} - older[k];
    return both;
}

Error Comparison::badSkill(int oldPlayer, int newPlayer, int k) const
{
    // The new value is read first.
    const bool newSide = !m_newSkills.skill(newPlayer, k);
    const Squad &squad = newSide ? *m_new : *m_old;
    const Player p = squad.player(newSide ? newPlayer : oldPlayer);
    return fieldError(squad, p, kFirstSkillColumn + k, notInteger(p.skill(k)));
}

std::optional<Error> Comparison::skillsError(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(m_chooser.size()))
        return skills(entry).stoppedBy;
    if (m_oldSkills.allIntegers() && m_newSkills.allIntegers())
        return std::nullopt;
    const SkillPlayers players = skillPlayers(entry);
    if (players.newPlayer < 0 || players.oldPlayer < 0)
        return std::nullopt;
    std::int64_t progress[kSkillCount];
    const std::uint32_t whole = skillProgress(players.oldPlayer, players.newPlayer, progress);
    for (int k = 0; k < kSkillCount; ++k)
        if (!(whole >> k & 1))
            return badSkill(players.oldPlayer, players.newPlayer, k);
    return std::nullopt;
}

} // namespace squadlens
