#include "ui/phonelist/windowtwips.h"

#include "common/twips.h"

#include <QWidget>

#include <algorithm>

namespace vox {
namespace {

// A fixed dialog frame of the layout's days: 4 pixels a side and a 19-pixel caption.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 405;
constexpr int kMarginTwips = 120;

} // namespace

void PlaceFixedWindowTwips(QWidget* window, int left, int top, int outerWidth, int outerHeight)
{
    int right = 0;
    int bottom = 0;
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        right = std::max(right, child->geometry().right() + 1);
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    const int width = std::max(TwipsToPixelsX(outerWidth - kFrameWidthTwips),
                               right + TwipsToPixelsX(kMarginTwips));
    const int height = std::max(TwipsToPixelsY(outerHeight - kFrameHeightTwips),
                                bottom + TwipsToPixelsY(kMarginTwips));
    window->setFixedSize(width, height);
    window->move(TwipsPoint(left, top));
}

} // namespace vox
