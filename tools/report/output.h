#pragma once
// Where a report goes, with every write checked: a full disk, a closed pipe
// or a file that cannot be made is an error, never a silent success.
//
// A report for a file (-o FILE) is written to a temporary file beside it and
// renamed over FILE only once it is complete, so a failed run leaves FILE as
// it was: the user's previous report is never cut short.

#include <memory>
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

// The -o target: `stream()` writes into a temporary file in FILE's folder;
// `commit()` flushes, syncs and renames it over FILE. Destroyed without a
// commit, the temporary file is removed and FILE is untouched.
class OutputFile {
public:
    explicit OutputFile(const std::string &path); // throws OutputError
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    std::ostream &stream() { return m_stream; }
    void commit(); // throws OutputError

private:
    std::string m_path, m_temp;
    int m_fd = -1;
    std::unique_ptr<FdStreamBuf> m_buf;
    std::ostream m_stream{nullptr};
};

} // namespace squadlens::report
