// The "Сравнение игроков" page, driven as a user drives it: players chosen
// with Ctrl+click in the overview and set side by side with Ctrl+Shift+P (one
// alone cannot be, a fifth is refused), or from the card's "Сравнить с…";
// each line's best marked; the library's notes shown; the table copied, for
// a forum too, saved as CSV and HTML and printed. The sample squads of
// examples/.

#include "core/analysis.h"
#include "core/side_by_side.h"
#include "store/library.h"
#include "ui/Mainunit.h"
#include "ui/export.h"
#include "ui/models/overview_model.h"
#include "ui/models/player_keys.h"
#include "ui/models/side_by_side_model.h"
#include "ui/overview_page.h"
#include "ui/player_card.h"
#include "ui/players_chooser.h"
#include "ui/players_page.h"
#include "ui/platform/colours.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/skills_page.h"
#include "ui_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::FrozenColumnGrid;
using squadlens::platform::OpenDialog;
using squadlens::platform::PageControl;

namespace {

// Stayed, his position changed, a leaver, a newcomer.
const QString kAkim = QStringLiteral("Аким Кленовый"), kVadim = QStringLiteral("Вадим Журавкин"),
              kLev = QStringLiteral("Лев Ночевкин"), kGleb = QStringLiteral("Глеб Моховиков");

// Drives the "Сравнение" page of the main window over the repository's example squads, loaded in
// init through the open buttons with the overview built. Players reach the page three ways:
// Ctrl+clicked overview rows with Ctrl+Shift+P, the card's chooser dialog, or openFiles and
// showPlayers called directly. The tests then read the side-by-side model through page() and
// model(). The checks cover its lines, best marks, notes rows, and export through the clipboard,
// CSV, HTML and PDF, with hooks standing in for the save and print dialogs. Those hooks are
// cleared in cleanup so one test's choices never reach the next.
QString example(const char *name) { return QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/") + QLatin1String(name); }

// Gives an empty string when the file cannot be opened, so a check on a missing export fails on
// its content instead of throwing.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class PlayersPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ctrlClickedRowsOpenSideBySide();
    void oneAloneCannotAndAFifthIsRefused();
    void eachLinesBestIsMarked();
    void theCardsCompareWithChoosesMorePlayers();
    void notesShownWhenTheLibraryHasThem();
    void copiedSavedAndPrintedAsShown();
    void longNamesGiveWayAndNoFigureIsCut();

private:
    template <typename T = QWidget> T *child(const char *name) const { return uitest::child<T>(m_form.get(), name); }
    void choose(Side side, const QString &path);
    PageControl *pages() const { return child<PageControl>("PageControl1"); }
    ui::OverviewPage *overview() const { return child<ui::OverviewPage>("OverviewPage"); }
    ui::PlayersPage *page() const { return child<ui::PlayersPage>("PlayersPage"); }
    ui::SideBySideModel *model() const { return page()->model(); }
    QAction *compareAction() const { return child<QAction>("ActionComparePlayers"); }
    // Clicks the overview's row of `name`, with Ctrl when `add`.
    void clickRow(const QString &name, bool add);
    // The players of `names` chosen in the overview and set side by side.
    void compareInOverview(const QStringList &names);
    // The text of the table's cell of `line` for player p (column p + 1).
    QString cell(int line, int p) const { return model()->index(line, p + 1).data().toString(); }
    // Bold is read from the cell's FontRole. Like cell(), it skips column 0, which holds the line
    // names.
    bool bold(int line, int p) const { return model()->index(line, p + 1).data(Qt::FontRole).value<QFont>().bold(); }
    QStringList header() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
};

// After both example files load, the overview is shown and built at once, so its rows exist for
// clickRow to find.
void PlayersPageTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
    choose(Side::Old, example("old.dat"));
    choose(Side::New, example("new.dat"));
    QVERIFY(m_boxes->boxes.empty());
    pages()->setActivePage(static_cast<int>(Page::Overview));
    overview()->ensureBuilt();
}

// The save and print hooks are global, so they are reset to empty here before the window goes.
void PlayersPageTest::cleanup()
{
    ui::setSaveFileFunction({});
    ui::setPrintDialogFunction({});
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

// The dialog's show function returns the path at once, so clicking the open button loads that file
// with no dialog on screen.
void PlayersPageTest::choose(Side side, const QString &path)
{
    auto *dialog = child<OpenDialog>(side == Side::Old ? "openOldFileDialog" : "openNewFileDialog");
    dialog->setShowFunction([path](const OpenDialog &) { return std::optional<QString>(path); });
    QTest::mouseClick(child<QToolButton>(side == Side::Old ? "openOldFileButton" : "openNewFileButton"),
                      Qt::LeftButton);
}

// The row is scrolled into view first, since visualRect of a row out of view gives no point a
// click can reach. The click goes to column 1 of the grid's own viewport.
void PlayersPageTest::clickRow(const QString &name, bool add)
{
    FrozenColumnGrid *grid = overview()->grid();
    const QAbstractItemModel *rows = grid->model();
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->index(r, 0).data().toString() == name) {
            grid->scrollTo(rows->index(r, 1));
            const QRect cell = grid->visualRect(rows->index(r, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                              cell.center());
            return;
        }
    // Reached only when no row's first column holds the name. The test fails here, naming the
    // missing player.
    QFAIL(qPrintable(QStringLiteral("no row of ") + name));
}

// The first row is clicked without Ctrl, so any earlier selection is replaced rather than added
// to.
void PlayersPageTest::compareInOverview(const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i)
        clickRow(names[i], i > 0);
    QTest::keyClick(overview()->grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
}

// Starts at column 1, since column 0's header is the line-label column "Игрок".
QStringList PlayersPageTest::header() const
{
    QStringList names;
    for (int c = 1; c < model()->columnCount(); ++c)
        names << model()->headerData(c, Qt::Horizontal).toString();
    return names;
}

void PlayersPageTest::ctrlClickedRowsOpenSideBySide()
{
    const int tab = static_cast<int>(Page::PlayersSideBySide);
    // The page's tab stays hidden until a comparison of players exists.
    QVERIFY(!pages()->isTabVisible(tab)); // until players are chosen
    compareInOverview({kAkim, kVadim, kLev, kGleb});
    QVERIFY(pages()->isTabVisible(tab));
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::PlayersSideBySide));
    QCOMPARE(pages()->tabText(pages()->currentIndex()), QStringLiteral("Сравнение"));
    // In the overview's order: the pairing's, by position.
    QCOMPARE(header(), (QStringList{kAkim, kLev, kGleb, kVadim}));
    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Игрок"));

    // SideLine values are row numbers of the model, so each one indexes a line directly.
    const int id = static_cast<int>(SideLine::Id), position = static_cast<int>(SideLine::Position);
    const int oldRating = static_cast<int>(SideLine::OldRating), newRating = static_cast<int>(SideLine::NewRating);
    const int newValue = static_cast<int>(SideLine::NewValue), change = static_cast<int>(SideLine::RatingChange);
    QCOMPARE(model()->index(oldRating, 0).data().toString(), QStringLiteral("РУ на 01.07.2025"));
    QCOMPARE(model()->index(newValue, 0).data().toString(), QStringLiteral("Стоимость на 01.07.2026"));
    QCOMPARE(model()->index(sideSkillLine(23), 0).data().toString(), QStringLiteral("Игра руками (вр)"));
    QCOMPARE(cell(id, 0), QStringLiteral("795298"));
    // cell(position, 3) is model column 4, the fourth shown player, whose position changed.
    QCOMPARE(cell(position, 3), QStringLiteral("CD → LD"));
    QCOMPARE(cell(oldRating, 0), QStringLiteral("59,20"));
    QCOMPARE(cell(newRating, 0), QStringLiteral("59,27"));
    QCOMPARE(cell(newValue, 0), QStringLiteral("705.000"));
    // The leaver has his start only, the newcomer his end only.
    QCOMPARE(cell(position, 1), QStringLiteral("GK · покинул клуб"));
    QCOMPARE(cell(oldRating, 1), QStringLiteral("59,06"));
    QCOMPARE(cell(newRating, 1), QString());
    QCOMPARE(cell(change, 1), QString());
    QCOMPARE(cell(position, 2), QStringLiteral("GK · новичок клуба"));
    QCOMPARE(cell(oldRating, 2), QString());
    QCOMPARE(cell(newRating, 2), QStringLiteral("66,77"));
    // Unlike cell(), these calls index model columns directly. Column 2 is the leaver, in red;
    // column 3 is the newcomer, in green.
    QCOMPARE(model()->index(position, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(model()->index(position, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    // A change on the pages' colours.
    QCOMPARE(model()->index(change, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 176, 176));

    // The chart draws every player, the legend names them all.
    QVERIFY(child<QWidget>("PlayersSkillsChart")->isVisible());
    const QString legend = child<QLabel>("PlayersLegend")->text();
    for (const QString &name : {kAkim, kVadim, kLev, kGleb})
        QVERIFY2(legend.contains(name), qPrintable(legend));
    // No season is loaded, so the page shows no season chart.
    QVERIFY(!page()->seasonChartShown());

    // Another comparison: its players are not these, and the page goes.
    choose(Side::Old, example("old.dat"));
    QCOMPARE(model()->players().playerCount(), 0);
    QVERIFY(!pages()->isTabVisible(tab));
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::Overview));
}

void PlayersPageTest::oneAloneCannotAndAFifthIsRefused()
{
    // One selected row is not enough to compare. The action is disabled and its key leaves the
    // overview in place, with no message.
    clickRow(kAkim, false);
    QVERIFY(!compareAction()->isEnabled());
    QTest::keyClick(overview()->grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::Overview));
    QVERIFY(m_boxes->boxes.empty());
    clickRow(kVadim, true);
    QVERIFY(compareAction()->isEnabled());
    // The menu names the key.
    QCOMPARE(compareAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // The action is added to the grid, which is how its shortcut works while the grid has focus.
    QVERIFY(overview()->grid()->actions().contains(compareAction()));

    // Two more players plus a fifth make five selected rows.
    for (const QString &name : {kLev, kGleb, QStringLiteral("Жорж Дёмкин")})
        clickRow(name, true);
    QTest::keyClick(overview()->grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::Overview));
    // One message box that names the allowed range and the count of 5; the model stays without
    // players.
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QVERIFY2(m_boxes->boxes[0].text.contains(QStringLiteral("от двух до четырёх")) &&
                 m_boxes->boxes[0].text.contains(QStringLiteral("5")),
             qPrintable(m_boxes->boxes[0].text));
    QCOMPARE(model()->players().playerCount(), 0);
}

void PlayersPageTest::eachLinesBestIsMarked()
{
    compareInOverview({kAkim, kVadim, kLev, kGleb}); // shown Аким, Лев, Глеб, Вадим
    // kBestColour converted to a QColor, the text colour every marked cell must have.
    const QColor best = platform::toQColor(kBestColour);
    struct Case {
        SideLine line;
        std::array<bool, 4> best;
    } const cases[] = {
        {SideLine::OldRating, {true, false, false, false}},  // 59,20 over 59,06 and 57,89
        {SideLine::NewRating, {false, false, true, false}},  // the newcomer's 66,77
        {SideLine::NewValue, {false, false, true, false}},   // 1.485.000
        {SideLine::OldSalary, {false, false, false, true}},  // the least: 4.850
        {SideLine::NewSalary, {false, false, false, true}},  // 5.250
        {SideLine::RatingChange, {true, false, false, false}}, // a rise over a fall
        {SideLine::Id, {false, false, false, false}},
    };
    // For each line, each of the four shown players' cells must be bold exactly where the case
    // marks a best. Marked cells must also carry the best colour as text.
    for (const Case &x : cases)
        for (int p = 0; p < 4; ++p) {
            const int line = static_cast<int>(x.line);
            const bool expected = x.best[static_cast<std::size_t>(p)];
            QVERIFY2(bold(line, p) == expected, qPrintable(QStringLiteral("line %1 player %2").arg(line).arg(p)));
            if (expected)
                QCOMPARE(model()->index(line, p + 1).data(Qt::ForegroundRole).value<QColor>(), best);
        }
    // Drawn bold: a marked cell takes more room than the same text plain.
    const QModelIndex marked = model()->index(static_cast<int>(SideLine::NewValue), 3);
    // The column must fit the marked text plus at least 4 pixels, measured in the plain font. This
    // is a lower bound, since bold text is wider than plain.
    QVERIFY(page()->grid()->columnWidth(3) >=
            QFontMetrics(page()->grid()->font()).horizontalAdvance(marked.data().toString()) + 4);
}

void PlayersPageTest::theCardsCompareWithChoosesMorePlayers()
{
    // The card of Вадим, from the overview, and its button.
    pages()->setActivePage(static_cast<int>(Page::TabSheet1));
    auto *chooser = child<QComboBox>("ComboBox3");
    // Chooser entries carry the position after the name, so the entry is found by its start.
    // activated is emitted because setCurrentIndex alone does not emit it.
    const int entry = chooser->findText(kVadim, Qt::MatchStartsWith);
    QVERIFY(entry >= 0);
    chooser->setCurrentIndex(entry);
    emit chooser->activated(entry);
    auto *button = child<QToolButton>("CardCompareButton");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Сравнить с…"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The chooser dialog is looked up among the form's children by its object name.
    auto *dialog = m_form->findChild<ui::PlayersChooser *>(QStringLiteral("PlayersChooser"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto *list = dialog->list();
    // The card's own player is not offered.
    for (int r = 0; r < list->model()->rowCount(); ++r)
        QVERIFY(!list->model()->index(r, 0).data().toString().startsWith(kVadim));
    // Every summary row is offered except the card's own player, hence one fewer.
    QCOMPARE(list->model()->rowCount(), m_analysis->comparison()->summaryRowsDone() - 1);

    // Typed in the filter (a name or an id), then ticked with Space.
    QTest::keyClicks(dialog->filterField(), QStringLiteral("795298")); // his id
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith(kAkim));
    // Down in the filter field moves the focus to the list, where Space ticks the current row.
    QTest::keyClick(dialog->filterField(), Qt::Key_Down);
    QCOMPARE(dialog->focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(dialog->ticked().size(), std::size_t(1));
    // Three is the most the dialog lets a user tick, added to the card's own player, so the status
    // counts against 3.
    QCOMPARE(dialog->statusLabel()->text(), QStringLiteral("Отмечено: 1 из 3"));

    // Three at most: a fourth is refused, and the line says why.
    const int rows = m_analysis->comparison()->summaryRowsDone();
    int ticked = 1;
    // setTicked can return true without the list growing, so only a rise in the size counts. The
    // loop stops at three ticked.
    for (int row = 0; row < rows && ticked < 3; ++row)
        if (dialog->setTicked(row, true) && dialog->ticked().size() > static_cast<std::size_t>(ticked))
            ++ticked;
    QCOMPARE(dialog->ticked().size(), std::size_t(3));
    // The lowest row number not yet ticked, so the refused tick is a new row and not a repeat.
    int fourth = 0;
    while (std::find(dialog->ticked().begin(), dialog->ticked().end(), fourth) != dialog->ticked().end())
        ++fourth;
    QVERIFY(!dialog->setTicked(fourth, true));
    QCOMPARE(dialog->ticked().size(), std::size_t(3));
    QVERIFY2(dialog->statusLabel()->text().contains(QStringLiteral("Не больше трёх")),
             qPrintable(dialog->statusLabel()->text()));
    const std::vector<int> chosen = dialog->ticked();

    // Return in the filter field accepts the dialog and opens the comparison.
    QTest::keyClick(dialog->filterField(), Qt::Key_Return);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::PlayersSideBySide));
    QCOMPARE(model()->players().playerCount(), 4);
    // The card's player comes first, followed by the ticked players in the order they were ticked.
    QCOMPARE(header().front(), kVadim);
    QCOMPARE(header()[1], kAkim);
    for (int p = 1; p < 4; ++p)
        QCOMPARE(model()->players().row(p), chosen[static_cast<std::size_t>(p - 1)]);
}

void PlayersPageTest::notesShownWhenTheLibraryHasThem()
{
    // Notes come from the form's library, which must be ready before notes can be set and read.
    QCOMPARE(m_form->library().state(), store::Library::State::Ready);
    compareInOverview({kAkim, kLev});
    // No notes: no rows for them.
    QCOMPARE(model()->rowCount(), kSideLines);
    QVERIFY(!model()->hasNotes());

    const Comparison &c = *m_analysis->comparison();
    // A note and two labels for the second shown player, keyed by his pairing row.
    m_form->library().set(ui::pairingKey(c, model()->players().row(1)), "ушёл в «Зенит»", {"следить", "вратарь"});
    pages()->setActivePage(static_cast<int>(Page::Overview));
    // Choosing the same two players again rebuilds the model, which now finds a note and adds two
    // rows.
    compareInOverview({kAkim, kLev});
    QCOMPARE(model()->rowCount(), kSideLines + 2);
    QCOMPARE(model()->index(kSideLines, 0).data().toString(), QStringLiteral("Метки"));
    QCOMPARE(model()->index(kSideLines + 1, 0).data().toString(), QStringLiteral("Заметка"));
    // The labels come out in sorted order, joined with a comma, though they were given in the
    // other order.
    QCOMPARE(cell(kSideLines, 1), QStringLiteral("вратарь, следить"));
    QCOMPARE(cell(kSideLines + 1, 1), QStringLiteral("ушёл в «Зенит»"));
    // The first player has no note, so his cell stays empty.
    QCOMPARE(cell(kSideLines + 1, 0), QString());
}

void PlayersPageTest::copiedSavedAndPrintedAsShown()
{
    compareInOverview({kAkim, kVadim});
    auto *grid = page()->grid();
    grid->setFocus();
    // Ctrl+C: the rows selected, with the header.
    const auto clickLine = [grid](SideLine line) {
        const QRect cell = grid->visualRect(grid->model()->index(static_cast<int>(line), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickLine(SideLine::NewRating);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Plain copy: tab-separated, a header line of the player names, then the selected line, each
    // ending in a newline.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Игрок\tАким Кленовый\tВадим Журавкин\nРУ на 01.07.2026\t59,27\t53,97\n"));
    // For a forum: the best bold, the changes in their colours.
    clickLine(SideLine::RatingChange);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString forum = QGuiApplication::clipboard()->text();
    // The forum copy wraps cells in table tags. The best is bold and the change is coloured: 0,1
    // green, -3,9 red.
    QVERIFY2(forum.contains(QStringLiteral("[tr][td]РУ: изменение[/td][td][b][color=green]0,1[/color][/b][/td]"
                                           "[td][color=red]-3,9[/color][/td][/tr]")),
             qPrintable(forum));
    QVERIFY2(forum.startsWith(QStringLiteral("[table]")), qPrintable(forum));

    // Ctrl+S on this page saves its table.
    QStringList offered;
    QString target = m_dir->filePath(QStringLiteral("side.csv"));
    QString filter = QStringLiteral("Таблица CSV (*.csv)");
    // Stands in for the save dialog. It records the filters offered and returns the chosen file
    // and filter, which the test changes between saves.
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &) {
        offered = filters;
        return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filter});
    });
    m_form->SaveReportClick();
    QVERIFY(m_boxes->boxes.empty());
    // HTML is offered first, then CSV.
    QCOMPARE(offered, (QStringList{QStringLiteral("Страница HTML (*.html)"), filter}));
    const QString csv = readText(target);
    // CSV rows end in CRLF. Figures with a decimal comma are quoted, since the comma separates
    // fields; figures with dots between thousands need no quotes.
    QVERIFY2(csv.startsWith(QStringLiteral("Игрок,Аким Кленовый,Вадим Журавкин\r\nID,795298,343216\r\n"
                                           "Позиция,GK,CD → LD\r\nРУ на 01.07.2025,\"59,20\",\"57,89\"\r\n"
                                           "РУ на 01.07.2026,\"59,27\",\"53,97\"\r\nРУ: изменение,\"0,1\",\"-3,9\"\r\n"
                                           "Стоимость на 01.07.2025,735.000,610.000\r\n"
                                           "Стоимость на 01.07.2026,705.000,385.000\r\n"
                                           "Стоимость: изменение,-30.000,-225.000\r\n")),
             qPrintable(csv));
    // Skill lines hold the end value and its change in one cell: 1033 +4 is an end sum of 1033, up
    // 4.
    QVERIFY2(csv.contains(QStringLiteral("\r\nСумма скиллов,1033 +4,1138 +39\r\nНавесы,30 -2,44 +9\r\n")), qPrintable(csv));
    // One header row plus one row per fixed line, and no notes rows, since neither player has
    // notes.
    QCOMPARE(csv.count(QStringLiteral("\r\n")), 1 + kSideLines);

    target = m_dir->filePath(QStringLiteral("side.html"));
    filter = QStringLiteral("Страница HTML (*.html)");
    m_form->SaveReportClick();
    const QString html = readText(target);
    // The HTML heading names the club and the pairing's two dates.
    QVERIFY2(html.contains(QStringLiteral("<h1>Сравнение игроков: ФК Заречье, 01.07.2025 – 01.07.2026</h1>")),
             qPrintable(html.left(400)));
    // The newer rating's best, bold and in the marking colour.
    QVERIFY2(html.contains(QStringLiteral("color:#0000ff;font-weight:bold;text-align:right;\"><b>59,27</b>")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("background:#ffb0b0;")));
    // The saved page must hold no script element.
    QVERIFY(!html.contains(QStringLiteral("<script")));

    // Ctrl+P prints it; here into a PDF file.
    const QString pdf = m_dir->filePath(QStringLiteral("side.pdf"));
    // Stands in for the print dialog. It sends the printer's output into a PDF file and reports
    // acceptance.
    ui::setPrintDialogFunction([&](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    m_form->PrintClick();
    QVERIFY(m_boxes->boxes.empty());
    // A file of more than 1000 bytes shows that a page was actually printed into it.
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

void PlayersPageTest::longNamesGiveWayAndNoFigureIsCut()
{
    // The widest money a file holds, changes of ten digits, 60-letter names.
    std::vector<uitest::PlayerLine> older, newer;
    std::string longest;
    // Four players whose figures take the widest texts a file can hold, to test column widths.
    for (int k = 0; k < 4; ++k) {
        std::string name = "Константин-Александр Длиннофамильный-Преогромнейший " + std::to_string(k);
        // std::string::size counts UTF-8 bytes, and Cyrillic letters take two bytes each, so about
        // 120 bytes gives about 60 letters.
        while (name.size() < 120)
            name += "ъ";
        longest = name;
        // Start values at the 32-bit maximum and end values at the minimum, giving the largest
        // possible change.
        older.push_back({std::to_string(1000000 + k), name, "GK", "2147483647", "99.99", "2147483647",
                         uitest::skillTexts(999, 0)});
        newer.push_back({std::to_string(1000000 + k), name, "CM", "-2147483648", "10.01", "-2147483648",
                         uitest::skillTexts(10, 0)});
    }
    const QString o = m_dir->filePath(QStringLiteral("wide-old.dat")), n = m_dir->filePath(QStringLiteral("wide-new.dat"));
    uitest::writeBytes(o, uitest::teamFile("4127", "ФК Заречье", "01.07.2025", older));
    uitest::writeBytes(n, uitest::teamFile("4127", "ФК Заречье", "01.07.2026", newer));
    // Both files are opened by a direct call, without the dialogs.
    m_form->openFiles({o, n});
    QVERIFY(m_boxes->boxes.empty());
    // Shows the four pairing rows directly, without the overview.
    m_form->showPlayers({0, 1, 2, 3});
    // Columns widen as cells are painted, so the test waits for that before measuring.
    QTest::qWait(20); // the columns grown to what was painted

    auto *grid = page()->grid();
    const QString whole = QString::fromStdString(longest);
    const QString shown = model()->headerData(4, Qt::Horizontal).toString();
    // The fifth header is cut to kNameShown characters ending in an ellipsis. The tooltip and the
    // legend keep the whole name.
    QCOMPARE(shown.size(), ui::SideBySideModel::kNameShown);
    QVERIFY(shown.endsWith(QStringLiteral("…")));
    QCOMPARE(model()->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), whole);
    QVERIFY(child<QLabel>("PlayersLegend")->text().contains(whole));
    // −2147483648 − 2147483647 = −4294967295, beyond 32 bits, shown whole with dots between
    // thousands.
    QCOMPARE(cell(static_cast<int>(SideLine::ValueChange), 0), QStringLiteral("-4.294.967.295"));
    // Every text whole in its cell, bold ones in their bold font.
    for (int c = 0; c < model()->columnCount(); ++c) {
        QFont font = grid->font();
        for (int r = 0; r < model()->rowCount(); ++r) {
            const QModelIndex index = model()->index(r, c);
            // Each cell is measured in its own font, bold where FontRole says so, since bold text
            // needs more room.
            font.setBold(index.data(Qt::FontRole).value<QFont>().bold());
            const int room = platform::cellTextRoom(font, index.data().toString());
            QVERIFY2(room <= grid->columnWidth(c), qPrintable(index.data().toString()));
        }
        QVERIFY(platform::cellTextRoom(grid->font(), model()->headerData(c, Qt::Horizontal).toString()) <=
                grid->columnWidth(c));
    }
    // The table at its full height: no row hidden below it.
    QVERIFY(grid->rowViewportPosition(model()->rowCount() - 1) + grid->rowHeight(0) <= grid->viewport()->height());
}

QTEST_MAIN(PlayersPageTest)
#include "players_page_test.moc"
