#pragma once
// The command line of squadlens-report: its options and operands read into
// a report's request, the usage and version texts, the language of the run
// and the exit status of wrong usage. The report itself is made by
// report/run_report.h.

#include <ostream>
#include <string>
#include <vector>

namespace squadlens::cli {

// The whole tool: `args` without the program name. The report goes to `out`,
// or to the file given by -o; messages go to `err`. Returns the exit status
// (report::kExitOk, kExitFailed or kExitUsage).
int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace squadlens::cli
