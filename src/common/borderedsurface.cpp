#include "common/borderedsurface.h"

#include "common/border3d.h"
#include "common/controls.h"

#include <QPainter>

namespace vox {

BorderedSurface::BorderedSurface(const QColor& background, QWidget* parent) : QWidget(parent)
{
    SetBackground(this, background);
}

void BorderedSurface::addSunkenBorder(QWidget* control, int width)
{
    Q_ASSERT(control->parentWidget() == this);
    m_borders.append({control, width});
}

void BorderedSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Border& border : std::as_const(m_borders))
        DrawBorder3D(painter, border.control, BorderStyle::Sunken, border.width);
}

} // namespace vox
