// The window's language: Qt's own dialogs speak Russian beside the window's
// Russian, and the English translation is complete for an English desktop.

#include "core/analysis.h"
#include "ui/Mainunit.h"
#include "ui/platform/language.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/summary_strip.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <optional>
#include <tuple>

using namespace squadlens;
using uitest::PlayerLine;
using uitest::skillTexts;
using squadlens::platform::UiLanguage;

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { platform::installTranslations(UiLanguage::Russian); }

    void theDesktopsLocaleChoosesTheLanguage();
    void qtsOwnDialogsSpeakRussian();
    void theEnglishTranslationCoversTheWindow();
    void theBoxesTitlesFollowTheLanguage();
    void errorsOfTheFilesFollowTheDesktopsLanguage_data();
    void errorsOfTheFilesFollowTheDesktopsLanguage();
};

void LanguageTest::theDesktopsLocaleChoosesTheLanguage()
{
    QCOMPARE(platform::languageOf(QLocale(QLocale::Russian, QLocale::Russia)), UiLanguage::Russian);
    QCOMPARE(platform::languageOf(QLocale(QLocale::Ukrainian)), UiLanguage::Russian);
    QCOMPARE(platform::languageOf(QLocale::c()), UiLanguage::Russian);
    QCOMPARE(platform::languageOf(QLocale(QLocale::English, QLocale::UnitedKingdom)), UiLanguage::English);
    QCOMPARE(platform::languageOf(QLocale(QLocale::German)), UiLanguage::English);
}

void LanguageTest::qtsOwnDialogsSpeakRussian()
{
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
    TForm1 form(analysis);
    QCOMPARE(form.windowTitle(), QStringLiteral("Vantor Squadlens - OFM \"Vantor\""));
    auto *pages = uitest::child<platform::PageControl>(&form, "PageControl1");
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    QCOMPARE(tabs, (QStringList{"Skills", "Rating", "Value", "Salaries", "Overview", "History", "Squads", "About"}));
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

void LanguageTest::errorsOfTheFilesFollowTheDesktopsLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("fault"); // what is wrong with the end file
    QTest::addColumn<QString>("shown"); // its box, %1 the file's path

    QTest::newRow("ru missing") << false << "missing" << "Не удаётся открыть файл %1.";
    QTest::newRow("en missing") << true << "missing" << "Cannot open file %1.";
    QTest::newRow("ru date") << false << "date"
                             << "«32.13.2026» не является датой.\nФайл: %1, строка 2, поле «дата»";
    QTest::newRow("en date") << true << "date"
                             << "'32.13.2026' is not a valid date and time.\nFile: %1, line 2, field \"date\"";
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
    if (fault == QLatin1String("rating"))
        bad.rating = "6.0x";
    if (fault == QLatin1String("id"))
        bad.id = "7x";
    const QString oldPath = write(QStringLiteral("old.dat"), "01.07.2025", good);
    const QString newPath = fault == QLatin1String("missing")
                                ? dir.filePath(QStringLiteral("gone.dat"))
                                : write(QStringLiteral("new.dat"), fault == QLatin1String("date") ? "32.13.2026" : "01.07.2026", bad);

    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    analysis.setScratchFolder(dir.filePath(QStringLiteral("scratch")).toStdString());
    for (const auto &[dialog, button, path] : {std::tuple{"openOldFileDialog", "openOldFileButton", oldPath},
                                               std::tuple{"openNewFileDialog", "openNewFileButton", newPath}}) {
        const QString chosen = path;
        uitest::child<platform::OpenDialog>(&form, dialog)->setShowFunction([chosen](const platform::OpenDialog &) {
            return std::optional<QString>(chosen);
        });
        QTest::mouseClick(uitest::child<QWidget>(&form, button), Qt::LeftButton);
    }
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, shown.arg(newPath));
}

void LanguageTest::theBoxesTitlesFollowTheLanguage()
{
    for (const bool english : {true, false}) {
        QVERIFY(platform::installTranslations(english ? UiLanguage::English : UiLanguage::Russian));
        uitest::BoxRecorder boxes;
        Analysis analysis;
        TForm1 form(analysis);
        form.SaveReportClick(); // nothing compared yet: said in a box
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].title, english ? QStringLiteral("Attention") : QStringLiteral("Внимание"));
    }
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
