// The colour schemes: the light one is the design's colours exactly, the
// dark one keeps every text readable (4.5 to 1 at least, measured from the
// pixels) and every meaning in its hue; the choice is made in the window's
// menu and remembered.

#include "ui/Mainunit.h"
#include "ui/history_page.h"
#include "ui/platform/colours.h"
#include "ui/platform/label.h"
#include "ui/platform/page_control.h"
#include "ui/platform/scheme.h"
#include "ui/platform/settings.h"
#include "ui/platform/string_grid.h"
#include "ui_test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHash>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace squadlens;

namespace {

const QString kOld = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat");
const QString kNew = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip");

void choose(TForm1 &form, const char *action)
{
    auto *a = uitest::child<QAction>(&form, action);
    a->trigger();
    QCoreApplication::processEvents();
}

// The colour most pixels of `area` have.
QColor commonest(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// How far the text in `area` stands out from `background`: its pixel that
// stands out most, as the guidelines measure a text's own colour.
QColor g_textPixel; // that pixel, for the failure's message
double textContrast(const QImage &image, const QRect &area, const QColor &background)
{
    double best = 1;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const double c = platform::contrastRatio(image.pixelColor(x, y), background); c > best) {
                best = c;
                g_textPixel = image.pixelColor(x, y);
            }
    return best;
}

QString colours(const QColor &background) { return g_textPixel.name() + QStringLiteral(" on ") + background.name(); }

// Every cell with a text shown whole in the view, and every header section
// with one: the text against its cell's background. Returns how many were
// measured; each one below 4.5 is a failure named by `where`.
int checkTable(QTableView *view, const QString &where, QStringList &failures)
{
    int measured = 0;
    const QImage cells = view->viewport()->grab().toImage();
    const QRect room = view->viewport()->rect();
    const QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QRect cell = view->visualRect(index);
            if (view->isColumnHidden(c) || !room.contains(cell) || cell.width() < 8 ||
                index.data().toString().trimmed().isEmpty())
                continue;
            // The cell without its grid lines; its text stands at its top left,
            // its background shows at its bottom right.
            const QRect inner = cell.adjusted(1, 1, -2, -2);
            const QColor background = cells.pixelColor(cell.bottomRight() - QPoint(3, 3));
            const double ratio = textContrast(cells, inner, background);
            ++measured;
            if (ratio < 4.5)
                failures << QStringLiteral("%1 cell %2,%3 \"%4\": %5 (%6)")
                                .arg(where)
                                .arg(r)
                                .arg(c)
                                .arg(index.data().toString())
                                .arg(ratio)
                                .arg(colours(background));
        }
    QHeaderView *header = view->horizontalHeader();
    if (header && header->isVisible()) {
        const QImage heads = header->grab().toImage();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
            if (view->isColumnHidden(c) || !header->rect().contains(section) || section.width() < 8 ||
                model->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
                continue;
            const QRect inner = section.adjusted(1, 1, -2, -2);
            const QColor background = commonest(heads, inner);
            const double ratio = textContrast(heads, inner, background);
            ++measured;
            if (ratio < 4.5)
                failures << QStringLiteral("%1 header %2: %3 (%4)").arg(where).arg(c).arg(ratio).arg(colours(background));
        }
    }
    return measured;
}

// Every label with a text shown in `root` (the start screen, the strip, a
// page) of `form`: against the colour round it.
int checkLabels(TForm1 &form, QWidget *root, QStringList &failures)
{
    int measured = 0;
    const QImage image = form.grab().toImage();
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        const QRect area(label->mapTo(&form, QPoint(0, 0)), label->size());
        if (!form.rect().contains(area))
            continue;
        const QColor background = commonest(image, area);
        const double ratio = textContrast(image, area, background);
        ++measured;
        if (ratio < 4.5)
            failures << QStringLiteral("label %1 \"%2\": %3 (%4)")
                            .arg(label->objectName(), label->text())
                            .arg(ratio)
                            .arg(colours(background));
    }
    return measured;
}

} // namespace

class SchemeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lightSchemeLeavesEveryColour();
    void darkMeaningsKeepTheirHues();
    void darkTextsReadableOnEveryPage();
    void lightAgainIsTheSamePixels();
    void choiceIsRemembered();

private:
    QTemporaryDir m_tmp;
};

void SchemeTest::init()
{
    platform::Settings().setSchemeChoice(platform::SchemeChoice::System);
    platform::applyScheme(platform::Scheme::Light);
}

void SchemeTest::cleanup() { init(); }

void SchemeTest::lightSchemeLeavesEveryColour()
{
    // The offscreen desktop is light: the window follows it.
    QCOMPARE(platform::desktopScheme(), platform::Scheme::Light);
    Analysis analysis;
    const QPalette before = QApplication::palette();
    TForm1 form(analysis);
    QCOMPARE(platform::scheme(), platform::Scheme::Light);
    QCOMPARE(QApplication::palette(), before);
    for (const Rgb c : {clGreen, clRed, clBlue, clMaroon, clNavy, clGray, clPurple, PaleGreen, PaleRed})
        QCOMPARE(platform::shown(c), platform::toQColor(c));
    for (const QColor c : {QColor(Qt::white), QColor(Qt::black), QColor(240, 240, 240), QColor(12, 34, 56)})
        QCOMPARE(platform::shown(c), c);
}

void SchemeTest::darkMeaningsKeepTheirHues()
{
    platform::applyScheme(platform::Scheme::Dark);
    const QColor cell = platform::shown(QColor(Qt::white));
    QVERIFY(cell.lightness() < 60);
    // A change for the better stays green, for the worse red; each darker
    // than the text on it, and not the same as the other.
    const QColor good = platform::shown(PaleGreen), bad = platform::shown(PaleRed);
    QVERIFY(good.green() > good.red() && good.green() > good.blue());
    QVERIFY(bad.red() > bad.green() && bad.red() > bad.blue());
    const QColor text = platform::shown(QColor(Qt::black));
    for (const QColor &background : {cell, good, bad})
        QVERIFY(platform::contrastRatio(text, background) >= 4.5);
    // The marker and position colours keep their hue and read on the cells.
    const struct {
        Rgb light;
        int hue;
    } marks[] = {{clGreen, 120}, {clRed, 0}, {clBlue, 240}, {clNavy, 240}, {clMaroon, 0}, {clPurple, 300}};
    for (const auto &m : marks) {
        const QColor dark = platform::shown(m.light);
        QVERIFY2(std::abs(dark.hslHue() - m.hue) <= 20 || std::abs(dark.hslHue() - m.hue) >= 340,
                 qPrintable(dark.name()));
        for (const QColor &background : {cell, good, bad})
            QVERIFY2(platform::contrastRatio(platform::readableOn(dark, background), background) >= 4.5,
                     qPrintable(dark.name() + background.name()));
        QVERIFY2(platform::contrastRatio(dark, cell) >= 4.5, qPrintable(dark.name()));
    }
    // The position groups' skill colours too.
    for (const char group : {'K', 'D', 'M', 'W'})
        for (int row = 1; row <= 24; ++row)
            QVERIFY(platform::contrastRatio(platform::shown(PositionSkillColours(row, group)), cell) >= 4.5);
}

void SchemeTest::darkTextsReadableOnEveryPage()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    choose(form, "ActionSchemeDark");
    QCOMPARE(platform::scheme(), platform::Scheme::Dark);
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);

    QStringList failures;
    // The start screen and the strip.
    QVERIFY(checkLabels(form, uitest::child(&form, "Panel3"), failures) >= 6);
    QVERIFY(checkLabels(form, uitest::child(&form, "Panel1"), failures) >= 4);

    form.openFiles({kOld, kNew});
    QVERIFY(boxes.boxes.empty());
    auto *pages = uitest::child<platform::PageControl>(&form, "PageControl1");
    int measured = 0;
    for (const Page page : {Page::TabSheet1, Page::TabSheet2, Page::TabSheet3, Page::TabSheet6, Page::Overview,
                            Page::TabSheet5}) {
        pages->setCurrentIndex(static_cast<int>(page));
        QCoreApplication::processEvents();
        QWidget *shown = pages->currentWidget();
        for (QTableView *view : shown->findChildren<QTableView *>())
            if (view->isVisible())
                measured += checkTable(view, shown->objectName(), failures);
        // A selected row, as each page shows it.
        if (auto *grid = shown->findChild<platform::StringGrid *>(); grid && grid->model()->rowCount() > 2) {
            grid->selectRow(1);
            measured += checkTable(grid, shown->objectName() + QStringLiteral(" selected"), failures);
        }
        measured += checkLabels(form, shown, failures);
        measured += checkLabels(form, uitest::child(&form, "SummaryStrip")->parentWidget(), failures);
    }
    // The player card over the skills table is dark too, not a white patch.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    QCoreApplication::processEvents();
    QWidget *card = uitest::child(&form, "PlayerCard");
    QVERIFY(card->isVisible());
    QVERIFY(commonest(card->grab().toImage(), card->rect()).lightness() < 80);
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet4));
    QCoreApplication::processEvents();
    measured += checkLabels(form, pages->currentWidget(), failures);
    // The About page's colour legend shows each colour as the dark tables do.
    const QString legend = uitest::child<QLabel>(&form, "LabelLegend")->text();
    for (const char *light : {"#baf0b3", "#ffb0b0", "#0000ff", "#008000"})
        QVERIFY2(!legend.contains(QLatin1String(light)), light);
    QVERIFY(legend.contains(platform::shown(PaleGreen).name()));
    // The pages' changes show in their dark green and red.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
    const QImage rating = form.grab().toImage();
    QVERIFY(uitest::countNear(rating, rating.rect(), platform::shown(PaleGreen), 4) > 100);
    QVERIFY(uitest::countNear(rating, rating.rect(), platform::shown(PaleRed), 4) > 100);
    QVERIFY(uitest::countNear(rating, rating.rect(), platform::toQColor(PaleGreen), 4) == 0);

    // The History page with the sample season, and its charts in a dark theme.
    auto *history = uitest::child<ui::HistoryPage>(&form, "HistoryPage");
    history->setFolderDialog([](QWidget *, const QString &) {
        return std::optional<QString>(QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season"));
    });
    QSignalSpy seasonShown(history, &ui::HistoryPage::seasonShown);
    form.HistoryClick();
    QVERIFY(seasonShown.wait(20000));
    QCoreApplication::processEvents();
    for (QTableView *view : history->findChildren<QTableView *>())
        if (view->isVisible())
            measured += checkTable(view, QStringLiteral("history"), failures);
    const auto charts = history->findChildren<QChartView *>();
    QVERIFY(!charts.isEmpty());
    for (QChartView *chart : charts) {
        QCOMPARE(chart->chart()->theme(), QChart::ChartThemeDark);
        QVERIFY(platform::contrastRatio(chart->chart()->titleBrush().color(),
                                        chart->chart()->backgroundBrush().color()) >= 4.5);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(measured > 200);
}

void SchemeTest::lightAgainIsTheSamePixels()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, m_tmp));
    // The start screen, dark and light again.
    const QImage start = form.grab().toImage();
    choose(form, "ActionSchemeDark");
    QVERIFY(form.grab().toImage() != start);
    choose(form, "ActionSchemeLight");
    QCOMPARE(form.grab().toImage(), start);

    form.openFiles({kOld, kNew});
    auto *pages = uitest::child<platform::PageControl>(&form, "PageControl1");
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
    const QPalette desktop = QApplication::palette();
    const QImage light = form.grab().toImage();

    choose(form, "ActionSchemeDark");
    const QImage dark = form.grab().toImage();
    QVERIFY(dark != light);
    choose(form, "ActionSchemeLight");
    QCOMPARE(QApplication::palette(), desktop);
    const QImage again = form.grab().toImage();
    if (again != light) {
        QRect differs;
        for (int y = 0; y < light.height(); ++y)
            for (int x = 0; x < light.width(); ++x)
                if (again.pixel(x, y) != light.pixel(x, y))
                    differs |= QRect(x, y, 1, 1);
        QWidget *at = form.childAt(differs.center());
        QFAIL(qPrintable(QStringLiteral("differs in %1,%2 %3x%4 (%5)")
                             .arg(differs.x())
                             .arg(differs.y())
                             .arg(differs.width())
                             .arg(differs.height())
                             .arg(at ? at->objectName() + QLatin1Char(' ') + at->metaObject()->className() : QString())));
    }
}

void SchemeTest::choiceIsRemembered()
{
    Analysis analysis;
    {
        TForm1 form(analysis);
        QVERIFY(uitest::child<QAction>(&form, "ActionSchemeSystem")->isChecked());
        choose(form, "ActionSchemeDark");
        QCOMPARE(platform::Settings().schemeChoice(), platform::SchemeChoice::Dark);
    }
    platform::applyScheme(platform::Scheme::Light);
    {
        // The next window starts dark.
        TForm1 form(analysis);
        QCOMPARE(platform::scheme(), platform::Scheme::Dark);
        QVERIFY(uitest::child<QAction>(&form, "ActionSchemeDark")->isChecked());
        choose(form, "ActionSchemeSystem");
        QCOMPARE(platform::scheme(), platform::Scheme::Light);
        QCOMPARE(platform::Settings().schemeChoice(), platform::SchemeChoice::System);
    }
}

QTEST_MAIN(SchemeTest)
#include "scheme_test.moc"
