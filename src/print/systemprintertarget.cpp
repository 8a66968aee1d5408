#include "print/systemprintertarget.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vox {

PrintOutcome SystemPrinterTarget::print(const QString& documentName, const QString& pdfFileName,
                                        const PaintJob& paint)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return m_noPrinter.print(documentName, pdfFileName, paint);

    const QString name = info.printerName();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setCreator(QStringLiteral("VOXTALLY"));
    QPainter painter;
    if (!painter.begin(&printer))
        return {PrintOutcome::Status::Failed, name,
                QStringLiteral("The printer did not accept the job.")};
    if (!paint(printer, painter)) {
        printer.abort(); // the job's pages so far are not printed
        painter.end();
        return {PrintOutcome::Status::Cancelled, name, {}};
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return {PrintOutcome::Status::Failed, name,
                QStringLiteral("The job could not be sent to the printer.")};
    return {PrintOutcome::Status::Printed, name, {}};
}

} // namespace vox
