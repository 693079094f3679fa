/*
 * Turns errors into modal boxes under the application title, and wraps handlers and event delivery
 * so that an exception that escapes them is reported and swallowed instead of ending the program.
 */
#include "ui/platform/error_report.h"

#include "core/error.h"
#include "core/texts.h"
#include "ui/platform/system.h"

#include <exception>
#include <string>

namespace squadlens::platform {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void showReport(const std::string &text)
{
    messageBox(fromUtf8(text), QString::fromUtf8(texts::kApplicationTitle), BoxIcon::Error);
}

} // namespace

QString withFullStop(std::string_view utf8Text)
{
    return fromUtf8(squadlens::withFullStop(utf8Text));
}

void reportError(std::string_view utf8Text)
{
    showReport(squadlens::withFullStop(utf8Text));
}

void reportError(const Error &error)
{
    showReport(reportText(error));
}

bool runReported(const std::function<void()> &handler, const std::function<void()> &beforeReport)
{
    std::string text;
    try {
        handler();
        return true;
    } catch (const Error &e) {
        text = reportText(e);
        if (beforeReport)
            beforeReport();
        showReport(text);
        return false;
    } catch (const std::exception &e) {
        text = exceptionText(e);
    } catch (...) {
        // An error that carries no text is shown with an empty one.
    }
    if (beforeReport)
        beforeReport();
    // Here the text goes through withFullStop, which leaves an empty text as it is.
    reportError(text);
    return false;
}

bool ReportingApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    // If delivery throws, handled stays false, so the event counts as not handled.
    runReported([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace squadlens::platform
