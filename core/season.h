#pragma once
// A season: the weekly snapshots of one club's squad, loaded from a folder of
// team files (or any list of them) and ordered by date, with every player's
// figures at every date he was in the squad.
//
// Each file is read as the window loads a side of a comparison (the archive
// step, readTeamFile's checks, isTeamFile, the lines and fields a Squad
// would hold), a piece at a time, and its date is read by the comparison's
// date rule (dateKey). A file that does not pass is left out with a reason;
// nothing stops the whole set.
//
// A season of 52 snapshots of 100 000 players is 1.7 GB of files, so no
// squad is kept: only its numbers (each player's as a chain of what changed
// from date to date, some ten bytes a date: core/season_store.h), each
// player's name and position once, and the path of every snapshot, so that
// any two dates can be compared as the window compares two files
// (Analysis::chooseBoth(snapshots()[a].path, snapshots()[b].path)).

#include "core/team_file.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens {

// One snapshot of the season, and the squad's figures at its date.
struct SeasonSnapshot {
    std::string path;     // as given (UTF-8); an archive's own path for a zipped file
    std::string fileName; // the path's last component
    std::string date;     // dd.mm.yyyy as line 1 holds it (Windows-1251)
    int dateKey = 0;      // yyyymmdd
    std::string teamId, teamName; // Windows-1251, as line 2 holds them

    int players = 0;          // player lines of the file
    int untrackedPlayers = 0; // lines whose id is no number: in the totals, in no player's series
    int repeatedIds = 0;      // lines with an id an earlier line of the file has: in the totals only

    // The squad's totals over every player line, summed as the comparison
    // sums the start file's side: ratings in the pairing's order (position
    // group by group, file order within one) in single precision, money as
    // 64-bit integers. Absent when a figure of some line is no number (a
    // comparison of the file would stop there) or, for the average, when
    // the file has no players.
    float ratingSum = 0, ratingCount = 0;
    std::optional<float> averageRating; // the comparison's "Средний РУ:" of this file
    std::optional<std::int64_t> totalValue, totalSalary;
};

// A club whose files were found among those given.
struct SeasonClub {
    std::string id;   // Windows-1251, as line 2 of its files holds it
    std::string name; // Windows-1251, as its file of the latest date spells it
    int files = 0;    // its team files with a date (those of one date counted each)
    int latestDateKey = 0;
    friend bool operator==(const SeasonClub &, const SeasonClub &) = default;
};

// A file of the set that is not in the season, and why (UTF-8).
struct LeftOutFile {
    std::string path;
    std::string fileName;
    std::string reason;
};

struct SeasonPlayer {
    std::int32_t id = 0;  // the id number: players are told apart by it alone
    std::string name;     // Windows-1251, as the latest snapshot he is in spells it
    std::string position; // the position code of that snapshot
    int group = 8;        // index of the position in PositionOrder(), 8 for any other code
    int firstSnapshot = 0, lastSnapshot = 0; // indexes into snapshots()
    int snapshotCount = 0;                   // dates he is in the squad
};

// A figure exactly as the file holds it, and its number as the comparison
// reads it (tryStrToInt), when it is one.
struct SeasonFigure {
    std::string text; // Windows-1251
    std::optional<std::int32_t> number;
};

// A rating as the tables show it (the file's text after the decimal step,
// "75,50") and its value as the comparison reads it (tryStrToFloat).
struct SeasonRating {
    std::string text;
    std::optional<long double> number;
};

// A player's figures at one date.
struct SeriesPoint {
    int snapshot = 0; // index into snapshots()
    SeasonRating rating;
    SeasonFigure value, salary;
    std::array<SeasonFigure, kSkillCount> skills;
};

// A player's figures at one date as numbers only, each as the comparison
// reads its text (a rating by tryStrToFloat, the rest by tryStrToInt):
// none where the text is no number.
struct PointNumbers {
    int snapshot = 0; // index into snapshots()
    std::optional<long double> rating;
    std::optional<std::int32_t> value, salary;
    std::array<std::optional<std::int32_t>, kSkillCount> skills{};
};

// The squad at one date, for charts.
struct SquadPoint {
    int snapshot = 0;
    std::optional<float> averageRating;
    std::optional<std::int64_t> totalValue, totalSalary;
    int players = 0;
};

// Loaded once, then only read: any number of threads may call its const
// members at once (the window draws a player's charts while its tables are
// filled).
class Season {
public:
    Season();
    ~Season();
    Season(Season &&) noexcept;
    Season &operator=(Season &&) noexcept;

    // In date order, one per date.
    const std::vector<SeasonSnapshot> &snapshots() const { return m_snapshots; }
    // In the order the files were given.
    const std::vector<LeftOutFile> &leftOut() const { return m_leftOut; }
    // In order of first appearance: the players of the first snapshot in
    // file order, then each later snapshot's arrivals in its file order.
    const std::vector<SeasonPlayer> &players() const { return m_players; }
    // The club the season is of (Windows-1251): the team id most files have.
    const std::string &teamId() const { return m_teamId; }
    const std::string &teamName() const { return m_teamName; }
    // Every club of the team files given (those whose date could be read),
    // the one a season is of by default first: by number of files, most
    // first, then by the latest date, latest first, then by id. A window
    // lists them to let the user choose, and loads the season again with
    // SeasonLoadOptions::club.
    const std::vector<SeasonClub> &clubs() const { return m_clubs; }

    // The index into players() of the player with this id, if any.
    std::optional<int> findPlayer(std::int32_t id) const;
    // Player `player`'s figures at each date he is in the squad, in date
    // order; empty for an index out of range.
    std::vector<SeriesPoint> series(int player) const;
    // His figures at one date, if he is in the squad then.
    std::optional<SeriesPoint> pointAt(int player, int snapshot) const;
    std::vector<SquadPoint> squadSeries() const;
    // His figures date by date as numbers, in date order, with no text made
    // for any figure that is kept as its number: for walks over many
    // players. `visit` gets the same object each time, filled afresh.
    void forEachPoint(int player, const std::function<void(const PointNumbers &)> &visit) const;

    // The players of one snapshot in the file's order: rowCount(s) of
    // them; row(s, k) gives the k-th one's index into players() and his
    // figures (k below rowCount(s)). To write a whole season date by date,
    // SeasonRows walks the rows far faster.
    int rowCount(int snapshot) const;
    SeriesPoint row(int snapshot, int k, int &player) const;

private:
    struct Data;
    friend struct SeasonBuilder;
    friend class SeasonRows;

    std::vector<SeasonSnapshot> m_snapshots;
    std::vector<LeftOutFile> m_leftOut;
    std::vector<SeasonPlayer> m_players;
    std::vector<SeasonClub> m_clubs;
    std::string m_teamId, m_teamName;
    std::unique_ptr<Data> m_data; // the figures, compactly
};

// The rows of a season date by date, each snapshot's players in its file's
// order (as rowCount and row give them), with each figure's text as the
// file spells it: what the history's tables write, made from the numbers
// the season keeps without a string for any figure. The season must
// outlive the walk.
class SeasonRows {
public:
    explicit SeasonRows(const Season &season);
    ~SeasonRows();
    SeasonRows(const SeasonRows &) = delete;
    SeasonRows &operator=(const SeasonRows &) = delete;

    // Moves to the next row (the first, at first): false after the last.
    bool next();
    int snapshot() const { return m_snapshot; } // index into snapshots()
    int player() const { return m_player; }     // index into players()
    // Figure `slot` of the row as the file spells it (Windows-1251, after
    // the decimal step): 0 the rating, 1 the value, 2 the salary, 3 + k
    // skill k. Valid until the walk moves on.
    static constexpr int kFigures = 3 + kSkillCount;
    std::string_view figure(int slot) const { return m_figures[slot]; }
    // Whether the file spells it otherwise than as a number is written
    // (digits after a minus at most, and a comma in a rating): only such a
    // text can hold a byte a table must escape.
    bool spelledAsText(int slot) const { return (m_texts >> slot & 1) != 0; }

private:
    struct Walk;
    const Season &m_season;
    std::unique_ptr<Walk> m_walk;
    int m_snapshot = -1, m_player = 0;
    std::uint32_t m_texts = 0; // a bit for each figure spelled as a text
    std::string_view m_figures[kFigures];
};

struct SeasonLoadOptions {
    // Called on the loading thread after each file (done from 1 to total),
    // and once before the first with done = 0.
    std::function<void(int done, int total)> progress;
    // Asked between files (big files are read two at a time): once a stop
    // is requested, no further file is read and loadSeason gives nothing.
    std::stop_token stop;
    // Where archives are unpacked, each into a run folder of its own (as
    // Analysis::setScratchFolder); empty: the window's default folder.
    std::string scratchFolder;
    // The id of the club the season is of (Windows-1251, as line 2 of its
    // files holds it); none: the club most files are of. A club none of the
    // files is of gives a season of no snapshot, every file left out as
    // another club's, and clubs() says which there are.
    std::optional<std::string> club;
};

// Loads the files as one season. Files that cannot be in it are listed in
// leftOut() with their reason (UTF-8):
//   - not a team file: "Неверный файл команды";
//   - unreadable (missing, not a regular file, too big, a bad archive):
//     the reading error's text;
//   - a date that is no date: "Неверная дата «<text>»";
//   - a rating whose number is too great for single precision (or no
//     finite number): "Рейтинг «<text>» слишком велик"; ratings that are
//     each within it but whose sum is not: "Сумма рейтингов слишком
//     велика" (the season's charts and tables show no infinity);
//   - of another club than most files of the set (ties: the club of the
//     latest date), or than the club asked for:
//     "Файл другого клуба: «<name>» (<id>)";
//   - a second file of one date: the file modified last is kept (of two
//     modified at once, the one given later); "Снимок той же даты <date>,
//     что и <kept file>, изменённый позже", or, for one file given twice
//     (by one name or two), "Тот же файл, что и <kept file>";
// Nothing when `options.stop` is requested while the files are being read
// and taken (it is asked between files).
// Only what no file can cause leaves it as an exception (out of memory).
std::optional<Season> loadSeason(const std::vector<std::string> &files, const SeasonLoadOptions &options = {});

// The team files of a folder: its entries whose names end in ".dat" or
// ".zip" in any letter case, in byte order of their names, as paths
// folder + "/" + name. Sub-folders are not entered. Error when the folder
// cannot be read ("Не удалось прочитать папку <folder>").
std::vector<std::string> seasonFiles(const std::string &folder);

// The changes between two dates, as the comparison of the two files shows a
// paired player's (Windows-1251):
// the rating table's "Прогресс" cell, formatGrowth(new - old), "n/a" when
// either is no number or the change is too great for single precision;
std::string ratingGrowthText(const SeasonRating &older, const SeasonRating &newer);
// a money difference or a skill's progress, new minus old; nothing when
// either is no number.
std::optional<std::int64_t> figureChange(const SeasonFigure &older, const SeasonFigure &newer);

// The average's text as the totals row writes it ("59,67"), or "n/a".
std::string averageRatingText(const std::optional<float> &average);

} // namespace squadlens
