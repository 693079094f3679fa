// The overview page ("Обзор") and the summary strip over the result pages,
// driven as a user drives them: the page's rows and colours, sorting by a
// click on a header, the search and the filters, a double click to the
// skills page, copying what is shown, the strip, and the overview built only
// when its page is shown.

#include "core/analysis.h"
#include "core/overview.h"
#include "ui/Mainunit.h"
#include "ui/models/overview_model.h"
#include "ui/overview_page.h"
#include "ui/platform/colours.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/summary_strip.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::FrozenColumnGrid;
using squadlens::platform::OpenDialog;
using squadlens::platform::PageControl;
using squadlens::platform::StringGrid;
using uitest::countNear;
using uitest::PlayerLine;
using uitest::skillTexts;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kPaleGreen(186, 240, 179);
const QColor kPaleRed(255, 176, 176);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// In the pairing's order: Иван GK (rating, value, two skills up or down,
// salary down), Антон CD (nothing changes), Олег RD (only his value rises),
// Глеб LM (a newcomer), Лев CM (a leaver), Пётр FW (rating, value down,
// salary up, a skill +5), Ян ST (another position; his rating +1,3 only).
std::vector<PlayerLine> oldSquad()
{
    return {{"101", "Иван Петров", "GK", "1250000", "54.35", "5000", skillTexts(50, 0)},
            {"102", "Лев Ночевкин", "CM", "800000", "60.00", "3000", skillTexts(50, 0)},
            {"103", "Пётр Сидоров", "FW", "2000000", "70.50", "9000", skillTexts(50, 0)},
            {"105", "Антон Ёлкин", "CD", "300000", "60.00", "1000", skillTexts(50, 0)},
            {"106", "Олег Ушаков", "RD", "400000", "61.00", "1200", skillTexts(50, 0)},
            {"108", "Ян Стоун", "ST", "100000", "50.00", "500", skillTexts(50, 0)}};
}

std::vector<PlayerLine> newSquad()
{
    PlayerLine ivan{"101", "Иван Петров", "GK", "1500000", "55.60", "4500", skillTexts(50, 0)};
    ivan.skills[0] = "52"; // Навесы +2
    ivan.skills[1] = "49"; // Игра головой -1
    PlayerLine petr{"103", "Пётр Сидоров", "FW", "1750000", "70.00", "10500", skillTexts(50, 0)};
    petr.skills[2] = "55"; // Удар +5
    return {ivan,
            petr,
            {"104", "Глеб Моховиков", "LM", "500000", "45.10", "2000", skillTexts(50, 0)},
            {"105", "Антон Ёлкин", "CD", "300000", "60.00", "1000", skillTexts(50, 0)},
            {"106", "Олег Ушаков", "RD", "450000", "61.00", "1200", skillTexts(50, 0)},
            {"108", "Ян Стоун", "ST", "100000", "51.30", "500", skillTexts(50, 0)}};
}

const QStringList kPairingOrder{"Иван Петров", "Антон Ёлкин", "Олег Ушаков", "Глеб Моховиков",
                                "Лев Ночевкин", "Пётр Сидоров", "Ян Стоун"};

constexpr int kSkill = kOverviewFirstSkillColumn;

// A double click as the window system gives it: press, release, then the
// second press as a double click (QTest's own sends that last event alone).
void doubleClick(QAbstractItemView *view, QPoint at)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class OverviewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsShowEveryChangeSideBySide_data();
    void rowsShowEveryChangeSideBySide();
    void cellsArePaintedAsOnTheOtherPages_data();
    void cellsArePaintedAsOnTheOtherPages();
    void aSelectedRowStaysReadable();
    void aHeaderClickSortsAndASecondReverses();
    void positionSortsInThePairingsOrder();
    void filtersNarrowTheRows_data();
    void filtersNarrowTheRows();
    void aLineColoursTheSkillNames();
    void doubleClickOpensThePlayersSkills();
    void copyTakesTheRowsAsShown();
    void theNameColumnStaysWhileTheOthersScroll();
    void tooltipsSayWhatColoursMean();
    void builtOnlyWhenThePageIsShown();
    void stripSumsTheSquadUpOverTheResultPages();
    void theStripTakesRoomFromEveryPageAndNothingIsLost();
    void aBigSquadsStripFollowsThePages();

private:
    template <typename T = QWidget> T *child(const char *name) const { return uitest::child<T>(m_form.get(), name); }
    QString team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players);
    void choose(Side side, const QString &path);
    void compare();
    void showOverview() { pages()->setActivePage(static_cast<int>(Page::Overview)); }
    PageControl *pages() const { return child<PageControl>("PageControl1"); }
    ui::OverviewPage *page() const { return child<ui::OverviewPage>("OverviewPage"); }
    FrozenColumnGrid *grid() const { return page()->grid(); }
    // The names of the rows shown, in their order.
    QStringList shownNames() const;
    QString shown(int col, int viewRow) const { return grid()->model()->index(viewRow, col).data().toString(); }
    int viewRowOf(const QString &name) const { return static_cast<int>(shownNames().indexOf(name)); }
    void clickHeader(int col);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
};

void OverviewTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
}

void OverviewTest::cleanup()
{
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

QString OverviewTest::team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players)
{
    const QString file = m_dir->filePath(name);
    uitest::writeBytes(file, uitest::teamFile("4127", "ФК Заречье", date, players));
    return file;
}

void OverviewTest::choose(Side side, const QString &path)
{
    uitest::chooseThroughButton(m_form.get(), side, path);
}

void OverviewTest::compare()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025", oldSquad()));
    choose(Side::New, team(QStringLiteral("new.dat"), "01.07.2026", newSquad()));
    QVERIFY(m_boxes->boxes.empty());
}

QStringList OverviewTest::shownNames() const
{
    QStringList names;
    for (int r = 0; r < grid()->model()->rowCount(); ++r)
        names << shown(0, r);
    return names;
}

void OverviewTest::clickHeader(int col)
{
    // The name column's header is the frozen view's, over the grid's own.
    QTableView *view = col == 0 ? grid()->frozenView() : static_cast<QTableView *>(grid());
    if (col > 0)
        grid()->scrollTo(grid()->model()->index(0, col));
    QHeaderView *header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void OverviewTest::rowsShowEveryChangeSideBySide_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("cells"); // position, rating, value, salary, the first three skills

    QTest::newRow("both files, rises and falls")
        << "Иван Петров" << QStringList{"GK", "55,60 +1,3", "+250.000", "-500", "52 +2", "49 -1", "50"};
    QTest::newRow("a fall, a skill +5") << "Пётр Сидоров"
                                        << QStringList{"FW", "70,00 -0,5", "-250.000", "+1.500", "50", "50", "55 +5"};
    QTest::newRow("no change") << "Антон Ёлкин" << QStringList{"CD", "60,00", "0", "0", "50", "50", "50"};
    QTest::newRow("newcomer") << "Глеб Моховиков"
                              << QStringList{"LM", "45,10 новичок клуба", "n/a", "n/a", "50", "50", "50"};
    QTest::newRow("leaver") << "Лев Ночевкин"
                            << QStringList{"CM", "60,00 покинул клуб", "n/a", "n/a", "50", "50", "50"};
}

void OverviewTest::rowsShowEveryChangeSideBySide()
{
    QFETCH(QString, name);
    QFETCH(QStringList, cells);
    compare();
    showOverview();

    // The pairing's order, every row, the 29 columns under their names.
    QCOMPARE(shownNames(), kPairingOrder);
    const QAbstractItemModel *model = grid()->model();
    QCOMPARE(model->columnCount(), 29);
    const QStringList header{"Игрок", "Поз.", "РУ", "Стоимость", "ЗП", "Навесы", "Игра головой", "Удар"};
    for (int c = 0; c < header.size(); ++c)
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), header[c]);
    QCOMPARE(model->headerData(28, Qt::Horizontal).toString(), QStringLiteral("Игра руками (вр)"));

    const int row = viewRowOf(name);
    QVERIFY(row >= 0);
    for (int c = 0; c < cells.size(); ++c)
        QCOMPARE(shown(c + 1, row), cells[c]);
}

void OverviewTest::cellsArePaintedAsOnTheOtherPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("col");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text"); // invalid: black only

    QTest::newRow("rating rise") << "Иван Петров" << int(kOverviewRatingColumn) << kPaleGreen << QColor();
    QTest::newRow("rating fall") << "Пётр Сидоров" << int(kOverviewRatingColumn) << kPaleRed << QColor();
    QTest::newRow("value rise") << "Иван Петров" << int(kOverviewValueColumn) << kPaleGreen << QColor();
    QTest::newRow("salary fall is good") << "Иван Петров" << int(kOverviewSalaryColumn) << kPaleGreen << QColor();
    QTest::newRow("salary rise is bad") << "Пётр Сидоров" << int(kOverviewSalaryColumn) << kPaleRed << QColor();
    QTest::newRow("skill rise") << "Иван Петров" << kSkill << kPaleGreen << QColor();
    QTest::newRow("skill fall") << "Иван Петров" << kSkill + 1 << kPaleRed << QColor();
    QTest::newRow("no change") << "Антон Ёлкин" << int(kOverviewValueColumn) << kWhite << QColor();
    QTest::newRow("newcomer's marker") << "Глеб Моховиков" << int(kOverviewRatingColumn) << kWhite << kGreen;
    QTest::newRow("leaver's marker") << "Лев Ночевкин" << int(kOverviewRatingColumn) << kWhite << kRed;
}

void OverviewTest::cellsArePaintedAsOnTheOtherPages()
{
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    compare();
    showOverview();

    const QModelIndex index = grid()->model()->index(viewRowOf(name), col);
    grid()->scrollTo(index);
    const QRect rect = grid()->visualRect(index);
    const QImage image = grid()->viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(rect.topLeft()), background);
    QCOMPARE(image.pixelColor(rect.bottomLeft() + QPoint(0, -1)), background);
    if (text.isValid()) {
        QVERIFY(countNear(image, rect, text, 40) > 0);
        return;
    }
    QVERIFY(countNear(image, rect, QColor(0, 0, 0), 90) > 0);
    QCOMPARE(countNear(image, rect, kGreen, 40), 0);
    QCOMPARE(countNear(image, rect, kRed, 40), 0);
    // Figures stand right-aligned: no ink in the left third of the cell.
    QCOMPARE(countNear(image, QRect(rect.left(), rect.top(), rect.width() / 3, rect.height()), QColor(0, 0, 0), 90),
             0);
}

void OverviewTest::aSelectedRowStaysReadable()
{
    compare();
    showOverview();
    const int ivan = viewRowOf(QStringLiteral("Иван Петров"));
    const QModelIndex value = grid()->model()->index(ivan, kOverviewValueColumn);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(value).center());
    QCOMPARE(grid()->selectionModel()->selectedRows().size(), 1);

    // Framed in the selection colour; inside, the light tint, and the change
    // keeps its pale background; the frozen name cell is selected with it.
    const QColor highlight = grid()->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = grid()->viewport()->grab().toImage();
    const QRect cell = grid()->visualRect(value);
    QCOMPARE(image.pixelColor(cell.topLeft()), highlight);
    QCOMPARE(image.pixelColor(cell.bottomRight() - QPoint(3, 3)), kPaleGreen);
    const QRect position = grid()->visualRect(grid()->model()->index(ivan, kOverviewPositionColumn));
    QCOMPARE(image.pixelColor(position.bottomRight() - QPoint(3, 3)), platform::selectedRowBackground(highlight));
    QTableView *frozen = grid()->frozenView();
    const QRect name = frozen->visualRect(frozen->model()->index(ivan, 0));
    const QImage names = frozen->viewport()->grab().toImage();
    QCOMPARE(names.pixelColor(name.topLeft()), highlight);
    QCOMPARE(names.pixelColor(name.bottomRight() - QPoint(3, 3)), platform::selectedRowBackground(highlight));
}

void OverviewTest::aHeaderClickSortsAndASecondReverses()
{
    compare();
    showOverview();
    QCOMPARE(grid()->sortColumn(), -1);
    QCOMPARE(grid()->horizontalHeader()->sortIndicatorSection(), -1);

    // A change sorts the biggest rise first; rows without one (the leaver,
    // the newcomer) stay last either way; equal changes in the pairing's order.
    clickHeader(kOverviewValueColumn);
    QCOMPARE(grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(shownNames(), (QStringList{"Иван Петров", "Олег Ушаков", "Антон Ёлкин", "Ян Стоун", "Пётр Сидоров",
                                        "Глеб Моховиков", "Лев Ночевкин"}));
    clickHeader(kOverviewValueColumn);
    QCOMPARE(grid()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(shownNames(), (QStringList{"Пётр Сидоров", "Антон Ёлкин", "Ян Стоун", "Олег Ушаков", "Иван Петров",
                                        "Глеб Моховиков", "Лев Ночевкин"}));

    // A skill; names alphabetically (Ё after Е, capitals alike), from the
    // frozen column's own header; both headers show the same indicator.
    clickHeader(kSkill + 2);
    QCOMPARE(shownNames().first(), QStringLiteral("Пётр Сидоров"));
    clickHeader(kOverviewNameColumn);
    QCOMPARE(shownNames(), (QStringList{"Антон Ёлкин", "Глеб Моховиков", "Иван Петров", "Лев Ночевкин",
                                        "Олег Ушаков", "Пётр Сидоров", "Ян Стоун"}));
    QCOMPARE(grid()->frozenView()->horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(grid()->horizontalHeader()->sortIndicatorSection(), 0);
    clickHeader(kOverviewNameColumn);
    QCOMPARE(shownNames().first(), QStringLiteral("Ян Стоун"));

    // The sort stays for the next comparison.
    choose(Side::New, team(QStringLiteral("new2.dat"), "02.07.2026", newSquad()));
    QCOMPARE(shownNames().first(), QStringLiteral("Ян Стоун"));
    QCOMPARE(grid()->sortColumn(), 0);
}

void OverviewTest::positionSortsInThePairingsOrder()
{
    compare();
    showOverview();
    clickHeader(kOverviewRatingColumn);
    QVERIFY(shownNames() != kPairingOrder);
    clickHeader(kOverviewPositionColumn);
    QCOMPARE(grid()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(shownNames(), kPairingOrder);
    // Back to no sort at all: the pairing's order too.
    clickHeader(kOverviewRatingColumn);
    grid()->sortByColumnClick(-1);
    QCOMPARE(shownNames(), kPairingOrder);
    QCOMPARE(grid()->horizontalHeader()->sortIndicatorSection(), -1);
}

void OverviewTest::filtersNarrowTheRows_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("line"); // the chooser's item: 0 all ... 5 others
    QTest::addColumn<bool>("changesOnly");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("nothing") << "" << 0 << false << 0.0 << kPairingOrder;
    QTest::newRow("part of a name, ё as е") << "елк" << 0 << false << 0.0 << QStringList{"Антон Ёлкин"};
    QTest::newRow("capitals, blanks around") << "  ИВАН " << 0 << false << 0.0 << QStringList{"Иван Петров"};
    QTest::newRow("part of an id") << "06" << 0 << false << 0.0 << QStringList{"Олег Ушаков"};
    QTest::newRow("no match") << "Zz" << 0 << false << 0.0 << QStringList{};
    QTest::newRow("goalkeepers") << "" << 1 << false << 0.0 << QStringList{"Иван Петров"};
    QTest::newRow("defenders") << "" << 2 << false << 0.0 << QStringList{"Антон Ёлкин", "Олег Ушаков"};
    QTest::newRow("midfielders") << "" << 3 << false << 0.0 << QStringList{"Глеб Моховиков", "Лев Ночевкин"};
    QTest::newRow("forwards") << "" << 4 << false << 0.0 << QStringList{"Пётр Сидоров"};
    QTest::newRow("other positions") << "" << 5 << false << 0.0 << QStringList{"Ян Стоун"};
    // Money counts as a change; the leaver and the newcomer have none.
    QTest::newRow("changes only")
        << "" << 0 << true << 0.0 << QStringList{"Иван Петров", "Олег Ушаков", "Пётр Сидоров", "Ян Стоун"};
    // The largest change in points: Иван 2, Пётр 5, Ян 1,3 (his rating).
    QTest::newRow("smallest 1,3") << "" << 0 << false << 1.3
                                  << QStringList{"Иван Петров", "Пётр Сидоров", "Ян Стоун"};
    QTest::newRow("smallest 1,4") << "" << 0 << false << 1.4 << QStringList{"Иван Петров", "Пётр Сидоров"};
    QTest::newRow("smallest 5") << "" << 0 << false << 5.0 << QStringList{"Пётр Сидоров"};
    QTest::newRow("all together") << "о" << 2 << true << 0.0 << QStringList{"Олег Ушаков"};
}

void OverviewTest::filtersNarrowTheRows()
{
    QFETCH(QString, search);
    QFETCH(int, line);
    QFETCH(bool, changesOnly);
    QFETCH(double, smallest);
    QFETCH(QStringList, names);
    compare();
    showOverview();

    auto *field = child<QLineEdit>("OverviewSearch");
    field->setFocus();
    // Key by key, as typed (Cyrillic letters as their text).
    for (const QChar ch : search) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
    QCOMPARE(field->text(), search);
    child<QComboBox>("OverviewLine")->setCurrentIndex(line);
    if (changesOnly)
        QTest::mouseClick(child<QCheckBox>("OverviewChangesOnly"), Qt::LeftButton);
    child<QDoubleSpinBox>("OverviewSmallestChange")->setValue(smallest);
    QCOMPARE(shownNames(), names);

    // The filters stay for the next comparison; cleared, every row is back.
    choose(Side::New, team(QStringLiteral("new2.dat"), "02.07.2026", newSquad()));
    QCOMPARE(shownNames(), names);
    field->clear();
    child<QComboBox>("OverviewLine")->setCurrentIndex(0);
    child<QCheckBox>("OverviewChangesOnly")->setChecked(false);
    child<QDoubleSpinBox>("OverviewSmallestChange")->setValue(0);
    QCOMPARE(shownNames(), kPairingOrder);
}

void OverviewTest::aLineColoursTheSkillNames()
{
    compare();
    showOverview();
    const QAbstractItemModel *model = grid()->model();
    auto *line = child<QComboBox>("OverviewLine");
    const QStringList items{"все", "вратари", "защитники", "полузащитники", "нападающие", "прочие"};
    QCOMPARE(line->count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(line->itemText(i), items[i]);

    // By the skills page's rule for the line; none for all lines or others.
    const struct {
        int item;
        char group;
    } lines[] = {{1, 'K'}, {2, 'D'}, {3, 'M'}, {4, 'W'}};
    for (const auto &l : lines) {
        line->setCurrentIndex(l.item);
        for (int k = 0; k < kSkillCount; ++k)
            QCOMPARE(model->headerData(kSkill + k, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
                     platform::toQColor(PositionSkillColours(k + 1, l.group)));
        QVERIFY(!model->headerData(kOverviewRatingColumn, Qt::Horizontal, Qt::ForegroundRole).isValid());
    }
    // On screen: a goalkeeper's "Навесы" is red, his "Пенальти" green.
    line->setCurrentIndex(1);
    QHeaderView *header = grid()->horizontalHeader();
    grid()->scrollTo(model->index(0, kSkill));
    const QImage image = header->viewport()->grab().toImage();
    const QRect crossing(header->sectionViewportPosition(kSkill), 0, header->sectionSize(kSkill), header->height());
    QVERIFY(countNear(image, crossing, kRed, 40) > 0);
    for (int item : {0, 5}) {
        line->setCurrentIndex(item);
        QVERIFY(!model->headerData(kSkill, Qt::Horizontal, Qt::ForegroundRole).isValid());
    }
}

void OverviewTest::doubleClickOpensThePlayersSkills()
{
    compare();
    showOverview();
    auto *chooser = child<QComboBox>("ComboBox3");
    const auto openRow = [this](const QString &name) {
        const QModelIndex index = grid()->model()->index(viewRowOf(name), kOverviewRatingColumn);
        grid()->scrollTo(index);
        doubleClick(grid(), grid()->visualRect(index).center());
    };

    // Sorted, so that the view's row is not the pairing's.
    clickHeader(kSkill + 2);
    openRow(QStringLiteral("Пётр Сидоров"));
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(pages()->isTabHighlighted(static_cast<int>(Page::TabSheet1)));
    QCOMPARE(chooser->currentText(), QStringLiteral("Пётр Сидоров, FW"));
    const auto *skills = child<StringGrid>("StringGrid3")->textModel();
    const QStringList shooting{"Удар", "50", "55", "5"};
    for (int c = 0; c < 4; ++c)
        QCOMPARE(skills->data(skills->index(2, c)).toString(), shooting[c]);

    // From the frozen name column too, and with Enter on the current row.
    showOverview();
    QTableView *frozen = grid()->frozenView();
    const QModelIndex ivan = frozen->model()->index(viewRowOf(QStringLiteral("Иван Петров")), 0);
    doubleClick(frozen, frozen->visualRect(ivan).center());
    QCOMPARE(chooser->currentText(), QStringLiteral("Иван Петров, GK"));
    showOverview();
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(viewRowOf(QStringLiteral("Ян Стоун")), 3));
    QTest::keyClick(grid(), Qt::Key_Return);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QCOMPARE(chooser->currentText(), QStringLiteral("Ян Стоун, ST"));

    // A leaver and a newcomer have no entry: their card alone, with the
    // chooser and the skills table empty.
    for (const char *name : {"Лев Ночевкин", "Глеб Моховиков"}) {
        showOverview();
        openRow(QString::fromUtf8(name));
        QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
        QCOMPARE(chooser->currentIndex(), -1);
        QCOMPARE(child<QLabel>("CardName")->text(), QString::fromUtf8(name));
        QVERIFY(skills->data(skills->index(2, 1)).toString().isEmpty());
    }
    QVERIFY(m_boxes->boxes.empty());
}

void OverviewTest::copyTakesTheRowsAsShown()
{
    compare();
    showOverview();
    clickHeader(kOverviewValueColumn); // the biggest rise first
    QTest::mouseClick(child<QCheckBox>("OverviewChangesOnly"), Qt::LeftButton);
    QCOMPARE(shownNames(), (QStringList{"Иван Петров", "Олег Ушаков", "Ян Стоун", "Пётр Сидоров"}));

    // Ян, then Иван with Ctrl: in the view's order, under the header row.
    grid()->setFocus();
    const auto click = [this](int viewRow, Qt::KeyboardModifiers modifiers) {
        const QModelIndex index = grid()->model()->index(viewRow, kOverviewPositionColumn);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, grid()->visualRect(index).center());
    };
    click(2, {});
    click(0, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4); // three rows and the empty text after the last line break
    QVERIFY(lines[3].isEmpty());
    for (const QString &line : lines.mid(0, 3))
        QCOMPARE(line.count(QLatin1Char('\t')), 28);
    QVERIFY(lines[0].startsWith(QStringLiteral("Игрок\tПоз.\tРУ\tСтоимость\tЗП\tНавесы\tИгра головой\t")));
    QVERIFY(lines[0].endsWith(QStringLiteral("\tИгра руками (вр)")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Иван Петров\tGK\t55,60 +1,3\t+250.000\t-500\t52 +2\t49 -1\t50\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("Ян Стоун\tST\t51,30 +1,3\t0\t0\t50\t")));

    // Ctrl+A takes every row shown, in its order, and no hidden one.
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QStringList names;
    for (const QString &line : QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).mid(1))
        if (!line.isEmpty())
            names << line.section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(names, shownNames());

    // A search keeps the rows still shown selected, and only they are copied.
    child<QLineEdit>("OverviewSearch")->setText(QStringLiteral("ян"));
    QCOMPARE(shownNames(), QStringList{"Ян Стоун"});
    QCOMPARE(grid()->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    const QStringList left = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(left.size(), 3);
    QVERIFY(left[1].startsWith(QStringLiteral("Ян Стоун\t")));
}

void OverviewTest::theNameColumnStaysWhileTheOthersScroll()
{
    compare();
    showOverview();
    FrozenColumnGrid *g = grid();
    QTableView *frozen = g->frozenView();
    // At the design size the table scrolls both ways.
    QVERIFY(g->horizontalScrollBar()->maximum() > 0);
    QVERIFY(frozen->isVisible());
    QCOMPARE(frozen->selectionModel(), g->selectionModel());
    QCOMPARE(frozen->width(), g->columnWidth(0));
    for (int c = 0; c < g->model()->columnCount(); ++c)
        QCOMPARE(frozen->isColumnHidden(c), c > 0);

    // Scrolled to the far right, the names are still there over the cells.
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    const QImage picture = g->grab().toImage();
    const QRect name = frozen->visualRect(frozen->model()->index(0, 0)).translated(frozen->viewport()->mapTo(g, QPoint()));
    QVERIFY(countNear(picture, name, QColor(0, 0, 0), 90) > 0);
    QCOMPARE(picture.pixelColor(name.topLeft() + QPoint(1, 1)), kWhite);
    // Up and down the two views go together.
    g->resize(g->width(), 90);
    QVERIFY(g->verticalScrollBar()->maximum() > 0);
    g->verticalScrollBar()->setValue(2);
    QCOMPARE(frozen->verticalScrollBar()->value(), 2);
    QCOMPARE(frozen->rowAt(0), g->rowAt(0));

    // Grown, the table fills the page.
    m_form->resize(882, 734);
    QTRY_COMPARE(g->geometry(), QRect(0, 30, page()->width(), page()->height() - 30));
}

void OverviewTest::tooltipsSayWhatColoursMean()
{
    compare();
    showOverview();
    const auto tip = [this](const char *name, int col) {
        const QModelIndex index = grid()->model()->index(viewRowOf(QString::fromUtf8(name)), col);
        grid()->scrollTo(index);
        return grid()->toolTipAt(grid()->visualRect(index).center());
    };
    QVERIFY(tip("Иван Петров", kOverviewRatingColumn).contains(QStringLiteral("в пользу клуба")));
    QVERIFY(tip("Иван Петров", kOverviewSalaryColumn).contains(QStringLiteral("зарплата снизилась")));
    QVERIFY(tip("Иван Петров", kSkill).contains(QStringLiteral("скилл вырос")));
    QVERIFY(tip("Иван Петров", kSkill + 1).contains(QStringLiteral("скилл упал")));
    QVERIFY(tip("Глеб Моховиков", kOverviewRatingColumn).contains(QStringLiteral("пришёл")));
    QVERIFY(tip("Лев Ночевкин", kOverviewRatingColumn).contains(QStringLiteral("ушёл")));
    QCOMPARE(tip("Антон Ёлкин", kOverviewValueColumn), QString());
    // Every control says what it does.
    for (const char *name : {"OverviewSearch", "OverviewLine", "OverviewChangesOnly", "OverviewSmallestChange"})
        QVERIFY2(!child(name)->toolTip().isEmpty(), name);
    QVERIFY(grid()->horizontalHeader()->toolTip().contains(QStringLiteral("Двойной щелчок")));
}

void OverviewTest::builtOnlyWhenThePageIsShown()
{
    // Compared on the skills page: no overview yet, the table empty.
    compare();
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(page()->overview() == nullptr);
    QCOMPARE(grid()->model()->rowCount(), 0);

    // Shown by the keyboard: built, once.
    std::vector<const Overview *> builds;
    connect(page()->model(), &ui::OverviewModel::built, this, [&builds](const Overview &o) { builds.push_back(&o); });
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_form.get(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::Overview));
    QVERIFY(page()->overview() != nullptr);
    QCOMPARE(grid()->model()->rowCount(), 7);
    showOverview();
    QCOMPARE(int(builds.size()), 1);

    // The current page when a comparison ends: built at once.
    choose(Side::New, team(QStringLiteral("new2.dat"), "02.07.2026", newSquad()));
    QCOMPARE(int(builds.size()), 2);
    QCOMPARE(&page()->overview()->comparison(), m_analysis->comparison().get());
    // Another page: the next comparison leaves it unbuilt (and the old one
    // is not kept).
    pages()->setActivePage(static_cast<int>(Page::TabSheet2));
    choose(Side::New, team(QStringLiteral("new3.dat"), "03.07.2026", newSquad()));
    QVERIFY(page()->overview() == nullptr);
    QCOMPARE(int(builds.size()), 2);

    // No comparison: nothing to build, an empty table.
    choose(Side::New, team(QStringLiteral("early.dat"), "30.06.2025", newSquad())); // older than the start file
    QVERIFY(!m_analysis->comparison());
    showOverview();
    QVERIFY(page()->overview() == nullptr);
    QCOMPARE(grid()->model()->rowCount(), 0);
    QCOMPARE(grid()->model()->columnCount(), 29);
}

void OverviewTest::stripSumsTheSquadUpOverTheResultPages()
{
    auto *strip = child<ui::SummaryStripLabel>("SummaryStrip");
    QVERIFY(strip->isHidden());
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025", oldSquad()));
    QVERIFY(strip->isHidden());
    choose(Side::New, team(QStringLiteral("new.dat"), "01.07.2026", newSquad()));

    // Two lines: the core's strip, its three parts.
    const QStringList lines = strip->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Игроков: 5 · выросли 2, упали 1, без изменений 2 · ушли 1, пришли 1"));
    QCOMPARE(lines[1], QStringLiteral("Скиллы: +7 / −1 · РУ по линиям: GK +1,25, защ. 0,00, полуз. n/a, нап. −0,50"));
    const SummaryStrip core = summaryStrip(summarize(*m_analysis->comparison()));
    QCOMPARE(lines[0], QString::fromStdString(core.squad));
    QCOMPARE(lines[1], QString::fromStdString(core.skills + " · " + core.lines));

    // Over every result page; not on the About page, where it keeps its
    // room so that the tabs stay where they are.
    const QRect tabs = pages()->geometry();
    for (Page p : {Page::TabSheet1, Page::TabSheet2, Page::TabSheet3, Page::TabSheet6, Page::Overview}) {
        pages()->setActivePage(static_cast<int>(p));
        QVERIFY(strip->isVisible());
        QVERIFY(strip->geometry().bottom() < pages()->geometry().top());
    }
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QVERIFY(!strip->isVisible());
    QCOMPARE(pages()->geometry(), tabs);
    pages()->setActivePage(static_cast<int>(Page::Overview));
    QVERIFY(strip->isVisible());

    // The overview built gives the same figures.
    QVERIFY(strip->summary() == page()->overview()->summary());

    // No comparison (a pair in the wrong order): hidden, and the pages get
    // the room back.
    choose(Side::New, team(QStringLiteral("early.dat"), "30.06.2025", newSquad()));
    QVERIFY(strip->isHidden());
    QTRY_VERIFY(pages()->geometry().top() < tabs.top());
}

void OverviewTest::theStripTakesRoomFromEveryPageAndNothingIsLost()
{
    compare();
    // Every page's table lies inside its page, shorter by the strip.
    const struct {
        Page page;
        const char *table;
    } tables[] = {{Page::TabSheet1, "StringGrid3"}, {Page::TabSheet2, "StringGrid_ru"}, {Page::TabSheet3, "StringGrid_pr"},
                  {Page::TabSheet6, "StringGrid_pay"}, {Page::Overview, "StringGrid_ov"}};
    for (const auto &t : tables) {
        pages()->setActivePage(static_cast<int>(t.page));
        QWidget *table = child(t.table);
        QVERIFY2(table->parentWidget()->rect().contains(table->geometry()), t.table);
        QCOMPARE(table->parentWidget()->size(), QSize(442, 466 - child("SummaryStrip")->height() - 2));
    }
    // On the About page the links stay inside too.
    pages()->setActivePage(static_cast<int>(Page::TabSheet4));
    QVERIFY(child("Panel2")->rect().contains(child("Label12")->geometry()));
    QVERIFY(child("TabSheet4")->rect().contains(child("Panel2")->geometry()));

    // The skills table scrolls to its last skill, every column whole.
    emit child<QComboBox>("ComboBox3")->activated(0);
    pages()->setActivePage(static_cast<int>(Page::TabSheet1));
    auto *skills = child<StringGrid>("StringGrid3");
    QVERIFY(skills->verticalScrollBar()->isVisible());
    skills->scrollToBottom();
    QVERIFY(skills->viewport()->rect().contains(skills->cellRect(0, 24)));
    const QRect progress = skills->cellRect(3, 24);
    QVERIFY(progress.right() < skills->viewport()->width());
}

void OverviewTest::aBigSquadsStripFollowsThePages()
{
    // Big enough to be summed beside the window.
    std::vector<PlayerLine> squad;
    const char *positions[] = {"GK", "LD", "CD", "RD", "LM", "CM", "RM", "FW"};
    for (int i = 0; i < ui::SummaryStripLabel::kBesideTheWindowRows + 100; ++i)
        squad.push_back(
            {std::to_string(100000 + i), "Игрок", positions[i % 8], "1000", "50.5", "100", skillTexts(50, 0)});
    auto grown = squad;
    for (std::size_t i = 0; i < grown.size(); i += 2)
        grown[i].rating = "51.0";
    choose(Side::Old, team(QStringLiteral("big-old.dat"), "01.01.2025", squad));
    choose(Side::New, team(QStringLiteral("big-new.dat"), "01.01.2026", grown));
    auto *strip = child<ui::SummaryStripLabel>("SummaryStrip");
    QVERIFY(strip->isVisible());
    QTRY_VERIFY(strip->summary().has_value());
    QVERIFY(*strip->summary() == summarize(*m_analysis->comparison()));
    QVERIFY(strip->text().startsWith(QStringLiteral("Игроков: 4196 · выросли 2098, упали 0, без изменений 2098")));
    // The overview was not built for it.
    QVERIFY(page()->overview() == nullptr);
}

QTEST_MAIN(OverviewTest)
#include "overview_test.moc"
