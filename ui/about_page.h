#pragma once
// The "О программе" page (TabSheet4): the program's title block over its
// logo, what the tables' colours mean, and the links to the site and the
// author. The design also puts here, never shown, the two path fields that
// mirror the files chosen and the button that runs a comparison.

#include <QWidget>

class QCursor;
class QLineEdit;
class QPushButton;

namespace squadlens::platform {
class LinkLabel;
} // namespace squadlens::platform

namespace squadlens::ui {

class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget *parent = nullptr);

    // The links: to the site (Label8) and to the author (Label12).
    platform::LinkLabel *siteLink() const { return m_siteLink; }
    platform::LinkLabel *authorLink() const { return m_authorLink; }
    // Never shown: the path fields of the start and the end of the period
    // and the comparison's button.
    QLineEdit *oldPathField() const { return m_oldPath; }
    QLineEdit *newPathField() const { return m_newPath; }
    QPushButton *fillButton() const { return m_fillButton; }

    // The arrow over the page and the hand over the links.
    void setCursors(const QCursor &arrow, const QCursor &hand);

private:
    QWidget *m_panel;
    platform::LinkLabel *m_siteLink, *m_authorLink;
    QLineEdit *m_oldPath, *m_newPath;
    QPushButton *m_fillButton;
};

} // namespace squadlens::ui
