// "Копировать для форума": a table's rows on the clipboard as a forum post's
// table, in BBCode or Markdown as chosen in the window's menu, from every
// table of the pages.

#include "ui/Mainunit.h"
#include "ui/forum_copy.h"
#include "ui/player_card.h"
#include "ui/platform/page_control.h"
#include "ui/platform/settings.h"
#include "ui/platform/string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QtTest>

using namespace squadlens;

namespace {

// Tests the forum copy, which puts a result table's rows on the clipboard as a BBCode or Markdown
// table, either by Ctrl+Shift+C or through ui::forumTable. Each test opens the example old and new
// files in a shown TForm1 and reads the clipboard or the returned text. The chosen markup is kept
// in platform::Settings, so init sets it back to BBCode before every test, and one test checks
// that the choice outlives the window. The tests also cover names holding markup characters, the
// set of tables offering the action, and the player card's own copy.
const QString kOld = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat");
// The newer side is a zip archive, opened by the same openFiles call as the plain file.
const QString kNew = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip");

// Selects whole rows through their first-column index, so the order given does not matter. The
// clearSelection before it drops any earlier selection.
void selectRows(QTableView *view, std::initializer_list<int> rows)
{
    view->clearSelection();
    for (const int r : rows)
        view->selectionModel()->select(view->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Ctrl+Shift+C on `view`, as the user presses it; the clipboard after.
QString copyByKeys(QTableView *view)
{
    // The clipboard is cleared first so that text left from an earlier copy cannot pass the
    // comparison.
    QGuiApplication::clipboard()->clear();
    // Focus goes to the view so that the key press reaches it and its shortcut.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    return QGuiApplication::clipboard()->text();
}

} // namespace

class ForumCopyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void selectedRowsOfTheSamples_data();
    void selectedRowsOfTheSamples();
    void wholeTableWhenNothingIsSelected();
    void namesCannotAddMarkup();
    void everyTableOffersIt();
    void markupChoiceIsRemembered();
    void theCardCopiesItsPlayer();

private:
    // One temporary folder for the test object, shared by every test. It is passed to showForm and
    // also holds the generated team files.
    QTemporaryDir m_tmp;
};

// The markup choice persists in settings, so each test starts from BBCode whatever the test before
// it chose.
void ForumCopyTest::init() { platform::Settings().setForumMarkup(platform::Settings::ForumMarkup::BBCode); }

void ForumCopyTest::selectedRowsOfTheSamples_data()
{
    QTest::addColumn<QByteArray>("markupAction");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("expected");
    // Rows 5, 9 and 12 of the rating table in BBCode: a header of bold cells, a rise in green, a
    // fall in red, and 0,0 with no colour.
    QTest::newRow("rating, bbcode") << QByteArray("ActionMarkupBBCode") << QStringLiteral("StringGrid_ru")
                                    << QStringLiteral("[table]\n"
                         "[tr][td][b]Игрок[/b][/td][td][b]Поз.[/b][/td][td][b]01.07.2025[/b][/td][td][b]01.07.2026[/b][/td][td][b]Прогресс[/b][/td][/tr]\n"
                         "[tr][td]Вадим Туманцев[/td][td]LD[/td][td]57,42[/td][td]56,92[/td][td][color=red]-0,5[/color][/td][/tr]\n"
                         "[tr][td]Мстислав Хвощёв[/td][td]CD[/td][td]54,37[/td][td]54,36[/td][td]0,0[/td][/tr]\n"
                         "[tr][td]Жорж Дёмкин[/td][td]RD[/td][td]56,86[/td][td]59,29[/td][td][color=green]2,4[/color][/td][/tr]\n"
                         "[/table]\n");
    // In Markdown the separator row centres the position column and aligns the figures to the
    // right, and no colour is kept.
    QTest::newRow("rating, markdown") << QByteArray("ActionMarkupMarkdown") << QStringLiteral("StringGrid_ru")
                                      << QStringLiteral("| Игрок | Поз. | 01.07.2025 | 01.07.2026 | Прогресс |\n"
                         "| --- | :---: | ---: | ---: | ---: |\n"
                         "| Вадим Туманцев | LD | 57,42 | 56,92 | -0,5 |\n"
                         "| Мстислав Хвощёв | CD | 54,37 | 54,36 | 0,0 |\n"
                         "| Жорж Дёмкин | RD | 56,86 | 59,29 | 2,4 |\n");
    QTest::newRow("skills, bbcode") << QByteArray("ActionMarkupBBCode") << QStringLiteral("StringGrid3")
                                    << QStringLiteral("[table]\n"
                         "[tr][td][b]Скилл[/b][/td][td][b]01.07.2025[/b][/td][td][b]01.07.2026[/b][/td][td][b]Прогресс[/b][/td][/tr]\n"
                         "[tr][td]Опека[/td][td]25[/td][td]26[/td][td][color=green]1[/color][/td][/tr]\n"
                         "[tr][td]Угловой удар[/td][td]36[/td][td]38[/td][td][color=green]2[/color][/td][/tr]\n"
                         "[tr][td]Выбор позиции[/td][td]60[/td][td]58[/td][td][color=red]-2[/color][/td][/tr]\n"
                         "[/table]\n");
    // The skills table's separator row gives no column any alignment.
    QTest::newRow("skills, markdown") << QByteArray("ActionMarkupMarkdown") << QStringLiteral("StringGrid3")
                                      << QStringLiteral("| Скилл | 01.07.2025 | 01.07.2026 | Прогресс |\n"
                         "| --- | --- | --- | --- |\n"
                         "| Опека | 25 | 26 | 1 |\n"
                         "| Угловой удар | 36 | 38 | 2 |\n"
                         "| Выбор позиции | 60 | 58 | -2 |\n");
}

void ForumCopyTest::selectedRowsOfTheSamples()
{
    QFETCH(QByteArray, markupAction);
    QFETCH(QString, grid);
    QFETCH(QString, expected);
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    form.openFiles({kOld, kNew});
    QVERIFY(boxes.boxes.empty());
    uitest::child<QAction>(&form, markupAction.constData())->trigger();
    auto *view = form.findChild<QTableView *>(grid);
    QVERIFY(view);
    auto *pages = uitest::child<platform::PageControl>(&form, "PageControl1");
    // The view's parent widget is the page holding it, which is made current before the rows are
    // selected.
    pages->setCurrentWidget(view->parentWidget());
    // Three rows picked out of order: copied in the table's order, a rise
    // and a fall in their colours.
    selectRows(view, {12, 5, 9});
    const QString copied = copyByKeys(view);
    QCOMPARE(copied, expected);
}

void ForumCopyTest::wholeTableWhenNothingIsSelected()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    form.openFiles({kOld, kNew});
    auto *view = uitest::child<QTableView>(&form, "StringGrid_pr");
    view->clearSelection();
    const QString bbcode = ui::forumTable(*view, report::Markup::BBCode);
    // [table], the header, every row, [/table].
    QCOMPARE(bbcode.count(QStringLiteral("[tr]")), view->model()->rowCount() + 1);
    QVERIFY(bbcode.startsWith(QStringLiteral("[table]\n[tr][td][b]")));
    QVERIFY(bbcode.endsWith(QStringLiteral("[/table]\n")));
    const QString markdown = ui::forumTable(*view, report::Markup::Markdown);
    // Markdown has one line per row plus the header and its separator, so 30 rows would give 32
    // line ends.
    QCOMPARE(markdown.count(QLatin1Char('\n')), view->model()->rowCount() + 2);
}

void ForumCopyTest::namesCannotAddMarkup()
{
    uitest::BoxRecorder boxes;
    const auto skills = uitest::skillTexts(50, 0);
    const QString oldPath = m_tmp.filePath(QStringLiteral("old.dat")), newPath = m_tmp.filePath(QStringLiteral("new.dat"));
    // Two players whose names hold BBCode and Markdown characters, in an old file and a new file
    // of the same team, so both appear in the rating table.
    uitest::writeBytes(oldPath, uitest::teamFile("7", "ФК Пример", "01.07.2025",
                                                 {{"1", "[url=x]", "GK", "500000", "50.5", "1000", skills},
                                                  {"2", "a|b *c*", "FW", "900000", "60.1", "2000", skills}}));
    uitest::writeBytes(newPath, uitest::teamFile("7", "ФК Пример", "01.07.2026",
                                                 {{"1", "[url=x]", "GK", "600000", "52.5", "900", skills},
                                                  {"2", "a|b *c*", "FW", "800000", "61.1", "2000", skills}}));
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    form.openFiles({oldPath, newPath});
    QVERIFY(boxes.boxes.empty());
    auto *view = uitest::child<QTableView>(&form, "StringGrid_ru");
    view->clearSelection();
    const QString bbcode = ui::forumTable(*view, report::Markup::BBCode);
    // In BBCode a zero-width space after the opening bracket keeps the name from being read as a
    // tag, and no raw [url is left.
    QVERIFY2(bbcode.contains(QStringLiteral("[\u200Burl=x]")), qPrintable(bbcode));
    QVERIFY(!bbcode.contains(QStringLiteral("[url")));
    const QString markdown = ui::forumTable(*view, report::Markup::Markdown);
    // In Markdown the brackets, the pipe and the asterisks are each escaped with a backslash.
    QVERIFY2(markdown.contains(QStringLiteral("\\[url=x\\]")), qPrintable(markdown));
    QVERIFY2(markdown.contains(QStringLiteral("a\\|b \\*c\\*")), qPrintable(markdown));
    // Every row still has as many cells as the header.
    const QStringList lines = markdown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Counts a line's cell separators, leaving out escaped pipes. With five columns the header has
    // 6 pipes; the row holding a\|b has 7, one of them escaped, so it also counts 6.
    const auto cells = [](const QString &line) {
        return line.count(QLatin1Char('|')) - line.count(QStringLiteral("\\|"));
    };
    for (const QString &line : lines)
        QCOMPARE(cells(line), cells(lines.front()));
}

void ForumCopyTest::everyTableOffersIt()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    form.openFiles({kOld, kNew});
    QStringList offered;
    // Every table view under the page control must carry the forum copy action bound to
    // Ctrl+Shift+C, and each name found is collected.
    for (QTableView *view : uitest::child<platform::PageControl>(&form, "PageControl1")->findChildren<QTableView *>()) {
        if (qobject_cast<QTableView *>(view->parentWidget()))
            continue; // the fixed column of the overview
        const auto actions = view->actions();
        const bool has = std::any_of(actions.begin(), actions.end(), [](const QAction *a) {
            return a->objectName() == QLatin1String("ActionForumCopy") &&
                   a->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
        });
        QVERIFY2(has, qPrintable(view->objectName()));
        offered << view->objectName();
    }
    // These names must all be among those found, so a table missing from the page control or
    // renamed fails here.
    for (const char *name : {"StringGrid3", "StringGrid_ru", "StringGrid_pr", "StringGrid_pay", "StringGrid_ov",
                             "StringGrid_roster", "SnapshotGrid", "PlayerGrid"})
        QVERIFY2(offered.contains(QLatin1String(name)), name);
}

void ForumCopyTest::markupChoiceIsRemembered()
{
    Analysis analysis;
    {
        // The first window is built and destroyed inside this block, so the second window can read
        // the choice only from settings.
        TForm1 form(analysis);
        // init set BBCode, so that action starts checked.
        QVERIFY(uitest::child<QAction>(&form, "ActionMarkupBBCode")->isChecked());
        uitest::child<QAction>(&form, "ActionMarkupMarkdown")->trigger();
        QCOMPARE(platform::Settings().forumMarkup(), platform::Settings::ForumMarkup::Markdown);
    }
    TForm1 form(analysis);
    QVERIFY(uitest::child<QAction>(&form, "ActionMarkupMarkdown")->isChecked());
    QVERIFY(!uitest::child<QAction>(&form, "ActionMarkupBBCode")->isChecked());
}


// The card over the skills table: its player's heading and figures, a click
// on it and Ctrl+Shift+C, the changes in their colours.
void ForumCopyTest::theCardCopiesItsPlayer()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    form.openFiles({kOld, kNew});
    QVERIFY(boxes.boxes.empty());
    auto *pages = uitest::child<platform::PageControl>(&form, "PageControl1");
    // TabSheet1 is made current, and the card must already show a row once the files are open.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    auto *card = uitest::child<ui::PlayerCard>(&form, "PlayerCard");
    QVERIFY(card->shownRow() >= 0);
    QVERIFY(card->actions().contains(uitest::child<QAction>(card, "ActionCardForumCopy")));
    QGuiApplication::clipboard()->clear();
    // A click near the card's corner gives it focus. QTRY_VERIFY waits until focus arrives before
    // the keys are sent.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(card->hasFocus());
    QTest::keyClick(card, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The heading line is bold and the header row's first cell is empty. In the expected text a
    // rise in salary is red, like the fall in value, and only the skill sum carries a plus sign.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("[b]Аким Кленовый, ID 795298, GK[/b]\n"
                            "[table]\n"
                            "[tr][td][b][/b][/td][td][b]01.07.2025[/b][/td][td][b]01.07.2026[/b][/td][td][b]Изменение[/b][/td][/tr]\n"
                            "[tr][td]РУ[/td][td]59,20[/td][td]59,27[/td][td][color=green]0,1[/color][/td][/tr]\n"
                            "[tr][td]Стоимость[/td][td]735.000[/td][td]705.000[/td][td][color=red]-30.000[/color][/td][/tr]\n"
                            "[tr][td]Зарплата[/td][td]5.450[/td][td]5.950[/td][td][color=red]500[/color][/td][/tr]\n"
                            "[tr][td]Сумма скиллов[/td][td]1029[/td][td]1033[/td][td][color=green]+4[/color][/td][/tr]\n"
                            "[/table]\n"));
    // section takes the first line, the heading, which Markdown makes bold with double asterisks.
    QCOMPARE(card->forumText(report::Markup::Markdown).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("**Аким Кленовый, ID 795298, GK**"));
}

QTEST_MAIN(ForumCopyTest)
#include "forum_copy_test.moc"
