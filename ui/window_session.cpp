// The main window's memory from one run to the next, its recent files, the
// swap of its two sides and the tables' zoom (what Mainunit.cpp leaves to
// this file: the window's design and its handlers stay there).

#include "ui/Mainunit.h"

#include "ui/Cellunit.h"
#include "ui/history_page.h"
#include "ui/overview_page.h"
#include "ui/platform/page_control.h"
#include "ui/platform/settings.h"
#include "ui/recent_files_menu.h"
#include "ui/table_zoom.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

using namespace squadlens;
using squadlens::platform::Settings;

namespace {

const QString kHistoryPlayer = QStringLiteral("history/player");
const QString kHistorySkills = QStringLiteral("history/skills");

int sideIndex(Side side) { return side == Side::Old ? 0 : 1; }

// `path` when it names a file that is there now, else empty.
QString existingFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// The place in `pages` of the page kept as `name`, -1 for none. The first
// builds kept the place itself, in the order their pages had then.
int keptPage(const QTabWidget &pages, const QString &name)
{
    static const char *const kFirstOrder[] = {"TabSheet1",    "TabSheet2",   "TabSheet3", "TabSheet6",
                                              "OverviewPage", "HistoryPage", "TabSheet5", "TabSheet4"};
    bool number = false;
    const int place = name.toInt(&number);
    const QString wanted = !number ? name
                           : place >= 0 && place < static_cast<int>(std::size(kFirstOrder))
                               ? QString::fromLatin1(kFirstOrder[place])
                               : QString();
    for (int i = 0; !wanted.isEmpty() && i < pages.count(); ++i)
        if (pages.widget(i)->objectName() == wanted)
            return i;
    return -1;
}

} // namespace

void TForm1::buildSessionControls()
{
    // "Поменять местами": in the strip's menus and by its key anywhere.
    ActionSwap = new QAction(tr("Поменять местами"), this);
    ActionSwap->setObjectName(QStringLiteral("ActionSwap"));
    ActionSwap->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    ActionSwap->setShortcutContext(Qt::WindowShortcut);
    ActionSwap->setShortcutVisibleInContextMenu(true);
    ActionSwap->setToolTip(tr("Файл на конец периода сделать файлом на начало, и наоборот, и сравнить снова "
                              "(Ctrl+Shift+X)"));
    ActionSwap->setEnabled(false);
    connect(ActionSwap, &QAction::triggered, this, &TForm1::swapSides);
    addAction(ActionSwap);

    // Each row of the strip has its own menu, on a right click over the row
    // or its "..." button (or the menu key on the button): a recent file
    // chosen there goes to that row's side, as a file dropped on the row
    // does. So the side is always the one the user pointed at, and one list
    // of recent files serves both.
    const struct {
        Side side;
        QToolButton *button;
        const char *menu, *recent;
        QString open;
    } rows[] = {
        {Side::Old, openOldFileButton, "StripMenuOld", "RecentFilesOld", tr("Выбрать файл на начало периода…")},
        {Side::New, openNewFileButton, "StripMenuNew", "RecentFilesNew", tr("Выбрать файл на конец периода…")},
    };
    for (const auto &row : rows) {
        QMenu *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(row.menu));
        QAction *open = menu->addAction(row.open);
        open->setShortcut(row.side == Side::Old ? QKeySequence(Qt::CTRL | Qt::Key_O)
                                                : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        open->setShortcutContext(Qt::WidgetShortcut); // the window's own shortcut does it
        open->setShortcutVisibleInContextMenu(true);
        connect(open, &QAction::triggered, this,
                row.side == Side::Old ? &TForm1::openOldFileButtonClick : &TForm1::openNewFileButtonClick);
        auto *recent = new ui::RecentFilesMenu(menu);
        recent->setObjectName(QString::fromLatin1(row.recent));
        menu->addMenu(recent);
        connect(recent, &ui::RecentFilesMenu::fileChosen, this,
                [this, side = row.side](const QString &path) { fileDropped(side, path); });
        menu->addSeparator();
        menu->addAction(ActionSwap);
        m_stripMenu[sideIndex(row.side)] = menu;

        row.button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row.button, &QWidget::customContextMenuRequested, this,
                [menu, button = row.button](QPoint at) { menu->popup(button->mapToGlobal(at)); });
    }
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        m_stripMenu[at.y() < openNewFileButton->y() ? 0 : 1]->popup(Panel1->mapToGlobal(at));
    });

    // The tables' zoom: bigger, smaller, the design's size.
    const struct {
        const char *name;
        QList<QKeySequence> keys;
        int step; // 0: back to the design's size
    } zooms[] = {
        {"ActionZoomIn", {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)}, 1},
        {"ActionZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1},
        {"ActionZoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0},
    };
    for (const auto &zoom : zooms) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(zoom.name));
        action->setShortcuts(zoom.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, step = zoom.step] { setTableZoom(step == 0 ? 0 : m_zoom + step); });
        addAction(action);
    }
}

void TForm1::rememberSides(Side chosenSide, const QString &chosen, bool recent)
{
    // The file last chosen for a side is kept for the swap even when it was
    // refused (the two chosen the wrong way round is what the swap mends);
    // only files that are loaded are reopened at the next start.
    m_sideFile[sideIndex(chosenSide)] = chosen;
    ActionSwap->setEnabled(!m_sideFile[0].isEmpty() && !m_sideFile[1].isEmpty());
    Settings settings;
    settings.setStartFile(m_analysis.squad(Side::Old) ? m_sideFile[0] : QString());
    settings.setEndFile(m_analysis.squad(Side::New) ? m_sideFile[1] : QString());
    if (recent && m_analysis.squad(chosenSide))
        settings.addRecentFile(chosen);
}

void TForm1::swapSides()
{
    if (m_sideFile[0].isEmpty() || m_sideFile[1].isEmpty())
        return;
    const QString start = m_sideFile[1], end = m_sideFile[0];
    compareSnapshots(start, end);
}

void TForm1::setTableZoom(int steps)
{
    steps = std::clamp(steps, Settings::kMinZoom, Settings::kMaxZoom);
    m_zoom = steps;
    ui::zoomTables(this, steps);
    if (m_cellForm)
        ui::zoomTables(m_cellForm, steps);
    Settings().setTableZoom(steps);
}

void TForm1::setCellForm(TCellForm *cellForm)
{
    m_cellForm = cellForm;
    if (m_cellForm && m_zoom != 0)
        ui::zoomTables(m_cellForm, m_zoom);
}

void TForm1::restoreSession()
{
    const Settings settings;
    if (const QByteArray geometry = settings.windowGeometry(); !geometry.isEmpty())
        restoreGeometry(geometry);
    m_zoom = settings.tableZoom();
    if (m_zoom != 0)
        ui::zoomTables(this, m_zoom);
    if (const QString folder = settings.saveFolder(); !folder.isEmpty() && QFileInfo(folder).isDir())
        m_saveFolder = folder;
    m_restorePages = true;
    restorePageStates();
}

void TForm1::restorePageStates()
{
    // Called again once the result area is built: its grids take the zoom.
    if (!Panel4)
        return;
    if (m_zoom != 0)
        ui::zoomTables(this, m_zoom);
    if (!m_restorePages)
        return;
    m_restorePages = false;
    m_overviewPage->restoreState(Settings());
}

void TForm1::openStartFiles(const QStringList &commandLine)
{
    if (!commandLine.isEmpty()) {
        openFiles(commandLine);
        return;
    }
    const Settings settings;
    const QString start = existingFile(settings.startFile()), end = existingFile(settings.endFile());
    const QString pageName = settings.page();
    if (!start.isEmpty() && !end.isEmpty())
        compareSnapshots(start, end);
    else if (!start.isEmpty())
        fileDropped(Side::Old, start);
    else if (!end.isEmpty())
        fileDropped(Side::New, end);

    const QString folder = settings.seasonFolder();
    const bool season = !folder.isEmpty() && QFileInfo(folder).isDir();
    if (season) {
        ensureResultArea();
        // The player and the ticks come back once the season is there.
        bool ok = false;
        const int player = settings.value(kHistoryPlayer, -1).toInt(&ok);
        const std::uint32_t skills = settings.value(kHistorySkills, 0).toUInt();
        if (ok && player >= 0) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(m_historyPage, &ui::HistoryPage::seasonShown, this, [this, connection, player, skills] {
                disconnect(*connection);
                if (const auto &s = m_historyPage->season())
                    if (const auto found = s->findPlayer(player)) {
                        m_historyPage->showPlayer(*found);
                        m_historyPage->setTickedSkills(skills);
                    }
            });
        }
        // The club chosen in a folder of several clubs' files, if one was.
        const QByteArray club = settings.seasonClub();
        m_historyPage->loadFolder(folder, club.isEmpty() ? std::nullopt : std::optional(club.toStdString()));
    }

    // The page the last run showed, when there is a comparison to show it
    // with (the History page: when its season comes back too).
    const int page = PageControl1 ? keptPage(*PageControl1, pageName) : -1;
    if (page < 0 || !PageControl1->isTabVisible(page))
        return;
    if (page == static_cast<int>(Page::History) ? season : (Panel4->isVisible() && m_analysis.comparison() != nullptr))
        showPage(page);
}

void TForm1::saveSession()
{
    Settings settings;
    settings.setWindowGeometry(saveGeometry());
    settings.setTableZoom(m_zoom);
    if (!Panel4)
        return;
    // The players side by side are chosen anew each time: their page comes
    // back as the overview they are chosen in.
    if (Panel4->isVisible())
        settings.setPage((PageControl1->currentIndex() == static_cast<int>(Page::PlayersSideBySide)
                              ? PageControl1->widget(static_cast<int>(Page::Overview))
                              : PageControl1->currentWidget())
                             ->objectName());
    m_overviewPage->saveState(settings);
    if (m_historyPage->season()) {
        settings.setSeasonFolder(m_historyPage->lastFolder());
        const auto &club = m_historyPage->chosenClub();
        settings.setSeasonClub(club ? QByteArray::fromStdString(*club) : QByteArray());
        const auto player = m_historyPage->shownPlayerId();
        settings.setValue(kHistoryPlayer, player ? *player : -1);
        if (player)
            settings.setValue(kHistorySkills, m_historyPage->tickedSkills());
    }
}
