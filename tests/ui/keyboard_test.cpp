// The window with the keyboard alone, and as a file manager starts it: the
// tab order, every shortcut, the tooltips naming them, the files of the
// command line and where the dialogs open.

#include "core/analysis.h"
#include "ui/Mainunit.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::OpenDialog;
using squadlens::platform::PageControl;
using uitest::PlayerLine;
using uitest::skillTexts;

// KeyboardTest drives the main window by keys alone; Qt Test calls init before and cleanup after
// each slot, so every test starts from a freshly shown window with an empty temporary folder and
// box recorder.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabVisitsTheVisibleControlsOnly();
    void ctrlOAndCtrlShiftOChooseTheFiles();
    void pageKeysAndF1ChangeThePage();
    void skillsPageKeysChooseThePreviousOrNextPlayer();
    void everyShortcutHasItsTooltip();
    void commandLineFilesAreChosenAsThroughTheButtons();
    void dialogsOpenWhereTheLastFileWasChosen();

private:
    // Finds a named descendant of the current form, cast to T, which is QWidget unless given.
    template <typename T = QWidget> T *child(const char *name) const { return uitest::child<T>(m_form.get(), name); }
    // Writes a team file with a fixed club id and name into the temporary folder and returns its
    // path, so a test chooses only the file name, date and players.
    QString team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players)
    {
        const QString file = m_dir->filePath(name);
        uitest::writeBytes(file, uitest::teamFile("4127", "ФК Заречье", date, players));
        return file;
    }
    // Makes the named dialog return path at once instead of opening; the lambda holds its own copy
    // of path, so it stays valid after this call returns.
    void answer(const char *dialog, const std::optional<QString> &path)
    {
        child<OpenDialog>(dialog)->setShowFunction([path](const OpenDialog &) { return path; });
    }
    // Each answer is set before its key, so the dialog that Ctrl+O opens returns the 2025 file and
    // the one Ctrl+Shift+O opens returns the 2026 file; afterwards the comparison pages are shown.
    void compare()
    {
        answer("openOldFileDialog", team(QStringLiteral("old.dat"), "01.07.2025", squad()));
        QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier);
        answer("openNewFileDialog", team(QStringLiteral("new.dat"), "01.07.2026", squad()));
        QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Three players, one each as GK, CD and FW, with identical numbers and skills, so the players
    // differ only in number, name and position.
    static std::vector<PlayerLine> squad()
    {
        return {{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)},
                {"2", "Пётр Сидоров", "CD", "100", "50.0", "10", skillTexts(50, 0)},
                {"3", "Лев Орлов", "FW", "100", "50.0", "10", skillTexts(50, 0)}};
    }
    // The page control whose current index and highlighted tab the page-key tests read.
    PageControl *pages() const { return child<PageControl>("PageControl1"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    // The form is built on a reference to m_analysis, which is why cleanup destroys them in
    // reverse order.
    std::unique_ptr<TForm1> m_form;
};

void KeyboardTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    // A failed QVERIFY here ends init, so the test that follows does not run on a window that was
    // not shown.
    QVERIFY(uitest::showForm(*m_form, *m_dir));
}

void KeyboardTest::cleanup()
{
    // The form goes first because it holds a reference to *m_analysis; the folder goes last, after
    // nothing can use its files.
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

void KeyboardTest::tabVisitsTheVisibleControlsOnly()
{
    // At the start only the two "..." buttons can take the focus: the
    // source-data button beyond the edge never does.
    child("openOldFileButton")->setFocus();
    // Confirms the start point, since otherwise the first Tab would move from whichever widget
    // held focus.
    QCOMPARE(QApplication::focusWidget(), child("openOldFileButton"));
    QStringList visited;
    // Four Tabs from the old-file button give new, old, new, old: focus wraps between the only two
    // controls that take it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{QStringLiteral("openNewFileButton"), QStringLiteral("openOldFileButton"),
                                   QStringLiteral("openNewFileButton"), QStringLiteral("openOldFileButton")}));
    // NoFocus is what keeps Tab from ever landing on this button.
    QCOMPARE(child("SpeedButton1")->focusPolicy(), Qt::NoFocus);

    // Space on a focused button opens its dialog.
    int shown = 0;
    // Counts how often the dialog is shown; returning an empty optional means no file is chosen.
    child<OpenDialog>("openOldFileDialog")->setShowFunction([&](const OpenDialog &) {
        ++shown;
        return std::optional<QString>();
    });
    child("openOldFileButton")->setFocus();
    QTest::keyClick(child("openOldFileButton"), Qt::Key_Space);
    QCOMPARE(shown, 1);

    // After a comparison the pages' controls follow, all of them visible.
    compare();
    QVERIFY(child("Panel4")->isVisible());
    child("openOldFileButton")->setFocus();
    QSet<QString> reached;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(w->mapTo(m_form.get(), QPoint(0, 0)).x() < m_form->width());
        reached << w->objectName();
    }
    // The player chooser of the skills page is reachable by Tab, while the source-data button
    // still is not.
    QVERIFY(reached.contains(QStringLiteral("ComboBox3")));
    QVERIFY(!reached.contains(QStringLiteral("SpeedButton1")));
}

void KeyboardTest::ctrlOAndCtrlShiftOChooseTheFiles()
{
    compare();
    // No box recorded means both files were read without an error.
    QVERIFY(m_boxes->boxes.empty());
    // Each label shows the club name and date taken from its team file.
    QCOMPARE(child<QLabel>("LabelOF")->text(), QStringLiteral("ФК Заречье от 01.07.2025"));
    QCOMPARE(child<QLabel>("LabelNF")->text(), QStringLiteral("ФК Заречье от 01.07.2026"));
    QVERIFY(child("Panel4")->isVisible());
}

void KeyboardTest::pageKeysAndF1ChangeThePage()
{
    compare();
    // A comparison opens on TabSheet1; Ctrl+Tab moves to the next page and highlights only the
    // current tab.
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QTest::keyClick(m_form.get(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet2));
    QVERIFY(pages()->isTabHighlighted(static_cast<int>(Page::TabSheet2)));
    QVERIFY(!pages()->isTabHighlighted(static_cast<int>(Page::TabSheet1)));
    QTest::keyClick(m_form.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet3));
    QTest::keyClick(m_form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    // Backwards from the first page: the last one, passing the hidden one.
    QTest::keyClick(m_form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet4));
    QTest::keyClick(m_form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    // One more step back from TabSheet4 lands on the History page.
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History));

    // F1 jumps from the History page to TabSheet4 and highlights its tab.
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet4));
    QVERIFY(pages()->isTabHighlighted(static_cast<int>(Page::TabSheet4)));
}

void KeyboardTest::skillsPageKeysChooseThePreviousOrNextPlayer()
{
    compare();
    auto *chooser = child<QComboBox>("ComboBox3");
    // One item per player of squad.
    QCOMPARE(chooser->count(), 3);
    QCOMPARE(chooser->currentIndex(), 0); // a comparison shows the first player
    // The keys are pressed on the skills grid, yet they change the chooser.
    child("StringGrid3")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(chooser->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(chooser->currentIndex(), 0);
    // Alt+Down steps forward like PgDn; Alt+Up below steps back like PgUp.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(chooser->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown); // stays on the last
    // Two PgDn from index 1 reach 2 and stay there, as 2 is count minus one.
    QCOMPARE(chooser->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(chooser->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(chooser->currentIndex(), 0);
    // The skills table shows the player chosen.
    const auto *model = uitest::child<platform::StringGrid>(m_form.get(), "StringGrid3")->textModel();
    // Every player of squad has the same skills, so this shows that the table holds a player's
    // values, not which player it is.
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("50"));
}

void KeyboardTest::everyShortcutHasItsTooltip()
{
    compare();
    QVERIFY(child("openOldFileButton")->toolTip().contains(QStringLiteral("Ctrl+O")));
    QVERIFY(child("openNewFileButton")->toolTip().contains(QStringLiteral("Ctrl+Shift+O")));
    QVERIFY(child("ComboBox3")->toolTip().contains(QStringLiteral("PgUp")));
    // Checking only the prefix "Alt+" covers both Alt+Up and Alt+Down in one check.
    QVERIFY(child("ComboBox3")->toolTip().contains(QStringLiteral("Alt+")));
    const QString tabs = pages()->tabBar()->toolTip();
    // On failure the message prints the whole tooltip.
    QVERIFY2(tabs.contains(QStringLiteral("Ctrl+Tab")) && tabs.contains(QStringLiteral("F1")), qPrintable(tabs));
}

void KeyboardTest::commandLineFilesAreChosenAsThroughTheButtons()
{
    const QString older = team(QStringLiteral("old.dat"), "01.07.2025", squad());
    const QString newer = team(QStringLiteral("new.dat"), "01.07.2026", squad());
    // Two paths fill the start and end sides in that order, just as the two buttons would, with no
    // error box.
    m_form->openFiles({older, newer});
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(child<QLineEdit>("openOldFilePath")->text(), older);
    QCOMPARE(child<QLineEdit>("openNewFilePath")->text(), newer);
    QVERIFY(child("Panel4")->isVisible());
    // The dialogs then start from them, as after a choice in them.
    QCOMPARE(child<OpenDialog>("openOldFileDialog")->FileName, older);
    QCOMPARE(child<OpenDialog>("openNewFileDialog")->FileName, newer);

    // One file only: the start of the period.
    Analysis other;
    // A second window, never shown, given a single path fills only the start side and leaves the
    // end side empty.
    TForm1 second(other);
    second.openFiles({older});
    QCOMPARE(uitest::child<QLineEdit>(&second, "openOldFilePath")->text(), older);
    QVERIFY(uitest::child<QLineEdit>(&second, "openNewFilePath")->text().isEmpty());
}

void KeyboardTest::dialogsOpenWhereTheLastFileWasChosen()
{
    // Before any choice, both dialogs start in the home folder.
    for (const char *name : {"openOldFileDialog", "openNewFileDialog"})
        QCOMPARE(child<OpenDialog>(name)->InitialDir, QDir::homePath());
    // Choosing only the start file is enough to move both dialogs to the temporary folder where
    // that file was written.
    answer("openOldFileDialog", team(QStringLiteral("old.dat"), "01.07.2025", squad()));
    QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier);
    // Either side's dialog starts next in that file's folder.
    for (const char *name : {"openOldFileDialog", "openNewFileDialog"})
        QCOMPARE(child<OpenDialog>(name)->InitialDir, m_dir->path());
}

// Creates the application and runs every private slot in turn.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
