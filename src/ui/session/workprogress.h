#pragma once

#include <QString>

class QFutureWatcherBase;
class QProgressDialog;
class QWidget;

namespace vox {

// The progress values work in another thread reports: 0 to this.
inline constexpr int kWorkProgressRange = 1000;

// The share of `done` in `total` as such a progress value.
int WorkProgressValue(qint64 done, qint64 total);

// The progress dialog of work that runs in another thread and is watched by `watcher`:
// window-modal over `window`, shown once the work takes longer than a moment, its bar
// following the work's progress, its Cancel (or Escape, or closing it) cancelling the
// work. It goes when the work has ended. The window stays responsive meanwhile: the work
// touches no widget, and the dialog keeps the window's controls from starting more.
QProgressDialog* ShowWorkProgress(QFutureWatcherBase& watcher, QWidget* window,
                                  const QString& title, const QString& label, int helpId);

// Takes the dialog down at once, before the work's end is handled: the handler may show a box
// and wait in it, and a dialog still due to show itself would come up over that box, at 100%,
// and block it.
void EndWorkProgress(QProgressDialog* dialog);

} // namespace vox
