#pragma once
// The comparison of two squads as data: the pairing of their players by
// position group, the skills page's chooser entries, the squad totals, and
// the figures every view shows, each read from its text once here: a paired
// row's rating growth and money changes, every player's skills. All as
// numbers and player indexes; texts are made where they are shown
// (core/cell_texts.h), and no view reads a figure from a text again.
//
// The comparison reads the files' figures in a fixed order, and the first
// text that is no number stops it there: then `stoppedBy` says where, and
// the rows before it (and the cells of its row read before it) are what the
// tables show.

#include "core/error.h"
#include "core/squad.h"
#include "core/squad_skills.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace squadlens {

// The eight position codes in the order the pairing groups players.
const std::array<std::string, 8> &PositionOrder();

enum class Status : std::uint8_t { Leaver, Stayed, Newcomer };
// The pairing table's text of a status: "0", "1" or "2".
std::string_view statusText(Status status);

// One row of the pairing: a player of the old squad, of the new one, or of
// both. A player who stayed is paired with the first new player whose id
// spells his (converted) id; his name and position come from the old file.
struct PairRow {
    std::int32_t oldPlayer; // index in the old squad; -1 for a newcomer
    std::int32_t newPlayer; // index in the new squad; -1 for a leaver
    Status status;
    // The group the pairing put the row in: the index of its position code
    // (the old file's for a paired row) in PositionOrder(), 8 for any other.
    std::uint8_t group = 8;
};

// The reads of one pairing row by the summary, in the order they are made;
// a stop at one of them leaves the cells before it written.
enum class SummaryRead : std::uint8_t {
    NewRating,       // a paired row's ratings, new first
    OldRating,
    LeaverRating,    // the old rating of a leaver, for the old average
    NewcomerRating,  // the new rating of a newcomer, for the new average
    OldValue,
    NewValue,
    ValueChangeNew,  // a paired row's value read again for its change: only
    ValueChangeOld,  // when its text is a marker, so it was not summed
    OldSalary,
    NewSalary,
    SalaryChangeNew,
    SalaryChangeOld,
};

struct Stop {
    enum class Stage : std::uint8_t { Pairing, Summary };
    Stage stage;
    int row; // the pairing row (from 0) being written or summed
    // Pairing: true when the row's old side was written before its id failed
    // (an old player), false when nothing of it was (a newcomer).
    bool oldSideWritten = false;
    SummaryRead read = SummaryRead::NewRating; // Summary only
    Error error;
    bool newFile = false; // the text at fault is the new file's
};

struct ChooserEntry {
    std::int32_t oldPlayer; // gives the entry's text, "name, position", and its id
    std::int32_t newPlayer; // the new player with his id whom this entry stands for
    // The players the skills table shows: the first of each file whose id
    // text is exactly the entry's (-1: none in the new file), found while
    // the comparison's id indexes were at hand; kFindByText for an id
    // spelled otherwise than as its plain number, which only a text lookup
    // finds.
    std::int32_t skillsOld, skillsNew;
    static constexpr std::int32_t kFindByText = -2;
};

// Squad totals, summed in the order of the pairing: ratings as single
// precision (each addition rounded), money as 64-bit integers.
struct Totals {
    float oldRatingSum = 0, oldCount = 0, newRatingSum = 0, newCount = 0;
    std::int64_t oldValue = 0, newValue = 0, oldSalary = 0, newSalary = 0;
};

// A paired row's changes, new minus old, as the summary read its figures:
// the rating's growth is the extended difference rounded to single
// precision (INF or NAN where it goes so), money exact. Rows of leavers and
// newcomers have none (zeros).
struct RowFigures {
    float ratingGrowth = 0;
    std::int64_t valueChange = 0, salaryChange = 0;
};

// One chooser entry's 24 skills at both dates. The players are found by the
// exact text of the entry's id (the old file's spelling) in both files, the
// first row of a duplicated id; `newPlayer` is -1 when the new file spells
// it no so. A skill that is no integer stops the progress at its row.
struct SkillRows {
    int oldPlayer = -1, newPlayer = -1;
    // The values as the files spell them; valid while the comparison lives.
    std::array<std::string_view, kSkillCount> oldValues{}, newValues{};
    std::array<std::int64_t, kSkillCount> progress{}; // new minus old
    int progressRows = 0; // skills whose progress was computed, from the first
    std::optional<Error> stoppedBy;
};

// The texts of a pairing row as the pairing table holds them: id, name,
// position (the old file's for a paired row), old and new rating, value and
// salary as the files spell them (the marker texts for the side a player is
// not on). Windows-1251.
struct PairTexts {
    std::string_view id, name, position;
    std::string_view oldRating, newRating, oldValue, newValue, oldSalary, newSalary;
};

class Comparison {
public:
    const Squad &oldSquad() const { return *m_old; }
    const Squad &newSquad() const { return *m_new; }
    std::shared_ptr<const Squad> oldSquadShared() const { return m_old; }
    std::shared_ptr<const Squad> newSquadShared() const { return m_new; }

    // The pairing rows written, in order (a stopped pairing: those before
    // the stop, and the stopped row itself when its old side was written).
    const std::vector<PairRow> &rows() const { return m_rows; }
    // Rows of the pairing table, its header included, as the run sized it:
    // the old squad's rows plus one per newcomer reached.
    int pairingTableRows() const { return m_pairingTableRows; }

    // Empty when the pairing stopped (the chooser comes after it).
    const std::vector<ChooserEntry> &chooser() const { return m_chooser; }
    bool pairingDone() const { return !m_stop || m_stop->stage != Stop::Stage::Pairing; }

    // Valid when the comparison did not stop.
    const Totals &totals() const { return m_totals; }

    // The changes of pairing row `row` (from 0), once the pairing is done:
    // those of every row before summaryRowsDone(), and of the stopped row
    // those its reads before the stop worked out.
    RowFigures figures(std::size_t row) const
    {
        return {m_growth[row], m_valueChange[row], m_salaryChange[row]};
    }
    // The same, for a walk through the rows in order (the overview, the
    // strip): the skills of the rows after it are asked for on the way.
    RowFigures figuresInOrder(std::size_t row) const;
    // The texts of pairing row `row`. Tables are mostly read row
    // after row: the fields of the rows after it are asked for on the way.
    PairTexts texts(std::size_t row) const;
    // Skill k's progress from an old player to a new one, new minus old;
    // none when either is no integer.
    std::optional<std::int64_t> skillProgress(int oldPlayer, int newPlayer, int k) const
    {
        const auto newer = m_newSkills.skill(newPlayer, k);
        const auto older = newer ? m_oldSkills.skill(oldPlayer, k) : std::nullopt;
        if (!older)
            return std::nullopt;
        return std::int64_t{*newer} - *older;
    }
    // All 24 at once: bit k of the result says that skill k has a progress,
    // in progress[k].
    std::uint32_t skillProgress(int oldPlayer, int newPlayer, std::int64_t (&progress)[kSkillCount]) const;

    // Every player's 24 skills as numbers, of the old and of the new squad.
    const SquadSkills &oldSkills() const { return m_oldSkills; }
    const SquadSkills &newSkills() const { return m_newSkills; }

    const std::optional<Stop> &stoppedBy() const { return m_stop; }
    // Rows of the summary tables whose figures were all read: all of them,
    // or those before the stopped row.
    int summaryRowsDone() const;

    // The skills of chooser entry `entry`. Thread-safe; the first call builds
    // the id lookups it needs.
    SkillRows skills(int entry) const;
    // Only the two players that table shows, as `skills` finds them: the
    // old one, and the new one or -1. `entry` must be a chooser entry.
    struct SkillPlayers {
        int oldPlayer = -1, newPlayer = -1;
    };
    SkillPlayers skillPlayers(int entry) const;
    // The error that stops the skills table of chooser entry `entry` (as
    // `skills` gives it), or none; reads the texts only to quote a bad one.
    std::optional<Error> skillsError(int entry) const;

    // The first player of `squad` (old or new) whose id text is exactly `id`.
    int findPlayer(bool newSide, std::string_view id) const;

    ~Comparison();

private:
    friend std::shared_ptr<const Comparison> compare(std::shared_ptr<const Squad>, std::shared_ptr<const Squad>);
    Comparison(std::shared_ptr<const Squad> old, std::shared_ptr<const Squad> neu);

    // The error of skill k, the first of the two players' that is no integer.
    Error badSkill(int oldPlayer, int newPlayer, int k) const;

    // A hint, while pairing row `index` is read, that the rows after it
    // follow: their players' places in the tables, records and lines are
    // asked for 24, 16 and 8 rows ahead; or, for a walk through the figures
    // alone, their players' skills 16 rows ahead.
    enum class Ahead { Texts, Figures };
    void prefetchAhead(std::size_t index, Ahead what) const;

    // The cut fields of a squad, which the pairing indexes by id.
    static const TextTable &tableOf(const Squad &squad) { return squad.playerTable(); }

    std::shared_ptr<const Squad> m_old, m_new;
    std::vector<PairRow> m_rows;
    int m_pairingTableRows = 1;
    std::vector<ChooserEntry> m_chooser;
    Totals m_totals;
    std::optional<Stop> m_stop;
    // Per pairing row; the ratings and the money are summed on two threads
    // for a big squad, each writing arrays of its own.
    std::unique_ptr<float[]> m_growth;
    std::unique_ptr<std::int64_t[]> m_valueChange, m_salaryChange;
    SquadSkills m_oldSkills, m_newSkills;

    // Exact-text id lookups for the skills page, built on first use.
    struct Lookups;
    mutable std::once_flag m_lookupsBuilt;
    mutable std::unique_ptr<Lookups> m_lookups;
};

// Pairs the two squads, fills the chooser entries and sums the totals. A bad
// id or figure does not throw: it ends the comparison with `stoppedBy`.
std::shared_ptr<const Comparison> compare(std::shared_ptr<const Squad> oldSquad,
                                          std::shared_ptr<const Squad> newSquad);

// The name of a player field in messages: «ID», «РУ», «Стоимость», «ЗП» or
// the skill's name (UTF-8).
std::string fieldName(int column);

} // namespace squadlens
