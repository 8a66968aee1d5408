#include "print/pdffiletarget.h"

#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace vox {
namespace {

QPageSize localPageSize()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

PrintOutcome failed(const QString& path, const QString& reason)
{
    return {PrintOutcome::Status::Failed, path, reason};
}

} // namespace

PdfFileTarget::PdfFileTarget(QString path) : m_path(std::move(path)) {}

PrintOutcome PdfFileTarget::print(const QString& documentName, const QString& pdfFileName,
                                  const PaintJob& paint)
{
    const QString path = QDir::current().absoluteFilePath(m_path.isEmpty() ? pdfFileName : m_path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(documentName);
        writer.setCreator(QStringLiteral("VOXTALLY"));
        writer.setPageLayout(QPageLayout(localPageSize(), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return failed(path, QStringLiteral("The PDF file could not be started."));
        }
        paint(writer, painter);
        painter.end();
    }
    if (!file.commit())
        return failed(path, file.errorString());
    return {PrintOutcome::Status::SavedAsPdf, path, {}};
}

} // namespace vox
