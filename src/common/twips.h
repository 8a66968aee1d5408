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

// Font sizes of the layouts are points; "9.75 point" is what a 13-pixel font is at 96 DPI.
inline constexpr double kSmallFontPoints = 8.25;

} // namespace vox
