// squadlens-report: the comparison of two team files, outside the window.

#include "core/error.h"
#include "report/cell_text.h"
#include "report/output.h"
#include "report/run_report.h"
#include "tools/command_line.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <system_error>
#include <thread>

namespace {

// SIGTERM, SIGINT and SIGHUP end the tool as they end any program, but not
// before its scratch folder, with whatever it has unpacked, and the
// temporary file of an -o report being written are gone. They
// are blocked in every thread (those started later inherit the mask) and
// taken by one thread of their own, which removes the folder and then lets
// the signal's default action end the process, so that the exit status still
// tells which signal it was. A signal ignored when the tool starts (under
// nohup, say) stays ignored.
void removeOwnFilesBeforeEndingSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    bool any = false;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaddset(&signals, sig);
        any = true;
    }
    if (!any || ::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0)
        return;
    try {
        std::thread([signals] {
            int sig = 0;
            while (::sigwait(&signals, &sig) != 0) {
            }
            squadlens::report::removeScratchFolder();
            squadlens::report::removeOutputTemporary();
            ::signal(sig, SIG_DFL);
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, sig);
            ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
            ::raise(sig);
            ::_exit(128 + sig); // not reached: the default action ends the process
        }).detach();
    } catch (const std::system_error &) {
        // No thread: the signals act as they would without it.
        ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    }
}

} // namespace

int main(int argc, char **argv)
{
    using namespace squadlens::report;
    removeOwnFilesBeforeEndingSignals();
    // Standard output through a checked buffer: a full disk or a closed pipe
    // ends the run with status 1 and a message, never as a success.
    FdStreamBuf stdoutBuffer(STDOUT_FILENO, {});
    std::ostream out(&stdoutBuffer);
    out.exceptions(std::ios::badbit);
    int status = kExitFailed;
    try {
        status = squadlens::cli::run({argv + 1, argv + argc}, out, std::cerr);
        stdoutBuffer.flushOrThrow();
    } catch (const std::exception &e) {
        std::cerr << visibleText(topLevelErrorText(squadlens::exceptionText(e))) << '\n';
        return kExitFailed;
    }
    return status;
}
