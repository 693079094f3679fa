/*
 * Two event filters that decide, while something is dragged over a widget, whether the widget
 * takes it, and turn an accepted drop into a signal sent later from the event loop. FileDrop takes
 * exactly one local file with a known suffix and asks its Target function which target the point
 * falls on. FolderDrop takes one folder, or several local files with known suffixes, anywhere on
 * the widget. Each is made the widget's child, so it is deleted with it.
 */
#include "ui/platform/file_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace squadlens::platform {

FileDrop::FileDrop(QWidget *widget, QStringList suffixes, Target target)
    : QObject(widget), m_suffixes(std::move(suffixes)), m_target(std::move(target))
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

QString FileDrop::acceptedFile(const QMimeData *data) const
{
    // Null data, no URLs, more than one URL, a remote URL or a folder each give an empty path,
    // which the filter reads as a refusal.
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    if (QFileInfo(path).isDir())
        return {};
    for (const QString &suffix : m_suffixes)
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path;
    return {};
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move are checked alike because the target can change with the point; returning
        // true keeps the widget itself from handling the drag.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!acceptedFile(drag->mimeData()).isEmpty() && m_target(drag->position().toPoint()) >= 0)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = acceptedFile(drop->mimeData());
        const int target = m_target(drop->position().toPoint());
        if (path.isEmpty() || target < 0) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The file manager waits for the drop to end: the work comes after.
        QMetaObject::invokeMethod(
            this, [this, target, path] { emit dropped(target, path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

FolderDrop::FolderDrop(QWidget *widget, QStringList suffixes) : QObject(widget), m_suffixes(std::move(suffixes))
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

QStringList FolderDrop::accepted(const QMimeData *data, bool *folder) const
{
    if (folder)
        *folder = false;
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        // One remote URL among several refuses the whole drop.
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return {};
    // A folder is taken only alone; a folder among other paths is refused by the loop below.
    if (paths.size() == 1 && QFileInfo(paths.front()).isDir()) {
        if (folder)
            *folder = true;
        return paths;
    }
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir())
            return {};
        const bool known = std::any_of(m_suffixes.begin(), m_suffixes.end(),
                                       [&](const QString &suffix) { return path.endsWith(suffix, Qt::CaseInsensitive); });
        if (!known)
            return {};
    }
    return paths;
}

bool FolderDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!accepted(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        bool folder = false;
        const QStringList paths = accepted(drop->mimeData(), &folder);
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The file manager waits for the drop to end: the work comes after.
        QMetaObject::invokeMethod(
            this,
            [this, folder, paths] {
                // The lambda holds its own copies of the paths and the flag, since it runs after
                // this filter has returned.
                if (folder)
                    emit folderDropped(paths.front());
                else
                    emit filesDropped(paths);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace squadlens::platform
