#pragma once
// Lengths in twips (1/1440 inch) as the add-ons store and place their windows.
class QWidget;
class QScreen;

namespace Twips {
constexpr int PerInch = 1440;
// Twips per pixel across and down on w's screen (the primary screen for none).
double PerPixelX(const QWidget* w);
double PerPixelY(const QWidget* w);
// Rounded to the nearest pixel, halves to even.
int ToPixelsX(const QWidget* w, double twips);
int ToPixelsY(const QWidget* w, double twips);
double FromPixelsX(const QWidget* w, int pixels);
double FromPixelsY(const QWidget* w, int pixels);
// The screen's size in twips.
double ScreenWidth(const QWidget* w);
double ScreenHeight(const QWidget* w);
} // namespace Twips

// Moves w to 100 twips right of and below opener's top-left corner (where a window opened from
// another goes).
void PlaceBesideOpener(QWidget* w, const QWidget* opener, int offsetTwips = 100);

// Moves the top-level window w (by its frame) into the available area of its screen, the part of the
// screen that panels leave free; a window larger than that area shrinks to it as far as its minimum
// size allows, and then keeps its top-left corner in the area.
void KeepOnScreen(QWidget* w);
