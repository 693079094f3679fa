#pragma once
// Small literal team files, temporary folders and ways to run the report
// tool, shared by the report tool's tests.

#include "core/comparison.h"
#include "core/cp1251.h"
#include "core/squad.h"
#include "tests/fixtures/team_file.h"
#include "report/run_report.h"
#include "tools/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace report_test {

namespace fs = std::filesystem;

inline const std::string kSourceDir = SQUADLENS_SOURCE_DIR;
inline const std::string kReportBinary = SQUADLENS_REPORT_BINARY;
inline const std::string kOldSample = kSourceDir + "/examples/old.dat";
inline const std::string kNewSample = kSourceDir + "/examples/new.dat";
inline const std::string kNewSampleZip = kSourceDir + "/examples/new.zip";

inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own for one test, removed with its content.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "squadlens-report-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }
    // Writes `bytes` into a file of this folder and gives its path.
    std::string put(const std::string &name, const std::string &bytes) const
    {
        writeFile(file(name), bytes);
        return file(name);
    }

private:
    std::string m_path;
};

// The one team file fixture of every layer's tests.
using squadlens::fixtures::PlayerLine;
using squadlens::fixtures::playerLine;
using squadlens::fixtures::skillTexts;
using squadlens::fixtures::teamFile;

// The report data of two team files given as bytes, compared as the tool
// compares them, for calling a writer directly.
inline squadlens::report::ReportData reportOf(const std::string &oldBytes, const std::string &newBytes,
                                              std::string oldTeam = "Клуб от 01.07.2025",
                                              std::string newTeam = "Клуб от 01.07.2026")
{
    using namespace squadlens;
    auto older = std::make_shared<const Squad>(splitLines(oldBytes), "old.dat");
    auto newer = std::make_shared<const Squad>(splitLines(newBytes), "new.dat");
    auto comparison = compare(older, newer);
    return {comparison, datesOf(*comparison), std::move(oldTeam), std::move(newTeam)};
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

// The tool as a function.
inline Outcome runReport(const std::vector<std::string> &args)
{
    std::ostringstream out, err;
    Outcome run;
    run.status = squadlens::cli::run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string shellQuote(const std::string &s)
{
    std::string q = "'";
    for (const char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// The built executable, with `envPrefix` (e.g. "TMPDIR=/x") before it.
inline Outcome runBinary(const std::vector<std::string> &args, const std::string &envPrefix = {})
{
    TempDir dir;
    std::string command = envPrefix + " " + shellQuote(kReportBinary);
    for (const auto &a : args)
        command += " " + shellQuote(a);
    command += " >" + shellQuote(dir.file("out")) + " 2>" + shellQuote(dir.file("err"));
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(dir.file("out"));
    run.err = readFile(dir.file("err"));
    return run;
}

// Start tags and end tags pair up; void and self-closed elements stand alone.
// Gives the first fault, or nothing.
inline std::string nestingFault(const std::string &html)
{
    static const std::set<std::string> kVoid = {"meta", "col", "br", "hr", "img", "input", "link"};
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        const std::size_t end = html.find('>', i);
        if (end == std::string::npos)
            return "unclosed tag";
        const std::string tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.rfind("!DOCTYPE", 0) == 0)
            continue;
        if (tag.empty() || tag.find('<') != std::string::npos)
            return "stray <";
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1))
                return "unexpected </" + tag.substr(1) + ">";
            open.pop_back();
            continue;
        }
        const std::string name = tag.substr(0, tag.find_first_of(" \n/"));
        if (tag.back() == '/' || kVoid.count(name))
            continue;
        open.push_back(name);
    }
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

} // namespace report_test
