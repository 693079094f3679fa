// Grabs every page of the window after comparing the sample squads, into
// <build>/screenshots/*.png, for a person to look at. Each picture is
// checked as it is taken: whole, not blank (its middle is not one colour),
// and the result tables show the pale green and pale red of their changes.

#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/models/overview_model.h"
#include "ui/notes_editor.h"
#include "ui/overview_page.h"
#include "ui/models/player_keys.h"
#include "ui/players_page.h"
#include "store/library.h"
#include "core/cp1251.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/language.h"
#include "ui/history_page.h"
#include "ui/platform/colours.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace squadlens;
using uitest::PlayerLine;
using uitest::skillTexts;

// Each private slot runs as one test, in the order declared, after initTestCase. Every test builds
// its own window over a fresh Analysis and hands each state it wants pictured to save, which both
// checks and writes the picture.
class ScreenshotsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot. It makes sure the scratch folder exists and creates the
    // fixed output folder that all tests write into.
    void initTestCase();
    void everyPage();
    void inEnglish();
    void historyPage();
    void darkScheme_data();
    void darkScheme();
    void historyProgress_data();
    void historyProgress();
    void notesAndTags();
    void playersSideBySide_data();
    void playersSideBySide();

private:
    // Brings pending layouts up to date, grabs the widget, checks the picture and writes it as
    // name.png into m_dir. A failed check stops the calling test before the file is written.
    void save(QWidget *widget, const QString &name);
    // Scratch space for the whole run: generated squad files and each test's scratch folder, under
    // a distinct subfolder name per test. QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_tmp;
    // Fixed output folder under the build tree. Names are fixed, so each run overwrites the
    // pictures of the one before.
    QString m_dir;
};

void ScreenshotsTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // SQUADLENS_BINARY_DIR is a string literal, so the path is joined at compile time.
    m_dir = QStringLiteral(SQUADLENS_BINARY_DIR "/screenshots");
    // mkpath also succeeds when the folder is already there from an earlier run.
    QVERIFY(QDir().mkpath(m_dir));
}

void ScreenshotsTest::save(QWidget *widget, const QString &name)
{
    // The layouts a change asked for are done before the picture, as the
    // window does them before it paints.
    for (int i = 0; i < 3; ++i) {
        // This runs three rounds, so that layout requests posted while earlier ones are handled
        // are also done before the grab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // grab renders the widget and its children into a pixmap, whether or not the window is on top.
    const QPixmap picture = widget->grab();
    QVERIFY(!picture.isNull());
    // The grab must cover the whole widget. At a pixel ratio of 2, a 482×534 window must give a
    // 964×1068 pixmap.
    QCOMPARE(picture.size(), widget->size() * picture.devicePixelRatio()); // QT_SCALE_FACTOR=2 too
    const QImage image = picture.toImage();
    // Not blank: the middle half of the picture holds several colours.
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
    // Every third pixel is sampled in both directions. New rows stop once 8 distinct colours are
    // seen, but the row in progress still finishes, so the set can pass 8.
    QSet<QRgb> colours;
    for (int y = middle.top(); y <= middle.bottom() && colours.size() < 8; y += 3)
        for (int x = middle.left(); x <= middle.right(); x += 3)
            colours.insert(image.pixel(x, y));
    // The picture's name goes into the failure message, so the failing shot can be told apart.
    QVERIFY2(colours.size() >= 4, qPrintable(name));
    // A page of changes shows rises and falls in their colours.
    static const QStringList changes{QStringLiteral("3-skills"), QStringLiteral("4-rating"), QStringLiteral("5-value"),
                                     QStringLiteral("6-salary"), QStringLiteral("13-overview")};
    // Only exact matches count, so prefixed names such as "40-dark-1-skills" or "60-ru-1-progress"
    // skip the colour check.
    if (changes.contains(name)) {
        // countNear, given closeness 6, must find over 100 pixels near each of the two change
        // colours anywhere in the picture.
        QVERIFY2(uitest::countNear(image, image.rect(), platform::toQColor(PaleGreen), 6) > 100, qPrintable(name));
        QVERIFY2(uitest::countNear(image, image.rect(), platform::toQColor(PaleRed), 6) > 100, qPrintable(name));
    }
    // QPixmap::save picks the PNG format from the ".png" suffix.
    QVERIFY(picture.save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void ScreenshotsTest::everyPage()
{
    // Lives for the whole test. Its boxes list is checked to be empty right after both files are
    // opened.
    uitest::BoxRecorder boxes;
    QString oldPath = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat");
    QString newPath = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip");
    // The fallback is used when either sample is absent, so both sides always come from the same
    // source.
    if (!QFile::exists(oldPath) || !QFile::exists(newPath)) {
        // Without the samples, a squad of our own.
        oldPath = m_tmp.filePath(QStringLiteral("old.dat"));
        newPath = m_tmp.filePath(QStringLiteral("new.dat"));
        // Every generated player gets the same skill texts, so only the other figures differ
        // between the two files.
        const auto skills = skillTexts(50, 0);
        // Old side: players 1 and 2. The new side below keeps player 1 with three figures changed
        // (+100000, +2.0, −100), drops player 2 and adds player 3. This gives rises, falls, a
        // leaver and an arrival.
        uitest::writeBytes(oldPath, uitest::teamFile("7", "ФК Пример", "01.07.2025",
                                                     {{"1", "Иван Петров", "GK", "500000", "50.5", "1000", skills},
                                                      {"2", "Пётр Иванов", "FW", "900000", "60.1", "2000", skills}}));
        uitest::writeBytes(newPath, uitest::teamFile("7", "ФК Пример", "01.07.2026",
                                                     {{"1", "Иван Петров", "GK", "600000", "52.5", "900", skills},
                                                      {"3", "Сидор Сидоров", "CM", "100000", "40.0", "500", skills}}));
    }

    // One Analysis is shared by the main window and the source-data window. Both are built over it
    // before any file is opened.
    Analysis analysis;
    TForm1 form(analysis);
    TCellForm cellForm(analysis);
    form.setCellForm(&cellForm);
    // The scratch folder is set before any file is opened.
    form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("scratch")).toStdString());
    form.show();
    // The first grab waits until the window is actually exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    save(&form, QStringLiteral("0-start"));

    auto *oldDialog = form.findChild<platform::OpenDialog *>(QStringLiteral("openOldFileDialog"));
    auto *newDialog = form.findChild<platform::OpenDialog *>(QStringLiteral("openNewFileDialog"));
    // The dialogs are replaced so the buttons get the paths without a real dialog. The paths are
    // captured by reference; form, declared after them, is destroyed first.
    oldDialog->setShowFunction([&](const platform::OpenDialog &) { return std::optional<QString>(oldPath); });
    newDialog->setShowFunction([&](const platform::OpenDialog &) { return std::optional<QString>(newPath); });
    form.openOldFileButtonClick();
    save(&form, QStringLiteral("1-old-chosen"));
    form.openNewFileButtonClick();
    // The new side was chosen second, so by now both files are loaded and the comparison can be
    // drawn.
    QVERIFY(boxes.boxes.empty());

    auto *chooser = form.findChild<QComboBox *>(QStringLiteral("ComboBox3"));
    // More than one entry is needed, because entry 1 is chosen below.
    QVERIFY(chooser->count() > 1);
    save(&form, QStringLiteral("2-skills-first-player"));
    // Calls the chooser's change handler directly for entry 1.
    form.ComboBox3Change(1);
    auto *pages = form.findChild<platform::PageControl *>(QStringLiteral("PageControl1"));
    // Each shot pairs a page with a name. Names are numbered for their sort order in the folder,
    // not for the order taken, so 13-overview is shot before 7-about.
    const struct {
        Page page;
        const char *name;
    } shots[] = {
        {Page::TabSheet1, "3-skills"}, {Page::TabSheet2, "4-rating"}, {Page::TabSheet3, "5-value"},
        {Page::TabSheet6, "6-salary"}, {Page::Overview, "13-overview"}, {Page::TabSheet4, "7-about"},
    };
    for (const auto &s : shots) {
        // The Page enum values double as the page control's indices.
        pages->setCurrentIndex(static_cast<int>(s.page));
        save(&form, QString::fromLatin1(s.name));
    }

    // A selected row on the salary page and the end of the rating table.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet6));
    auto *salary = form.findChild<platform::StringGrid *>(QStringLiteral("StringGrid_pay"));
    salary->selectRow(2);
    save(&form, QStringLiteral("8-salary-selected"));
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
    auto *rating = form.findChild<platform::StringGrid *>(QStringLiteral("StringGrid_ru"));
    rating->scrollToBottom();
    save(&form, QStringLiteral("9-rating-bottom"));

    // The overview sorted by a skill (its biggest rise first), a row
    // selected, scrolled to the right under the frozen names; then one line
    // with its skill names coloured, changes only.
    pages->setCurrentIndex(static_cast<int>(Page::Overview));
    auto *overview = form.findChild<ui::OverviewPage *>(QStringLiteral("OverviewPage"));
    platform::FrozenColumnGrid *grid = overview->grid();
    // Clicks the header of the third skill column, counted from kOverviewFirstSkillColumn.
    grid->sortByColumnClick(kOverviewFirstSkillColumn + 2);
    grid->selectRow(1);
    save(&form, QStringLiteral("14-overview-sorted-selected"));
    // Scrolling to a cell six columns past the first skill moves the view right, while the frozen
    // name columns stay in place.
    grid->scrollTo(grid->model()->index(1, kOverviewFirstSkillColumn + 6));
    save(&form, QStringLiteral("15-overview-scrolled"));
    form.findChild<QComboBox *>(QStringLiteral("OverviewLine"))->setCurrentIndex(3);
    form.findChild<QCheckBox *>(QStringLiteral("OverviewChangesOnly"))->setChecked(true);
    save(&form, QStringLiteral("16-overview-midfielders"));
    // The line filter and the changes-only box are set back, so the later overview shot shows
    // every row.
    form.findChild<QComboBox *>(QStringLiteral("OverviewLine"))->setCurrentIndex(0);
    form.findChild<QCheckBox *>(QStringLiteral("OverviewChangesOnly"))->setChecked(false);

    // A selected row of the skills table, and the window enlarged.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    form.findChild<platform::StringGrid *>(QStringLiteral("StringGrid3"))->selectRow(1);
    save(&form, QStringLiteral("11-skills-selected"));
    form.resize(900, 700);
    // A resize can land after the call returns. QTRY_COMPARE polls until the window reports the
    // new size.
    QTRY_COMPARE(form.size(), QSize(900, 700));
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
    save(&form, QStringLiteral("12-enlarged"));
    pages->setCurrentIndex(static_cast<int>(Page::Overview));
    save(&form, QStringLiteral("17-overview-enlarged"));
    // The window is set back to a smaller size before the source window is opened.
    form.resize(482, 534);

    form.SpeedButton1Click();
    // SpeedButton1Click shows the source-data window, which is waited for and grabbed on its own.
    QVERIFY(QTest::qWaitForWindowExposed(&cellForm));
    save(&cellForm, QStringLiteral("10-source-form"));
}

// The window as an English desktop shows it, with a row selected.
void ScreenshotsTest::inEnglish()
{
    uitest::BoxRecorder boxes;
    // Translations are installed before the window is built, so its texts come out in English. The
    // window lives in the inner block, so it is destroyed before Russian is put back for the tests
    // that follow.
    platform::installTranslations(platform::UiLanguage::English);
    {
        Analysis analysis;
        TForm1 form(analysis);
        form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("scratch")).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        save(&form, QStringLiteral("20-english-start"));
        // The samples are opened directly, without the buttons or their dialogs. This test has no
        // fallback squad, so it needs both sample files.
        form.openFiles({QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat"),
                        QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip")});
        auto *pages = form.findChild<platform::PageControl *>(QStringLiteral("PageControl1"));
        pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
        form.findChild<platform::StringGrid *>(QStringLiteral("StringGrid_ru"))->selectRow(3);
        save(&form, QStringLiteral("21-english-rating"));
        pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
        // The skills page is shot for the chooser's entry 2.
        form.ComboBox3Change(2);
        save(&form, QStringLiteral("22-english-skills"));
    }
    platform::installTranslations(platform::UiLanguage::Russian);
}

// The History page with the sample season: its dates, a player's charts and
// the squad's, at the design size and enlarged.
void ScreenshotsTest::historyPage()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    // A scratch folder of its own, apart from the other tests' folders.
    form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("history-scratch")).toStdString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *page = form.findChild<ui::HistoryPage *>(QStringLiteral("HistoryPage"));
    // The folder dialog is replaced, so clicking History loads the sample season without asking.
    page->setFolderDialog([](QWidget *, const QString &) {
        return std::optional<QString>(QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season"));
    });
    // The spy is made before the click, so a seasonShown emitted during loading is not missed.
    QSignalSpy shown(page, &ui::HistoryPage::seasonShown);
    form.HistoryClick();
    // Loading is waited for, up to 20 seconds. It must end without any recorded box.
    QVERIFY(shown.wait(20000));
    QVERIFY(boxes.boxes.empty());
    QTest::qWait(50); // the charts laid out for the view shown
    save(&form, QStringLiteral("33-history-dates"));

    // An arrival of the third week, a midfielder.
    const auto &players = page->season()->players();
    int chosen = 0;
    // The loop keeps overwriting chosen, so the last player whose firstSnapshot is 2 wins. If
    // there is none, player 0 is shown.
    for (std::size_t k = 0; k < players.size(); ++k)
        if (players[k].firstSnapshot == 2)
            chosen = static_cast<int>(k);
    page->setView(ui::HistoryPage::View::Player);
    page->showPlayer(chosen);
    QTest::qWait(50); // the charts laid out for the view shown
    save(&form, QStringLiteral("34-history-player"));
    auto *charts = form.findChild<QScrollArea *>(QStringLiteral("PlayerCharts"));
    // The charts are scrolled to the bottom to show the lower charts.
    charts->verticalScrollBar()->setValue(charts->verticalScrollBar()->maximum());
    save(&form, QStringLiteral("34-history-player-skills"));
    // The scroll is set back to the top, so the enlarged player shot starts at the top of the
    // charts.
    charts->verticalScrollBar()->setValue(0);
    page->setView(ui::HistoryPage::View::Squad);
    QTest::qWait(50); // the charts laid out for the view shown
    save(&form, QStringLiteral("35-history-squad"));

    form.resize(1280, 900);
    QTRY_COMPARE(form.size(), QSize(1280, 900));
    page->setView(ui::HistoryPage::View::Player);
    QTest::qWait(50); // the charts laid out for the view shown
    save(&form, QStringLiteral("36-history-player-enlarged"));
    page->setView(ui::HistoryPage::View::Squad);
    QTest::qWait(50); // the charts laid out for the view shown
    save(&form, QStringLiteral("37-history-squad-enlarged"));
    // The Snapshots view is the one shot as the dates.
    page->setView(ui::HistoryPage::View::Snapshots);
    QTest::qWait(50); // the charts laid out for the view shown
    save(&form, QStringLiteral("38-history-dates-enlarged"));
}

// Every page in the dark scheme, in Russian and in English.
void ScreenshotsTest::darkScheme_data()
{
    // Each row runs darkScheme once, with english set from the row.
    QTest::addColumn<bool>("english");
    QTest::newRow("ru") << false;
    QTest::newRow("en") << true;
}

void ScreenshotsTest::darkScheme()
{
    QFETCH(bool, english);
    uitest::BoxRecorder boxes;
    // These prefixes never match the bare names in save's list, so no dark shot gets the pale
    // green and red check.
    const QString prefix = english ? QStringLiteral("50-dark-en-") : QStringLiteral("40-dark-");
    if (english)
        platform::installTranslations(platform::UiLanguage::English);
    {
        Analysis analysis;
        TForm1 form(analysis);
        form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("dark-scratch")).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The dark scheme is switched on before the first shot, so even the start screen is
        // pictured dark.
        form.findChild<QAction *>(QStringLiteral("ActionSchemeDark"))->trigger();
        save(&form, prefix + QStringLiteral("0-start"));
        form.openFiles({QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat"),
                        QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip")});
        auto *pages = form.findChild<platform::PageControl *>(QStringLiteral("PageControl1"));
        form.ComboBox3Change(1);
        // This holds the same pages as everyPage under the dark-scheme numbering, which skips 6.
        const struct {
            Page page;
            const char *name;
        } shots[] = {
            {Page::TabSheet1, "1-skills"}, {Page::TabSheet2, "2-rating"}, {Page::TabSheet3, "3-value"},
            {Page::TabSheet6, "4-salary"}, {Page::Overview, "5-overview"}, {Page::TabSheet4, "7-about"},
        };
        for (const auto &s : shots) {
            pages->setCurrentIndex(static_cast<int>(s.page));
            save(&form, prefix + QString::fromLatin1(s.name));
        }
        pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
        form.findChild<platform::StringGrid *>(QStringLiteral("StringGrid_ru"))->selectRow(3);
        save(&form, prefix + QStringLiteral("8-rating-selected"));

        auto *page = form.findChild<ui::HistoryPage *>(QStringLiteral("HistoryPage"));
        page->setFolderDialog([](QWidget *, const QString &) {
            return std::optional<QString>(QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season"));
        });
        QSignalSpy shown(page, &ui::HistoryPage::seasonShown);
        form.HistoryClick();
        QVERIFY(shown.wait(20000));
        QTest::qWait(50); // the charts laid out for the view shown
        save(&form, prefix + QStringLiteral("9-history-dates"));
        page->setView(ui::HistoryPage::View::Player);
        // Shows player index 3 of the season.
        page->showPlayer(3);
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("10-history-player"));
        page->setView(ui::HistoryPage::View::Squad);
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("11-history-squad"));
        // The scheme is set back to the system one while the window is still alive, because the
        // following tests do not set it themselves.
        form.findChild<QAction *>(QStringLiteral("ActionSchemeSystem"))->trigger();
    }
    if (english)
        platform::installTranslations(platform::UiLanguage::Russian);
}

// The History page's progress view and the season's ranking, in both
// languages and both schemes, at the design size and enlarged.
void ScreenshotsTest::historyProgress_data()
{
    // There are four rows, every pairing of language and scheme.
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("dark");
    QTest::newRow("ru") << false << false;
    QTest::newRow("en") << true << false;
    QTest::newRow("ru-dark") << false << true;
    QTest::newRow("en-dark") << true << true;
}

void ScreenshotsTest::historyProgress()
{
    QFETCH(bool, english);
    QFETCH(bool, dark);
    uitest::BoxRecorder boxes;
    // Gives, for example, "60-en-dark-" or "60-ru-". arg fills %1 and %2 in order.
    const QString prefix = QStringLiteral("60-%1%2-").arg(english ? QStringLiteral("en") : QStringLiteral("ru"),
                                                          dark ? QStringLiteral("-dark") : QString());
    if (english)
        platform::installTranslations(platform::UiLanguage::English);
    {
        Analysis analysis;
        TForm1 form(analysis);
        form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("progress-scratch")).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (dark)
            form.findChild<QAction *>(QStringLiteral("ActionSchemeDark"))->trigger();
        auto *page = form.findChild<ui::HistoryPage *>(QStringLiteral("HistoryPage"));
        page->setFolderDialog([](QWidget *, const QString &) {
            return std::optional<QString>(QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season"));
        });
        QSignalSpy shown(page, &ui::HistoryPage::seasonShown);
        form.HistoryClick();
        QVERIFY(shown.wait(20000));
        // A player of the whole season, and his skills' lines named.
        page->showPlayer(3);
        page->setView(ui::HistoryPage::View::Progress);
        // The progress view is built in the background. QTRY_VERIFY polls until building has
        // finished, before the shot.
        QTRY_VERIFY(!page->buildingProgress());
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("1-progress"));
        page->setView(ui::HistoryPage::View::Ranking);
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("2-ranking"));
        page->setView(ui::HistoryPage::View::Player);
        auto *charts = form.findChild<QScrollArea *>(QStringLiteral("PlayerCharts"));
        QTest::qWait(50);
        // The charts are scrolled to the bottom to show the skills' legend.
        charts->verticalScrollBar()->setValue(charts->verticalScrollBar()->maximum());
        save(&form, prefix + QStringLiteral("3-skills-legend"));
        form.resize(1280, 900);
        QTRY_COMPARE(form.size(), QSize(1280, 900));
        page->setView(ui::HistoryPage::View::Progress);
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("4-progress-enlarged"));
        page->setView(ui::HistoryPage::View::Ranking);
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("5-ranking-enlarged"));
        page->setView(ui::HistoryPage::View::Player);
        QTest::qWait(50);
        save(&form, prefix + QStringLiteral("6-player-enlarged"));
        // The box check comes after every view has been shown, so no view may raise a box.
        QVERIFY(boxes.boxes.empty());
        if (dark)
            form.findChild<QAction *>(QStringLiteral("ActionSchemeSystem"))->trigger();
    }
    if (english)
        platform::installTranslations(platform::UiLanguage::Russian);
}

// The notes editor under the skills page and the overview's tags, in both
// schemes.
void ScreenshotsTest::notesAndTags()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("notes-scratch")).toStdString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.openFiles({QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat"),
                    QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip")});
    auto *pages = form.findChild<platform::PageControl *>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    // This action shows the notes editor under the skills page.
    form.findChild<QAction *>(QStringLiteral("ActionNotes"))->trigger();
    // Entries 2 and 5 get a short note and one tag. Entry 0 comes last and gets the longer note
    // and two tags, so its texts are what the editor shows when shot.
    for (int entry : {2, 5, 0}) {
        form.ComboBox3Change(entry);
        form.findChild<QPlainTextEdit *>(QStringLiteral("NoteEdit"))
            ->setPlainText(entry == 0 ? QStringLiteral("продать летом, пока стоимость растёт") : QStringLiteral("следить"));
        form.findChild<QLineEdit *>(QStringLiteral("TagsEdit"))
            ->setText(entry == 0 ? QStringLiteral("продать, аренда") : QStringLiteral("молодой"));
    }
    // The notes are saved explicitly before the picture.
    form.findChild<ui::NotesEditor *>(QStringLiteral("NotesEditor"))->save();
    save(&form, QStringLiteral("60-notes-editor"));
    pages->setCurrentIndex(static_cast<int>(Page::Overview));
    auto *overview = form.findChild<ui::OverviewPage *>(QStringLiteral("OverviewPage"));
    // The overview is scrolled to the note-mark column, so the tags are in view.
    overview->grid()->scrollTo(overview->grid()->model()->index(0, ui::OverviewModel::NoteMark));
    save(&form, QStringLiteral("61-overview-tags"));
    form.findChild<QAction *>(QStringLiteral("ActionSchemeDark"))->trigger();
    save(&form, QStringLiteral("63-dark-overview-tags"));
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    save(&form, QStringLiteral("64-dark-notes-editor"));
    form.findChild<QAction *>(QStringLiteral("ActionSchemeSystem"))->trigger();
}

void ScreenshotsTest::playersSideBySide_data()
{
    // widest replaces the samples with generated players.
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("widest");
    QTest::newRow("ru") << false << false << false;
    QTest::newRow("ru-dark") << false << true << false;
    QTest::newRow("en") << true << false << false;
    QTest::newRow("en-dark") << true << true << false;
    QTest::newRow("widest") << false << false << true;
    QTest::newRow("widest-dark-en") << true << true << true;
}

// The players side by side: four of the sample squads (one who stayed, one
// who changed position, a leaver and a newcomer) with a note, the table and
// its charts with the sample season; and four of the widest figures and
// longest names a squad can hold.
void ScreenshotsTest::playersSideBySide()
{
    QFETCH(bool, english);
    QFETCH(bool, dark);
    QFETCH(bool, widest);
    uitest::BoxRecorder boxes;
    if (english)
        platform::installTranslations(platform::UiLanguage::English);
    {
        Analysis analysis;
        TForm1 form(analysis);
        form.analysis().setScratchFolder(m_tmp.filePath(QStringLiteral("players-scratch")).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (dark)
            form.findChild<QAction *>(QStringLiteral("ActionSchemeDark"))->trigger();
        // These are the names of the four sample players to find. In the widest case they are
        // replaced by the generated names.
        QStringList names{QStringLiteral("Аким Кленовый"), QStringLiteral("Вадим Журавкин"),
                          QStringLiteral("Лев Ночевкин"), QStringLiteral("Глеб Моховиков")};
        if (widest) {
            std::vector<PlayerLine> older, newer;
            names.clear();
            // k % 2 gives GK, FW, GK, FW on the old side and GK, CM, GK, CM on the new side, so
            // players 1 and 3 change position. Ids run from 1000000 to 1000003.
            for (int k = 0; k < 4; ++k) {
                std::string name = "Константин-Александр Длиннофамильный-Преогромнейший " + std::to_string(k);
                names << QString::fromStdString(name);
                // Both the figures and the skill texts go from one extreme to the other, so every
                // changed cell is as wide as it can be.
                older.push_back({std::to_string(1000000 + k), name, k % 2 ? "FW" : "GK", "2147483647", "99.99",
                                 "2147483647", skillTexts(999, 0)});
                newer.push_back({std::to_string(1000000 + k), name, k % 2 ? "CM" : "GK", "-2147483648", "10.01",
                                 "-2147483648", skillTexts(10, 0)});
            }
            const QString o = m_tmp.filePath(QStringLiteral("widest-old.dat")), n = m_tmp.filePath(QStringLiteral("widest-new.dat"));
            uitest::writeBytes(o, uitest::teamFile("7", "ФК Пример", "01.07.2025", older));
            uitest::writeBytes(n, uitest::teamFile("7", "ФК Пример", "01.07.2026", newer));
            form.openFiles({o, n});
        } else {
            form.openFiles({QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat"),
                            QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip")});
        }
        QVERIFY(boxes.boxes.empty());
        // Both files have been opened and no box was shown, so the comparison is expected to exist
        // and is dereferenced.
        const Comparison &c = *analysis.comparison();
        std::vector<int> rows;
        // For each name in order, every summary row with that name is collected. Exactly four rows
        // means each name matched once, and rows follow the order of names.
        for (const QString &name : names)
            for (int r = 0; r < c.summaryRowsDone(); ++r)
                if (QString::fromStdString(toUtf8(c.texts(static_cast<std::size_t>(r)).name)) == name)
                    rows.push_back(r);
        QCOMPARE(rows.size(), std::size_t(4));
        if (!widest)
            form.library().set(ui::pairingKey(c, rows[1]), english ? "watch his pace" : "следить за скоростью",
                               {english ? "young" : "молодой"});
        auto *pages = form.findChild<platform::PageControl *>(QStringLiteral("PageControl1"));
        // Only sample runs load the season, so the season chart must show exactly when widest is
        // false.
        if (!widest) {
            auto *history = form.findChild<ui::HistoryPage *>(QStringLiteral("HistoryPage"));
            history->setFolderDialog([](QWidget *, const QString &) {
                return std::optional<QString>(QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season"));
            });
            QSignalSpy shown(history, &ui::HistoryPage::seasonShown);
            form.HistoryClick();
            QVERIFY(shown.wait(20000));
        }
        // Showing the chosen rows switches the window to the side-by-side page.
        form.showPlayers(rows);
        QCOMPARE(pages->currentIndex(), static_cast<int>(Page::PlayersSideBySide));
        auto *page = form.findChild<ui::PlayersPage *>(QStringLiteral("PlayersPage"));
        QCOMPARE(page->seasonChartShown(), !widest);
        QTest::qWait(50); // the charts laid out
        // The row's data tag names the shot, for example "70-players-en-dark".
        const QString name = QStringLiteral("70-players-") + QString::fromLatin1(QTest::currentDataTag());
        save(&form, name);
        // Scrolled down to the charts.
        auto *scroll = form.findChild<QScrollArea *>(QStringLiteral("PlayersScroll"));
        // Scrolls to 40 pixels above the bottom of the table, so the table's end and the charts
        // below it are both in view.
        scroll->verticalScrollBar()->setValue(page->grid()->geometry().bottom() - 40);
        QTest::qWait(20);
        save(&form, name + QStringLiteral("-charts"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(20);
        save(&form, name + QStringLiteral("-end"));
        // After the resize, the scroll goes back to the top before the enlarged shot.
        form.resize(1200, 900);
        QTRY_COMPARE(form.size(), QSize(1200, 900));
        scroll->verticalScrollBar()->setValue(0);
        QTest::qWait(50);
        save(&form, name + QStringLiteral("-enlarged"));
        if (dark)
            form.findChild<QAction *>(QStringLiteral("ActionSchemeSystem"))->trigger();
    }
    if (english)
        platform::installTranslations(platform::UiLanguage::Russian);
}

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
