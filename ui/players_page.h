#pragma once
// The "Сравнение игроков" page: two to four players side by side. A table
// (ui/models/side_by_side_model.h) with one column per player, each line's best
// value bold and marked; under it a legend naming the players in their
// colours, a bar chart of their 24 skills, and, when a season of their club
// is loaded (the History page), their rating over its dates.
//
// The page scrolls as a whole: the table stands at its full height above the
// charts, and the view follows the table's current cell.

#include <QWidget>

#include <memory>
#include <vector>

class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QScrollArea;
class QTextDocument;

namespace squadlens {
class Comparison;
class Season;
} // namespace squadlens

namespace squadlens::store {
class Library;
}

namespace squadlens::platform {
class LineChart;
class StringGrid;
} // namespace squadlens::platform

namespace squadlens::ui {

class SideBySideModel;

class PlayersPage : public QWidget {
    Q_OBJECT
public:
    explicit PlayersPage(QWidget *parent = nullptr);
    ~PlayersPage() override;

    // The players of pairing rows `rows` of `comparison` from now on (none,
    // or no rows: the page says how to choose them).
    void showPlayers(std::shared_ptr<const Comparison> comparison, std::vector<int> rows);
    // The comparison changed: the page forgets its players.
    void clear();
    // The library whose tags and notes the table shows (none, or not ready:
    // no notes); read again on every call.
    void setLibrary(const store::Library *library);
    // The season whose rating chart the page draws (none: no chart).
    void setSeason(std::shared_ptr<const Season> season);

    SideBySideModel *model() const { return m_model; }
    platform::StringGrid *grid() const { return m_grid; }
    bool seasonChartShown() const;
    // The players' colours on the charts, in the order of the columns.
    static std::vector<QColor> playerColours();

    // A title for the saved or printed table: the club and the dates.
    QString title() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present();
    void fitGrid();
    void drawSkills();
    void drawSeason();
    void followCurrentCell();

    SideBySideModel *m_model;
    const store::Library *m_library = nullptr;
    std::shared_ptr<const Season> m_season;
    QScrollArea *m_scroll;
    QLabel *m_status;
    platform::StringGrid *m_grid;
    QLabel *m_legend;
    QChartView *m_skillsView;
    QChart *m_skillsChart;
    platform::LineChart *m_seasonChart;
};

} // namespace squadlens::ui
