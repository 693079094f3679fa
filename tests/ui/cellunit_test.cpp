// The source-data window: a view of the workspace that follows each
// comparison.

#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/string_grid.h"
#include "ui_test_support.h"

#include <QListView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace squadlens;
using squadlens::platform::OpenDialog;
using squadlens::platform::StringGrid;
using uitest::PlayerLine;
using uitest::skillTexts;

// QtTest runs each private slot as one test function on its own objects.
class CellunitTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheDesign();
    void showsTheWorkspaceOfTheLastComparison();
};

void CellunitTest::layoutOfTheDesign()
{
    // The form is built on an empty Analysis, so only its layout is checked.
    Analysis analysis;
    TCellForm form(analysis);
    QCOMPARE(form.windowTitle(), QStringLiteral("Source Form"));
    // Expected geometry of each named control, in the form's coordinates. It is checked after
    // show, once the layout has run.
    const struct {
        const char *name;
        QRect geometry;
    } controls[] = {
        {"StringGrid1", QRect(5, 8, 412, 113)}, {"StringGrid2", QRect(424, 8, 425, 113)},
        {"ListBoxO", QRect(0, 128, 849, 105)},  {"ListBoxN", QRect(0, 240, 854, 113)},
        {"SubGrid", QRect(0, 360, 849, 393)},
    };
    form.show();
    // Waiting for the window to be exposed lets geometries settle before they are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const auto &c : controls)
        QCOMPARE(form.findChild<QWidget *>(QString::fromLatin1(c.name))->geometry(), c.geometry);

    auto *players = form.findChild<StringGrid *>(QStringLiteral("StringGrid1"));
    QCOMPARE(players->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // The width and height checked are the design values 155 and 14, each plus one.
    QCOMPARE(players->columnWidth(2), 155 + 1);
    QCOMPARE(players->rowHeight(0), 14 + 1);

    // The pairing table grows with the window's height.
    auto *pairing = form.findChild<StringGrid *>(QStringLiteral("SubGrid"));
    // With 100 extra pixels of height, the pairing table grows from 393 to 493.
    form.resize(form.width(), form.height() + 100);
    QCOMPARE(pairing->height(), 493);
}

void CellunitTest::showsTheWorkspaceOfTheLastComparison()
{
    QTemporaryDir dir;
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 main(analysis);
    TCellForm form(analysis);
    // The cell form is attached before any file is opened, so the comparison the clicks trigger
    // updates it.
    main.setCellForm(&form);

    const QString oldFile = dir.filePath(QStringLiteral("old.dat"));
    const QString newFile = dir.filePath(QStringLiteral("new.dat"));
    // The old squad has players 1 and 2 and the new squad only player 2, so player 1 appears as
    // having left.
    uitest::writeBytes(oldFile, uitest::teamFile("5", "ФК Альфа", "01.01.2025",
                                                 {{"1", "Олег Ясный", "GK", "100", "50.25", "10", skillTexts(50, 0)},
                                                  {"2", "Борис Тихий", "CD", "200", "60.5", "20", skillTexts(50, 0)}}));
    uitest::writeBytes(newFile, uitest::teamFile("5", "ФК Альфа", "01.01.2026",
                                                 {{"2", "Борис Тихий", "CD", "210", "61.5", "20", skillTexts(50, 0)}}));
    // The show function replaces the dialog's display and returns a fixed path, so no real dialog
    // opens.
    main.findChild<OpenDialog *>(QStringLiteral("openOldFileDialog"))
        ->setShowFunction([&](const OpenDialog &) { return std::optional<QString>(oldFile); });
    main.findChild<OpenDialog *>(QStringLiteral("openNewFileDialog"))
        ->setShowFunction([&](const OpenDialog &) { return std::optional<QString>(newFile); });
    main.openOldFileButtonClick();
    main.openNewFileButtonClick();
    // No message box was recorded, so both files loaded and the comparison ran without complaint.
    QVERIFY(boxes.boxes.empty());

    auto *oldLines = form.findChild<QListView *>(QStringLiteral("ListBoxO"))->model();
    QCOMPARE(oldLines->rowCount(), 6);
    QCOMPARE(oldLines->index(2, 0).data().toString(), QStringLiteral("/5/ФК Альфа/Россия/"));
    // The comparison turned the player lines' "." into ",".
    QVERIFY(oldLines->index(3, 0).data().toString().contains(QStringLiteral("/50,25/")));
    QCOMPARE(oldLines->index(5, 0).data().toString(), QStringLiteral("/***/"));

    const platform::TextTableModel *oldPlayers =
        form.findChild<StringGrid *>(QStringLiteral("StringGrid1"))->textModel();
    QCOMPARE(oldPlayers->rowCount(), 2);
    // The grid has 45 columns, and the header of the last one reads "45", so headers are numbered
    // from 1.
    QCOMPARE(oldPlayers->columnCount(), 45);
    QCOMPARE(oldPlayers->headerData(44, Qt::Horizontal).toString(), QStringLiteral("45"));
    QCOMPARE(oldPlayers->index(0, 2).data().toString(), QStringLiteral("Олег Ясный"));

    const platform::TextTableModel *pairing = form.findChild<StringGrid *>(QStringLiteral("SubGrid"))->textModel();
    // Row 0 is player 1, who left the club, with 0 in column 9. Row 1 is player 2, showing the new
    // value 210 and 1 in column 9.
    QCOMPARE(pairing->rowCount(), 2);
    QCOMPARE(pairing->index(0, 4).data().toString(), QStringLiteral("покинул клуб"));
    QCOMPARE(pairing->index(0, 9).data().toString(), QStringLiteral("0"));
    QCOMPARE(pairing->index(1, 6).data().toString(), QStringLiteral("210"));
    QCOMPARE(pairing->index(1, 9).data().toString(), QStringLiteral("1"));
}

// QTEST_MAIN supplies main() and the application object. The .moc include provides the Q_OBJECT
// meta-code for a class declared in this .cpp.
QTEST_MAIN(CellunitTest)
#include "cellunit_test.moc"
