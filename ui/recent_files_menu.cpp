/*
 * Rebuilds the menu from platform::Settings: one action per stored path, then a separator and a
 * clear action, or a single disabled placeholder when the list is empty. Choosing an entry emits
 * fileChosen with that path.
 */
#include "ui/recent_files_menu.h"

#include "ui/platform/settings.h"

#include <QDir>
#include <QFileInfo>

namespace squadlens::ui {

RecentFilesMenu::RecentFilesMenu(QWidget *parent) : QMenu(parent)
{
    setTitle(tr("Недавние файлы"));
    setToolTipsVisible(true);
    // Reading the list again on aboutToShow picks up changes to the stored list made since the
    // menu was last built.
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    refresh();
}

void RecentFilesMenu::refresh()
{
    clear();
    const QStringList files = platform::Settings().recentFiles();
    int number = 0;
    for (const QString &path : files) {
        // The mnemonic digit wraps: entries 1 to 9 get keys 1 to 9, the tenth gets 0 and the
        // eleventh 1 again, while the object name keeps the unwrapped count.
        const QFileInfo file(path);
        // "1  name.dat  (folder)": the number is the key that chooses it.
        const QString caption = QStringLiteral("&%1  %2  (%3)")
                                    .arg(++number % 10)
                                    .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
        QAction *action = addAction(caption);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(number));
        action->setToolTip(QDir::toNativeSeparators(path));
        // A path that is not an existing regular file stays listed but disabled.
        action->setEnabled(file.isFile());
        // The path is captured by value, so each action emits its own entry.
        connect(action, &QAction::triggered, this, [this, path] { emit fileChosen(path); });
    }
    if (files.isEmpty()) {
        QAction *none = addAction(tr("(пусто)"));
        none->setEnabled(false);
        return;
    }
    addSeparator();
    QAction *clearList = addAction(tr("Очистить список"));
    clearList->setObjectName(QStringLiteral("RecentFilesClear"));
    connect(clearList, &QAction::triggered, this, [this] {
        platform::Settings().clearRecentFiles();
        refresh();
    });
}

} // namespace squadlens::ui
