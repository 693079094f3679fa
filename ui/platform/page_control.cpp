/*
 * Keeps a highlight flag per tab, shown as navy text and a translucent wash painted over the tab.
 * The page control installs this bar and re-applies the highlights whenever the scheme changes. It
 * reports page changes only when they do not come from setActivePage.
 */
#include "ui/platform/page_control.h"

#include "ui/platform/scheme.h"

#include <QPainter>

namespace squadlens::platform {
namespace {

// The highlighted tab: navy text on a light blue wash.
constexpr QColor kHighlightText(0, 0, 128);
constexpr QColor kHighlightWash(0, 120, 215, 56);

} // namespace

void PageTabBar::setHighlighted(int index, bool highlighted)
{
    if (index < 0)
        return;
    // Grows the flags on demand, new ones false: index 5 with two flags makes six.
    if (static_cast<std::size_t>(index) >= m_highlighted.size())
        m_highlighted.resize(static_cast<std::size_t>(index) + 1, false);
    m_highlighted[static_cast<std::size_t>(index)] = highlighted;
    // An invalid colour returns the tab to the bar's usual text colour.
    setTabTextColor(index, highlighted ? shown(kHighlightText) : QColor());
    update();
}

bool PageTabBar::isHighlighted(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_highlighted.size() &&
           m_highlighted[static_cast<std::size_t>(index)];
}

void PageTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < count(); ++i)
        if (isHighlighted(i) && isTabVisible(i))
            painter.fillRect(tabRect(i).adjusted(2, 2, -2, -2), kHighlightWash);
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent), m_tabBar(new PageTabBar(this))
{
    setTabBar(m_tabBar);
    // Setting each highlighted tab again recomputes its text colour for the new scheme.
    followScheme(m_tabBar, [this] {
        for (int i = 0; i < m_tabBar->count(); ++i)
            if (m_tabBar->isHighlighted(i))
                m_tabBar->setHighlighted(i, true);
    });
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_setting)
            emit pageChanged(index);
    });
}

void PageControl::setActivePage(int index)
{
    // While this is set, the currentChanged handler emits no pageChanged.
    m_setting = true;
    setCurrentIndex(index);
    m_setting = false;
}

} // namespace squadlens::platform
