#pragma once
// Labels with a caption and a font colour, transparent over their parent;
// the link labels also report a click.

#include "core/paint_rules.h"

#include <QLabel>

namespace squadlens::platform {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &caption = {}, QWidget *parent = nullptr);

    // The colour as the light scheme shows it; the label shows it in the
    // scheme in use, and again when the scheme changes.
    void setFontColour(const QColor &colour);
    void setFontColour(Rgb colour);
    QColor fontColour() const;

private:
    QColor m_colour;
    bool m_followsScheme = false;
};

class LinkLabel : public Label {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &caption = {}, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace squadlens::platform
