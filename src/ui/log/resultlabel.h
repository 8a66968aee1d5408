#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>

namespace vox {

// A result box under the log viewer's lines (the call count, the total time): white, with a
// single border, its figure centred. The figure always shows whole: one too wide for the box
// is set in smaller type, down to 8.25 points, and one still too wide widens the box by the
// same amount on both sides, so the caption above stays centred over it.
class ResultLabel final : public QLabel
{
    Q_OBJECT

public:
    // Placed in twips, in the log headings' type.
    ResultLabel(QWidget* window, const char* name, int left, int top, int width, int height);

    void setFigure(const QString& figure);

    // The pixels the box grew by on each side to hold its figure; 0 when it fits as placed.
    int widening() const { return m_widening; }

private:
    bool fitsIn(const QFont& font, int width) const;

    QRect m_placed;
    QFont m_placedFont;
    int m_widening = 0;
};

} // namespace vox
