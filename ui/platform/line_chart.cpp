#include "ui/platform/line_chart.h"

#include "ui/platform/fonts.h"
#include "ui/platform/scheme.h"

#include <QCursor>
#include <QDateTime>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QLocale>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace squadlens::platform {
namespace {

// Groups thousands with dots and writes a decimal comma, as the tables do.
QLocale tablesLocale() { return QLocale(QLocale::German, QLocale::Germany); }

// Okabe and Ito's eight colours, the ones that stand out most on white
// first; the yellow, faint on white, comes last.
constexpr QRgb kPalette[8] = {
    qRgb(0, 114, 178),   // blue
    qRgb(213, 94, 0),    // vermillion
    qRgb(0, 158, 115),   // bluish green
    qRgb(204, 121, 167), // reddish purple
    qRgb(230, 159, 0),   // orange
    qRgb(86, 180, 233),  // sky blue
    qRgb(0, 0, 0),       // black: light grey in the dark scheme
    qRgb(240, 228, 66),  // yellow
};
constexpr Qt::PenStyle kDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

} // namespace

QColor chartLineColour(std::size_t index)
{
    const QColor colour = QColor::fromRgb(kPalette[index % std::size(kPalette)]);
    // The palette keeps its hues in the dark scheme; only the black turns light.
    return colour == Qt::black ? shown(colour) : colour;
}

Qt::PenStyle chartLineStyle(std::size_t index)
{
    return kDashes[(index / std::size(kPalette)) % std::size(kDashes)];
}

QPen chartLinePen(std::size_t index)
{
    QPen pen(chartLineColour(index), 2);
    pen.setStyle(chartLineStyle(index));
    return pen;
}

QIcon chartLineIcon(std::size_t index, QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(chartLinePen(index));
    const int middle = size.height() / 2;
    painter.drawLine(QPointF(0, middle), QPointF(size.width(), middle));
    painter.setPen(Qt::NoPen);
    painter.setBrush(chartLineColour(index));
    painter.drawEllipse(QPointF(size.width() / 2.0, middle), 2.5, 2.5);
    return QIcon(picture);
}

LineChart::LineChart(const QString &title, Figures figures, QWidget *parent)
    : QChartView(parent), m_figures(figures), m_chart(new QChart), m_x(new QCategoryAxis), m_y(new QValueAxis)
{
    m_chart->setTitle(title);
    m_chart->setTitleFont(designFont(11, Face::Sans, true));
    // Qt's legend gives each line an equal share of one row, too narrow
    // for a name once there are many: the chart's own legend under the
    // plot wraps its entries instead.
    m_chart->legend()->hide();
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(2, 2, 6, 2));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(tablesLocale());

    const QFont labels = designFont(9);
    for (QAbstractAxis *axis : std::initializer_list<QAbstractAxis *>{m_x, m_y}) {
        axis->setLabelsFont(labels);
        m_chart->addAxis(axis, axis == m_x ? Qt::AlignBottom : Qt::AlignLeft);
    }
    // Labels stand at the snapshots' own dates, not at even steps between.
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_x->setRange(0, 1);
    m_y->setLabelFormat(figures == Figures::Decimal ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    m_y->setRange(0, 1);

    setChart(m_chart);
    m_legend = new QGraphicsTextItem;
    m_legend->setVisible(false);
    m_legend->setZValue(10);
    scene()->addItem(m_legend);
    setRenderHint(QPainter::Antialiasing);
    // Drops go to the page beneath, which takes folders and team files.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setMinimumHeight(150);
    // The mouse over a point shows its figure: moves without a button count.
    viewport()->setMouseTracking(true);
    platform::followScheme(this, [this] { followScheme(); });
}

void LineChart::followScheme()
{
    const QChart::ChartTheme theme = scheme() == Scheme::Dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (m_chart->theme() == theme)
        return;
    // A theme sets the chart's fonts and colours anew: the chart's own fonts
    // and the lines' colours are set again over it.
    m_chart->setTheme(theme);
    m_chart->setTitleFont(designFont(11, Face::Sans, true));
    m_chart->setBackgroundRoundness(0);
    for (QAbstractAxis *axis : std::initializer_list<QAbstractAxis *>{m_x, m_y})
        axis->setLabelsFont(designFont(9));
    m_chart->legend()->hide();
    for (Run &r : m_runs)
        applyPen(r);
    applyLegend();
}

namespace {

// A line's stroke in text, for the legend: solid, dashed, dotted...
QString strokeText(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine: return QStringLiteral("\u254D\u254D");
    case Qt::DotLine: return QStringLiteral("\u2509\u2509");
    case Qt::DashDotLine: return QStringLiteral("\u2501\u00B7\u2501");
    case Qt::DashDotDotLine: return QStringLiteral("\u2501\u00B7\u00B7\u2501");
    default: return QStringLiteral("\u2501\u2501\u2501");
    }
}

} // namespace

void LineChart::applyLegend()
{
    m_legendNames.clear();
    QString html;
    for (std::size_t k = 0; k < m_shown; ++k) {
        const Run &r = m_runs[k];
        if (!r.legendEntry)
            continue;
        m_legendNames << r.line;
        const QPen pen = r.series->pen();
        // Entries break between one another, never inside one.
        html += QStringLiteral("<span style=\"white-space:nowrap\"><span style=\"color:%1\">%2</span>&nbsp;%3</span> ")
                    .arg(pen.color().name(), strokeText(pen.style()), r.line.toHtmlEscaped());
    }
    const bool shown = m_legendAllowed && m_legendNames.size() > 1;
    if (!shown)
        m_legendNames.clear();
    m_legend->setVisible(shown);
    QMargins margins = m_chart->margins();
    if (!shown) {
        if (m_legendHeight > 0) {
            margins.setBottom(margins.bottom() - m_legendHeight);
            m_chart->setMargins(margins);
            m_legendHeight = 0;
        }
        return;
    }
    m_legend->setFont(designFont(9));
    m_legend->setDefaultTextColor(platform::shown(QColor(Qt::black)));
    m_legend->setHtml(html);
    placeLegend();
}

void LineChart::placeLegend()
{
    if (!m_legend->isVisible())
        return;
    const QSizeF size = m_chart->size();
    m_legend->setTextWidth(std::max<qreal>(40, size.width() - 8));
    const int height = static_cast<int>(std::ceil(m_legend->boundingRect().height()));
    QMargins margins = m_chart->margins();
    if (height != m_legendHeight) {
        margins.setBottom(margins.bottom() - m_legendHeight + height);
        m_legendHeight = height;
        m_chart->setMargins(margins);
    }
    m_legend->setPos(m_chart->pos() + QPointF(4, size.height() - height - 1));
}

void LineChart::applyPen(Run &run)
{
    const QPen pen = run.colour.isValid() ? QPen(shown(run.colour), 2) : chartLinePen(run.index);
    run.series->setPen(pen);
    run.series->setColor(pen.color());
}

qint64 LineChart::msecsOf(QDate date) { return date.startOfDay().toMSecsSinceEpoch(); }

void LineChart::setDates(std::vector<QDate> dates)
{
    m_dates = std::move(dates);
    m_dateLabels = 0;
    placeDates();
}

void LineChart::placeDates()
{
    // A date label takes some 50 pixels; beyond the plot's width, every
    // second (third...) date is labelled.
    const int room = std::max(1, (width() - 70) / 50);
    if (room == m_dateLabels)
        return;
    m_dateLabels = room;
    for (const QString &label : m_x->categoriesLabels())
        m_x->remove(label);
    if (m_dates.empty()) {
        m_x->setRange(0, 1);
        return;
    }
    const QDate first = m_dates.front(), last = m_dates.back();
    // A little room before the first date and after the last, so that their
    // points stand whole inside the plot.
    const qint64 day = 24 * 3600 * 1000;
    const qint64 pad = std::max<qint64>(day, (msecsOf(last) - msecsOf(first)) / 40);
    const double start = static_cast<double>(msecsOf(first) - pad);
    m_x->setStartValue(start);
    m_x->setRange(start, static_cast<double>(msecsOf(last) + pad));
    const QString format = first.daysTo(last) > 300 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM");
    const std::size_t step = (m_dates.size() + static_cast<std::size_t>(room) - 1) / static_cast<std::size_t>(room);
    for (std::size_t k = 0; k < m_dates.size(); k += step)
        m_x->append(m_dates[k].toString(format), static_cast<double>(msecsOf(m_dates[k])));
}

LineChart::Run &LineChart::runAt(std::size_t index)
{
    while (m_runs.size() <= index) {
        auto *series = new QLineSeries;
        series->setPointsVisible(true);
        series->setMarkerSize(5);
        m_chart->addSeries(series);
        series->attachAxis(m_x);
        series->attachAxis(m_y);
        connect(series, &QXYSeries::hovered, this,
                [this, series](const QPointF &at, bool state) { hovered(series, at, state); });
        m_runs.push_back({series, {}, {}, 0, false, {}});
    }
    return m_runs[index];
}

void LineChart::setLines(const std::vector<ChartLine> &lines)
{
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    std::size_t used = 0;
    QList<QPointF> points;
    const bool named = lines.size() > 1;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const ChartLine &line = lines[index];
        bool first = true;
        for (const auto &run : line.runs) {
            if (run.empty())
                continue;
            Run &r = runAt(used++);
            points.clear();
            r.texts.clear();
            for (const ChartPoint &p : run) {
                if (!std::isfinite(p.value))
                    continue; // no point has a place on the axis
                points.append(QPointF(static_cast<qreal>(msecsOf(p.date)), p.value));
                r.texts.push_back(p.text);
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
            r.line = line.name;
            r.series->setName(line.name);
            r.colour = line.colour;
            r.index = index;
            applyPen(r);
            r.series->replace(points);
            r.series->setVisible(true);
            r.legendEntry = named && first;
            first = false;
        }
    }
    for (std::size_t k = used; k < m_runs.size(); ++k) {
        m_runs[k].series->clear();
        m_runs[k].series->setVisible(false);
        m_runs[k].texts.clear();
    }
    m_shown = used;
    applyLegend();

    m_low = low;
    m_high = high;
    fitValueAxis();
    // Nothing of the lines shown before may stay on screen until some
    // later repaint.
    scene()->update();
    viewport()->update();
}

void LineChart::fitValueAxis()
{
    // About one figure every 40 pixels.
    const int ticks = std::clamp(height() / 40, 3, 9);
    m_y->setTickCount(ticks);
    if (m_shown == 0) {
        m_y->setRange(0, 1);
        return;
    }
    // A little room above and below, so no point sits on the frame; whole
    // figures at least one apart, so no two labels say the same.
    const double span = m_high - m_low;
    double pad = span > 0 ? span * 0.08 : std::max(1.0, std::abs(m_high) * 0.05);
    if (m_figures == Figures::Whole)
        pad = std::max(pad, (ticks - 1 - span) / 2);
    m_y->setRange(m_low - pad, m_high + pad);
    m_y->applyNiceNumbers();
}

void LineChart::setLegendShown(bool shown)
{
    m_legendAllowed = shown;
    applyLegend();
}

QStringList LineChart::legendNames() const
{
    return m_legendNames;
}

std::vector<QLineSeries *> LineChart::shownSeries() const
{
    std::vector<QLineSeries *> shown;
    for (std::size_t k = 0; k < m_shown; ++k)
        shown.push_back(m_runs[k].series);
    return shown;
}

QString LineChart::toolTipAt(const QXYSeries *series, QPointF at) const
{
    for (std::size_t k = 0; k < m_shown; ++k) {
        const Run &r = m_runs[k];
        if (r.series != series || r.series->count() == 0)
            continue;
        int nearest = 0;
        for (int i = 1; i < r.series->count(); ++i)
            if (std::abs(r.series->at(i).x() - at.x()) < std::abs(r.series->at(nearest).x() - at.x()))
                nearest = i;
        return pointText(r, nearest);
    }
    return {};
}

QString LineChart::pointText(const Run &run, int point) const
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(run.series->at(point).x())).date();
    return run.line + QLatin1Char('\n') + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(": ") +
           run.texts[static_cast<std::size_t>(point)];
}

QString LineChart::pointToolTipAt(QPointF viewportPos) const
{
    // Within the marker's reach and a little more: a point is found without
    // aiming at its centre.
    const qreal reach = 8;
    const QPointF at = m_chart->mapFromScene(mapToScene(viewportPos.toPoint()));
    qreal best = reach * reach;
    const Run *found = nullptr;
    int point = 0;
    for (std::size_t k = 0; k < m_shown; ++k) {
        const Run &r = m_runs[k];
        for (int i = 0; i < r.series->count(); ++i) {
            const QPointF d = m_chart->mapToPosition(r.series->at(i), r.series) - at;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance <= best) {
                best = distance;
                found = &r;
                point = i;
            }
        }
    }
    return found ? pointText(*found, point) : QString();
}

void LineChart::mouseMoveEvent(QMouseEvent *event)
{
    QChartView::mouseMoveEvent(event);
    const QString tip = pointToolTipAt(event->position());
    if (!tip.isEmpty()) {
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
        m_pointTip = true;
    } else if (std::exchange(m_pointTip, false)) {
        QToolTip::hideText();
    }
}

bool LineChart::viewportEvent(QEvent *event)
{
    // The scene answers a resting mouse by hiding any tooltip no item of its
    // own has: the figure shown stays, or shows now.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (const QString tip = pointToolTipAt(help->pos()); !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
            m_pointTip = true;
        }
        return true;
    }
    return QChartView::viewportEvent(event);
}

void LineChart::leaveEvent(QEvent *event)
{
    if (std::exchange(m_pointTip, false))
        QToolTip::hideText();
    QChartView::leaveEvent(event);
}

void LineChart::hovered(const QXYSeries *series, QPointF at, bool state)
{
    if (m_pointTip)
        return; // a point's own figure is shown
    if (state)
        QToolTip::showText(QCursor::pos(), toolTipAt(series, at), this);
    else
        QToolTip::hideText();
}

void LineChart::resizeEvent(QResizeEvent *event)
{
    placeDates();
    fitValueAxis();
    QChartView::resizeEvent(event);
    // The chart has its new size now: the legend wraps to it.
    placeLegend();
}

} // namespace squadlens::platform
