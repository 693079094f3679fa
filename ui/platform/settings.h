#pragma once
// What the window remembers from one run to the next: its size and place,
// the page in view, the files last compared, the recent files, the tables'
// zoom, the sorts and filters, the choices of the menus. Kept as an INI file
// in the desktop's usual place ($XDG_CONFIG_HOME/squadlens/squadlens.conf);
// tests point every window at a file of their own with useFile().
//
// Every setting is read and written here, through one typed accessor each,
// so the keys and their defaults have one home. A value the file holds in a
// shape this version does not expect reads as the default.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "ui/platform/scheme.h"

class QSettings;

namespace squadlens::platform {

class Settings {
public:
    // Opens the settings file in use; cheap enough to make where needed.
    Settings();
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // Every Settings made after this reads and writes `path` (an INI file);
    // an empty path returns to the desktop's usual place.
    static void useFile(const QString &path);
    // The file the settings are read from and written to.
    static QString fileInUse();

    // The main window's geometry and state, as QWidget::saveGeometry gives.
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray &geometry);
    // The page in view, by its name (its object name), so that a page added
    // later moves no other; empty when none kept. A place in the page
    // control, as the first builds kept it, reads as its number's text.
    QString page() const;
    void setPage(const QString &name);

    // The files last compared (empty when none) and the last season folder.
    QString startFile() const;
    void setStartFile(const QString &path);
    QString endFile() const;
    void setEndFile(const QString &path);
    QString seasonFolder() const;
    void setSeasonFolder(const QString &path);
    // The club chosen among those of the season folder's files, as its
    // files hold its id (Windows-1251); empty: the club most files are of.
    QByteArray seasonClub() const;
    void setSeasonClub(const QByteArray &club);
    // The folder a table was last saved to.
    QString saveFolder() const;
    void setSaveFolder(const QString &path);

    // The files last chosen, the latest first, at most kRecentFiles.
    static constexpr int kRecentFiles = 10;
    QStringList recentFiles() const;
    // Puts `path` first in the recent files (once), dropping the oldest
    // beyond kRecentFiles.
    void addRecentFile(const QString &path);
    void clearRecentFiles();

    // The tables' zoom in steps from the design's size (0); the window
    // keeps it between kMinZoom and kMaxZoom.
    static constexpr int kMinZoom = -4;
    static constexpr int kMaxZoom = 8;
    int tableZoom() const;
    void setTableZoom(int steps);

    // The colour scheme chosen in the menu: the desktop's (at first), light or dark.
    SchemeChoice schemeChoice() const;
    void setSchemeChoice(SchemeChoice choice);
    // The markup a table is copied in for a forum: BBCode at first.
    enum class ForumMarkup { BBCode, Markdown };
    ForumMarkup forumMarkup() const;
    void setForumMarkup(ForumMarkup markup);

    // A free value under `key` (a group such as "overview/sortColumn"), for
    // the pages' own small states; `fallback` when the file holds none.
    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    void setValue(const QString &key, const QVariant &value);

    // Writes what was set to the file now (it is written on destruction too).
    void sync();

private:
    std::unique_ptr<QSettings> store_;
};

} // namespace squadlens::platform
