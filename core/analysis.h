#pragma once
// The two sides of a comparison and what choosing a file for one of them
// does: unpack an archive, load and check the team file, check the pair, and
// compare. The window and the report tool both drive this; each shows the
// state it leaves (labels, messages, the comparison) in its own way.
//
// Every choice loads its file again, even under a name already chosen (the
// user may have saved a fresh snapshot under it). A file that is rejected or
// fails leaves its side not loaded, shown as at the start, so no label or
// page ever shows a file that is not the one loaded.

#include "core/comparison.h"
#include "core/load_squad.h"
#include "core/cell_texts.h"
#include "core/paint_rules.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace squadlens {

enum class Side { Old, New };

// A message box the user must see: modal, one OK button. Texts are UTF-8.
struct Message {
    std::string text;
    bool error; // "Ошибка" with the error icon; else "Внимание", information
    friend bool operator==(const Message &, const Message &) = default;
};

struct ChoiceOutcome {
    enum class Kind {
        Cancelled,   // the dialog was cancelled: nothing changed
        NotTeamFile, // the file is no team file
        Loaded,      // the side is loaded; the other is not
        Compared,    // both loaded and compared (see `error` for a stop)
        WrongOrder,  // the end file is older than the start file: both reset
        Failed,      // the file or its date could not be read
    };
    Kind kind = Kind::Cancelled;
    std::vector<Message> messages; // shown in this order, before `error`
    bool comparisonStarted = false;
    bool teamsDiffer = false;      // the two files' team ids differ
    // What the top-level error report shows: a file that could not be read,
    // a bad date, or the text that stopped the comparison.
    std::optional<Error> error;
};

class Analysis {
public:
    Analysis();

    // The side's "..." button after its dialog closed: `chosen` is the full
    // path, or nothing when the user cancelled. An archive ("*.zip" in any
    // letter case) is unpacked and the team file it holds is loaded.
    ChoiceOutcome choose(Side side, const std::optional<std::string> &chosen);
    // Both files at once (the command line, two dates of a season): read
    // side by side, then chosen in order, the start file first, as on a
    // window where neither side was chosen yet, so that these two files are
    // compared whatever the sides held before. The end file's outcome is
    // empty (Cancelled) when the start file was refused or failed.
    std::pair<ChoiceOutcome, ChoiceOutcome> chooseBoth(const std::string &oldFile, const std::string &newFile);

    // Compares the two loaded files again (the hidden "Сравнить" button);
    // nothing when a side is not loaded.
    ChoiceOutcome compareLoaded();

    // The side's state.
    const std::string &path(Side side) const { return at(side).path; } // the file loaded, or empty
    // The last file chosen for the side was an archive (whether it loaded
    // or not); a cancelled choice clears it.
    bool archiveChosen(Side side) const { return at(side).archiveChosen; }
    const Lines &lines(Side side) const { return at(side).lines; } // the lines last read for the side
    const std::shared_ptr<const Squad> &squad(Side side) const { return at(side).squad; }
    std::string_view teamId(Side side) const;   // Windows-1251; empty when not loaded
    std::string_view teamName(Side side) const;

    // The comparison the pages show, if any, and the dates over them. A
    // comparison that stopped on a bad figure is never kept: the outcome
    // carries its error and the pages show none of its figures.
    const std::shared_ptr<const Comparison> &comparison() const { return m_comparison; }
    const HeaderDates &headerDates() const { return m_dates; }

    // Where archives are unpacked, each into a run folder of its own;
    // squadlens::scratchFolder() by default: the executable's "~tmp" folder
    // when that is safe, else a private per-user one. The first archive
    // step also removes run folders that ended runs left there.
    void setScratchFolder(std::string folder)
    {
        m_scratch = std::move(folder);
        m_swept = false;
    }
    const std::string &scratchFolder();

    // Called with the unpacked team file's path once an archive is unpacked,
    // before the file is read. For tests and tools that need to act at that
    // moment; nothing by default.
    void setUnpackedHook(std::function<void(const std::string &)> hook) { m_unpackedHook = std::move(hook); }

private:
    struct SideState {
        std::string path;
        bool archiveChosen = false;
        Lines lines;
        std::shared_ptr<const Squad> squad;
    };
    SideState &at(Side side) { return side == Side::Old ? m_old : m_new; }
    const SideState &at(Side side) const { return side == Side::Old ? m_old : m_new; }

    // What reading a chosen file gave, before the side takes it: it touches
    // nothing of the analysis, so two can run at once.
    void beforeReading(const std::string &name);
    SquadFile prepare(const std::string &name) const;
    ChoiceOutcome apply(Side side, const std::string &name, SquadFile prepared);

    // The side shows its start state; the pages lose the comparison.
    void unload(Side side);
    // Both loaded: check the pair and compare.
    ChoiceOutcome pairChecked(Side side, ChoiceOutcome outcome);
    ChoiceOutcome runComparison(ChoiceOutcome outcome);

    SideState m_old, m_new;
    std::shared_ptr<const Comparison> m_comparison;
    HeaderDates m_dates;
    std::string m_scratch;
    bool m_swept = false; // stale run folders removed from m_scratch
    std::function<void(const std::string &)> m_unpackedHook;
};

// A loaded squad as its side's label names it: "<club> от <date>" (UTF-8).
std::string teamCaption(const Squad &squad);

// The path label of a chosen file: whole up to 44 characters, else its first
// character, "...", and its last 35 characters (":\..." after a drive letter).
std::string shortenPath(const std::string &utf8Path);

} // namespace squadlens
