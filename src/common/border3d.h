#pragma once

#include <QString>

class QPainter;
class QRect;
class QWidget;

namespace vox {

// A bevelled frame of one-pixel rings in the pixels just outside `control` (a rectangle in
// the painter's device pixels): "sunken" is dark grey on top and left and white on bottom
// and right, "raised" the other way round, any other style (letter case counts) black.
// `width` rings, clamped to 1..8; above 2 an extra black ring lies outside them. The
// painter's transform and pen are the same afterwards.
void DrawBorder3D(QPainter& painter, const QRect& control, const QString& style, int width);

// The same around a control, painted on its container (the painter's device must be the
// control's parent widget, as in the container's paint handler).
void DrawBorder3D(QPainter& painter, const QWidget* control, const QString& style, int width);

} // namespace vox
