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

using namespace squadlens;
using squadlens::platform::UiLanguage;

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { platform::installTranslations(UiLanguage::Russian); }

    void theDesktopsLocaleChoosesTheLanguage();
    void qtsOwnDialogsSpeakRussian();
    void theEnglishTranslationCoversTheWindow();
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

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
