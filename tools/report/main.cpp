// squadlens-report: the comparison of two team files, outside the window.

#include "tools/report/cell_text.h"
#include "tools/report/output.h"
#include "tools/report/run_report.h"

#include <exception>
#include <iostream>
#include <unistd.h>

int main(int argc, char **argv)
{
    using namespace squadlens::report;
    // Standard output through a checked buffer: a full disk or a closed pipe
    // ends the run with status 1 and a message, never as a success.
    FdStreamBuf stdoutBuffer(STDOUT_FILENO, "standard output");
    std::ostream out(&stdoutBuffer);
    out.exceptions(std::ios::badbit);
    int status = kExitFailed;
    try {
        status = runReport({argv + 1, argv + argc}, out, std::cerr);
        stdoutBuffer.flushOrThrow();
    } catch (const std::exception &e) {
        std::cerr << visibleText(topLevelErrorText(e.what()), true) << '\n';
        return kExitFailed;
    }
    return status;
}
