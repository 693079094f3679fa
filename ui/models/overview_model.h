#pragma once
// The overview page's table: one row per row of the comparison's overview
// (core/overview.h) and its 29 columns, and the proxy that sorts and filters
// it for the view.
//
// The overview is built only when the page needs it: a big comparison is not
// slowed on the other pages by a table nobody looks at. The model is reset
// when the comparison changes (empty until built) and when it is built.

#include "core/overview.h"
#include "ui/platform/text_models.h"

#include <QSortFilterProxyModel>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace squadlens::ui {

class OverviewModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    enum Column {
        Player = kOverviewNameColumn,
        Position = kOverviewPositionColumn,
        Rating = kOverviewRatingColumn,
        Value = kOverviewValueColumn,
        Salary = kOverviewSalaryColumn,
        FirstSkill = kOverviewFirstSkillColumn,
        Columns = kOverviewColumns
    };

    explicit OverviewModel(QObject *parent = nullptr);

    // The comparison shown from now on (none: an empty table). Its overview
    // is built at once when `build`, else by the first ensureBuilt(); one
    // reset either way.
    void show(std::shared_ptr<const Comparison> comparison, bool build);
    // Builds the overview of the comparison shown unless it is built: one
    // reset. True when an overview was built now.
    bool ensureBuilt();
    const Comparison *comparison() const { return m_comparison.get(); }
    // The overview shown; none before it is built.
    const Overview *overview() const { return m_overview.get(); }

    // Whether the player of overview row `row` (from 0) stayed and his
    // position at the end differs from the one at the start; the position
    // column then shows both, "CD → LD" ("CD -> LD" in the table's own
    // Windows-1251 text, as copied), and "changes only" keeps the row.
    bool positionChanged(int row) const;

    // The line whose colours the skill names of the header take (by the
    // skills page's colours); none: the header's own colour.
    void setHeaderLine(std::optional<LineGroup> line);

    // Row 0 is the header (in the window's language); the cells as the
    // overview writes them (Windows-1251).
    std::string_view cell(int col, int row, std::string &scratch) const override;
    // Display: the cell's text. Background and Foreground: its colours where
    // it has them. TextAlignment: left, centred or right as the overview
    // paints it. Qt::UserRole: its numeric sort key (none where it has none).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Display: the column's name; Foreground: a skill's colour for the
    // header line; InitialSortOrder: names and positions ascending, changes
    // descending (the biggest rise first).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The overview of the comparison shown was built.
    void built(const squadlens::Overview &overview);

protected:
    int tableRows() const override { return m_overview ? m_overview->rowCount() + 1 : 1; }
    int tableColumns() const override { return kOverviewColumns; }

private:
    std::shared_ptr<const Comparison> m_comparison;
    std::unique_ptr<const Overview> m_overview;
    std::array<std::string, kOverviewColumns> m_header; // Windows-1251, in the window's language
    std::optional<LineGroup> m_headerLine;
};

// The rows of an overview model as the page shows them: sorted by a column
// through Overview::rowBefore (none: the pairing's order), and filtered by
// a search, a line, changes only and the smallest change.
class OverviewFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit OverviewFilter(OverviewModel *model, QObject *parent = nullptr);

    // Part of a name or an id (UTF-8 search of OverviewSearch).
    void setSearch(const QString &text);
    // One line only; none: every row.
    void setLine(std::optional<LineGroup> line);
    // Only rows with a change (OverviewRow::changed).
    void setChangesOnly(bool only);
    // Only rows whose largest change in points is at least `points`; 0: all.
    void setSmallestChange(double points);

    // The overview row (pairing row) of a row of this model.
    int overviewRow(const QModelIndex &index) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void refilter();

    OverviewModel *m_model;
    OverviewSearch m_search{""};
    std::optional<LineGroup> m_line;
    bool m_changesOnly = false;
    float m_smallest = 0;
};

} // namespace squadlens::ui
