#include "common/filechooser.h"

#include "common/windowclosehold.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace vox {
namespace {

// On the heap, as the message boxes: a dialog on the stack would be deleted a second time
// if its parent went while it was open; the hold keeps the parent's window open meanwhile.
QString runDialog(QFileDialog* dialog)
{
    const WindowCloseHold hold(dialog->parentWidget());
    const QPointer<QFileDialog> open(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!open)
        return {};
    const QStringList chosen = dialog->selectedFiles();
    delete dialog;
    return accepted && !chosen.isEmpty() ? chosen.constFirst() : QString();
}

} // namespace

QString StandardFileChooser::openFileName(QWidget* parent, const QString& caption,
                                          const QString& filter)
{
    auto* dialog = new QFileDialog(parent, caption, ExportFolder(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return runDialog(dialog);
}

QString StandardFileChooser::saveFileName(QWidget* parent, const QString& caption,
                                          const QString& suggested, const QString& filter,
                                          const QString& defaultSuffix)
{
    auto* dialog = new QFileDialog(parent, caption, QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix);
    dialog->selectFile(suggested);
    return runDialog(dialog);
}

QString ExportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

} // namespace vox
