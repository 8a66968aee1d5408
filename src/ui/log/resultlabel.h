#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>

namespace vox {

// Where a result box stands, and how far it may grow to either side, in twips.
struct ResultBoxPlace
{
    int left, top, width, height;
    int leftmost, rightmost;
};

// A result box under the log viewer's lines (the call count, the total time): white, with a
// single border, its figure centred. The figure always shows whole: one too wide for the box
// is set in smaller type, down to 8.25 points, and one still too wide widens the box, about
// its centre as far as its neighbours leave room, so the caption above stays over it.
class ResultLabel final : public QLabel
{
    Q_OBJECT

public:
    // In the log headings' type.
    ResultLabel(QWidget* window, const char* name, const ResultBoxPlace& place);

    void setFigure(const QString& figure);

private:
    int margins() const;
    bool fits(const QFont& font) const;
    QRect boxFor(int width) const;

    QRect m_placed;
    int m_leftmost = 0;
    int m_rightmost = 0;
    QFont m_placedFont;
};

} // namespace vox
