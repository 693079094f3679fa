#include "ui/platform/columns_box.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QStyle>

#include <algorithm>

namespace squadlens::platform {

ColumnsBox::ColumnsBox(int columnWidth, QWidget *widthSource, QWidget *parent)
    : QWidget(parent), m_grid(new QGridLayout(this)), m_widthSource(widthSource), m_columnWidth(columnWidth)
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(4);
    widthSource->installEventFilter(this);
}

void ColumnsBox::addWidget(QWidget *widget)
{
    m_widgets.push_back(widget);
    const int k = static_cast<int>(m_widgets.size()) - 1;
    m_grid->addWidget(widget, k / m_columns, k % m_columns);
}

bool ColumnsBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widthSource && event->type() == QEvent::Resize)
        arrange(m_widthSource->width());
    return QWidget::eventFilter(watched, event);
}

void ColumnsBox::arrange(int width)
{
    const int count = std::max(1, static_cast<int>(m_widgets.size()));
    // The room inside a scroll area is its width less its frame and the
    // vertical bar's room, kept whether the bar shows or not.
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(m_widthSource))
        width -= 2 * area->frameWidth() + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    int columns = std::clamp(width / m_columnWidth, 1, count);
    // No more columns than the widgets' own least widths leave room for:
    // a long caption never pushes the last column out of sight.
    const auto needed = [this](int c) {
        std::vector<int> widths(static_cast<std::size_t>(c), 0);
        for (std::size_t k = 0; k < m_widgets.size(); ++k) {
            const QWidget *w = m_widgets[k];
            int &column = widths[k % static_cast<std::size_t>(c)];
            column = std::max({column, w->minimumSizeHint().width(), w->minimumWidth()});
        }
        int sum = m_grid->spacing() * (c - 1);
        for (const int w : widths)
            sum += w;
        return sum;
    };
    while (columns > 1 && needed(columns) > width)
        --columns;
    // No more columns than the fewest rows need: four charts stand two by
    // two, not three and one.
    const auto rows = [count](int c) { return (count + c - 1) / c; };
    while (columns > 1 && rows(columns - 1) == rows(columns))
        --columns;
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget *w : m_widgets)
        m_grid->removeWidget(w);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (std::size_t k = 0; k < m_widgets.size(); ++k)
        m_grid->addWidget(m_widgets[k], static_cast<int>(k) / columns, static_cast<int>(k) % columns);
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
    // The scroll area sizes its bars again once the rows have settled.
    QCoreApplication::postEvent(m_widthSource, new QEvent(QEvent::LayoutRequest));
}

} // namespace squadlens::platform
