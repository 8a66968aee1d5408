#include "ui/log/resultlabel.h"

#include "common/twips.h"
#include "ui/log/logwindowparts.h"

#include <QFontMetrics>

namespace vox {
namespace {

constexpr double kPointStep = 0.25;
// Room kept free between the figure and each side of the border, so no digit touches it.
constexpr int kPaddingTwips = 30;

} // namespace

ResultLabel::ResultLabel(QWidget* window, const char* name, const ResultBoxPlace& place)
    : QLabel(window), m_leftmost(TwipsToPixelsX(place.leftmost)),
      m_rightmost(TwipsToPixelsX(place.rightmost))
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
    PlaceTwips(this, place.left, place.top, place.width, place.height);
    m_placed = geometry();
    m_placedFont = font();
}

int ResultLabel::margins() const
{
    return 2 * (frameWidth() + TwipsToPixelsX(kPaddingTwips));
}

bool ResultLabel::fits(const QFont& font) const
{
    return QFontMetrics(font).horizontalAdvance(text()) + margins() <= m_placed.width();
}

// A box `width` wide about the placed box's centre, moved back within its room.
QRect ResultLabel::boxFor(int width) const
{
    QRect box(0, m_placed.top(), width, m_placed.height());
    box.moveLeft(m_placed.center().x() - width / 2);
    if (box.right() > m_rightmost)
        box.moveRight(m_rightmost);
    if (box.left() < m_leftmost)
        box.moveLeft(m_leftmost);
    return box;
}

void ResultLabel::setFigure(const QString& figure)
{
    setText(figure);
    QFont type = m_placedFont;
    while (!fits(type) && type.pointSizeF() - kPointStep >= kSmallFontPoints - 0.001)
        type.setPointSizeF(type.pointSizeF() - kPointStep);
    setFont(type);

    const int needed = QFontMetrics(type).horizontalAdvance(figure) + margins();
    setGeometry(needed <= m_placed.width() ? m_placed : boxFor(needed));
}

} // namespace vox
