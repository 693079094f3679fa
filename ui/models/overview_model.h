#pragma once
// The overview page's table: one row per row of the comparison's overview
// (core/overview.h) and its 29 columns, and the proxy that sorts and filters
// it for the view.
//
// The overview is built only when the page needs it: a big comparison is not
// slowed on the other pages by a table nobody looks at. The model is reset
// when the comparison changes (empty until built) and when it is built.

#include "core/overview.h"
#include "ui/models/overview_notes.h"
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
        Columns = kOverviewColumns,
        // After the overview's own, while a player shown has a note or a
        // tag in the library: his tags and a mark for his note.
        Tags = kOverviewColumns,
        NoteMark,
        ShownColumns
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

    // The library's notes of the players shown: read again by the caller
    // from `library` (none: no library) when the overview is built and when
    // the library changes.
    void setNotes(const store::Library *library);
    const OverviewNotes &notes() const { return m_notes; }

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
    // The notes' columns only while a player shown has a note or a tag.
    int tableColumns() const override { return m_notes.empty() ? kOverviewColumns : ShownColumns; }

private:
    std::shared_ptr<const Comparison> m_comparison;
    std::unique_ptr<const Overview> m_overview;
    std::array<std::string, ShownColumns> m_header; // Windows-1251, in the window's language
    std::optional<LineGroup> m_headerLine;
    const store::Library *m_library = nullptr;
    OverviewNotes m_notes;
    void readNotes();
};

// The rows of an overview model as the page shows them: sorted by a column
// through Overview::rowBefore (none: the pairing's order), and filtered by
// a search, a line, changes only and the smallest change.
class OverviewFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit OverviewFilter(OverviewModel *model, QObject *parent = nullptr);

    // Part of a name, an id or a note (UTF-8 search of OverviewSearch); a
    // word "#tag" keeps only the players with that tag.
    void setSearch(const QString &text);
    // The notes changed: the rows are filtered again.
    void notesChanged() { refilter(); }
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
    std::vector<std::string> m_tags; // tidied, UTF-8: every one must be the row's
    std::optional<LineGroup> m_line;
    bool m_changesOnly = false;
    float m_smallest = 0;
};

} // namespace squadlens::ui
