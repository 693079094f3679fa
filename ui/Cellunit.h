#pragma once
// The source-data window: a view of what the comparison is made from (both
// files' lines, both player tables and the pairing table). It handles no
// events of its own; the main window shows it through SpeedButton1.

#include "core/analysis.h"

#include <QWidget>

class QListView;

namespace squadlens::platform {
class LinesModel;
class StringGrid;
} // namespace squadlens::platform

namespace squadlens::ui {
class PairingModel;
class PlayersModel;
} // namespace squadlens::ui

class TCellForm : public QWidget {
    Q_OBJECT
public:
    explicit TCellForm(const squadlens::Analysis &analysis, QWidget *parent = nullptr);

    // After a choice or a comparison changed what it shows.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const squadlens::Analysis &m_analysis;
    squadlens::platform::StringGrid *StringGrid1, *StringGrid2, *SubGrid;
    QListView *ListBoxO, *ListBoxN;
    squadlens::platform::LinesModel *m_oldLines, *m_newLines;
    squadlens::ui::PlayersModel *m_oldPlayers, *m_newPlayers;
    squadlens::ui::PairingModel *m_pairing;
};
