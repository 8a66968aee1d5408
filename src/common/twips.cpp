#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vox {
namespace {

// The frame of the layouts' days, 4 pixels a side with a 19-pixel caption, and the room
// left beside and below the controls.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 405;
constexpr int kMarginTwips = 120;

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int TwipsToPixelsX(int twips)
{
    return int(std::lround(twips * dpiX() / kTwipsPerInch));
}

int TwipsToPixelsY(int twips)
{
    return int(std::lround(twips * dpiY() / kTwipsPerInch));
}

QPoint TwipsPoint(int x, int y)
{
    return {TwipsToPixelsX(x), TwipsToPixelsY(y)};
}

QSize TwipsSize(int width, int height)
{
    return {TwipsToPixelsX(width), TwipsToPixelsY(height)};
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsPoint(left, top), TwipsSize(width, height)};
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

QSize WindowClientSize(const QWidget& window, int outerWidth, int outerHeight)
{
    int right = 0;
    int bottom = 0;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        right = std::max(right, child->geometry().right() + 1);
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    return {std::max(TwipsToPixelsX(outerWidth - kFrameWidthTwips),
                     right + TwipsToPixelsX(kMarginTwips)),
            std::max(TwipsToPixelsY(outerHeight - kFrameHeightTwips),
                     bottom + TwipsToPixelsY(kMarginTwips))};
}

void PlaceFixedWindowTwips(QWidget* window, int left, int top, int outerWidth, int outerHeight)
{
    window->setFixedSize(WindowClientSize(*window, outerWidth, outerHeight));
    window->move(TwipsPoint(left, top));
}

} // namespace vox
