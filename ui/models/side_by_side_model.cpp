/*
 * Builds a transposed table of chosen comparison rows. Column 0 holds each line's caption, and
 * every further column holds one player: his name in the header row, his figure lines from
 * SideBySide, and then his tags and note from the library. show() rebuilds players, dates,
 * captions and notes in one reset; setLibrary() rereads only the notes. cell() gives Windows-1251
 * texts for copying, while data() shows notes in UTF-8, shortens long notes, replaces the position
 * arrow, bolds each line's best value and supplies tooltips.
 */
#include "ui/models/side_by_side_model.h"

#include "core/cp1251.h"
#include "core/overview.h"
#include "store/library.h"
#include "ui/models/player_keys.h"

#include <QFont>

namespace squadlens::ui {
namespace {

// Qt texts are turned into Windows-1251, the encoding the captions are kept and copied in.
std::string cp1251(const QString &text) { return toCp1251(text.toUtf8().toStdString()); }

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A note on one line of a cell: its line ends as spaces.
std::string oneLine(std::string text)
{
    // Each character is replaced one for one, so the note's length is unchanged.
    for (char &c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

} // namespace

SideBySideModel::SideBySideModel(QObject *parent) : TextTableModel(parent) { makeCaptions(); }

void SideBySideModel::makeCaptions()
{
    const QString oldDate = platform::fromCp1251(m_dates.oldDate), newDate = platform::fromCp1251(m_dates.newDate);
    // Caption index 0 is the header row's caption, so line l sits at index l + 1, matching cell()
    // rows.
    const auto at = [this](SideLine l) -> std::string & { return m_captions[static_cast<std::size_t>(l) + 1]; };
    m_captions[0] = cp1251(tr("Игрок"));
    at(SideLine::Id) = "ID";
    at(SideLine::Position) = cp1251(tr("Позиция"));
    const struct {
        SideLine old, neu, change;
        QString name;
    } figures[] = {
        {SideLine::OldRating, SideLine::NewRating, SideLine::RatingChange, tr("РУ")},
        {SideLine::OldValue, SideLine::NewValue, SideLine::ValueChange, tr("Стоимость")},
        {SideLine::OldSalary, SideLine::NewSalary, SideLine::SalaryChange, tr("Зарплата")},
    };
    for (const auto &f : figures) {
        // "РУ на 01.07.2026"; with no dates known, the figure's name alone.
        at(f.old) = cp1251(oldDate.isEmpty() ? f.name : tr("%1 на %2").arg(f.name, oldDate));
        at(f.neu) = cp1251(newDate.isEmpty() ? f.name : tr("%1 на %2").arg(f.name, newDate));
        at(f.change) = cp1251(tr("%1: изменение").arg(f.name));
    }
    at(SideLine::SkillSum) = cp1251(tr("Сумма скиллов"));
    for (int k = 0; k < kSkillCount; ++k)
        m_captions[static_cast<std::size_t>(sideSkillLine(k)) + 1] = overviewHeader(kOverviewFirstSkillColumn + k);
    m_captions[kTagsRow] = cp1251(tr("Метки"));
    m_captions[kNoteRow] = cp1251(tr("Заметка"));
}

void SideBySideModel::show(std::shared_ptr<const Comparison> comparison, std::vector<int> rows,
                        const store::Library *library)
{
    beginResetModel();
    m_comparison = std::move(comparison);
    m_rows = std::move(rows);
    // With no comparison, an empty SideBySide and empty dates are used, so the captions fall back
    // to figure names alone.
    m_players = m_comparison ? SideBySide(*m_comparison, m_rows) : SideBySide();
    m_dates = m_comparison ? datesOf(*m_comparison) : HeaderDates{};
    // The captions include the dates, so they are rebuilt only after m_dates is set.
    makeCaptions();
    readNotes(library);
    endResetModel();
}

void SideBySideModel::setLibrary(const store::Library *library)
{
    beginResetModel();
    readNotes(library);
    endResetModel();
}

void SideBySideModel::readNotes(const store::Library *library)
{
    // Notes are sized to the player count before any early return, so every player column can
    // index them even when no library is ready.
    m_notes.assign(static_cast<std::size_t>(m_players.playerCount()), {});
    m_hasNotes = false;
    if (!m_comparison || !library || library->state() != store::Library::State::Ready)
        return;
    for (int p = 0; p < m_players.playerCount(); ++p) {
        // Each note is looked up by the pairing key of that player's comparison row; a player with
        // no note keeps empty texts.
        const std::optional<store::PlayerNote> note = library->note(pairingKey(*m_comparison, m_players.row(p)));
        if (!note)
            continue;
        std::string tags;
        // Tags are joined with ", ": {"a", "b"} becomes "a, b".
        for (const std::string &tag : note->tags)
            tags += (tags.empty() ? "" : ", ") + tag;
        Notes &texts = m_notes[static_cast<std::size_t>(p)];
        texts.tags = tags;
        texts.note = oneLine(note->note);
        texts.tagsCp1251 = toCp1251(texts.tags);
        texts.noteCp1251 = toCp1251(texts.note);
        // Set once any player has a tag or a non-empty note.
        m_hasNotes = m_hasNotes || !tags.empty() || !note->note.empty();
    }
}

std::string_view SideBySideModel::cell(int col, int row, std::string &) const
{
    // Out-of-range requests get an empty text instead of indexing past the captions or the notes.
    if (col < 0 || col >= tableColumns() || row < 0 || row >= tableRows())
        return {};
    if (col == 0)
        return m_captions[static_cast<std::size_t>(row)];
    const int p = col - 1;
    if (row == 0)
        return m_players.name(p);
    // The tags and note rows come from the library's notes; every other row is SideBySide line row
    // - 1.
    if (row == kTagsRow || row == kNoteRow)
        return row == kTagsRow ? m_notes[static_cast<std::size_t>(p)].tagsCp1251
                               : m_notes[static_cast<std::size_t>(p)].noteCp1251;
    return m_players.cell(row - 1, p).text;
}

QVariant SideBySideModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column(), row = index.row() + 1;
    // "figure" means a player's cell within the SideBySide lines; the caption column and the notes
    // rows are excluded.
    const bool figure = col > 0 && row <= kSideLines;
    switch (role) {
    case Qt::DisplayRole: {
        // Notes as the library keeps them: UTF-8, every character; a
        // position that changed with an arrow the file's code page lacks.
        if (col > 0 && (row == kTagsRow || row == kNoteRow)) {
            const Notes &notes = m_notes[static_cast<std::size_t>(col - 1)];
            if (row == kTagsRow)
                return utf8(notes.tags);
            // A long note gives way to the figures; it is whole in the tooltip.
            constexpr qsizetype kNoteShown = 40;
            const QString note = utf8(notes.note);
            // Example: a 50-character note shows its first 39 characters plus the ellipsis, 40 in
            // all.
            return note.size() > kNoteShown ? note.left(kNoteShown - 1) + QStringLiteral("…") : note;
        }
        QString text = TextTableModel::data(index, role).toString();
        // The arrow is replaced only in the position line, and only for display; cell() keeps " ->
        // ".
        if (figure && row - 1 == static_cast<int>(SideLine::Position))
            text.replace(QStringLiteral(" -> "), QStringLiteral(" → "));
        return text;
    }
    case Qt::EditRole:
        // The whole text, for saving: a note as the library keeps it.
        if (col > 0 && row == kNoteRow)
            return utf8(m_notes[static_cast<std::size_t>(col - 1)].note);
        // Every cell except a note edits as the text it displays.
        return data(index, Qt::DisplayRole);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole:
        // Only figure cells carry colours and alignment from SideBySide; captions and notes use
        // the defaults.
        return figure ? platform::paintRole(m_players.cell(row - 1, col - 1).paint, role) : QVariant();
    case Qt::FontRole:
        if (figure && m_players.cell(row - 1, col - 1).best) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (figure && m_players.cell(row - 1, col - 1).best)
            return tr("Лучшее значение в строке");
        if (col > 0 && row == kNoteRow)
            return utf8(m_notes[static_cast<std::size_t>(col - 1)].note);
        return {};
    default:
        return {};
    }
}

QVariant SideBySideModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QString whole = TextTableModel::headerData(section, orientation, Qt::DisplayRole).toString();
    switch (role) {
    case Qt::DisplayRole:
        // Long player names are shortened the same way as notes. EditRole gives the whole name,
        // and the tooltip shows it for player columns only, not for the caption column.
        return whole.size() > kNameShown ? whole.left(kNameShown - 1) + QStringLiteral("…") : whole;
    case Qt::EditRole: return whole;
    case Qt::ToolTipRole: return section > 0 ? whole : QVariant();
    default: return {};
    }
}

} // namespace squadlens::ui
