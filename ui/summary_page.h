#pragma once
// A summary page: the rating ("РУ", TabSheet2 with StringGrid_ru), value
// ("Стоимость", TabSheet3 with StringGrid_pr) or salary ("Зарплаты",
// TabSheet6 with StringGrid_pay) table of the comparison, every player's
// figure at both dates and its change, the totals row last; coloured by the
// model (ui/models/result_models.h). A click on a column's header sorts
// the players by it, a second one the other way, a third brings back the
// pairing's order; a double click on a player opens his card.

#include "core/paint_rules.h"

#include <QWidget>

class QCursor;

namespace squadlens::platform {
class StringGrid;
} // namespace squadlens::platform

namespace squadlens::ui {

class SummaryModel;

class SummaryPage : public QWidget {
    Q_OBJECT
public:
    // Shows `model`, which the page does not own; its table names the page.
    explicit SummaryPage(SummaryModel *model, QWidget *parent = nullptr);

    platform::StringGrid *grid() const { return m_grid; }

    // The arrow over the page and its table.
    void setCursors(const QCursor &arrow);

    // As a click on column `col`'s header.
    void headerClicked(int col);

    // What a cell's colours mean in `table`, for its tooltip; the overview's
    // rating, value and salary say the same.
    static QString colourMeaning(SummaryTable table, const CellPaint &paint);

signals:
    // A player's row double-clicked: his pairing row.
    void rowOpened(int pairingRow);

private:
    SummaryModel *m_model;
    platform::StringGrid *m_grid;
};

} // namespace squadlens::ui
