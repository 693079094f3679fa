/*
 * Loads a season of team snapshots and shows it on five tabs: dates, one player's charts, squad
 * charts, per-date progress tables and a season ranking. A folder, dropped files or a chosen club
 * go to SeasonLoader, and its `loaded` signal reaches showSeason, which fills every table, chart
 * and the club chooser from the shared Season. Every choice of player goes through showPlayer,
 * whether it comes from the list, the ranking or a choice kept across reloads. showPlayer sets
 * m_player, the index into m_season->players() or -1, and reticks the skill boxes when the
 * position group changes. It then redraws the charts and the player's progress table. The squad
 * progress and ranking tables come from ProgressBuilder, which is started only while the Progress
 * or Ranking tab is shown; progressBuilt keeps a result only if it belongs to the season still
 * shown. Printing, saving and table file names all follow the current tab, whose index is cast to
 * View.
 */
#include "ui/history_page.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "core/numbers.h"
#include "core/paint_rules.h"
#include "ui/design_parts.h"
#include "ui/export.h"
#include "ui/models/progress_models.h"
#include "ui/models/season_models.h"
#include "ui/progress_builder.h"
#include "ui/skills_page.h"
#include "ui/summary_page.h"
#include "ui/platform/colours.h"
#include "ui/platform/scheme.h"
#include "ui/platform/columns_box.h"
#include "ui/platform/file_drop.h"
#include "ui/platform/fonts.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/line_chart.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text_models.h"

#include <utility>
#include "ui/season_loader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <span>

namespace squadlens::ui {
namespace {

using platform::ChartLine;
using platform::ChartPoint;
using platform::LineChart;
using platform::StringGrid;

// The view's explicit length is used, so the text need not end in a null byte and may hold any
// bytes up to its size.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// dateKey packs a date as one number: for 20240315, /10000 gives 2024, /100 % 100 gives 3 and %
// 100 gives 15.
QDate dateOf(const SeasonSnapshot &s) { return QDate(s.dateKey / 10000, s.dateKey / 100 % 100, s.dateKey % 100); }

// The swatch of a skill not drawn: an empty box of the line's size.
QIcon noLine(QSize size)
{
    // The transparent picture keeps an unticked box's icon room the same size as a ticked box's
    // coloured swatch, so the names stay aligned.
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    return QIcon(picture);
}

// The same size is used for each box's icon, for its icon room and for the chart line icons in
// markSkillLines, so swatches never resize a box.
constexpr QSize kSwatchSize(12, 10);

// Money as the tables write it: thousands grouped with dots.
QString moneyText(const SeasonFigure &figure)
{
    // Dots are added only when the figure parsed as a number; other text, such as a placeholder
    // the file held, is shown as it came.
    return platform::fromCp1251(figure.number ? AddDots(figure.text) : figure.text);
}

// A figure over the dates a line has: a run ends where the player was away
// from the squad or the figure is no number.
template <typename Value>
ChartLine lineOf(const QString &name, const QColor &colour, const std::vector<SeriesPoint> &points,
                 const std::vector<SeasonSnapshot> &snapshots, Value value)
{
    // The line starts with no runs; each run becomes one unbroken stretch on the chart.
    ChartLine line{name, colour, {}};
    // -2 makes last + 1 equal -1, which no snapshot index matches, so the first point always opens
    // a new run.
    int last = -2;
    for (const SeriesPoint &p : points) {
        const std::optional<std::pair<double, QString>> figure = value(p);
        // A point without a number also resets `last`, so the next numbered point starts a new run
        // even if its snapshot follows directly.
        if (!figure) {
            last = -2;
            continue;
        }
        // A run is continued only by the very next snapshot: points at snapshots 3, 4 and 6 give
        // the runs [3, 4] and [6], because the player was away on 5.
        if (p.snapshot != last + 1 || line.runs.empty())
            line.runs.emplace_back();
        line.runs.back().push_back(
            {dateOf(snapshots[static_cast<std::size_t>(p.snapshot)]), figure->first, figure->second});
        // Recording the snapshot index is what lets the next point tell whether it is adjacent.
        last = p.snapshot;
    }
    return line;
}

// The squad's figure over every date, with gaps where it has none.
template <typename Value>
ChartLine squadLineOf(const QString &name, const QColor &colour, const std::vector<SquadPoint> &points,
                      const std::vector<SeasonSnapshot> &snapshots, Value value)
{
    // Unlike lineOf, the squad has a point on every date, so only a missing figure breaks a run
    // and snapshot indexes are not compared.
    ChartLine line{name, colour, {}};
    bool open = false;
    for (const SquadPoint &p : points) {
        const std::optional<std::pair<double, QString>> figure = value(p);
        if (!figure) {
            // Closing the run makes the next numbered point open a fresh one, leaving a gap on the
            // chart.
            open = false;
            continue;
        }
        if (!open)
            line.runs.emplace_back();
        open = true;
        line.runs.back().push_back(
            {dateOf(snapshots[static_cast<std::size_t>(p.snapshot)]), figure->first, figure->second});
    }
    return line;
}

// Columns at their widths at the design size; the `stretch` one takes what
// a grid grows by beyond it.
void fitColumns(StringGrid *grid, std::span<const int> widths, int stretch)
{
    // The design width is both frame edges plus the vertical scroll bar, plus each column with one
    // pixel for its grid line: {110, 280} adds 392.
    int design = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (const int w : widths)
        design += w + 1;
    // Only the width changes; the height set by the layout is kept.
    grid->resize(design, grid->height());
    grid->setColumnWidths(widths);
    // The stretch column is given whatever width the grid gains beyond the design width.
    grid->setStretchColumn(stretch);
}

// A squad's total as the tables write it; "n/a" when a figure of some line
// was no number.
QString sumText(const std::optional<std::int64_t> &sum)
{
    // An absent sum means a figure of some player was no number, so "n/a" is shown instead of a
    // partial total.
    return sum ? platform::fromCp1251(AddDots(std::to_string(*sum))) : QStringLiteral("n/a");
}

// Chart lines of the page's own: the palette's first colour.
const QColor kLineColour;

// Columns of a frozen grid at their design widths, a column's header text
// and widest figure giving it more where they need it.
void sizeGrid(platform::FrozenColumnGrid *grid, std::span<const int> widths)
{
    // 17 pixels matches the row height of the page's other grids.
    grid->setRowHeight(17);
    grid->setColumnWidths(widths);
}

// A grid whose order is the dates': its header is no sort button.
void unsortable(platform::FrozenColumnGrid *grid)
{
    // The frozen columns have their own header, so both headers must be made unclickable or the
    // frozen part could still be sorted.
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->frozenView()->horizontalHeader()->setSectionsClickable(false);
}

} // namespace

// The loader and builder are created before build() and the connections below, since their slots
// use widgets that build() creates.
HistoryPage::HistoryPage(QWidget *parent)
    : QWidget(parent), m_loader(std::make_unique<SeasonLoader>()), m_builder(std::make_unique<ProgressBuilder>())
{
    setObjectName(QStringLiteral("HistoryPage"));
    // An empty result from the directory dialog means it was cancelled; mapping it to nullopt
    // makes openFolder do nothing.
    m_folderDialog = [](QWidget *owner, const QString &start) -> std::optional<QString> {
        const QString folder = QFileDialog::getExistingDirectory(
            owner, tr("Папка со снимками команды"), start);
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    };
    // The first dialog opens in the home folder; later ones open in the folder of the last load.
    m_lastFolder = QDir::homePath();
    // Every widget pointer the slots below use is set here, so build() must run before any signal
    // can arrive.
    build();

    // The loader's signals drive the load display: started shows the busy bar, progress counts
    // files, and loaded, failed or cancelled end with a status text.
    connect(m_loader.get(), &SeasonLoader::started, this, &HistoryPage::loadStarted);
    connect(m_loader.get(), &SeasonLoader::progress, this, &HistoryPage::loadProgress);
    connect(m_loader.get(), &SeasonLoader::loaded, this, &HistoryPage::showSeason);
    connect(m_loader.get(), &SeasonLoader::failed, this, &HistoryPage::loadFailed);
    connect(m_loader.get(), &SeasonLoader::cancelled, this, &HistoryPage::loadCancelled);
    // The builder reports only its start, end and cancel; the page reads its building() state
    // again in showProgressState.
    connect(m_builder.get(), &ProgressBuilder::started, this, &HistoryPage::progressStarted);
    connect(m_builder.get(), &ProgressBuilder::built, this, &HistoryPage::progressBuilt);
    connect(m_builder.get(), &ProgressBuilder::cancelled, this, &HistoryPage::progressCancelled);

    // A folder, or team files, dropped anywhere on the page is loaded.
    auto *drop = new platform::FolderDrop(this, {QStringLiteral(".dat"), QStringLiteral(".zip")});
    // Dropped folders replace any dropped file list and vice versa, because loadFolder and
    // loadFiles each clear the other's source.
    connect(drop, &platform::FolderDrop::folderDropped, this, [this](const QString &folder) { loadFolder(folder); });
    connect(drop, &platform::FolderDrop::filesDropped, this, [this](const QStringList &files) { loadFiles(files); });
    // Coloured again when the scheme changes (built in the colours of the
    // scheme in use).
    platform::followScheme(this, [this, built = false]() mutable {
        // std::exchange returns the old value, so the first call only sets `built` and later calls
        // recolour the skill names and the status text.
        if (std::exchange(built, true)) {
            colourSkillBoxes();
            colourStatus();
        }
    });
}

// Resetting the workers explicitly, the builder first, ends them while all the widgets their
// signals reach still exist.
HistoryPage::~HistoryPage()
{
    // The workers report to the page: they end before it goes.
    m_builder.reset();
    m_loader.reset();
}

void HistoryPage::setScratchFolder(std::function<std::string()> folder)
{
    // The loader asks for the folder when it needs it, so a later change of that folder is seen
    // without calling this again.
    m_loader->setScratchFolder(std::move(folder));
}

void HistoryPage::setCursors(const QCursor &arrow, const QCursor &hand)
{
    // The page gets the arrow, and every clickable widget below gets the hand; build() must have
    // run so none of these pointers is null.
    setCursor(arrow);
    for (QWidget *w : std::initializer_list<QWidget *>{m_openButton, m_cancelButton, m_compareButton, m_group,
                                                       m_views->tabBar(), m_clubs, m_rankingLine, m_playerProgressSave,
                                                       m_squadProgressSave, m_rankingSave})
        w->setCursor(hand);
    // The skill boxes are kept in their own array, so they are not part of the list above.
    for (QCheckBox *box : m_skillBoxes)
        box->setCursor(hand);
}

void HistoryPage::build()
{
    // The page font is set before the widgets are created, so they inherit it.
    setFont(platform::designFont(11));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    m_openButton = named(new QPushButton(tr("Открыть папку…")), "HistoryOpenButton");
    m_openButton->setToolTip(
        tr("Загрузить сезон: папку со снимками команды, файлы .dat и .zip (Ctrl+H). "
                                              "Папку или файлы можно и перетащить на страницу"));
    connect(m_openButton, &QPushButton::clicked, this, &HistoryPage::openFolder);
    m_status = named(new QLabel, "HistoryStatus");
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = named(new QProgressBar, "HistoryProgress");
    // %v and %m are QProgressBar's placeholders for the value and the maximum, for example
    // "Загрузка: 12 из 40".
    m_progress->setFormat(tr("Загрузка: %v из %m"));
    m_progress->setMaximumHeight(18);
    // The bar and the cancel button appear only while loading; showStatus and loadStarted switch
    // between them and the status label.
    m_progress->hide();
    m_cancelButton = named(new QPushButton(tr("Отмена")), "HistoryCancelButton");
    m_cancelButton->setToolTip(tr("Остановить загрузку сезона"));
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &HistoryPage::cancelLoad);
    // The clubs of a folder that holds several clubs' files.
    m_clubs = named(new QComboBox, "HistoryClub");
    m_clubs->setToolTip(tr("В папке файлы нескольких клубов: выберите, чей сезон показать"));
    m_clubs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_clubs->hide();
    // QComboBox::activated is emitted only for a choice the user makes, so filling the box in
    // showClubs never starts a reload.
    connect(m_clubs, &QComboBox::activated, this, &HistoryPage::clubChosen);
    top->addWidget(m_openButton);
    // The status label and the bar share one stretch slot, because only one of them is shown at a
    // time.
    top->addWidget(m_status, 1);
    top->addWidget(m_progress, 1);
    top->addWidget(m_cancelButton);
    layout->addLayout(top);
    auto *clubRow = new QHBoxLayout;
    clubRow->addWidget(m_clubs, 1);
    layout->addLayout(clubRow);

    m_views = named(new QTabWidget, "HistoryViews");
    m_views->setDocumentMode(true);
    // The tabs must stay in the order of the View enum, since setView, view() and the tool tips
    // below cast between tab indexes and View.
    m_views->addTab(buildSnapshotsView(), tr("Даты"));
    m_views->addTab(buildPlayerView(), tr("Игрок"));
    m_views->addTab(buildSquadView(), tr("Команда"));
    m_views->addTab(buildProgressView(), tr("Прогресс"));
    m_views->addTab(buildRankingView(), tr("Рейтинг сезона"));
    m_views->setTabToolTip(static_cast<int>(View::Progress),
                           tr("Скиллы, РУ, стоимость и зарплата игрока по датам с изменением к прошлой дате; "
                              "рост и падение скиллов команды по линиям"));
    m_views->setTabToolTip(static_cast<int>(View::Ranking),
                           tr("Все игроки сезона: сколько очков скиллов набрал и потерял каждый"));
    // The progress tables are built when a view shows them.
    connect(m_views, &QTabWidget::currentChanged, this, [this](int view) {
        if (view == static_cast<int>(View::Progress) || view == static_cast<int>(View::Ranking))
            ensureProgress();
        // The player's last date in view once his table is shown.
        if (const int rows = m_playerProgressModel->rowCount(); view == static_cast<int>(View::Progress) && rows > 0)
            m_playerProgress->scrollTo(m_playerProgressModel->index(rows - 1, 0));
    });
    layout->addWidget(m_views, 1);

    // false marks the text as no error, so it takes the normal text colour.
    showStatus(tr("Откройте папку со снимками команды или перетащите на страницу её или файлы .dat и .zip."),
               false);
}

QWidget *HistoryPage::buildSnapshotsView()
{
    auto *view = named(new QWidget, "HistoryDates");
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->setSpacing(3);

    // The column headers come in the same order as the cells each row gets in showSeason.
    m_snapshotsModel = new TextRowsModel(
        {tr("Дата"), tr("Игроков"),
         tr("Средний РУ"), tr("Стоимость"),
         tr("Зарплаты"), tr("Файл")},
        this);
    // The figures to the right, the date and the file to the left.
    m_snapshotsModel->setAlignments({Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Left});
    m_snapshots = named(new StringGrid(m_snapshotsModel), "SnapshotGrid");
    m_snapshots->setRowHeight(17);
    // Six widths, one per column; the last, the file name, is the stretch column.
    static constexpr int kWidths[] = {64, 46, 62, 76, 58, 78};
    fitColumns(m_snapshots, kWidths, 5);
    // No horizontal scroll bar: the file column stretches and shrinks to fit instead.
    m_snapshots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_snapshots->setToolTip(
        tr("Выберите две даты (Ctrl+щелчок), чтобы сравнить их снимки"));
    // Each change of selection is checked for exactly two rows, which compares them at once.
    connect(m_snapshots->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryPage::snapshotSelectionChanged);

    auto *buttons = new QHBoxLayout;
    m_compareButton =
        named(new QPushButton(tr("Сравнить выбранные")), "CompareSelectedButton");
    // The button is enabled only while exactly two dates are selected.
    m_compareButton->setEnabled(false);
    m_compareButton->setToolTip(
        tr("Сравнить снимки двух выбранных дат: более ранний — начало периода"));
    connect(m_compareButton, &QPushButton::clicked, this, &HistoryPage::compareSelected);
    m_leftOutLabel = named(new QLabel, "LeftOutLabel");
    m_leftOutLabel->setWordWrap(true);
    buttons->addWidget(m_compareButton);
    buttons->addWidget(m_leftOutLabel, 1);

    m_leftOutModel = new TextRowsModel(
        {tr("Файл"), tr("Почему не вошёл")},
        this);
    m_leftOut = named(new StringGrid(m_leftOutModel), "LeftOutGrid");
    m_leftOut->setRowHeight(17);
    static constexpr int kLeftOutWidths[] = {110, 280};
    // The reason column stretches, since reasons are longer than file names.
    fitColumns(m_leftOut, kLeftOutWidths, 1);
    // The whole reason and where the file is, however narrow the column.
    m_leftOut->setToolTipRule([this](int, int row, const CellPaint &) {
        // Rows start at 1 in this rule and row - 1 indexes the season's left-out files; any other
        // row, or no season, gets no tip.
        if (row < 1 || !m_season || row > static_cast<int>(m_season->leftOut().size()))
            return QString();
        const LeftOutFile &f = m_season->leftOut()[static_cast<std::size_t>(row - 1)];
        // The full path is shown above the reason text from the model's second column.
        return fromUtf8(f.path) + QLatin1Char('\n') + m_leftOutModel->text(1, row);
    });
    // The list stays hidden until a season with left-out files is shown.
    m_leftOut->hide();

    auto *splitter = named(new QSplitter(Qt::Vertical), "DatesSplitter");
    splitter->setChildrenCollapsible(false);
    auto *upper = new QWidget;
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(3);
    upperLayout->addWidget(m_snapshots, 1);
    upperLayout->addLayout(buttons);
    splitter->addWidget(upper);
    splitter->addWidget(m_leftOut);
    // The dates take three parts of the height and the left-out list one part.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    return view;
}

QWidget *HistoryPage::buildPlayerView()
{
    auto *splitter = named(new QSplitter(Qt::Horizontal), "HistoryPlayer");
    splitter->setChildrenCollapsible(false);

    // The list, with its search, on the left.
    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 3, 0, 0);
    listLayout->setSpacing(3);
    m_search = named(new QLineEdit, "PlayerSearch");
    m_search->setPlaceholderText(tr("Имя или номер"));
    m_search->setClearButtonEnabled(true);
    m_search->setToolTip(
        tr("Найти игрока по части имени или по началу номера (id)"));
    // With drops refused, a folder or file dropped on the search field reaches the page's drop
    // handler instead of being typed into the field.
    m_search->setAcceptDrops(false);
    m_group = named(new QComboBox, "PlayerGroup");
    // The item data is the position group letter, and 0 means no group; playerFilterChanged passes
    // it to the model as a char.
    m_group->addItem(tr("Все позиции"), 0);
    m_group->addItem(tr("Вратари"), int('K'));
    m_group->addItem(tr("Защитники"), int('D'));
    m_group->addItem(tr("Полузащитники"), int('M'));
    m_group->addItem(tr("Нападающие"), int('W'));
    m_group->setToolTip(tr("Только игроки одной группы позиций"));
    // Both the text and the group refilter the list through the same slot.
    connect(m_search, &QLineEdit::textChanged, this, &HistoryPage::playerFilterChanged);
    connect(m_group, &QComboBox::currentIndexChanged, this, &HistoryPage::playerFilterChanged);

    m_playersModel = new SeasonPlayersModel(
        {tr("Игрок"), tr("Поз."),
         tr("Номер"), tr("Дат")},
        this);
    m_players = named(new StringGrid(m_playersModel), "PlayerGrid");
    // One player at a time: the charts show only one.
    m_players->setSelectionMode(QAbstractItemView::SingleSelection);
    m_players->setRowHeight(17);
    static constexpr int kWidths[] = {112, 26, 50, 28};
    // The name column stretches, so widening the list shows longer names.
    fitColumns(m_players, kWidths, 0);
    m_players->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // currentRowChanged, not selectionChanged, so keyboard moves through the list also show each
    // player.
    connect(m_players->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &HistoryPage::playerRowChanged);
    listLayout->addWidget(m_search);
    listLayout->addWidget(m_group);
    listLayout->addWidget(m_players, 1);

    // His charts, on the right, as many side by side as the width allows.
    auto *charts = new QWidget;
    auto *chartsLayout = new QVBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 3, 0, 0);
    chartsLayout->setSpacing(3);
    m_playerTitle = named(new QLabel(tr("Выберите игрока в списке")), "PlayerTitle");
    // Two lines, cut rather than wrapped, whatever the width the splitter
    // leaves them.
    m_playerTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The height of two text lines plus 2 pixels fits drawPlayer's two-line title.
    m_playerTitle->setMinimumHeight(2 * m_playerTitle->fontMetrics().height() + 2);
    m_playerTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_playerTitle->setFont(platform::designFont(11, platform::Face::Sans, true));
    auto *scroll = named(new QScrollArea, "PlayerCharts");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(4);
    auto *box = new platform::ColumnsBox(360, scroll);
    m_rating = named(new LineChart(tr("РУ"), LineChart::Figures::Decimal),
                     "PlayerRatingChart");
    m_value = named(new LineChart(tr("Стоимость"), LineChart::Figures::Whole),
                    "PlayerValueChart");
    m_salary = named(new LineChart(tr("Зарплата"), LineChart::Figures::Whole),
                     "PlayerSalaryChart");
    m_skills = named(new LineChart(tr("Скиллы"), LineChart::Figures::Whole),
                     "PlayerSkillsChart");
    // The skills' many lines want more height than one figure's.
    m_skills->setMinimumHeight(220);
    for (LineChart *chart : {m_rating, m_value, m_salary, m_skills})
        box->addWidget(chart);
    contentLayout->addWidget(box, 1);

    // The skills to draw: his position group's important ones at first.
    auto *ticks = named(new platform::ColumnsBox(125, scroll), "SkillBoxes");
    // One check box per skill; object names count from 1 while the index k counts from 0.
    for (int k = 0; k < kSkillCount; ++k) {
        auto *check = new QCheckBox(fromUtf8(say(skillNameUtf8(k))));
        check->setObjectName(QStringLiteral("SkillBox%1").arg(k + 1));
        // Every box starts with the empty swatch; markSkillLines gives a coloured one to each box
        // whose line is drawn.
        check->setIcon(noLine(kSwatchSize));
        check->setIconSize(kSwatchSize);
        // Every tick redraws the skills chart; code that ticks boxes in bulk blocks these signals
        // and redraws once itself.
        connect(check, &QCheckBox::toggled, this, &HistoryPage::skillTicked);
        m_skillBoxes[static_cast<std::size_t>(k)] = check;
        ticks->addWidget(check);
    }
    contentLayout->addWidget(ticks);
    scroll->setWidget(content);
    chartsLayout->addWidget(m_playerTitle);
    chartsLayout->addWidget(scroll, 1);

    splitter->addWidget(list);
    splitter->addWidget(charts);
    // The charts take most of what an enlarged window gains.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({170, 270}); // some room in the list for a name, the chart whole
    return splitter;
}

QWidget *HistoryPage::buildSquadView()
{
    auto *scroll = named(new QScrollArea, "HistorySquad");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *box = new platform::ColumnsBox(360, scroll);
    m_squadRating =
        named(new LineChart(tr("Средний РУ"), LineChart::Figures::Decimal),
              "SquadRatingChart");
    m_squadValue =
        named(new LineChart(tr("Общая стоимость"), LineChart::Figures::Whole),
              "SquadValueChart");
    m_squadSalary =
        named(new LineChart(tr("Общая зарплата"), LineChart::Figures::Whole),
              "SquadSalaryChart");
    m_squadPlayers =
        named(new LineChart(tr("Игроков в составе"), LineChart::Figures::Whole),
              "SquadPlayersChart");
    for (LineChart *chart : {m_squadRating, m_squadValue, m_squadSalary, m_squadPlayers})
        box->addWidget(chart);
    scroll->setWidget(box);
    return scroll;
}

QWidget *HistoryPage::buildProgressView()
{
    auto *splitter = named(new QSplitter(Qt::Vertical), "HistoryProgressView");
    splitter->setChildrenCollapsible(false);
    // Each progress part is a bold title that may be cut short, its save button on the same row,
    // and the grid below.
    const auto section = [](QLabel *title, QPushButton *save, QWidget *grid) {
        auto *part = new QWidget;
        auto *layout = new QVBoxLayout(part);
        layout->setContentsMargins(0, 3, 0, 0);
        layout->setSpacing(3);
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        title->setFont(platform::designFont(11, platform::Face::Sans, true));
        row->addWidget(title, 1);
        row->addWidget(save);
        layout->addLayout(row);
        layout->addWidget(grid, 1);
        return part;
    };
    const QString saveTip = tr("Сохранить таблицу: страница HTML или таблица CSV (Ctrl+S)");

    m_playerProgressModel = new PlayerProgressModel(this);
    m_playerProgress = named(new platform::FrozenColumnGrid(m_playerProgressModel), "PlayerProgressGrid");
    // Skill columns, which the array leaves unnamed, get 56 pixels; the date, rating, value,
    // salary and skill-up columns get their own widths.
    std::array<int, PlayerProgressModel::Columns> playerWidths{};
    playerWidths.fill(56);
    playerWidths[PlayerProgressModel::Date] = 66;
    playerWidths[PlayerProgressModel::Rating] = 72;
    playerWidths[PlayerProgressModel::Value] = 118;
    playerWidths[PlayerProgressModel::Salary] = 96;
    playerWidths[PlayerProgressModel::SkillUps] = 36;
    sizeGrid(m_playerProgress, playerWidths);
    unsortable(m_playerProgress);
    // The cell tip explains the cell's colour with the meaning used on the summary or skills page
    // for the same kind of figure.
    m_playerProgress->setToolTipRule([](const QModelIndex &index, const CellPaint &paint) {
        switch (index.column()) {
        case PlayerProgressModel::Date:
        case PlayerProgressModel::SkillUps: return QString();
        case PlayerProgressModel::Rating: return SummaryPage::colourMeaning(SummaryTable::Rating, paint);
        case PlayerProgressModel::Value: return SummaryPage::colourMeaning(SummaryTable::Value, paint);
        case PlayerProgressModel::Salary: return SummaryPage::colourMeaning(SummaryTable::Salary, paint);
        // Every column not named above is a skill column, coloured as skill progress.
        default: return SkillsPage::colourMeaning(SkillsColumn::Progress, paint);
        }
    });
    m_progressTitle = named(new QLabel, "ProgressTitle");
    m_playerProgressSave = named(new QPushButton(tr("Сохранить…")), "PlayerProgressSaveButton");
    m_playerProgressSave->setToolTip(saveTip);
    // The page only emits the request; the receiver picks the file and format and then calls
    // saveTable.
    connect(m_playerProgressSave, &QPushButton::clicked, this,
            [this] { emit saveTableRequested(Table::PlayerProgress); });

    m_squadProgressModel = new SquadProgressModel(this);
    m_squadProgress = named(new platform::FrozenColumnGrid(m_squadProgressModel), "SquadProgressGrid");
    std::array<int, SquadProgressModel::kColumns> squadWidths{};
    // The first column is the date and is wider; each other column is 40 pixels.
    squadWidths.fill(40);
    squadWidths[0] = 66;
    sizeGrid(m_squadProgress, squadWidths);
    unsortable(m_squadProgress);
    m_squadProgress->horizontalHeader()->setToolTip(
        tr("С ростом: игроков, у которых вырос хоть один скилл; рост и падение: сумма очков скиллов, каждый игрок "
           "против своей прошлой даты в составе"));
    m_squadProgressTitle = named(new QLabel(tr("Команда по датам")), "SquadProgressTitle");
    m_squadProgressSave = named(new QPushButton(tr("Сохранить…")), "SquadProgressSaveButton");
    m_squadProgressSave->setToolTip(saveTip);
    connect(m_squadProgressSave, &QPushButton::clicked, this,
            [this] { emit saveTableRequested(Table::SquadProgress); });

    splitter->addWidget(section(m_progressTitle, m_playerProgressSave, m_playerProgress));
    splitter->addWidget(section(m_squadProgressTitle, m_squadProgressSave, m_squadProgress));
    // The player's table takes three parts of the height and the squad's table two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    return splitter;
}

QWidget *HistoryPage::buildRankingView()
{
    auto *view = named(new QWidget, "HistoryRanking");
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->setSpacing(3);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_rankingLine = named(new QComboBox, "RankingLine");
    // Item data: the LineGroup, -1 for every line.
    m_rankingLine->addItem(tr("Все линии"), -1);
    m_rankingLine->addItem(tr("Вратари"), static_cast<int>(LineGroup::Goalkeepers));
    m_rankingLine->addItem(tr("Защитники"), static_cast<int>(LineGroup::Defenders));
    m_rankingLine->addItem(tr("Полузащитники"), static_cast<int>(LineGroup::Midfielders));
    m_rankingLine->addItem(tr("Нападающие"), static_cast<int>(LineGroup::Forwards));
    m_rankingLine->addItem(tr("Прочие"), static_cast<int>(LineGroup::Unknown));
    m_rankingLine->setToolTip(tr("Только игроки одной линии (по позиции на последней дате)"));
    // Item data of -1 means no filter; the model gets nullopt for it, otherwise the LineGroup.
    connect(m_rankingLine, &QComboBox::currentIndexChanged, this, [this] {
        const int line = m_rankingLine->currentData().toInt();
        m_rankingModel->setLine(line < 0 ? std::nullopt : std::optional(static_cast<LineGroup>(line)));
        // The status text shows the player count, which the filter changes, so it is refreshed.
        showProgressState();
    });
    m_rankingStatus = named(new QLabel, "RankingStatus");
    m_rankingStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_rankingBusy = named(new QProgressBar, "RankingBusy");
    // A range of 0 to 0 makes the bar a busy indicator with no value.
    m_rankingBusy->setRange(0, 0);
    m_rankingBusy->setMaximumHeight(18);
    m_rankingBusy->setTextVisible(false);
    m_rankingBusy->hide();
    m_rankingSave = named(new QPushButton(tr("Сохранить…")), "RankingSaveButton");
    m_rankingSave->setToolTip(tr("Сохранить таблицу: страница HTML или таблица CSV (Ctrl+S)"));
    connect(m_rankingSave, &QPushButton::clicked, this, [this] { emit saveTableRequested(Table::Ranking); });
    row->addWidget(m_rankingLine);
    row->addWidget(m_rankingStatus, 1);
    row->addWidget(m_rankingBusy, 1);
    row->addWidget(m_rankingSave);
    layout->addLayout(row);

    m_rankingModel = new RankingModel(this);
    m_ranking = named(new platform::FrozenColumnGrid(m_rankingModel), "RankingGrid");
    // Twelve widths, one per ranking column; the first holds the name.
    static constexpr int kWidths[] = {130, 50, 50, 50, 50, 30, 44, 44, 30, 66, 66, 50};
    sizeGrid(m_ranking, kWidths);
    m_ranking->horizontalHeader()->setToolTip(
        tr("Щелчок по заголовку упорядочивает игроков по столбцу, ещё один — в обратном порядке. Двойной щелчок "
           "по игроку (или Enter) открывает его прогресс"));
    // The frozen part has its own header, which gets the same tip.
    m_ranking->frozenView()->horizontalHeader()->setToolTip(m_ranking->horizontalHeader()->toolTip());
    m_ranking->setToolTipRule([](const QModelIndex &index, const CellPaint &paint) {
        if (index.column() == RankingModel::RatingChange)
            return SummaryPage::colourMeaning(SummaryTable::Rating, paint);
        if (index.column() == RankingModel::Gained || index.column() == RankingModel::Lost)
            return SkillsPage::colourMeaning(SkillsColumn::Progress, paint);
        return QString();
    });
    // The most skill points gained first, as the report ranks them.
    m_ranking->sortByColumnClick(RankingModel::Gained);
    // A double click or Enter on a player opens his progress through rankingRowOpened.
    connect(m_ranking, &platform::FrozenColumnGrid::rowOpened, this, &HistoryPage::rankingRowOpened);
    layout->addWidget(m_ranking, 1);
    return view;
}

// The index is valid only while the tabs are added in View order, as build() does.
void HistoryPage::setView(View view) { m_views->setCurrentIndex(static_cast<int>(view)); }

HistoryPage::View HistoryPage::view() const { return static_cast<View>(m_views->currentIndex()); }

void HistoryPage::print(QPrinter &printer) const
{
    // The dates tab is printed as an HTML document: the team name, the dates table and, if any,
    // the left-out files under their label.
    if (view() == View::Snapshots) {
        QString html = QStringLiteral("<html><body>");
        if (m_season)
            html += QStringLiteral("<h3>") + platform::fromCp1251(m_season->teamName()).toHtmlEscaped() +
                    QStringLiteral("</h3>");
        html += platform::tableHtml(*m_snapshotsModel);
        if (m_leftOutModel->rowCount() > 0)
            html += QStringLiteral("<p>") + m_leftOutLabel->text().toHtmlEscaped() + QStringLiteral("</p>") +
                    platform::tableHtml(*m_leftOutModel);
        html += QStringLiteral("</body></html>");
        QTextDocument document;
        document.setHtml(html);
        document.print(&printer);
        return;
    }
    // The tables on these tabs are printed with the same titles they have on screen; the ranking
    // is titled with the team name.
    if (view() == View::Progress || view() == View::Ranking) {
        QString html = QStringLiteral("<html><body>");
        const auto table = [&html](const QString &title, const QAbstractItemModel &model) {
            html += QStringLiteral("<h3>") + title.toHtmlEscaped() + QStringLiteral("</h3>") + platform::tableHtml(model);
        };
        if (view() == View::Progress) {
            table(m_progressTitle->text(), *m_playerProgressModel);
            table(m_squadProgressTitle->text(), *m_squadProgressModel);
        } else {
            table(m_season ? platform::fromCp1251(m_season->teamName()) : QString(), *m_rankingModel);
        }
        html += QStringLiteral("</body></html>");
        QTextDocument document;
        document.setHtml(html);
        document.print(&printer);
        return;
    }
    // The charts as drawn, scaled to the page.
    QWidget *shown = m_views->currentWidget();
    // For a scroll area, its whole content widget is drawn, not just the part the viewport shows.
    if (auto *scroll = qobject_cast<QScrollArea *>(shown); scroll && scroll->widget())
        shown = scroll->widget();
    QPainter painter(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The smaller of the two ratios keeps the proportions and fits both ways: a 4800×6800 page and
    // a 960×1700 widget give min(5.0, 4.0) = 4.0; max(1, …) avoids dividing by zero for an unsized
    // widget.
    const double scale = std::min(double(page.width()) / std::max(1, shown->width()),
                                  double(page.height()) / std::max(1, shown->height()));
    painter.scale(scale, scale);
    // DrawChildren without the background draws the charts as they look, on the printer's own
    // page.
    shown->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

void HistoryPage::openFolder()
{
    const std::optional<QString> folder = m_folderDialog(this, m_lastFolder);
    if (folder)
        loadFolder(*folder);
}

void HistoryPage::loadFolder(const QString &folder, std::optional<std::string> club)
{
    // The folder becomes the source of any later reload, such as a club change, and the dropped
    // file list is forgotten.
    m_lastFolder = folder;
    m_sourceFolder = folder;
    m_sourceFiles.clear();
    m_club = club;
    m_loader->loadFolder(folder, std::move(club));
}

void HistoryPage::loadFiles(const QStringList &files, std::optional<std::string> club)
{
    // An empty list loads nothing and keeps the previous source; the first file's folder becomes
    // the start of the next dialog.
    if (files.isEmpty())
        return;
    m_lastFolder = QFileInfo(files.front()).absolutePath();
    m_sourceFolder.clear();
    // Only one source is kept at a time, so a reload uses the files and not an older folder.
    m_sourceFiles = files;
    m_club = club;
    m_loader->loadFiles(files, std::move(club));
}

// The loader's `cancelled` signal then reaches loadCancelled, which restores the status text.
void HistoryPage::cancelLoad() { m_loader->cancel(); }

bool HistoryPage::loading() const { return m_loader->loading(); }

void HistoryPage::waitForWorkers() { m_loader->waitForWorkers(); }

void HistoryPage::loadStarted()
{
    // The progress of the season shown is not built further for a season
    // that is going.
    m_builder->cancel();
    m_progress->setRange(0, 0); // busy until the files are counted
    m_progress->show();
    m_cancelButton->show();
    m_status->hide();
}

void HistoryPage::loadProgress(int done, int total)
{
    // A total of 0 would make the range 0 to 0, the busy indicator again; max gives 0 to 1
    // instead.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
}

// The status replaces the progress bar and the cancel button, which ends the load display whatever
// the outcome.
void HistoryPage::showStatus(const QString &text, bool error)
{
    m_progress->hide();
    m_cancelButton->hide();
    m_status->setText(text);
    // The flag is kept so colourStatus can recolour the text when the scheme changes.
    m_statusIsError = error;
    colourStatus();
    m_status->show();
}

void HistoryPage::loadFailed(const QString &error) { showStatus(error, true); }

void HistoryPage::loadCancelled()
{
    showStatus(tr("Загрузка сезона отменена."), false);
}

void HistoryPage::showSeason(std::shared_ptr<const Season> season)
{
    // A club asked for that none of the files is of any more (a folder
    // remembered from an earlier run): the season of the club most are of.
    if (m_club && !season->clubs().empty() &&
        std::none_of(season->clubs().begin(), season->clubs().end(),
                     [this](const SeasonClub &c) { return c.id == *m_club; })) {
        // The same source is loaded again without naming a club, and showSeason returns before
        // touching the tables, so the season without that club is never shown.
        if (!m_sourceFolder.isEmpty())
            loadFolder(m_sourceFolder);
        else
            loadFiles(m_sourceFiles);
        return;
    }
    // The player shown stays chosen when the new season has him.
    std::optional<std::int32_t> chosen;
    // The player is kept by id, because his index in the new season's player list may differ.
    if (m_season && m_player >= 0)
        chosen = m_season->players()[static_cast<std::size_t>(m_player)].id;
    m_season = std::move(season);
    const Season &s = *m_season;
    const auto &snapshots = s.snapshots();

    std::vector<QStringList> rows;
    rows.reserve(snapshots.size());
    // One row per snapshot, with cells in the order of the headers set in buildSnapshotsView.
    for (const SeasonSnapshot &snap : snapshots)
        rows.push_back({platform::fromCp1251(snap.date), QString::number(snap.players),
                        platform::fromCp1251(averageRatingText(snap.averageRating)), sumText(snap.totalValue),
                        sumText(snap.totalSalary), fromUtf8(snap.fileName)});
    m_snapshotsModel->setRows(std::move(rows));
    std::vector<QStringList> leftOut;
    for (const LeftOutFile &f : s.leftOut())
        leftOut.push_back({fromUtf8(f.fileName), fromUtf8(say(f.reason))});
    m_leftOutModel->setRows(std::move(leftOut));
    m_leftOut->setVisible(!s.leftOut().empty());
    m_leftOutLabel->setText(
        s.leftOut().empty()
            ? QString()
            : tr("Не вошли в сезон, файлов: %1 (ниже)").arg(s.leftOut().size()));
    // The button waits for a new selection of two dates in the new table.
    m_compareButton->setEnabled(false);

    // The old index means nothing in the new season, so it is cleared before the list model gets
    // the season.
    m_player = -1;
    m_playersModel->setSeason(m_season);
    // Clearing the old season's progress makes hasProgress false, which lets ensureProgress build
    // it for this season.
    m_squadProgressModel->setProgress(nullptr, {});
    m_rankingModel->setRanking(nullptr, {}, {});
    // showClubs reads m_season, so it must run after the new season is stored.
    showClubs();

    if (snapshots.empty()) {
        showStatus(s.leftOut().empty()
                       ? tr("Здесь нет файлов команды (.dat, .zip).")
                       : tr("Ни один файл не вошёл в сезон: причины в списке."),
                   true);
    } else {
        const QString team = platform::fromCp1251(s.teamName());
        const QString first = platform::fromCp1251(snapshots.front().date);
        const QString last = platform::fromCp1251(snapshots.back().date);
        // The name and id fill %1 and %2, the snapshot count %3, and the first and last dates %4
        // and %5.
        QString text = tr("«%1» (%2): снимков %3, с %4 по %5.")
                           .arg(team, platform::fromCp1251(s.teamId()))
                           .arg(snapshots.size())
                           .arg(first, last);
        if (!s.leftOut().empty())
            text += QLatin1Char(' ') +
                    tr("Не вошли файлов: %1.").arg(s.leftOut().size());
        showStatus(text, false);
    }

    // All eight charts get the same dates, so their axes line up across the tabs.
    std::vector<QDate> dates;
    dates.reserve(snapshots.size());
    for (const SeasonSnapshot &snap : snapshots)
        dates.push_back(dateOf(snap));
    for (LineChart *chart :
         {m_rating, m_value, m_salary, m_skills, m_squadRating, m_squadValue, m_squadSalary, m_squadPlayers})
        chart->setDates(dates);
    drawSquad();
    // findPlayer yields an index only when the new season has that id; otherwise no player is
    // chosen.
    showPlayer(chosen ? s.findPlayer(*chosen).value_or(-1) : -1);
    // If a progress tab is already showing, the build for the new season starts now, since no tab
    // change will start it.
    if (view() == View::Progress || view() == View::Ranking)
        ensureProgress();
    showProgressState();
    // The signal comes last, when every table and chart holds the new season.
    emit seasonShown();
}

void HistoryPage::drawSquad()
{
    // Every squad chart is drawn from one series, so their points fall on the same dates.
    const std::vector<SquadPoint> points = m_season->squadSeries();
    const auto &snapshots = m_season->snapshots();
    m_squadRating->setLines({squadLineOf(
        tr("Средний РУ"), kLineColour, points, snapshots, [](const SquadPoint &p) {
            return p.averageRating ? std::optional(std::pair(static_cast<double>(*p.averageRating),
                                                             platform::fromCp1251(averageRatingText(p.averageRating))))
                                   : std::nullopt;
        })});
    // A total missing on some date leaves a gap in the value or salary line there.
    const auto money = [](const std::optional<std::int64_t> &sum) {
        return sum ? std::optional(std::pair(static_cast<double>(*sum), sumText(sum))) : std::nullopt;
    };
    m_squadValue->setLines({squadLineOf(tr("Общая стоимость"), kLineColour, points,
                                        snapshots, [&](const SquadPoint &p) { return money(p.totalValue); })});
    m_squadSalary->setLines({squadLineOf(tr("Общая зарплата"), kLineColour, points,
                                         snapshots, [&](const SquadPoint &p) { return money(p.totalSalary); })});
    m_squadPlayers->setLines(
        {squadLineOf(tr("Игроков в составе"), kLineColour, points, snapshots,
                     [](const SquadPoint &p) {
                         // The player count is always a number, so this line never has a gap.
                         return std::optional(std::pair(static_cast<double>(p.players), QString::number(p.players)));
                     })});
}

void HistoryPage::snapshotSelectionChanged()
{
    // Exactly two selected rows enable the button; any other count disables it.
    const bool pair = selectedPair().has_value();
    m_compareButton->setEnabled(pair);
    // Two dates chosen are compared at once; after the selection's own
    // event, so the click that made it has ended.
    if (pair)
        QMetaObject::invokeMethod(this, &HistoryPage::compareSelected, Qt::QueuedConnection);
}

std::optional<std::pair<int, int>> HistoryPage::selectedPair() const
{
    if (!m_season)
        return std::nullopt;
    // Selection of exactly two rows is required; they come back in selection order, so rows 5 and
    // 2 give the pair (2, 5).
    const QModelIndexList rows = m_snapshots->selectionModel()->selectedRows();
    if (rows.size() != 2)
        return std::nullopt;
    const int a = rows[0].row(), b = rows[1].row();
    return std::pair(std::min(a, b), std::max(a, b));
}

void HistoryPage::compareSelected()
{
    // The queued call may run after the selection has changed again, so the pair is checked once
    // more.
    const auto pair = selectedPair();
    if (!pair)
        return;
    const auto &snapshots = m_season->snapshots();
    // decodeName turns the stored path bytes into a QString as the platform names files, so the
    // path can be opened again.
    const auto path = [&](int k) {
        return QFile::decodeName(QByteArray::fromStdString(snapshots[static_cast<std::size_t>(k)].path));
    };
    // The earlier date's file is passed first, as the start of the period.
    emit compareRequested(path(pair->first), path(pair->second));
}

void HistoryPage::playerFilterChanged()
{
    // Group 0, "all positions", passes a zero char, meaning no group filter.
    m_playersModel->setFilter(m_search->text(), static_cast<char>(m_group->currentData().toInt()));
    // The player shown stays chosen in the list while the search leaves him.
    const int row = m_player >= 0 ? m_playersModel->rowOf(m_player) : -1;
    if (row >= 0) {
        // Blocking keeps playerRowChanged from firing, so the player is not redrawn just because
        // the list was refiltered.
        const QSignalBlocker block(m_players->selectionModel());
        m_players->selectRow(row);
        m_players->scrollTo(m_playersModel->index(row, 0));
    }
}

void HistoryPage::playerRowChanged()
{
    // An invalid index, such as an emptied list, leaves the shown player as he is.
    const QModelIndex current = m_players->selectionModel()->currentIndex();
    if (current.isValid())
        showPlayer(m_playersModel->playerAt(current.row()));
}

void HistoryPage::tickSkillsOf(char group)
{
    for (int k = 0; k < kSkillCount; ++k) {
        QCheckBox *box = m_skillBoxes[static_cast<std::size_t>(k)];
        // PositionSkillColours takes the skill number from 1, hence k + 1; the boxes ticked are
        // the group's skills coloured green.
        const Rgb colour = PositionSkillColours(k + 1, group);
        // Blocked so each box does not redraw the chart; showPlayer draws once afterwards.
        const QSignalBlocker block(box);
        // Group 0, no player, ticks no skill.
        box->setChecked(group != 0 && colour == clGreen);
    }
    // The group is remembered so showPlayer can tell whether the next player needs new ticks.
    m_tickedGroup = group;
    colourSkillBoxes();
}

void HistoryPage::colourSkillBoxes()
{
    // The skill names in the skills table's colours for his group.
    for (int k = 0; k < kSkillCount; ++k) {
        QCheckBox *box = m_skillBoxes[static_cast<std::size_t>(k)];
        QPalette p = box->palette();
        // With a group, each name takes the skills table's colour for that group; with none, the
        // page's normal text colour.
        p.setColor(QPalette::WindowText, m_tickedGroup != 0
                                             ? platform::shown(PositionSkillColours(k + 1, m_tickedGroup))
                                             : palette().color(QPalette::WindowText));
        // ButtonText is set as well, since a check box's text may be drawn in either role.
        p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
        box->setPalette(p);
    }
}

void HistoryPage::colourStatus()
{
    QPalette p = m_status->palette();
    p.setColor(QPalette::WindowText,
               m_statusIsError ? platform::shown(clMaroon) : palette().color(QPalette::WindowText));
    m_status->setPalette(p);
}

void HistoryPage::showPlayer(int player)
{
    // Any index outside the season's player list, or no season at all, is treated as no player.
    if (!m_season || player < 0 || player >= static_cast<int>(m_season->players().size()))
        player = -1;
    m_player = player;
    // Group 0 stands for no player.
    const char group = player >= 0 ? positionGroup(m_season->players()[static_cast<std::size_t>(player)].position) : 0;
    // A player of another group starts from his group's important skills;
    // within a group the ticks the user chose stay.
    if (group != m_tickedGroup || player < 0)
        tickSkillsOf(group);
    const int row = player >= 0 ? m_playersModel->rowOf(player) : -1;
    // The row is selected only when it is not already current, and with signals blocked, so
    // playerRowChanged does not call showPlayer again.
    if (row >= 0 && m_players->selectionModel()->currentIndex().row() != row) {
        const QSignalBlocker block(m_players->selectionModel());
        m_players->selectRow(row);
    }
    drawPlayer();
    // The progress table follows the player even while its tab is hidden.
    drawProgress();
}

void HistoryPage::skillTicked() { drawPlayer(); }

std::optional<std::int32_t> HistoryPage::shownPlayerId() const
{
    if (!m_season || m_player < 0)
        return std::nullopt;
    // The id, not the index, identifies the player outside the page.
    return m_season->players()[static_cast<std::size_t>(m_player)].id;
}

// Bit k stands for skill box k, so kSkillCount must not exceed 32: boxes 0 and 3 ticked give
// 0b1001 = 9.
std::uint32_t HistoryPage::tickedSkills() const
{
    std::uint32_t skills = 0;
    for (int k = 0; k < kSkillCount; ++k)
        if (m_skillBoxes[static_cast<std::size_t>(k)]->isChecked())
            skills |= std::uint32_t{1} << k;
    return skills;
}

// Each box is set with its signal blocked, and then one drawPlayer redraws the chart and the
// swatches.
void HistoryPage::setTickedSkills(std::uint32_t skills)
{
    for (int k = 0; k < kSkillCount; ++k) {
        const QSignalBlocker block(m_skillBoxes[static_cast<std::size_t>(k)]);
        m_skillBoxes[static_cast<std::size_t>(k)]->setChecked((skills >> k) & 1U);
    }
    drawPlayer();
}

void HistoryPage::drawPlayer()
{
    // Without a player, every chart is emptied and every swatch is made blank.
    if (m_player < 0) {
        m_playerTitle->setText(tr("Выберите игрока в списке"));
        for (LineChart *chart : {m_rating, m_value, m_salary, m_skills})
            chart->setLines({});
        markSkillLines();
        return;
    }
    const SeasonPlayer &p = m_season->players()[static_cast<std::size_t>(m_player)];
    const auto &snapshots = m_season->snapshots();
    const std::vector<SeriesPoint> points = m_season->series(m_player);
    const QString name = platform::fromCp1251(p.name);
    // The title is two lines, matching the label's minimum height of two text lines.
    m_playerTitle->setText(
        tr("%1, %2 (номер %3)\nв составе %4 из %5 дат, с %6 по %7")
            .arg(name, platform::fromCp1251(p.position))
            .arg(p.id)
            .arg(p.snapshotCount)
            .arg(snapshots.size())
            .arg(platform::fromCp1251(snapshots[static_cast<std::size_t>(p.firstSnapshot)].date),
                 platform::fromCp1251(snapshots[static_cast<std::size_t>(p.lastSnapshot)].date)));

    m_rating->setLines(
        {lineOf(tr("РУ"), kLineColour, points, snapshots, [](const SeriesPoint &q) {
            return q.rating.number ? std::optional(std::pair(static_cast<double>(*q.rating.number),
                                                             platform::fromCp1251(q.rating.text)))
                                   : std::nullopt;
        })});
    const auto money = [](const SeasonFigure &f) {
        return f.number ? std::optional(std::pair(static_cast<double>(*f.number), moneyText(f))) : std::nullopt;
    };
    m_value->setLines({lineOf(tr("Стоимость"), kLineColour, points, snapshots,
                              [&](const SeriesPoint &q) { return money(q.value); })});
    m_salary->setLines({lineOf(tr("Зарплата"), kLineColour, points, snapshots,
                               [&](const SeriesPoint &q) { return money(q.salary); })});

    // The skill lines follow the boxes' order and carry no colour of their own; markSkillLines
    // numbers the swatches in the same order.
    std::vector<ChartLine> skills;
    for (int k = 0; k < kSkillCount; ++k) {
        if (!m_skillBoxes[static_cast<std::size_t>(k)]->isChecked())
            continue;
        skills.push_back(lineOf(m_skillBoxes[static_cast<std::size_t>(k)]->text(), QColor(), points, snapshots,
                                [k](const SeriesPoint &q) {
                                    // Each point of a skill line is skill k of that date; a date
                                    // with no number for it breaks the line.
                                    const SeasonFigure &f = q.skills[static_cast<std::size_t>(k)];
                                    return f.number ? std::optional(std::pair(static_cast<double>(*f.number),
                                                                              platform::fromCp1251(f.text)))
                                                    : std::nullopt;
                                }));
    }
    m_skills->setLines(skills);
    markSkillLines();
}

void HistoryPage::markSkillLines()
{
    // The palette's lines in the order of the skills ticked.
    std::size_t line = 0;
    for (QCheckBox *box : m_skillBoxes)
        box->setIcon(box->isChecked() && m_player >= 0 ? platform::chartLineIcon(line++, kSwatchSize)
                                                       : noLine(kSwatchSize));
}

void HistoryPage::drawProgress()
{
    // The model gets the index even when it is -1, so its table is emptied when no player is
    // chosen.
    m_playerProgressModel->setPlayer(m_season, m_player);
    if (m_player < 0) {
        m_progressTitle->setText(tr("Выберите игрока на вкладке «Игрок» или в рейтинге сезона"));
        return;
    }
    const SeasonPlayer &p = m_season->players()[static_cast<std::size_t>(m_player)];
    m_progressTitle->setText(tr("%1, %2 (номер %3)").arg(platform::fromCp1251(p.name), platform::fromCp1251(p.position))
                                 .arg(p.id));
    // His last date in view: where the season ends.
    if (const int rows = m_playerProgressModel->rowCount(); rows > 0)
        m_playerProgress->scrollTo(m_playerProgressModel->index(rows - 1, 0));
}

void HistoryPage::ensureProgress()
{
    // Nothing is built without a season, once its tables exist, or while the builder is already
    // building this same season.
    if (!m_season || m_squadProgressModel->hasProgress() ||
        (m_builder->building() && m_builder->season() == m_season))
        return;
    // A build for another season is assumed to be replaced by this call; loadStarted also cancels
    // builds when a new season starts loading.
    m_builder->build(m_season);
}

void HistoryPage::progressStarted() { showProgressState(); }

void HistoryPage::progressBuilt(std::shared_ptr<const Season> season, std::shared_ptr<const SeasonProgressTables> tables)
{
    // A result for a season no longer shown is dropped, so a slow build cannot overwrite the new
    // season's tables.
    if (season != m_season)
        return;
    m_squadProgressModel->setProgress(season, tables->squad);
    m_rankingModel->setRanking(season, tables->ranking, tables->order);
    // The latest date of the squad table is scrolled into view once it is filled.
    if (const int rows = m_squadProgressModel->rowCount(); rows > 0)
        m_squadProgress->scrollTo(m_squadProgressModel->index(rows - 1, 0));
    showProgressState();
}

void HistoryPage::progressCancelled() { showProgressState(); }

bool HistoryPage::buildingProgress() const { return m_builder->building(); }

void HistoryPage::showProgressState()
{
    // While building, the busy bar takes the status label's place in the ranking row.
    const bool building = m_builder->building();
    m_rankingBusy->setVisible(building);
    m_rankingStatus->setVisible(!building);
    // No season, a built ranking with its row count after the line filter, or a ranking not yet
    // built.
    m_rankingStatus->setText(!m_season                            ? tr("Откройте сезон")
                             : m_rankingModel->hasRanking()        ? tr("Игроков: %1").arg(m_rankingModel->rowCount())
                                                                   : tr("Рейтинг не построен"));
    m_rankingBusy->setFormat(tr("Рейтинг строится…"));
    m_rankingBusy->setTextVisible(true);
    m_squadProgressTitle->setText(building ? tr("Команда по датам: строится…") : tr("Команда по датам"));
    // Each save button is enabled only when its table has something to save, as cannotSave also
    // checks.
    m_rankingSave->setEnabled(m_rankingModel->hasRanking());
    m_squadProgressSave->setEnabled(m_squadProgressModel->hasProgress());
    m_playerProgressSave->setEnabled(m_playerProgressModel->player() >= 0);
}

void HistoryPage::rankingRowOpened(const QModelIndex &index)
{
    // playerAt may give -1, which opens nothing.
    const int player = m_rankingModel->playerAt(index.row());
    if (player < 0)
        return;
    showPlayer(player);
    // Making Progress current runs the tab slot, which builds the progress tables if needed and
    // scrolls to his last date.
    setView(View::Progress);
    m_playerProgress->setFocus();
}

void HistoryPage::showClubs()
{
    // Signals are blocked while the box is cleared and refilled, so none of these changes reaches
    // the page.
    const QSignalBlocker block(m_clubs);
    m_clubs->clear();
    const auto &clubs = m_season->clubs();
    for (const SeasonClub &club : clubs)
        m_clubs->addItem(tr("«%1» (%2), файлов: %3")
                             .arg(platform::fromCp1251(club.name), platform::fromCp1251(club.id))
                             .arg(club.files),
                         QByteArray::fromStdString(club.id));
    const int shown = m_clubs->findData(QByteArray::fromStdString(m_season->teamId()));
    // When the season's own club is not in the list, findData gives -1 and the first item is
    // shown.
    m_clubs->setCurrentIndex(std::max(shown, 0));
    // The chooser appears only when the source holds files of more than one club.
    m_clubs->setVisible(clubs.size() > 1);
}

void HistoryPage::clubChosen(int index)
{
    const QByteArray id = m_clubs->itemData(index).toByteArray();
    // Choosing the club already shown reloads nothing.
    if (!m_season || id.toStdString() == m_season->teamId())
        return;
    // The same folder or files are loaded again for the chosen club.
    if (!m_sourceFolder.isEmpty())
        loadFolder(m_sourceFolder, id.toStdString());
    else
        loadFiles(m_sourceFiles, id.toStdString());
}

std::optional<HistoryPage::Table> HistoryPage::tableInView() const
{
    switch (view()) {
    case View::Progress:
        // On the Progress tab the squad table counts only while it has the focus; otherwise the
        // player's table is meant.
        return m_squadProgress->hasFocus() ? Table::SquadProgress : Table::PlayerProgress;
    case View::Ranking: return Table::Ranking;
    default: return std::nullopt;
    }
}

QString HistoryPage::tableFileName(Table table) const
{
    // Without dates, the name has no club and no period, since reportFileName gets three empty
    // parts.
    if (!m_season || m_season->snapshots().empty())
        return reportFileName({}, {}, {});
    const auto &snapshots = m_season->snapshots();
    QString club = platform::fromCp1251(m_season->teamName());
    switch (table) {
    case Table::PlayerProgress:
        // The player's name is added only when one is chosen.
        if (m_player >= 0)
            club += QLatin1Char(' ') + platform::fromCp1251(m_season->players()[static_cast<std::size_t>(m_player)].name);
        break;
    case Table::SquadProgress: club += QLatin1Char(' ') + tr("прогресс"); break;
    case Table::Ranking: club += QLatin1Char(' ') + tr("рейтинг"); break;
    }
    // The name ends with the season's first and last dates, as the file's period.
    return reportFileName(club, platform::fromCp1251(snapshots.front().date),
                          platform::fromCp1251(snapshots.back().date));
}

std::optional<QString> HistoryPage::cannotSave(Table table) const
{
    // The player's table can be saved as soon as a player is chosen, since it is filled at once.
    if (table == Table::PlayerProgress) {
        if (m_playerProgressModel->player() < 0)
            return tr("Выберите игрока: его прогресс и сохраняется");
        return std::nullopt;
    }
    // The squad and ranking tables exist only once the builder has delivered them.
    const bool built = table == Table::Ranking ? m_rankingModel->hasRanking() : m_squadProgressModel->hasProgress();
    if (!built)
        return m_builder->building() ? tr("Таблица ещё строится: сохраните её, когда она появится")
                                     : tr("Таблица не построена");
    return std::nullopt;
}

void HistoryPage::saveTable(Table table, TableFormat format, const QString &file) const
{
    // Never over one of the season's files.
    std::vector<std::string> inputs;
    if (m_season)
        for (const SeasonSnapshot &snapshot : m_season->snapshots())
            inputs.push_back(snapshot.path);
    // The cast gives the conditional one common reference type, since the three models are of
    // different classes.
    const QAbstractItemModel &model = table == Table::PlayerProgress  ? *m_playerProgressModel
                                      : table == Table::SquadProgress ? static_cast<const QAbstractItemModel &>(*m_squadProgressModel)
                                                                      : *m_rankingModel;
    // Each table is titled as it is on screen; the ranking takes the team name, or nothing without
    // a season.
    const QString title = table == Table::PlayerProgress  ? m_progressTitle->text()
                          : table == Table::SquadProgress ? m_squadProgressTitle->text()
                          : m_season                      ? platform::fromCp1251(m_season->teamName())
                                                          : QString();
    ui::saveTable(model, format, title, file, inputs);
}

} // namespace squadlens::ui
