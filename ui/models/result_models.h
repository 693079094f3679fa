#pragma once
// One model per result table, each over a comparison as it was when the
// window last reset it: cells are made by the core's formatting
// (core/cell_texts.h) as the view asks for them, and so are their colours:
// the rating, value, salary and skills tables give a cell's background,
// text colour and alignment as roles, by the colour rules
// (core/paint_rules.h) from its column and the direction of its figure's
// change, which the core works out from the figures themselves.

#include "core/cell_texts.h"
#include "core/comparison.h"
#include "core/overview.h"
#include "ui/platform/text_models.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace squadlens::ui {

// The comparison and dates a model shows; no comparison: empty tables.
struct Shown {
    std::shared_ptr<const Comparison> comparison;
    HeaderDates dates;
};

class ComparisonModel : public platform::TextTableModel {
    Q_OBJECT
public:
    using TextTableModel::TextTableModel;
    // Shows `shown` from now on: one reset.
    void show(const Shown &shown);
    const Comparison *comparison() const { return m_shown.comparison.get(); }
    const std::shared_ptr<const Comparison> &shownComparison() const { return m_shown.comparison; }
    const HeaderDates &dates() const { return m_shown.dates; }

protected:
    virtual void shownChanged() {}
    Shown m_shown;
};

// The rating, value or salary table.
class SummaryModel final : public ComparisonModel {
    Q_OBJECT
public:
    using Column = SummaryColumn;
    explicit SummaryModel(SummaryTable table, QObject *parent = nullptr) : ComparisonModel(parent), m_table(table) {}
    SummaryTable table() const { return m_table; }
    std::string_view cell(int col, int row, std::string &scratch) const override;
    // Display: the cell's text. Background, Foreground and TextAlignment:
    // the marker texts' colours, the change's background (a rise or fall,
    // the other way round for the salary), every cell aligned.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // How table cell (col, row) is painted; row 0 is the header.
    CellPaint cellPaint(int col, int row) const;

    // The players' rows sorted by column `col` as the overview sorts: by
    // name in the overview's order of names, by position in the pairing's
    // order of positions, by a figure or a change as the comparison reads
    // it; rows without one (a leaver's change, a marker) last either way,
    // equal keys in the pairing's order. -1: the pairing's order. The header,
    // the totals row and a stopped fill's last rows stay where they are.
    void sortBy(int col, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // The pairing row shown in table row `row`; -1 for the header, the
    // totals and any row beyond the players'.
    int pairingRow(int row) const;

protected:
    int tableRows() const override { return summaryRowCount(comparison()); }
    int tableColumns() const override { return kSummaryColumns; }
    void shownChanged() override;

private:
    // The table row whose cells table row `row` shows.
    int sourceRow(int row) const;
    void sortRows();

    SummaryTable m_table;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<std::int32_t> m_order; // pairing rows in the order shown; empty: the pairing's
    std::unique_ptr<Overview> m_names; // the order of names, made at the first sort by name
};

// The skills table of the chosen chooser entry.
class SkillsModel final : public ComparisonModel {
    Q_OBJECT
public:
    using Column = SkillsColumn;
    using ComparisonModel::ComparisonModel;
    std::string_view cell(int col, int row, std::string &scratch) const override;
    // Display: the cell's text. Background and Foreground: the progress's
    // background (a rise or fall), the skill's colour for the chosen
    // player's position group in the name and value columns.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // How table cell (col, row) is painted; row 0 is the header.
    CellPaint cellPaint(int col, int row) const;

    // The rows of chooser entry `entry` (nothing: no player chosen); the
    // table repaints.
    void setRows(int entry, std::optional<SkillRows> rows);
    const std::optional<SkillRows> &rows() const { return m_rows; }

protected:
    int tableRows() const override { return kSkillsRows; }
    int tableColumns() const override { return kSkillsColumns; }
    void shownChanged() override
    {
        m_rows.reset();
        m_chooserText.clear();
    }

private:
    std::optional<SkillRows> m_rows;
    std::string m_chooserText; // the chosen entry's, whose last letter is his position group
};

// The roster table: its header only.
class RosterModel final : public ComparisonModel {
    Q_OBJECT
public:
    using ComparisonModel::ComparisonModel;
    std::string_view cell(int col, int row, std::string &scratch) const override
    {
        return rosterCell(dates(), col, row, scratch);
    }

protected:
    int tableRows() const override { return 2; }
    int tableColumns() const override { return kRosterColumns; }
};

// The source-data window's pairing table and player tables.
class PairingModel final : public ComparisonModel {
    Q_OBJECT
public:
    using ComparisonModel::ComparisonModel;
    std::string_view cell(int col, int row, std::string &) const override { return pairingCell(comparison(), col, row); }

protected:
    int tableRows() const override { return pairingRowCount(comparison()); }
    int tableColumns() const override { return kPairingColumns; }
};

class PlayersModel final : public ComparisonModel {
    Q_OBJECT
public:
    PlayersModel(bool newSquad, QObject *parent = nullptr) : ComparisonModel(parent), m_new(newSquad) {}
    std::string_view cell(int col, int row, std::string &scratch) const override
    {
        return playerCell(squad(), col, row, scratch);
    }

protected:
    int tableRows() const override { return playerTableRowCount(squad()); }
    int tableColumns() const override { return kPlayerColumns; }

private:
    const Squad *squad() const
    {
        return comparison() ? &(m_new ? comparison()->newSquad() : comparison()->oldSquad()) : nullptr;
    }
    bool m_new;
};

} // namespace squadlens::ui
