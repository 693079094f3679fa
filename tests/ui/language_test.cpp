// The window's language: Qt's own dialogs speak Russian beside the window's
// Russian, and the English translation is complete for an English desktop.

#include "core/analysis.h"
#include "ui/Mainunit.h"
#include "ui/history_page.h"
#include "ui/platform/language.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text_models.h"
#include "ui/skills_page.h"
#include "ui/summary_page.h"
#include "ui/summary_strip.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

#include <optional>
#include <tuple>

using namespace squadlens;
using uitest::PlayerLine;
using uitest::skillTexts;
using squadlens::platform::UiLanguage;

namespace {

// A Russian word in `text`: two Cyrillic letters or more (a letter alone
// is one the English text names, as "ё as е").
bool russian(const QString &text)
{
    // Two consecutive letters from the Cyrillic block U+0400 to U+04FF; "Отмена" matches, while "ё
    // as е" does not, because its Cyrillic letters stand alone. The expression is static, so it is
    // built once.
    static const QRegularExpression word(QStringLiteral("[\\x{0400}-\\x{04ff}]{2}"));
    return text.contains(word);
}

// Every text a widget shows or says of itself: its caption, tooltip,
// placeholder, items, tabs, prefix, format, chart title, the header and cells
// of its table, its actions'.
QStringList textsOf(QWidget *w)
{
    // The tooltip is always taken; each cast below adds texts only when the widget is of that
    // type, and one widget can match several.
    QStringList texts{w->toolTip()};
    if (auto *l = qobject_cast<QLabel *>(w))
        texts << l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        texts << b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        texts << e->placeholderText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    if (auto *t = qobject_cast<QTabBar *>(w))
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i) << t->tabToolTip(i);
    if (auto *d = qobject_cast<QDoubleSpinBox *>(w))
        texts << d->prefix() << d->suffix();
    if (auto *p = qobject_cast<QProgressBar *>(w))
        texts << p->format();
    if (auto *chart = qobject_cast<QChartView *>(w))
        texts << chart->chart()->title();
    // Headers are read for every column, but cells only for the first 100 rows, which bounds the
    // work on large tables.
    if (auto *view = qobject_cast<QTableView *>(w); view && view->model()) {
        const QAbstractItemModel &m = *view->model();
        for (int c = 0; c < m.columnCount(); ++c) {
            texts << m.headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < std::min(m.rowCount(), 100); ++r)
                texts << m.index(r, c).data().toString();
        }
    }
    // Actions carry their own text and tooltip, separate from the widget's.
    for (const QAction *a : w->actions())
        texts << a->text() << a->toolTip();
    return texts;
}

// The texts of `widgets` in Russian, each after its object's name.
QStringList russianTexts(const QList<QWidget *> &widgets)
{
    // Each hit is "objectName: text", so a failing check names the widget that still holds
    // Russian.
    QStringList found;
    for (QWidget *w : widgets)
        for (const QString &text : textsOf(w))
            if (russian(text))
                found << w->objectName() + QStringLiteral(": ") + text;
    return found;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Translations are installed for the whole application, so after each test the Russian ones
    // are put back for the tests that follow.
    void cleanup() { platform::installTranslations(UiLanguage::Russian); }

    void theDesktopsLocaleChoosesTheLanguage();
    void qtsOwnDialogsSpeakRussian();
    void theEnglishTranslationCoversTheWindow();
    void noTextOfTheEnglishWindowIsLeftInRussian();
    void theBoxesTitlesFollowTheLanguage();
    void errorsOfTheFilesFollowTheDesktopsLanguage_data();
    void errorsOfTheFilesFollowTheDesktopsLanguage();
};

void LanguageTest::theDesktopsLocaleChoosesTheLanguage()
{
    // Russian, Ukrainian and the C locale give Russian; English and German give English.
    QCOMPARE(platform::languageOf(QLocale(QLocale::Russian, QLocale::Russia)), UiLanguage::Russian);
    QCOMPARE(platform::languageOf(QLocale(QLocale::Ukrainian)), UiLanguage::Russian);
    QCOMPARE(platform::languageOf(QLocale::c()), UiLanguage::Russian);
    QCOMPARE(platform::languageOf(QLocale(QLocale::English, QLocale::UnitedKingdom)), UiLanguage::English);
    QCOMPARE(platform::languageOf(QLocale(QLocale::German)), UiLanguage::English);
}

void LanguageTest::qtsOwnDialogsSpeakRussian()
{
    // installTranslations reports success; Qt's own button box then labels Cancel and Open in
    // Russian.
    QVERIFY(platform::installTranslations(UiLanguage::Russian));
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
}

void LanguageTest::theEnglishTranslationCoversTheWindow()
{
    QVERIFY(platform::installTranslations(UiLanguage::English));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    Analysis analysis;
    // The window is only built, never shown, so these texts are set during construction.
    TForm1 form(analysis);
    QCOMPARE(form.windowTitle(), QStringLiteral("Vantor Squadlens - OFM \"Vantor\""));
    auto *pages = uitest::child<platform::PageControl>(&form, "PageControl1");
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    // All nine tab captions, in their order on the page control.
    QCOMPARE(tabs, (QStringList{"Skills", "Rating", "Value", "Salaries", "Overview", "Side by side", "History", "Squads",
                                "About"}));
    QCOMPARE(uitest::child<platform::OpenDialog>(&form, "openOldFileDialog")->Filter,
             QStringLiteral("Team files (*.zip,*.dat) (*.dat *.zip)"));
    QVERIFY(uitest::child<QWidget>(&form, "openNewFileButton")->toolTip().startsWith(QStringLiteral("Choose")));
    const auto text = [&form](const char *name) { return uitest::child<QLabel>(&form, name)->text(); };
    QCOMPARE(text("Label22"), QStringLiteral("version 1.0"));
    QCOMPARE(text("Label18"), QStringLiteral("a program to compare and analyse the growth of the players and the development"));
    QCOMPARE(text("Label9"), QStringLiteral("Player:"));
    QVERIFY(text("LabelLegend").startsWith(QStringLiteral("Colours of the tables")));
    QCOMPARE(uitest::child<QPushButton>(&form, "HistoryOpenButton")->text(), QStringLiteral("Open folder…"));
    // The labels and tables the core writes speak English too.
    QCOMPARE(text("Label3"), QStringLiteral("Choose the file at the start of the period"));
    QCOMPARE(text("LabelNF"), QStringLiteral("not chosen"));
    // Columns 0 and 4 of the rating table come from the names the core writes.
    const auto *rating = uitest::child<platform::StringGrid>(&form, "StringGrid_ru")->textModel();
    QCOMPARE(rating->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Player"));
    QCOMPARE(rating->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Change"));
    // The overview page: its header from the core's names, its controls.
    const auto *overview = uitest::child<QTableView>(&form, "StringGrid_ov")->model();
    QCOMPARE(overview->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Player"));
    QCOMPARE(overview->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Crossing"));
    QCOMPARE(uitest::child<QCheckBox>(&form, "OverviewChangesOnly")->text(), QStringLiteral("changes only"));
    QCOMPARE(uitest::child<QComboBox>(&form, "OverviewLine")->itemText(3), QStringLiteral("midfielders"));
    // The summary strip over the pages.
    SquadSummary summary;
    summary.paired = 3;
    summary.risen = 2;
    summary.unchanged = 1;
    summary.skillPointsGained = 12;
    summary.skillPointsLost = -4;
    summary.lineRatingChange[0] = 0.5f;
    QCOMPARE(ui::summaryStripText(summary),
             QStringLiteral("Players: 3 · rose 2, fell 0, unchanged 1 · left 0, joined 0\n"
                            "Skills: +12 / \u22124 · Rating by line: GK +0,50, def. n/a, mid. n/a, fwd. n/a"));
}

void LanguageTest::noTextOfTheEnglishWindowIsLeftInRussian()
{
    QVERIFY(platform::installTranslations(UiLanguage::English));
    QTemporaryDir dir;
    Analysis analysis;
    // Points the analysis's scratch folder into the temporary folder before the window is built.
    analysis.setScratchFolder(dir.filePath(QStringLiteral("scratch")).toStdString());
    TForm1 form(analysis);
    // The form itself is added, since findChildren returns only its descendants and not the
    // window.
    QList<QWidget *> widgets = form.findChildren<QWidget *>();
    widgets << &form;
    const QStringList left = russianTexts(widgets);
    // On failure, every text still in Russian is listed, one per line.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    QVERIFY(!russian(form.windowTitle()));

    // What the tables' colours mean, on every page.
    std::vector<CellPaint> paints;
    // Three backgrounds times four text colours give twelve paints, the empty optional meaning no
    // colour; each is checked for every skills column and each of the three summary tables.
    for (const auto &background : {std::optional<Rgb>(), std::optional<Rgb>(PaleGreen), std::optional<Rgb>(PaleRed)})
        for (const auto &text : {std::optional<Rgb>(), std::optional<Rgb>(clGreen), std::optional<Rgb>(clBlue),
                                 std::optional<Rgb>(clRed)})
            paints.push_back({text, background, Redraw::AtPoint, Align::Left});
    for (const CellPaint &paint : paints) {
        for (int col = 0; col < kSkillsColumns; ++col)
            QVERIFY(!russian(ui::SkillsPage::colourMeaning(col, paint)));
        for (const SummaryTable table : {SummaryTable::Rating, SummaryTable::Value, SummaryTable::Salary})
            QVERIFY(!russian(ui::SummaryPage::colourMeaning(table, paint)));
    }

    // The History page with a season: its status, what was left out, a
    // player's title, its charts and tables' headers (the club's and the
    // players' names aside).
    auto *page = uitest::child<ui::HistoryPage>(&form, "HistoryPage");
    // The spy exists before loadFolder, so a seasonShown emitted during loading is not missed; the
    // wait allows up to 20 seconds.
    QSignalSpy shown(page, &ui::HistoryPage::seasonShown);
    page->loadFolder(QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season"));
    QVERIFY(shown.wait(20000));
    const auto &season = *page->season();
    // The example season has left-out entries, so LeftOutLabel must have text to check.
    QVERIFY(!season.leftOut().empty());
    page->showPlayer(0);
    // The club's and player's names are converted from CP1251 and removed from the labels before
    // the check, because names may be Russian.
    const QString team = platform::fromCp1251(season.teamName());
    const QString player = platform::fromCp1251(season.players()[0].name);
    const auto text = [&form](const char *name) { return uitest::child<QLabel>(&form, name)->text(); };
    QVERIFY(text("HistoryStatus").contains(team));
    QVERIFY(!russian(text("HistoryStatus").remove(team)));
    QVERIFY(!text("LeftOutLabel").isEmpty() && !russian(text("LeftOutLabel")));
    QVERIFY(text("PlayerTitle").startsWith(player));
    QVERIFY(!russian(text("PlayerTitle").remove(player)));
    // Every table header on the History page, not only the visible ones.
    for (QTableView *view : page->findChildren<QTableView *>())
        for (int c = 0; c < view->model()->columnCount(); ++c)
            QVERIFY(!russian(view->model()->headerData(c, Qt::Horizontal).toString()));
    // Each chart must have a title, and that title must not be in Russian.
    for (QChartView *chart : page->findChildren<QChartView *>())
        QVERIFY(!chart->chart()->title().isEmpty() && !russian(chart->chart()->title()));
}

void LanguageTest::errorsOfTheFilesFollowTheDesktopsLanguage_data()
{
    // Each row pairs one language with one fault, so each error is checked in both languages.
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("fault"); // what is wrong with the end file
    QTest::addColumn<QString>("shown"); // its box, %1 the file's path

    // "missing" writes no end file at all, so the path names a file that does not exist.
    QTest::newRow("ru missing") << false << "missing" << "Не удаётся открыть файл %1.";
    QTest::newRow("en missing") << true << "missing" << "Cannot open file %1.";
    QTest::newRow("ru date") << false << "date"
                             << "«32.13.2026» не является датой.\nФайл: %1, строка 2, поле «дата»";
    QTest::newRow("en date") << true << "date"
                             << "'32.13.2026' is not a valid date and time.\nFile: %1, line 2, field \"date\"";
    // The rating is written as "6.0x", but the box quotes it as "6,0x".
    QTest::newRow("ru rating") << false << "rating"
                               << "«6,0x» не является числом.\nФайл: %1, строка 4, игрок 7, поле «РУ»";
    QTest::newRow("en rating") << true << "rating"
                               << "'6,0x' is not a valid floating point value.\nFile: %1, line 4, player 7, field \"Rating\"";
    QTest::newRow("ru id") << false << "id" << "«7x» не является целым числом.\nФайл: %1, строка 4, поле «ID»";
    QTest::newRow("en id") << true << "id" << "'7x' is not a valid integer value.\nFile: %1, line 4, field \"ID\"";
}

void LanguageTest::errorsOfTheFilesFollowTheDesktopsLanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, fault);
    QFETCH(QString, shown);
    QVERIFY(platform::installTranslations(english ? UiLanguage::English : UiLanguage::Russian));
    QTemporaryDir dir;
    const auto write = [&dir](const QString &name, const std::string &date, PlayerLine p) {
        const QString path = dir.filePath(name);
        uitest::writeBytes(path, uitest::teamFile("4127", "ФК Заречье", date, {std::move(p)}));
        return path;
    };
    PlayerLine good{"7", "Иван Петров", "GK", "1000", "60.00", "100", skillTexts(50, 0)};
    PlayerLine bad = good;
    // bad starts as a copy of good, so only the one field a fault names differs; the date fault
    // changes only the end file's date.
    if (fault == QLatin1String("rating"))
        bad.rating = "6.0x";
    if (fault == QLatin1String("id"))
        bad.id = "7x";
    const QString oldPath = write(QStringLiteral("old.dat"), "01.07.2025", good);
    const QString newPath = fault == QLatin1String("missing")
                                ? dir.filePath(QStringLiteral("gone.dat"))
                                : write(QStringLiteral("new.dat"), fault == QLatin1String("date") ? "32.13.2026" : "01.07.2026", bad);

    // The recorder and window are fresh for each data row, so the count below sees only this row's
    // boxes.
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    analysis.setScratchFolder(dir.filePath(QStringLiteral("scratch")).toStdString());
    // The start file is chosen first and is always well formed, so the only box comes from the end
    // file.
    for (const auto &[dialog, button, path] : {std::tuple{"openOldFileDialog", "openOldFileButton", oldPath},
                                               std::tuple{"openNewFileDialog", "openNewFileButton", newPath}}) {
        // Copies path into an ordinary variable, because a lambda cannot capture a structured
        // binding before C++20.
        const QString chosen = path;
        uitest::child<platform::OpenDialog>(&form, dialog)->setShowFunction([chosen](const platform::OpenDialog &) {
            return std::optional<QString>(chosen);
        });
        QTest::mouseClick(uitest::child<QWidget>(&form, button), Qt::LeftButton);
    }
    // Exactly one box, whose text is the row's expected text with %1 replaced by the end file's
    // path.
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, shown.arg(newPath));
}

void LanguageTest::theBoxesTitlesFollowTheLanguage()
{
    // Both languages in one test; cleanup afterwards restores Russian in any case.
    for (const bool english : {true, false}) {
        QVERIFY(platform::installTranslations(english ? UiLanguage::English : UiLanguage::Russian));
        uitest::BoxRecorder boxes;
        Analysis analysis;
        TForm1 form(analysis);
        form.SaveReportClick(); // nothing compared yet: said in a box
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        // Only the title is compared here; its text follows the installed language.
        QCOMPARE(boxes.boxes[0].title, english ? QStringLiteral("Attention") : QStringLiteral("Внимание"));
    }
}

// Creates the application and runs every private slot, each data row of the data-driven test in
// turn.
QTEST_MAIN(LanguageTest)
#include "language_test.moc"
