// The floor the season history is measured against: a plain program that
// writes `squadlens-report --history FOLDER --format tsv` in two streaming
// passes over the folder's files, one file in memory at a time, on one
// thread. The first pass finds each file's date and every player's name and
// position at his latest date; the second writes the rows date by date.
//
//   floor_history [--lang ru|en] FOLDER > HISTORY
//
// Only for the seasons the benchmarks generate: every ".dat" file of the
// folder a team file of the one club, each of a date of its own, no archive.
// Its bytes are then the tool's, its "# left out" section (empty) included.
// It checks nothing else and is no second implementation of the tool.
#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kSkills = 24;

std::string readFile(const std::string &path)
{
    std::string bytes;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

// Calls line(text) for each line (lines end at CR LF, CR or LF).
template <typename Line>
void forEachLine(const std::string &bytes, Line line)
{
    const char *p = bytes.data(), *end = p + bytes.size();
    while (p < end) {
        const char *e = p;
        while (e < end && *e != '\r' && *e != '\n')
            ++e;
        line(std::string_view(p, static_cast<std::size_t>(e - p)));
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n')
            ++e;
        p = e + 1;
    }
}

// The 45 fields of a player line.
struct Fields {
    std::string_view f[45];
};
void cut(std::string_view line, Fields &out)
{
    int field = 0;
    std::size_t start = 1;
    for (std::size_t i = 1; i < line.size() && field < 45; ++i)
        if (line[i] == '/') {
            out.f[field++] = line.substr(start, i - start);
            start = i + 1;
        }
    for (; field < 45; ++field)
        out.f[field] = {};
}

bool idNumber(std::string_view text, std::int32_t &id)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A cell as the tsv writes it: escapes, the decimal point of a player
// line's text as a comma (`decimal`), Windows-1251 letters as UTF-8 (only
// the letters the files' names use).
void appendCell(std::string &out, std::string_view text, bool decimal = true)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '.' && decimal)
            out += ',';
        else if (b < 0x80)
            out += c;
        else {
            const unsigned u = b >= 0xC0 ? 0x410 + (b - 0xC0) : b == 0xA8 ? 0x401 : b == 0xB8 ? 0x451 : 0xFFFD;
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
}

struct Snapshot {
    std::string path;
    std::string date; // as line 1 holds it
    int key = 0;      // yyyymmdd
};

struct Known {
    int key = -1;           // the date his name and position are of
    unsigned stamp = 0;     // 1 + the snapshot he was last met in
    std::string name, position;
};

} // namespace

int main(int argc, char **argv)
{
    bool english = false;
    int arg = 1;
    if (argc == 4 && std::strcmp(argv[1], "--lang") == 0) {
        english = std::strcmp(argv[2], "en") == 0;
        arg = 3;
    }
    if (argc - arg != 1) {
        std::fprintf(stderr, "usage: floor_history [--lang ru|en] FOLDER\n");
        return 2;
    }
    const std::string folder = argv[arg];
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && (name.compare(name.size() - 4, 4, ".dat") == 0 ||
                                    name.compare(name.size() - 4, 4, ".DAT") == 0))
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());

    // First pass: dates, and each id's name and position at his latest date.
    std::vector<Snapshot> snapshots;
    std::unordered_map<std::int32_t, Known> players;
    Fields fields;
    for (const std::string &name : names) {
        Snapshot s;
        s.path = folder + "/" + name;
        const std::string bytes = readFile(s.path);
        int line = 0;
        const unsigned stamp = static_cast<unsigned>(snapshots.size()) + 1;
        std::string_view previous;
        forEachLine(bytes, [&](std::string_view text) {
            if (line == 1) {
                s.date = std::string(text.substr(1, 10));
                s.key = std::stoi(s.date.substr(6, 4)) * 10000 + std::stoi(s.date.substr(3, 2)) * 100 +
                        std::stoi(s.date.substr(0, 2));
            } else if (line >= 4) {
                // The line before is a player's: the last line ends the file.
                cut(previous, fields);
                std::int32_t id = 0;
                if (idNumber(fields.f[0], id)) {
                    Known &k = players[id];
                    if (k.stamp != stamp && s.key >= k.key) {
                        k.key = s.key;
                        k.name = fields.f[2];
                        k.position = fields.f[4];
                    }
                    k.stamp = stamp;
                }
            }
            previous = text;
            ++line;
        });
        snapshots.push_back(std::move(s));
    }
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const Snapshot &a, const Snapshot &b) { return a.key < b.key; });
    for (auto &[id, k] : players)
        k.stamp = 0;

    std::string out = "# history\n";
    out += english ? "Date\tID\tPlayer\tPos.\tRating\tValue\tSalary\tCrossing\tHeading\tShooting\tLong shots\t"
                     "Dribbling\tMarking\tPassing\tPenalties\tFree kicks\tCorners\tTackling\tTechnique\tPositioning\t"
                     "Work rate\tPace\tStrength\tStamina\tVision\tBall control\tLeadership\tPositioning (GK)\t"
                     "Reflexes (GK)\tRushing out (GK)\tHandling (GK)\n"
                   : "Дата\tID\tИгрок\tПоз.\tРУ\tСтоимость\tЗП\tНавесы\tИгра головой\tУдар\tДальний удар\t"
                     "Дриблинг\tОпека\tПас\tПенальти\tШтрафной удар\tУгловой удар\tОтбор\tТехника\tВыбор позиции\t"
                     "Работоспособность\tСкорость\tМощь\tВыносливость\tВидение поля\tКонтроль мяча\tЛидерство\t"
                     "Выбор позиции (вр)\tРеакция (вр)\tИгра на выходах (вр)\tИгра руками (вр)\n";

    // Second pass: each file again, date by date, a row for the first line
    // of each id.
    for (std::size_t s = 0; s < snapshots.size(); ++s) {
        const std::string bytes = readFile(snapshots[s].path);
        const unsigned stamp = static_cast<unsigned>(s) + 1;
        std::string date;
        appendCell(date, snapshots[s].date, false);
        int line = 0;
        std::string_view previous;
        forEachLine(bytes, [&](std::string_view text) {
            if (line++ >= 4) {
                cut(previous, fields);
                std::int32_t id = 0;
                if (idNumber(fields.f[0], id)) {
                    Known &k = players[id];
                    if (k.stamp != stamp) {
                        k.stamp = stamp;
                        out += date;
                        out += '\t';
                        char digits[16];
                        out.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
                        out += '\t';
                        appendCell(out, k.name);
                        out += '\t';
                        appendCell(out, k.position);
                        for (const int f : {19, 18, 20}) {
                            out += '\t';
                            appendCell(out, fields.f[f]);
                        }
                        for (int f = 21; f < 21 + kSkills; ++f) {
                            out += '\t';
                            appendCell(out, fields.f[f]);
                        }
                        out += '\n';
                        if (out.size() > (1 << 20)) {
                            std::fwrite(out.data(), 1, out.size(), stdout);
                            out.clear();
                        }
                    }
                }
            }
            previous = text;
        });
    }
    out += "# left out\n";
    out += english ? "File\tReason\n" : "Файл\tПричина\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
