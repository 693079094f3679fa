#pragma once
// "Недавние файлы": the team files chosen last (platform::Settings keeps
// them, the latest first), read anew each time the menu opens. A file that
// is gone is listed greyed out; "Очистить список" forgets them all.

#include <QMenu>
#include <QString>

namespace squadlens::ui {

class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    explicit RecentFilesMenu(QWidget *parent = nullptr);

    // Lists the recent files as the settings hold them now.
    void refresh();

signals:
    // A file of the list chosen: its whole path.
    void fileChosen(const QString &path);
};

} // namespace squadlens::ui
