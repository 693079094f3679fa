#include "ui/platform/scheme.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace squadlens::platform {
namespace {

Scheme &current()
{
    static Scheme scheme = Scheme::Light;
    return scheme;
}

// The application palette as the desktop gave it, kept before the dark
// scheme replaces it, to come back to.
std::optional<QPalette> &desktopPalette()
{
    static std::optional<QPalette> palette;
    return palette;
}

const QPalette &rememberDesktopPalette()
{
    if (!desktopPalette())
        desktopPalette() = QApplication::palette();
    return *desktopPalette();
}

struct Follower {
    QPointer<QObject> owner;
    std::function<void()> apply;
};

std::vector<Follower> &followers()
{
    static std::vector<Follower> list;
    return list;
}

// The dark scheme's colour for each colour of the design; colours not in
// the table keep their hue with their lightness turned over.
struct DarkColour {
    QRgb light, dark;
};
constexpr DarkColour kDarkColours[] = {
    {qRgb(255, 255, 255), qRgb(32, 32, 32)},    // cells, panels
    {qRgb(0, 0, 0), qRgb(232, 232, 232)},       // text
    {qRgb(240, 240, 240), qRgb(58, 58, 58)},    // header cells
    {qRgb(192, 192, 192), qRgb(88, 88, 88)},    // grid lines
    {qRgb(0, 128, 0), qRgb(140, 230, 140)},     // clGreen: a rise, a loaded file
    {qRgb(255, 0, 0), qRgb(255, 160, 160)},     // clRed: a fall, a leaver
    {qRgb(0, 255, 0), qRgb(80, 215, 80)},       // a newcomer
    {qRgb(0, 0, 255), qRgb(165, 195, 255)},     // clBlue
    {qRgb(128, 0, 0), qRgb(250, 170, 170)},     // clMaroon: a file to choose, a stop
    {qRgb(0, 0, 128), qRgb(180, 200, 255)},     // clNavy: titles, the chosen tab
    {qRgb(128, 128, 128), qRgb(190, 190, 190)}, // clGray
    {qRgb(128, 0, 128), qRgb(232, 175, 242)},   // clPurple: a visited link
    {qRgb(186, 240, 179), qRgb(28, 84, 38)},    // PaleGreen: a change for the better
    {qRgb(255, 176, 176), qRgb(106, 38, 38)},   // PaleRed: a change for the worse
};

QColor darkOf(const QColor &light)
{
    const QRgb rgb = light.rgb();
    for (const DarkColour &c : kDarkColours)
        if (c.light == rgb) {
            QColor dark = QColor::fromRgb(c.dark);
            dark.setAlpha(light.alpha());
            return dark;
        }
    float h = 0, s = 0, l = 0, a = 0;
    light.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, 1.0f - l * 0.85f, a);
}

} // namespace

Scheme desktopScheme()
{
    if (const char *gtk = std::getenv("GTK_THEME"); gtk && std::string_view(gtk).ends_with(":dark"))
        return Scheme::Dark;
    return rememberDesktopPalette().color(QPalette::Window).lightness() < 128 ? Scheme::Dark : Scheme::Light;
}

Scheme schemeOf(SchemeChoice choice)
{
    switch (choice) {
    case SchemeChoice::Light: return Scheme::Light;
    case SchemeChoice::Dark: return Scheme::Dark;
    case SchemeChoice::System: break;
    }
    return desktopScheme();
}

Scheme scheme() { return current(); }

QPalette darkPalette()
{
    QPalette p;
    const QColor window(45, 45, 45), base(32, 32, 32), text(232, 232, 232), button(56, 56, 56);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, button);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(88, 88, 88));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, QColor(16, 16, 16));
    p.setColor(QPalette::Highlight, QColor(58, 130, 210));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(165, 195, 255));
    p.setColor(QPalette::LinkVisited, QColor(232, 175, 242));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return p;
}

void applyScheme(Scheme scheme)
{
    rememberDesktopPalette();
    if (scheme == current())
        return;
    current() = scheme;
    QApplication::setPalette(scheme == Scheme::Dark ? darkPalette() : *desktopPalette());
    auto &list = followers();
    std::erase_if(list, [](const Follower &f) { return f.owner.isNull(); });
    // A follower may add followers of its own while the list is walked.
    const std::vector<Follower> now = list;
    for (const Follower &f : now)
        if (!f.owner.isNull())
            f.apply();
}

QColor shown(const QColor &light)
{
    if (current() == Scheme::Light || !light.isValid())
        return light;
    return darkOf(light);
}

QColor shown(Rgb light) { return shown(QColor(light.r, light.g, light.b)); }

void followScheme(QObject *owner, std::function<void()> apply)
{
    apply();
    auto &list = followers();
    std::erase_if(list, [](const Follower &f) { return f.owner.isNull(); });
    list.push_back({owner, std::move(apply)});
}

} // namespace squadlens::platform
