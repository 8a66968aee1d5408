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

// Writes out what the file still buffers. A full disk takes what fits first: the rest is
// tried once more, so that the failure comes back with the system's reason.
bool flushed(QSaveFile& file)
{
    return file.flush() || file.flush();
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
        const bool painted = paint(writer, painter);
        painter.end();
        if (!painted) {
            file.cancelWriting(); // an earlier file stays as it was
            return {PrintOutcome::Status::Cancelled, path, {}};
        }
    }
    // QSaveFile writes the last buffered bytes only in commit() and, in Qt 6.4, renames the
    // file over the old one even when that write fails: they are written out here first.
    if (!flushed(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(path, reason);
    }
    if (!file.commit())
        return failed(path, file.errorString());
    return {PrintOutcome::Status::SavedAsPdf, path, {}};
}

} // namespace vox
