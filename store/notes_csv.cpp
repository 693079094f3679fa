/*
 * Writes notes to CSV and reads such a file back into PlayerNote records. Writing puts the fixed
 * header first, then one record per note, with its tags joined by ", " and its time as UTC text; a
 * field is quoted only where it must be. Reading first splits the whole text into records with
 * recordsOf, which follows quoted fields across line ends. It then checks the header and turns
 * each later record into a note, or into a problem naming the line the record starts on.
 */
#include "store/notes_csv.h"

#include "core/error.h"
#include "core/language.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace squadlens::store {
namespace {

// Must match the header line writeNotesCsv writes; readNotesCsv compares the first record with it
// field by field.
constexpr std::string_view kHeader[] = {"club", "player", "note", "tags", "changed"};

void writeField(std::string_view text, std::ostream &out)
{
    // A field is quoted only when it holds a comma, a quote or a line end. Inside the quotes each
    // quote is doubled, so a"b is written as "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << text;
        return;
    }
    out << '"';
    for (const char c : text) {
        if (c == '"')
            out << '"';
        out << c;
    }
    out << '"';
}

std::string timeText(std::int64_t seconds)
{
    // Zero or less, the value of an unknown time, gives an empty field, which timeOf reads back as
    // 0.
    if (seconds <= 0)
        return {};
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // The conversion is in UTC, the same as timegm in timeOf, so a time comes back unchanged after
    // a write and a read, whatever the machine's time zone.
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// 0 for an empty or unreadable time: the merge then keeps the library's.
std::int64_t timeOf(std::string_view text)
{
    std::tm utc{};
    const std::string s(text);
    // The whole text must match the format; anything left after it, such as a trailing space,
    // makes the time 0.
    const char *end = strptime(s.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    if (end == nullptr || *end != '\0')
        return 0;
    return static_cast<std::int64_t>(timegm(&utc));
}

std::vector<std::string> tagsOf(std::string_view field)
{
    std::vector<std::string> tags;
    std::size_t start = 0;
    // The `<=` lets the piece after the last comma be read even when it is empty. Empty and
    // white-space pieces tidy to nothing and are dropped, so "a, b," gives the two tags a and b.
    while (start <= field.size()) {
        // find returns npos when no comma is left; min clamps that to the size, so substr takes
        // the rest of the field.
        const std::size_t comma = std::min(field.find(',', start), field.size());
        if (std::string tag = tidyTag(field.substr(start, comma - start)); !tag.empty())
            tags.push_back(std::move(tag));
        start = comma + 1;
    }
    return tags;
}

// The records of a CSV text, each with the line it starts on.
struct Record {
    std::size_t line;
    std::vector<std::string> fields;
};
std::vector<Record> recordsOf(std::string_view text)
{
    // These three leading bytes are dropped, so that the header's first field still compares equal
    // to "club".
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<Record> records;
    // Each record starts with one empty field, so fields.back() is always there to append to.
    Record r{1, {std::string()}};
    std::size_t line = 1;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one quote and a single quote ends the quoting. A
            // line end belongs to the field but still advances the line count.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                r.fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line;
                r.fields.back() += c;
            }
            continue;
        }
        if (c == '"') {
            // A quote outside quotes starts quoting wherever it stands in a field. `any` records
            // that something was seen, so a line holding only "" is still a record with one empty
            // field.
            quoted = true;
            any = true;
        } else if (c == ',') {
            r.fields.emplace_back();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line end, and a lone CR or LF also ends a record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // A blank line makes no record, but its number is still counted.
            if (any || r.fields.size() > 1 || !r.fields.front().empty())
                records.push_back(std::move(r));
            ++line;
            // The next record starts on the current line count. After a quoted note that spans two
            // lines, the following record's number is therefore two higher.
            r = Record{line, {std::string()}};
            any = false;
        } else {
            r.fields.back() += c;
            any = true;
        }
    }
    // The last record needs no line end after it.
    if (any || r.fields.size() > 1 || !r.fields.front().empty())
        records.push_back(std::move(r));
    return records;
}

} // namespace

void writeNotesCsv(const std::vector<PlayerNote> &notes, std::ostream &out)
{
    out << "club,player,note,tags,changed\n";
    for (const PlayerNote &n : notes) {
        std::string tags;
        for (const auto &tag : n.tags)
            tags += (tags.empty() ? "" : ", ") + tag;
        writeField(n.key.club, out);
        out << ',';
        writeField(n.key.player, out);
        out << ',';
        writeField(n.note, out);
        out << ',';
        writeField(tags, out);
        // The time text holds no comma or quote, so it is written unquoted.
        out << ',' << timeText(n.changed) << '\n';
    }
}

NotesCsv readNotesCsv(std::string_view text)
{
    const std::vector<Record> records = recordsOf(text);
    // The first record must have exactly five fields, each equal to kHeader; otherwise the whole
    // file is refused.
    if (records.empty() || records.front().fields.size() != std::size(kHeader) ||
        !std::equal(records.front().fields.begin(), records.front().fields.end(), std::begin(kHeader)))
        throw Error(say("Файл не является файлом заметок: первая строка должна быть «%1»",
                        {"club,player,note,tags,changed"}));
    NotesCsv csv;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record &r = records[i];
        const std::string line = std::to_string(r.line);
        // A bad record is set aside with its starting line, and reading goes on with the next one.
        if (r.fields.size() != std::size(kHeader)) {
            csv.problems.push_back(say("строка %1: полей %2, а не 5", {line, std::to_string(r.fields.size())}));
            continue;
        }
        if (r.fields[0].empty() || r.fields[1].empty()) {
            csv.problems.push_back(say("строка %1: нет номера клуба или игрока", {line}));
            continue;
        }
        // The note text is kept as read; the tags are split and tidied, and the time is parsed to
        // 0 when it is empty or unreadable.
        csv.notes.push_back({{r.fields[0], r.fields[1]}, r.fields[2], tagsOf(r.fields[3]), timeOf(r.fields[4])});
    }
    return csv;
}

} // namespace squadlens::store
