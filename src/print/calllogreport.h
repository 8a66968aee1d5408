#pragma once

#include "print/printlayout.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;

namespace vox {

class Clock;
class MessageBoxes;
class PrinterTarget;

inline const QString kReportFont = QStringLiteral("courier new");
inline const QString kReportPdfFile = QStringLiteral("PHONE.pdf");
inline const QString kTotalTimeCaption = QStringLiteral("TOTAL TIME: ");

// "VOXTALLY 5 March 96": the date with the day unpadded, the month in full (in English) and
// a two-digit year.
QString ReportTitle(const QDate& date);

// The call log report: one CallLogLine a whole record of `logBytes` at column 5, 50 on the
// first page and 51 on the others, then an empty line and "TOTAL TIME: " + `totalTimeText`.
PagedPrintout CallLogReport(QByteArray logBytes, const QString& totalTimeText, const QDate& date,
                            const PrintMetrics& metrics);

// Prints the report of "PHONE.LOG" in 12-point "courier new" with the hourglass showing. Its
// total time is that of the calls it prints: the viewer's total while the log is as the viewer
// read it, and the total with them when calls were saved or marked since. The printer's font
// name is put back afterwards (its size stays 12). A job sent to a PDF file is announced with
// the file's path, a failed one or an unreadable log is shown in a stop box. Returns whether
// the report was printed or saved.
bool PrintCallLog(PrinterTarget& printer, MessageBoxes& messages, const Clock& clock,
                  QWidget* parent);

} // namespace vox
