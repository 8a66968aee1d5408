#pragma once

#include "print/pdffiletarget.h"
#include "print/printertarget.h"

namespace vox {

// The system's default printer (CUPS). With no default printer set up, jobs go to a PDF file
// in the working directory instead, and the outcome says so.
class SystemPrinterTarget final : public PrinterTarget
{
public:
    PrintOutcome print(const QString& documentName, const QString& pdfFileName,
                       const PaintJob& paint) override;

private:
    PdfFileTarget m_noPrinter;
};

} // namespace vox
