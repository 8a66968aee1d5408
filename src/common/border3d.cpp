#include "common/border3d.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace vox {
namespace {

struct EdgeColours
{
    QColor topLeft;
    QColor bottomRight;
};

EdgeColours coloursFor(BorderStyle style)
{
    const QColor darkGrey(128, 128, 128);
    const QColor white(255, 255, 255);
    if (style == BorderStyle::Sunken)
        return {darkGrey, white};
    return {white, darkGrey};
}

// One ring at `distance` pixels outside the control. Each edge leaves out its end pixel, so
// the top-left and bottom-left corners take the top-left colour and the two right corners
// the bottom-right colour.
void drawRing(QPainter& painter, const QRect& control, int distance, const EdgeColours& colours)
{
    const int x0 = control.left() - distance;
    const int y0 = control.top() - distance;
    const int x1 = control.left() + control.width() - 1 + distance;
    const int y1 = control.top() + control.height() - 1 + distance;
    painter.fillRect(x0, y0, x1 - x0, 1, colours.topLeft);         // top
    painter.fillRect(x1, y0, 1, y1 - y0, colours.bottomRight);     // right
    painter.fillRect(x0 + 1, y1, x1 - x0, 1, colours.bottomRight); // bottom
    painter.fillRect(x0, y0 + 1, 1, y1 - y0, colours.topLeft);     // left
}

} // namespace

void DrawBorder3D(QPainter& painter, const QRect& control, BorderStyle style, int width)
{
    const int rings = std::clamp(width, 1, 8);
    const EdgeColours colours = coloursFor(style);

    painter.save();
    painter.resetTransform(); // draw in device pixels whatever unit the caller works in
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int ring = 1; ring <= rings; ++ring)
        drawRing(painter, control, ring, colours);
    if (rings > 2)
        drawRing(painter, control, rings + 1, {Qt::black, Qt::black});
    painter.restore();
}

void DrawBorder3D(QPainter& painter, const QWidget* control, BorderStyle style, int width)
{
    if (control && !control->isHidden())
        DrawBorder3D(painter, control->geometry(), style, width);
}

} // namespace vox
