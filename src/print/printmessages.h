#pragma once

#include <QString>

class QWidget;

namespace vox {

class MessageBoxes;
struct PrintOutcome;

inline const QString kPrintErrorTitle = QStringLiteral("PRINT ERROR");

// Tells the user where a job went when it went to a PDF file (information box with the
// file's path) or why it failed (stop box); a job that reached the printer, or that the
// user cancelled, needs no box.
// `what` names the printout ("The call log report"). Returns whether the job was printed
// or saved.
bool ShowPrintOutcome(MessageBoxes& messages, QWidget* parent, const PrintOutcome& outcome,
                      const QString& what);

} // namespace vox
