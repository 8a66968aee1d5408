#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QListView;
class QPushButton;
class QWidget;

// Pieces the two call log windows share: the teal surface, the headings, the log's type.
namespace vox {

inline constexpr int kLogWindowWidth = 9600; // twips
inline constexpr int kLogWindowHeight = 6915;

// Title, teal background and the program icon. The window's first size comes from the
// layout's outer size, kLogWindowWidth x kLogWindowHeight, once its controls are placed.
void SetUpLogWindow(QWidget* window, const QString& title);

// "MS Sans Serif" 9.75 point, or the nearest sans-serif face the system has.
QFont LogHeadingFont();
// "Courier New" 9.75 point, 8.25 point on displays too narrow for a log line in it.
QFont LogLineFont(bool smallLogFont);

// A centred, transparent heading label placed in twips.
QLabel* AddLogHeading(QWidget* window, const char* name, const QString& text, int left, int top,
                      int width, int height);
QPushButton* AddLogButton(QWidget* window, const char* name, const QString& text, int left, int top,
                          int width, int height);
// The grey list of log lines, in the log's type, with a plain one-pixel frame.
void StyleLogLines(QListView* view, bool smallLogFont, const QString& accessibleName);

} // namespace vox
