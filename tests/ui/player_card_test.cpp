// The player card over the skills table, the summary pages sorted by a
// header click, a double click that opens a player's card from any table,
// and the overview's position column with its change: driven through the
// window as a user drives it.

#include "core/analysis.h"
#include "core/overview.h"
#include "ui/Mainunit.h"
#include "ui/history_page.h"
#include "ui/models/overview_model.h"
#include "ui/models/result_models.h"
#include "ui/overview_page.h"
#include "ui/platform/colours.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/line_chart.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/player_card.h"
#include "ui/skills_page.h"
#include "ui/summary_page.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::OpenDialog;
using squadlens::platform::PageControl;
using squadlens::platform::StringGrid;
using uitest::PlayerLine;
using uitest::skillTexts;

namespace {

// Drives the main window through a pairing of two hand-built squads of one club. It checks the
// player card on the skills page against the summary tables, the sorting of those tables by header
// clicks, double clicks that jump to a player's card, and the overview's position column. Each
// test gets a fresh window built in init over a temporary folder. Every test first calls
// compare(), which writes the two squad files there, loads them through the open buttons and shows
// the card's page. Message boxes go to the recorder, and several tests end by checking that none
// came up.
const QColor kPaleGreen(186, 240, 179);
const QColor kPaleRed(255, 176, 176);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Иван GK (rating, value up, salary down, skills +2 and -1), Лев CM (a
// leaver), Пётр FW who plays ST at the end (rating and value down, salary
// up), Глеб LM (a newcomer), Ян ST (nothing but his position: CD at the end).
std::vector<PlayerLine> oldSquad()
{
    // Fields run id, name, position, value, rating, salary, then the skill texts. Ratings are
    // written with a dot here, while the window shows them with a comma.
    return {{"101", "Иван Петров", "GK", "1250000", "54.35", "5000", skillTexts(50, 0)},
            {"102", "Лев Ночевкин", "CM", "800000", "60.00", "3000", skillTexts(40, 0)},
            {"103", "Пётр Сидоров", "FW", "2000000", "70.50", "9000", skillTexts(50, 0)},
            {"108", "Ян Стоун", "ST", "100000", "50.00", "500", skillTexts(45, 0)}};
}

std::vector<PlayerLine> newSquad()
{
    // Player 101 gets one skill up by two and another down by one, so his skill sum rises by
    // exactly one. With the 24 skills of 50 that the expected 1200 implies, this gives 1201 at the
    // end.
    PlayerLine ivan{"101", "Иван Петров", "GK", "1500000", "55.60", "4500", skillTexts(50, 0)};
    ivan.skills[0] = "52";
    ivan.skills[1] = "49";
    return {ivan,
            {"103", "Пётр Сидоров", "ST", "1750000", "70.00", "10500", skillTexts(50, 0)},
            {"104", "Глеб Моховиков", "LM", "500000", "45.10", "2000", skillTexts(30, 0)},
            {"108", "Ян Стоун", "CD", "100000", "50.00", "500", skillTexts(45, 0)}};
}

// A plain click comes before the double click and a release after it, so the viewport gets a whole
// press-and-release sequence around the double-click event, as a user's double click produces.
void doubleClick(QAbstractItemView *view, QPoint at)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class PlayerCardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theCardSaysWhatTheSummaryPagesSay();
    void skillSumAndItsChange();
    void aPositionChangeIsShownOnTheCard();
    void aLeaverAndANewcomerShowTheirOneSide_data();
    void aLeaverAndANewcomerShowTheirOneSide();
    void theCardFollowsTheChooser();
    void aSeasonOfHisClubDrawsHisCharts();
    void summaryPagesSortByAHeaderClick_data();
    void summaryPagesSortByAHeaderClick();
    void aSortedPageKeepsItsColoursAndTotals();
    void aDoubleClickOpensTheCardFromEveryTable();
    void theOverviewShowsAPositionChange();

private:
    // Finds a widget of the window by its object name, so every lookup below depends on the object
    // names the form gives its children.
    template <typename T = QWidget> T *child(const char *name) const { return uitest::child<T>(m_form.get(), name); }
    QString team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players);
    void choose(Side side, const QString &path);
    void compare();
    PageControl *pages() const { return child<PageControl>("PageControl1"); }
    ui::PlayerCard *card() const { return child<ui::PlayerCard>("PlayerCard"); }
    QString cardText(const char *name) const { return child<QLabel>(name)->text(); }
    QColor cardBackground(const char *name) const { return child<QLabel>(name)->palette().color(QPalette::Window); }
    QColor cardColour(const char *name) const { return child<QLabel>(name)->palette().color(QPalette::WindowText); }
    // The names down a summary table as shown.
    QStringList names(const char *grid) const;
    // The index in the text model's rows, or -1 when no row's first column holds the name, as
    // QStringList::indexOf returns.
    int rowOf(const char *grid, const QString &name) const { return static_cast<int>(names(grid).indexOf(name)); }

    // The form is built over a reference to m_analysis, so cleanup resets the form before the
    // analysis it refers to.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
};

// A fresh temporary folder, message recorder, analysis and window for each test, so no state
// passes from one test to the next.
void PlayerCardTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
}

// Members go in the reverse order of init: the window first, then the analysis it was built on,
// and the folder last, after nothing can still hold files in it.
void PlayerCardTest::cleanup()
{
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

// Every file written here carries the same club id and name; only the date and the players differ
// from file to file.
QString PlayerCardTest::team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players)
{
    const QString file = m_dir->filePath(name);
    uitest::writeBytes(file, uitest::teamFile("4127", "ФК Заречье", date, players));
    return file;
}

void PlayerCardTest::choose(Side side, const QString &path)
{
    uitest::chooseThroughButton(m_form.get(), side, path);
}

// The old side is loaded before the new one. The pairing then exists, and TabSheet1 is the page
// holding the chooser, the card and the skills table.
void PlayerCardTest::compare()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025", oldSquad()));
    choose(Side::New, team(QStringLiteral("new.dat"), "01.07.2026", newSquad()));
    QVERIFY(m_boxes->boxes.empty());
    pages()->setActivePage(static_cast<int>(Page::TabSheet1));
}

// Reads column 0 of every row of the text model, in the order the view shows them. This includes
// any row after the players, which is why the sort tests compare only a prefix.
QStringList PlayerCardTest::names(const char *grid) const
{
    const auto *model = child<StringGrid>(grid)->textModel();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, 0)).toString();
    return out;
}

void PlayerCardTest::theCardSaysWhatTheSummaryPagesSay()
{
    compare();
    // The first player of the chooser, Иван: his three lines are his rows
    // of the rating, value and salary pages, texts and colours alike.
    QCOMPARE(cardText("CardName"), QStringLiteral("Иван Петров"));
    QCOMPARE(cardText("CardId"), QStringLiteral("ID 101"));
    QCOMPARE(cardText("CardPosition"), QStringLiteral("GK"));
    QCOMPARE(cardText("CardOldDate"), QStringLiteral("01.07.2025"));
    QCOMPARE(cardText("CardNewDate"), QStringLiteral("01.07.2026"));
    // Each card line (Old, New, Change) must match the three cells of the same player's row on one
    // summary page, taken from OldFigure onward. A cell with no background must appear on the card
    // as white.
    const struct {
        const char *line, *grid;
    } lines[] = {{"CardRating", "StringGrid_ru"}, {"CardValue", "StringGrid_pr"}, {"CardSalary", "StringGrid_pay"}};
    for (const auto &l : lines) {
        const auto *model = child<StringGrid>(l.grid)->textModel();
        const int row = rowOf(l.grid, QStringLiteral("Иван Петров"));
        const char *suffixes[] = {"Old", "New", "Change"};
        for (int c = 0; c < 3; ++c) {
            const QByteArray name = QByteArray(l.line) + suffixes[c];
            const QModelIndex index = model->index(row, SummaryColumn::OldFigure + c);
            QCOMPARE(cardText(name.constData()), index.data().toString());
            const QVariant background = index.data(Qt::BackgroundRole);
            QCOMPARE(cardBackground(name.constData()),
                     background.isValid() ? background.value<QBrush>().color() : kWhite);
        }
    }
    // 55.60 − 54.35 = 1.25, shown with one decimal and a comma as 1,3.
    QCOMPARE(cardText("CardRatingChange"), QStringLiteral("1,3"));
    QCOMPARE(cardBackground("CardRatingChange"), kPaleGreen);
    // The value uses dots between thousands: 1500000 is shown as 1.500.000.
    QCOMPARE(cardText("CardValueNew"), QStringLiteral("1.500.000"));
    // A salary that fell is good for the club: green.
    QCOMPARE(cardBackground("CardSalaryChange"), kPaleGreen);
    QVERIFY(m_boxes->boxes.empty());
}

void PlayerCardTest::skillSumAndItsChange()
{
    compare();
    // 24 skills of 50 make 1200 at the start. 52 and 49 in place of two fifties make 1201, a
    // change of +1 on green.
    QCOMPARE(cardText("CardSkillSumOld"), QStringLiteral("1200"));
    QCOMPARE(cardText("CardSkillSumNew"), QStringLiteral("1201"));
    QCOMPARE(cardText("CardSkillSumChange"), QStringLiteral("+1"));
    QCOMPARE(cardBackground("CardSkillSumChange"), kPaleGreen);
    // Ян: nothing changed, no colour.
    emit child<QComboBox>("ComboBox3")->activated(2);
    QCOMPARE(cardText("CardName"), QStringLiteral("Ян Стоун"));
    QCOMPARE(cardText("CardSkillSumChange"), QStringLiteral("0"));
    QCOMPARE(cardBackground("CardSkillSumChange"), kWhite);
}

void PlayerCardTest::aPositionChangeIsShownOnTheCard()
{
    compare();
    // Index 1 is player 103. His rating falls from 70.50 to 70.00 and his salary rises from 9000
    // to 10500, so both change cells are pale red.
    emit child<QComboBox>("ComboBox3")->activated(1);
    QCOMPARE(cardText("CardName"), QStringLiteral("Пётр Сидоров"));
    QCOMPARE(cardText("CardPosition"), QStringLiteral("FW → ST"));
    QVERIFY(child<QLabel>("CardPosition")->font().bold());
    QCOMPARE(cardBackground("CardRatingChange"), kPaleRed);
    QCOMPARE(cardBackground("CardSalaryChange"), kPaleRed); // a salary up is bad for the club
    // Back to player 101, whose position stayed GK, so the label loses its bold.
    emit child<QComboBox>("ComboBox3")->activated(0);
    QVERIFY(!child<QLabel>("CardPosition")->font().bold());
}

void PlayerCardTest::aLeaverAndANewcomerShowTheirOneSide_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("oldSide");
    QTest::addColumn<QString>("skillSum");
    // The leaver exists only in the old squad. His sum, 960, is 24 skills of 40, and the
    // newcomer's 720 is 24 of 30.
    QTest::newRow("leaver") << QStringLiteral("Лев Ночевкин") << QStringLiteral("CM · покинул клуб") << kRed << true
                            << QStringLiteral("960");
    QTest::newRow("newcomer") << QStringLiteral("Глеб Моховиков") << QStringLiteral("LM · новичок клуба") << kGreen
                              << false << QStringLiteral("720");
}

void PlayerCardTest::aLeaverAndANewcomerShowTheirOneSide()
{
    QFETCH(QString, name);
    QFETCH(QString, position);
    QFETCH(QColor, colour);
    QFETCH(bool, oldSide);
    QFETCH(QString, skillSum);
    compare();
    // TabSheet2 is the rating summary page holding StringGrid_ru. The double click on it must
    // switch to the card's page.
    pages()->setActivePage(static_cast<int>(Page::TabSheet2));
    auto *grid = child<StringGrid>("StringGrid_ru");
    const int row = rowOf("StringGrid_ru", name);
    // cellRect counts rows one past the text model's, as the +1 here and the totals-row click in
    // the double-click test both rely on.
    doubleClick(grid, grid->cellRect(2, row + 1).center());
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QCOMPARE(cardText("CardName"), name);
    QCOMPARE(cardText("CardPosition"), position);
    QCOMPARE(cardColour("CardPosition"), colour);
    // The side he has, and nothing on the other or as a change.
    const char *shown = oldSide ? "CardRatingOld" : "CardRatingNew";
    const char *empty = oldSide ? "CardRatingNew" : "CardRatingOld";
    QVERIFY(!cardText(shown).isEmpty());
    QVERIFY(cardText(empty).isEmpty());
    QVERIFY(cardText("CardRatingChange").isEmpty());
    QCOMPARE(cardText(oldSide ? "CardSkillSumOld" : "CardSkillSumNew"), skillSum);
    QVERIFY(cardText(oldSide ? "CardSkillSumNew" : "CardSkillSumOld").isEmpty());
    QVERIFY(cardText("CardSkillSumChange").isEmpty());
    // He has no chooser entry: the chooser and the skills table are empty.
    QCOMPARE(child<QComboBox>("ComboBox3")->currentIndex(), -1);
    const auto *skills = child<StringGrid>("StringGrid3")->textModel();
    QVERIFY(skills->data(skills->index(0, 1)).toString().isEmpty());
    QVERIFY(m_boxes->boxes.empty());
}

void PlayerCardTest::theCardFollowsTheChooser()
{
    compare();
    auto *chooser = child<QComboBox>("ComboBox3");
    chooser->setFocus();
    // From the first entry, PageDown must land on index 1 and move the card with it, with no
    // activated signal sent by the test.
    QTest::keyClick(chooser, Qt::Key_PageDown);
    QCOMPARE(chooser->currentIndex(), 1);
    QCOMPARE(cardText("CardName"), QStringLiteral("Пётр Сидоров"));
    // A new comparison: its first player.
    choose(Side::New, team(QStringLiteral("new2.dat"), "01.08.2026", newSquad()));
    QCOMPARE(cardText("CardName"), QStringLiteral("Иван Петров"));
    QCOMPARE(cardText("CardNewDate"), QStringLiteral("01.08.2026"));
    // The card sits between the chooser and the table, inside the page.
    auto *page = child("TabSheet1");
    QVERIFY(card()->geometry().top() >= child("ComboBox3")->geometry().bottom());
    QVERIFY(child("StringGrid3")->geometry().top() > card()->geometry().bottom());
    QVERIFY(page->rect().contains(child("StringGrid3")->geometry()));
    QVERIFY(page->rect().contains(card()->geometry()));
}

void PlayerCardTest::aSeasonOfHisClubDrawsHisCharts()
{
    compare();
    // No season is loaded yet, so the card shows no charts.
    QVERIFY(!card()->chartsShown());
    const int cardHeight = card()->height();
    const QString folder = m_dir->filePath(QStringLiteral("season"));
    QVERIFY(QDir().mkpath(folder));
    // The season folder holds three files of the club: the old squad, the new squad, and a later
    // copy of the new squad where player 101's rating is 57.00.
    auto later = newSquad();
    later[0].rating = "57.00";
    uitest::writeBytes(folder + QStringLiteral("/a.dat"), uitest::teamFile("4127", "ФК Заречье", "01.07.2025", oldSquad()));
    uitest::writeBytes(folder + QStringLiteral("/b.dat"), uitest::teamFile("4127", "ФК Заречье", "01.07.2026", newSquad()));
    uitest::writeBytes(folder + QStringLiteral("/c.dat"), uitest::teamFile("4127", "ФК Заречье", "01.08.2026", later));
    auto *history = child<ui::HistoryPage>("HistoryPage");
    history->loadFolder(folder);
    // QTRY_VERIFY polls until its timeout, since the season and the charts may appear only after
    // loadFolder returns.
    QTRY_VERIFY(history->season());
    QTRY_VERIFY(card()->chartsShown());
    // With charts the card grows taller, yet the skills table must still fit inside its page.
    QVERIFY(card()->height() > cardHeight);
    QVERIFY(child<ui::SkillsPage>("TabSheet1")->rect().contains(child("StringGrid3")->geometry()));

    // Иван's rating over the three dates, and his skill sum.
    const auto *rating = child<platform::LineChart>("CardRatingChart");
    const auto series = rating->shownSeries();
    // One series for the one player, with a point per file. The third point is the later file's
    // 57.00.
    QCOMPARE(series.size(), std::size_t{1});
    QCOMPARE(series[0]->count(), 3);
    QCOMPARE(series[0]->at(2).y(), 57.0);
    const auto sums = child<platform::LineChart>("CardSkillSumChart")->shownSeries();
    // The skill-sum chart's first two points are the start and end sums found on the card: 1200
    // and 1201.
    QCOMPARE(sums[0]->at(0).y(), 1200.0);
    QCOMPARE(sums[0]->at(1).y(), 1201.0);

    // A player of another club's season has none.
    choose(Side::Old, team(QStringLiteral("other-old.dat"), "01.07.2025", {{"901", "Чужой", "GK"}}));
    choose(Side::New, team(QStringLiteral("other-new.dat"), "01.07.2026", {{"901", "Чужой", "GK"}}));
    QCOMPARE(cardText("CardName"), QStringLiteral("Чужой"));
    QVERIFY(!card()->chartsShown());
}

void PlayerCardTest::summaryPagesSortByAHeaderClick_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("first");  // after one click
    QTest::addColumn<QStringList>("second"); // after two
    // Changes: from the biggest; leavers and newcomers (no change) last either way.
    QTest::newRow("rating change") << "StringGrid_ru" << int(SummaryColumn::Change)
                                   << QStringList{"Иван Петров", "Ян Стоун", "Пётр Сидоров"}
                                   << QStringList{"Пётр Сидоров", "Ян Стоун", "Иван Петров"};
    // The end values are 1750000, 1500000, 500000 and 100000. The leaver has no end value, so he
    // comes after them.
    QTest::newRow("value at the end") << "StringGrid_pr" << int(SummaryColumn::NewFigure)
                                      << QStringList{"Пётр Сидоров", "Иван Петров", "Глеб Моховиков", "Ян Стоун"}
                                      << QStringList{"Ян Стоун", "Глеб Моховиков", "Иван Петров", "Пётр Сидоров"};
    // The start salaries are 9000, 5000, 3000 and 500. The newcomer has no start salary and
    // trails.
    QTest::newRow("salary at the start") << "StringGrid_pay" << int(SummaryColumn::OldFigure)
                                         << QStringList{"Пётр Сидоров", "Иван Петров", "Лев Ночевкин", "Ян Стоун"}
                                         << QStringList{"Ян Стоун", "Лев Ночевкин", "Иван Петров", "Пётр Сидоров"};
    // The name column sorts from A to Z on the first click, whereas the figure columns above start
    // from the largest.
    QTest::newRow("names") << "StringGrid_ru" << int(SummaryColumn::Player)
                           << QStringList{"Глеб Моховиков", "Иван Петров", "Лев Ночевкин", "Пётр Сидоров", "Ян Стоун"}
                           << QStringList{"Ян Стоун", "Пётр Сидоров", "Лев Ночевкин", "Иван Петров", "Глеб Моховиков"};
}

void PlayerCardTest::summaryPagesSortByAHeaderClick()
{
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    compare();
    // Object names are plain ASCII, so toLatin1 gives the name that child() looks up.
    const QByteArray name = grid.toLatin1();
    // The pairing's own order, taken before any click, to check that the third click restores it
    // whole.
    const QStringList pairing = names(name.constData());
    auto *view = child<StringGrid>(name.constData());
    // Clicks the middle of the column's header section, worked out from the header's scroll
    // position, so the click hits the same section even if the header is scrolled.
    const auto click = [&] {
        QHeaderView *header = view->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    // Only the page that is shown gets the click, so the grid's own page is made active first.
    pages()->setActivePage(grid == QLatin1String("StringGrid_ru") ? 1 : grid == QLatin1String("StringGrid_pr") ? 2 : 3);
    click();
    // Only a prefix is compared, since the rows without a figure and the totals row follow in an
    // order these expectations leave open.
    QCOMPARE(names(name.constData()).mid(0, first.size()), first);
    QVERIFY(view->horizontalHeader()->isSortIndicatorShown());
    click();
    QCOMPARE(names(name.constData()).mid(0, second.size()), second);
    // The third click: the pairing's order again, no indicator.
    click();
    QCOMPARE(names(name.constData()), pairing);
    QVERIFY(!view->horizontalHeader()->isSortIndicatorShown());
}

void PlayerCardTest::aSortedPageKeepsItsColoursAndTotals()
{
    compare();
    pages()->setActivePage(static_cast<int>(Page::TabSheet2));
    auto *page = child<ui::SummaryPage>("TabSheet2");
    const auto *model = child<StringGrid>("StringGrid_ru")->textModel();
    const int rows = model->rowCount();
    // The last row of the text model is the totals row. Its first cell is kept to check that the
    // sort leaves it in place.
    const QString totals = model->data(model->index(rows - 1, 0)).toString();
    // The page's slot is called directly with the column, in place of a mouse click on the header.
    page->headerClicked(SummaryColumn::Change);
    QCOMPARE(model->data(model->index(rows - 1, 0)).toString(), totals); // the totals stay last
    // Each row keeps its own colours where it went: Иван's rise first, on green.
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Иван Петров"));
    QCOMPARE(model->data(model->index(0, SummaryColumn::Change), Qt::BackgroundRole).value<QBrush>().color(), kPaleGreen);
    const int leaver = rowOf("StringGrid_ru", QStringLiteral("Лев Ночевкин"));
    // The leaver has no end figure, and his cell keeps the red text it had before the sort,
    // wherever his row moved.
    QCOMPARE(model->data(model->index(leaver, SummaryColumn::NewFigure), Qt::ForegroundRole).value<QBrush>().color(), kRed);
    // A new comparison keeps the sort.
    choose(Side::New, team(QStringLiteral("new2.dat"), "01.08.2026", newSquad()));
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Иван Петров"));
    QVERIFY(child<StringGrid>("StringGrid_ru")->horizontalHeader()->isSortIndicatorShown());
}

void PlayerCardTest::aDoubleClickOpensTheCardFromEveryTable()
{
    compare();
    const struct {
        Page page;
        const char *grid;
    } tables[] = {{Page::TabSheet2, "StringGrid_ru"}, {Page::TabSheet3, "StringGrid_pr"}, {Page::TabSheet6, "StringGrid_pay"}};
    for (const auto &t : tables) {
        pages()->setActivePage(static_cast<int>(t.page));
        auto *page = qobject_cast<ui::SummaryPage *>(pages()->currentWidget());
        // Sorting by name makes the view's row differ from the pairing's row, so the double click
        // must map back to the right player, not the one at that pairing index.
        page->headerClicked(SummaryColumn::Player); // sorted: the view's row is not the pairing's
        auto *grid = child<StringGrid>(t.grid);
        // Column 0 is the name cell, and the +1 turns the text model's row into cellRect's row.
        doubleClick(grid, grid->cellRect(0, rowOf(t.grid, QStringLiteral("Пётр Сидоров")) + 1).center());
        QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
        // The chooser entry shows the start position (FW), though the player plays ST at the end.
        QCOMPARE(child<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Пётр Сидоров, FW"));
        QCOMPARE(cardText("CardName"), QStringLiteral("Пётр Сидоров"));
        const auto *skills = child<StringGrid>("StringGrid3")->textModel();
        QCOMPARE(skills->data(skills->index(0, 1)).toString(), QStringLiteral("50"));
        // Back to the first chooser entry, so that the next table's double click on the same
        // player shows a change on the card.
        emit child<QComboBox>("ComboBox3")->activated(0);
        // The totals row opens nothing.
        pages()->setActivePage(static_cast<int>(t.page));
        // cellRect's row equal to the text model's row count is the totals row, one past the last
        // player row.
        doubleClick(grid, grid->cellRect(0, grid->textModel()->rowCount()).center());
        QCOMPARE(pages()->currentIndex(), static_cast<int>(t.page));
    }
    // The overview's rows too.
    pages()->setActivePage(static_cast<int>(Page::Overview));
    auto *overview = child<platform::FrozenColumnGrid>("StringGrid_ov");
    QAbstractItemModel *model = overview->model();
    int row = 0;
    // The overview's first column holds names. The loop finds the leaver's row there.
    while (model->index(row, 0).data().toString() != QStringLiteral("Лев Ночевкин"))
        ++row;
    // The double click lands on the rating column, not the name, so any cell of the row must open
    // the card.
    doubleClick(overview, overview->visualRect(model->index(row, kOverviewRatingColumn)).center());
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QCOMPARE(cardText("CardName"), QStringLiteral("Лев Ночевкин"));
    QVERIFY(m_boxes->boxes.empty());
}

void PlayerCardTest::theOverviewShowsAPositionChange()
{
    compare();
    pages()->setActivePage(static_cast<int>(Page::Overview));
    auto *page = child<ui::OverviewPage>("OverviewPage");
    QAbstractItemModel *model = page->grid()->model();
    // Returns the position cell of the named row. When the name is in no row it returns a sentinel
    // text, so the test can tell a filtered-out player from an empty cell.
    const auto positionOf = [&](const QString &name) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == name)
                return model->index(r, kOverviewPositionColumn).data().toString();
        return QStringLiteral("<none>");
    };
    QCOMPARE(positionOf(QStringLiteral("Пётр Сидоров")), QStringLiteral("FW → ST"));
    QCOMPARE(positionOf(QStringLiteral("Ян Стоун")), QStringLiteral("ST → CD"));
    QCOMPARE(positionOf(QStringLiteral("Иван Петров")), QStringLiteral("GK"));
    QCOMPARE(positionOf(QStringLiteral("Лев Ночевкин")), QStringLiteral("CM"));
    // The change fits its column whole.
    QVERIFY(platform::cellTextRoom(page->grid()->font(), QStringLiteral("FW → ST")) <=
            page->grid()->columnWidth(kOverviewPositionColumn));
    // Ян changed nothing but his position: "changes only" keeps him.
    child<QCheckBox>("OverviewChangesOnly")->setChecked(true);
    QCOMPARE(positionOf(QStringLiteral("Ян Стоун")), QStringLiteral("ST → CD"));
    QCOMPARE(positionOf(QStringLiteral("Лев Ночевкин")), QStringLiteral("<none>"));
    // Copied, the change keeps its two codes.
    page->grid()->selectAll();
    // On copy the arrow becomes the plain "->" between the two codes.
    QVERIFY(page->grid()->selectedRowsText().contains(QStringLiteral("ST -> CD")));
}

QTEST_MAIN(PlayerCardTest)
#include "player_card_test.moc"
