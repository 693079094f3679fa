/*
 * Routes the window's message boxes, yes/no questions and address opening through three
 * replaceable function slots, each a function-local static created on first use; an empty slot
 * falls back to QMessageBox or QDesktopServices. Each setter swaps in a new function and returns
 * the previous one, so a caller can put it back. afterFirstPaint attaches a watcher that runs work
 * once, after a widget's first paint.
 */
#include "ui/platform/system.h"

#include "ui/platform/busy_cursor.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QDesktopServices>
#include <QMessageBox>

namespace squadlens::platform {
namespace {

MessageBoxFunction &boxFunction()
{
    static MessageBoxFunction function;
    return function;
}

QuestionFunction &questionFunction()
{
    static QuestionFunction function;
    return function;
}

UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

void messageBox(const QString &text, const QString &title, BoxIcon icon)
{
    const BusyCursor::Pause arrow; // a box shows the arrow
    if (const MessageBoxFunction &replaced = boxFunction()) {
        replaced(text, title, icon);
        return;
    }
    // Error maps to a critical box and any other icon to an information box; the box is parented
    // to the active window, if there is one.
    QMessageBox box(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::Information, title, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function)
{
    return std::exchange(boxFunction(), std::move(function));
}

bool askYesNo(const QString &text, const QString &title)
{
    const BusyCursor::Pause arrow;
    if (const QuestionFunction &replaced = questionFunction())
        return replaced(text, title);
    return QMessageBox::question(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QuestionFunction setQuestionFunction(QuestionFunction function)
{
    return std::exchange(questionFunction(), std::move(function));
}

void openUrl(const QUrl &url)
{
    if (const UrlOpener &replaced = urlOpener()) {
        replaced(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener opener) { return std::exchange(urlOpener(), std::move(opener)); }

namespace {

// Watches one widget for its first paint, then runs its work once, after
// the painting, and goes.
class FirstPaintWatcher : public QObject {
public:
    // The watcher is a child of the widget, so Qt deletes it along with the widget if no paint
    // ever comes.
    FirstPaintWatcher(QWidget *widget, std::function<void()> work)
        : QObject(widget), m_work(std::move(work))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window covered by its children gets no paint of its own, but
        // the request that paints them.
        if ((event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) && !m_done) {
            m_done = true;
            watched->removeEventFilter(this);
            // The work is queued rather than run inside the paint; with this as the context
            // object, the queued call is dropped if the watcher is gone first, and deleteLater
            // removes the watcher once the work has run.
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
    bool m_done = false;
};

} // namespace

void afterFirstPaint(QWidget *widget, std::function<void()> work)
{
    new FirstPaintWatcher(widget, std::move(work));
}

} // namespace squadlens::platform
