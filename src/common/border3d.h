#pragma once

class QPainter;
class QRect;
class QWidget;

namespace vox {

enum class BorderStyle
{
    Sunken, // dark grey on top and left, white on bottom and right
    Raised, // white on top and left, dark grey on bottom and right
};

// A bevelled frame of one-pixel rings in the pixels just outside `control` (a rectangle in
// the painter's device pixels): `width` rings, clamped to 1..8; above 2 an extra black ring
// lies outside them. The painter's transform and pen are the same afterwards.
void DrawBorder3D(QPainter& painter, const QRect& control, BorderStyle style, int width);

// The same around a control, painted on its container (the painter's device must be the
// control's parent widget, as in the container's paint handler).
void DrawBorder3D(QPainter& painter, const QWidget* control, BorderStyle style, int width);

} // namespace vox
