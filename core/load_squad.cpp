#include "core/load_squad.h"

#include "core/archiver.h"
#include "core/cp1251.h"
#include "core/utf8_chars.h"

#include <algorithm>
#include <utility>

namespace squadlens {
namespace {

// The team file an archive is expected to hold at its root: X.dat for X.zip,
// the name after the last "/" (the last character not counted) less its
// last four characters.
std::string expectedTeamFile(const std::string &archive)
{
    const auto starts = charStarts(archive);
    const std::size_t length = starts.size() - 1;
    const std::size_t lastChar = starts[length - 1];
    const std::size_t slash = lastChar == 0 ? std::string::npos : archive.rfind('/', lastChar - 1);
    const std::size_t b =
        slash == std::string::npos
            ? 0
            : static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), slash) - starts.begin());
    const std::size_t count = length >= b + 4 ? length - b - 4 : 0;
    return charSubstr(archive, starts, b, count) + ".dat";
}

} // namespace

void withChosenFile(const std::string &name, const std::string &scratch,
                    const std::function<void(const std::string &)> &unpackedHook,
                    const std::function<void(const std::string &)> &read)
{
    if (!isArchiveName(name)) {
        read(name);
        return;
    }

    // That entry alone is unpacked, into a folder of this load's own, which
    // is gone once its lines are read, or as soon as the step fails.
    ZipArchiver zip;
    zip.FileName = name;
    zip.OpenArchive();
    RunFolder folder(scratch);
    zip.BaseDir = folder.path();
    zip.TempDir = folder.path();
    const std::string unpacked = folder.path() + "/" + zip.ExtractEntry(expectedTeamFile(name));
    zip.CloseArchive();
    if (unpackedHook)
        unpackedHook(unpacked);
    read(unpacked);
}

namespace {

// The file `name` names, or the one its archive holds, and the path read.
std::pair<std::string, Lines> readChosen(const std::string &name, const std::string &scratch,
                                        const std::function<void(const std::string &)> &unpackedHook)
{
    std::pair<std::string, Lines> chosen;
    withChosenFile(name, scratch, unpackedHook, [&](const std::string &path) {
        chosen = {path, readTeamFile(path)};
    });
    return chosen;
}

} // namespace

bool isArchiveName(const std::string &name)
{
    return name.size() >= 3 && foldLetterCase(name.substr(name.size() - 3)) == "zip";
}

SquadFile loadSquad(const std::string &name, const std::string &scratch,
                    const std::function<void(const std::string &)> &unpacked)
{
    SquadFile f;
    try {
        auto [path, lines] = readChosen(name, scratch, unpacked);
        f.path = std::move(path);
        if (isTeamFile(lines)) {
            // The squad takes the lines before anything shares them, so its
            // decimal step changes them in place instead of copying them.
            f.squad = std::make_shared<const Squad>(std::move(lines), name);
            f.lines = f.squad->lines(); // the decimal step shows in the source view too
        } else {
            f.lines = std::move(lines);
        }
    } catch (const Error &e) {
        f.error = e;
    }
    return f;
}

} // namespace squadlens
