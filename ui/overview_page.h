#pragma once
// The overview page ("Обзор"): every player of the comparison in one table
// with all his changes side by side (core/overview.h), and above it a search
// by name or id, a line filter, "changes only" and the smallest change to
// show. The name column stays in place while the others scroll.
//
// The overview is built only when the page is shown (or is the page on
// screen when a comparison ends): a big comparison is not slowed on the
// other pages by it.

#include "core/overview.h"
#include "ui/platform/frozen_grid.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace squadlens::store {
class Library;
} // namespace squadlens::store

namespace squadlens::platform {
class ContainerAnchors;
class Settings;
}

namespace squadlens::ui {

class OverviewFilter;
class OverviewModel;

class OverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPage(QWidget *parent = nullptr);

    // The comparison shown from now on (none: an empty table); its overview
    // is built now when `build`, else by ensureBuilt().
    void showComparison(std::shared_ptr<const Comparison> comparison, bool build);
    // Builds the overview of the comparison shown unless it is built.
    void ensureBuilt();
    // The library whose notes and tags the page shows (its tags column, its
    // note mark, its search); read again on every call, as after a change.
    void setLibrary(const store::Library *library);
    const Overview *overview() const;

    OverviewModel *model() const { return m_model; }
    OverviewFilter *filter() const { return m_filter; }
    platform::FrozenColumnGrid *grid() const { return m_grid; }

    // What the page keeps from one run to the next: the sort (column and
    // order) and the filters, as the user left them.
    void saveState(platform::Settings &settings) const;
    void restoreState(const platform::Settings &settings);

signals:
    // A row of a player in both files opened (double click, Enter): his
    // entry in the skills page's chooser.
    void playerOpened(int chooserEntry);
    // Any player's row opened, a leaver's and a newcomer's too: his pairing row.
    void rowOpenedAt(int pairingRow);
    // The overview of the comparison shown was built.
    void overviewBuilt(const squadlens::Overview &overview);

private:
    void lineChosen(int index);
    void rowOpened(const QModelIndex &index);
    void sizeColumns();

    OverviewModel *m_model;
    OverviewFilter *m_filter;
    QLineEdit *m_search;
    QComboBox *m_line;
    QCheckBox *m_changesOnly;
    QDoubleSpinBox *m_smallest;
    platform::FrozenColumnGrid *m_grid;
    platform::ContainerAnchors *m_anchors;
};

} // namespace squadlens::ui
