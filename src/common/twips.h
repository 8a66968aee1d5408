#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Window layouts are given in twips, 1/1440 inch; they are turned into pixels with the
// screen's logical resolution.
namespace vox {

inline constexpr int kTwipsPerInch = 1440;

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
QPoint TwipsPoint(int x, int y);
QSize TwipsSize(int width, int height);
QRect TwipsRect(int left, int top, int width, int height);

// Places a child widget at a position and size given in twips (relative to its parent).
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// The client area of a window whose layout gives its outer size in twips, caption and frame
// included: that size less an allowance for them, but never smaller than the window's child
// controls (hidden ones too, which may show later) need with a margin to the right and
// below, so no control is cut off whatever the desktop's caption and type. Ask for it once
// the controls are placed.
QSize WindowClientSize(const QWidget& window, int outerWidth, int outerHeight);

// Gives a fixed-size window that client area, its outer top-left corner at (left, top).
void PlaceFixedWindowTwips(QWidget* window, int left, int top, int outerWidth, int outerHeight);

// Font sizes of the layouts are points; "9.75 point" is what a 13-pixel font is at 96 DPI.
inline constexpr double kSmallFontPoints = 8.25;

} // namespace vox
