#include "ui/session/workprogress.h"

#include "common/controlprops.h"
#include "common/programicon.h"

#include <QFutureWatcherBase>
#include <QProgressDialog>

#include <algorithm>

namespace vox {
namespace {

// Work done within this long shows no dialog at all.
constexpr int kShowAfterMs = 400;

} // namespace

int WorkProgressValue(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    return int(std::clamp<qint64>(done, 0, total) * kWorkProgressRange / total);
}

QProgressDialog* ShowWorkProgress(QFutureWatcherBase& watcher, QWidget* window,
                                  const QString& title, const QString& label, int helpId)
{
    auto* dialog =
        new QProgressDialog(label, QStringLiteral("Cancel"), 0, kWorkProgressRange, window);
    dialog->setObjectName(QStringLiteral("WorkProgress"));
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(ProgramIcon());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(kShowAfterMs);
    dialog->setValue(0);
    SetHelpContextId(dialog, helpId);
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, dialog,
                     &QProgressDialog::setValue);
    QObject::connect(dialog, &QProgressDialog::canceled, &watcher, &QFutureWatcherBase::cancel);
    QObject::connect(dialog, &QDialog::rejected, &watcher, &QFutureWatcherBase::cancel);
    QObject::connect(&watcher, &QFutureWatcherBase::finished, dialog, &QObject::deleteLater);
    return dialog;
}

void EndWorkProgress(QProgressDialog* dialog)
{
    delete dialog;
}

} // namespace vox
