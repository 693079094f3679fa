/*
 * Builds the About page (the design's TabSheet4): a white panel holding the logo, the title block
 * with the version, the two link labels with the credit, and a colour legend that is recoloured
 * for the scheme in use. Anchors keep the panel filling the page and pin the legend and the links
 * to its bottom edges as the page resizes. Two read-only path fields and a disabled "Сравнить"
 * button are made on the panel but kept hidden. setCursors can be called after construction to
 * give the page and panel one cursor and the two links another.
 */
#include "ui/about_page.h"

#include "core/paint_rules.h"
#include "ui/design_parts.h"
#include "ui/platform/anchors.h"
#include "ui/platform/fonts.h"
#include "ui/platform/label.h"
#include "ui/platform/scheme.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>

namespace squadlens::ui {

using platform::Label;
using platform::LinkLabel;

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    setFont(platform::designFont(11));
    QFrame *panel = whitePanel(this, "Panel2", QRect(0, 0, 438, 462));
    m_panel = panel;
    // The picture stands between the title and the colour legend, never
    // under the legend.
    QLabel *logo = image(panel, "Image2", QRect(0, 56, 438, 318), ":/logo.png", false);
    // The logo is scaled to the label's rectangle only when the resource loads; a null picture
    // leaves the label as image() made it.
    if (const QPixmap picture = resourcePicture(":/logo.png"); !picture.isNull())
        logo->setPixmap(picture.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const TitleBlock title(panel, "Label1", "Label2", "Label6", "Label5", 434);
    title.version->setText(TitleBlock::versionCaption());

    m_siteLink = labelAt<LinkLabel>(panel, "Label8", QStringLiteral("www.f-vantor.ru"), QPoint(4, 447));
    linkStyle(m_siteLink);
    auto *credit = labelAt(panel, "Label7", tr("Автор:"), QPoint(292, 447));
    credit->setFontColour(clGreen);
    m_authorLink = labelAt<LinkLabel>(panel, "Label12", QStringLiteral("Squadlens"), QPoint(361, 447));
    linkStyle(m_authorLink);
    // What the tables' colours mean.
    auto *legend = label(panel, "LabelLegend",
                         tr("Цвета таблиц: <span style=\"color:#008000\">зелёный</span> — новичок клуба, "
                            "<span style=\"color:#ff0000\">красный</span> — покинул клуб; "
                            "<span style=\"background:#baf0b3\">&nbsp;бледно-зелёный&nbsp;</span> фон — "
                            "изменение в пользу клуба (рост РУ, стоимости, скилла, снижение зарплаты), "
                            "<span style=\"background:#ffb0b0\">&nbsp;бледно-красный&nbsp;</span> — не в его "
                            "пользу. Скиллы: <span style=\"color:#008000\">зелёный</span> — важный для "
                            "позиции, <span style=\"color:#0000ff\">синий</span> — полезный, "
                            "<span style=\"color:#ff0000\">красный</span> — малозначимый."),
                         QRect(6, 378, 426, 64));
    // Rich text is needed so the legend's span styles render as colours instead of showing as
    // markup.
    legend->setTextFormat(Qt::RichText);
    // The legend's colours are the light scheme's; each is shown as the
    // tables show it in the scheme in use.
    platform::followScheme(legend, [legend, light = legend->text()] {
        // Static, so the pattern is compiled once. It matches "color:" or "background:" followed
        // by exactly six hex digits, capturing the property and the colour.
        static const QRegularExpression colour(QStringLiteral("(color|background):(#[0-9a-fA-F]{6})"));
        QString text;
        qsizetype from = 0;
        // Example: "color:#008000" is rebuilt as "color:" followed by the name of what
        // platform::shown makes of that green; the text between matches is copied unchanged.
        for (auto it = colour.globalMatch(light); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            text += light.mid(from, m.capturedStart() - from) + m.captured(1) + QLatin1Char(':') +
                    platform::shown(QColor(m.captured(2))).name();
            from = m.capturedEnd();
        }
        // The text after the last match, or all of it if nothing matched, is appended as it is.
        legend->setText(text + light.mid(from));
    });
    legend->setWordWrap(true);
    legend->setFont(platform::designFont(11));
    legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The panel fills the page; its controls follow it.
    auto *anchors = new platform::ContainerAnchors(this, kPageDesignSize, platform::WhileHidden::FollowParent);
    anchors->anchor(panel, kAllEdges);
    title.anchor(anchors->anchors(), logo);
    // Without a top anchor, the legend keeps its distance to the bottom and stretches only in
    // width.
    anchors->anchor(legend, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(m_siteLink, Qt::LeftEdge | Qt::BottomEdge);
    anchors->anchor(credit, Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(m_authorLink, Qt::RightEdge | Qt::BottomEdge);

    // Never shown: the path fields mirror the core's, the button is the
    // comparison run's.
    m_oldPath = named(new QLineEdit(panel), "openOldFilePath");
    m_newPath = named(new QLineEdit(panel), "openNewFilePath");
    for (QLineEdit *field : {m_oldPath, m_newPath}) {
        field->setReadOnly(true);
        field->hide();
    }
    m_fillButton = named(new QPushButton(tr("Сравнить"), panel), "FillButton");
    // The button stays disabled until something else enables it; nothing on this page does.
    m_fillButton->setEnabled(false);
    m_fillButton->hide();
}

void AboutPage::setCursors(const QCursor &arrow, const QCursor &hand)
{
    // Only the two links get the hand cursor; the page and the panel get the arrow.
    setCursor(arrow);
    m_panel->setCursor(arrow);
    m_siteLink->setCursor(hand);
    m_authorLink->setCursor(hand);
}

} // namespace squadlens::ui
