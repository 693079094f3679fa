/*
 * Shows two to four players of a comparison side by side on one page that scrolls as a whole.
 * SideBySideModel feeds the table, a bar chart of skills and a season rating chart. present() runs
 * after each new choice of players and after each colour-scheme change; it redraws the status
 * line, the legend and both charts, then fits the table. The table never scrolls on its own
 * vertically: fitGrid fixes its height to all of its rows. Header resizes, font changes and page
 * resizes re-run fitGrid, and followCurrentCell scrolls the page to keep the current cell in view.
 * A player's colour is the one at his column index in playerColours, the same on the legend and on
 * both charts.
 */
#include "ui/players_page.h"

#include "core/numbers.h"
#include "core/overview.h"
#include "core/season.h"
#include "core/side_by_side.h"
#include "report/table_sizes.h"
#include "ui/design_parts.h"
#include "ui/models/side_by_side_model.h"
#include "ui/platform/fonts.h"
#include "ui/platform/line_chart.h"
#include "ui/platform/scheme.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text_models.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace squadlens::ui {
namespace {

// Design widths of the captions' column and of a player's.
constexpr int kCaptionWidth = 130;
constexpr int kPlayerWidth = 90;
// The skills chart: the room of one skill's bars and gap per player, and of
// the chart's title, axis and margins.
constexpr int kBarRoom = 5, kSkillGap = 8, kChartFrame = 80;
constexpr int kSeasonChartHeight = 200;

// The key packs a date as year * 10000 + month * 100 + day, and this splits it back into its three
// parts.
QDate dateOf(const SeasonSnapshot &s) { return QDate(s.dateKey / 10000, s.dateKey / 100 % 100, s.dateKey % 100); }

} // namespace

std::vector<QColor> PlayersPage::playerColours()
{
    // Okabe and Ito's colours, told apart with every kind of colour
    // blindness: blue, orange, bluish green, reddish purple.
    return {QColor(0, 114, 178), QColor(230, 159, 0), QColor(0, 158, 115), QColor(204, 121, 167)};
}

PlayersPage::PlayersPage(QWidget *parent) : QWidget(parent), m_model(new SideBySideModel(this))
{
    setObjectName(QStringLiteral("PlayersPage"));
    m_scroll = named(new QScrollArea(this), "PlayersScroll");
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The page scrolls only vertically. Columns too wide for the page scroll with the table's own
    // horizontal bar, which fitGrid makes room for.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("PlayersContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(4);
    m_scroll->setWidget(content);

    m_status = named(new QLabel(content), "PlayersStatus");
    m_status->setWordWrap(true);
    m_status->setFont(platform::designFont(11));
    layout->addWidget(m_status);

    m_grid = named(new platform::StringGrid(m_model, content), "StringGrid_pl");
    m_grid->setFont(platform::designFont(11));
    m_grid->setRowHeight(kSummaryRowHeight);
    // Neither a caption nor a figure is ever cut: each column grows to its
    // widest text, and the table scrolls sideways when they pass the page.
    m_grid->cellDelegate()->setElidedColumns({});
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One caption column and four player columns, enough for the most players the page shows.
    const int widths[] = {kCaptionWidth, kPlayerWidth, kPlayerWidth, kPlayerWidth, kPlayerWidth};
    m_grid->setColumnWidths(widths);
    m_grid->horizontalHeader()->setToolTip(tr("Лучшее значение каждой строки — жирным и цветом; у зарплаты лучшая — "
                                              "меньшая. Ctrl+C копирует строки, Ctrl+Shift+C — для форума"));
    layout->addWidget(m_grid);

    m_legend = named(new QLabel(content), "PlayersLegend");
    m_legend->setWordWrap(true);
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setFont(platform::designFont(11));
    layout->addWidget(m_legend);

    m_skillsChart = new QChart;
    m_skillsChart->legend()->hide();
    m_skillsChart->setBackgroundRoundness(0);
    m_skillsChart->setMargins(QMargins(2, 2, 8, 2));
    m_skillsChart->layout()->setContentsMargins(0, 0, 0, 0);
    m_skillsView = named(new QChartView(m_skillsChart, content), "PlayersSkillsChart");
    m_skillsView->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_skillsView);

    m_seasonChart = new platform::LineChart(tr("РУ за сезон"), platform::LineChart::Figures::Decimal, content);
    m_seasonChart->setLegendShown(false); // the page's legend names the players
    m_seasonChart->setObjectName(QStringLiteral("PlayersRatingChart"));
    m_seasonChart->setFixedHeight(kSeasonChartHeight);
    // Room at the right for half the last date's label.
    m_seasonChart->chart()->setMargins(QMargins(2, 2, 26, 2));
    m_seasonChart->hide();
    layout->addWidget(m_seasonChart);
    layout->addStretch(1);

    // The table at its full height, whatever its font (the tables' zoom),
    // its columns or its players.
    m_grid->installEventFilter(this);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitGrid(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { followCurrentCell(); });
    // A scheme change re-runs present, which redraws the charts in the light or dark chart theme.
    platform::followScheme(this, [this] { present(); });
}

PlayersPage::~PlayersPage() = default;

void PlayersPage::showPlayers(std::shared_ptr<const Comparison> comparison, std::vector<int> rows)
{
    // The library is handed over with the players, so notes appear without a later setLibrary
    // call.
    m_model->show(std::move(comparison), std::move(rows), m_library);
    present();
}

void PlayersPage::clear() { showPlayers(nullptr, {}); }

void PlayersPage::setLibrary(const store::Library *library)
{
    m_library = library;
    // With no players shown the model is not told. The library still reaches it through
    // showPlayers when players are next chosen.
    if (m_model->players().playerCount() > 0)
        m_model->setLibrary(library);
    fitGrid();
}

void PlayersPage::setSeason(std::shared_ptr<const Season> season)
{
    m_season = std::move(season);
    drawSeason();
}

bool PlayersPage::seasonChartShown() const { return !m_seasonChart->isHidden(); }

QString PlayersPage::title() const
{
    const Comparison *c = m_model->comparison();
    if (!c)
        return tr("Сравнение игроков");
    const HeaderDates dates = datesOf(*c);
    return tr("Сравнение игроков: %1, %2 – %3")
        .arg(platform::fromCp1251(c->newSquad().teamName()), platform::fromCp1251(dates.oldDate),
             platform::fromCp1251(dates.newDate));
}

void PlayersPage::present()
{
    const SideBySide &players = m_model->players();
    const int n = players.playerCount();
    if (n == 0) {
        m_status->setText(tr("Выберите от двух до четырёх игроков: в «Обзоре» — Ctrl+щелчком по строкам, затем "
                             "«Сравнить игроков» (Ctrl+Shift+P); или кнопкой «Сравнить с…» в карточке игрока на "
                             "странице «Скиллы»."));
    } else {
        const HeaderDates dates = datesOf(*m_model->comparison());
        m_status->setText(tr("Сравнение игроков (%1) с %2 по %3. Лучшее значение каждой строки — жирным и цветом.")
                              .arg(n)
                              .arg(platform::fromCp1251(dates.oldDate), platform::fromCp1251(dates.newDate)));
    }
    // The season chart is left out here, because drawSeason decides whether it shows.
    m_grid->setVisible(n > 0);
    m_legend->setVisible(n > 0);
    m_skillsView->setVisible(n > 0);

    // The legend of both charts: each player's colour and his whole name.
    const std::vector<QColor> colours = playerColours();
    QString legend;
    for (int p = 0; p < n; ++p) {
        // The index wraps around the palette, so with the most four players each one gets his own
        // colour. Names are HTML-escaped because the legend is rich text.
        const QColor colour = platform::shown(colours[static_cast<std::size_t>(p) % colours.size()]);
        legend += QStringLiteral("%1<span style=\"color:%2\">&#9632;</span> %3")
                      .arg(p == 0 ? QString() : QStringLiteral("<br>"), colour.name(),
                           platform::fromCp1251(players.name(p)).toHtmlEscaped());
    }
    m_legend->setText(legend);
    drawSkills();
    drawSeason();
    fitGrid();
}

void PlayersPage::drawSkills()
{
    // Series and axes are removed on every redraw. Without this, each call would add another set
    // of bars and axes on top of the old ones.
    m_skillsChart->removeAllSeries();
    for (QAbstractAxis *axis : m_skillsChart->axes())
        m_skillsChart->removeAxis(axis);
    const QChart::ChartTheme theme =
        platform::scheme() == platform::Scheme::Dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (m_skillsChart->theme() != theme) {
        // Setting a theme resets the chart's background roundness, so it is set to zero again
        // afterwards.
        m_skillsChart->setTheme(theme);
        m_skillsChart->setBackgroundRoundness(0);
    }
    m_skillsChart->setTitle(tr("Скиллы на конец периода"));
    m_skillsChart->setTitleFont(platform::designFont(11, platform::Face::Sans, true));
    const SideBySide &players = m_model->players();
    const int n = players.playerCount();
    if (n == 0)
        return;

    // The first skill on top: a horizontal chart draws its first category
    // at the bottom, so the skills go in from the last.
    auto *series = new QHorizontalBarSeries;
    const std::vector<QColor> colours = playerColours();
    // Starts at 1 so the value axis never spans 0 to 0. A missing skill is drawn as a zero-length
    // bar.
    std::int32_t top = 1;
    // Within a skill too the first player's bar on top, as the legend lists them.
    for (int p = n - 1; p >= 0; --p) {
        auto *set = new QBarSet(platform::fromCp1251(players.name(p)));
        for (int k = kSkillCount - 1; k >= 0; --k) {
            const std::int32_t v = players.skill(p, k).value_or(0);
            top = std::max(top, v);
            *set << v;
        }
        const QColor colour = platform::shown(colours[static_cast<std::size_t>(p) % colours.size()]);
        set->setColor(colour);
        set->setBorderColor(colour);
        series->append(set);
    }
    series->setBarWidth(0.85);
    m_skillsChart->addSeries(series);
    auto *skills = new QBarCategoryAxis;
    QStringList names;
    for (int k = kSkillCount - 1; k >= 0; --k)
        names << platform::fromCp1251(overviewHeader(kOverviewFirstSkillColumn + k));
    skills->append(names);
    skills->setLabelsFont(platform::designFont(9));
    auto *values = new QValueAxis;
    // Leaves about 5% of room past the longest bar, at least 1. For example, a top of 87 gives a
    // range of 0 to 91, and a top of 10 gives 0 to 11.
    values->setRange(0, top + std::max(1, top / 20));
    values->setLabelFormat(QStringLiteral("%d"));
    values->setLabelsFont(platform::designFont(9));
    m_skillsChart->addAxis(skills, Qt::AlignLeft);
    m_skillsChart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(skills);
    series->attachAxis(values);
    // Each skill gets 5 pixels per player plus an 8-pixel gap, and 80 more pixels go to the title
    // and axis. Two players take 18 pixels per skill.
    m_skillsView->setFixedHeight(kSkillCount * (n * kBarRoom + kSkillGap) + kChartFrame);
}

void PlayersPage::drawSeason()
{
    const SideBySide &players = m_model->players();
    const Comparison *c = m_model->comparison();
    std::vector<platform::ChartLine> lines;
    // Only a season of the players' club.
    if (m_season && c && players.playerCount() > 0 &&
        (m_season->teamId() == c->newSquad().teamId() || m_season->teamId() == c->oldSquad().teamId())) {
        const auto &snapshots = m_season->snapshots();
        const std::vector<QColor> colours = playerColours();
        for (int p = 0; p < players.playerCount(); ++p) {
            const auto id = tryStrToInt(players.id(p));
            // A player whose id is not a number, or who is not in the season, gets no line, while
            // the other players keep their colours.
            const std::optional<int> player = id ? m_season->findPlayer(*id) : std::nullopt;
            if (!player)
                continue;
            platform::ChartLine line{platform::fromCp1251(players.name(p)),
                                     colours[static_cast<std::size_t>(p) % colours.size()], {}};
            // A line is cut where he is away or his rating is no number.
            int last = -2;
            for (const SeriesPoint &point : m_season->series(*player)) {
                if (!point.rating.number)
                    continue;
                if (point.snapshot != last + 1 || line.runs.empty())
                    line.runs.emplace_back();
                line.runs.back().push_back({dateOf(snapshots[static_cast<std::size_t>(point.snapshot)]),
                                            static_cast<double>(*point.rating.number),
                                            platform::fromCp1251(point.rating.text)});
                last = point.snapshot;
            }
            if (!line.runs.empty())
                lines.push_back(std::move(line));
        }
        // Dates are set only when at least one line exists. With no lines, setLines clears the
        // chart and it is hidden.
        if (!lines.empty()) {
            std::vector<QDate> dates;
            dates.reserve(snapshots.size());
            for (const SeasonSnapshot &s : snapshots)
                dates.push_back(dateOf(s));
            m_seasonChart->setDates(std::move(dates));
        }
    }
    m_seasonChart->setLines(lines);
    m_seasonChart->setVisible(!lines.empty());
}

void PlayersPage::fitGrid()
{
    // Every row shown, and the sideways scroll bar under them when the
    // columns are wider than the page.
    const int rows = m_model->rowCount();
    // Counts the header, both frame edges and every row. Summing the real row heights keeps the
    // result right when the font changes.
    int height = m_grid->horizontalHeader()->height() + 2 * m_grid->frameWidth();
    for (int r = 0; r < rows; ++r)
        height += m_grid->rowHeight(r);
    int columns = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        columns += m_grid->columnWidth(c);
    // When the columns are wider than the space inside the frame, the table's horizontal bar
    // appears, and its height is added so the last row is not covered.
    if (columns > m_grid->width() - 2 * m_grid->frameWidth())
        height += m_grid->horizontalScrollBar()->sizeHint().height();
    // Setting the height only when it differs ends the chain in which setFixedHeight causes a
    // Resize event and the event filter queues fitGrid again.
    if (m_grid->height() != height)
        m_grid->setFixedHeight(height);
}

void PlayersPage::followCurrentCell()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QRect cell = m_grid->visualRect(current);
    // The cell's centre is mapped from the table's viewport into the scroll content. ensureVisible
    // then scrolls the page far enough to show the whole cell height around that centre.
    const QPoint centre = m_grid->viewport()->mapTo(m_scroll->widget(), cell.center());
    m_scroll->ensureVisible(centre.x(), centre.y(), 0, cell.height());
}

void PlayersPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new page width can decide whether the horizontal bar appears, and with it the table's
    // height.
    fitGrid();
}

bool PlayersPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && (event->type() == QEvent::FontChange || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, [this] { fitGrid(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

} // namespace squadlens::ui
