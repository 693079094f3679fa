#include "ui/platform/string_grid.h"

#include "ui/platform/colours.h"
#include "ui/platform/scheme.h"

#include "core/cp1251.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCoreApplication>
#include <QBrush>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolTip>
#include <QPalette>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace squadlens::platform {
namespace {

constexpr QColor kFixedColour(240, 240, 240);  // clBtnFace
constexpr QColor kGridLineColour(192, 192, 192);

} // namespace

void drawCellTextAt(QPainter *painter, const QRect &cell, const QString &text, const QColor &colour)
{
    if (text.isEmpty())
        return;
    painter->save();
    painter->setClipRect(cell, Qt::IntersectClip);
    painter->setPen(colour);
    const QRect area(cell.left() + 2, cell.top() + 2, std::max(0, cell.width() - 2),
                     std::max(0, cell.height() - 2));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

void drawCellTextAligned(QPainter *painter, const QRect &cell, const QString &text, const QColor &colour,
                         Align align)
{
    if (text.isEmpty())
        return;
    const QRect inset(cell.left() + 2, cell.top() + 2, std::max(0, cell.width() - 4),
                      std::max(0, cell.height() - 2));
    const Qt::Alignment horizontal = align == Align::Left     ? Qt::AlignLeft
                                     : align == Align::Center ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
    painter->save();
    painter->setClipRect(inset, Qt::IntersectClip);
    painter->setPen(colour);
    painter->drawText(inset, horizontal | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

int cellTextRoom(const QFont &font, const QString &text)
{
    return text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text) + 4;
}

int ColumnFit::width(int col, int design) const
{
    const auto c = static_cast<std::size_t>(col);
    return c < m_room.size() ? std::max(design, m_room[c]) : design;
}

bool ColumnFit::grow(int col, int room)
{
    const auto c = static_cast<std::size_t>(col);
    if (col < 0)
        return false;
    if (c >= m_room.size())
        m_room.resize(c + 1, 0);
    if (room <= m_room[c])
        return false;
    m_room[c] = room;
    return true;
}

bool GridDelegate::elides(int col) const
{
    return std::find(m_elided.begin(), m_elided.end(), col) != m_elided.end();
}

QString GridDelegate::shownText(const QFont &font, int col, int width, const QString &text) const
{
    if (!elides(col) || cellTextRoom(font, text) <= width)
        return text;
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(0, width - 4));
}

QString cellToolTip(const QAbstractItemView &view, const GridDelegate &delegate, const QModelIndex &index,
                    const QString &ruleTip)
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool cut = delegate.shownText(view.font(), index.column(), view.visualRect(index).width(), text) != text;
    if (!cut)
        return ruleTip;
    return ruleTip.isEmpty() ? text : text + QLatin1Char('\n') + ruleTip;
}

namespace {

// What the model's roles say of a cell's colours (platform::paintRole): text
// and background where they are given; a cell with either is drawn again,
// aligned when it has an alignment, else at the default point.
CellPaint paintFromRoles(const QModelIndex &index)
{
    CellPaint paint;
    const auto rgb = [](const QVariant &v) -> std::optional<Rgb> {
        if (!v.isValid())
            return std::nullopt;
        const QColor c = v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color() : v.value<QColor>();
        if (!c.isValid())
            return std::nullopt;
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    };
    paint.text = rgb(index.data(Qt::ForegroundRole));
    paint.background = rgb(index.data(Qt::BackgroundRole));
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid()) {
        const auto flags = Qt::Alignment(alignment.toInt());
        paint.redraw = Redraw::Aligned;
        paint.align = flags & Qt::AlignHCenter ? Align::Center : flags & Qt::AlignRight ? Align::Right : Align::Left;
    } else if (paint.text || paint.background) {
        paint.redraw = Redraw::AtPoint;
    }
    return paint;
}

} // namespace

CellPaint GridDelegate::cellPaint(const QModelIndex &index) const
{
    return paintFromRoles(index);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const QString whole = index.data(Qt::DisplayRole).toString();
    // A cell the model gives a bold font (a marked value) is drawn bold in
    // the grid's own font.
    QFont font = option.font;
    if (const QVariant bold = index.data(Qt::FontRole); bold.isValid() && bold.value<QFont>().bold())
        font.setBold(true);
    if (m_tooNarrow && !elides(index.column())) {
        if (const int room = cellTextRoom(font, whole); room > cell.width()) {
            // Grown once the painting is over; the cell is painted again then.
            QMetaObject::invokeMethod(
                const_cast<GridDelegate *>(this), [this, col = index.column(), room] { m_tooNarrow(col, room); },
                Qt::QueuedConnection);
        }
    }
    const QString text = shownText(font, index.column(), cell.width(), whole);

    // A selected row keeps its colours whether or not the grid has the focus:
    // a light tint with dark text, each cell's own colours kept readable on
    // it, and a frame of the selection colour around the row.
    const bool selected = option.state & QStyle::State_Selected;
    const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    QColor background = selected ? selectedRowBackground(highlight) : shown(QColor(Qt::white));
    QColor textColour = shown(QColor(Qt::black));

    painter->save();
    painter->setFont(font);
    painter->fillRect(cell, background);
    drawCellTextAt(painter, cell, text, textColour);

    const CellPaint paint = cellPaint(index);
    if (paint.text)
        textColour = shown(*paint.text);
    if (paint.background)
        background = shown(*paint.background);
    if (selected)
        textColour = readableOn(textColour, background);
    switch (paint.redraw) {
    case Redraw::None:
        break;
    case Redraw::AtPoint:
        painter->fillRect(cell, background);
        drawCellTextAt(painter, cell, text, textColour);
        break;
    case Redraw::Aligned:
        painter->fillRect(cell, background);
        drawCellTextAligned(painter, cell, text, textColour, paint.align);
        break;
    }
    if (selected) {
        constexpr int kFrame = 2;
        painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), kFrame), highlight);
        painter->fillRect(QRect(cell.left(), cell.bottom() - kFrame + 1, cell.width(), kFrame), highlight);
        if (index.column() == 0)
            painter->fillRect(QRect(cell.left(), cell.top(), kFrame, cell.height()), highlight);
        if (index.column() == index.model()->columnCount() - 1)
            painter->fillRect(QRect(cell.right() - kFrame + 1, cell.top(), kFrame, cell.height()), highlight);
    }
    painter->restore();
}

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    // The cell without its grid line, then the line on the right and below.
    QRect cell(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    painter->fillRect(rect, shown(kGridLineColour));
    painter->fillRect(cell, shown(kFixedColour));
    painter->setFont(font());
    const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex && cell.width() > kSortIndicatorWidth) {
        // A small filled triangle, centred in the room kept for it.
        const int x = cell.right() - kSortIndicatorWidth + 2, w = kSortIndicatorWidth - 4;
        const int y = cell.top() + (cell.height() - w / 2) / 2;
        const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
        const QPoint tip(x + w / 2, up ? y : y + w / 2), left(x, up ? y + w / 2 : y), right(x + w, up ? y + w / 2 : y);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawPolygon(QPolygon({tip, left, right}));
        cell.setRight(cell.right() - kSortIndicatorWidth);
    }
    QString text;
    QColor colour = ink;
    if (model()) {
        text = model()->headerData(logicalIndex, orientation()).toString();
        const QVariant v = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
        if (const QColor c = v.value<QColor>(); v.isValid() && c.isValid())
            colour = shown(c);
    }
    drawCellTextAt(painter, cell, text, colour);
    painter->restore();
}

namespace {

// The room a header text needs, with the sort indicator's when it is shown.
int headerRoom(const QHeaderView &header, int col)
{
    const QString text = header.model()->headerData(col, Qt::Horizontal).toString();
    const int room = cellTextRoom(header.font(), text);
    return room == 0 ? 0 : room + (header.isSortIndicatorShown() ? GridHeader::kSortIndicatorWidth : 0);
}

} // namespace

void fitHeaderAndEnds(ColumnFit &fit, const QTableView &view, int rows)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return;
    const int count = model->rowCount();
    const QFont font = view.font();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (const auto *header = view.horizontalHeader())
            fit.grow(c, headerRoom(*header, c));
        const auto *delegate = qobject_cast<const GridDelegate *>(view.itemDelegate());
        if (delegate && delegate->elides(c))
            continue;
        for (int r = 0; r < count; r = r + 1 == rows && count > 2 * rows ? count - rows : r + 1)
            fit.grow(c, cellTextRoom(font, model->index(r, c).data(Qt::DisplayRole).toString()));
    }
}

StringGrid::StringGrid(TextTableModel *model, QWidget *parent)
    : QTableView(parent), m_model(model), m_delegate(new GridDelegate(this)),
      m_header(new GridHeader(this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected, for copying them.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Grid lines and background through the palette: a style sheet would
    // cost every grid a style of its own and the window a slower start.
    followScheme(this, [this] {
        QPalette colours = palette();
        colours.setColor(QPalette::Mid, shown(kGridLineColour));
        colours.setColor(QPalette::Base, shown(QColor(Qt::white)));
        setPalette(colours);
    });
    // A reset loses the section sizes of columns that were gone meanwhile;
    // its texts are fitted anew.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_fit.clear();
        fitKnownTexts();
    });
    m_delegate->setTooNarrow([this](int col, int room) {
        if (m_fit.grow(col, room))
            setColumnWidths(m_widths);
    });
    addCopyActions(this, [this] { return selectedRowsText(); });
}

void StringGrid::fitKnownTexts()
{
    fitHeaderAndEnds(m_fit, *this, 64);
    setColumnWidths(m_widths);
}

void StringGrid::setColumnWidths(std::span<const int> widths)
{
    if (widths.data() != m_widths.data())
        m_widths.assign(widths.begin(), widths.end());
    // Room beyond the design widths (a grown window) goes to the stretch
    // column; at the design size there is none. A vertical scroll bar takes
    // its width from that column when the columns would not fit beside it.
    int room = m_stretchColumn >= 0 ? std::max(0, width() - m_designWidth) : 0;
    int total = 0, grown = 0;
    for (int c = 0; c < static_cast<int>(m_widths.size()); ++c) {
        const int design = m_widths[static_cast<std::size_t>(c)];
        total += m_fit.width(c, design) + 1;
        grown += m_fit.width(c, design) - design;
    }
    // What the wider texts took comes first out of the stretch column's room.
    room = std::max(0, room - grown);
    // A vertical scroll bar takes its width from the stretch column (a name
    // column, which shows what it cannot hold ending in "…").
    if (m_stretchColumn >= 0 && verticalScrollBar()->isVisibleTo(this))
        room = std::min(room, viewport()->width() - total);
    for (int c = 0; c < static_cast<int>(m_widths.size()) && c < m_model->columnCount(); ++c) {
        int width = m_fit.width(c, m_widths[static_cast<std::size_t>(c)]);
        if (c == m_stretchColumn) // never narrower than its header
            width = std::max(m_fit.width(c, 0), width + room);
        m_header->resizeSection(c, width + 1);
    }
}

void StringGrid::setStretchColumn(int col)
{
    // Only what the grid grows by beyond its width now is the column's.
    m_stretchColumn = col;
    m_designWidth = width();
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_stretchColumn >= 0)
        setColumnWidths(m_widths);
}

void StringGrid::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height + 1);
    m_header->setFixedHeight(height + 1);
}

void StringGrid::setColumnsResizable(bool resizable)
{
    m_header->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void StringGrid::changeEvent(QEvent *event)
{
    // The fixed row is drawn in the grid's own font; texts take other room.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_header->setFont(font());
        m_fit.clear();
        fitKnownTexts();
    }
}

QRect StringGrid::cellRect(int col, int row) const
{
    if (row < 1)
        return {};
    // QTableView leaves the grid line out of the rectangle already.
    return visualRect(m_model->index(row - 1, col));
}

QString StringGrid::selectedRowsText() const
{
    return platform::selectedRowsText(*this, selectionModel()->selection());
}

QString StringGrid::toolTipAt(QPoint viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid())
        return {};
    const QString ruleTip = m_toolTip ? m_toolTip(index.column(), index.row() + 1, m_delegate->cellPaint(index))
                                      : index.data(Qt::ToolTipRole).toString();
    return cellToolTip(*this, *m_delegate, index, ruleTip);
}

bool StringGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        showCellToolTip(*this, *help, toolTipAt(help->pos()));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    if (copiedOnCopyKey(event, [this] { return selectedRowsText(); }))
        return;
    QTableView::keyPressEvent(event); // Ctrl+A: every row, as the view selects rows
}

void showCellToolTip(const QAbstractItemView &view, const QHelpEvent &help, const QString &tip)
{
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), tip, view.viewport(), view.visualRect(view.indexAt(help.pos())));
}

void addCopyActions(QAbstractItemView *view, const std::function<QString()> &rowsText)
{
    auto *copy = new QAction(QCoreApplication::translate("Grid", "Копировать"), view);
    copy->setObjectName(QStringLiteral("ActionCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    QObject::connect(copy, &QAction::triggered, view, [rowsText] {
        if (const QString text = rowsText(); !text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
    auto *all = new QAction(QCoreApplication::translate("Grid", "Выделить всё"), view);
    all->setObjectName(QStringLiteral("ActionSelectAll"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setShortcutContext(Qt::WidgetShortcut);
    all->setShortcutVisibleInContextMenu(true);
    QObject::connect(all, &QAction::triggered, view, &QAbstractItemView::selectAll);
    view->addActions({copy, all});
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool copiedOnCopyKey(QKeyEvent *event, const std::function<QString()> &rowsText)
{
    if (!event->matches(QKeySequence::Copy))
        return false;
    if (const QString text = rowsText(); !text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    event->accept();
    return true;
}

QString selectedRowsText(const QAbstractItemView &view, const QItemSelection &selection)
{
    const QAbstractItemModel *shown = view.model();
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(shown);
    const auto *table = qobject_cast<const TextTableModel *>(proxy ? proxy->sourceModel() : shown);
    if (!table)
        return {};

    // The selection as spans of view rows, in order and merged.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange &range : selection)
        spans.emplace_back(range.top(), range.bottom());
    if (spans.empty())
        return {};
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged{spans.front()};
    for (const auto &span : spans) {
        if (span.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }

    const int cols = table->columnCount();
    std::string out, scratch;
    const auto appendRow = [&](int row) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                out += '\t';
            for (const unsigned char byte : table->cell(c, row, scratch)) {
                // A tab or line break inside a cell would split it.
                const bool breaks = byte == '\t' || byte == '\n' || byte == '\r';
                appendUtf8(out, breaks ? U' ' : cp1251ToUnicode(byte));
            }
        }
        out += '\n';
    };
    appendRow(0);
    for (const auto &[first, last] : merged)
        for (int r = first; r <= last; ++r) {
            // View row r shows table row r + 1 (of the proxy's source, when sorted or filtered).
            const int row = proxy ? proxy->mapToSource(shown->index(r, 0)).row() : r;
            if (row >= 0)
                appendRow(row + 1);
        }
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace squadlens::platform
