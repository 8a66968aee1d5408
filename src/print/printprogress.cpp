#include "print/printprogress.h"

#include "common/programicon.h"

#include <QProgressDialog>

namespace vox {
namespace {

// A job done within this long shows no dialog at all.
constexpr int kShowAfterMs = 400;

} // namespace

QString PrintProgressLabel(int page, int count)
{
    return QStringLiteral("Printing page %1 of %2...").arg(page).arg(count);
}

PrintProgress::PrintProgress(const QString& title, QWidget* parent)
    : m_dialog(std::make_unique<QProgressDialog>(PrintProgressLabel(1, 1), QStringLiteral("Cancel"),
                                                 0, 1, parent))
{
    m_dialog->setObjectName(QStringLiteral("PrintProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowIcon(ProgramIcon());
    // Modal, so that its setValue() serves the program's events between pages while it
    // keeps the window that printed from starting anything more.
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(kShowAfterMs);
    m_dialog->setValue(0);
    // Escape hides the dialog without cancelling it on its own.
    QObject::connect(m_dialog.get(), &QDialog::rejected, m_dialog.get(), &QProgressDialog::cancel);
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::nextPage(int index, int count)
{
    if (m_dialog->maximum() != count)
        m_dialog->setMaximum(count);
    m_dialog->setLabelText(PrintProgressLabel(index + 1, count));
    m_dialog->setValue(index);
    return !m_dialog->wasCanceled();
}

} // namespace vox
