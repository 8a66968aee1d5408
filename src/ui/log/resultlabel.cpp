#include "ui/log/resultlabel.h"

#include "common/twips.h"
#include "ui/log/logwindowparts.h"

#include <QFontMetrics>

namespace vox {
namespace {

constexpr double kPointStep = 0.25;

} // namespace

ResultLabel::ResultLabel(QWidget* window, const char* name, int left, int top, int width,
                         int height)
    : QLabel(window)
{
    setObjectName(QLatin1String(name));
    setFont(LogHeadingFont());
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    PlaceTwips(this, left, top, width, height);
    m_placed = geometry();
    m_placedFont = font();
}

bool ResultLabel::fitsIn(const QFont& font, int width) const
{
    return QFontMetrics(font).horizontalAdvance(text()) <= width;
}

void ResultLabel::setFigure(const QString& figure)
{
    setText(figure);
    const int room = m_placed.width() - 2 * frameWidth();
    QFont type = m_placedFont;
    while (!fitsIn(type, room) && type.pointSizeF() - kPointStep >= kSmallFontPoints - 0.001)
        type.setPointSizeF(type.pointSizeF() - kPointStep);
    setFont(type);

    const int missing = QFontMetrics(type).horizontalAdvance(figure) - room;
    m_widening = missing > 0 ? (missing + 1) / 2 : 0;
    setGeometry(m_placed.adjusted(-m_widening, 0, m_widening, 0));
}

} // namespace vox
