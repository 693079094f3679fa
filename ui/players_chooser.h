#pragma once
// "Сравнить с…": a small dialog that picks one to three more players of the
// comparison to set beside the player of the card. A field filters the
// list by part of a name or an id (as the overview's search finds them); a
// player is ticked with a click or Space; "Сравнить" (Enter) takes the
// ticked ones. A fourth tick is refused, and the line under the list says
// why.

#include "core/comparison.h"

#include <QDialog>

#include <memory>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;

namespace squadlens::ui {

class CandidatesModel;

class PlayersChooser : public QDialog {
    Q_OBJECT
public:
    // The players of `comparison` the summary tables show whole, but the
    // one of pairing row `shownRow`.
    PlayersChooser(std::shared_ptr<const Comparison> comparison, int shownRow, QWidget *parent = nullptr);
    ~PlayersChooser() override;

    // The most that can be ticked: the page shows four players.
    static constexpr int kMostTicked = 3;

    // The pairing rows ticked, in the order they were ticked.
    const std::vector<int> &ticked() const;
    // Ticks or unticks the player of pairing row `row` as a click would;
    // false when refused (a fourth).
    bool setTicked(int row, bool ticked);

    QLineEdit *filterField() const { return m_filter; }
    QListView *list() const { return m_list; }
    QLabel *statusLabel() const { return m_status; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStatus(bool refused = false);

    std::unique_ptr<CandidatesModel> m_model;
    QSortFilterProxyModel *m_proxy;
    QLineEdit *m_filter;
    QListView *m_list;
    QLabel *m_status;
    QDialogButtonBox *m_buttons;
};

} // namespace squadlens::ui
