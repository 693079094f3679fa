/*
 * Builds and shows the two-line squad summary over the result pages, or an error in its place.
 * showComparison obtains the summary in one of three ways: from the caller, worked out at once for
 * a small squad, or from a pass on the global thread pool that is posted back and accepted by
 * summed only while m_generation still matches. present composes m_full from the error, the
 * summary or a pending note, recolours the text, and decides visibility. fit then elides each line
 * to the current width and picks the tooltip, so every change of text must run present before fit.
 */
#include "ui/summary_strip.h"

#include "ui/platform/colours.h"
#include "ui/platform/scheme.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QThreadPool>

namespace squadlens::ui {
namespace {

// As the core's strip writes a count: "+" before a rise, the minus sign
// U+2212 before a fall, nothing before zero.
QString signedCount(std::int64_t v)
{
    if (v == 0)
        return QStringLiteral("0");
    // Negating in unsigned arithmetic gives the magnitude of every value, the most negative one
    // included; -5 becomes 5 and then "−5".
    const QString magnitude = QString::number(v > 0 ? static_cast<quint64>(v) : 0 - static_cast<quint64>(v));
    return (v > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + magnitude;
}

QString lineChange(const std::optional<float> &change)
{
    return QString::fromStdString(lineChangeText(change));
}

} // namespace

QString summaryStripText(const SquadSummary &s)
{
    const QString squad =
        SummaryStripLabel::tr("Игроков: %1 · выросли %2, упали %3, без изменений %4 · ушли %5, пришли %6")
            .arg(s.paired)
            .arg(s.risen)
            .arg(s.fallen)
            .arg(s.unchanged)
            .arg(s.leavers)
            .arg(s.newcomers);
    const auto &lines = s.lineRatingChange;
    const QString changes =
        SummaryStripLabel::tr("Скиллы: %1 / %2 · РУ по линиям: GK %3, защ. %4, полуз. %5, нап. %6")
            .arg(signedCount(s.skillPointsGained), signedCount(s.skillPointsLost), lineChange(lines[0]),
                 lineChange(lines[1]), lineChange(lines[2]), lineChange(lines[3]));
    return squad + QLatin1Char('\n') + changes;
}

SummaryStripLabel::SummaryStripLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setContentsMargins(3, 1, 3, 1);
    // The lines are elided to whatever width the strip gets.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_explanation = tr("Сводка по составу: игроки в обоих файлах и сколько из них выросли, упали и остались при своём РУ; "
                  "ушедшие и пришедшие; сумма роста и падения скиллов; средний прирост РУ по линиям");
    setToolTip(m_explanation);
    hide();
    // std::exchange returns the old flag, so the first call is passed over and each later scheme
    // change re-presents, picking the error colour again for the new palette.
    platform::followScheme(this, [this, built = false]() mutable {
        if (std::exchange(built, true))
            present();
    });
}

QSize SummaryStripLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Twenty average characters is only a floor: the text is elided to fit, so the width the
    // layout gives the strip does not matter. The height is always two lines.
    return {fontMetrics().averageCharWidth() * 20 + m.left() + m.right(),
            2 * fontMetrics().lineSpacing() + m.top() + m.bottom()};
}

QSize SummaryStripLabel::minimumSizeHint() const
{
    return sizeHint();
}

void SummaryStripLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void SummaryStripLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        fit();
    }
}

void SummaryStripLabel::fit()
{
    const QFontMetrics metrics(font());
    const int width = contentsRect().width();
    QStringList shown;
    bool cut = false;
    for (const QString &line : m_full.split(QLatin1Char('\n'))) {
        shown << metrics.elidedText(line, Qt::ElideRight, width);
        // One elided line is enough to make the tooltip show the full text rather than the
        // explanation.
        cut = cut || shown.back() != line;
    }
    setText(shown.join(QLatin1Char('\n')));
    // An error takes over the tooltip whether or not anything was cut.
    if (!m_stop.isEmpty())
        setToolTip(m_stop);
    else
        setToolTip(cut ? m_full : m_explanation);
}

void SummaryStripLabel::showStop(const std::string &reportText)
{
    m_stop = QString::fromStdString(reportText);
    present();
}

void SummaryStripLabel::showComparison(std::shared_ptr<const Comparison> comparison, const SquadSummary *known)
{
    // Bumping the generation makes any pass still running for the previous comparison a stale one,
    // which summed then drops.
    ++m_generation;
    m_stop.clear();
    m_shown = comparison != nullptr;
    // Cleared so the previous comparison's counts never show under the new one.
    m_summary.reset();
    if (known)
        m_summary = *known;
    else if (comparison && comparison->summaryRowsDone() < kBesideTheWindowRows)
        m_summary = summarize(*comparison);
    else if (comparison) {
        // The comparison is read only, by this pass as by the window; the
        // result comes back to the window's thread, to a strip still there
        // and still showing that comparison.
        QPointer<SummaryStripLabel> strip(this);
        // The shared_ptr moved into the task keeps the comparison alive until the pass ends, even
        // if the strip moves on.
        QThreadPool::globalInstance()->start([strip, comparison = std::move(comparison), generation = m_generation] {
            const SquadSummary summary = summarize(*comparison);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [strip, generation, summary] {
                    if (strip)
                        strip->summed(generation, summary);
                },
                Qt::QueuedConnection);
        });
    }
    present();
}

void SummaryStripLabel::summed(std::uint64_t generation, const SquadSummary &summary)
{
    // Dropped when a newer comparison came in, or when a summary already arrived through
    // setSummary or as the known one.
    if (generation != m_generation || m_summary)
        return;
    m_summary = summary;
    present();
}

void SummaryStripLabel::setSummary(const SquadSummary &summary)
{
    // With no comparison shown there is nothing for a summary to belong to.
    if (!m_shown)
        return;
    m_summary = summary;
    present();
}

void SummaryStripLabel::setOnResultPage(bool onResultPage)
{
    m_onResultPage = onResultPage;
    present();
}

void SummaryStripLabel::present()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_stop.isEmpty() ? QPalette().color(QPalette::WindowText)
                                                            : platform::shown(clMaroon));
    setPalette(palette);
    if (!m_stop.isEmpty()) {
        // The report's first line goes into the headline and its remaining lines are joined by
        // spaces on the second, so "text\nplace\nmore" gives "…: text" over "place more".
        const QString first = m_stop.section(QLatin1Char('\n'), 0, 0);
        const QString rest = m_stop.section(QLatin1Char('\n'), 1);
        m_full = tr("Сравнение остановлено ошибкой: %1").arg(first) +
                 QLatin1Char('\n') + QString(rest).replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else if (m_shown) {
        m_full = m_summary ? summaryStripText(*m_summary)
                           : tr("Сводка по составу считается…") + QLatin1Char('\n');
    } else {
        m_full.clear();
    }
    fit();
    // Hidden off the result pages, and also when there is neither a comparison nor an error.
    setVisible((m_shown || !m_stop.isEmpty()) && m_onResultPage);
}

} // namespace squadlens::ui
