#include "print/calllogreport.h"

#include "common/clock.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "data/calltotals.h"
#include "print/printdocument.h"
#include "print/printertarget.h"

#include <QLocale>

namespace vox {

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
                  QWidget* parent)
{
    QByteArray log;
    if (const FileResult read = ReadCallLog(log); !read) {
        ShowFileError(messages, parent, read);
        return false;
    }
    // The log is read again here, so the total is taken again too: a call saved while the
    // viewer was open is printed, and a total without it would not add up to the lines.
    const QString totalTimeText = TotalTimeText(TotalCallLog(log));
    const QDate today = clock.now().date();
    return PrintDocument(printer, messages,
                         {QStringLiteral("VOXTALLY call log"), kReportPdfFile, kReportFont,
                          QStringLiteral("The call log report"),
                          [&](const PrintMetrics& metrics) {
                              return CallLogReport(log, totalTimeText, today, metrics);
                          }},
                         parent);
}

} // namespace vox
