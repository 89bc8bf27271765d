/*
 * Converts between twips and pixels from the logical dots per inch of a widget's screen, and uses
 * that to place windows. The conversions all go through PerPixelX or PerPixelY, across and down
 * apart because the two densities may differ. The placement functions work in pixels and do
 * nothing when given a null window.
 */
#include "addons/common/util/AddonForms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
const QScreen* ScreenOf(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

double Dpi(const QWidget* w, bool across)
{
    const QScreen* screen = ScreenOf(w);
    // With no screen, or a density of 0 or less, 96 dots per inch apply, so a pixel is 1440 / 96 =
    // 15 twips and the divisor stays positive.
    const double dpi = !screen ? 96.0 : across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

namespace Twips {
double PerPixelX(const QWidget* w)
{
    return PerInch / Dpi(w, true);
}

double PerPixelY(const QWidget* w)
{
    return PerInch / Dpi(w, false);
}

int ToPixelsX(const QWidget* w, double twips)
{
    return int(std::nearbyint(twips / PerPixelX(w)));
}

int ToPixelsY(const QWidget* w, double twips)
{
    return int(std::nearbyint(twips / PerPixelY(w)));
}

double FromPixelsX(const QWidget* w, int pixels)
{
    return pixels * PerPixelX(w);
}

double FromPixelsY(const QWidget* w, int pixels)
{
    return pixels * PerPixelY(w);
}

double ScreenWidth(const QWidget* w)
{
    const QScreen* screen = ScreenOf(w);
    return screen ? FromPixelsX(w, screen->geometry().width()) : 0;
}

double ScreenHeight(const QWidget* w)
{
    const QScreen* screen = ScreenOf(w);
    return screen ? FromPixelsY(w, screen->geometry().height()) : 0;
}
} // namespace Twips

void PlaceBesideOpener(QWidget* w, const QWidget* opener, int offsetTwips)
{
    if (!w || !opener) return;
    // At 96 dots per inch the default 100 twips are 6.67 pixels, rounded to 7.
    w->move(opener->x() + Twips::ToPixelsX(opener, offsetTwips), opener->y() + Twips::ToPixelsY(opener, offsetTwips));
}

void KeepOnScreen(QWidget* w)
{
    if (!w || !w->isWindow()) return;
    const QScreen* screen = QGuiApplication::screenAt(w->frameGeometry().center());
    if (!screen) screen = ScreenOf(w);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // What the window frame adds around the client area; resize() takes the client size, so this
    // comes off the available area first.
    const QSize margins = w->frameGeometry().size() - w->size();
    const QSize fits = w->size().boundedTo(area.size() - margins).expandedTo(w->minimumSize());
    if (fits != w->size()) w->resize(fits);
    // Read again because the resize may have changed the frame.
    const QRect frame = w->frameGeometry();
    // The inner qMax keeps the upper bound from falling below the lower one when the frame is
    // larger than the area.
    const QPoint at(qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width() + 1)),
                    qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    if (at != frame.topLeft()) w->move(at);
}
