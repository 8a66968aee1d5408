#pragma once

#include "data/callsummary.h"
#include "print/printlayout.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace vox {

class Clock;
class MessageBoxes;
class PrinterTarget;

inline const QString kSummaryPdfFile = QStringLiteral("SUMMARY.pdf");

// The two tables of the call summary.
enum class SummaryGrouping
{
    ByName,
    ByMonth,
};

// "Name", "Month": the heading of the key column, in windows, printouts and exports.
QString SummaryKeyHeading(SummaryGrouping grouping);
// The key as it is shown: the name or month, "(no name)" or "(no date)" when it is empty.
QString SummaryKeyText(const QString& key, SummaryGrouping grouping);

// One table of the summary as a printout in the call log report's layout and type: the
// title with the date and the grouping, a heading line, a line a group in `groups`' order
// (its key, count and total time in columns), then the count and total time of the whole
// log.
PagedPrintout CallSummaryPrintout(const QList<CallGroupTotal>& groups, SummaryGrouping grouping,
                                  const CallSummary& summary, const QDate& date,
                                  const PrintMetrics& metrics);

// Prints that printout in 12-point "courier new" with the hourglass showing, putting the
// printer's font name back afterwards. A job sent to a PDF file is announced with its path,
// a failed one shown in a stop box. Returns whether it was printed or saved.
bool PrintCallSummary(PrinterTarget& printer, MessageBoxes& messages, const Clock& clock,
                      const QList<CallGroupTotal>& groups, SummaryGrouping grouping,
                      const CallSummary& summary, QWidget* parent);

} // namespace vox
