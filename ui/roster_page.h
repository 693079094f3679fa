#pragma once
// The "Составы" page (TabSheet5), which the design keeps unfinished and
// whose tab is never shown: a note, a legend of its two colours and the
// header of the roster table (StringGrid_roster).

#include <QWidget>

class QCursor;

namespace squadlens::platform {
class StringGrid;
} // namespace squadlens::platform

namespace squadlens::ui {

class RosterModel;

class RosterPage : public QWidget {
    Q_OBJECT
public:
    // Shows `model`, which the page does not own.
    explicit RosterPage(RosterModel *model, QWidget *parent = nullptr);

    platform::StringGrid *grid() const { return m_grid; }

private:
    platform::StringGrid *m_grid;
};

} // namespace squadlens::ui
