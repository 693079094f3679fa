/*
 * Builds a table whose first column stays put: a second table view, a child of the grid, shows
 * only column 0 over the same model and selection model and lies over the grid's left edge. The
 * two views share one delegate and look, keep their vertical scroll bars in step, and share
 * sorting, tooltips, the open-row signal and the column widths. The frozen view's geometry is set
 * again after each resize, layout change, geometry update and row-height change, so it stays over
 * column 0 and its header.
 */
#include "ui/platform/frozen_grid.h"

#include "ui/platform/scheme.h"

#include "ui/platform/string_grid.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace squadlens::platform {
namespace {

// The grid's own look on a view: the string grid's settings.
void gridLook(QTableView *view, GridDelegate *delegate)
{
    view->setHorizontalHeader(new GridHeader(view));
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setSortIndicatorShown(true);
    // Column -1 shows no sort arrow until a header is clicked.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setItemDelegate(delegate);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setShowGrid(true);
    view->setGridStyle(Qt::SolidLine);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Run again on each scheme change, so the grid lines and the cell ground follow the scheme.
    followScheme(view, [view] {
        QPalette colours = view->palette();
        colours.setColor(QPalette::Mid, shown(QColor(0xc0, 0xc0, 0xc0)));
        colours.setColor(QPalette::Base, shown(QColor(Qt::white)));
        view->setPalette(colours);
    });
}

} // namespace

FrozenColumnGrid::FrozenColumnGrid(QAbstractItemModel *model, QWidget *parent)
    : QTableView(parent), m_frozen(new QTableView(this)), m_delegate(new GridDelegate(this))
{
    gridLook(this, m_delegate);
    setModel(model);
    gridLook(m_frozen, m_delegate);
    m_frozen->setModel(model);
    // Sharing the grid's selection model makes a row selected in either view show as selected in
    // both.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on it leaves the focus (and Ctrl+C) with the grid; its context
    // menu is the grid's.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->stackUnder(m_frozen);

    // Up and down together; left and right the grid alone.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The reverse link keeps the frozen view in step when the grid scrolls; a slider signals only
    // when its value changes, so the pair does not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen}) {
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &FrozenColumnGrid::sortByColumnClick);
        connect(view, &QAbstractItemView::doubleClicked, this, &FrozenColumnGrid::rowOpened);
    }
    // A reset shows the columns anew: the frozen view hides all but the
    // first again, and both take the widths.
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnGrid::refit);
    // When the delegate finds a column too narrow for a text, the fit grows it and both views take
    // the new width.
    m_delegate->setTooNarrow([this](int col, int room) {
        if (m_fit.grow(col, room))
            applyColumns();
    });
    // The frozen view's tooltips go through this grid's eventFilter.
    m_frozen->viewport()->installEventFilter(this);
    addCopyActions(this, [this] { return selectedRowsText(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, &FrozenColumnGrid::updateFrozenGeometry);
    applyColumns();
    // Over the grid's own header and cells, under its scroll bars.
    m_frozen->raise();
    // Scroll bars kept in a container outside the viewport are raised above the frozen view, so it
    // does not cover them.
    for (QWidget *bar : {static_cast<QWidget *>(horizontalScrollBar()), static_cast<QWidget *>(verticalScrollBar())})
        if (bar->parentWidget() != viewport())
            bar->parentWidget()->raise();
    m_frozen->show();
}

void FrozenColumnGrid::applyColumns()
{
    for (int c = 0; c < model()->columnCount(); ++c) {
        // All but column 0 are hidden in the frozen view, again after a reset has shown them.
        m_frozen->setColumnHidden(c, c > 0);
        if (c < static_cast<int>(m_widths.size())) {
            // The design width, as the fit widens it for its texts, plus 1 for the grid line;
            // columns beyond the design widths keep their size.
            const int width = m_fit.width(c, m_widths[static_cast<std::size_t>(c)]) + 1;
            horizontalHeader()->resizeSection(c, width);
            m_frozen->horizontalHeader()->resizeSection(c, width);
        }
    }
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen})
        view->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
    updateFrozenGeometry();
}

void FrozenColumnGrid::setColumnWidths(std::span<const int> widths)
{
    m_widths.assign(widths.begin(), widths.end());
    refit();
}

void FrozenColumnGrid::refit()
{
    m_fit.clear();
    fitHeaderAndEnds(m_fit, *this, 64);
    applyColumns();
}

void FrozenColumnGrid::setRowHeight(int height)
{
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen}) {
        // One pixel more for the grid line, both in the rows and in the header.
        view->verticalHeader()->setDefaultSectionSize(height + 1);
        view->horizontalHeader()->setFixedHeight(height + 1);
    }
    updateFrozenGeometry();
}

void FrozenColumnGrid::updateFrozenGeometry()
{
    // Inside the frame, as wide as column 0 and as tall as the header plus the viewport, so the
    // frozen view covers that column's header too.
    m_frozen->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnGrid::updateGeometries()
{
    // Qt calls this when headers or scroll bars change size, which moves the viewport; the frozen
    // view follows.
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void FrozenColumnGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void FrozenColumnGrid::changeEvent(QEvent *event)
{
    // Both views and their header rows in the grid's own font.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_frozen->setFont(font());
        m_frozen->horizontalHeader()->setFont(font());
        horizontalHeader()->setFont(font());
        // Text widths change with the font, so the columns are fitted again.
        refit();
    }
}

void FrozenColumnGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // Up or down as needed; left or right only for a scrolling column, and
    // then so far that the frozen column does not cover it.
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == 0) {
        // Column 0 is shown by the frozen view anyway, so the grid's horizontal position is put
        // back.
        horizontalScrollBar()->setValue(across);
        return;
    }
    // E.g. with column 0 120 wide and the cell's left edge at 80, covered is 40; the scroll value
    // drops by 40, moving the cell clear of the frozen column.
    const int covered = columnWidth(0) - visualRect(index).left();
    if (covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void FrozenColumnGrid::sortByColumnClick(int col)
{
    Qt::SortOrder order = Qt::AscendingOrder;
    // A second click on the same column reverses the order; for -1 the order stays ascending and
    // the model is asked to sort by -1.
    if (col >= 0 && col == m_sortColumn) {
        order = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else if (col >= 0) {
        const QVariant initial = model()->headerData(col, Qt::Horizontal, Qt::InitialSortOrderRole);
        if (initial.isValid())
            order = static_cast<Qt::SortOrder>(initial.toInt());
    }
    m_sortColumn = col;
    m_sortOrder = order;
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen})
        view->horizontalHeader()->setSortIndicator(col, order);
    model()->sort(col, order);
}

QString FrozenColumnGrid::selectedRowsText() const
{
    return platform::selectedRowsText(*this, selectionModel()->selection());
}

QString FrozenColumnGrid::toolTipOf(const QAbstractItemView &view, const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    // A rule set with setToolTipRule gets the cell's paint to explain its colours; without one,
    // the model's tooltip text is used.
    const QString ruleTip =
        m_toolTip ? m_toolTip(index, m_delegate->cellPaint(index)) : index.data(Qt::ToolTipRole).toString();
    return cellToolTip(view, *m_delegate, index, ruleTip);
}

QString FrozenColumnGrid::toolTipAt(QPoint viewportPoint) const
{
    return toolTipOf(*this, indexAt(viewportPoint));
}

bool FrozenColumnGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        showCellToolTip(*this, *help, toolTipAt(help->pos()));
        // Consumed, so QTableView's own tooltip handling does not show a second tip.
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool FrozenColumnGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The names in the frozen column: a cut one shows whole in its tooltip.
    if (watched == m_frozen->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        showCellToolTip(*m_frozen, *help, toolTipOf(*m_frozen, m_frozen->indexAt(help->pos())));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void FrozenColumnGrid::keyPressEvent(QKeyEvent *event)
{
    // The copy key is checked first, then Enter opens the current row; other keys go to
    // QTableView.
    if (copiedOnCopyKey(event, [this] { return selectedRowsText(); }))
        return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowOpened(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace squadlens::platform
