#pragma once
// The tables' zoom (Ctrl+= / Ctrl+- / Ctrl+0): every grid of the window in
// a font and rows scaled from their design size by one factor. The columns
// follow by themselves: a grid fits its columns to its texts whenever its
// font changes, so no number is ever cut.

class QWidget;

namespace squadlens::ui {

// The factor of `steps` zoom steps from the design size: a tenth per step.
double zoomFactor(int steps);

// Every string grid under `root` (the overview's too) at `steps` from its
// design size. A grid's design font and row height are read the first time
// it is zoomed, so grids built later are zoomed the same when called again.
void zoomTables(QWidget *root, int steps);

} // namespace squadlens::ui
