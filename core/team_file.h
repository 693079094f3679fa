#pragma once
// A team file is a Windows-1251 text snapshot of one club's squad:
//
//   line 0          "1/"
//   line 1          one skipped character, then the date dd.mm.yyyy (10 chars)
//   line 2          "/" team id "/" team name "/" and a rest nobody reads
//   lines 3..n-2    one player line each: "/" f0 "/" f1 "/" ... "/" f44 "/"
//   line n-1        "/***/"
//
// Player fields: 0 id, 2 name, 4 position code, 18 market value, 19 rating
// (decimal, "." in the file), 20 salary, 21..44 the 24 skills in the order of
// SkillNames. The other fields are kept as text and never read.
//
// Lines end at CR LF, a lone CR or a lone LF; a last line without a line end
// is a line too, an empty tail after the last line end adds none, and a NUL
// byte ends the text. Bytes are kept as they are: one byte, one character.

#include "core/lines.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace squadlens {

class TextTable;

inline constexpr int kPlayerColumns = 45;
// The player fields the comparison reads, from 0.
inline constexpr int kIdColumn = 0, kNameColumn = 2, kPositionColumn = 4;
inline constexpr int kValueColumn = 18, kRatingColumn = 19, kSalaryColumn = 20;
inline constexpr int kFirstSkillColumn = 21;
inline constexpr int kSkillCount = 24;

Lines splitLines(std::string_view bytes);

// Cap on a team file read whole. A real squad is well under a megabyte and
// the benchmarks' generated million-player files are about 165 MB; anything
// bigger is no team file, and reading it would only cost seconds and memory.
inline constexpr std::uint64_t kMaxTeamFileSize = 512ull * 1024 * 1024;

// Reads the whole file. "Не удаётся открыть файл <path>" when it cannot be opened
// (missing, a folder, unreadable); "Файл <path> не является обычным файлом"
// for a FIFO, socket or device, refused at once without waiting on it;
// "Файл <path> слишком велик (больше 512 МБ)" for a file over `maxSize`
// bytes, told by its size before anything is read, or by the bytes read
// when it grows while it is being read.
Lines readTeamFile(const std::string &path, std::uint64_t maxSize = kMaxTeamFileSize);

// The same file opened and checked as readTeamFile does, then read a piece
// at a time, for a reader that keeps none of it: the same errors, each when
// readTeamFile would meet it.
class TeamFileReader {
public:
    explicit TeamFileReader(const std::string &path, std::uint64_t maxSize = kMaxTeamFileSize);
    ~TeamFileReader();
    TeamFileReader(const TeamFileReader &) = delete;
    TeamFileReader &operator=(const TeamFileReader &) = delete;

    // The size the file had when it was opened.
    std::uint64_t sizeTold() const { return m_sizeTold; }
    // Up to `room` more bytes into `to`: how many, 0 at the end.
    std::size_t read(char *to, std::size_t room);

private:
    std::string m_path;
    std::uint64_t m_maxSize, m_sizeTold = 0, m_read = 0;
    int m_fd = -1;
};

// At least three lines, line 0 exactly "1/", the last line exactly "/***/".
bool isTeamFile(const Lines &lines);

struct TeamIdentity {
    std::string id;   // from character 2 up to the second "/"
    std::string name; // between the second and the third "/"
};
// Cut from line 2; the first character is skipped whatever it is.
TeamIdentity teamOfLine(std::string_view line2);

// Characters 2 to 11 of line 1 (fewer when the line is shorter).
std::string_view dateTextOfLine(std::string_view line1);

// dd.mm.yyyy, a real calendar day of the years 0001 to 9999, as the integer
// yyyymmdd; "«<text>» не является датой" otherwise.
int dateKey(std::string_view dateText);

// The 24 skill display names (Windows-1251), slot k-1 for skill k; the 25th
// slot is empty and never read.
const std::array<std::string, 25> &SkillNames();
// Skill k's name (k from 0) in UTF-8, the key of its translation.
std::string_view skillNameUtf8(int k);

// Cuts one player line into row `row` of a 45-column table: every "/" but one
// in position 1 closes a field, text after the last "/" is dropped, fields
// past column 44 are not kept.
void cutPlayerLine(std::string_view line, TextTable &table, int row);
// The same for line `index` of `lines`; the row shows the fields in place.
void cutPlayerLine(const Lines &lines, std::size_t index, TextTable &table, int row);

// Every "." of lines 3 to the last becomes ","; lines 0 to 2 keep theirs.
void convertDecimalPoints(Lines &lines);

} // namespace squadlens
