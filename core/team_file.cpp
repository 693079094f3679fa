#include "core/team_file.h"

#include "core/byte_scan.h"
#include "core/cp1251.h"
#include "core/error.h"
#include "core/language.h"
#include "core/huge_pages.h"
#include "core/text_table.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace squadlens {

Lines splitLines(std::string_view bytes)
{
    // Lines::split takes an owned string, so the viewed bytes are copied once here.
    return Lines::split(std::string(bytes));
}

namespace {

[[noreturn]] void throwNotRegular(const std::string &path)
{
    throw Error(say("Файл %1 не является обычным файлом", {path}));
}

[[noreturn]] void throwTooLarge(const std::string &path, std::uint64_t maxSize)
{
    constexpr std::uint64_t mib = 1024 * 1024;
    // The limit is given in MB only when it is a whole number of MiB: the default 512 MiB reads
    // "больше 512 МБ", while a limit of 1000 bytes reads "больше 1000 байт".
    if (maxSize % mib == 0)
        throw Error(say("Файл %1 слишком велик (больше %2 МБ)", {path, std::to_string(maxSize / mib)}));
    throw Error(say("Файл %1 слишком велик (больше %2 байт)", {path, std::to_string(maxSize)}));
}

// A folder gives "Не удаётся открыть файл", as a missing file does; anything else
// that is not a regular file (a FIFO, a socket, a device) is named as such.
[[noreturn]] void refuseKind(const std::string &path, mode_t mode)
{
    if (S_ISDIR(mode))
        throw Error(say("Не удаётся открыть файл %1", {path}));
    throwNotRegular(path);
}

} // namespace

TeamFileReader::TeamFileReader(const std::string &path, std::uint64_t maxSize) : m_path(path), m_maxSize(maxSize)
{
    const auto cannotOpen = [&] { return Error(say("Не удаётся открыть файл %1", {path})); };

    // Looked at before it is opened: opening a device may already do
    // something (a tape rewinds, a modem line goes up).
    struct stat st {};
    // Any stat failure, such as a missing file or an unsearchable folder, is reported as the file
    // not opening.
    if (::stat(path.c_str(), &st) != 0)
        throw cannotOpen();
    if (!S_ISREG(st.st_mode))
        refuseKind(path, st.st_mode);

    // O_NONBLOCK: should the name have become a FIFO since, the open must not
    // wait for a writer; fstat then tells what was really opened.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0) {
        if (errno == ENXIO) // a socket
            throwNotRegular(path);
        throw cannotOpen();
    }
    // The descriptor is already open, and a throwing constructor never runs the destructor, so
    // every failure from here on must close it before rethrowing.
    try {
        if (::fstat(m_fd, &st) != 0)
            throw cannotOpen();
        if (!S_ISREG(st.st_mode))
            refuseKind(path, st.st_mode);
        if (static_cast<std::uint64_t>(st.st_size) > maxSize)
            throwTooLarge(path, maxSize);
    } catch (...) {
        ::close(m_fd);
        throw;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    // The size is only a hint for reserving room; read enforces the real cap.
    m_sizeTold = static_cast<std::uint64_t>(st.st_size);
}

TeamFileReader::~TeamFileReader()
{
    ::close(m_fd);
}

std::size_t TeamFileReader::read(char *to, std::size_t room)
{
    for (;;) {
        // Only an interrupted call is retried; any other failure ends the read with an error.
        const ssize_t got = ::read(m_fd, to, room);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Error(say("Ошибка чтения файла %1", {m_path}));
        }
        // The size fstat told is not trusted: the file may grow while it is
        // read, and some (those of /proc) tell none at all.
        if (static_cast<std::uint64_t>(got) > m_maxSize - m_read)
            throwTooLarge(m_path, m_maxSize);
        // m_read never exceeds m_maxSize, which lets the check above subtract without wrapping;
        // with a cap of 100 and 90 bytes read, a piece of 20 throws.
        m_read += static_cast<std::uint64_t>(got);
        // A result of 0 means end of file, and it ends readTeamFile's loop.
        return static_cast<std::size_t>(got);
    }
}

Lines readTeamFile(const std::string &path, std::uint64_t maxSize)
{
    TeamFileReader file(path, maxSize);
    std::string bytes;
    // The reservation follows the size told at opening; a file that grows meanwhile just makes
    // append reallocate.
    bytes.reserve(static_cast<std::size_t>(file.sizeTold()));
    adviseHugePages(bytes.data(), bytes.capacity());
    char buffer[1 << 16];
    // The loop ends at the first read that returns 0.
    while (const std::size_t got = file.read(buffer, sizeof buffer))
        bytes.append(buffer, got);
    return Lines::split(std::move(bytes));
}

bool isTeamFile(const Lines &lines)
{
    return lines.size() >= 3 && lines.front() == "1/" && lines.back() == "/***/";
}

TeamIdentity teamOfLine(std::string_view line)
{
    // Only the second and third "/" matter. For "/12/Name/rest" they sit at 3 and 8, giving the id
    // substr(1, 2) = "12" and the name substr(4, 4) = "Name".
    std::size_t p2 = std::string_view::npos, p3 = std::string_view::npos;
    int slashes = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '/')
            continue;
        ++slashes;
        if (slashes == 2) {
            p2 = i;
        } else if (slashes == 3) {
            p3 = i;
            break;
        }
    }
    TeamIdentity team;
    // With fewer than two "/" both fields stay empty; with no third "/", only the name does.
    if (p2 == std::string_view::npos)
        return team;
    team.id = std::string(line.substr(1, p2 - 1));
    if (p3 != std::string_view::npos)
        team.name = std::string(line.substr(p2 + 1, p3 - p2 - 1));
    return team;
}

std::string_view dateTextOfLine(std::string_view line)
{
    // A line of 0 or 1 characters yields an empty text, and dateKey then rejects it.
    if (line.size() <= 1)
        return {};
    return line.substr(1, 10);
}

int dateKey(std::string_view text)
{
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    const auto num = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    // The shape is checked first, so that num only ever reads digits.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        throw notDate(text);
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!digit(i))
            throw notDate(text);

    const int day = num(0, 2), month = num(3, 2), year = num(6, 4);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This is the Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Zero days, months and years are rejected, as are months above 12; days are checked per month
    // below.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        throw notDate(text);
    const int monthDays = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > monthDays)
        throw notDate(text);
    // "29.02.2024" gives 20240229, so comparing keys as integers orders them by date.
    return year * 10000 + month * 100 + day;
}

namespace {

constexpr std::string_view kSkillNamesUtf8[kSkillCount] = {
    "Навесы", "Игра головой", "Удар", "Дальний удар", "Дриблинг", "Опека",
    "Пас", "Пенальти", "Штрафной удар", "Угловой удар", "Отбор", "Техника",
    "Выбор позиции", "Работоспособность", "Скорость", "Мощь", "Выносливость",
    "Видение поля", "Контроль мяча", "Лидерство", "Выбор позиции (вр)",
    "Реакция (вр)", "Игра на выходах (вр)", "Игра руками (вр)",
};

} // namespace

std::string_view skillNameUtf8(int k)
{
    return kSkillNamesUtf8[static_cast<std::size_t>(k)];
}

const std::array<std::string, 25> &SkillNames()
{
    // The table is built on the first call and shared afterwards; slot 24 stays an empty string.
    static const std::array<std::string, 25> names = [] {
        std::array<std::string, 25> out;
        for (int i = 0; i < kSkillCount; ++i)
            out[static_cast<std::size_t>(i)] = toCp1251(kSkillNamesUtf8[i]);
        return out;
    }();
    return names;
}

void cutPlayerLine(std::string_view line, TextTable &table, int row)
{
    // A "/" at position 0 closes an empty field 0 without moving on, so the next field overwrites
    // it. For "/7/x/", cell 0 becomes "7" and cell 1 becomes "x".
    int col = 0;
    std::size_t start = 0; // 0-based index of the field's first character
    for (std::size_t i = 0; i < line.size() && col < kPlayerColumns; ++i) {
        if (line[i] != '/')
            continue;
        table.setCell(col, row, line.substr(start, i - start));
        start = i + 1;
        if (i != 0)
            ++col;
    }
}

void cutPlayerLine(const Lines &lines, std::size_t index, TextTable &table, int row)
{
    const std::string_view line = lines[index];
    // Starts are 16-bit with 0xFFFF reserved as kNoField, and setLineRow reads colCount() of them.
    // A long line or a table of another width therefore takes the copying path.
    if (line.size() >= TextTable::kNoField || table.colCount() != kPlayerColumns) {
        cutPlayerLine(line, table, row);
        return;
    }
    // Where each field starts; it ends at the "/" that closed it.
    std::uint16_t starts[kPlayerColumns];
    // Entries left at kNoField tell setLineRow where the line's fields stop.
    std::fill(std::begin(starts), std::end(starts), TextTable::kNoField);
    int col = 0;
    std::size_t start = 0;
    // As in the copying version, the leading "/" records start 0 for field 0, which the next "/"
    // then replaces with 1.
    forEachByteOf(line, '/', '/', [&](std::size_t i) {
        starts[col] = static_cast<std::uint16_t>(start);
        start = i + 1;
        if (i != 0)
            ++col;
        return col < kPlayerColumns;
    });
    table.setLineRow(row, lines.buffer(), lines.offset(index), starts);
}

void convertDecimalPoints(Lines &lines)
{
    lines.replaceFrom(3, '.', ',');
}

} // namespace squadlens
