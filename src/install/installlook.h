#pragma once

#include "common/colours.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The look the two installer windows share: grey surface, blue captions, a fixed size from
// the layout in twips, centred on the screen when they open.
namespace vox::install {

struct InstallValues;

inline const QColor kProgressWhite(255, 255, 255);

inline constexpr double kInstallFontPoints = 8.25;
inline constexpr double kCaptionFontPoints = 9.75;

// "VOXTALLY INSTALLATION"
QString InstallTitle(const InstallValues& values);

// The windows' type, "MS Sans Serif" where it exists and a like sans serif face elsewhere.
QFont InstallFont(double points);

// Title, icon, grey surface, the installer's type, a close box without minimise or maximise
// boxes, and the place in the middle of the screen when the window first opens. Assistive
// technology is told the window is a frame.
void SetUpInstallWindow(QWidget* window, const InstallValues& values);

// A transparent label at a position in twips.
QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, int left, int top,
                 int width, int height);

} // namespace vox::install
