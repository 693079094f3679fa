#pragma once
// The player card over the skills table: the chosen player's name, id and
// position at both dates (a change written "CD → LD"), his rating, value and
// salary at both dates with their changes, written and coloured as the
// rating, value and salary pages write and colour them, and the sum of his
// 24 skills with its change; when a season of his club is loaded (the
// History page), his rating and skill sum over its dates as two small line
// charts. A leaver or a newcomer shows the one side he has.
//
// The figures come from the comparison's numbers and the pages' own texts
// (core/cell_texts.h); no figure is read back from a text.

#include "core/cell_texts.h"
#include "core/comparison.h"
#include "core/paint_rules.h"

#include "report/forum_markup.h"

#include <QFrame>

#include <functional>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QToolButton;

namespace squadlens {
class Season;
}

namespace squadlens::platform {
class LineChart;
}

namespace squadlens::ui {

// One line of the card: a figure at both dates and its change (Windows-1251),
// each with its colours by the pages' rules.
struct CardFigure {
    std::string oldText, newText, change;
    CellPaint oldPaint, newPaint, changePaint;
};

// What the card shows of one pairing row.
struct PlayerCardData {
    Status status = Status::Stayed;
    std::string id, name, oldPosition, newPosition; // Windows-1251; a side he is not on empty
    enum Line { Rating, Value, Salary, SkillSum, Lines };
    std::array<CardFigure, Lines> figures;
};

// The card of pairing row `row`; the skills summed are those of `skills`
// (the players the skills table shows, -1 for a side with none).
PlayerCardData playerCardData(const Comparison &comparison, int row, Comparison::SkillPlayers skills);

// The pairing row of chooser entry `entry` (the row of its old player), -1
// when there is none.
int pairingRowOf(const Comparison &comparison, int entry);

class PlayerCard : public QFrame {
    Q_OBJECT
public:
    explicit PlayerCard(QWidget *parent = nullptr);
    ~PlayerCard() override;

    // Pairing row `row` of `comparison` with the skills of `skills`; no
    // comparison or a row of -1 empties the card.
    void showPlayer(std::shared_ptr<const Comparison> comparison, const HeaderDates &dates, int row,
                    Comparison::SkillPlayers skills);
    int shownRow() const { return m_row; }
    const PlayerCardData &data() const { return m_data; }
    // The season whose charts the card draws for its player (none: no charts).
    void setSeason(std::shared_ptr<const Season> season);
    bool chartsShown() const;

    // A label of the card, as the tests and the screenshots read it: the
    // figure line's (line, 0 old / 1 new / 2 change).
    QLabel *figureLabel(int line, int column) const { return m_cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)]; }

    QToolButton *compareButton() const { return m_compare; }

    // The card as a forum post: its player's name, id and position in bold,
    // then his figures as a table (empty when no player is shown).
    QString forumText(report::Markup markup) const;
    // Gives the card the action (named "ActionCardForumCopy", Ctrl+Shift+C
    // while the card or a child has the focus, in its context menu) that
    // puts forumText on the clipboard in the markup `markup()` says then.
    void addForumCopy(std::function<report::Markup()> markup);

signals:
    // The card's height changed (the charts came or went).
    void heightChanged();
    // "Сравнить с…": the player of pairing row `row` beside others.
    void compareRequested(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name as wide as its label leaves room for, ending in "…" when cut.
    void elideName();

    void fill();
    void drawCharts();

    std::shared_ptr<const Comparison> m_comparison;
    std::shared_ptr<const Season> m_season;
    HeaderDates m_dates;
    int m_row = -1;
    PlayerCardData m_data;

    QLabel *m_name, *m_id, *m_position;
    QToolButton *m_compare;
    std::array<QLabel *, 3> m_header{};
    std::array<std::array<QLabel *, 3>, PlayerCardData::Lines> m_cells{};
    QWidget *m_charts;
    platform::LineChart *m_ratingChart, *m_skillsChart;
};

} // namespace squadlens::ui
