#include "print/calllogreport.h"

#include "common/busycursor.h"
#include "common/clock.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "print/devicemetrics.h"
#include "print/printertarget.h"
#include "print/printmessages.h"
#include "print/printprogress.h"
#include "print/printrenderer.h"

#include <QLocale>
#include <QPagedPaintDevice>

namespace vox {
namespace {

constexpr int kPrintoutPoints = 12;

} // namespace

QString ReportTitle(const QDate& date)
{
    return QStringLiteral("VOXTALLY ") +
           QLocale(QLocale::English).toString(date, QStringLiteral("d MMMM yy"));
}

PagedPrintout CallLogReport(QByteArray logBytes, const QString& totalTimeText, const QDate& date,
                            const PrintMetrics& metrics)
{
    PrintoutStyle style;
    style.fontName = kReportFont;
    style.fontPoints = kPrintoutPoints;
    style.title = ReportTitle(date);
    style.bodyColumn = 5;
    style.firstPageLines = 50;
    style.laterPageLines = 51;
    style.laterBodyTop = 800;
    style.closingLine = kTotalTimeCaption + totalTimeText;
    style.closingColumn = 10;
    const qsizetype records = CallRecordCount(logBytes);
    auto line = [bytes = std::move(logBytes)](qsizetype index) {
        return CallLogLine(CallRecordAt(bytes, index));
    };
    return PagedPrintout(std::move(style), records, std::move(line), metrics);
}

bool PrintCallLog(PrinterTarget& printer, MessageBoxes& messages, const Clock& clock,
                  const QString& totalTimeText, QWidget* parent)
{
    QByteArray log;
    if (const FileResult read = ReadCallLog(log); !read) {
        ShowFileError(messages, parent, read);
        return false;
    }
    const QString previousFont = printer.fontName();
    printer.setFontName(kReportFont);
    printer.setFontSize(kPrintoutPoints);
    const QDate today = clock.now().date();

    PrintOutcome outcome;
    {
        BusyCursor busy;
        PrintProgress progress(QStringLiteral("VOXTALLY call log"), parent);
        outcome = printer.print(
            QStringLiteral("VOXTALLY call log"), kReportPdfFile,
            [&](QPagedPaintDevice& device, QPainter& painter) {
                const DeviceMetrics metrics(PrinterFont(printer.fontName(), printer.fontSize()),
                                            device);
                return RenderPrintout(
                    CallLogReport(log, totalTimeText, today, metrics), painter, device,
                    [&progress](int index, int count) { return progress.nextPage(index, count); });
            });
        printer.setFontName(previousFont);
    }
    return ShowPrintOutcome(messages, parent, outcome, QStringLiteral("The call log report"));
}

} // namespace vox
