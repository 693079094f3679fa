#pragma once
// The window's colour scheme: light (the design's own colours) or dark.
//
// Every colour the window paints is chosen as the light scheme shows it (the
// design's white cells, black text, pale green and red changes, the position
// groups' colours); shown() gives the colour it takes in the scheme in use.
// The light scheme leaves every colour as it is; the dark scheme has one
// table of its own (scheme.cpp), so that each meaning keeps its hue (a rise
// stays green, a fall red) with its text readable on its cell.

#include "core/paint_rules.h"

#include <QColor>

#include <functional>

class QObject;
class QPalette;

namespace squadlens::platform {

enum class Scheme { Light, Dark };
// What the user chose: the desktop's scheme, or one of the two.
enum class SchemeChoice { System, Light, Dark };

// The desktop's scheme, from the palette the desktop gave the program before
// any scheme was applied: dark when its window colour is darker than middle
// grey, or when GTK_THEME names a dark variant ("Adwaita:dark").
Scheme desktopScheme();
Scheme schemeOf(SchemeChoice choice);

// The scheme in use (light until another is applied).
Scheme scheme();
// Applies `scheme` to the whole program: the application palette (the
// desktop's own for the light scheme, a dark one for the dark), then every
// widget that follows the scheme paints itself again.
void applyScheme(Scheme scheme);

// The colour a light-scheme colour is shown as in the scheme in use.
QColor shown(const QColor &light);
QColor shown(Rgb light);

// The dark scheme's application palette.
QPalette darkPalette();

// Runs `apply` now and every time the scheme changes, while `owner` lives.
void followScheme(QObject *owner, std::function<void()> apply);

} // namespace squadlens::platform
