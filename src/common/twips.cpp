#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vox {
namespace {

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

} // namespace vox
