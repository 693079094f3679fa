#pragma once
// Widgets laid out row by row in as many columns as a width gives room for:
// the history page's charts one under another in the design's narrow window,
// side by side once it is enlarged. The width is another widget's (the
// scroll area around the box), whose size does not change with its scroll
// bar, so the columns never flip back and forth as the bar comes and goes.

#include <QWidget>

#include <vector>

class QGridLayout;

namespace squadlens::platform {

class ColumnsBox : public QWidget {
    Q_OBJECT
public:
    ColumnsBox(int columnWidth, QWidget *widthSource, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    int columns() const { return m_columns; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange(int width);

    QGridLayout *m_grid;
    QWidget *m_widthSource;
    int m_columnWidth;
    int m_columns = 1;
    std::vector<QWidget *> m_widgets;
};

} // namespace squadlens::platform
