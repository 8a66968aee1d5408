#include "common/borderedsurface.h"

#include "common/border3d.h"

#include <QPainter>

namespace vox {

BorderedSurface::BorderedSurface(const QColor& background, QWidget* parent) : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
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
        DrawBorder3D(painter, border.control, QStringLiteral("sunken"), border.width);
    if (m_extra)
        m_extra(painter);
}

} // namespace vox
