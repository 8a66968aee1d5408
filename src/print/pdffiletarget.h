#pragma once

#include "print/printertarget.h"

namespace vox {

// Writes every job to a PDF file: `path`, or when it is empty the job's PDF name in the
// working directory. The file is replaced as a whole, so a failed job leaves an earlier
// file as it was. Pages are A4, or Letter where the locale measures in inches, with a
// quarter-inch edge like a printer's.
class PdfFileTarget final : public PrinterTarget
{
public:
    explicit PdfFileTarget(QString path = {});

    PrintOutcome print(const QString& documentName, const QString& pdfFileName,
                       const PaintJob& paint) override;

private:
    QString m_path;
};

} // namespace vox
