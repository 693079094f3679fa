/*
 * Buffers output in 64 KiB and writes it to a file descriptor with every write checked, turning
 * any failure into an OutputError that names the file and the system's reason. FdStreamBuf serves
 * standard output and also the temporary file that OutputFile creates beside the target. The
 * stream reaches it through overflow, xsputn and sync, and all three go through flushOrThrow and
 * writeAll. OutputFile writes into its temporary file and replaces the target only in commit, by
 * flushing, syncing, closing and renaming. Destroyed without a commit, it closes and removes the
 * temporary file.
 */
#include "tools/report/output.h"

#include "core/language.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace squadlens::report {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Why the last call failed, as the system says it; in Russian for the
// failures a write or a rename meets, the others as the system words them.
std::string reason()
{
    // errno is saved first, so that language() or any later call here cannot replace it before it
    // is mapped.
    const int code = errno;
    if (language() == Language::Russian) {
        switch (code) {
        case ENOSPC: return "На устройстве не осталось свободного места";
        case EDQUOT: return "Превышена дисковая квота";
        case EFBIG: return "Файл слишком велик";
        case EIO: return "Ошибка ввода-вывода";
        case EPIPE: return "Обрыв канала";
        case EACCES: return "Отказано в доступе";
        case EPERM: return "Операция не позволена";
        case EROFS: return "Файловая система доступна только для чтения";
        default: break;
        }
    }
    return std::strerror(code);
}

// The folder for the temporary file: "report.txt" gives ".", "/report.txt" gives "/", and
// "out/a.txt" gives "out".
std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FdStreamBuf::FdStreamBuf(int fd, std::string path) : m_fd(fd), m_path(std::move(path))
{
    m_buffer.resize(kBufferSize);
    // The put area spans the whole buffer, so pptr() - pbase() is always the count of bytes
    // waiting to be written.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FdStreamBuf::~FdStreamBuf() = default;

void FdStreamBuf::writeAll(const char *data, std::size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked. The loop resumes after those bytes and retries a
        // call that a signal interrupted.
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // An empty path gives the standard-output message; any other path is named in the
            // message.
            throw OutputError(m_path.empty() ? say("Ошибка записи в стандартный вывод (%1)", {reason()})
                                             : say("Ошибка записи в файл %1 (%2)", {m_path, reason()}));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void FdStreamBuf::flushOrThrow()
{
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    // The buffer counts as empty before the write, so a failure is not
    // written again by a later flush.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    writeAll(m_buffer.data(), pending);
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c)
{
    flushOrThrow();
    // After the flush the buffer is empty, so the character that did not fit always has room; eof
    // only flushes.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FdStreamBuf::xsputn(const char *s, std::streamsize n)
{
    const auto size = static_cast<std::size_t>(n);
    // Text that fits in the remaining room is copied. Otherwise the buffer is flushed first. For
    // example, with 60000 bytes pending and 10000 arriving, only 5536 bytes fit, so the 60000 are
    // written and the 10000 are then copied into the emptied buffer.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    flushOrThrow();
    // Text at least as large as the whole buffer goes straight to the descriptor instead of being
    // copied.
    if (size >= m_buffer.size()) {
        writeAll(s, size);
        return n;
    }
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(n));
    return n;
}

int FdStreamBuf::sync()
{
    flushOrThrow();
    // The result is always 0, because a failed write throws instead of returning -1.
    return 0;
}

OutputFile::OutputFile(const std::string &path) : m_path(path)
{
    // The temporary file lies in the target's folder, so the rename stays within one file system.
    // mkstemp fills in the XXXXXX of m_temp in place.
    m_temp = folderOf(path) + "/.squadlens-report-XXXXXX";
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0)
        throw OutputError(say("Не удаётся создать файл %1", {path}));
    // The report gets the mode of the file it replaces, or the usual mode of
    // a new file; mkstemp's 0600 is for the time it is being written.
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask
        // of 022 gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(m_fd, mode);
    // The buffer is given the target's path, not the temporary name, so errors name the user's
    // file.
    m_buf = std::make_unique<FdStreamBuf>(m_fd, path);
    m_stream.rdbuf(m_buf.get());
    // With badbit exceptions on, an OutputError thrown by the buffer reaches the caller instead of
    // only setting the stream's state.
    m_stream.exceptions(std::ios::badbit);
}

OutputFile::~OutputFile()
{
    // After a commit m_fd is -1, so a committed file is neither closed again nor removed.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temp.c_str());
    }
}

void OutputFile::commit()
{
    m_buf->flushOrThrow();
    // EINVAL means the descriptor cannot be synced, and that is not treated as a write failure.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        throw OutputError(say("Ошибка записи в файл %1 (%2)", {m_path, reason()}));
    const int fd = m_fd;
    // m_fd is cleared before close, so the destructor never closes this descriptor again, whatever
    // close returns.
    m_fd = -1;
    if (::close(fd) != 0) {
        ::unlink(m_temp.c_str());
        throw OutputError(say("Ошибка записи в файл %1 (%2)", {m_path, reason()}));
    }
    // rename replaces the target in one step. On failure the temporary file is removed and the
    // target stays as it was.
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        ::unlink(m_temp.c_str());
        throw OutputError(say("Не удаётся создать файл %1", {m_path}));
    }
}

} // namespace squadlens::report
