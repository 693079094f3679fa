#pragma once
// The summary strip over the result pages: the squad's counts, its skill
// points and the lines' rating changes (core/overview.h, SquadSummary) of the
// comparison shown, in two short lines in the window's language.
//
// Working the summary out reads every figure of every player, as building the
// overview does (some 110 ms for 100 000 players). A big squad's summary is
// therefore worked out beside the window, so that its pages come at once and
// the strip follows; a small one's at once. When the overview is built it
// brings the summary with it, and no pass of its own is needed.
//
// The strip is always two lines high: a line wider than the strip ends in
// "…" and the whole text is in the tooltip, so a big squad's counts never
// push the pages down or squeeze the tabs beside them.

#include "core/overview.h"

#include <QLabel>

#include <cstdint>
#include <memory>
#include <optional>

namespace squadlens::ui {

// The strip's text: two lines, the squad's counts over the skill points and
// the lines' rating changes.
QString summaryStripText(const SquadSummary &summary);

class SummaryStripLabel : public QLabel {
    Q_OBJECT
public:
    explicit SummaryStripLabel(QWidget *parent = nullptr);

    // Squads of this many rows and more are summed beside the window.
    static constexpr int kBesideTheWindowRows = 4096;

    // The comparison shown from now on (none: the strip hides), with its
    // summary when it is known already.
    void showComparison(std::shared_ptr<const Comparison> comparison, const SquadSummary *known = nullptr);
    // The summary of the comparison shown, found elsewhere (the overview's):
    // shown now; a pass of the strip's own still running is dropped.
    void setSummary(const SquadSummary &summary);
    const std::optional<SquadSummary> &summary() const { return m_summary; }

    // A comparison that stopped on a bad figure: the strip shows the error
    // (UTF-8, as the error report shows it: the text, then the place) in
    // place of a summary, until the next comparison is shown.
    void showStop(const std::string &reportText);
    bool showsStop() const { return !m_stop.isEmpty(); }

    // Whether the page on screen is a result page: elsewhere (the About
    // page) the strip hides and gives its room to the pages.
    void setOnResultPage(bool onResultPage);

    // The two lines, whole, as they would be shown with room enough.
    const QString &fullText() const { return m_full; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void summed(std::uint64_t generation, const SquadSummary &summary);
    void present();
    // Sets the label's text: each line of m_full elided to the width.
    void fit();

    bool m_shown = false; // a comparison is shown
    std::optional<SquadSummary> m_summary;
    std::uint64_t m_generation = 0; // of the comparison shown, for a pass beside the window
    bool m_onResultPage = true;
    QString m_stop;       // the error of a comparison that stopped, if any
    QString m_full;       // the lines as they would be shown whole
    QString m_explanation; // the tooltip when nothing is cut
};

} // namespace squadlens::ui
