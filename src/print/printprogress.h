#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace vox {

// The progress of a print job, for a job of many pages: a window-modal dialog over
// `parent` that names the page being printed, shown once the job takes longer than a
// moment. While it shows, the program's windows are repainted and its timers and devices
// served between pages, and its Cancel (or Escape, or closing it) ends the job.
class PrintProgress
{
public:
    PrintProgress(const QString& title, QWidget* parent);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // Before page `index` (from 0) of `count`: whether the job goes on.
    bool nextPage(int index, int count);

    // The dialog, for tests: it shows only after a while.
    QProgressDialog& dialog() const { return *m_dialog; }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

// "Printing page 12 of 19608..."
QString PrintProgressLabel(int page, int count);

} // namespace vox
