#pragma once
// A grid of many columns whose first column stays in place while the others
// scroll under it, as Qt's "frozen column" example does it: a second view
// over the same model and selection lies over the first column and scrolls
// with the grid up and down only.
//
// Both views paint as the string grid does (GridDelegate over the model's
// roles, GridHeader), select whole rows, and copy them with Ctrl+C. A click
// on a column's header sorts the rows by it: the first click in the column's
// initial order (Qt::InitialSortOrderRole, else ascending), the next ones
// reverse it. Until the first click the rows stand in the model's own order.

#include "core/paint_rules.h"

#include "ui/platform/string_grid.h"

#include <QTableView>

#include <functional>
#include <span>
#include <vector>

namespace squadlens::platform {


class FrozenColumnGrid : public QTableView {
    Q_OBJECT
public:
    // Shows `model` (which the grid does not own): a TextTableModel, or a
    // proxy over one for copying.
    explicit FrozenColumnGrid(QAbstractItemModel *model, QWidget *parent = nullptr);

    QTableView *frozenView() const { return m_frozen; }
    GridDelegate *cellDelegate() const { return m_delegate; }

    // Design widths of the cells, without their grid line.
    void setColumnWidths(std::span<const int> widths);
    void setRowHeight(int height);

    // What a cell's colours mean, for its tooltip; empty for none.
    using ToolTipRule = std::function<QString(const QModelIndex &index, const CellPaint &paint)>;
    void setToolTipRule(ToolTipRule rule) { m_toolTip = std::move(rule); }
    // The tooltip of the cell at a point of the (scrolling) viewport.
    QString toolTipAt(QPoint viewportPoint) const;

    // The selected rows in the order shown, as StringGrid::selectedRowsText.
    QString selectedRowsText() const;

    // As a click on column `col`'s header; -1 goes back to the model's order.
    void sortByColumnClick(int col);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // A row double-clicked, in either view, or Enter on the current row: an
    // index of the model shown.
    void rowOpened(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;

private:
    void applyColumns();
    // The columns fitted anew to the texts known now (header, first and last rows).
    void refit();
    void updateFrozenGeometry();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The tooltip of a cell of either view.
    QString toolTipOf(const QAbstractItemView &view, const QModelIndex &index) const;

    QTableView *m_frozen;
    GridDelegate *m_delegate;
    ToolTipRule m_toolTip;
    std::vector<int> m_widths;
    ColumnFit m_fit; // columns grown to their widest texts
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace squadlens::platform
