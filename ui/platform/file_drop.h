#pragma once
// Files dropped on a widget from a file manager: one local file whose name
// ends in one of the given suffixes (in any letter case, as a file dialog
// shows them). Anything else is refused as soon as it is dragged over the
// widget, so the cursor says so before the drop.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace squadlens::platform {

class FileDrop : public QObject {
    Q_OBJECT
public:
    // Where a drop at a point of the widget goes: a target number, or -1
    // for none there.
    using Target = std::function<int(QPoint)>;
    FileDrop(QWidget *widget, QStringList suffixes, Target target);

    // The local file `data` carries when it is one this takes; else empty.
    QString acceptedFile(const QMimeData *data) const;

signals:
    // Comes from the event loop once the drop itself has ended.
    void dropped(int target, const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_suffixes;
    Target m_target;
};

// A folder, or one or more local files whose names all end in one of the
// given suffixes, dropped anywhere on a widget and its children that take
// no drops of their own; anything else is refused while it is dragged.
class FolderDrop : public QObject {
    Q_OBJECT
public:
    FolderDrop(QWidget *widget, QStringList suffixes);

    // What `data` carries when it is one this takes: one folder, or the
    // files; else empty.
    QStringList accepted(const QMimeData *data, bool *folder = nullptr) const;

signals:
    // Comes from the event loop once the drop itself has ended.
    void folderDropped(const QString &folder);
    void filesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_suffixes;
};

} // namespace squadlens::platform
