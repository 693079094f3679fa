#pragma once
// The comparison of two squads as data: the pairing of their players by
// position group, the skills page's chooser entries and the squad totals,
// all as numbers and player indexes. Texts are made where they are shown
// (core/cell_texts.h).
//
// The comparison reads the files' figures in a fixed order, and the first
// text that is no number stops it there: then `stoppedBy` says where, and
// the rows before it (and the cells of its row read before it) are what the
// tables show.

#include "core/error.h"
#include "core/row_index.h"
#include "core/squad.h"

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

// One row of the pairing: a player of the old squad, of the new one, or of
// both. A player who stayed is paired with the first new player whose id
// spells his (converted) id; his name and position come from the old file.
struct PairRow {
    std::int32_t oldPlayer; // index in the old squad; -1 for a newcomer
    std::int32_t newPlayer; // index in the new squad; -1 for a leaver
    Status status;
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

    // A hint, while pairing row `index` is read, that the rows after it
    // follow: their players' places in the tables, records and lines are
    // asked for 24, 16 and 8 rows ahead.
    void prefetchAhead(std::size_t index) const;

    // The first player of `squad` (old or new) whose id text is exactly `id`.
    int findPlayer(bool newSide, std::string_view id) const;

private:
    friend std::shared_ptr<const Comparison> compare(std::shared_ptr<const Squad>, std::shared_ptr<const Squad>);
    Comparison(std::shared_ptr<const Squad> old, std::shared_ptr<const Squad> neu)
        : m_old(std::move(old)), m_new(std::move(neu))
    {
    }

    std::shared_ptr<const Squad> m_old, m_new;
    std::vector<PairRow> m_rows;
    int m_pairingTableRows = 1;
    std::vector<ChooserEntry> m_chooser;
    Totals m_totals;
    std::optional<Stop> m_stop;

    // Exact-text id lookups for the skills page, built on first use.
    mutable std::once_flag m_lookupsBuilt;
    mutable RowIndex m_oldIds, m_newIds;
};

// Pairs the two squads, fills the chooser entries and sums the totals. A bad
// id or figure does not throw: it ends the comparison with `stoppedBy`.
std::shared_ptr<const Comparison> compare(std::shared_ptr<const Squad> oldSquad,
                                          std::shared_ptr<const Squad> newSquad);

// The texts of pairing row `row` as the pairing table holds them: id, name,
// position, old and new rating, value, salary (the marker texts for the side
// a player is not on) and the status "0", "1" or "2". Windows-1251.
struct PairTexts {
    std::string_view cell[10];
};
PairTexts pairTexts(const Comparison &comparison, const PairRow &row);

// The name of a player field in messages: «ID», «РУ», «Стоимость», «ЗП» or
// the skill's name (UTF-8).
std::string fieldName(int column);

} // namespace squadlens
