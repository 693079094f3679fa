#pragma once
// A line chart over dates (Qt Charts): a title, one or more lines, each
// drawn in runs so that a line is cut where it has no figure (a player away
// from the squad), every point marked, and a point's figure shown in a
// tooltip when the mouse is on it. A chart of two lines or more names them
// in a legend under the plot.
//
// Lines take their colours from one fixed palette of eight that readers
// with any common colour blindness tell apart (Okabe and Ito's), in both
// schemes; the ninth line on starts the colours again, dashed, the
// seventeenth dotted, and so on.
//
// The series are kept and reused from one set of lines to the next, so that
// choosing another player costs no new chart items beyond what he needs.

#include <QChartView>
#include <QColor>
#include <QDate>
#include <QIcon>
#include <QPen>
#include <QString>
#include <QStringList>

#include <vector>

class QCategoryAxis;
class QGraphicsTextItem;
class QLineSeries;
class QValueAxis;
class QXYSeries;

namespace squadlens::platform {

struct ChartPoint {
    QDate date;
    double value = 0;
    QString text; // the figure as the tables write it, for the tooltip
};

struct ChartLine {
    QString name;
    // As the light scheme shows it; none (invalid): the palette's colour
    // and dash for the line's place among the chart's lines.
    QColor colour;
    // Runs of points in date order; a line is drawn within each run only.
    std::vector<std::vector<ChartPoint>> runs;
};

// The palette's colour of the line at `index` (from 0) in the scheme in
// use, and its pen style: solid for the first eight, then dashed, dotted...
QColor chartLineColour(std::size_t index);
Qt::PenStyle chartLineStyle(std::size_t index);
// The pen a palette line is drawn with.
QPen chartLinePen(std::size_t index);
// A small picture of that line, for a list that names the lines.
QIcon chartLineIcon(std::size_t index, QSize size);

class LineChart : public QChartView {
    Q_OBJECT
public:
    // How the value axis writes its figures: a rating with a decimal, a sum
    // of money or a count whole, both grouped as the tables group them.
    enum class Figures { Decimal, Whole };
    explicit LineChart(const QString &title, Figures figures, QWidget *parent = nullptr);

    // The dates the chart spans, whatever its lines cover (a season's, in
    // order): the date axis is labelled at as many of them as have room.
    void setDates(std::vector<QDate> dates);
    void setLines(const std::vector<ChartLine> &lines);

    // The series shown now, one per run, in the order of the lines.
    std::vector<QLineSeries *> shownSeries() const;
    // The names the legend shows, in the order of the lines; empty while
    // the chart has fewer than two lines (its title names the one).
    QStringList legendNames() const;
    // A chart whose page names its lines itself shows no legend of its own.
    void setLegendShown(bool shown);
    // What the tooltip says with the mouse at `at` (chart values) on
    // `series`: the line's name, then the nearest point's date and figure.
    QString toolTipAt(const QXYSeries *series, QPointF at) const;
    // What the tooltip says with the mouse at `viewportPos` (pixels of the
    // view): the line's name, date and figure of the point nearest to it
    // within a few pixels, of any line; empty when none is that near.
    QString pointToolTipAt(QPointF viewportPos) const;

    static qint64 msecsOf(QDate date);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A point under the mouse shows its figure, whatever line it is on.
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Run {
        QLineSeries *series;
        QString line;               // the line's name
        QColor colour;              // as the light scheme shows it; invalid: the palette's
        std::size_t index = 0;      // the line's place among the chart's lines
        bool legendEntry = false;   // the first run of a line of several: named in the legend
        std::vector<QString> texts; // one per point
    };
    Run &runAt(std::size_t index);
    void hovered(const QXYSeries *series, QPointF at, bool state);
    QString pointText(const Run &run, int point) const;
    bool m_pointTip = false; // a point's tooltip is shown
    void fitValueAxis();
    // The chart's theme and the lines' colours, to the scheme in use.
    void followScheme();
    void applyPen(Run &run);
    // The legend's entries: one per line, while there are two lines or
    // more, wrapped to the chart's width under the plot, which gives up
    // the room they take.
    void applyLegend();
    void placeLegend();
    QGraphicsTextItem *m_legend;
    QStringList m_legendNames;
    int m_legendHeight = 0; // what the plot's bottom margin gives the legend
    bool m_legendAllowed = true;

    Figures m_figures;
    QChart *m_chart;
    void placeDates();

    QCategoryAxis *m_x;
    QValueAxis *m_y;
    std::vector<Run> m_runs;
    std::size_t m_shown = 0;
    std::vector<QDate> m_dates;
    int m_dateLabels = 0;         // how many fit, when last placed
    double m_low = 0, m_high = 1; // of the points shown
};

} // namespace squadlens::platform
