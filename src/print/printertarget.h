#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace vox {

// How a print job ended.
struct PrintOutcome
{
    enum class Status
    {
        Printed,    // sent to the printer named by `where`
        SavedAsPdf, // written to the PDF file `where` (absolute path)
        Failed,     // not printed; `where` names the printer or file, `reason` says why
        Cancelled,  // stopped by the user: nothing reached the printer or the file
    };
    Status status = Status::Failed;
    QString where;
    QString reason;
};

// Where print jobs go: the system's default printer, or a PDF file. The target also keeps
// the printer's current font as the printouts set it: each puts its name back afterwards,
// its size stays as the printout left it.
class PrinterTarget
{
public:
    // Paints the job's pages; the painter is active on the device. Returns false when the
    // job was cancelled before its end: the target then drops what was painted.
    using PaintJob = std::function<bool(QPagedPaintDevice& device, QPainter& painter)>;

    virtual ~PrinterTarget() = default;

    // Runs one job named `documentName`. A target that writes PDF files and has no file of
    // its own writes `pdfFileName` in the working directory.
    virtual PrintOutcome print(const QString& documentName, const QString& pdfFileName,
                               const PaintJob& paint) = 0;

    const QString& fontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points) { m_fontSize = points; }

private:
    QString m_fontName = QStringLiteral("Arial");
    int m_fontSize = 10;
};

} // namespace vox
