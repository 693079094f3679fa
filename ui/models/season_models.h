#pragma once
// The history page's tables: texts the page makes once per season (the
// snapshots, the files left out), and the season's players, made cell by
// cell as the view asks, over the rows a search leaves.

#include "core/season.h"
#include "ui/platform/text_models.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace squadlens::ui {

// A table of UTF-8 texts (file names and reasons may hold any character):
// shown exactly, and in Windows-1251 where the grid copies rows.
class TextRowsModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    explicit TextRowsModel(QStringList header, QObject *parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    const QString &text(int col, int row) const; // table rows, 0 the header
    // The body cells of each column drawn aligned so (TextAlignmentRole);
    // none: the grid's default painting.
    void setAlignments(std::vector<Align> columns) { m_alignments = std::move(columns); }

    std::string_view cell(int col, int row, std::string &scratch) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int tableRows() const override { return static_cast<int>(m_rows.size()) + 1; }
    int tableColumns() const override { return static_cast<int>(m_header.size()); }

private:
    QStringList m_header;
    std::vector<QStringList> m_rows;
    std::vector<Align> m_alignments;
};

// The players of a season a search leaves: name, position, id and the
// number of dates he is in the squad.
class SeasonPlayersModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    enum Column { Name, Position, Id, Dates, Columns };
    // `header` in the window's language.
    explicit SeasonPlayersModel(const QStringList &header, QObject *parent = nullptr);

    // Every player of `season` in the order of the position groups, each
    // group in order of first appearance; what the search leaves of them.
    void setSeason(std::shared_ptr<const Season> season);
    // Players whose name holds `text` (any letter case) or whose id starts
    // with it; of a position group ('K', 'D', 'M', 'W'; 0 for all).
    void setFilter(const QString &text, char group);

    int playerAt(int viewRow) const { return m_shown[static_cast<std::size_t>(viewRow)]; }
    // The view row of a season player, or -1 when the search leaves him out.
    int rowOf(int player) const;

    std::string_view cell(int col, int row, std::string &scratch) const override;

protected:
    int tableRows() const override { return static_cast<int>(m_shown.size()) + 1; }
    int tableColumns() const override { return Columns; }

private:
    void refilter();

    std::shared_ptr<const Season> m_season;
    std::vector<std::string> m_header; // Windows-1251
    std::vector<int> m_ordered;        // every player, in the list's order
    std::vector<QString> m_names;      // for the search, made at its first use
    std::vector<int> m_shown;
    QString m_text;
    char m_group = 0;
};

} // namespace squadlens::ui
