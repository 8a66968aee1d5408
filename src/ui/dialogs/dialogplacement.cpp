#include "ui/dialogs/dialogplacement.h"

#include "common/twips.h"

#include <QWidget>

namespace vox {
namespace {

// The caption bar and the single-line window frame the layouts were measured with, in
// twips (19 pixels and 1 pixel at 96 DPI): the controls of the dialogs reach to within a
// pixel or two of the bottom edge this leaves.
constexpr int kCaptionTwips = 285;
constexpr int kDialogFrameTwips = 15;

} // namespace

void PlaceDialogTwips(QWidget* dialog, int left, int top, int outerWidth, int outerHeight)
{
    dialog->move(TwipsPoint(left, top));
    dialog->setFixedSize(TwipsSize(outerWidth - 2 * kDialogFrameTwips,
                                   outerHeight - kCaptionTwips - 2 * kDialogFrameTwips));
}

} // namespace vox
