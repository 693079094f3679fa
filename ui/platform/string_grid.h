#pragma once
// The string grid of the window's pages: a table of texts with a fixed header
// row, whole-row selection and no editing, whose model gives each cell's
// colours.
//
// Every cell is painted the grid's default way first: the header colour in
// row 0, the selection colours in the selected row, white and black
// elsewhere, the text 2 pixels right of and below the cell's top-left corner,
// clipped to the cell. Where the model gives the cell colours as roles
// (Qt::BackgroundRole, Qt::ForegroundRole; see platform::paintRole), the
// cell is then filled with its background and its text drawn again in its
// colour: at the same point, or, with a Qt::TextAlignmentRole, inside the
// cell less 2 pixels each side with that alignment.
//
// Design sizes are those of the cell without its grid line; Qt's sections
// hold the line, so each is one pixel larger.

#include "core/paint_rules.h"
#include "ui/platform/text_models.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelection>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <span>

namespace squadlens::platform {

// What a cell's colours mean, for its tooltip: cell (column, table row) and
// its paint; empty for none.
using ToolTipRule = std::function<QString(int col, int row, const CellPaint &paint)>;

// The room a cell's text needs, 2 pixels each side, in `font`.
int cellTextRoom(const QFont &font, const QString &text);

// Column widths that grow to the widest text seen in a column, so that no
// number or header is ever cut; the design widths are the least they take.
class ColumnFit {
public:
    // The width of column `col` (without its grid line): its design width,
    // or the room its widest text seen needs.
    int width(int col, int design) const;
    // A text that needs `room` was seen in `col`: true when the column must grow.
    bool grow(int col, int room);
    void clear() { m_room.clear(); }

private:
    std::vector<int> m_room;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    // What the cell under `index` is painted with: what the model's roles say.
    CellPaint cellPaint(const QModelIndex &index) const;

    // Columns of names: a text wider than its cell ends in "…", and the
    // grid's tooltip shows it whole. A text of any other column is never
    // cut: painted in a cell too narrow for it, it asks its column to grow
    // (through `setTooNarrow`'s callback, after the painting).
    void setElidedColumns(std::vector<int> columns) { m_elided = std::move(columns); }
    bool elides(int col) const;
    void setTooNarrow(std::function<void(int col, int room)> tooNarrow) { m_tooNarrow = std::move(tooNarrow); }
    // The text a cell of `width` pixels shows of `text` in column `col`.
    QString shownText(const QFont &font, int col, int width, const QString &text) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::vector<int> m_elided{0};
    std::function<void(int col, int room)> m_tooNarrow;
};

// Fits `fit` to the header texts of `view` and to the texts of its first
// and last `rows` rows in the columns that are not cut.
void fitHeaderAndEnds(ColumnFit &fit, const QTableView &view, int rows);

// The tooltip of a cell: its whole text when the cell shows it cut, then
// `ruleTip` (what its colours mean), either of them alone when the other is
// empty.
QString cellToolTip(const QAbstractItemView &view, const GridDelegate &delegate, const QModelIndex &index,
                    const QString &ruleTip);

// Row 0 of the table, painted as the grid paints a fixed row: in the
// model's header colour (Qt::ForegroundRole) where it gives one, and with a
// small triangle at the right of the sorted column when the sort indicator
// is shown (up: ascending).
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);
    // The room the sort indicator takes at the right of a section.
    static constexpr int kSortIndicatorWidth = 9;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    // Shows `model`, which the grid does not own.
    explicit StringGrid(TextTableModel *model, QWidget *parent = nullptr);

    TextTableModel *textModel() const { return m_model; }
    GridDelegate *cellDelegate() const { return m_delegate; }

    void setToolTipRule(ToolTipRule rule) { m_toolTip = std::move(rule); }
    // The tooltip of the cell at a point of the viewport.
    QString toolTipAt(QPoint viewportPoint) const;
    void setColumnWidths(std::span<const int> widths);
    // The column that takes the room the grid gains beyond its size now
    // (the design size), when its window grows; call once sized. It also
    // gives up the room a vertical scroll bar takes when the columns would
    // not fit beside it (a page made shorter than its design).
    void setStretchColumn(int col);
    void setRowHeight(int height);
    // Lets the user drag the column borders (the source-data window's tables).
    void setColumnsResizable(bool resizable);

    // The cell rectangle of table cell (col, row) in viewport coordinates;
    // row 0 is the header and has none here.
    QRect cellRect(int col, int row) const;

    // The selected rows, whole and in table order, as tab-separated UTF-8
    // text with the header row first, for pasting into a spreadsheet; empty
    // when no row is selected. Ctrl+C puts it on the clipboard; Ctrl+A
    // selects every row.
    QString selectedRowsText() const;

protected:
    void changeEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TextTableModel *m_model;
    GridDelegate *m_delegate;
    GridHeader *m_header;
    ToolTipRule m_toolTip;
    int m_stretchColumn = -1;
    int m_designWidth = 0;
    std::vector<int> m_widths;
    ColumnFit m_fit;
    // The header's texts and the first and last rows, fitted before they
    // are painted, so that a page does not open with a column growing.
    void fitKnownTexts();
};

// The rows of `view` that `selection` selects, whole and in the view's order,
// as tab-separated UTF-8 text with the header row first; empty when none is.
// The texts are the table's own: the view shows a TextTableModel, or a proxy
// (sorting, filtering) over one, whose rows are mapped to the table's.
QString selectedRowsText(const QAbstractItemView &view, const QItemSelection &selection);

// The grids' tooltip: `tip` shown over the cell under the help event, or
// any shown tooltip hidden when `tip` is empty.
void showCellToolTip(const QAbstractItemView &view, const QHelpEvent &help, const QString &tip);
// The grids' context menu begins with "Копировать" (Ctrl+C: `rowsText()` to
// the clipboard) and "Выделить всё" (Ctrl+A); the window adds its own after.
void addCopyActions(QAbstractItemView *view, const std::function<QString()> &rowsText);
// The grids' Ctrl+C: true when `event` is the copy key, after `rowsText()`
// went to the clipboard (when it is not empty).
bool copiedOnCopyKey(QKeyEvent *event, const std::function<QString()> &rowsText);

// Text placement shared by the grid's painting.
void drawCellTextAt(QPainter *painter, const QRect &cell, const QString &text, const QColor &colour);
void drawCellTextAligned(QPainter *painter, const QRect &cell, const QString &text, const QColor &colour,
                         Align align);

} // namespace squadlens::platform
