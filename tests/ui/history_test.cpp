// The History page driven as a user drives it: a season opened with Ctrl+H
// and its folder dialog answered by the test, or dropped on the page; its
// dates, the files left out, two dates compared through the window's own
// comparison, a player's charts and the squad's, a load cancelled; the
// training progress of a player and of the squad, the season's ranking built
// on its worker, the clubs of a folder of several, the charts' legends and
// their palette.

#include "core/analysis.h"
#include "core/cp1251.h"
#include "core/numbers.h"
#include "core/season.h"
#include "core/team_file.h"
#include "ui/Mainunit.h"
#include "ui/export.h"
#include "ui/history_page.h"
#include "ui/models/progress_models.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/scheme.h"
#include "ui/platform/colours.h"
#include "ui/platform/columns_box.h"
#include "ui/platform/label.h"
#include "ui/platform/line_chart.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QSet>
#include <QLineEdit>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

using namespace squadlens;
using squadlens::platform::Label;
using squadlens::platform::LineChart;
using squadlens::platform::PageControl;
using squadlens::platform::StringGrid;
using squadlens::ui::HistoryPage;
using uitest::PlayerLine;
using uitest::skillTexts;

namespace {

// The sample season folder is built from the source directory given at build time, so every test
// reads the examples straight from the source tree. Tests that check shown paths join this folder
// with '/' and a file name, so the strings must match exactly.
const QString kSeasonFolder = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season");

// The sample season as the core loads it, to check the charts' figures by.
const Season &sampleSeason()
{
    // The folder's files are listed by seasonFiles and loaded by loadSeason, the same way the core
    // loads them, with the path in the local 8-bit encoding. As a function-local static it is
    // loaded on the first call and then kept for the whole run, so later tests reuse it without
    // loading again.
    static const Season season = *loadSeason(seasonFiles(QFile::encodeName(kSeasonFolder).toStdString()));
    return season;
}

// Returns the player's index in season.players(). pointAt, series, showPlayer and shownPlayer all
// use this same index. The name is compared after converting from cp1251. When two players share a
// name, the first one found wins.
int playerNamed(const Season &season, const QString &name)
{
    for (std::size_t k = 0; k < season.players().size(); ++k)
        if (platform::fromCp1251(season.players()[k].name) == name)
            return static_cast<int>(k);
    // qFatal aborts the whole run instead of returning. A misspelt name in a data row therefore
    // stops every later test, and no return value is needed after it.
    qFatal("no player %s in the season", qPrintable(name));
}

} // namespace

// Qt's test runner calls init before each slot and cleanup after it. Each test therefore starts
// from a fresh temporary folder, Analysis and main window, and nothing carries over except the
// cached sample season and the platform settings.
class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ctrlHOpensThePageAndItsDialogBeforeAnyComparison();
    // Each slot ending in _data fills the table that its namesake reads with QFETCH. The namesake,
    // together with init and cleanup, then runs once per row.
    void theSampleSeasonListsItsDatesAndTheFilesLeftOut_data();
    void theSampleSeasonListsItsDatesAndTheFilesLeftOut();
    void twoDatesChosenAreComparedAsThroughTheButtons_data();
    void twoDatesChosenAreComparedAsThroughTheButtons();
    void theCompareButtonRunsTheSelectedPairAgain();
    void aPlayersChartsShowTheDatesHeWasInTheSquad_data();
    void aPlayersChartsShowTheDatesHeWasInTheSquad();
    void aLineIsCutWhereThePlayerWasAwayOrHisFigureIsNoNumber();
    void skillsTickedAreDrawnAndHisGroupsImportantOnesComeFirst();
    void pointsShowTheirFiguresOnHover();
    void searchAndGroupFilterTheList_data();
    void searchAndGroupFilterTheList();
    void theSquadChartsFollowTheDates();
    void aLoadRunsOnAWorkerAndCanBeCancelled();
    void aSecondLoadReplacesTheFirst();
    void errorsAreShownOnThePage_data();
    void errorsAreShownOnThePage();
    void foldersAndTeamFilesDroppedAreLoaded_data();
    void foldersAndTeamFilesDroppedAreLoaded();
    void thePageIsUsableAtTheDesignSizeAndUsesTheRoom();

    void aPlayersProgressShowsEachChangeSinceHisDateBefore();
    void theSquadsProgressCountsEachLine();
    void progressCellsTakeTheSchemesColours_data();
    void progressCellsTakeTheSchemesColours();
    void progressTablesCopyAndSaveAsCsv();
    void theRankingSortsFiltersAndOpensAPlayersProgress();
    void aNewLoadCancelsARankingBuild();
    void aFolderOfTwoClubsOffersBoth();
    void chartsNameTheirLinesInAPaletteForColourBlindReaders();
    void thePaletteStaysDistinctForEachKindOfColourBlindness();

private:
    // Looks up a widget by object name below the main window, through the shared support helper.
    // Most checks ask for a plain QWidget, hence the default type.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return uitest::child<T>(m_form.get(), name);
    }
    HistoryPage *page() const { return child<HistoryPage>("HistoryPage"); }
    PageControl *pages() const { return child<PageControl>("PageControl1"); }
    // Ctrl+H with the dialog answering the sample season: the page shown
    // with the season on it.
    void openSampleSeason();
    // Row 0 reads the header and rows from 1 read data, so row numbers match what the user sees in
    // the grid.
    QString cell(const char *grid, int col, int row) const;
    // Counts data rows only, without the header. For example, rows("SnapshotGrid") == 12 means
    // twelve dates.
    int rows(const char *grid) const { return child<StringGrid>(grid)->textModel()->rowCount(); }
    // The row is counted as in cell(): 1 is the first data row. The modifiers let a test build a
    // selection with Ctrl or Shift as a user would.
    void clickRow(const char *grid, int row, Qt::KeyboardModifiers modifiers = {});
    // Writes a team file into the test's temporary folder and returns its path. The club id
    // defaults to the sample club's id, so files made here belong with the sample season unless
    // told otherwise.
    QString team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players,
                 const std::string &teamId = "4127");
    // A folder of three weeks of two players, loaded: see its definition.
    void openTrainingSeason();
    // Like openSampleSeason, but for any folder. It does not check which page is current.
    void loadAndWait(const QString &folder);
    // A cell of a progress grid (row 0 its header).
    QString gridCell(const char *grid, int col, int row) const;
    // The same count for the grids with a frozen column, which expose a plain item model rather
    // than a text model.
    int gridRows(const char *grid) const { return child<platform::FrozenColumnGrid>(grid)->model()->rowCount(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Tests that expect no message box assert that its boxes list is still empty at the end.
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    // The window is built on a reference to *m_analysis, so it must be destroyed before the
    // analysis; cleanup resets the members in that order.
    std::unique_ptr<TForm1> m_form;
};

void HistoryTest::init()
{
    // A new temporary folder for each test run, so files written by one test never meet another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    // If showing the form fails, init fails, and the test that would follow it is not run.
    QVERIFY(uitest::showForm(*m_form, *m_dir));
}

void HistoryTest::cleanup()
{
    // Resetting happens in reverse order of creation: the window first, because it holds a
    // reference to the analysis. The temporary folder goes last, so nothing still uses its files
    // when it is removed.
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

void HistoryTest::openSampleSeason()
{
    // Replaces the folder dialog with a function that always answers the sample folder. It ignores
    // the parent widget and the start folder it is given.
    page()->setFolderDialog([](QWidget *, const QString &) { return std::optional<QString>(kSeasonFolder); });
    // The spy is made before the key press, so a season shown quickly cannot be missed.
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    // wait() runs the event loop for up to 20 seconds, until seasonShown arrives. The load
    // finishes on a worker, so returning without events would see nothing.
    QVERIFY(shown.wait(20000));
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History));
    QVERIFY(page()->isVisible());
}

QString HistoryTest::cell(const char *grid, int col, int row) const
{
    // Reads the model directly rather than the painted grid, so cells scrolled out of sight can be
    // read too.
    const platform::TextTableModel *model = child<StringGrid>(grid)->textModel();
    if (row == 0)
        return model->headerData(col, Qt::Horizontal).toString();
    // A row past the end returns a readable marker instead of asking the model for an invalid
    // index. A failed QCOMPARE then shows which row was missing.
    if (row > model->rowCount())
        return QStringLiteral("<no row %1>").arg(row);
    // Model rows start at 0 while this helper's rows start at 1 below the header, hence row - 1.
    return model->data(model->index(row - 1, col)).toString();
}

void HistoryTest::clickRow(const char *grid, int row, Qt::KeyboardModifiers modifiers)
{
    auto *g = child<StringGrid>(grid);
    // The row is scrolled into view first, so the centre of cellRect lies inside the viewport and
    // the click lands on it. cellRect counts the header as row 0, as this helper does.
    g->scrollTo(g->textModel()->index(row - 1, 0));
    // The click goes to column 0 of the row, the date or name column, with the given modifiers.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, g->cellRect(0, row).center());
}

QString HistoryTest::team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players,
                          const std::string &teamId)
{
    const QString file = m_dir->filePath(name);
    // The team file's bytes come from the support helper's builder, always with the sample club's
    // name and the given date and players.
    uitest::writeBytes(file, uitest::teamFile(teamId, "ФК Заречье", date, players));
    return file;
}

void HistoryTest::ctrlHOpensThePageAndItsDialogBeforeAnyComparison()
{
    // At the start, the start-screen panel is visible and the result area is hidden.
    QVERIFY(child("Panel3")->isVisible());
    QVERIFY(!child("Panel4")->isVisible());
    int asked = 0;
    QString start;
    // The dialog counts its calls, keeps the folder it was opened from and answers as if
    // cancelled, with an empty optional.
    page()->setFolderDialog([&](QWidget *, const QString &from) {
        ++asked;
        start = from;
        return std::optional<QString>(); // cancelled
    });
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    // A single Ctrl+H asks exactly once. Before any season it starts from the home folder.
    QCOMPARE(asked, 1);
    QCOMPARE(start, QDir::homePath());
    // The result area comes with this page; the strip is as at the start.
    QVERIFY(child("Panel4")->isVisible());
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History));
    // Only the History tab is highlighted; the comparison tab is not.
    QVERIFY(pages()->isTabHighlighted(static_cast<int>(Page::History)));
    QVERIFY(!pages()->isTabHighlighted(static_cast<int>(Page::TabSheet1)));
    QCOMPARE(child<Label>("Label3")->text(), QStringLiteral("Выбрать файл на начало периода"));
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("не выбран"));
    // A cancelled dialog starts no load and leaves no season on the page.
    QVERIFY(!page()->loading());
    QVERIFY(!page()->season());

    // The dialog answered: the folder is loaded, and the next dialog starts there.
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    // The second answer returns the sample folder and records where the dialog was opened from.
    page()->setFolderDialog([&](QWidget *, const QString &from) {
        start = from;
        return std::optional<QString>(kSeasonFolder);
    });
    // The page's own button opens the same dialog as the shortcut.
    QTest::mouseClick(child("HistoryOpenButton"), Qt::LeftButton);
    QVERIFY(shown.wait(20000));
    QCOMPARE(rows("SnapshotGrid"), 12);
    // The button's tooltip names the shortcut.
    QVERIFY(child("HistoryOpenButton")->toolTip().contains(QStringLiteral("Ctrl+H")));
    // A further Ctrl+H opens the dialog at the folder loaded last, as the next line checks.
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(start, kSeasonFolder);
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::theSampleSeasonListsItsDatesAndTheFilesLeftOut_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    // Row 0 is the header. Data rows use a comma as decimal mark and dots between thousands, as
    // the tables write figures.
    QTest::newRow("header") << 0 << QStringList{"Дата", "Игроков", "Средний РУ", "Стоимость", "Зарплаты", "Файл"};
    QTest::newRow("first week") << 1 << QStringList{"01.07.2025", "30", "59,67", "28.080.000", "217.600", "week01.dat"};
    // Row 3 has 31 players, one more than the first week. Row 9 has 29, one fewer. These are the
    // same counts the squad chart checks later.
    QTest::newRow("an arrival") << 3 << QStringList{"15.07.2025", "31", "59,76", "29.205.000", "224.250", "week03.dat"};
    QTest::newRow("zipped") << 5 << QStringList{"29.07.2025", "30", "59,64", "28.610.000", "213.700", "week05.zip"};
    QTest::newRow("a leaver gone") << 9
                                   << QStringList{"26.08.2025", "29", "59,84", "29.520.000", "221.550", "week09.dat"};
    // The file column keeps the name as found on disk, capital letters and .zip included.
    QTest::newRow("zipped, capitals") << 11 << QStringList{"09.09.2025", "30",      "60,06",
                                                           "30.905.000", "231.250", "WEEK11.ZIP"};
    QTest::newRow("last week") << 12 << QStringList{"16.09.2025", "30", "60,07", "31.045.000", "231.250", "week12.dat"};
}

void HistoryTest::theSampleSeasonListsItsDatesAndTheFilesLeftOut()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    // Each data row gets a fresh window, so the season is opened again for every row.
    openSampleSeason();
    QCOMPARE(rows("SnapshotGrid"), 12);
    for (int col = 0; col < cells.size(); ++col)
        QCOMPARE(cell("SnapshotGrid", col, row), cells[col]);

    // Below the dates: the other club's snapshot and the broken one, why.
    QVERIFY(child("LeftOutGrid")->isVisible());
    // Exactly two files are left out: one of another club and one the loader rejected.
    QCOMPARE(rows("LeftOutGrid"), 2);
    QCOMPARE(cell("LeftOutGrid", 0, 1), QStringLiteral("izluchina.dat"));
    QCOMPARE(cell("LeftOutGrid", 1, 1), QStringLiteral("Файл другого клуба: «ФК Излучина» (5310)"));
    QCOMPARE(cell("LeftOutGrid", 0, 2), QStringLiteral("week07-copy.dat"));
    QCOMPARE(cell("LeftOutGrid", 1, 2), QStringLiteral("Неверный файл команды"));
    auto *leftOut = child<StringGrid>("LeftOutGrid");
    // The reason cell's tooltip gives the full path and the reason on two lines. Its cellRect uses
    // (column 1, row 2), counting the header as row 0.
    QCOMPARE(leftOut->toolTipAt(leftOut->cellRect(1, 2).center()),
             kSeasonFolder + QStringLiteral("/week07-copy.dat\nНеверный файл команды"));
    // The status names the club, its id, the number of snapshots and the date range, and
    // separately how many files were left out.
    const QString status = child<QLabel>("HistoryStatus")->text();
    QVERIFY2(status.contains(QStringLiteral("«ФК Заречье» (4127): снимков 12, с 01.07.2025 по 16.09.2025")),
             qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("Не вошли файлов: 2")), qPrintable(status));
    // Once the load has finished, the progress bar is hidden again.
    QVERIFY(!child("HistoryProgress")->isVisible());
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::twoDatesChosenAreComparedAsThroughTheButtons_data()
{
    // Rows are clicked in the given order. The expected old and new files are the earlier and
    // later dates whatever the click order: for example, row 12 then row 3 makes week03 the start
    // and week12 the end.
    QTest::addColumn<int>("first");  // clicked first
    QTest::addColumn<int>("second"); // then Ctrl+clicked
    QTest::addColumn<QString>("oldFile");
    QTest::addColumn<QString>("newFile");
    QTest::addColumn<QString>("oldDate");
    QTest::addColumn<QString>("newDate");
    QTest::newRow("first and second week") << 1 << 2 << "week01.dat"
                                           << "week02.dat"
                                           << "01.07.2025"
                                           << "08.07.2025";
    QTest::newRow("later date chosen first") << 12 << 3 << "week03.dat"
                                             << "week12.dat"
                                             << "15.07.2025"
                                             << "16.09.2025";
    QTest::newRow("a zipped end") << 2 << 5 << "week02.dat"
                                  << "week05.zip"
                                  << "08.07.2025"
                                  << "29.07.2025";
    QTest::newRow("a zipped start") << 11 << 12 << "WEEK11.ZIP"
                                    << "week12.dat"
                                    << "09.09.2025"
                                    << "16.09.2025";
}

void HistoryTest::twoDatesChosenAreComparedAsThroughTheButtons()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, oldFile);
    QFETCH(QString, newFile);
    QFETCH(QString, oldDate);
    QFETCH(QString, newDate);

    // Something else compared before, through the buttons: a later pair of
    // the same club, which the chosen start file must not meet.
    const std::vector<PlayerLine> squad{{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)}};
    // Before the season opens, two files dated 2030 and 2031 are compared through the buttons, so
    // a stale comparison exists for the chosen dates to replace.
    for (const auto &[dialog, file] : {std::pair("openOldFileDialog", team("a.dat", "01.01.2030", squad)),
                                       std::pair("openNewFileDialog", team("b.dat", "01.01.2031", squad))}) {
        // The file dialog is replaced by a function answering this file. The path is captured by
        // copy, so the function keeps it after the loop ends.
        child<platform::OpenDialog>(dialog)->setShowFunction(
            [file = file](const platform::OpenDialog &) { return std::optional<QString>(file); });
        // The button's name comes from the dialog's name by replacing "Dialog" with "Button", for
        // example openOldFileDialog → openOldFileButton.
        QTest::mouseClick(child(QByteArray(dialog).replace("Dialog", "Button").constData()), Qt::LeftButton);
    }
    // Comparing the two files switches to the comparison tab.
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));

    openSampleSeason();
    clickRow("SnapshotGrid", first);
    // A single selected date starts nothing: the page stays on History.
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History)); // one date is no pair
    // The Ctrl+click adds a second date, which makes a pair. The comparison runs and the tabs
    // switch, so the next check polls with QTRY.
    clickRow("SnapshotGrid", second, Qt::ControlModifier);

    // The earlier date is the start of the period; the comparison's pages come.
    QTRY_COMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(child<Label>("LabelOF")->text(), QStringLiteral("ФК Заречье от ") + oldDate);
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от ") + newDate);
    // The labels show paths shortened by the same shortenPath the window uses, so this test does
    // not depend on that function's rule.
    QCOMPARE(child<Label>("Label3")->text(),
             QString::fromStdString(shortenPath((kSeasonFolder + QLatin1Char('/') + oldFile).toStdString())));
    QCOMPARE(child<Label>("Label4")->text(),
             QString::fromStdString(shortenPath((kSeasonFolder + QLatin1Char('/') + newFile).toStdString())));
    // Their dialogs start from these files next, as after a choice in them.
    QCOMPARE(child<platform::OpenDialog>("openOldFileDialog")->FileName, kSeasonFolder + QLatin1Char('/') + oldFile);
    QCOMPARE(child<platform::OpenDialog>("openNewFileDialog")->FileName, kSeasonFolder + QLatin1Char('/') + newFile);

    // The rating table holds the two dates' figures of the first player.
    QCOMPARE(cell("StringGrid_ru", 2, 0), oldDate);
    QCOMPARE(cell("StringGrid_ru", 3, 0), newDate);
    const Season &season = sampleSeason();
    // Grid rows start at 1, while season snapshot indexes start at 0. For example, clicks on rows
    // 12 and 3 give a = 2 and b = 11.
    const int a = std::min(first, second) - 1, b = std::max(first, second) - 1;
    // The first row of a player in the squad at both dates.
    int checked = 0;
    // The loop stops at the first player who has a point at both dates. pointAt gives nothing for
    // a date he was away, so such players are skipped.
    for (int row = 1; row < rows("StringGrid_ru") && checked == 0; ++row) {
        const int who = playerNamed(season, cell("StringGrid_ru", 0, row));
        const auto older = season.pointAt(who, a), newer = season.pointAt(who, b);
        if (!older || !newer)
            continue;
        QCOMPARE(cell("StringGrid_ru", 2, row), platform::fromCp1251(older->rating.text));
        QCOMPARE(cell("StringGrid_ru", 3, row), platform::fromCp1251(newer->rating.text));
        // The growth cell must equal the core's ratingGrowthText for the same two ratings,
        // converted from cp1251.
        QCOMPARE(cell("StringGrid_ru", 4, row), platform::fromCp1251(ratingGrowthText(older->rating, newer->rating)));
        ++checked;
    }
    // Fails when no listed player was in the squad at both dates, so the comparison of figures
    // cannot pass vacuously.
    QCOMPARE(checked, 1);
}

void HistoryTest::theCompareButtonRunsTheSelectedPairAgain()
{
    openSampleSeason();
    auto *button = child<QPushButton>("CompareSelectedButton");
    // With no date selected, the compare button is disabled.
    QVERIFY(!button->isEnabled());
    clickRow("SnapshotGrid", 4);
    QVERIFY(!button->isEnabled());
    // Shift+click from row 4 selects rows 4 to 6: three dates, which is no pair.
    clickRow("SnapshotGrid", 6, Qt::ShiftModifier); // three dates: no pair
    QVERIFY(!button->isEnabled());
    // No comparison has run yet.
    QCOMPARE(m_analysis->comparison(), nullptr);
    // Ctrl+click on row 5 deselects it and leaves rows 4 and 6 as a pair. The comparison then runs
    // by itself, and row 6's date becomes the end.
    clickRow("SnapshotGrid", 5, Qt::ControlModifier); // the middle one off: two
    QVERIFY(button->isEnabled());
    QTRY_VERIFY(m_analysis->comparison() != nullptr);
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от 05.08.2025"));

    // Another end file through its button; back on the page, the button
    // compares the two dates still selected.
    child<platform::OpenDialog>("openNewFileDialog")->setShowFunction([](const platform::OpenDialog &) {
        return std::optional<QString>(kSeasonFolder + QStringLiteral("/week12.dat"));
    });
    QTest::mouseClick(child("openNewFileButton"), Qt::LeftButton);
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от 16.09.2025"));
    // Back on History, the button reruns rows 4 and 6, which are still selected. Both labels
    // return to those dates and the comparison tab is shown.
    pages()->setActivePage(static_cast<int>(Page::History));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(child<Label>("LabelOF")->text(), QStringLiteral("ФК Заречье от 22.07.2025"));
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от 05.08.2025"));
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::aPlayersChartsShowTheDatesHeWasInTheSquad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstDate");
    // dates is the number of snapshots that include the player, and firstDate is the first of
    // them.
    QTest::addColumn<int>("dates");
    QTest::newRow("an arrival") << "Кирилл Моховиков"
                                << "15.07.2025" << 10;
    QTest::newRow("a leaver") << "Всеволод Вересков"
                              << "01.07.2025" << 3;
    QTest::newRow("arrived and stays") << "Артём Полынцев"
                                       << "05.08.2025" << 7;
    QTest::newRow("a late arrival") << "Кирилл Громыхалов"
                                    << "02.09.2025" << 3;
    QTest::newRow("moved from CD to LD") << "Вадим Журавкин"
                                         << "01.07.2025" << 12;
}

void HistoryTest::aPlayersChartsShowTheDatesHeWasInTheSquad()
{
    QFETCH(QString, name);
    QFETCH(QString, firstDate);
    QFETCH(int, dates);
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    // The search narrows the list to his row alone.
    child<QLineEdit>("PlayerSearch")->setText(name);
    QCOMPARE(rows("PlayerGrid"), 1);
    QCOMPARE(cell("PlayerGrid", 0, 1), name);
    // Column 3 of the player list counts his dates.
    QCOMPARE(cell("PlayerGrid", 3, 1), QString::number(dates));
    // Clicking his row shows his charts.
    clickRow("PlayerGrid", 1);

    const Season &season = sampleSeason();
    const int who = playerNamed(season, name);
    // The page's shown player uses the same index as the core season.
    QCOMPARE(page()->shownPlayer(), who);
    QVERIFY(child<QLabel>("PlayerTitle")->text().startsWith(name));
    const std::vector<SeriesPoint> points = season.series(who);
    // The core's series has one point per date he was in the squad.
    QCOMPARE(static_cast<int>(points.size()), dates);
    const QDate first = QDate::fromString(firstDate, QStringLiteral("dd.MM.yyyy"));
    // Each chart is paired with the SeriesPoint field it plots. The field's number is read
    // directly, which holds here because the sample's figures are numbers.
    const struct {
        const char *chart;
        std::function<double(const SeriesPoint &)> value;
    } charts[] = {
        {"PlayerRatingChart", [](const SeriesPoint &p) { return static_cast<double>(*p.rating.number); }},
        {"PlayerValueChart", [](const SeriesPoint &p) { return static_cast<double>(*p.value.number); }},
        {"PlayerSalaryChart", [](const SeriesPoint &p) { return static_cast<double>(*p.salary.number); }},
    };
    for (const auto &c : charts) {
        // His dates only, one run: he was in the squad week after week.
        const std::vector<QLineSeries *> series = child<LineChart>(c.chart)->shownSeries();
        // One series means one unbroken run. Gaps would split it into several.
        QCOMPARE(series.size(), std::size_t(1));
        const QList<QPointF> shown = series.front()->points();
        QCOMPARE(shown.size(), dates);
        // The x axis is in milliseconds, as LineChart::msecsOf converts a date.
        QCOMPARE(static_cast<qint64>(shown.front().x()), LineChart::msecsOf(first));
        // Snapshots are weekly, so the last x is the first date plus 7 × (dates − 1) days. For
        // example, 10 dates from 15.07.2025 end 63 days later, on 16.09.2025.
        QCOMPARE(static_cast<qint64>(shown.back().x()), LineChart::msecsOf(first.addDays(7 * (dates - 1))));
        for (int k = 0; k < dates; ++k)
            QCOMPARE(shown[k].y(), c.value(points[static_cast<std::size_t>(k)]));
    }
}

void HistoryTest::aLineIsCutWhereThePlayerWasAwayOrHisFigureIsNoNumber()
{
    // Пётр plays weeks 1, 2, 4 and 5: away in week 3. His value in week 5
    // is no number.
    const QString folder = m_dir->filePath(QStringLiteral("away"));
    // A folder of its own under the temporary folder, holding five daily snapshots.
    QVERIFY(QDir().mkpath(folder));
    // The first player is present every day, so no snapshot has an empty squad.
    const PlayerLine ivan{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)};
    for (int week = 1; week <= 5; ++week) {
        std::vector<PlayerLine> squad{ivan};
        if (week != 3) {
            // Player 2's value is 1000 × week. In week 5 it is "1e6", which the comment above
            // calls no number. His rating is "6" + week + ".5", so week 4 gives 64.5.
            squad.push_back({"2", "Пётр Сидоров", "FW", week == 5 ? "1e6" : std::to_string(1000 * week),
                             "6" + std::to_string(week) + ".5", "20", skillTexts(50, 0)});
        }
        // Files w1.dat to w5.dat, dated 01.07.2025 to 05.07.2025.
        uitest::writeBytes(folder + QStringLiteral("/w%1.dat").arg(week),
                           uitest::teamFile("4127", "ФК Заречье", "0" + std::to_string(week) + ".07.2025", squad));
    }
    page()->setFolderDialog([folder](QWidget *, const QString &) { return std::optional<QString>(folder); });
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(shown.wait(20000));
    page()->setView(HistoryPage::View::Player);
    // findPlayer looks the player up by id 2 and gives his index, which showPlayer takes.
    page()->showPlayer(*page()->season()->findPlayer(2));

    // Collects the points of each series a chart shows. Each series is one run without a break.
    const auto runs = [this](const char *chart) {
        QList<QList<QPointF>> lines;
        for (QLineSeries *s : child<LineChart>(chart)->shownSeries())
            lines << s->points();
        return lines;
    };
    // The expected point for a day of July 2025, with x in the chart's milliseconds.
    const auto at = [](int day, double value) {
        return QPointF(static_cast<qreal>(LineChart::msecsOf(QDate(2025, 7, day))), value);
    };
    // Rating splits into two runs at day 3, when he was away: days 1–2 and days 4–5.
    QCOMPARE(runs("PlayerRatingChart"),
             (QList<QList<QPointF>>{{at(1, 61.5), at(2, 62.5)}, {at(4, 64.5), at(5, 65.5)}}));
    // Value splits at day 3 too. Day 5 is dropped because its figure is no number, so the second
    // run holds only day 4.
    QCOMPARE(runs("PlayerValueChart"), (QList<QList<QPointF>>{{at(1, 1000), at(2, 2000)}, {at(4, 4000)}}));
    // The squad had him too, then not: one player fewer in week 3.
    QCOMPARE(runs("SquadPlayersChart"), (QList<QList<QPointF>>{{at(1, 2), at(2, 2), at(3, 1), at(4, 2), at(5, 2)}}));
    // The title counts him in 4 of the 5 snapshots.
    QVERIFY(child<QLabel>("PlayerTitle")->text().contains(QStringLiteral("4 из 5")));
}

void HistoryTest::skillsTickedAreDrawnAndHisGroupsImportantOnesComeFirst()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    const Season &season = sampleSeason();
    const auto skillsShown = [this] {
        QStringList names;
        for (QLineSeries *s : child<LineChart>("PlayerSkillsChart")->shownSeries())
            names << s->name();
        return names;
    };
    // The skills drawn as important for a group are those that PositionSkillColours paints
    // clGreen. It takes a 1-based skill number, hence k + 1. Names are built with an explicit
    // length from skillNameUtf8.
    const auto important = [](char group) {
        QStringList names;
        for (int k = 0; k < kSkillCount; ++k)
            if (PositionSkillColours(k + 1, group) == clGreen)
                names << QString::fromUtf8(skillNameUtf8(k).data(), static_cast<qsizetype>(skillNameUtf8(k).size()));
        return names;
    };

    // A goalkeeper, then a forward: each group's green skills, ticked.
    const QString keeper = QStringLiteral("Кирилл Громыхалов"), forward = QStringLiteral("Артём Полынцев");
    // The goalkeeper's lines must be exactly the 'K' set, and the forward's exactly the 'W' set.
    page()->showPlayer(playerNamed(season, keeper));
    QCOMPARE(skillsShown(), important('K'));
    page()->showPlayer(playerNamed(season, forward));
    QCOMPARE(skillsShown(), important('W'));
    // The two sets differ, so switching player really changes the lines; equal sets would prove
    // nothing.
    QVERIFY(important('W') != important('K'));

    // A skill ticked is drawn with his figures; one unticked goes.
    const int extra = [&] {
        for (int k = 0; k < kSkillCount; ++k)
            if (PositionSkillColours(k + 1, 'W') != clGreen)
                return k;
        return -1;
    }();
    // Box names are 1-based, so skill index k is SkillBox(k + 1).
    auto *box = child<QCheckBox>(QStringLiteral("SkillBox%1").arg(extra + 1).toLatin1().constData());
    QVERIFY(!box->isChecked());
    // The click lands 5 pixels from the box's left edge at mid-height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(skillsShown().contains(box->text()));
    const std::vector<SeriesPoint> points = season.series(playerNamed(season, forward));
    // The new line's points are his skill figures in date order, one per date.
    for (QLineSeries *s : child<LineChart>("PlayerSkillsChart")->shownSeries()) {
        if (s->name() != box->text())
            continue;
        QCOMPARE(s->count(), static_cast<int>(points.size()));
        for (int i = 0; i < s->count(); ++i)
            QCOMPARE(s->at(i).y(),
                     static_cast<double>(
                         *points[static_cast<std::size_t>(i)].skills[static_cast<std::size_t>(extra)].number));
    }
    // Another forward keeps the ticks; a goalkeeper starts from his own.
    page()->showPlayer(playerNamed(season, QStringLiteral("Любомир Шиповников")));
    QVERIFY(skillsShown().contains(box->text()));
    page()->showPlayer(playerNamed(season, keeper));
    QCOMPARE(skillsShown(), important('K'));
    // Nothing ticked: no line.
    for (int k = 0; k < kSkillCount; ++k)
        child<QCheckBox>(QStringLiteral("SkillBox%1").arg(k + 1).toLatin1().constData())->setChecked(false);
    QVERIFY(skillsShown().isEmpty());
}

void HistoryTest::pointsShowTheirFiguresOnHover()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    const Season &season = sampleSeason();
    const int who = playerNamed(season, QStringLiteral("Кирилл Моховиков"));
    page()->showPlayer(who);
    const std::vector<SeriesPoint> points = season.series(who);

    const auto *rating = child<LineChart>("PlayerRatingChart");
    QLineSeries *line = rating->shownSeries().front();
    // Near the third point, a little off it: that point's figure.
    const QPointF third = line->at(2);
    const QString expected = QStringLiteral("РУ\n29.07.2025: ") + platform::fromCp1251(points[2].rating.text);
    // A point one hour later (3600 × 1000 ms) and 0.05 higher still resolves to the third point,
    // so the text names its date and rating.
    QCOMPARE(rating->toolTipAt(line, third + QPointF(3600 * 1000.0, 0.05)), expected);
    // Emitting the series' hovered signal stands for the mouse on the line. true shows the tooltip
    // and false hides it.
    emit line->hovered(third, true);
    QTRY_COMPARE(QToolTip::text(), expected);
    emit line->hovered(third, false);
    QTRY_VERIFY(!QToolTip::isVisible());

    // The mouse itself near a point, not on the line: its figure, and none
    // once the mouse is away from every point.
    auto *view = const_cast<LineChart *>(rating);
    // Maps a data value to viewport pixels: chart position, then scene, then view.
    const auto viewportPoint = [view, line](QPointF value) {
        return view->mapFromScene(view->chart()->mapToScene(view->chart()->mapToPosition(value, line)));
    };
    // Three pixels right of the point and four up: near it, but not on it.
    const QPoint near = viewportPoint(third) + QPoint(3, -4);
    QCOMPARE(view->pointToolTipAt(near), expected);
    QTest::mouseMove(view->viewport(), near);
    QTRY_COMPARE(QToolTip::text(), expected);
    // The mouse at rest there: the view's own tooltip event keeps it (the
    // chart's scene would hide it, having no tooltip of its own).
    QHelpEvent rest(QEvent::ToolTip, near, view->viewport()->mapToGlobal(near));
    QCoreApplication::sendEvent(view->viewport(), &rest);
    // A short wait lets any hiding take effect before the check.
    QTest::qWait(20);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    // Halfway between the third and fourth points and 30 pixels lower: away from both points and
    // off the line.
    const QPoint away = (viewportPoint(line->at(2)) + viewportPoint(line->at(3))) / 2 + QPoint(0, 30);
    QVERIFY(view->pointToolTipAt(away).isEmpty());
    QTest::mouseMove(view->viewport(), away);
    QTRY_VERIFY(!QToolTip::isVisible());

    // Money as the tables write it.
    const auto *value = child<LineChart>("PlayerValueChart");
    QLineSeries *values = value->shownSeries().front();
    // The value chart's tooltip adds the dots with AddDots, as the tables write money.
    QCOMPARE(value->toolTipAt(values, values->at(0)),
             QStringLiteral("Стоимость\n15.07.2025: ") + platform::fromCp1251(AddDots(points[0].value.text)));
}

void HistoryTest::searchAndGroupFilterTheList_data()
{
    QTest::addColumn<QString>("search");
    // The combo's entries: 0 is everyone, 1 to 4 are goalkeepers, defenders, midfielders and
    // forwards. The positions list the codes each entry keeps.
    QTest::addColumn<int>("group"); // the filter's entry
    QTest::addColumn<QString>("positions");
    QTest::newRow("everyone") << "" << 0 << "";
    QTest::newRow("goalkeepers") << "" << 1 << "GK";
    QTest::newRow("defenders") << "" << 2 << "LD CD RD";
    QTest::newRow("midfielders") << "" << 3 << "LM CM RM";
    QTest::newRow("forwards") << "" << 4 << "FW";
    // The search ignores case.
    QTest::newRow("a name in another case") << "мохов" << 0 << "";
    QTest::newRow("a name and a group") << "ов" << 1 << "GK";
}

void HistoryTest::searchAndGroupFilterTheList()
{
    QFETCH(QString, search);
    QFETCH(int, group);
    QFETCH(QString, positions);
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    child<QComboBox>("PlayerGroup")->setCurrentIndex(group);
    child<QLineEdit>("PlayerSearch")->setText(search);

    const Season &season = sampleSeason();
    // SkipEmptyParts turns "" into an empty list, which the count below takes as every position.
    const QStringList codes = positions.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int expected = 0;
    // The expected count is computed from the core season with the same two rules, position and a
    // case-insensitive name match, so the test does not hard-code the list's size.
    for (const SeasonPlayer &p : season.players())
        if ((codes.isEmpty() || codes.contains(QString::fromStdString(p.position))) &&
            platform::fromCp1251(p.name).contains(search, Qt::CaseInsensitive))
            ++expected;
    // Guards that each row expects some players, so a list that is wrongly empty cannot pass.
    QVERIFY(expected > 0);
    QCOMPARE(rows("PlayerGrid"), expected);
    for (int r = 1; r <= expected; ++r)
        QVERIFY(codes.isEmpty() || codes.contains(cell("PlayerGrid", 1, r)));

    // An id: its player, by the start of the number.
    const SeasonPlayer &someone = season.players()[3];
    // The group is reset to everyone first, so the line filter does not hide him.
    child<QComboBox>("PlayerGroup")->setCurrentIndex(0);
    child<QLineEdit>("PlayerSearch")->setText(QString::number(someone.id));
    QCOMPARE(rows("PlayerGrid"), 1);
    QCOMPARE(cell("PlayerGrid", 2, 1), QString::number(someone.id));
    QCOMPARE(cell("PlayerGrid", 0, 1), platform::fromCp1251(someone.name));
}

void HistoryTest::theSquadChartsFollowTheDates()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Squad);
    const Season &season = sampleSeason();
    const std::vector<SquadPoint> squad = season.squadSeries();
    // One squad point per date, twelve in all.
    QCOMPARE(squad.size(), std::size_t(12));
    const struct {
        const char *chart;
        std::function<double(const SquadPoint &)> value;
    } charts[] = {
        {"SquadRatingChart", [](const SquadPoint &p) { return static_cast<double>(*p.averageRating); }},
        {"SquadValueChart", [](const SquadPoint &p) { return static_cast<double>(*p.totalValue); }},
        {"SquadSalaryChart", [](const SquadPoint &p) { return static_cast<double>(*p.totalSalary); }},
        {"SquadPlayersChart", [](const SquadPoint &p) { return static_cast<double>(p.players); }},
    };
    for (const auto &c : charts) {
        const std::vector<QLineSeries *> series = child<LineChart>(c.chart)->shownSeries();
        QCOMPARE(series.size(), std::size_t(1));
        QCOMPARE(series.front()->count(), 12);
        for (int k = 0; k < 12; ++k)
            QCOMPARE(series.front()->at(k).y(), c.value(squad[static_cast<std::size_t>(k)]));
    }
    const QList<QPointF> players = child<LineChart>("SquadPlayersChart")->shownSeries().front()->points();
    // Index 2 is 15.07.2025 with 31 players, and index 8 is 26.08.2025 with 29. These match rows 3
    // and 9 of the snapshot table.
    QCOMPARE(players[2].y(), 31.0);
    QCOMPARE(players[8].y(), 29.0);
    const auto *average = child<LineChart>("SquadRatingChart");
    // The point passed only gives the first date's x. The text shows the rating chart's own figure
    // at that date, with two decimals and a comma.
    QCOMPARE(average->toolTipAt(average->shownSeries().front(), players[0]),
             QStringLiteral("Средний РУ\n01.07.2025: 59,67"));
}

void HistoryTest::aLoadRunsOnAWorkerAndCanBeCancelled()
{
    openSampleSeason();
    // The season shown before, kept so the checks below can tell whether it was replaced.
    const std::shared_ptr<const Season> first = page()->season();

    // A bigger season: the call returns at once, the season comes later.
    const QString big = m_dir->filePath(QStringLiteral("big"));
    QVERIFY(QDir().mkpath(big));
    std::vector<PlayerLine> squad;
    // 3000 players over 12 weeks, so the load lasts long enough to be seen while running.
    for (int i = 0; i < 3000; ++i)
        squad.push_back({std::to_string(1000 + i), "Игрок", "CM", "1000", "50.5", "100", skillTexts(50, 0)});
    for (int w = 0; w < 12; ++w)
        uitest::writeBytes(
            big + QStringLiteral("/w%1.dat").arg(w, 2, 10, QLatin1Char('0')),
            uitest::teamFile("4127", "ФК Заречье",
                             QStringLiteral("%1.08.2025").arg(w + 1, 2, 10, QLatin1Char('0')).toStdString(), squad));
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    // loadFolder returns at once and the page reports loading.
    page()->loadFolder(big);
    QVERIFY(page()->loading());
    // The season pointer is unchanged while the worker runs.
    QCOMPARE(page()->season(), first); // nothing yet: the load is not on this thread
    QVERIFY(child("HistoryProgress")->isVisible());
    QVERIFY(child("HistoryCancelButton")->isVisible());
    // While loading, the progress bar and cancel button replace the status line.
    QVERIFY(!child("HistoryStatus")->isVisible());

    // Cancelled: the page keeps the season it had, and says so. (A click,
    // not a mouse event, which would let the event loop deliver the season.)
    child<QPushButton>("HistoryCancelButton")->click();
    QVERIFY(!page()->loading());
    QVERIFY(!child("HistoryProgress")->isVisible());
    QVERIFY(!child("HistoryCancelButton")->isVisible());
    QCOMPARE(child<QLabel>("HistoryStatus")->text(), QStringLiteral("Загрузка сезона отменена."));
    // After waiting for the worker and 50 ms of events, no seasonShown came, so a cancelled load's
    // result is dropped even if it finished.
    page()->waitForWorkers();
    QTest::qWait(50);
    QCOMPARE(shown.count(), 0);
    // The page keeps the season it had, the sample's twelve dates.
    QCOMPARE(page()->season(), first);
    QCOMPARE(rows("SnapshotGrid"), 12);

    // The same folder again, left to run: its season comes.
    page()->loadFolder(big);
    QVERIFY(shown.wait(30000));
    QCOMPARE(rows("SnapshotGrid"), 12);
    // Column 1 is the player count of the big season.
    QCOMPARE(cell("SnapshotGrid", 1, 1), QStringLiteral("3000"));
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::aSecondLoadReplacesTheFirst()
{
    const QString other = m_dir->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    const std::vector<PlayerLine> squad{{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)}};
    uitest::writeBytes(other + QStringLiteral("/a.dat"), uitest::teamFile("4127", "ФК Заречье", "01.01.2030", squad));
    uitest::writeBytes(other + QStringLiteral("/b.dat"), uitest::teamFile("4127", "ФК Заречье", "01.02.2030", squad));

    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    // Two loads started back to back. The second replaces the first, and only one season is shown.
    page()->loadFolder(kSeasonFolder);
    page()->loadFolder(other);
    QVERIFY(shown.wait(20000));
    page()->waitForWorkers();
    QTest::qWait(50);
    // Even after both workers are done, the signal came once, for the second folder.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(rows("SnapshotGrid"), 2);
    // Its second date, 01.02.2030, is row 2.
    QCOMPARE(cell("SnapshotGrid", 0, 2), QStringLiteral("01.02.2030"));
}

void HistoryTest::errorsAreShownOnThePage_data()
{
    // The folder is looked up under the test's own temporary folder. "missing" is never created.
    QTest::addColumn<QString>("folder"); // under the test's own folder
    QTest::addColumn<QString>("status");
    QTest::newRow("no such folder") << "missing"
                                    << "Не удалось прочитать папку ";
    QTest::newRow("no team files") << "empty"
                                   << "Здесь нет файлов команды (.dat, .zip).";
    QTest::newRow("no file taken") << "bad"
                                   << "Ни один файл не вошёл в сезон: причины в списке.";
}

void HistoryTest::errorsAreShownOnThePage()
{
    QFETCH(QString, folder);
    QFETCH(QString, status);
    // Both folders are made for every row. "empty" holds only a .txt file, and "bad" a .dat file
    // that is no team file.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("empty"))));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("bad"))));
    uitest::writeBytes(m_dir->filePath(QStringLiteral("empty/notes.txt")), "not a team file");
    uitest::writeBytes(m_dir->filePath(QStringLiteral("bad/x.dat")), "not a team file");

    const QString path = m_dir->filePath(folder);
    page()->setFolderDialog([path](QWidget *, const QString &) { return std::optional<QString>(path); });
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    // Waits until the load ends, up to 20 seconds. No season may be shown, so the test polls
    // loading() instead of waiting for the signal.
    QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
    auto *label = child<QLabel>("HistoryStatus");
    QVERIFY(label->isVisible());
    // startsWith, because the message may go on after the fixed part, for example with the
    // folder's path.
    QVERIFY2(label->text().startsWith(status), qPrintable(label->text()));
    // Errors are written in dark red, RGB(128, 0, 0).
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // Nothing escaped to the top-level report.
    QVERIFY(m_boxes->boxes.empty());
    // Only for the bad folder: no dates, and its file is listed as left out with the reason.
    if (folder == QStringLiteral("bad")) {
        QCOMPARE(rows("SnapshotGrid"), 0);
        QCOMPARE(rows("LeftOutGrid"), 1);
        QCOMPARE(cell("LeftOutGrid", 1, 1), QStringLiteral("Неверный файл команды"));
    }
}

void HistoryTest::foldersAndTeamFilesDroppedAreLoaded_data()
{
    // A drop is taken when it is one folder or only team files. Any other file, or a folder mixed
    // with a file, refuses the whole drop.
    QTest::addColumn<QStringList>("dropped"); // under the sample season's folder; "" is the folder itself
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("dates");
    QTest::newRow("the folder") << QStringList{""} << true << 12;
    QTest::newRow("three team files") << QStringList{"week01.dat", "week05.zip", "week12.dat"} << true << 3;
    QTest::newRow("one team file") << QStringList{"week02.dat"} << true << 1;
    QTest::newRow("a file of another kind") << QStringList{"make_season.py"} << false << 0;
    QTest::newRow("team files and another") << QStringList{"week01.dat", "make_season.py"} << false << 0;
    QTest::newRow("a folder and a file") << QStringList{"", "week01.dat"} << false << 0;
}

void HistoryTest::foldersAndTeamFilesDroppedAreLoaded()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, taken);
    QFETCH(int, dates);
    QList<QUrl> urls;
    // An empty name stands for the sample folder itself; other names are files in it.
    for (const QString &name : dropped)
        urls << QUrl::fromLocalFile(name.isEmpty() ? kSeasonFolder : kSeasonFolder + QLatin1Char('/') + name);
    QMimeData data;
    data.setUrls(urls);

    pages()->setActivePage(static_cast<int>(Page::History));
    // The drag-enter event is sent straight to the page. Whether it is accepted tells whether the
    // page takes the drop.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page(), &enter);
    QCOMPARE(enter.isAccepted(), taken);
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    // The drop is sent even when the enter event was refused, so the page must ignore it on its
    // own.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page(), &drop);
    // A refused drop starts no load: nothing is loading and no season is shown after 50 ms.
    if (!taken) {
        QTest::qWait(50);
        QVERIFY(!page()->loading());
        QCOMPARE(shown.count(), 0);
        return;
    }
    // A drop that is taken loads as the dialog would: three files give three dates, one file gives
    // one.
    QVERIFY(shown.wait(20000));
    QCOMPARE(rows("SnapshotGrid"), dates);
}

void HistoryTest::thePageIsUsableAtTheDesignSizeAndUsesTheRoom()
{
    openSampleSeason();
    // The window is at its design size, 482 × 534.
    QCOMPARE(m_form->size(), QSize(482, 534));
    const QRect area = page()->rect();
    QVERIFY2(area.width() >= 430 && area.height() >= 450,
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    // A widget counts as inside when it is visible and its whole rectangle lies within the page.
    const auto inside = [this](const char *name) {
        QWidget *w = child(name);
        return w->isVisible() &&
               QRect(QPoint(0, 0), page()->size()).contains(QRect(w->mapTo(page(), QPoint(0, 0)), w->size()));
    };
    // The dates: all twelve rows in sight, the files left out under them.
    page()->setView(HistoryPage::View::Snapshots);
    for (const char *name :
         {"HistoryOpenButton", "HistoryStatus", "SnapshotGrid", "CompareSelectedButton", "LeftOutGrid"})
        QVERIFY2(inside(name), name);
    auto *grid = child<StringGrid>("SnapshotGrid");
    // The cell of the last column (5) in the last row (12) lies within the viewport, so all twelve
    // rows and every column are in sight without scrolling.
    QVERIFY(grid->viewport()->rect().contains(grid->cellRect(5, 12)));
    // A player: the list and a chart whole, the others below it.
    page()->setView(HistoryPage::View::Player);
    page()->showPlayer(0);
    for (const char *name : {"PlayerSearch", "PlayerGroup", "PlayerGrid", "PlayerTitle", "PlayerCharts"})
        QVERIFY2(inside(name), name);
    QVERIFY(child("PlayerGrid")->width() >= 140);
    QVERIFY(child("PlayerCharts")->width() >= 260);
    // The charts' scroll area is at least as tall as one chart, so a whole chart is in view.
    QVERIFY(child("PlayerCharts")->height() >= child("PlayerRatingChart")->height());
    // The skill boxes in as many columns as their captions leave room for,
    // every one whole in the charts' view (none under the tab bar).
    const auto boxesWhole = [this] {
        auto *view = child<QScrollArea>("PlayerCharts")->viewport();
        for (int k = 1; k <= kSkillCount; ++k) {
            QWidget *box = child(qPrintable(QStringLiteral("SkillBox%1").arg(k)));
            if (box->mapTo(view, QPoint(box->width(), 0)).x() > view->width())
                return false;
        }
        return true;
    };
    QVERIFY(boxesWhole());

    // Enlarged, the charts stand side by side and grow.
    const int chartWidth = child("PlayerRatingChart")->width();
    // Enlarged to 1280 × 900, the window's layout rearranges. The checks below poll while the
    // resize settles.
    m_form->resize(1280, 900);
    QTRY_COMPARE(m_form->size(), QSize(1280, 900));
    QTRY_VERIFY(child("PlayerRatingChart")->width() > chartWidth);
    QVERIFY(child("PlayerValueChart")->x() > child("PlayerRatingChart")->x());
    // Side by side: the same y and a greater x.
    QCOMPARE(child("PlayerValueChart")->y(), child("PlayerRatingChart")->y());
    // The skill boxes take more than two columns when the room allows.
    QVERIFY(child<platform::ColumnsBox>("SkillBoxes")->columns() > 2);
    QTRY_VERIFY(boxesWhole());
    page()->setView(HistoryPage::View::Squad);
    QTRY_VERIFY(child("SquadValueChart")->isVisible());
    QVERIFY(child("SquadValueChart")->x() > child("SquadRatingChart")->x());

    // Back at the design size, the squad charts stack again: value below rating.
    m_form->resize(482, 534);
    QTRY_COMPARE(m_form->size(), QSize(482, 534));
    QTRY_VERIFY(child("SquadValueChart")->y() > child("SquadRatingChart")->y());
}

// Ivan (GK) and Pyotr (FW) over three weeks. Ivan in week 2: rating
// 50.0 -> 50.5, value +50 000, salary -1 000, Навесы +1, Удар -1, Реакция
// (вр) +2; week 3 as week 2. Pyotr away in week 2; in week 3 against week 1:
// rating -0.5, value -100 000, Удар +3.
void HistoryTest::openTrainingSeason()
{
    const QString folder = m_dir->filePath(QStringLiteral("training"));
    QVERIFY(QDir().mkpath(folder));
    // Three weekly dates, one per file.
    const std::string dates[] = {"01.07.2025", "08.07.2025", "15.07.2025"};
    for (int week = 0; week < 3; ++week) {
        std::vector<PlayerLine> squad;
        if (week == 0) {
            // In week 0 the goalkeeper starts with all skills at 40.
            squad.push_back({"1", "Иван Петров", "GK", "1000000", "50.0", "10000", skillTexts(40, 0)});
        } else {
            // Skill indexes 0, 2 and 21 change from 40 to 41, 39 and 42. Weeks 1 and 2 are the
            // same.
            auto skills = skillTexts(40, 0);
            skills[0] = "41";
            skills[2] = "39";
            skills[21] = "42";
            squad.push_back({"1", "Иван Петров", "GK", "1050000", "50.5", "9000", skills});
        }
        // Player 2 is in weeks 0 and 2 only, so week 2 has no file line for him.
        if (week == 0)
            squad.push_back({"2", "Пётр Сидоров", "FW", "2000000", "60.0", "20000", skillTexts(50, 0)});
        if (week == 2) {
            auto skills = skillTexts(50, 0);
            // In week 2 his skill 2 rises from 50 to 53; his other skills stay at 50.
            skills[2] = "53";
            squad.push_back({"2", "Пётр Сидоров", "FW", "1900000", "59.5", "20000", skills});
        }
        // Files w1.dat to w3.dat.
        uitest::writeBytes(folder + QStringLiteral("/w%1.dat").arg(week + 1),
                           uitest::teamFile("4127", "ФК Заречье", dates[week], squad));
    }
    loadAndWait(folder);
}

void HistoryTest::loadAndWait(const QString &folder)
{
    // Ctrl+H, its dialog answered: the page in view with the season on it.
    page()->setFolderDialog([folder](QWidget *, const QString &) { return std::optional<QString>(folder); });
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(shown.wait(20000));
    QVERIFY(page()->isVisible());
}

QString HistoryTest::gridCell(const char *grid, int col, int row) const
{
    // Same reading as cell(), for the grids with a frozen column.
    const QAbstractItemModel *model = child<platform::FrozenColumnGrid>(grid)->model();
    if (row == 0)
        return model->headerData(col, Qt::Horizontal).toString();
    if (row > model->rowCount())
        return QStringLiteral("<no row %1>").arg(row);
    return model->data(model->index(row - 1, col)).toString();
}

void HistoryTest::aPlayersProgressShowsEachChangeSinceHisDateBefore()
{
    openTrainingSeason();
    page()->setView(HistoryPage::View::Player);
    child<QLineEdit>("PlayerSearch")->setText(QStringLiteral("Иван"));
    clickRow("PlayerGrid", 1);
    page()->setView(HistoryPage::View::Progress);
    QVERIFY(child<QLabel>("ProgressTitle")->text().startsWith(QStringLiteral("Иван Петров, GK")));

    using M = ui::PlayerProgressModel;
    // Columns are FirstSkill plus the skill index, matching the indexes changed in
    // openTrainingSeason: 0, 2 and 21.
    const int navesy = M::FirstSkill, udar = M::FirstSkill + 2, reaction = M::FirstSkill + 21;
    // Three rows, one per date he was in the squad.
    QCOMPARE(gridRows("PlayerProgressGrid"), 3);
    // The first row has no change suffix. The second shows each change in brackets. The third
    // equals the second and shows no suffix. The skill ups are empty on the first row, 2 on the
    // second (two skills rose) and 0 on the third.
    const struct {
        int col;
        QString header, first, second, third;
    } cases[] = {
        {M::Date, "Дата", "01.07.2025", "08.07.2025", "15.07.2025"},
        {M::Rating, "РУ", "50,0", "50,5 (+0,5)", "50,5"},
        {M::Value, "Стоимость", "1.000.000", "1.050.000 (+50.000)", "1.050.000"},
        {M::Salary, "Зарплата", "10.000", "9.000 (-1.000)", "9.000"},
        {navesy, "Навесы", "40", "41 (+1)", "41"},
        {udar, "Удар", "40", "39 (-1)", "39"},
        {reaction, "Реакция (вр)", "40", "42 (+2)", "42"},
        {M::FirstSkill + 5, "Опека", "40", "40", "40"},
        {M::SkillUps, "Апов", "", "2", "0"},
    };
    for (const auto &c : cases) {
        QCOMPARE(gridCell("PlayerProgressGrid", c.col, 0), c.header);
        QCOMPARE(gridCell("PlayerProgressGrid", c.col, 1), c.first);
        QCOMPARE(gridCell("PlayerProgressGrid", c.col, 2), c.second);
        QCOMPARE(gridCell("PlayerProgressGrid", c.col, 3), c.third);
    }
    // The goalkeeper's skills named in the skills page's colours for him.
    const QAbstractItemModel *model = child<platform::FrozenColumnGrid>("PlayerProgressGrid")->model();
    // Skill index 21 is skill number 22. Its header takes the colour PositionSkillColours gives it
    // for 'K'.
    QCOMPARE(model->headerData(reaction, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             platform::toQColor(PositionSkillColours(22, 'K')));

    // Pyotr, away in week 2: his week 3 against his week 1.
    page()->showPlayer(*page()->season()->findPlayer(2));
    QCOMPARE(gridRows("PlayerProgressGrid"), 2);
    QCOMPARE(gridCell("PlayerProgressGrid", M::Date, 2), QStringLiteral("15.07.2025"));
    QCOMPARE(gridCell("PlayerProgressGrid", M::Rating, 2), QStringLiteral("59,5 (-0,5)"));
    QCOMPARE(gridCell("PlayerProgressGrid", M::Value, 2), QStringLiteral("1.900.000 (-100.000)"));
    QCOMPARE(gridCell("PlayerProgressGrid", udar, 2), QStringLiteral("53 (+3)"));
    QCOMPARE(gridCell("PlayerProgressGrid", M::SkillUps, 2), QStringLiteral("1"));
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::theSquadsProgressCountsEachLine()
{
    openTrainingSeason();
    // The squad's progress is not built until a view needs it.
    QVERIFY(!page()->buildingProgress()); // built when a view needs it
    page()->setView(HistoryPage::View::Progress);
    // Setting the view starts the build at once; QTRY then waits for the worker to finish.
    QVERIFY(page()->buildingProgress());
    QTRY_VERIFY(!page()->buildingProgress());
    using M = ui::SquadProgressModel;
    // The group numbers as column() takes them: 0 is all players, 1 goalkeepers, 4 forwards.
    const int all = 0, keepers = 1, forwards = 4;
    QCOMPARE(gridRows("SquadProgressGrid"), 3);
    // The header of the goalkeepers' gained column.
    QCOMPARE(gridCell("SquadProgressGrid", M::column(keepers, M::Gained), 0), QStringLiteral("Вр.: рост"));
    const struct {
        int group;
        M::Part part;
        QString first, second, third;
    } cases[] = {
        // Nobody has a date before the first; nobody of the line, nothing.
        {all, M::Players, "", "1", "1"},
        {all, M::Gained, "", "3", "3"},
        {all, M::Lost, "", "-1", "0"},
        {keepers, M::Players, "", "1", "0"},
        {keepers, M::Gained, "", "3", "0"},
        {keepers, M::Lost, "", "-1", "0"},
        {forwards, M::Players, "", "", "1"},
        {forwards, M::Gained, "", "", "3"},
        {forwards, M::Lost, "", "", "0"},
    };
    for (const auto &c : cases) {
        const int col = M::column(c.group, c.part);
        QCOMPARE(gridCell("SquadProgressGrid", col, 1), c.first);
        QCOMPARE(gridCell("SquadProgressGrid", col, 2), c.second);
        QCOMPARE(gridCell("SquadProgressGrid", col, 3), c.third);
    }
    // Column 0 holds the date.
    QCOMPARE(gridCell("SquadProgressGrid", 0, 3), QStringLiteral("15.07.2025"));
}

void HistoryTest::progressCellsTakeTheSchemesColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void HistoryTest::progressCellsTakeTheSchemesColours()
{
    QFETCH(bool, dark);
    openTrainingSeason();
    page()->showPlayer(*page()->season()->findPlayer(1));
    page()->setView(HistoryPage::View::Progress);
    QTRY_VERIFY(!page()->buildingProgress());
    // The scheme is applied after the tables are built, so the cells must follow the scheme when
    // they are drawn.
    platform::applyScheme(dark ? platform::Scheme::Dark : platform::Scheme::Light);
    using M = ui::PlayerProgressModel;
    auto *grid = child<platform::FrozenColumnGrid>("PlayerProgressGrid");
    // With no selection, its highlight does not cover the colours sampled below.
    grid->clearSelection();
    // A rise on green, a fall on red, a salary's fall on green (less is
    // better), no change on the cells' own colour: as the scheme shows them.
    const struct {
        int col;
        QColor background;
    } cases[] = {
        {M::Rating, platform::shown(PaleGreen)},  {M::Value, platform::shown(PaleGreen)},
        {M::Salary, platform::shown(PaleGreen)},  {M::FirstSkill, platform::shown(PaleGreen)},
        {M::FirstSkill + 2, platform::shown(PaleRed)}, {M::FirstSkill + 5, platform::shown(QColor(Qt::white))},
    };
    for (const auto &c : cases) {
        // Model row 1 is the second date, the row with the changes.
        const QModelIndex index = grid->model()->index(1, c.col);
        grid->scrollTo(index);
        // Processing events lets the scrolled viewport repaint before it is grabbed.
        QApplication::processEvents();
        // The cell is shrunk by one pixel to keep the grid lines out. The pixel sampled near its
        // bottom-right corner stays clear of the text.
        const QRect cell = grid->visualRect(index).adjusted(1, 1, -1, -1);
        const QImage image = grid->viewport()->grab().toImage();
        const QColor corner = image.pixelColor(cell.right() - 1, cell.bottom() - 1);
        // A tolerance of 3 per channel allows for small differences in the drawn colour.
        QVERIFY2(uitest::near(corner, c.background, 3),
                 qPrintable(QStringLiteral("column %1: %2").arg(c.col).arg(corner.name())));
    }
    // The squad's table: points gained green, lost red.
    auto *squad = child<platform::FrozenColumnGrid>("SquadProgressGrid");
    squad->clearSelection();
    // In the squad table's first data row, all players' points gained are green (3) and points
    // lost are red (-1).
    for (const auto &[col, background] : {std::pair(ui::SquadProgressModel::column(0, ui::SquadProgressModel::Gained),
                                                    platform::shown(PaleGreen)),
                                          std::pair(ui::SquadProgressModel::column(0, ui::SquadProgressModel::Lost),
                                                    platform::shown(PaleRed))}) {
        const QModelIndex index = squad->model()->index(1, col);
        squad->scrollTo(index);
        QApplication::processEvents();
        const QRect cell = squad->visualRect(index).adjusted(1, 1, -1, -1);
        const QColor corner = squad->viewport()->grab().toImage().pixelColor(cell.right() - 1, cell.bottom() - 1);
        QVERIFY2(uitest::near(corner, background, 3), qPrintable(corner.name()));
    }
    // The light scheme is restored, so the next test starts light.
    platform::applyScheme(platform::Scheme::Light);
}

void HistoryTest::progressTablesCopyAndSaveAsCsv()
{
    openTrainingSeason();
    page()->showPlayer(*page()->season()->findPlayer(1));
    page()->setView(HistoryPage::View::Progress);
    QTRY_VERIFY(!page()->buildingProgress());
    auto *grid = child<platform::FrozenColumnGrid>("PlayerProgressGrid");
    grid->setFocus();
    // Row 1 is the second date, the one with the changes.
    grid->selectRow(1);

    // Ctrl+C: the row under the header, tab-separated, as a spreadsheet takes it.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // The first line of the clipboard is the header and the second the selected row, with tabs
    // between cells.
    const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QVERIFY2(copied.size() >= 2, qPrintable(copied.join(QLatin1Char('|'))));
    QVERIFY(copied[0].startsWith(QStringLiteral("Дата\tРУ\tСтоимость\tЗарплата\tНавесы\t")));
    QVERIFY2(copied[1].startsWith(QStringLiteral("08.07.2025\t50,5 (+0,5)\t1.050.000 (+50.000)\t9.000 (-1.000)\t41 (+1)\t")),
             qPrintable(copied[1]));
    // Ctrl+Shift+C: for a forum, each change in the colour of its meaning.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString forum = QApplication::clipboard()->text();
    // Forum markup: a rise in green, no change plain, a fall in red, each cell in [td].
    QVERIFY2(forum.contains(QStringLiteral("[td][color=green]41 (+1)[/color][/td][td]40[/td][td][color=red]39 (-1)[/color][/td]")),
             qPrintable(forum));

    // Ctrl+S in the progress view: the table as csv, under the name of the
    // club, the player and the dates.
    QString suggested;
    const QString target = m_dir->filePath(QStringLiteral("ivan.csv"));
    // Replaces the save dialog. It records the suggested name and answers the target path with the
    // csv filter from the filters offered.
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &name) {
        suggested = name;
        return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filters.filter(QStringLiteral("*.csv")).front()});
    });
    // Ctrl+S on the window saves the table of the current progress view.
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_boxes->boxes.empty());
    QVERIFY2(suggested.endsWith(QStringLiteral("ФК Заречье Иван Петров 01.07.2025 - 15.07.2025")), qPrintable(suggested));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines end with CRLF.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Splitting five pieces means three CRLFs inside and one at the end, after the last date.
    QCOMPARE(lines.size(), 5); // header, three dates, the end of the last line
    QVERIFY(lines[0].startsWith(QStringLiteral("Дата,РУ,Стоимость,Зарплата,Навесы,Игра головой,")));
    QVERIFY(lines[0].endsWith(QStringLiteral(",Апов")));
    // "50,5 (+0,5)" contains commas and is quoted. Figures with dots have none and are not quoted.
    QVERIFY2(lines[2].startsWith(QStringLiteral("08.07.2025,\"50,5 (+0,5)\",1.050.000 (+50.000),9.000 (-1.000),41 (+1),40,39 (-1),")),
             qPrintable(lines[2]));
    // The row ends with its skill ups, 2.
    QVERIFY(lines[2].endsWith(QStringLiteral(",2")));
    QCOMPARE(lines[4], QString());

    // The squad's table through its own button.
    const QString squadTarget = m_dir->filePath(QStringLiteral("squad.csv"));
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &) {
        return std::optional<ui::SaveChoice>(ui::SaveChoice{squadTarget, filters.filter(QStringLiteral("*.csv")).front()});
    });
    QTest::mouseClick(child("SquadProgressSaveButton"), Qt::LeftButton);
    QFile squad(squadTarget);
    QVERIFY(squad.open(QIODevice::ReadOnly));
    const QStringList squadLines = QString::fromUtf8(squad.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY(squadLines[0].startsWith(QStringLiteral("Дата,Все: с ростом,Все: рост,Все: падение,Вр.: с ростом,")));
    // On the second date, all players and the goalkeepers each count 1 player with a rise, 3
    // points gained and -1 lost.
    QVERIFY2(squadLines[2].startsWith(QStringLiteral("08.07.2025,1,3,-1,1,3,-1,")), qPrintable(squadLines[2]));
    // An empty function restores the normal save dialog for later tests.
    ui::setSaveFileFunction({});
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::theRankingSortsFiltersAndOpensAPlayersProgress()
{
    openSampleSeason();
    const Season &season = sampleSeason();
    page()->setView(HistoryPage::View::Ranking);
    // Right after the view is set, the busy sign shows while the ranking is built on its worker.
    QVERIFY(child("RankingBusy")->isVisible());
    QTRY_VERIFY(!page()->buildingProgress());
    QVERIFY(!child("RankingBusy")->isVisible());
    // The status counts every player of the season.
    QCOMPARE(child<QLabel>("RankingStatus")->text(), QStringLiteral("Игроков: %1").arg(season.players().size()));

    using M = ui::RankingModel;
    // The expected order comes from the core's seasonRanking and sortRanking, which give row
    // indexes. The test compares the ids shown against them.
    const std::vector<RankingRow> rows = seasonRanking(season);
    const auto shownIds = [this] {
        QStringList ids;
        for (int r = 1; r <= gridRows("RankingGrid"); ++r)
            ids << gridCell("RankingGrid", M::Id, r);
        return ids;
    };
    // Turns an order of ranking rows into player ids, kept only for one line when a line is given.
    const auto idsOf = [&](const std::vector<int> &order, std::optional<LineGroup> line = {}) {
        QStringList ids;
        for (const int r : order)
            if (!line || rows[static_cast<std::size_t>(r)].line == *line)
                ids << QString::number(season.players()[static_cast<std::size_t>(rows[static_cast<std::size_t>(r)].player)].id);
        return ids;
    };
    // At first the most skill points gained first, as the report ranks.
    QCOMPARE(shownIds(), idsOf(sortRanking(rows, RankingKey::PointsGained, true)));
    const int top = rows[static_cast<std::size_t>(sortRanking(rows, RankingKey::PointsGained, true).front())].player;
    QCOMPARE(gridCell("RankingGrid", M::Name, 1), platform::fromCp1251(season.players()[static_cast<std::size_t>(top)].name));

    // A header clicked: its column's first order (the most lost first: the
    // lowest), then the other way.
    auto *grid = child<platform::FrozenColumnGrid>("RankingGrid");
    // The column is scrolled into view first, so its header section is visible; then its centre is
    // clicked.
    const auto clickHeader = [grid](int col) {
        QHeaderView *header = grid->horizontalHeader();
        grid->scrollTo(grid->model()->index(0, col));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2));
    };
    // The first click orders the column as sortRanking(..., true) does. The second click reverses
    // it.
    clickHeader(M::Lost);
    QCOMPARE(shownIds(), idsOf(sortRanking(rows, RankingKey::PointsLost, true)));
    clickHeader(M::Lost);
    QCOMPARE(shownIds(), idsOf(sortRanking(rows, RankingKey::PointsLost, false)));
    // A new column starts again from its first order.
    clickHeader(M::PerWeek);
    QCOMPARE(shownIds(), idsOf(sortRanking(rows, RankingKey::PointsPerWeek, true)));

    // One line: its players only, in the same order.
    auto *line = child<QComboBox>("RankingLine");
    // The line is picked by its data value, so the entry's position in the combo does not matter.
    line->setCurrentIndex(line->findData(static_cast<int>(LineGroup::Defenders)));
    // The same order with only defenders kept.
    QCOMPARE(shownIds(), idsOf(sortRanking(rows, RankingKey::PointsPerWeek, true), LineGroup::Defenders));
    QVERIFY(gridRows("RankingGrid") > 0);
    for (int r = 1; r <= gridRows("RankingGrid"); ++r)
        QCOMPARE(gridCell("RankingGrid", M::Line, r), QStringLiteral("Защ."));

    // A double click on a player: his progress.
    const int who = *season.findPlayer(gridCell("RankingGrid", M::Id, 2).toInt());
    const QModelIndex second = grid->model()->index(1, M::Gained);
    grid->scrollTo(second);
    // A click and then a double click on the second row's gained cell open his progress.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    QCOMPARE(page()->view(), HistoryPage::View::Progress);
    QCOMPARE(page()->shownPlayer(), who);
    // His progress has one row per snapshot of his.
    QCOMPARE(gridRows("PlayerProgressGrid"), season.players()[static_cast<std::size_t>(who)].snapshotCount);

    // The keyboard alone: Enter on a player of the ranking.
    page()->setView(HistoryPage::View::Ranking);
    grid->setFocus();
    // Row 0 becomes current, so Enter opens the first row's player.
    grid->setCurrentIndex(grid->model()->index(0, M::Gained));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(page()->view(), HistoryPage::View::Progress);
    QCOMPARE(page()->shownPlayer(), *season.findPlayer(gridCell("RankingGrid", M::Id, 1).toInt()));
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::aNewLoadCancelsARankingBuild()
{
    // A season big enough that its ranking is still being built when the
    // test goes on.
    const QString big = m_dir->filePath(QStringLiteral("big"));
    QVERIFY(QDir().mkpath(big));
    std::vector<PlayerLine> squad;
    // 20000 players over 6 weeks, so the ranking is still being built when the checks run.
    for (int i = 0; i < 20000; ++i)
        squad.push_back({std::to_string(1000 + i), "Игрок", "CM", "1000", "50.5", "100", skillTexts(50, 0)});
    for (int w = 0; w < 6; ++w)
        uitest::writeBytes(
            big + QStringLiteral("/w%1.dat").arg(w),
            uitest::teamFile("4127", "ФК Заречье",
                             QStringLiteral("%1.08.2025").arg(w + 1, 2, 10, QLatin1Char('0')).toStdString(), squad));
    loadAndWait(big);
    // The view asks for the ranking: it is built on its worker, and the
    // page says so meanwhile.
    page()->setView(HistoryPage::View::Ranking);
    // The ranking is building and the grid is still empty.
    QVERIFY(page()->buildingProgress());
    QVERIFY(child("RankingBusy")->isVisible());
    QCOMPARE(gridRows("RankingGrid"), 0);

    // Another season loaded: the build stops, and the new one's comes.
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    page()->loadFolder(kSeasonFolder);
    // Loading another folder stops the ranking build at once, before the new season arrives.
    QVERIFY(!page()->buildingProgress());
    QVERIFY(shown.wait(20000));
    // Once the new season is shown, the ranking view builds it again; its rows are the sample's
    // players.
    QTRY_VERIFY(!page()->buildingProgress());
    QCOMPARE(gridRows("RankingGrid"), static_cast<int>(sampleSeason().players().size()));
    QVERIFY(!child("RankingBusy")->isVisible());
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::aFolderOfTwoClubsOffersBoth()
{
    // The sample folder holds a file of another club too.
    openSampleSeason();
    auto *clubs = child<QComboBox>("HistoryClub");
    QVERIFY(clubs->isVisible());
    // One entry per club with its file count, the club of most files first.
    QCOMPARE(clubs->count(), 2);
    QCOMPARE(clubs->itemText(0), QStringLiteral("«ФК Заречье» (4127), файлов: 12"));
    QCOMPARE(clubs->itemText(1), QStringLiteral("«ФК Излучина» (5310), файлов: 1"));
    QCOMPARE(clubs->currentIndex(), 0);

    // The other one chosen by the keyboard: its season is loaded as any.
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    clubs->setFocus();
    // The Down key picks the second club, and its load starts at once.
    QTest::keyClick(clubs, Qt::Key_Down);
    QVERIFY(page()->loading());
    QVERIFY(shown.wait(20000));
    QCOMPARE(rows("SnapshotGrid"), 1);
    // Column 5 holds the only file, the other club's.
    QCOMPARE(cell("SnapshotGrid", 5, 1), QStringLiteral("izluchina.dat"));
    QVERIFY(child<QLabel>("HistoryStatus")->text().startsWith(QStringLiteral("«ФК Излучина» (5310)")));
    QCOMPARE(clubs->currentIndex(), 1);
    // The chosen club is kept as its id string.
    QCOMPARE(page()->chosenClub(), std::optional<std::string>("5310"));

    // Remembered with the folder: the next run opens that club's season.
    m_form.reset();
    QCOMPARE(platform::Settings().seasonClub(), QByteArray("5310"));
    m_form = std::make_unique<TForm1>(*m_analysis);
    // A new window restores the session. openStartFiles with no files then reopens the remembered
    // folder with the remembered club.
    m_form->restoreSession();
    QVERIFY(uitest::showForm(*m_form, *m_dir));
    m_form->openStartFiles({});
    // Polls for up to 20 seconds for the reopened season.
    QTRY_VERIFY_WITH_TIMEOUT(page()->season() != nullptr, 20000);
    QCOMPARE(page()->season()->teamId(), std::string("5310"));

    // A folder of one club: no choice to offer.
    const QString one = m_dir->filePath(QStringLiteral("one"));
    QVERIFY(QDir().mkpath(one));
    const std::vector<PlayerLine> squad{{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)}};
    uitest::writeBytes(one + QStringLiteral("/a.dat"), uitest::teamFile("4127", "ФК Заречье", "01.01.2030", squad));
    loadAndWait(one);
    // With one club, the choice is hidden and no club is kept as chosen.
    QVERIFY(!child("HistoryClub")->isVisible());
    QCOMPARE(page()->chosenClub(), std::nullopt);
    // The saved folder and club are cleared, so later runs do not reopen them.
    platform::Settings().setSeasonFolder({});
    platform::Settings().setSeasonClub({});
}

void HistoryTest::chartsNameTheirLinesInAPaletteForColourBlindReaders()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    page()->showPlayer(playerNamed(sampleSeason(), QStringLiteral("Артём Полынцев")));
    // Nine skills ticked: nine lines named in the legend, in the order of
    // the skills; eight colours, then the first again, dashed.
    std::uint32_t nine = 0;
    for (int k = 0; k < 9; ++k)
        nine |= 1U << k;
    page()->setTickedSkills(nine);
    auto *skills = child<LineChart>("PlayerSkillsChart");
    QStringList names;
    for (int k = 0; k < 9; ++k)
        names << child<QCheckBox>(QStringLiteral("SkillBox%1").arg(k + 1).toLatin1().constData())->text();
    // The legend lists the boxes' captions in skill order.
    QCOMPARE(skills->legendNames(), names);
    const std::vector<QLineSeries *> series = skills->shownSeries();
    QCOMPARE(series.size(), std::size_t(9)); // he was in the squad week after week: one run each
    QSet<QRgb> colours;
    // The first eight lines take palette colours 0 to 7, solid, and the set proves they are all
    // different.
    for (std::size_t k = 0; k < 8; ++k) {
        QCOMPARE(series[k]->pen().color(), platform::chartLineColour(k));
        QCOMPARE(series[k]->pen().style(), Qt::SolidLine);
        colours.insert(series[k]->pen().color().rgb());
    }
    QCOMPARE(colours.size(), 8);
    // The ninth line takes colour 0 again, drawn dashed.
    QCOMPARE(series[8]->pen().color(), series[0]->pen().color());
    QCOMPARE(series[8]->pen().style(), Qt::DashLine);
    // Each ticked box shows its line's swatch.
    const QImage swatch = child<QCheckBox>("SkillBox2")->icon().pixmap(QSize(12, 10)).toImage();
    QVERIFY(uitest::countNear(swatch, swatch.rect(), platform::chartLineColour(1), 30) > 0);

    // A chart of one line: its title names it, no legend.
    QVERIFY(child<LineChart>("PlayerRatingChart")->legendNames().isEmpty());
    QCOMPARE(child<LineChart>("PlayerRatingChart")->shownSeries().front()->pen().color(), platform::chartLineColour(0));

    // The dark scheme: the palette's black turns light, the others stay.
    platform::applyScheme(platform::Scheme::Dark);
    QCOMPARE(skills->shownSeries()[6]->pen().color(), QColor(232, 232, 232));
    QCOMPARE(skills->shownSeries()[0]->pen().color(), platform::chartLineColour(0));
    QCOMPARE(skills->shownSeries()[8]->pen().style(), Qt::DashLine);
    // The legend may be rebuilt after the scheme change, hence the polling.
    QTRY_COMPARE(skills->legendNames(), names);
    platform::applyScheme(platform::Scheme::Light);
    QCOMPARE(skills->shownSeries()[6]->pen().color(), QColor(Qt::black));
}

void HistoryTest::thePaletteStaysDistinctForEachKindOfColourBlindness()
{
    // Each colour as a reader without one kind of cone sees it (Machado,
    // Oliveira and Fernandes, 2009, full severity, in linear RGB), then in
    // CIELAB: every two of the eight stay apart by 15 at least, in both
    // schemes.
    using Matrix = std::array<std::array<double, 3>, 3>;
    // One matrix per kind, applied to linear RGB. "none" is the identity and checks the palette as
    // seen without any loss.
    const std::pair<const char *, Matrix> kinds[] = {
        {"none", Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia",
         Matrix{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia",
         Matrix{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
        {"tritanopia",
         Matrix{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    };
    // Decodes an sRGB channel to linear light, with the linear part below 0.04045 and a power of
    // 2.4 above. For example, 255 gives 1.0 and 0 gives 0.
    const auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The kind's matrix acts on linear RGB and each result is clamped to 0..1. It then goes to XYZ
    // scaled by the white point, and to CIELAB. For example, white gives L = 100 with a and b near
    // 0.
    const auto lab = [&](const QColor &colour, const Matrix &m) {
        const double in[3] = {linear(colour.red()), linear(colour.green()), linear(colour.blue())};
        double rgb[3];
        for (int i = 0; i < 3; ++i)
            rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
        const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
        const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
        const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    // Both schemes are checked, since a scheme can change a palette colour (colour 6 turns light
    // in the dark scheme).
    for (const platform::Scheme scheme : {platform::Scheme::Light, platform::Scheme::Dark}) {
        platform::applyScheme(scheme);
        for (const auto &[kind, matrix] : kinds) {
            for (std::size_t a = 0; a < 8; ++a)
                for (std::size_t b = a + 1; b < 8; ++b) {
                    const auto la = lab(platform::chartLineColour(a), matrix), lb = lab(platform::chartLineColour(b), matrix);
                    // The straight-line distance in CIELAB between two colours.
                    const double distance = std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
                    // A failure names the kind, the two colour indexes and their distance.
                    QVERIFY2(distance >= 15, qPrintable(QStringLiteral("%1: colours %2 and %3 are %4 apart")
                                                            .arg(QLatin1String(kind)).arg(a).arg(b).arg(distance)));
                }
        }
    }
    // The light scheme is restored for later tests.
    platform::applyScheme(platform::Scheme::Light);
}

// QTEST_MAIN makes the application and runs every slot. The class is declared in this file, so its
// moc output is included here.
QTEST_MAIN(HistoryTest)
#include "history_test.moc"
