#pragma once
// The "Скиллы" page (TabSheet1): the chooser of a player (ComboBox3) over
// his card (ui/player_card.h) and his skills table (StringGrid3), the 24
// skills at both dates and their progress, coloured by the model
// (ui/models/result_models.h).

#include "core/error.h"
#include "core/paint_rules.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QCursor;

namespace squadlens::platform {
class LinesModel;
class StringGrid;
} // namespace squadlens::platform

namespace squadlens {
class Season;
}

namespace squadlens::ui {

class PlayerCard;
class SkillsModel;

class SkillsPage : public QWidget {
    Q_OBJECT
public:
    // Shows `model`, which the page does not own.
    explicit SkillsPage(SkillsModel *model, QWidget *parent = nullptr);

    QComboBox *chooser() const { return m_chooser; }
    platform::StringGrid *grid() const { return m_grid; }
    // The chooser's entry shown, -1 for none.
    int chosenPlayer() const;

    // After a comparison: the chooser lists the entries of the comparison
    // the model shows, and the table shows the first of them from its top;
    // the error his table stopped on, if any.
    std::optional<Error> showComparison();
    // Entry `index` of the chooser and his table; the error his table
    // stopped on, if any.
    std::optional<Error> choosePlayer(int index);
    // The player of pairing row `row` (a summary page's or the overview's):
    // one who stayed as his chooser entry; a leaver or a newcomer, who has
    // no entry, on the card alone, with the chooser and the table empty.
    std::optional<Error> showRow(int row);

    PlayerCard *card() const { return m_card; }
    // A widget under the table (the notes editor), at its own height while
    // it is shown; the table gives it the room. The page takes it over.
    void setBottomWidget(QWidget *widget);
    // The season the card draws its charts from (none: no charts).
    void setSeason(std::shared_ptr<const Season> season);

    // The arrow over the page and its table, the hand over the chooser.
    void setCursors(const QCursor &arrow, const QCursor &hand);

    // What a cell's colours mean on this page, for its tooltip; the
    // overview's skills say the same as the progress column.
    static QString colourMeaning(int col, const CellPaint &paint);

signals:
    // The user chose an entry: in the chooser, or the previous or next one
    // by the keys.
    void playerChosen(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The card under the chooser at its height, the table below it, the
    // bottom widget under the table.
    void placeCard();
    // The previous (-1) or next (1) entry of the chooser.
    void stepPlayer(int step);

    SkillsModel *m_model;
    platform::LinesModel *m_chooserModel;
    QComboBox *m_chooser;
    platform::StringGrid *m_grid;
    PlayerCard *m_card;
    QWidget *m_bottom = nullptr;
};

} // namespace squadlens::ui
