/*
 * Keeps the window's settings in a QSettings INI store that each Settings object opens at
 * construction on the file fileInUse() names; each accessor pair reads or writes one fixed key.
 * The path given to useFile() is shared by every Settings made afterwards, so it must be set
 * before they are constructed. Readers turn a missing value or one of another shape into the
 * default: an empty string, zoom 0, the System scheme, BBCode. The recent-file list is tidied on
 * every read, and addRecentFile builds on that tidied list.
 */
#include "ui/platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace squadlens::platform {

namespace {

// The file every Settings opens; empty for the desktop's usual place.
QString &chosenFile()
{
    // A function-local static, so every Settings sees the same chosen path, and it exists from the
    // first call.
    static QString file;
    return file;
}

const QString kGeometry = QStringLiteral("window/geometry");
const QString kPage = QStringLiteral("window/page");
const QString kStartFile = QStringLiteral("files/start");
const QString kEndFile = QStringLiteral("files/end");
const QString kSeasonFolder = QStringLiteral("files/seasonFolder");
const QString kSeasonClub = QStringLiteral("files/seasonClub");
const QString kSaveFolder = QStringLiteral("files/saveFolder");
const QString kRecent = QStringLiteral("files/recent");
const QString kZoom = QStringLiteral("tables/zoom");
const QString kScheme = QStringLiteral("window/scheme");
const QString kForumMarkup = QStringLiteral("tables/forumMarkup");

} // namespace

// The file is fixed here: a later useFile() does not move a Settings already made.
Settings::Settings()
    : store_(std::make_unique<QSettings>(fileInUse(), QSettings::IniFormat))
{
}

Settings::~Settings() = default;

void Settings::useFile(const QString &path)
{
    chosenFile() = path;
}

QString Settings::fileInUse()
{
    if (!chosenFile().isEmpty())
        return chosenFile();
    // GenericConfigLocation is the desktop's shared config directory, so the file sits in a
    // squadlens folder there.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("squadlens/squadlens.conf"));
}

QByteArray Settings::windowGeometry() const
{
    return store_->value(kGeometry).toByteArray();
}

void Settings::setWindowGeometry(const QByteArray &geometry)
{
    store_->setValue(kGeometry, geometry);
}

QString Settings::page() const
{
    return store_->value(kPage).toString();
}

void Settings::setPage(const QString &name)
{
    store_->setValue(kPage, name);
}

QString Settings::startFile() const
{
    return store_->value(kStartFile).toString();
}

void Settings::setStartFile(const QString &path)
{
    store_->setValue(kStartFile, path);
}

QString Settings::endFile() const
{
    return store_->value(kEndFile).toString();
}

void Settings::setEndFile(const QString &path)
{
    store_->setValue(kEndFile, path);
}

QString Settings::seasonFolder() const
{
    return store_->value(kSeasonFolder).toString();
}

void Settings::setSeasonFolder(const QString &path)
{
    store_->setValue(kSeasonFolder, path);
}

QByteArray Settings::seasonClub() const
{
    const QVariant club = store_->value(kSeasonClub);
    // Only a stored byte array counts; an id stored as any other type reads as empty, which means
    // the club most files are of.
    return club.typeId() == QMetaType::QByteArray ? club.toByteArray() : QByteArray();
}

void Settings::setSeasonClub(const QByteArray &club)
{
    // An empty club is removed rather than stored, so an absent key and an empty id read alike.
    if (club.isEmpty())
        store_->remove(kSeasonClub);
    else
        store_->setValue(kSeasonClub, club);
}

QString Settings::saveFolder() const
{
    return store_->value(kSaveFolder).toString();
}

void Settings::setSaveFolder(const QString &path)
{
    store_->setValue(kSaveFolder, path);
}

QStringList Settings::recentFiles() const
{
    // Blanks and repeats are dropped, each repeat keeping its first place, then the list is cut to
    // kRecentFiles: a stored [a, "", b, a] reads as [a, b].
    QStringList files = store_->value(kRecent).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    if (files.size() > kRecentFiles)
        files.resize(kRecentFiles);
    return files;
}

void Settings::addRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    QStringList files = recentFiles();
    // Removing path before prepending keeps it once: adding b to [a, b, c] gives [b, a, c].
    files.removeAll(path);
    files.prepend(path);
    if (files.size() > kRecentFiles)
        files.resize(kRecentFiles);
    store_->setValue(kRecent, files);
}

void Settings::clearRecentFiles()
{
    store_->remove(kRecent);
}

int Settings::tableZoom() const
{
    bool ok = false;
    // A value that is not a number reads as 0, the design size; a number out of range is clamped,
    // so 20 reads as kMaxZoom, 8.
    const int steps = store_->value(kZoom, 0).toInt(&ok);
    return ok ? std::clamp(steps, kMinZoom, kMaxZoom) : 0;
}

void Settings::setTableZoom(int steps)
{
    store_->setValue(kZoom, std::clamp(steps, kMinZoom, kMaxZoom));
}

SchemeChoice Settings::schemeChoice() const
{
    const QString v = store_->value(kScheme).toString();
    // Any other text, a missing key or "system" included, reads as System.
    return v == QLatin1String("light") ? SchemeChoice::Light
           : v == QLatin1String("dark") ? SchemeChoice::Dark
                                        : SchemeChoice::System;
}

void Settings::setSchemeChoice(SchemeChoice choice)
{
    store_->setValue(kScheme, choice == SchemeChoice::Light  ? QStringLiteral("light")
                              : choice == SchemeChoice::Dark ? QStringLiteral("dark")
                                                             : QStringLiteral("system"));
}

Settings::ForumMarkup Settings::forumMarkup() const
{
    // Only "markdown" selects Markdown; any other text or a missing key reads as BBCode.
    return store_->value(kForumMarkup).toString() == QLatin1String("markdown") ? ForumMarkup::Markdown
                                                                               : ForumMarkup::BBCode;
}

void Settings::setForumMarkup(ForumMarkup markup)
{
    store_->setValue(kForumMarkup,
                     markup == ForumMarkup::Markdown ? QStringLiteral("markdown") : QStringLiteral("bbcode"));
}

// These free keys share the store with the typed ones, so a key equal to one above reads or writes
// that setting.
QVariant Settings::value(const QString &key, const QVariant &fallback) const
{
    return store_->value(key, fallback);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    store_->setValue(key, value);
}

void Settings::sync()
{
    // Changes not synced here are written when store_ is destroyed with this Settings.
    store_->sync();
}

} // namespace squadlens::platform
