#include "print/calllogreport.h"

#include "common/clock.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "print/printdocument.h"
#include "print/printertarget.h"

#include <QLocale>

namespace vox {
namespace {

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
