#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vox {

class MessageBoxes;
class PagedPrintout;
class PrinterTarget;
class PrintMetrics;

// The type size of every printout.
inline constexpr int kPrintoutPoints = 12;

// One printed document: the job's name (also the progress dialog's), the PDF file it
// becomes where there is no printer, the font it is printed in, what the outcome box calls
// it, and its pages laid out for the metrics of the device printed on.
struct PrintDocumentJob
{
    QString jobName;
    QString pdfFileName;
    QString fontName;
    QString subject;
    std::function<PagedPrintout(const PrintMetrics& metrics)> layOut;
};

// Prints `job` in kPrintoutPoints type, page by page behind a progress dialog that can cancel it,
// with a busy cursor; the printer's font is as it was afterwards. Shows the outcome (where
// the PDF went, a failure, a cancel) and returns whether the document was printed whole.
bool PrintDocument(PrinterTarget& printer, MessageBoxes& messages, const PrintDocumentJob& job,
                   QWidget* parent);

} // namespace vox
