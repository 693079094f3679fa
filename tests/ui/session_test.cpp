// What the window remembers from one run to the next, each proved by a
// restart: a window is made, changed and destroyed, and another one made
// after it as the program starts (restoreSession, then openStartFiles)
// finds the change. Also the recent files, the swap of the two sides and
// the tables' zoom.

#include "core/analysis.h"
#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/export.h"
#include "ui/history_page.h"
#include "ui/models/overview_model.h"
#include "ui/overview_page.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/label.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/settings.h"
#include "ui/platform/string_grid.h"
#include "ui/recent_files_menu.h"
#include "ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::OpenDialog;
using squadlens::platform::PageControl;
using squadlens::platform::Settings;
using squadlens::platform::StringGrid;
using uitest::PlayerLine;
using uitest::skillTexts;

namespace {

// The same three players come with every call. Only the fifth field follows the argument, so 56
// gives "56.00", and two files differing only there make a comparison with changes.
std::vector<PlayerLine> squadAt(int rating)
{
    return {{"101", "Иван Петров", "GK", "1250000", std::to_string(rating) + ".00", "5000", skillTexts(50, 0)},
            {"102", "Лев Ночевкин", "CM", "800000", "60.00", "3000", skillTexts(40, 0)},
            {"103", "Пётр Сидоров", "FW", "2000000", "70.50", "9000", skillTexts(30, 1)}};
}

} // namespace

// init and cleanup wrap every test. Each test gets a fresh folder, a fresh settings file and a
// window built as at program start.
class SessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sizeAndPlaceSurviveARestart();
    void filesAndPageAreReopened();
    void aMissingFileIsLeftOutSilently();
    void filesOnTheCommandLineWin();
    void recentFilesGoToTheRowsSide();
    void recentFilesKeepTheLastTen();
    void eachRowOfTheStripHasItsMenu();
    void swapMendsFilesChosenTheWrongWayRound();
    void overviewSortAndFiltersSurvive();
    void historyFolderPlayerAndTicksSurvive();
    void saveFolderSurvives();
    void zoomScalesEveryTableAndSurvives();

private:
    // A window as the program makes one at start.
    void start(bool restore = true);
    // The form is reset before the analysis, because it was built over that analysis. Only then
    // are new ones built by start.
    void restart(bool restore = true)
    {
        m_form.reset();
        m_analysis.reset();
        start(restore);
    }
    // Looks up a named child of the current window. After a restart, a pointer found earlier
    // belongs to the destroyed window and must be fetched again.
    template <typename T = QWidget> T *child(const char *name) const { return uitest::child<T>(m_form.get(), name); }
    // Writes a squad file into the test's folder and returns its path. Every file uses the same
    // team, so any two can be compared.
    QString team(const QString &name, const std::string &date, int rating = 54);
    void choose(Side side, const QString &path);
    PageControl *pages() const { return child<PageControl>("PageControl1"); }
    // Reads what the analysis loaded for a side, not what the window displays.
    QString shownFile(Side side) const { return QString::fromStdString(m_analysis->path(side)); }
    QAction *action(const char *name) const { return child<QAction>(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
    // Counts the tests run so far, so each test's settings file gets its own name.
    int m_run = 0;
};

void SessionTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Every test starts from nothing remembered.
    Settings::useFile(m_dir->filePath(QStringLiteral("settings-%1.conf").arg(++m_run)));
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    start();
}

void SessionTest::cleanup()
{
    // The window goes before the analysis it was built over. The save function is cleared because
    // saveFolderSurvives sets one that captures its locals by reference.
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
    ui::setSaveFileFunction({});
}

// Mirrors program start: the session is restored before the window is shown, and the start files
// are opened after it, here with none given. Passing restore as false skips both steps.
void SessionTest::start(bool restore)
{
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    if (restore)
        m_form->restoreSession();
    QVERIFY(uitest::showForm(*m_form, *m_dir));
    if (restore)
        m_form->openStartFiles({});
}

QString SessionTest::team(const QString &name, const std::string &date, int rating)
{
    const QString file = m_dir->filePath(name);
    // The same team id and name in every file, with only the date and the rating differing.
    uitest::writeBytes(file, uitest::teamFile("4127", "ФК Заречье", date, squadAt(rating)));
    return file;
}

void SessionTest::choose(Side side, const QString &path)
{
    // Chooses the file through the side's "..." button, as a user would.
    uitest::chooseThroughButton(m_form.get(), side, path);
}

void SessionTest::sizeAndPlaceSurviveARestart()
{
    m_form->resize(640, 580);
    m_form->move(30, 40);
    QTRY_COMPARE(m_form->size(), QSize(640, 580));
    // Moving the window and changing its size may not be reported at once. The size is waited for,
    // then the whole geometry is kept for comparison.
    const QRect kept = m_form->geometry();
    restart();
    QCOMPARE(m_form->geometry().size(), kept.size());
    QCOMPARE(m_form->geometry().topLeft(), kept.topLeft());

    // A window that is not told to restore starts at the design size.
    restart(false);
    // The restored size must not leak into a window that was not told to restore.
    QVERIFY(m_form->size() != QSize(640, 580));
}

void SessionTest::filesAndPageAreReopened()
{
    const QString older = team(QStringLiteral("old.dat"), "01.07.2025");
    const QString newer = team(QStringLiteral("new.dat"), "01.08.2025", 56);
    choose(Side::Old, older);
    choose(Side::New, newer);
    QVERIFY(m_analysis->comparison());
    pages()->setActivePage(static_cast<int>(Page::TabSheet3));
    restart();
    QCOMPARE(shownFile(Side::Old), older);
    QCOMPARE(shownFile(Side::New), newer);
    QVERIFY(m_analysis->comparison());
    // The page that was shown when the window closed is the one shown after the restart.
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet3));
    // The result area is visible after the restart, as it is once a comparison is shown.
    QVERIFY(child("Panel4")->isVisible());
    QVERIFY(m_boxes->boxes.empty());
}

void SessionTest::aMissingFileIsLeftOutSilently()
{
    const QString older = team(QStringLiteral("old.dat"), "01.07.2025");
    const QString newer = team(QStringLiteral("new.dat"), "01.08.2025", 56);
    choose(Side::Old, older);
    choose(Side::New, newer);
    // The window is closed before the file is removed. restart then resets the already empty
    // window, which does nothing.
    m_form.reset();
    QVERIFY(QFile::remove(newer));
    restart();
    QCOMPARE(shownFile(Side::Old), older);
    QVERIFY(shownFile(Side::New).isEmpty());
    // With one side missing there is no comparison, and no box is shown either.
    QVERIFY(!m_analysis->comparison());
    QVERIFY(m_boxes->boxes.empty());

    // Neither there: the start screen, as on a first run.
    m_form.reset();
    QVERIFY(QFile::remove(older));
    restart();
    QVERIFY(shownFile(Side::Old).isEmpty());
    // The start screen is shown, because nothing could be reopened.
    QVERIFY(!child("Panel3")->isHidden());
    QVERIFY(m_boxes->boxes.empty());
}

void SessionTest::filesOnTheCommandLineWin()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025"));
    choose(Side::New, team(QStringLiteral("new.dat"), "01.08.2025", 56));
    const QString a = team(QStringLiteral("a.dat"), "01.01.2026");
    const QString b = team(QStringLiteral("b.dat"), "01.02.2026", 58);
    m_form.reset();
    // Built like start, but with two files given as if on the command line. These replace the two
    // remembered files.
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    m_form->restoreSession();
    QVERIFY(uitest::showForm(*m_form, *m_dir));
    m_form->openStartFiles({a, b});
    QCOMPARE(shownFile(Side::Old), a);
    QCOMPARE(shownFile(Side::New), b);
}

void SessionTest::recentFilesGoToTheRowsSide()
{
    const QString older = team(QStringLiteral("old.dat"), "01.07.2025");
    const QString newer = team(QStringLiteral("new.dat"), "01.08.2025", 56);
    choose(Side::Old, older);
    choose(Side::New, newer);
    restart(false); // the list lives in the settings, whatever the window restores

    auto *recentOld = child<ui::RecentFilesMenu>("RecentFilesOld");
    recentOld->refresh();
    // The list runs newest first, and each entry's tooltip holds the file's path in native form.
    QCOMPARE(child<QAction>("RecentFile1")->toolTip(), QDir::toNativeSeparators(newer)); // the latest first
    QCOMPARE(recentOld->findChild<QAction *>(QStringLiteral("RecentFile2"))->toolTip(), QDir::toNativeSeparators(older));
    // The start row's list puts the file on the start side, the end row's on the end side.
    recentOld->findChild<QAction *>(QStringLiteral("RecentFile2"))->trigger();
    QCOMPARE(shownFile(Side::Old), older);
    QVERIFY(shownFile(Side::New).isEmpty());
    // Chosen again, the start file went to the top of the list.
    auto *recentNew = child<ui::RecentFilesMenu>("RecentFilesNew");
    recentNew->refresh();
    QCOMPARE(recentNew->findChild<QAction *>(QStringLiteral("RecentFile1"))->toolTip(), QDir::toNativeSeparators(older));
    // The start file moved to the top, so the end file is now second in the list.
    recentNew->findChild<QAction *>(QStringLiteral("RecentFile2"))->trigger();
    QCOMPARE(shownFile(Side::New), newer);
    QVERIFY(m_analysis->comparison());

    // A file gone is listed but cannot be chosen; the list can be forgotten.
    m_form.reset();
    QVERIFY(QFile::remove(newer));
    restart(false);
    recentNew = child<ui::RecentFilesMenu>("RecentFilesNew");
    recentNew->refresh();
    QAction *gone = recentNew->findChild<QAction *>(QStringLiteral("RecentFile1"));
    QCOMPARE(gone->toolTip(), QDir::toNativeSeparators(newer));
    // A missing file stays listed but is disabled.
    QVERIFY(!gone->isEnabled());
    QVERIFY(recentNew->findChild<QAction *>(QStringLiteral("RecentFile2"))->isEnabled());
    recentNew->findChild<QAction *>(QStringLiteral("RecentFilesClear"))->trigger();
    // Clearing empties the stored list, and the menu drops its entries.
    QVERIFY(Settings().recentFiles().isEmpty());
    QVERIFY(!recentNew->findChild<QAction *>(QStringLiteral("RecentFile1")));
}

void SessionTest::eachRowOfTheStripHasItsMenu()
{
    // A right click on a "..." button, or on its row of the strip, opens
    // that row's menu.
    const struct {
        const char *at;
        QPoint point;
        const char *menu;
    } clicks[] = {{"openOldFileButton", {5, 5}, "StripMenuOld"},
                  {"openNewFileButton", {5, 5}, "StripMenuNew"},
                  {"Panel1", {20, 10}, "StripMenuOld"},
                  {"Panel1", {20, 38}, "StripMenuNew"}};
    for (const auto &c : clicks) {
        QWidget *target = child(c.at);
        // The event carries the click's local point and the matching point on screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, c.point, target->mapToGlobal(c.point));
        QApplication::sendEvent(target, &event);
        auto *menu = child<QMenu>(c.menu);
        // The test polls until the menu is shown, then hides it so the next click starts clean.
        QTRY_VERIFY2(menu->isVisible(), c.menu);
        menu->hide();
    }
    // The menu holds the row's choice, its recent files and the swap.
    auto *menu = child<QMenu>("StripMenuNew");
    // There are four actions: the second opens the side's recent files and the fourth is the
    // shared swap.
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions()[1]->menu(), child<QMenu>("RecentFilesNew"));
    QCOMPARE(menu->actions()[3], action("ActionSwap"));
}

void SessionTest::recentFilesKeepTheLastTen()
{
    QStringList chosen;
    for (int i = 0; i < 12; ++i) {
        // Each new file is put in front, so after the loop chosen runs f11 down to f0, newest
        // first.
        chosen.prepend(team(QStringLiteral("f%1.dat").arg(i), "01.07.2025"));
        choose(Side::Old, chosen.front());
    }
    // Chosen again: it moves to the top, once.
    choose(Side::Old, chosen[3]);
    // chosen[3] is f8, so the list becomes f8, f11, f10, f9, f7 and so on. The first ten of these,
    // ending at f2, must be what is stored.
    chosen.move(3, 0);
    restart(false);
    QCOMPARE(Settings().recentFiles(), chosen.mid(0, 10));
    auto *menu = child<ui::RecentFilesMenu>("RecentFilesOld");
    menu->refresh();
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("RecentFile10")));
    // Ten files are listed: a tenth entry exists and an eleventh does not.
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("RecentFile11")));
}

void SessionTest::swapMendsFilesChosenTheWrongWayRound()
{
    const QString older = team(QStringLiteral("old.dat"), "01.07.2025");
    const QString newer = team(QStringLiteral("new.dat"), "01.08.2025", 56);
    // Swap is disabled while no file is chosen.
    QVERIFY(!action("ActionSwap")->isEnabled());
    choose(Side::Old, newer);
    choose(Side::New, older); // refused: the end is older than the start
    // Exactly one box is shown for the refusal, and no comparison is made.
    QCOMPARE(m_boxes->boxes.size(), std::size_t{1});
    QVERIFY(!m_analysis->comparison());
    QVERIFY(action("ActionSwap")->isEnabled());
    // The strip's menus offer it, and its key does it.
    QVERIFY(child<QMenu>("StripMenuOld")->actions().contains(action("ActionSwap")));
    QVERIFY(child<QMenu>("StripMenuNew")->actions().contains(action("ActionSwap")));
    // Ctrl+Shift+X triggers the swap.
    QTest::keyClick(m_form.get(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownFile(Side::Old), older);
    QCOMPARE(shownFile(Side::New), newer);
    QVERIFY(m_analysis->comparison());
    // The box count is still one, so the swap itself showed no box.
    QCOMPARE(m_boxes->boxes.size(), std::size_t{1});
    // Swapped back, they are refused again: the swap only changes sides.
    action("ActionSwap")->trigger();
    QVERIFY(!m_analysis->comparison());
}

void SessionTest::overviewSortAndFiltersSurvive()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025"));
    choose(Side::New, team(QStringLiteral("new.dat"), "01.08.2025", 56));
    pages()->setActivePage(static_cast<int>(Page::Overview));
    auto *grid = child<platform::FrozenColumnGrid>("StringGrid_ov");
    // The second click on the same header changes the order. The order that results is kept,
    // rather than assumed.
    grid->sortByColumnClick(kOverviewRatingColumn);
    grid->sortByColumnClick(kOverviewRatingColumn);
    const Qt::SortOrder order = grid->sortOrder();
    child<QLineEdit>("OverviewSearch")->setText(QStringLiteral("ов"));
    child<QComboBox>("OverviewLine")->setCurrentIndex(1);
    child<QCheckBox>("OverviewChangesOnly")->setChecked(true);
    child<QDoubleSpinBox>("OverviewSmallestChange")->setValue(1.5);
    // The row count after sort and filters is recorded. It must come back the same after the
    // restart.
    const int rows = grid->model()->rowCount();

    restart();
    grid = child<platform::FrozenColumnGrid>("StringGrid_ov");
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::Overview));
    QCOMPARE(grid->sortColumn(), kOverviewRatingColumn);
    QCOMPARE(grid->sortOrder(), order);
    QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), kOverviewRatingColumn);
    QCOMPARE(child<QLineEdit>("OverviewSearch")->text(), QStringLiteral("ов"));
    QCOMPARE(child<QComboBox>("OverviewLine")->currentIndex(), 1);
    QVERIFY(child<QCheckBox>("OverviewChangesOnly")->isChecked());
    QCOMPARE(child<QDoubleSpinBox>("OverviewSmallestChange")->value(), 1.5);
    QCOMPARE(grid->model()->rowCount(), rows);
}

void SessionTest::historyFolderPlayerAndTicksSurvive()
{
    QDir(m_dir->path()).mkdir(QStringLiteral("season"));
    const QString folder = m_dir->filePath(QStringLiteral("season"));
    uitest::writeBytes(folder + QStringLiteral("/a.dat"), uitest::teamFile("4127", "ФК Заречье", "01.07.2025", squadAt(54)));
    uitest::writeBytes(folder + QStringLiteral("/b.dat"), uitest::teamFile("4127", "ФК Заречье", "01.08.2025", squadAt(56)));
    // The result area is made and shown by hand, because no comparison exists to bring it up.
    m_form->ensureResultArea();
    auto *history = child<ui::HistoryPage>("HistoryPage");
    pages()->setActivePage(static_cast<int>(Page::History));
    child("Panel4")->show();
    history->loadFolder(folder);
    QTRY_VERIFY(history->season());
    // findPlayer gives an index that may be empty. Player 103 is in both files, so it is
    // dereferenced.
    const int petr = *history->season()->findPlayer(103);
    history->showPlayer(petr);
    history->setTickedSkills(0b1010);

    restart();
    history = child<ui::HistoryPage>("HistoryPage");
    QTRY_VERIFY(history->season());
    // The season reloads in the background after the restart. The check polls until the shown
    // player's id is 103; no player counts as -1.
    QTRY_COMPARE(history->shownPlayerId().value_or(-1), 103);
    QCOMPARE(history->tickedSkills(), std::uint32_t{0b1010});
    QCOMPARE(history->lastFolder(), folder);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History));

    // A folder gone is left out, with no message.
    m_form.reset();
    QVERIFY(QDir(folder).removeRecursively());
    restart();
    // With the folder removed, no load is started after the restart, and no box is shown.
    QVERIFY(!child<ui::HistoryPage>("HistoryPage")->loading());
    QVERIFY(m_boxes->boxes.empty());
}

void SessionTest::saveFolderSurvives()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025"));
    choose(Side::New, team(QStringLiteral("new.dat"), "01.08.2025", 56));
    QDir(m_dir->path()).mkdir(QStringLiteral("saved"));
    const QString folder = m_dir->filePath(QStringLiteral("saved"));
    QStringList suggested;
    // Stands in for the save dialog. It records the name suggested and answers with the report
    // path and the first filter, and the report is written there as report.html.
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &name) {
        suggested << name;
        return std::optional<ui::SaveChoice>(ui::SaveChoice{folder + QStringLiteral("/report"), filters.front()});
    });
    m_form->SaveReportClick();
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.html")));
    // On a first run, the suggested name lies in the home folder.
    QCOMPARE(QFileInfo(suggested[0]).absolutePath(), QDir::homePath()); // at first: home

    // The next run's Save starts in that folder.
    restart();
    m_form->SaveReportClick();
    QCOMPARE(QFileInfo(suggested[1]).absolutePath(), QFileInfo(folder).absoluteFilePath());

    // A folder gone: home again.
    m_form.reset();
    QVERIFY(QDir(folder).removeRecursively());
    restart();
    // This version records the suggestion and returns nothing, as a cancelled dialog would.
    ui::setSaveFileFunction([&](QWidget *, const QStringList &, const QString &name) {
        suggested << name;
        return std::optional<ui::SaveChoice>();
    });
    m_form->SaveReportClick();
    // The remembered folder is gone, so the suggestion falls back to the home folder.
    QCOMPARE(QFileInfo(suggested[2]).absolutePath(), QDir::homePath());
}

void SessionTest::zoomScalesEveryTableAndSurvives()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "01.07.2025"));
    choose(Side::New, team(QStringLiteral("new.dat"), "01.08.2025", 56));
    auto *ratings = child<StringGrid>("StringGrid_pr");
    auto *overview = child<platform::FrozenColumnGrid>("StringGrid_ov");
    // The starting font sizes, row height and width of the first value column are taken as the
    // baseline.
    const int font = ratings->font().pixelSize(), overviewFont = overview->font().pixelSize();
    const int row = ratings->verticalHeader()->defaultSectionSize();
    const int valueColumn = ratings->columnWidth(1);

    // Five Ctrl+= steps give zoom 5, which scales fonts by 1.5, or 10% a step. A 12 px font
    // becomes 18 px.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m_form.get(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(m_form->tableZoom(), 5);
    QCOMPARE(ratings->font().pixelSize(), qRound(font * 1.5));
    QCOMPARE(overview->font().pixelSize(), qRound(overviewFont * 1.5));
    QVERIFY(ratings->verticalHeader()->defaultSectionSize() > row);
    // Every named table is checked for a font above 7 pixels. Unnamed grids are exempt.
    for (StringGrid *grid : m_form->findChildren<StringGrid *>())
        QVERIFY2(grid->font().pixelSize() > 7 || grid->objectName().isEmpty(), qPrintable(grid->objectName()));
    // Every number still fits its column: the columns grew with the font.
    QTRY_VERIFY(ratings->columnWidth(1) > valueColumn);
    // Each cell from column 1 on must fit its column at the new font. Column 0 is not checked.
    for (int r = 0; r < ratings->model()->rowCount(); ++r)
        for (int c = 1; c < ratings->model()->columnCount(); ++c) {
            const QString text = ratings->model()->index(r, c).data().toString();
            QVERIFY2(platform::cellTextRoom(ratings->font(), text) <= ratings->columnWidth(c), qPrintable(text));
        }

    // The source-data window's tables too, given the zoom when it comes.
    TCellForm cellForm(*m_analysis);
    const int sourceFont = uitest::child<StringGrid>(&cellForm, "SubGrid")->font().pixelSize();
    m_form->setCellForm(&cellForm);
    QCOMPARE(uitest::child<StringGrid>(&cellForm, "SubGrid")->font().pixelSize(), qRound(sourceFont * 1.5));
    QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
    // One step down, to zoom 4, gives a factor of 1.4 in the attached window too.
    QCOMPARE(uitest::child<StringGrid>(&cellForm, "SubGrid")->font().pixelSize(), qRound(sourceFont * 1.4));
    QTest::keyClick(m_form.get(), Qt::Key_Equal, Qt::ControlModifier);
    // The source window is detached before it goes out of scope, so the main window no longer
    // refers to it.
    m_form->setCellForm(nullptr);

    restart();
    ratings = child<StringGrid>("StringGrid_pr");
    // The zoom of 5 comes back after the restart, and the fonts are scaled again.
    QCOMPARE(m_form->tableZoom(), 5);
    QCOMPARE(ratings->font().pixelSize(), qRound(font * 1.5));
    QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(ratings->font().pixelSize(), qRound(font * 1.4));
    // Ctrl+0 resets the zoom, bringing back the original font and row height.
    QTest::keyClick(m_form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(ratings->font().pixelSize(), font);
    QCOMPARE(ratings->verticalHeader()->defaultSectionSize(), row);
    // Kept between the least and the most.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_form->tableZoom(), Settings::kMinZoom);
    restart();
    QCOMPARE(m_form->tableZoom(), Settings::kMinZoom);
}

QTEST_MAIN(SessionTest)
#include "session_test.moc"
