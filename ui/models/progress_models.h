#pragma once
// The tables of a season's training progress (core/season_progress.h): one
// player's figures date by date with each change since his date before,
// the squad's skill points gained and lost date by date and line by line,
// and the ranking of every player's season, sorted and filtered for the
// view. Each cell's text is made when the view asks for it; its colours
// come as roles, as the skills page colours a progress: a rise on
// PaleGreen, a fall on PaleRed (a salary's the other way round).

#include "core/season.h"
#include "core/season_progress.h"
#include "ui/platform/text_models.h"

#include <array>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace squadlens::ui {

// What the window builds off its own thread for a season: the squad's
// progress date by date and the ranking in its first order (the most skill
// points gained first).
struct SeasonProgressTables {
    std::vector<SquadProgressDate> squad;
    std::vector<RankingRow> ranking;
    std::vector<int> order;
};
// Nothing once `stop` is requested.
std::optional<SeasonProgressTables> buildSeasonProgress(const Season &season, std::stop_token stop = {});

// A change as the progress tables write it after the figure: " (+1)",
// " (-50.000)" for money (grouped), " (+0,5)" for a rating; nothing for no
// change. Windows-1251.
std::string changeSuffix(std::int64_t change, bool money);
std::string ratingChangeSuffix(float change);

// One player's dates: the date, his rating, value and salary, his 24 skills,
// each with its change since his date before, and how many skills rose.
class PlayerProgressModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    enum Column { Date, Rating, Value, Salary, FirstSkill, SkillUps = FirstSkill + kSkillCount, Columns };
    explicit PlayerProgressModel(QObject *parent = nullptr);

    // Player `player` of `season` (an index into its players()); -1 or no
    // season: an empty table.
    void setPlayer(std::shared_ptr<const Season> season, int player);
    int player() const { return m_player; }

    std::string_view cell(int col, int row, std::string &scratch) const override;
    // Display: the cell's text; Background, Foreground, TextAlignment: its
    // paint (core/paint_rules.h) as roles.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Foreground of a skill's name: its colour for the player's position
    // group, as the skills page colours it.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The direction of the change in a cell (row from 0), for its colour.
    ChangeDirection direction(int col, int row) const;

protected:
    int tableRows() const override { return static_cast<int>(m_dates.size()) + 1; }
    int tableColumns() const override { return Columns; }

private:
    std::shared_ptr<const Season> m_season;
    int m_player = -1;
    char m_group = 0;
    std::vector<PlayerProgressDate> m_dates;
    std::vector<std::string> m_header; // Windows-1251
};

// The squad date by date: the players whose skills rose, the skill points
// gained and lost, for the whole squad and for each line (goalkeepers,
// defenders, midfielders, forwards, any other position).
class SquadProgressModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    // Column 0 the date; then three columns (players, gained, lost) for the
    // whole squad and three for each line, in LineGroup order.
    static constexpr int kGroups = 1 + kLineGroups + 1;
    enum Part { Players, Gained, Lost, Parts };
    static constexpr int kColumns = 1 + kGroups * Parts;
    static int column(int group, Part part) { return 1 + group * Parts + part; }

    explicit SquadProgressModel(QObject *parent = nullptr);

    // The dates of `season` with their counts; none: an empty table.
    void setProgress(std::shared_ptr<const Season> season, std::vector<SquadProgressDate> dates);
    bool hasProgress() const { return m_season != nullptr; }

    std::string_view cell(int col, int row, std::string &scratch) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    int tableRows() const override { return static_cast<int>(m_dates.size()) + 1; }
    int tableColumns() const override { return kColumns; }

private:
    const ProgressCounts &counts(int col, int row) const;
    std::shared_ptr<const Season> m_season;
    std::vector<SquadProgressDate> m_dates;
    std::vector<std::string> m_header; // Windows-1251
};

// Every player's season, sorted by a column (sortRanking where the core has
// the key) and filtered by line.
class RankingModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    // What a season is ranked by first, after the name; where and when after.
    enum Column { Name, Gained, Lost, RatingChange, PerWeek, Dates, Weeks, Line, Position, First, Last, Id, Columns };
    explicit RankingModel(QObject *parent = nullptr);

    // The ranking of `season` in `order` (indexes into `rows`); none: an
    // empty table. The sort and the line chosen stay.
    void setRanking(std::shared_ptr<const Season> season, std::vector<RankingRow> rows, std::vector<int> order);
    bool hasRanking() const { return m_season != nullptr; }
    // Only one line; none: every player.
    void setLine(std::optional<LineGroup> line);
    // The season player of a row (from 0).
    int playerAt(int row) const;
    const RankingRow &rowAt(int row) const;

    // A click on a header: the rows by that column (ties in the season's
    // order). Names, ids and positions by their texts.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    std::string_view cell(int col, int row, std::string &scratch) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // InitialSortOrder: names, ids, positions, lines and the first and last
    // dates ascending, the counts and figures descending (the most first).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int tableRows() const override { return static_cast<int>(m_shown.size()) + 1; }
    int tableColumns() const override { return Columns; }

private:
    void sortRows();
    void refilter();
    std::shared_ptr<const Season> m_season;
    std::vector<RankingRow> m_rows;
    std::vector<int> m_order; // every row, sorted
    std::vector<int> m_shown; // those of the line chosen
    std::optional<LineGroup> m_line;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    std::vector<std::string> m_header; // Windows-1251
    std::array<std::string, kLineGroups> m_lineNames;
};

} // namespace squadlens::ui
