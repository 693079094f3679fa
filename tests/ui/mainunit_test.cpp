// The main window driven as a user drives it: the "..." buttons with their
// dialogs answered by the test, the chooser, the tabs, the links. Checks the
// labels, pages, tables and the colours the cells are painted in.

#include "core/analysis.h"
#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/platform/colours.h"
#include "ui/platform/fonts.h"
#include "ui/platform/label.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/summary_strip.h"
#include "ui_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::BoxIcon;
using squadlens::platform::Label;
using squadlens::platform::OpenDialog;
using squadlens::platform::PageControl;
using squadlens::platform::StringGrid;
using squadlens::ui::SummaryStripLabel;
using uitest::countNear;
using uitest::PlayerLine;
using uitest::skillTexts;

namespace {

// Exact colours the tests compare with label font colours and with grabbed pixels. In the tests
// below, maroon marks a side with no file, green a loaded one, blue and purple the link labels,
// and the pale pair the backgrounds of change cells.
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);
const QColor kWhite(255, 255, 255);
const QColor kPaleGreen(186, 240, 179);
const QColor kPaleRed(255, 176, 176);

// The texts a side shows while it holds no file. After a rejected or failed choice, the tests
// compare against these to prove that the side went back to its start state rather than keeping a
// half-loaded file.
const QString kOldPrompt = QStringLiteral("Выбрать файл на начало периода");
const QString kNewPrompt = QStringLiteral("Выбрать файл на конец периода");
const QString kNotChosen = QStringLiteral("не выбран");

// Иван stays (rating, value up; salary down), Лев leaves, Глеб arrives,
// Пётр stays (rating, value down; salary up).
std::vector<PlayerLine> oldSquad()
{
    // The start-period squad, every player with the same skill texts. Its totals drive the
    // expected summary rows: values 1250000 + 800000 + 2000000 = 4050000 and salaries 5000 + 3000
    // + 9000 = 17000.
    return {{"101", "Иван Петров", "GK", "1250000", "54.35", "5000", skillTexts(50, 0)},
            {"102", "Лев Ночевкин", "CM", "800000", "60.00", "3000", skillTexts(50, 0)},
            {"103", "Пётр Сидоров", "FW", "2000000", "70.50", "9000", skillTexts(50, 0)}};
}

// The end-period squad. Values are 1500000 + 1750000 + 500000 = 3750000, so the value total
// changes by -300000. Salaries are 4500 + 10500 + 2000 = 17000, so the salary total is unchanged,
// which the white "salary total unchanged" cell relies on.
std::vector<PlayerLine> newSquad()
{
    // Rating 54.35 to 55.60 is a rise of 1.25, shown rounded as "1,3". Value rises by 250000 and
    // salary falls by 500, so all three of Иван's change cells are painted as good.
    PlayerLine ivan{"101", "Иван Петров", "GK", "1500000", "55.60", "4500", skillTexts(50, 0)};
    // Only the first two skills differ, so the skills table shows progress 2 (pale green), then -1
    // (pale red), then 0 (white) from the third row on.
    ivan.skills[0] = "52"; // Навесы +2
    ivan.skills[1] = "49"; // Игра головой -1
    return {ivan, {"103", "Пётр Сидоров", "FW", "1750000", "70.00", "10500", skillTexts(50, 0)},
            {"104", "Глеб Моховиков", "LM", "500000", "45.10", "2000", skillTexts(50, 0)}};
}

} // namespace

// Each private slot is one Qt Test case. init() builds a fresh window, cell form and message-box
// recorder before every case, and cleanup() destroys them, so no case sees the files, labels or
// boxes of another.
class MainunitTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startScreen();
    void formCreateSetsVersionCursorsAndDialogFolder();
    void cancelledDialogChangesNothing();
    void oldThenNewFileCompares();
    void rejectedFile();
    void rejectedStartFileLeavesTheComparison();
    void pairInTheWrongOrder_data();
    void pairInTheWrongOrder();
    void differentTeamsWarnThenCompare();
    void zippedEndFileIsUnpackedLoadedAndRemoved();
    void missingFileReachesTheTopLevelReport();
    void highlightFollowsTheUsersPage();
    void laterRunsKeepTheUsersPage();
    void linkLabelsTurnPurpleAndOpenTheirAddress();
    void chooserFillsAndPaintsTheSkillsTable();
    void chooserErrorKeepsWhatWasWritten();
    void summaryCellsArePaintedByTheirRules_data();
    void summaryCellsArePaintedByTheirRules();
    void selectedSummaryRowKeepsThePaleBackground();
    void speedButtonShowsTheSourceWindow();
    void largeSquadStaysResponsive();
    void theSameFileChosenAgainIsLoadedAgain();
    void aLargerWindowGivesThePagesTheRoom();
    void tooltipsSayWhatColoursMeanAndShowWholePaths();
    void aBadDateLeavesItsSideNotLoaded();
    void aStoppedComparisonShowsNoFigureOfThePair();
    void theAboutPageShowsThePictureWholeAndNoEmptyBand();
    void everyTableOffersCopyAndSelectAll();
    void resultAreaBuiltAfterTheFirstPaint();

private:
    // Looks up a named widget under the main window; the type parameter lets a case reach the
    // platform class (Label, StringGrid, PageControl) directly.
    template <typename T = QWidget> T *child(const char *name) const { return uitest::child<T>(m_form.get(), name); }
    // Writes the bytes as a file in the temporary folder and returns its full path.
    QString write(const QString &name, const std::string &bytes);
    QString team(const QString &name, const std::string &id, const std::string &date,
                 const std::vector<PlayerLine> &players, const std::string &teamName = "ФК Заречье");
    // Drives the side's "..." button through the shared test support; std::nullopt makes the
    // dialog report a cancel.
    void choose(Side side, const std::optional<QString> &path);
    void compareDefaultPair();
    // Reads a grid cell by column and row, where row 0 is the header.
    QString cell(const char *grid, int col, int row) const;
    // Activates the page holding the grid, then grabs what its viewport paints.
    QImage grabGrid(const char *grid, Page page);
    QString path(const char *field) const { return child<QLineEdit>(field)->text(); }
    QString caption(const char *label) const { return child<Label>(label)->text(); }
    QColor colour(const char *label) const { return child<Label>(label)->fontColour(); }
    PageControl *pages() const { return child<PageControl>("PageControl1"); }

    // The temporary folder holding every team file written by a case; it is released last so the
    // files outlive the window.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The analysis shared by reference with both forms.
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
    // The source window that SpeedButton1 shows; the main window only receives a pointer to it
    // through setCellForm.
    std::unique_ptr<TCellForm> m_cellForm;
    // Records each message box the window raises. Cases read its boxes vector and may set onBox to
    // inspect the labels while a box is up.
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
};

// The analysis is created before the forms because both constructors take a reference to it. The
// recorder exists before the window is shown, so no box raised during start-up goes unrecorded.
void MainunitTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    m_cellForm = std::make_unique<TCellForm>(*m_analysis);
    m_form->setCellForm(m_cellForm.get());
    // The case stops here if the window cannot be shown, because every check needs it on screen.
    QVERIFY(uitest::showForm(*m_form, *m_dir, false));
}

// The main window goes first, since it holds a pointer to the cell form and both hold a reference
// to the analysis. Resetting in the reverse order would leave the forms pointing at destroyed
// objects while they are torn down.
void MainunitTest::cleanup()
{
    m_form.reset();
    m_cellForm.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

// A second write under the same name replaces the earlier file, which the "same file chosen again"
// case depends on.
QString MainunitTest::write(const QString &name, const std::string &bytes)
{
    const QString file = m_dir->filePath(name);
    uitest::writeBytes(file, bytes);
    return file;
}

// Builds a team file from a club id, a date as dd.mm.yyyy and a squad. The club name defaults to
// one value so a pair counts as the same team unless a case passes another.
QString MainunitTest::team(const QString &name, const std::string &id, const std::string &date,
                           const std::vector<PlayerLine> &players, const std::string &teamName)
{
    return write(name, uitest::teamFile(id, teamName, date, players));
}

// The side's "..." button, with its dialog answering `path` (nothing: cancel).
void MainunitTest::choose(Side side, const std::optional<QString> &path)
{
    uitest::chooseThroughButton(m_form.get(), side, path);
}

// The start file is chosen first and the end file second, with the same club id and dates one year
// apart. Choosing the second file triggers the comparison, and the date order check passes.
void MainunitTest::compareDefaultPair()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad()));
    choose(Side::New, team(QStringLiteral("new.dat"), "4127", "01.07.2026", newSquad()));
}

// The header is row 0, and model rows are shifted by one: cell("StringGrid_ru", 4, 1) reads model
// index (0, 4). A row past the end returns a marker text, so a failed QCOMPARE names the missing
// row instead of reading an invalid index.
QString MainunitTest::cell(const char *grid, int col, int row) const
{
    const platform::TextTableModel *model = child<StringGrid>(grid)->textModel();
    if (row == 0)
        return model->headerData(col, Qt::Horizontal).toString();
    if (row > model->rowCount())
        return QStringLiteral("<no row %1>").arg(row);
    return model->data(model->index(row - 1, col)).toString();
}

// The page is made active first so the grid is laid out and painted at its real size before the
// viewport is grabbed.
QImage MainunitTest::grabGrid(const char *grid, Page page)
{
    pages()->setActivePage(static_cast<int>(page));
    return child<StringGrid>(grid)->viewport()->grab().toImage();
}

// Checks the window as it stands before any file is chosen: size, labels, tabs and the controls
// kept out of sight.
void MainunitTest::startScreen()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Vantor Squadlens - ВФМ \"Вантор\""));
    // The design size is where it starts on a screen with room for it; it
    // can be made smaller, down to what fits a 1366x768 screen even at
    // twice the scale, and then it scrolls.
    QCOMPARE(m_form->size(), QSize(482, 534));
    // The minimum size, doubled for 200% scaling, must fit a 1366x768 screen, with 80 pixels of
    // height left over.
    QVERIFY(m_form->minimumWidth() * 2 <= 1366 && m_form->minimumHeight() * 2 + 80 <= 768);
    QCOMPARE(child("FormCanvas")->minimumSize(), QSize(482, 534));
    QVERIFY(m_form->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);

    QVERIFY(child("Panel3")->isVisible());
    QVERIFY(!child("Panel4")->isVisible());
    // The result area is hidden at start but already has its final place over the start panel.
    QCOMPARE(child("Panel4")->geometry(), QRect(5, 56, 473, 474));
    // Each start label with its text; all must be visible at once.
    const struct {
        const char *name;
        QString text;
    } start[] = {
        {"Label3", kOldPrompt}, {"Label4", kNewPrompt}, {"LabelOF", kNotChosen}, {"LabelNF", kNotChosen},
        {"Label17", QStringLiteral("Vantor Squadlens")},
        {"Label18", QStringLiteral("программа для сравнения и анализа роста игроков и общего развития")},
        {"Label19", QStringLiteral("футбольного клуба в виртуальном футбольном менеджере F-Vantor")},
        {"Label22", QStringLiteral("версия 1.0")},
    };
    for (const auto &l : start) {
        QCOMPARE(caption(l.name), l.text);
        QVERIFY(child(l.name)->isVisible());
    }
    // The two prompts and the two "не выбран" labels all start maroon, the colour of a side with
    // no file.
    for (const char *name : {"Label3", "Label4", "LabelOF", "LabelNF"})
        QCOMPARE(colour(name), kMaroon);
    QCOMPARE(colour("Label17"), QColor(0, 0, 128));
    QCOMPARE(colour("Label18"), QColor(128, 128, 128));
    QVERIFY(child<QLabel>("Image3")->pixmap().width() > 0);
    QVERIFY(path("openOldFilePath").isEmpty() && path("openNewFilePath").isEmpty());

    // The nine pages in tab order, "Составы" never shown and the players
    // side by side only once chosen; at start the About page is active and
    // the skills tab highlighted.
    const QStringList captions{QStringLiteral("Скиллы"),   QStringLiteral("РУ"),
                               QStringLiteral("Стоимость"), QStringLiteral("Зарплаты"),
                               QStringLiteral("Обзор"),     QStringLiteral("Сравнение"),
                               QStringLiteral("История"),   QStringLiteral("Составы"),
                               QStringLiteral("О программе")};
    // Object names in tab order; an index here equals the matching Page enum value used
    // throughout.
    const QStringList names{"TabSheet1",   "TabSheet2",   "TabSheet3", "TabSheet6", "OverviewPage",
                            "PlayersPage", "HistoryPage", "TabSheet5", "TabSheet4"};
    QCOMPARE(pages()->count(), 9);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(pages()->tabText(i), captions[i]);
        QCOMPARE(pages()->widget(i)->objectName(), names[i]);
        // Only the "Составы" page and the side-by-side players page are hidden; each other tab is
        // visible.
        QCOMPARE(pages()->isTabVisible(i), i != static_cast<int>(Page::TabSheet5) && i != static_cast<int>(Page::PlayersSideBySide));
        // At start only tab 0, the skills page, is highlighted, even though the About page is the
        // current one.
        QCOMPARE(pages()->isTabHighlighted(i), i == 0);
    }
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet4));
    QCOMPARE(pages()->tabPosition(), QTabWidget::East);

    // Data controls lie beyond the right edge; SpeedButton1 is there too.
    for (const char *name : {"L1", "L2", "TID1", "TID2", "ListBox1", "SpeedButton1"})
        QVERIFY2(child(name)->x() >= 512, name);
    QCOMPARE(child("SpeedButton1")->geometry(), QRect(512, 8, 81, 42));
    QVERIFY(!child("openOldFilePath")->isVisible());
    QVERIFY(!child("FillButton")->isEnabled());
}

// Checks what form creation sets up before any file is chosen.
void MainunitTest::formCreateSetsVersionCursorsAndDialogFolder()
{
    // The version text appears twice, on the start panel and on the About page, and both copies
    // must match.
    QCOMPARE(caption("Label22"), caption("Label5"));

    // The dialogs start in the home folder, never in the program's own.
    for (const char *name : {"openOldFileDialog", "openNewFileDialog"}) {
        const OpenDialog *d = child<OpenDialog>(name);
        QCOMPARE(d->InitialDir, QDir::homePath());
        QCOMPARE(d->Filter, QStringLiteral("Файлы для Билда (*.zip,*.dat) (*.dat *.zip)"));
        // Tag starts at 0; the zip case expects 1 after an archive is chosen.
        QCOMPARE(d->Tag, 0);
    }

    // Compared as the cursor keeps its picture: a pixmap.
    const QImage arrow = QPixmap(QStringLiteral(":/cursor_arrow.png")).toImage();
    const QImage hand = QPixmap(QStringLiteral(":/cursor_hand.png")).toImage();
    QVERIFY(!arrow.isNull() && !hand.isNull() && arrow != hand);
    auto cursorImage = [](QWidget *w) { return w->cursor().pixmap().toImage(); };
    for (const char *name : {"Form1", "Panel1", "Panel2", "Panel3", "Panel4", "TabSheet1", "TabSheet4",
                             "StringGrid_ru", "StringGrid_pr", "StringGrid_pay", "StringGrid3"}) {
        // "Form1" is the window itself, not a child, so it cannot be found by name under itself.
        QWidget *w = QString::fromLatin1(name) == QStringLiteral("Form1") ? m_form.get() : child(name);
        QVERIFY2(cursorImage(w) == arrow, name);
        QCOMPARE(w->cursor().hotSpot(), QPoint(0, 0));
    }
    for (const char *name : {"ComboBox3", "openOldFileButton", "openNewFileButton", "Label21", "Label8",
                             "Label12", "Label24", "PageControl1"})
        QVERIFY2(cursorImage(child(name)) == hand, name);
    QVERIFY(cursorImage(pages()->tabBar()) == hand);
}

// Cancelling the dialog must leave the side exactly as it was, whether it was empty or loaded.
void MainunitTest::cancelledDialogChangesNothing()
{
    choose(Side::Old, std::nullopt);
    QCOMPARE(caption("Label3"), kOldPrompt);
    QCOMPARE(colour("Label3"), kMaroon);
    QVERIFY(path("openOldFilePath").isEmpty());
    // With nothing loaded, a cancel raises no box.
    QVERIFY(m_boxes->boxes.empty());

    const QString old = team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad());
    choose(Side::Old, old);
    choose(Side::Old, std::nullopt);
    // Paths of up to 44 characters are shown whole; longer ones go through shortenPath. Either
    // way, the cancel after a load keeps the loaded file's caption.
    QCOMPARE(caption("Label3"), old.size() <= 44 ? old : QString::fromStdString(shortenPath(old.toStdString())));
    QCOMPARE(caption("LabelOF"), QStringLiteral("ФК Заречье от 01.07.2025"));
    QCOMPARE(path("openOldFilePath"), old);
    // The dialog keeps the last chosen file name across the cancel.
    QCOMPARE(child<OpenDialog>("openOldFileDialog")->FileName, old);
}

// Loads the start file, then the end file, and checks every summary table of the comparison.
void MainunitTest::oldThenNewFileCompares()
{
    const QString old = team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad());
    choose(Side::Old, old);
    QCOMPARE(colour("Label3"), kGreen);
    QCOMPARE(caption("LabelOF"), QStringLiteral("ФК Заречье от 01.07.2025"));
    QCOMPARE(colour("LabelOF"), kGreen);
    QCOMPARE(path("openOldFilePath"), old);
    QCOMPARE(caption("L1"), QStringLiteral("ФК Заречье"));
    QCOMPARE(caption("TID1"), QStringLiteral("4127"));
    // With only the start file chosen, the other side and the result area stay as at start.
    QCOMPARE(caption("LabelNF"), kNotChosen);
    QVERIFY(!child("Panel4")->isVisible());

    const QString neu = team(QStringLiteral("new.dat"), "4127", "01.07.2026", newSquad());
    choose(Side::New, neu);
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(caption("LabelNF"), QStringLiteral("ФК Заречье от 01.07.2026"));
    QCOMPARE(colour("Label4"), kGreen);
    // The temporary path is longer than 44 characters, so only the shortened form is expected
    // here.
    QCOMPARE(caption("Label4"), QString::fromStdString(shortenPath(neu.toStdString())));

    // The result area covers the start screen; one team: the skills page.
    QVERIFY(child("Panel4")->isVisible());
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(pages()->isTabHighlighted(0));

    // The chooser lists only players present in both files: Иван and Пётр. Лев left and Глеб
    // arrived, so neither has two skill rows to compare.
    auto *chooser = child<QComboBox>("ComboBox3");
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Иван Петров, GK"));
    QCOMPARE(chooser->itemText(1), QStringLiteral("Пётр Сидоров, FW"));
    // The skills page shows the first player, from the top of his table.
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(cell("StringGrid3", 0, 1), QStringLiteral("Навесы"));
    // The hidden list holds the ids of the chosen players in chooser order, so row 1 holds Пётр's
    // id.
    auto *ids = child<QListView>("ListBox1");
    QCOMPARE(ids->model()->rowCount(), 2);
    QCOMPARE(ids->model()->index(1, 0).data().toString(), QStringLiteral("103"));

    // Expected rows, with decimals written with a comma and thousands grouped with dots. Rows list
    // kept players, newcomers and leavers ordered by position (GK, LM, CM, FW), then a totals row
    // at 5. Example: 3750000 - 4050000 gives "-300.000" and 17000 - 17000 gives "0".
    const struct {
        const char *grid;
        int row;
        QStringList cells;
    } rows[] = {
        {"StringGrid_ru", 0, {"Игрок", "Поз.", "01.07.2025", "01.07.2026", "Прогресс"}},
        {"StringGrid_ru", 1, {"Иван Петров", "GK", "54,35", "55,60", "1,3"}},
        {"StringGrid_ru", 4, {"Пётр Сидоров", "FW", "70,50", "70,00", "-0,5"}},
        {"StringGrid_pr", 1, {"Иван Петров", "GK", "1.250.000", "1.500.000", "250.000"}},
        // LM comes before CM.
        {"StringGrid_pr", 2, {"Глеб Моховиков", "LM", "новичок клуба", "500.000", "n/a"}},
        {"StringGrid_pr", 3, {"Лев Ночевкин", "CM", "800.000", "покинул клуб", "n/a"}},
        {"StringGrid_pr", 5, {"Общая стоимость:", "", "4.050.000", "3.750.000", "-300.000"}},
        {"StringGrid_pay", 0, {"Игрок", "Поз.", "01.07.2025", "01.07.2026", "Разница"}},
        {"StringGrid_pay", 1, {"Иван Петров", "GK", "5.000", "4.500", "-500"}},
        {"StringGrid_pay", 5, {"Общая ЗП:", "", "17.000", "17.000", "0"}},
        {"StringGrid3", 0, {"Скилл", "01.07.2025", "01.07.2026", "Прогресс"}},
        {"StringGrid3", 1, {"Навесы", "50", "52", "2"}},
    };
    for (const auto &r : rows)
        for (int c = 0; c < r.cells.size(); ++c)
            QCOMPARE(cell(r.grid, c, r.row), r.cells[c]);
    // The rating table ends with an average row, so its model holds four player rows plus that
    // row: 5 in all.
    QCOMPARE(cell("StringGrid_ru", 0, 5), QStringLiteral("Средний РУ:"));
    QCOMPARE(child<StringGrid>("StringGrid_ru")->textModel()->rowCount(), 5);
}

// A malformed end file raises one error box and leaves the end side unloaded; the start side stays
// as it was.
void MainunitTest::rejectedFile()
{
    const QString old = team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad());
    choose(Side::Old, old);
    // A blank after "1/" is enough to reject a file.
    const QString bad = write(QStringLiteral("bad.dat"), "1/ \r\n=01.07.2026\r\n/4127/X/\r\n/***/\r\n");
    choose(Side::New, bad);

    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("Неверный файл команды"));
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(m_boxes->boxes[0].icon, BoxIcon::Error);
    QVERIFY(path("openNewFilePath").isEmpty());
    // The side shows it is not loaded, as at the start.
    QCOMPARE(caption("LabelNF"), kNotChosen);
    QCOMPARE(colour("LabelNF"), kMaroon);
    QCOMPARE(caption("Label4"), kNewPrompt);
    QCOMPARE(colour("Label4"), kMaroon);
    // The other side stays as it was; nothing was compared.
    QCOMPARE(caption("LabelOF"), QStringLiteral("ФК Заречье от 01.07.2025"));
    QCOMPARE(path("openOldFilePath"), old);
    QVERIFY(!child("Panel4")->isVisible());
}

// A loaded pair loses its start side when an empty start file is chosen; the end side stays
// loaded.
void MainunitTest::rejectedStartFileLeavesTheComparison()
{
    compareDefaultPair();
    choose(Side::Old, write(QStringLiteral("empty.dat"), ""));
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("Неверный файл команды"));
    // The start side is not loaded any more, so the pages show no figures of
    // the file it held; the end side stays.
    QCOMPARE(caption("LabelOF"), kNotChosen);
    QCOMPARE(colour("LabelOF"), kMaroon);
    QCOMPARE(caption("Label3"), kOldPrompt);
    // The value table is cut back to one empty row, so none of the dropped file's figures remain.
    QCOMPARE(cell("StringGrid_pr", 1, 1), QString());
    QCOMPARE(child<StringGrid>("StringGrid_pr")->textModel()->rowCount(), 1);
    QCOMPARE(child<QComboBox>("ComboBox3")->count(), 0);
    QCOMPARE(caption("LabelNF"), QStringLiteral("ФК Заречье от 01.07.2026"));
    QCOMPARE(colour("LabelNF"), kGreen);

    // A good start file compares again with the end file still loaded.
    choose(Side::Old, team(QStringLiteral("old2.dat"), "4127", "01.07.2025", oldSquad()));
    // The box count stays at 1: the good start file raises no box and compares against the end
    // file still loaded.
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(cell("StringGrid_pr", 1, 1), QStringLiteral("GK"));
}

// Runs the order check from both sides: either the new end file is too early, or the new start
// file is too late.
void MainunitTest::pairInTheWrongOrder_data()
{
    QTest::addColumn<bool>("newChosenLast");
    QTest::newRow("end file chosen last") << true;
    QTest::newRow("start file chosen last") << false;
}

// A pair whose dates are in the wrong order raises one error box and unloads both sides, while the
// result area stays with emptied tables.
void MainunitTest::pairInTheWrongOrder()
{
    QFETCH(bool, newChosenLast);
    compareDefaultPair();
    QVERIFY(child<StringGrid>("StringGrid_ru")->textModel()->rowCount() > 1);

    // A start file one day after the end file, or an end file one day
    // before the start file.
    const QString late = team(QStringLiteral("late.dat"), "4127", "02.07.2026", oldSquad());
    // "early" predates the start file's 01.07.2025 by one day, and "late" postdates the end file's
    // 01.07.2026 by one day.
    const QString early = team(QStringLiteral("early.dat"), "4127", "30.06.2025", newSquad());
    QString shownPath;
    // Reads the chosen side's prompt while the box is up, proving the labels are reset before the
    // box is shown, not after.
    m_boxes->onBox = [&] { shownPath = caption(newChosenLast ? "Label4" : "Label3"); };
    choose(newChosenLast ? Side::New : Side::Old, newChosenLast ? early : late);

    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text,
             newChosenLast ? QStringLiteral("Файл на конец периода должен быть новее файла на его начало")
                           : QStringLiteral("Файл на начало периода должен быть старше файла на его конец"));
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(m_boxes->boxes[0].icon, BoxIcon::Error);
    // Behind the box, and after it, both sides show they are not loaded.
    QCOMPARE(shownPath, newChosenLast ? kNewPrompt : kOldPrompt);

    for (const char *name : {"Label3", "Label4", "LabelOF", "LabelNF"})
        QCOMPARE(colour(name), kMaroon);
    QCOMPARE(caption("Label3"), kOldPrompt);
    QCOMPARE(caption("Label4"), kNewPrompt);
    QCOMPARE(caption("LabelOF"), kNotChosen);
    QCOMPARE(caption("LabelNF"), kNotChosen);
    QVERIFY(path("openOldFilePath").isEmpty());
    QVERIFY(path("openNewFilePath").isEmpty());

    // Tables emptied and re-headed with the rejected pair's dates.
    for (const char *grid : {"StringGrid_ru", "StringGrid_pr", "StringGrid_pay"}) {
        QCOMPARE(child<StringGrid>(grid)->textModel()->rowCount(), 1);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(cell(grid, c, 1), QString());
        QCOMPARE(cell(grid, 2, 0), newChosenLast ? QStringLiteral("01.07.2025") : QStringLiteral("02.07.2026"));
        QCOMPARE(cell(grid, 3, 0), newChosenLast ? QStringLiteral("30.06.2025") : QStringLiteral("01.07.2026"));
    }
    // The skills table keeps its skill names down to row 24 but loses every value.
    QCOMPARE(cell("StringGrid3", 0, 24), QStringLiteral("Игра руками (вр)"));
    QCOMPARE(cell("StringGrid3", 1, 1), QString());
    // The result area stays.
    QVERIFY(child("Panel4")->isVisible());
    const QImage image = grabGrid("StringGrid_pay", Page::TabSheet6);
    // The emptied change cell is painted white, so no colour from the earlier comparison remains.
    QCOMPARE(image.pixelColor(child<StringGrid>("StringGrid_pay")->cellRect(4, 1).topLeft()), kWhite);
}

// Files of two different clubs raise a warning, not an error, and then compare anyway.
void MainunitTest::differentTeamsWarnThenCompare()
{
    // The start file is dated later than the end file, so the pair passes only because the order
    // check is skipped for different clubs.
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2026", oldSquad()));
    QString teamBehindBox;
    m_boxes->onBox = [&] { teamBehindBox = caption("LabelNF"); };
    // Another club, and even an earlier date: no order check.
    choose(Side::New, team(QStringLiteral("other.dat"), "9000", "01.07.2025", newSquad(), "ФК Другой"));

    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text,
             QStringLiteral("Открыты файлы разных команд!\nПроверка дат отключена, игроки сопоставлены по номерам"));
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Внимание"));
    QCOMPARE(m_boxes->boxes[0].icon, BoxIcon::Information);
    // The end side's label already names the other club when the warning appears.
    QCOMPARE(teamBehindBox, QStringLiteral("ФК Другой от 01.07.2025"));

    QVERIFY(child("Panel4")->isVisible());
    // With two clubs the rating page opens instead of the skills page. Only that tab among the
    // first eight is highlighted.
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet2));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(pages()->isTabHighlighted(i), i == 1);
    QCOMPARE(cell("StringGrid_ru", 0, 1), QStringLiteral("Иван Петров"));
}

// A zipped end file is unpacked, loaded, and then its unpacked copy and folder are deleted.
void MainunitTest::zippedEndFileIsUnpackedLoadedAndRemoved()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad()));
    const QString zip = m_dir->filePath(QStringLiteral("club.zip"));
    // The archive holds one team file, club.dat, with the default club's end-period squad.
    uitest::writeZip(zip, "club.dat", uitest::teamFile("4127", "ФК Заречье", "01.07.2026", newSquad()));
    choose(Side::New, zip);

    // Unpacked into a run folder of its own in the scratch folder,
    // <scratch>/run-<pid>-XXXXXX/club.dat, which is gone once loaded.
    const QString scratch = m_dir->filePath(QStringLiteral("scratch"));
    const QFileInfo unpacked(path("openNewFilePath"));
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(unpacked.fileName(), QStringLiteral("club.dat"));
    // The unpacked file's folder is itself inside the scratch folder; that folder's name starts
    // with "run-" and the process id.
    QCOMPARE(QFileInfo(unpacked.path()).path(), scratch);
    QVERIFY2(QFileInfo(unpacked.path()).fileName().startsWith(
                 QStringLiteral("run-%1-").arg(QCoreApplication::applicationPid())),
             qPrintable(unpacked.filePath()));
    QVERIFY2(!QFileInfo::exists(unpacked.path()), "the unpacked file and its folder are gone once loaded");
    // Not even hidden or system entries remain in the scratch folder once loading is done.
    QVERIFY(QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty());
    QCOMPARE(child<OpenDialog>("openNewFileDialog")->Tag, 1);
    // The caption names the archive chosen by the user, not the unpacked file.
    QCOMPARE(caption("Label4"), QString::fromStdString(shortenPath(zip.toStdString())));
    QCOMPARE(caption("LabelNF"), QStringLiteral("ФК Заречье от 01.07.2026"));
    QVERIFY(child("Panel4")->isVisible());
    QCOMPARE(cell("StringGrid_pr", 3, 2), QStringLiteral("500.000"));
}

// A path that does not exist is reported in a box titled with the program name, and the side stays
// unloaded.
void MainunitTest::missingFileReachesTheTopLevelReport()
{
    const QString missing = m_dir->filePath(QStringLiteral("gone.dat"));
    choose(Side::Old, missing);

    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("Не удаётся открыть файл ") + missing + QLatin1Char('.'));
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Vantor Squadlens"));
    QCOMPARE(m_boxes->boxes[0].icon, BoxIcon::Error);
    // The side is not loaded: its path field is empty, its labels as at the
    // start.
    QVERIFY(path("openOldFilePath").isEmpty());
    QCOMPARE(caption("Label3"), kOldPrompt);
    QCOMPARE(caption("LabelOF"), kNotChosen);

    // The same path chosen again is tried again, and reported again.
    choose(Side::Old, missing);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(2));
    QCOMPARE(caption("Label3"), kOldPrompt);
    QCOMPARE(colour("Label3"), kMaroon);

    // The window goes on.
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad()));
    // A good file afterwards loads with no further box.
    QCOMPARE(m_boxes->boxes.size(), std::size_t(2));
    QCOMPARE(caption("LabelOF"), QStringLiteral("ФК Заречье от 01.07.2025"));
}

// Clicking each of three tabs in turn makes it current and the only highlighted tab.
void MainunitTest::highlightFollowsTheUsersPage()
{
    compareDefaultPair();
    QTabBar *bar = pages()->tabBar();
    for (Page page : {Page::TabSheet6, Page::TabSheet1, Page::TabSheet4}) {
        const int index = static_cast<int>(page);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(pages()->currentIndex(), index);
        for (int i = 0; i < pages()->count(); ++i)
            QCOMPARE(pages()->isTabHighlighted(i), i == index);
    }
    // Tab clicks never reveal the hidden "Составы" page.
    QVERIFY(!pages()->isTabVisible(static_cast<int>(Page::TabSheet5)));
}

// After the user switches pages, a later comparison stays on that page instead of jumping to the
// skills page.
void MainunitTest::laterRunsKeepTheUsersPage()
{
    compareDefaultPair();
    QTabBar *bar = pages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(pages()->currentIndex(), 2);

    // Another start file compares again at once, on the page the user left.
    auto squad = oldSquad();
    // Иван's start salary becomes 6000, so the salary column of the new start file shows "6.000"
    // under the new date.
    squad[0].salary = "6000";
    choose(Side::Old, team(QStringLiteral("old2.dat"), "4127", "01.01.2026", squad));
    QCOMPARE(cell("StringGrid_pay", 2, 1), QStringLiteral("6.000"));
    QCOMPARE(cell("StringGrid_pay", 2, 0), QStringLiteral("01.01.2026"));
    QCOMPARE(pages()->currentIndex(), 2);
    QVERIFY(pages()->isTabHighlighted(2));
}

// Link labels start blue and underlined. A click turns a label and its partner purple and opens
// one address, recorded by UrlRecorder.
void MainunitTest::linkLabelsTurnPurpleAndOpenTheirAddress()
{
    uitest::UrlRecorder urls;
    for (const char *name : {"Label21", "Label8", "Label12", "Label24"}) {
        QCOMPARE(colour(name), kBlue);
        QVERIFY(child<QLabel>(name)->font().underline());
    }
    // Label21 and Label8 open the same address and change colour together; Label12 and Label24
    // form the other pair.
    QTest::mouseClick(child("Label21"), Qt::LeftButton);
    QCOMPARE(colour("Label21"), kPurple);
    QCOMPARE(colour("Label8"), kPurple);
    QCOMPARE(colour("Label12"), kBlue);
    QCOMPARE(colour("Label24"), kBlue);
    QCOMPARE(urls.urls, (std::vector<QUrl>{QUrl(QString::fromLatin1(kSiteUrl))}));

    QTest::mouseClick(child("Label24"), Qt::LeftButton);
    QCOMPARE(colour("Label12"), kPurple);
    QCOMPARE(colour("Label24"), kPurple);
    QCOMPARE(urls.urls.back(), QUrl(QString::fromLatin1(kAuthorUrl)));
    // Exactly two addresses were opened, one per click.
    QCOMPARE(urls.urls.size(), std::size_t(2));
}

// Moving through the chooser by keyboard refills the skills table, and the cells are painted by
// their rules.
void MainunitTest::chooserFillsAndPaintsTheSkillsTable()
{
    compareDefaultPair();
    auto *chooser = child<QComboBox>("ComboBox3");
    pages()->setActivePage(int(Page::TabSheet1));
    // The user picks "Пётр Сидоров, FW", then goes back up to "Иван Петров, GK".
    QTest::keyClick(chooser, Qt::Key_Down);
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chooser->currentIndex(), 1);
    // Пётр's skills are the same in both files, so his first old value is 50.
    QCOMPARE(cell("StringGrid3", 1, 1), QStringLiteral("50"));
    QTest::keyClick(chooser, Qt::Key_Up);
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(chooser->currentText(), QStringLiteral("Иван Петров, GK"));

    // Иван's first two skills: +2 and -1, matching the edits in newSquad().
    const QStringList row1{"Навесы", "50", "52", "2"};
    const QStringList row2{"Игра головой", "50", "49", "-1"};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(cell("StringGrid3", c, 1), row1[c]);
        QCOMPARE(cell("StringGrid3", c, 2), row2[c]);
    }
    QCOMPARE(cell("StringGrid3", 3, 3), QStringLiteral("0"));

    const QImage image = grabGrid("StringGrid3", Page::TabSheet1);
    auto *grid = child<StringGrid>("StringGrid3");
    QCOMPARE(image.pixelColor(grid->cellRect(3, 1).topLeft()), kPaleGreen);
    QCOMPARE(image.pixelColor(grid->cellRect(3, 2).topLeft()), kPaleRed);
    QCOMPARE(image.pixelColor(grid->cellRect(3, 3).topLeft()), kWhite);
    // A goalkeeper: "Навесы" red, "Пенальти" green, never blue.
    QVERIFY(countNear(image, grid->cellRect(0, 1), kRed, 40) > 0);
    QCOMPARE(countNear(image, grid->cellRect(0, 1), kGreen, 40), 0);
    QVERIFY(countNear(image, grid->cellRect(1, 8), kGreen, 40) > 0);
    QCOMPARE(countNear(image, QRect(0, 0, image.width(), image.height()), kBlue, 40), 0);
}

// A bad skill value in the end file is reported with its file, line, player and field. The rows
// read before it stay on the skills table.
void MainunitTest::chooserErrorKeepsWhatWasWritten()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad()));
    const std::string bytes = uitest::teamFile("4127", "ФК Заречье", "01.07.2026", newSquad());
    // Skill 3 of Иван is no number.
    std::string broken = bytes;
    const std::string ivan = uitest::playerLine(newSquad()[0]);
    std::string ivanBroken = ivan;
    // Finds the offset just past the 24th slash in Иван's line, where the field replaced below
    // begins.
    const std::size_t skills = [&] {
        std::size_t pos = 0;
        for (int slash = 0; slash < 24; ++slash)
            pos = ivan.find('/', pos) + 1;
        return pos;
    }();
    ivanBroken.replace(skills, 2, "x!");
    // Swaps Иван's whole line inside the file's bytes for the broken one.
    broken.replace(broken.find(ivan), ivan.size(), ivanBroken);
    // The comparison shows Иван, the first player: his table's error is
    // reported at once, and again when he is chosen.
    choose(Side::New, write(QStringLiteral("new.dat"), broken));
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(child<QComboBox>("ComboBox3")->currentIndex(), 0);
    // Re-selecting the same player rebuilds his table, so the error is raised a second time with
    // the same text.
    emit child<QComboBox>("ComboBox3")->activated(0);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(2));
    QCOMPARE(m_boxes->boxes[1].text, m_boxes->boxes[0].text);
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("«x!» не является целым числом.\nФайл: ") +
                                         m_dir->filePath(QStringLiteral("new.dat")) +
                                         QStringLiteral(", строка 4, игрок 101, поле «Удар»"));
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Vantor Squadlens"));
    // Rows before the bad skill are whole; its new value is shown, its
    // progress and the rows after it are not.
    QCOMPARE(cell("StringGrid3", 3, 2), QStringLiteral("-1"));
    QCOMPARE(cell("StringGrid3", 2, 3), QStringLiteral("x!"));
    QCOMPARE(cell("StringGrid3", 3, 3), QString());
    QCOMPARE(cell("StringGrid3", 2, 4), QString());
}

// Each row names a grid, its page, a cell, the expected background and the expected text colour.
void MainunitTest::summaryCellsArePaintedByTheirRules_data()
{
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("background");
    // An invalid colour means the cell is expected to hold only black ink.
    QTest::addColumn<QColor>("text"); // invalid: black text only

    // Page values from the enum, stored as ints for the test data.
    const int ru = int(Page::TabSheet2), pr = int(Page::TabSheet3), pay = int(Page::TabSheet6);
    QTest::newRow("rating rise") << QByteArray("StringGrid_ru") << ru << 4 << 1 << kPaleGreen << QColor();
    QTest::newRow("rating fall") << QByteArray("StringGrid_ru") << ru << 4 << 4 << kPaleRed << QColor();
    QTest::newRow("rating total fall") << QByteArray("StringGrid_ru") << ru << 4 << 5 << kPaleRed << QColor();
    QTest::newRow("value rise") << QByteArray("StringGrid_pr") << pr << 4 << 1 << kPaleGreen << QColor();
    QTest::newRow("value fall") << QByteArray("StringGrid_pr") << pr << 4 << 4 << kPaleRed << QColor();
    QTest::newRow("value n/a") << QByteArray("StringGrid_pr") << pr << 4 << 2 << kWhite << QColor();
    // Лев's cell in the end column ("покинул клуб") has red text on white. Глеб's start cell
    // ("новичок клуба") has green text.
    QTest::newRow("value leaver") << QByteArray("StringGrid_pr") << pr << 3 << 3 << kWhite << kRed;
    QTest::newRow("value newcomer") << QByteArray("StringGrid_pr") << pr << 2 << 2 << kWhite << kGreen;
    // For salaries a fall is painted as good and a rise as bad, the reverse of rating and value.
    QTest::newRow("salary fall is good") << QByteArray("StringGrid_pay") << pay << 4 << 1 << kPaleGreen << QColor();
    QTest::newRow("salary rise is bad") << QByteArray("StringGrid_pay") << pay << 4 << 4 << kPaleRed << QColor();
    QTest::newRow("salary total unchanged") << QByteArray("StringGrid_pay") << pay << 4 << 5 << kWhite << QColor();
    QTest::newRow("rating newcomer") << QByteArray("StringGrid_ru") << ru << 2 << 2 << kWhite << kGreen;
    QTest::newRow("newcomer's name stays black") << QByteArray("StringGrid_ru") << ru << 0 << 2 << kWhite
                                                 << QColor();
}

// Compares the pair, grabs the page and checks one cell's painting against the row's expectation.
void MainunitTest::summaryCellsArePaintedByTheirRules()
{
    QFETCH(QByteArray, grid);
    QFETCH(int, page);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    compareDefaultPair();
    const QImage image = grabGrid(grid.constData(), static_cast<Page>(page));
    const QRect rect = child<StringGrid>(grid.constData())->cellRect(col, row);
    QVERIFY(rect.isValid());
    // The background is checked at both left corners, so a fill covering only part of the cell's
    // height fails.
    QCOMPARE(image.pixelColor(rect.topLeft()), background);
    QCOMPARE(image.pixelColor(rect.bottomLeft()), background);
    if (text.isValid()) {
        QVERIFY(countNear(image, rect, text, 40) > 0);
    } else {
        // The looser tolerance of 90 for black covers anti-aliased glyph edges. Green and red ink
        // must be absent, so black text is not mixed with a painted colour.
        QVERIFY(countNear(image, rect, QColor(0, 0, 0), 90) > 0);
        QCOMPARE(countNear(image, rect, kGreen, 40), 0);
        QCOMPARE(countNear(image, rect, kRed, 40), 0);
    }
    // Figures stand right-aligned: no ink in the left half of the cell.
    if (col >= 2)
        QCOMPARE(countNear(image, QRect(rect.left(), rect.top(), rect.width() / 3, rect.height()),
                           QColor(0, 0, 0), 90),
                 0);
}

// A row selected by mouse keeps its change cell's pale background inside the selection tint.
void MainunitTest::selectedSummaryRowKeepsThePaleBackground()
{
    compareDefaultPair();
    auto *grid = child<StringGrid>("StringGrid_pay");
    pages()->setActivePage(int(Page::TabSheet6));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(0, 3).center());
    // The second click replaces the first, so one row stays selected: model row 0, the grid's row
    // 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(0, 1).center());
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(grid->selectionModel()->selectedRows().front().row(), 0);

    const QImage image = grid->viewport()->grab().toImage();
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    // The row is framed in the selection colour; inside, a light tint, and
    // the change cell keeps its pale background.
    const auto inner = [](const QRect &cell) { return cell.bottomRight() - QPoint(3, 3); };
    QCOMPARE(image.pixelColor(grid->cellRect(0, 1).topLeft()), highlight);
    QCOMPARE(image.pixelColor(inner(grid->cellRect(0, 1))), platform::selectedRowBackground(highlight));
    QCOMPARE(image.pixelColor(inner(grid->cellRect(4, 1))), kPaleGreen);
    // Row 2 is not selected, and its change cell is white.
    QCOMPARE(image.pixelColor(grid->cellRect(4, 2).topLeft()), kWhite);
}

// SpeedButton1 shows the source window as a non-modal window.
void MainunitTest::speedButtonShowsTheSourceWindow()
{
    compareDefaultPair();
    QVERIFY(!m_cellForm->isVisible());
    QTest::mouseClick(child("SpeedButton1"), Qt::LeftButton);
    QVERIFY(m_cellForm->isVisible());
    QVERIFY(!m_cellForm->isModal());
    QCOMPARE(m_cellForm->windowTitle(), QStringLiteral("Source Form"));
    // Pressing it again keeps the one window.
    QTest::mouseClick(child("SpeedButton1"), Qt::LeftButton);
    QVERIFY(m_cellForm->isVisible());
}

// Loading and showing a 20000-player pair stays under a ten-second budget.
void MainunitTest::largeSquadStaysResponsive()
{
    std::vector<PlayerLine> squad;
    const char *positions[] = {"GK", "LD", "CD", "RD", "LM", "CM", "RM", "FW"};
    for (int i = 0; i < 20000; ++i)
        squad.push_back(
            {std::to_string(100000 + i), "Игрок", positions[i % 8], "1000", "50.5", "100", skillTexts(50, 0)});
    choose(Side::Old, team(QStringLiteral("big-old.dat"), "1", "01.01.2025", squad));

    QElapsedTimer timer;
    // The timer starts after the start file is loaded, so the budget covers loading the end file,
    // comparing, painting and scrolling the rating table.
    timer.start();
    choose(Side::New, team(QStringLiteral("big-new.dat"), "1", "01.01.2026", squad));
    auto *grid = child<StringGrid>("StringGrid_ru");
    pages()->setActivePage(int(Page::TabSheet2));
    grid->scrollToBottom();
    QVERIFY(!grid->viewport()->grab().isNull());
    // Every player is kept: 20000 rows plus the average row.
    QCOMPARE(grid->textModel()->rowCount(), 20001);
    QCOMPARE(child<QComboBox>("ComboBox3")->count(), 20000);
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

// The program's own start: the result area comes after the first frame, and
// whatever reaches it first (the first paint, a comparison, a link) finds it
// as a window built whole would show it.
void MainunitTest::resultAreaBuiltAfterTheFirstPaint()
{
    uitest::UrlRecorder urls;
    Analysis analysis;
    TForm1 form(analysis, nullptr, TForm1::Start::ResultAreaAfterFirstPaint);
    // Each form gets its own scratch folder under the temporary folder.
    form.analysis().setScratchFolder(m_dir->filePath(QStringLiteral("late")).toStdString());
    // Before the window is shown, the result area does not exist, yet the version label on the
    // start panel already shows its text.
    QVERIFY(!form.findChild<QWidget *>(QStringLiteral("Panel4")));
    QCOMPARE(form.findChild<Label *>(QStringLiteral("Label22"))->text(), QStringLiteral("версия 1.0"));
    // This click happens before Label8 exists; the checks below expect the late-built Label8
    // purple while Label12 stays blue.
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Label21")), Qt::LeftButton);

    form.show();
    // Runs the event loop until the result area has been built after the first paint.
    QVERIFY(QTest::qWaitFor([&] { return form.findChild<QWidget *>(QStringLiteral("Panel4")) != nullptr; }));
    auto *panel4 = form.findChild<QWidget *>(QStringLiteral("Panel4"));
    QVERIFY(!panel4->isVisible());
    QCOMPARE(form.findChild<Label *>(QStringLiteral("Label5"))->text(), QStringLiteral("версия 1.0"));
    QCOMPARE(form.findChild<Label *>(QStringLiteral("Label8"))->fontColour(), kPurple);
    QCOMPARE(form.findChild<Label *>(QStringLiteral("Label12"))->fontColour(), kBlue);

    // Built at once when a comparison comes before the first paint.
    Analysis early;
    TForm1 quick(early, nullptr, TForm1::Start::ResultAreaAfterFirstPaint);
    quick.analysis().setScratchFolder(m_dir->filePath(QStringLiteral("early")).toStdString());
    // Replaces the named dialog's show function so it returns the given path without opening a
    // window.
    const auto answer = [&](const char *dialog, const QString &path) {
        quick.findChild<OpenDialog *>(QString::fromLatin1(dialog))
            ->setShowFunction([path](const OpenDialog &) { return std::optional<QString>(path); });
    };
    answer("openOldFileDialog", team(QStringLiteral("q-old.dat"), "4127", "01.07.2025", oldSquad()));
    quick.openOldFileButtonClick();
    answer("openNewFileDialog", team(QStringLiteral("q-new.dat"), "4127", "01.07.2026", newSquad()));
    quick.openNewFileButtonClick();
    auto *grid = quick.findChild<StringGrid *>(QStringLiteral("StringGrid_ru"));
    QVERIFY(grid);
    // The rating table holds one row fewer than summaryRowCount gives for the same comparison.
    QCOMPARE(grid->textModel()->rowCount(), summaryRowCount(early.comparison().get()) - 1);
    QVERIFY(!quick.findChild<QWidget *>(QStringLiteral("Panel4"))->isHidden());
    QCOMPARE(quick.findChild<QComboBox *>(QStringLiteral("ComboBox3"))->count(),
             static_cast<int>(early.comparison()->chooser().size()));
    // A table built early gets the same cursor as one built after the first paint.
    QCOMPARE(quick.findChild<QWidget *>(QStringLiteral("StringGrid3"))->cursor().shape(),
             form.findChild<QWidget *>(QStringLiteral("StringGrid3"))->cursor().shape());
}

// Tooltips explain what cell colours mean and show paths that the label shortens.
void MainunitTest::tooltipsSayWhatColoursMeanAndShowWholePaths()
{
    // A path longer than the label shows whole in its tooltip.
    const QString folder = m_dir->filePath(QStringLiteral("a-folder-with-a-rather-long-name-for-the-label"));
    QDir().mkpath(folder);
    const QString older = folder + QStringLiteral("/old.dat");
    uitest::writeBytes(older, uitest::teamFile("4127", "ФК Заречье", "01.07.2025", oldSquad()));
    choose(Side::Old, older);
    QVERIFY(caption("Label3").contains(QStringLiteral("...")));
    QCOMPARE(child<Label>("Label3")->toolTip(), older);
    choose(Side::New, team(QStringLiteral("new.dat"), "4127", "01.07.2026", newSquad()));

    // Activates the page, then asks the grid for the tooltip at the centre of a cell.
    const auto tip = [this](const char *grid, Page page, int col, int row) {
        pages()->setActivePage(static_cast<int>(page));
        auto *g = child<StringGrid>(grid);
        return g->toolTipAt(g->cellRect(col, row).center());
    };
    // Иван: rating up, salary down; Глеб arrived; Лев left.
    QVERIFY(tip("StringGrid_ru", Page::TabSheet2, 4, 1).contains(QStringLiteral("в пользу клуба")));
    QVERIFY(tip("StringGrid_pay", Page::TabSheet6, 4, 1).contains(QStringLiteral("зарплата снизилась")));
    QVERIFY(tip("StringGrid_ru", Page::TabSheet2, 2, 2).contains(QStringLiteral("пришёл")));
    QVERIFY(tip("StringGrid_ru", Page::TabSheet2, 3, 3).contains(QStringLiteral("ушёл")));
    // A player's name cell carries no tooltip, because its colour means nothing.
    QCOMPARE(tip("StringGrid_ru", Page::TabSheet2, 0, 1), QString()); // a name means nothing by its colour
    {
        // The tooltip event itself: over a painted cell its text is shown,
        // over a plain one none is.
        auto *g = child<StringGrid>("StringGrid_ru");
        // Sends a real ToolTip help event to the viewport at a point, the way a hover would.
        const auto hover = [g](QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, g->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(g->viewport(), &help);
        };
        const QPoint painted = g->cellRect(4, 1).center();
        hover(painted);
        // QTRY_ is used because the tooltip can appear only after the event loop runs.
        QTRY_COMPARE(QToolTip::text(), g->toolTipAt(painted));
        hover(g->cellRect(0, 1).center());
        // Over a cell with no tip, the tooltip shown before must be hidden.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
    // Refills the skills table for Иван before reading its tooltips.
    emit child<QComboBox>("ComboBox3")->activated(0);
    QVERIFY(tip("StringGrid3", Page::TabSheet1, 3, 1).contains(QStringLiteral("скилл вырос")));
    QVERIFY(tip("StringGrid3", Page::TabSheet1, 0, 8).contains(QStringLiteral("важный")));

    // The legend on the About page names every colour.
    const QString legend = child<QLabel>("LabelLegend")->text();
    for (const char *word : {"зелёный", "красный", "бледно-зелёный", "бледно-красный", "синий"})
        QVERIFY2(legend.contains(QString::fromUtf8(word)), word);
}

// Resizing the window stretches the strip and the result area, and resizing back restores every
// geometry.
void MainunitTest::aLargerWindowGivesThePagesTheRoom()
{
    compareDefaultPair();
    const QRect strip = child("Panel1")->geometry(), area = child("Panel4")->geometry();
    const QRect grid = child("StringGrid_ru")->geometry(), button = child("openNewFileButton")->geometry();
    const QRect hidden = child("SpeedButton1")->geometry();

    // 400 wider and 200 taller than the 482x534 design size.
    m_form->resize(882, 734);
    QTRY_COMPARE(m_form->size(), QSize(882, 734));
    // The strip stretches to the width, its buttons keep to its right end;
    // the result area and its tables take the rest.
    QCOMPARE(child("Panel1")->geometry(), strip.adjusted(0, 0, 400, 0));
    QCOMPARE(child("openNewFileButton")->geometry(), button.translated(400, 0));
    QCOMPARE(child("Panel4")->geometry(), area.adjusted(0, 0, 400, 200));
    QCOMPARE(child("StringGrid_ru")->geometry(), grid.adjusted(0, 0, 400, 200));
    // What must stay out of reach stays beyond the right edge.
    QCOMPARE(child("SpeedButton1")->geometry(), hidden.translated(400, 0));
    QVERIFY(child("SpeedButton1")->x() >= m_form->width());

    // Back at the design size everything stands where it stood.
    m_form->resize(482, 534);
    QTRY_COMPARE(child("Panel4")->geometry(), area);
    QCOMPARE(child("StringGrid_ru")->geometry(), grid);
    QCOMPARE(child("Panel1")->geometry(), strip);
}

// Choosing a path that is already loaded reads the file again instead of keeping the old figures.
void MainunitTest::theSameFileChosenAgainIsLoadedAgain()
{
    compareDefaultPair();
    QCOMPARE(cell("StringGrid_pr", 3, 1), QStringLiteral("1.500.000"));
    // The user saves a fresh snapshot under the same name and chooses it.
    auto squad = newSquad();
    squad[0].value = "1750000";
    // Overwrites new.dat in place with a new value for Иван.
    team(QStringLiteral("new.dat"), "4127", "01.07.2026", squad);
    choose(Side::New, m_dir->filePath(QStringLiteral("new.dat")));
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(cell("StringGrid_pr", 3, 1), QStringLiteral("1.750.000"));
}

void MainunitTest::aBadDateLeavesItsSideNotLoaded()
{
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad()));
    const QString bad = team(QStringLiteral("bad.dat"), "4127", "32.13.2026", newSquad());
    choose(Side::New, bad);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("«32.13.2026» не является датой.\nФайл: ") + bad +
                                         QStringLiteral(", строка 2, поле «дата»"));
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Vantor Squadlens"));
    QCOMPARE(caption("LabelNF"), kNotChosen);
    QCOMPARE(colour("LabelNF"), kMaroon);
    QCOMPARE(caption("Label4"), kNewPrompt);
    QVERIFY(path("openNewFilePath").isEmpty());
    QCOMPARE(caption("LabelOF"), QStringLiteral("ФК Заречье от 01.07.2025"));
    QVERIFY(!child("Panel4")->isVisible());
}

// A bad figure in a new end file stops the comparison and clears every figure, those of the
// earlier good pair included.
void MainunitTest::aStoppedComparisonShowsNoFigureOfThePair()
{
    // A finished comparison is on the pages when the user chooses an end
    // file with a bad figure.
    choose(Side::Old, team(QStringLiteral("old.dat"), "4127", "01.07.2025", oldSquad()));
    choose(Side::New, team(QStringLiteral("good.dat"), "4127", "01.07.2026", newSquad()));
    QCOMPARE(cell("StringGrid_ru", 4, 1), QStringLiteral("1,3"));
    auto squad = newSquad();
    squad[1].rating = "70,0x"; // Пётр, the FW: the rows before his are read
    const QString bad = team(QStringLiteral("new.dat"), "4127", "01.07.2026", squad);
    choose(Side::New, bad);
    const QString report = QStringLiteral("«70,0x» не является числом.\nФайл: ") + bad +
                           QStringLiteral(", строка 5, игрок 103, поле «РУ»");
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, report);
    // No figure of the pair is shown anywhere, nor of the pair before it:
    // the pages are as with the start file alone, and the strip keeps the
    // error in view; the file at fault shows as not loaded.
    QVERIFY(child("Panel4")->isVisible());
    QCOMPARE(cell("StringGrid_ru", 0, 1), QString());
    QCOMPARE(cell("StringGrid_ru", 4, 1), QString());
    // The value table is headed with the start file's date, as with the start file alone.
    QCOMPARE(cell("StringGrid_pr", 2, 0), QStringLiteral("01.07.2025"));
    QCOMPARE(child<QComboBox>("ComboBox3")->count(), 0);
    // The summary strip stays visible in its stop state, carrying the error text and the file path
    // but no player count.
    auto *strip = child<SummaryStripLabel>("SummaryStrip");
    QVERIFY(strip->isVisible());
    QVERIFY(strip->showsStop());
    QVERIFY(strip->fullText().contains(QStringLiteral("«70,0x» не является числом.")));
    QVERIFY(strip->fullText().contains(bad));
    QVERIFY(!strip->fullText().contains(QStringLiteral("Игроков")));
    QCOMPARE(caption("LabelNF"), kNotChosen);
    QCOMPARE(caption("Label4"), kNewPrompt);
    // Choosing the same bad file again raises a second box.
    choose(Side::New, bad);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(2));

    // A good end file compares again, and the strip shows its summary.
    choose(Side::New, team(QStringLiteral("good.dat"), "4127", "01.07.2026", newSquad()));
    QCOMPARE(m_boxes->boxes.size(), std::size_t(2));
    QVERIFY(!strip->showsStop());
    // Two players are compared, Иван and Пётр, so the strip's summary starts with that count.
    QVERIFY(strip->fullText().startsWith(QStringLiteral("Игроков: 2")));
    QCOMPARE(cell("StringGrid_ru", 4, 4), QStringLiteral("-0,5"));
}

// On the About page the summary strip is hidden and the pages take its room. The legend must not
// cover the logo.
void MainunitTest::theAboutPageShowsThePictureWholeAndNoEmptyBand()
{
    compareDefaultPair();
    pages()->setActivePage(static_cast<int>(Page::TabSheet4));
    // A short wait lets the strip hide and the layout move before the geometries are read.
    QTest::qWait(20);
    // The strip gives its room back to the pages on the About page...
    auto *strip = child("SummaryStrip");
    QVERIFY(!strip->isVisible());
    // The pages now start where the hidden strip starts.
    QCOMPARE(pages()->geometry().top(), strip->geometry().top());
    // ...and the colour legend lies under the picture, not over it.
    auto *logo = child<QLabel>("Image2");
    const QSize picture = logo->pixmap().size();
    // The pixmap is drawn centred in its label. This maps its top-left corner into Panel2's
    // coordinates, the same space as the legend's geometry.
    const QRect drawn(logo->mapTo(child("Panel2"), QPoint((logo->width() - picture.width()) / 2,
                                                          (logo->height() - picture.height()) / 2)),
                      picture);
    QVERIFY(!drawn.intersects(child("LabelLegend")->geometry()));
}

// The rating grid carries Copy and Select All actions in its context menu. Copy puts the selected
// rows' text on the clipboard.
void MainunitTest::everyTableOffersCopyAndSelectAll()
{
    compareDefaultPair();
    pages()->setActivePage(static_cast<int>(Page::TabSheet2));
    auto *grid = child<StringGrid>("StringGrid_ru");
    auto *copy = grid->findChild<QAction *>(QStringLiteral("ActionCopy"));
    auto *all = grid->findChild<QAction *>(QStringLiteral("ActionSelectAll"));
    QVERIFY(copy && all);
    QVERIFY(grid->actions().contains(copy) && grid->actions().contains(all));
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    all->trigger();
    QCOMPARE(grid->selectionModel()->selectedRows().size(), grid->model()->rowCount());
    // The clipboard is cleared first, so the comparison proves that Copy wrote the text.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), grid->selectedRowsText());
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Пётр Сидоров")));
}

// Creates the application object and runs every private slot as a test case. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainunitTest)
#include "mainunit_test.moc"
