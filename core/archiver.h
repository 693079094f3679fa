#pragma once
// The archive step: a zipped team file is unpacked into a folder of its own,
// made afresh for that one extraction inside a scratch folder (the one beside
// the executable when run from the build folder and safe to use, a private
// per-user one otherwise), loaded like a plain one and removed at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct zip; // libzip's archive handle; only archiver.cpp includes <zip.h>

namespace squadlens {

// A small read-only unpacker over libzip with the settings the window uses:
// set BaseDir, TempDir and FileName, then OpenArchive, ExtractEntry,
// CloseArchive. Every failure is a squadlens::Error with a Russian text that
// names the archive and the entry to blame (or the folder that failed).
//
// Only an entry at the archive's root is unpacked; directories are passed
// over. An entry of the name asked for, wherever it lies, that cannot be
// unpacked safely (a name leaving BaseDir, a symlink, an encrypted or
// damaged entry, more than kMaxUnpackedSize bytes, a name given twice) ends
// the step with an error and nothing is written.
// The file goes to a temporary file in BaseDir and is renamed over its final
// name only once it has been read and verified, so an older file of that
// name is replaced whole and a failed step leaves no partial file behind.
class ZipArchiver {
public:
    // Cap on the unpacked bytes of one extraction; a team file is well under
    // a megabyte, so only a zip bomb comes near it.
    static constexpr std::uint64_t kMaxUnpackedSize = 64ull * 1024 * 1024;

    std::string BaseDir;  // folder receiving the entries, created when missing
    std::string TempDir;  // kept for the window's settings; temporary files
                          // go to BaseDir so that the final rename is atomic
    std::string FileName; // the archive on disk
    // Names of the files the last extraction put in BaseDir, in archive order.
    std::vector<std::string> ExtractedFiles;

    ZipArchiver() = default;
    ~ZipArchiver();
    ZipArchiver(const ZipArchiver &) = delete;
    ZipArchiver &operator=(const ZipArchiver &) = delete;

    void OpenArchive();  // opens FileName, closing an archive still open
    void CloseArchive(); // does nothing when no archive is open

    // Unpacks only the root entry that stands for the file `expected` (the
    // team file the window expects, X.dat for X.zip) and returns its name:
    // the entry of exactly that name, or else the one entry whose name
    // differs from it only in letter case (ASCII and Cyrillic), as Windows,
    // where these archives are made, sees names. Needs an open archive.
    // Besides the errors above: no such entry ("В архиве <archive> нет
    // файла команды <expected>"), or several that differ only in case and
    // none of exactly that name, where guessing could load the wrong one.
    std::string ExtractEntry(const std::string &expected);

private:
    // Unpacks the root entry named `wanted` (its checks above).
    void extract(const std::string &wanted);

    zip *archive_ = nullptr;
    std::string openedName_; // FileName as it was at OpenArchive, for messages
};

// The folder of one extraction: "run-<pid>-XXXXXX" made by mkdtemp inside a
// scratch folder (itself created, mode 0700, when missing), so that no other
// run, in this process or another, ever reads, replaces or removes what is
// unpacked into it, and nothing already lying in the scratch folder can pass
// for a file of this extraction. Removed with everything in it when
// destroyed, without following symbolic links.
class RunFolder {
public:
    explicit RunFolder(const std::string &scratch); // Error when it cannot be made
    ~RunFolder() { remove(); }
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    const std::string &path() const { return path_; }
    // Removes the folder now; path() is empty afterwards.
    void remove();

private:
    std::string path_;
};

// Removes the run folders in `scratch` that runs ended without removing
// (killed, or crashed): those named "run-<pid>-..." that are real
// directories owned by this user and whose process no longer exists. Those of
// live processes, links, other users' folders and other names are left alone.
void removeStaleRunFolders(const std::string &scratch);

// Removes `path` and, when it is a folder, everything in it, never following
// a symbolic link: a link is removed, not what it points to. True when
// nothing is left of it (also when there was nothing).
bool removeTree(const std::string &path);

// `utf8` with capital letters made small, for names compared without regard
// to case: ASCII letters and the Cyrillic ones from U+0400 to U+042F (the
// Russian alphabet with "Ё", and the other Slavic letters of that block).
// Other bytes are kept as they are.
std::string foldLetterCase(std::string_view utf8);

// Folder of the running executable (from /proc/self/exe), no trailing "/".
std::string executableFolder();

// Whether an executable in `folder` is an installed program: the folder is
// named "bin" (/usr/bin, /usr/local/bin, ~/.local/bin, any <prefix>/bin).
// Only the name is looked at; nothing on disk.
bool isInstalledFolder(const std::string &folder);

// The folder zipped team files are unpacked into by an executable lying in
// `exeFolder`. An installed program never writes beside itself (its folder
// may be read-only, or shared by every user when run as root): it goes
// straight to privateScratchFolder(). Any other, such as one run from its
// build folder, uses scratchFolderFor(exeFolder + "/~tmp").
std::string scratchFolderForExecutableIn(const std::string &exeFolder);

// scratchFolderForExecutableIn(executableFolder()).
std::string scratchFolder();

// `preferred` when it is a folder of this user's own: a real directory (not
// a symbolic link), owned by this user, not writable by group or others, and
// writable by us; created with mode 0700 when missing. Otherwise, such as
// when someone else could put files or a link there, privateScratchFolder().
std::string scratchFolderFor(const std::string &preferred);

// A private per-user folder "$TMPDIR/squadlens-<uid>/~tmp" (or under /tmp),
// created with mode 0700 and refused when someone else could have planted it.
std::string privateScratchFolder();

} // namespace squadlens
