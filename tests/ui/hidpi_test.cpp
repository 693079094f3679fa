// The window at a desktop scale of 200%: twice the size on screen, drawn
// sharp, and no text of the start screen or the strip clipped.

#include "core/analysis.h"
#include "ui/Mainunit.h"
#include "ui/platform/label.h"
#include "ui_test_support.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace squadlens;

class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void twiceTheSizeAndNothingClipped();
};

void HiDpiTest::twiceTheSizeAndNothingClipped()
{
    Analysis analysis;
    TForm1 form(analysis);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatio(), 2.0);

    // The least size fits a 1600x1000 screen at this scale with room for
    // the title bar and a task bar (and so a 1366x768 one at scale 1).
    QVERIFY(form.minimumWidth() * 2 <= 1600);
    QVERIFY(form.minimumHeight() * 2 + 2 * 80 <= 1000);
    // This screen (800x600 device pixels) is smaller than the design: the
    // window starts within it, and the controls scroll at their design size.
    const QRect room = form.screen()->availableGeometry();
    QVERIFY(form.width() <= room.width() && form.height() <= room.height());
    auto *scroll = uitest::child<QScrollArea>(&form, "FormScroll");
    QVERIFY(scroll->widget()->width() >= 482 && scroll->widget()->height() >= 534);
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);

    // At the design size, twice as large on screen and nothing clipped.
    form.resize(482, 534);
    QTest::qWait(20);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    const QPixmap picture = form.grab();
    QCOMPARE(picture.size(), QSize(482 * 2, 534 * 2)); // device pixels
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(482, 534));
    for (const char *name : {"Label17", "Label18", "Label19", "Label22", "Label3", "Label4", "LabelOF", "LabelNF"}) {
        auto *label = uitest::child<QLabel>(&form, name);
        QVERIFY2(label->sizeHint().width() <= label->width() + 1, name);
        QVERIFY2(label->sizeHint().height() <= label->height() + 2, name);
    }
}

int main(int argc, char **argv)
{
    // The desktop's scale, as a user sets it for Qt programs.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
