#include "print/printdocument.h"

#include "common/busycursor.h"
#include "print/devicemetrics.h"
#include "print/printertarget.h"
#include "print/printlayout.h"
#include "print/printmessages.h"
#include "print/printprogress.h"
#include "print/printrenderer.h"

#include <QPagedPaintDevice>

namespace vox {

bool PrintDocument(PrinterTarget& printer, MessageBoxes& messages, const PrintDocumentJob& job,
                   QWidget* parent)
{
    const QString previousFont = printer.fontName();
    printer.setFontName(job.fontName);
    printer.setFontSize(kPrintoutPoints);

    PrintOutcome outcome;
    {
        BusyCursor busy;
        PrintProgress progress(job.jobName, parent);
        outcome = printer.print(
            job.jobName, job.pdfFileName, [&](QPagedPaintDevice& device, QPainter& painter) {
                const DeviceMetrics metrics(PrinterFont(printer.fontName(), printer.fontSize()),
                                            device);
                return RenderPrintout(
                    job.layOut(metrics), painter, device,
                    [&progress](int index, int count) { return progress.nextPage(index, count); });
            });
        printer.setFontName(previousFont);
    }
    return ShowPrintOutcome(messages, parent, outcome, job.subject);
}

} // namespace vox
