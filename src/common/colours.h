#pragma once

#include <QColor>

// The colours the windows' layouts give by their RGB values, shared by the windows that use
// them.
namespace vox {

// The light grey the dialogs, the installer and the log windows' lines stand on, and the
// call summary's chart.
inline constexpr QColor kFormGrey(192, 192, 192);
// The blue of the dialogs' and the installer's captions and labels.
inline constexpr QColor kCaptionBlue(0, 0, 255);
// The teal the log windows stand on, and the chart's bars.
inline constexpr QColor kLogTeal(0, 128, 128);

} // namespace vox
