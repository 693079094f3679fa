// Vantor Squadlens: the window program.

#include "core/analysis.h"
#include "core/team_file.h"
#include "core/texts.h"
#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/platform/error_report.h"
#include "ui/platform/language.h"
#include "ui/platform/system.h"

#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <exception>
#include <string_view>

namespace {

// What --help and --version print. They are answered before the application
// object is made, so they need no display; help2man makes the manual page
// from them at build time. SQUADLENS_VERSION is the project's version,
// defined by the top CMakeLists.txt.
constexpr const char *kUsage =
    "Usage: squadlens [OLD [NEW]]\n"
    "  or:  squadlens OPTION\n"
    "Shows in a window how the squad of a club in the online football manager game\n"
    "F-Vantor changed between two team files (.dat, or .zip holding one): each\n"
    "player's skills at both dates and their progress, the change of rating, market\n"
    "value and salary, the players who left, the newcomers and the squad's totals.\n"
    "\n"
    "squadlens [OLD [NEW]]: files on the command line are chosen as if through the\n"
    "\"...\" buttons, the first for the start of the period, the second for its end.\n"
    "Without them, choose the files with the window's \"...\" buttons or drop them\n"
    "onto its upper strip.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME, are taken too. squadlens-report runs\n"
    "the same comparison on the command line.\n";

constexpr const char *kVersion =
    "squadlens (Vantor Squadlens) " SQUADLENS_VERSION "\n"
    "Copyright (C) 2026 Squadlens developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The text that --help (or -h) or --version before any "--" asks for, the
// first of them that comes; nullptr when the window is to be shown.
const char *informationAskedFor(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help")
            return kUsage;
        if (arg == "--version")
            return kVersion;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const char *text = informationAskedFor(argc, argv)) {
        // A write that fails (a full disk) ends with status 1, not as a success.
        const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }

    // The program-wide tables come first, before the application object.
    squadlens::SkillNames();

    // 1 when the window could not be run to its end: a fatal error.
    int status = 0;
    try {
        squadlens::platform::ReportingApplication app(argc, argv);
        QApplication::setApplicationName(QString::fromUtf8(squadlens::texts::kApplicationTitle));
        // The desktop's language: Russian (with Qt's own dialogs in Russian
        // too) or the English translation.
        squadlens::platform::installTranslations(squadlens::platform::languageOf(QLocale::system()));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
        // The installed launcher's name, so that a Wayland desktop finds its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("ru.f_vantor.Squadlens"));

        const bool ran = squadlens::platform::runReported([] {
            squadlens::Analysis analysis;
            TForm1 Form1(analysis, nullptr, TForm1::Start::ResultAreaAfterFirstPaint);
            // The source-data window stays hidden until asked for; it is
            // built once the main window has painted, so the start is quick.
            std::unique_ptr<TCellForm> CellForm;
            squadlens::platform::afterFirstPaint(&Form1, [&] {
                CellForm = std::make_unique<TCellForm>(analysis);
                CellForm->refresh();
                // Closing the main window ends the program, the source-data
                // window with it.
                CellForm->setAttribute(Qt::WA_QuitOnClose, false);
                Form1.setCellForm(CellForm.get());
            });
            // The size, place and zoom the last run left, before it shows.
            Form1.restoreSession();
            Form1.show();
            // Files named on the command line ("Open with" of a file
            // manager) are chosen once the window is up; without any, the
            // files and season folder of the last run are opened again.
            QStringList files;
            bool operandsOnly = false;
            for (const QString &arg : QApplication::arguments().mid(1)) {
                if (!operandsOnly && arg == QLatin1String("--"))
                    operandsOnly = true;
                else if (operandsOnly || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-"))
                    files << arg;
            }
            QTimer::singleShot(0, &Form1, [&Form1, files] { Form1.openStartFiles(files); });
            QApplication::exec();
            Form1.setCellForm(nullptr);
        });
        if (!ran)
            status = 1; // the error was shown in a box
    } catch (const std::exception &e) {
        // No application object to show a box with.
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    return status;
}
