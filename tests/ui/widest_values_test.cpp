// Every table of the window filled with the widest values a squad can hold:
// the largest money a file holds (its totals over 500 players have 13
// digits), 3-digit skills, 60-character names. No number or header
// is ever cut: each shown text equals the model's; a name too long for its
// column ends in "…" and its tooltip shows it whole.

#include "core/analysis.h"
#include "ui/Mainunit.h"
#include "ui/history_page.h"
#include "ui/overview_page.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui/player_card.h"
#include "ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include <memory>

using namespace squadlens;
using uitest::PlayerLine;
using uitest::skillTexts;
using squadlens::platform::FrozenColumnGrid;
using squadlens::platform::GridDelegate;
using squadlens::platform::StringGrid;

namespace {

// A name of 60 letters, different for each player.
std::string longName(int k)
{
    std::string name = "Константин-Александр Длиннофамильный-Преогромнейший " + std::to_string(k);
    while (name.size() < 60 * 2)
        name += "ъ";
    return name;
}

std::vector<PlayerLine> widestSquad(int count, const char *money)
{
    std::vector<PlayerLine> squad;
    for (int k = 0; k < count; ++k) {
        PlayerLine p{std::to_string(1000000 + k), longName(k), k % 2 ? "FW" : "GK", money, "99.99", money,
                     skillTexts(999, 0)};
        squad.push_back(p);
    }
    return squad;
}

} // namespace

class WidestValuesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noNumberIsCutAndEveryCutNameEndsInEllipsis();

private:
    // Every visible cell and the header of `view` over `delegate`: shown
    // whole, or (a name) cut with "…" and whole in `tip`.
    void checkView(const QTableView &view, const GridDelegate &delegate, const char *what,
                   const std::function<QString(QPoint)> &tip);
    void checkGrid(StringGrid *grid, const char *what);
    void settle(QWidget *grid);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
};

void WidestValuesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
}

void WidestValuesTest::cleanup()
{
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

void WidestValuesTest::settle(QWidget *grid)
{
    // Painted once, the columns too narrow for a text grow; painted again,
    // every text has its room.
    for (int pass = 0; pass < 3; ++pass) {
        grid->grab();
        QCoreApplication::processEvents();
    }
}

void WidestValuesTest::checkView(const QTableView &view, const GridDelegate &delegate, const char *what,
                                 const std::function<QString(QPoint)> &tip)
{
    const QAbstractItemModel *model = view.model();
    QVERIFY2(model->rowCount() > 0, what);
    const QFont font = view.font();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c))
            continue;
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(platform::cellTextRoom(font, header) <= view.columnWidth(c),
                 qPrintable(QStringLiteral("%1: header %2 cut").arg(QLatin1String(what), header)));
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QRect cell = view.visualRect(index);
            if (!cell.intersects(view.viewport()->rect()))
                continue;
            const QString text = index.data().toString();
            const QString shown = delegate.shownText(font, c, cell.width(), text);
            if (delegate.elides(c) && shown != text) {
                QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what), shown)));
                QVERIFY2(tip(cell.center()).contains(text), qPrintable(QStringLiteral("%1: tooltip of %2").arg(QLatin1String(what), text)));
            } else {
                QCOMPARE(shown, text);
                QVERIFY2(platform::cellTextRoom(font, text) <= cell.width(),
                         qPrintable(QStringLiteral("%1: column %2 cuts %3").arg(QLatin1String(what)).arg(c).arg(text)));
            }
        }
    }
}

void WidestValuesTest::checkGrid(StringGrid *grid, const char *what)
{
    settle(grid);
    checkView(*grid, *grid->cellDelegate(), what, [grid](QPoint p) { return grid->toolTipAt(p); });
    // The last rows too: the squad's totals are the widest numbers.
    grid->scrollToBottom();
    settle(grid);
    checkView(*grid, *grid->cellDelegate(), what, [grid](QPoint p) { return grid->toolTipAt(p); });
    grid->scrollToTop();
}

void WidestValuesTest::noNumberIsCutAndEveryCutNameEndsInEllipsis()
{
    const QString season = m_dir->filePath(QStringLiteral("season"));
    QVERIFY(QDir().mkpath(season));
    const QString older = season + QStringLiteral("/old.dat"), newer = season + QStringLiteral("/new.dat");
    uitest::writeBytes(older, uitest::teamFile("4127", "ФК Заречье", "01.07.2025", widestSquad(500, "2147483647")));
    uitest::writeBytes(newer, uitest::teamFile("4127", "ФК Заречье", "01.07.2026", widestSquad(500, "1000000000")));
    m_form->openFiles({older, newer});
    QVERIFY2(m_boxes->boxes.empty(), qPrintable(m_boxes->boxes.empty() ? QString() : m_boxes->boxes[0].text));

    auto *pages = uitest::child<platform::PageControl>(m_form.get(), "PageControl1");
    // The strip stays two lines high, and no page tab is cut.
    auto *strip = uitest::child<QLabel>(m_form.get(), "SummaryStrip");
    QVERIFY(strip->isVisible());
    QVERIFY(strip->height() <= 2 * strip->fontMetrics().lineSpacing() + 4);
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            QVERIFY2(pages->tabBar()->tabRect(i).height() >=
                         pages->tabBar()->fontMetrics().horizontalAdvance(pages->tabText(i)) + 8,
                     qPrintable(pages->tabText(i)));
    const struct {
        Page page;
        const char *grid;
    } grids[] = {{Page::TabSheet1, "StringGrid3"},
                 {Page::TabSheet2, "StringGrid_ru"},
                 {Page::TabSheet3, "StringGrid_pr"},
                 {Page::TabSheet6, "StringGrid_pay"}};
    for (const auto &g : grids) {
        pages->setActivePage(static_cast<int>(g.page));
        checkGrid(uitest::child<StringGrid>(m_form.get(), g.grid), g.grid);
    }

    // The skills page's card: every figure whole inside the card, a long
    // name cut with "…" and whole in its tooltip.
    pages->setActivePage(static_cast<int>(Page::TabSheet1));
    auto *card = uitest::child<ui::PlayerCard>(m_form.get(), "PlayerCard");
    settle(card);
    QVERIFY(card->shownRow() >= 0);
    QVERIFY(card->parentWidget()->rect().contains(card->geometry()));
    QCOMPARE(uitest::child<QLabel>(card, "CardValueChange")->text(), QStringLiteral("-1.147.483.647"));
    for (const QLabel *label : card->findChildren<QLabel *>()) {
        const QString text = label->text();
        if (text.isEmpty())
            continue;
        QVERIFY2(card->rect().contains(label->geometry()), qPrintable(label->objectName()));
        if (label->objectName() == QLatin1String("CardName")) {
            QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
            QVERIFY(label->toolTip().startsWith(text.chopped(1)));
            continue;
        }
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("card: %1 cuts %2").arg(label->objectName(), text)));
    }

    // The overview: its frozen name column and the columns scrolling under it.
    pages->setActivePage(static_cast<int>(Page::Overview));
    auto *overview = uitest::child<ui::OverviewPage>(m_form.get(), "OverviewPage")->grid();
    settle(overview);
    checkView(*overview, *overview->cellDelegate(), "overview", [overview](QPoint p) { return overview->toolTipAt(p); });
    QTableView *names = overview->frozenView();
    for (int r = 0; r < names->model()->rowCount(); ++r) {
        const QModelIndex index = names->model()->index(r, 0);
        if (!names->visualRect(index).intersects(names->viewport()->rect()))
            continue;
        const QString text = index.data().toString();
        const QString shown = overview->cellDelegate()->shownText(names->font(), 0, names->visualRect(index).width(), text);
        QVERIFY(shown == text || shown.endsWith(QChar(0x2026)));
    }

    // The History page over the two files: the dates table and the players.
    pages->setActivePage(static_cast<int>(Page::History));
    auto *history = uitest::child<ui::HistoryPage>(m_form.get(), "HistoryPage");
    QSignalSpy shown(history, &ui::HistoryPage::seasonShown);
    history->loadFolder(season);
    QVERIFY(shown.wait(20000));
    checkGrid(uitest::child<StringGrid>(m_form.get(), "SnapshotGrid"), "dates");
    history->setView(ui::HistoryPage::View::Player);
    checkGrid(uitest::child<StringGrid>(m_form.get(), "PlayerGrid"), "players");
}

QTEST_MAIN(WidestValuesTest)
#include "widest_values_test.moc"
