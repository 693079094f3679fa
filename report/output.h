#pragma once
// Where a report goes, with every write checked: a full disk, a closed pipe
// or a file that cannot be made is an error, never a silent success.
//
// A report for a file (-o FILE) is written to a temporary file beside it and
// renamed over FILE only once it is complete, so a failed run leaves FILE as
// it was: the user's previous report is never cut short. A FILE that is a
// device or a FIFO is written in place instead, as a shell's redirection
// writes it, and never replaced by a regular file.

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace squadlens::report {

// A write or creation that failed; its text names the file (UTF-8, in the
// language set when it fails).
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A buffered stream over a file descriptor that throws OutputError, naming
// the file at `path` (none: standard output), on the first failed write.
class FdStreamBuf : public std::streambuf {
public:
    FdStreamBuf(int fd, std::string path);
    ~FdStreamBuf() override;
    FdStreamBuf(const FdStreamBuf &) = delete;
    FdStreamBuf &operator=(const FdStreamBuf &) = delete;

    // Writes what is buffered; throws OutputError when it cannot.
    void flushOrThrow();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *s, std::streamsize n) override;
    int sync() override;

private:
    void writeAll(const char *data, std::size_t size);

    int m_fd;
    std::string m_path;
    std::vector<char> m_buffer;
};

// The one of `inputs` that is the file `target` names (the same device and
// inode, whatever the names), if any: a report written there would replace
// what it is made of.
std::optional<std::string> inputNamedBy(const std::string &target, const std::vector<std::string> &inputs);

// The -o target. A regular file, or a name with no file yet: `stream()`
// writes into a temporary file in its folder, and `commit()` flushes, syncs
// and renames it over the file (over the file a symbolic link leads to, not
// over the link). Destroyed without a commit, the temporary file is removed
// and the file is untouched. A character device or a FIFO is opened and
// written in place. Refused with an OutputError: any other kind of file (a
// folder, a socket, a block device) and one of `inputs`.
class OutputFile {
public:
    explicit OutputFile(const std::string &path, const std::vector<std::string> &inputs = {});
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    std::ostream &stream() { return m_stream; }
    void commit(); // throws OutputError
    // The temporary file the report goes to until commit(); empty when the
    // target is written in place.
    const std::string &temporaryPath() const { return m_temp; }

private:
    std::string m_path, m_temp; // m_temp empty: written in place
    int m_fd = -1;
    std::unique_ptr<FdStreamBuf> m_buf;
    std::ostream m_stream{nullptr};
};

// Removes the temporary file of the report being written, if there is one:
// for the thread that takes SIGTERM, SIGINT and SIGHUP, just before the
// signal ends the tool. Safe from any thread at any time.
void removeOutputTemporary();

} // namespace squadlens::report
