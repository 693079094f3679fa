#include "report/output.h"

#include "core/language.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace squadlens::report {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Why the last call failed, as the system says it; in Russian for the
// failures a write or a rename meets, the others as the system words them.
std::string reason()
{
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

// The temporary file being written, for removeOutputTemporary(), which the
// signal thread may call at any time, even while the process exits: a plain
// array, which no destructor at exit takes away, under a mutex with no
// destructor to run. It is set while the file is made and cleared once the
// file has its final name or is gone, under the mutex both times, so that
// the signal thread never removes a name that is no longer ours.
std::mutex g_temporaryMutex;
char g_temporaryPath[PATH_MAX] = {};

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
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FdStreamBuf::~FdStreamBuf() = default;

void FdStreamBuf::writeAll(const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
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
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FdStreamBuf::xsputn(const char *s, std::streamsize n)
{
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    flushOrThrow();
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
    return 0;
}

std::optional<std::string> inputNamedBy(const std::string &target, const std::vector<std::string> &inputs)
{
    struct stat out {};
    if (::stat(target.c_str(), &out) != 0)
        return std::nullopt;
    for (const std::string &input : inputs) {
        struct stat in {};
        if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            return input;
    }
    return std::nullopt;
}

OutputFile::OutputFile(const std::string &path, const std::vector<std::string> &inputs) : m_path(path)
{
    if (inputNamedBy(path, inputs))
        throw OutputError(say("Отчёт нельзя записать в файл %1: это один из входных файлов", {path}));
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        // A terminal, /dev/null, a pipe: written as they are.
        m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            throw OutputError(say("Не удаётся открыть файл %1 (%2)", {path, reason()}));
        m_buf = std::make_unique<FdStreamBuf>(m_fd, path);
        m_stream.rdbuf(m_buf.get());
        m_stream.exceptions(std::ios::badbit);
        return;
    }
    if (exists && !S_ISREG(st.st_mode))
        throw OutputError(say("Файл %1 не является обычным файлом", {path}));
    // A symbolic link keeps leading to the report.
    if (exists) {
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            m_path = real;
            std::free(real);
        }
    }

    m_temp = folderOf(m_path) + "/.squadlens-report-XXXXXX";
    {
        const std::lock_guard lock(g_temporaryMutex);
        m_fd = ::mkstemp(m_temp.data());
        if (m_fd >= 0 && g_temporaryPath[0] == '\0' && m_temp.size() < sizeof g_temporaryPath)
            std::memcpy(g_temporaryPath, m_temp.c_str(), m_temp.size() + 1);
    }
    if (m_fd < 0)
        throw OutputError(say("Не удаётся создать файл %1", {path}));
    // The report gets the mode of the file it replaces, or the usual mode of
    // a new file; mkstemp's 0600 is for the time it is being written.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(m_fd, mode);
    m_buf = std::make_unique<FdStreamBuf>(m_fd, path);
    m_stream.rdbuf(m_buf.get());
    m_stream.exceptions(std::ios::badbit);
}

namespace {

// Removes the temporary file `temp` (when `remove`) and forgets it as the
// one the signal thread would remove.
void dropTemporary(const std::string &temp, bool remove)
{
    const std::lock_guard lock(g_temporaryMutex);
    if (remove)
        ::unlink(temp.c_str());
    if (temp == g_temporaryPath)
        g_temporaryPath[0] = '\0';
}

} // namespace

void removeOutputTemporary()
{
    const std::lock_guard lock(g_temporaryMutex);
    if (g_temporaryPath[0] != '\0')
        ::unlink(g_temporaryPath);
    g_temporaryPath[0] = '\0';
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        if (!m_temp.empty())
            dropTemporary(m_temp, true);
    }
}

void OutputFile::commit()
{
    m_buf->flushOrThrow();
    if (m_temp.empty()) {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throw OutputError(say("Ошибка записи в файл %1 (%2)", {m_path, reason()}));
        return;
    }
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        throw OutputError(say("Ошибка записи в файл %1 (%2)", {m_path, reason()}));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const std::string why = reason();
        dropTemporary(m_temp, true);
        throw OutputError(say("Ошибка записи в файл %1 (%2)", {m_path, why}));
    }
    bool renamed = false;
    {
        const std::lock_guard lock(g_temporaryMutex);
        renamed = ::rename(m_temp.c_str(), m_path.c_str()) == 0;
        if (m_temp == g_temporaryPath)
            g_temporaryPath[0] = '\0';
    }
    if (!renamed) {
        dropTemporary(m_temp, true);
        throw OutputError(say("Не удаётся создать файл %1", {m_path}));
    }
}

} // namespace squadlens::report
