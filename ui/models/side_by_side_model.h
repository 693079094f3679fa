#pragma once
// The table of the "Сравнение игроков" page: a column of captions, then one
// column per player (core/side_by_side.h) under his name, a row per line:
// id, position, the rating, value and salary at both dates with their
// changes, the skill sum and the 24 skills; then his tags and note from the
// library, while one of the players shown has any.

#include "core/cell_texts.h"
#include "core/side_by_side.h"
#include "ui/platform/text_models.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace squadlens::store {
class Library;
}

namespace squadlens::ui {

class SideBySideModel final : public platform::TextTableModel {
    Q_OBJECT
public:
    explicit SideBySideModel(QObject *parent = nullptr);

    // The players of pairing rows `rows` of `comparison` from now on (none:
    // an empty table), with the library's notes of them (none, or a library
    // that is not ready: no notes rows). One reset.
    void show(std::shared_ptr<const Comparison> comparison, std::vector<int> rows, const store::Library *library);
    // The notes read again (after the editor wrote one).
    void setLibrary(const store::Library *library);

    const SideBySide &players() const { return m_players; }
    const Comparison *comparison() const { return m_comparison.get(); }
    std::shared_ptr<const Comparison> comparisonShared() const { return m_comparison; }
    const std::vector<int> &rows() const { return m_rows; }
    bool hasNotes() const { return m_hasNotes; }

    // The table row (from 1) of a line of the core's table.
    static int tableRowOf(int line) { return line + 1; }
    // Table rows past the lines: the tags and the note.
    static constexpr int kTagsRow = kSideLines + 1, kNoteRow = kSideLines + 2;

    // Row 0: "Игрок" and the names; column 0 the captions. Windows-1251.
    std::string_view cell(int col, int row, std::string &scratch) const override;
    // Display: the cell's text ("CD → LD" for a changed position; a long
    // note shortened). Edit: the whole text, as saved.
    // Background, Foreground, TextAlignment: its colours by the pages' rules,
    // the best value's in kBestColour. Font: bold for the best value.
    // ToolTip: what a best value is.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Display: "Игрок" and the names, a long one shortened with "…" so
    // that it gives way to the figures; ToolTip and Edit: the whole name.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The most of a name the header shows.
    static constexpr qsizetype kNameShown = 24;

protected:
    int tableRows() const override { return m_players.playerCount() == 0 ? 1 : kSideLines + 1 + (m_hasNotes ? 2 : 0); }
    int tableColumns() const override { return 1 + m_players.playerCount(); }

private:
    void readNotes(const store::Library *library);
    void makeCaptions();

    std::shared_ptr<const Comparison> m_comparison;
    std::vector<int> m_rows;
    SideBySide m_players;
    HeaderDates m_dates;
    std::array<std::string, kSideLines + 3> m_captions; // Windows-1251, the header's first
    // Per player: his tags joined by ", " and his note on one line, as the
    // library keeps them (UTF-8) and as the table's texts (Windows-1251).
    struct Notes {
        std::string tags, note, tagsCp1251, noteCp1251;
    };
    std::vector<Notes> m_notes;
    bool m_hasNotes = false;
};

} // namespace squadlens::ui
