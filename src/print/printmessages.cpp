#include "print/printmessages.h"

#include "common/messages.h"
#include "print/printertarget.h"

#include <QDir>

namespace vox {

bool ShowPrintOutcome(MessageBoxes& messages, QWidget* parent, const PrintOutcome& outcome,
                      const QString& what)
{
    const QString where = QDir::toNativeSeparators(outcome.where);
    switch (outcome.status) {
    case PrintOutcome::Status::Printed:
        return true;
    case PrintOutcome::Status::SavedAsPdf:
        messages.show(parent, MessageStyle::Information, QStringLiteral("VOXTALLY"),
                      QStringLiteral("No printer is set up, so %1 was saved as a PDF file:\n%2")
                          .arg(what.toLower(), where));
        return true;
    case PrintOutcome::Status::Cancelled:
        return false;
    case PrintOutcome::Status::Failed:
        break;
    }
    messages.show(
        parent, MessageStyle::Stop, kPrintErrorTitle,
        QStringLiteral("%1 could not be printed to %2.\n%3").arg(what, where, outcome.reason));
    return false;
}

} // namespace vox
