#include "print/callsummaryprint.h"

#include "common/clock.h"
#include "print/calllogreport.h"
#include "print/printdocument.h"
#include "print/printertarget.h"

namespace vox {
namespace {

// The key takes a whole name field and a blank; then the count and the time, right-aligned.
constexpr int kKeyColumns = 26;
constexpr int kCallsColumns = 8;
constexpr int kTimeColumns = 14;

QString tableLine(const QString& key, const QString& calls, const QString& time)
{
    return key.leftJustified(kKeyColumns, QLatin1Char(' '), true) +
           calls.rightJustified(kCallsColumns) + time.rightJustified(kTimeColumns);
}

} // namespace

QString SummaryKeyHeading(SummaryGrouping grouping)
{
    return grouping == SummaryGrouping::ByName ? QStringLiteral("Name") : QStringLiteral("Month");
}

QString SummaryKeyText(const QString& key, SummaryGrouping grouping)
{
    if (!key.isEmpty())
        return key;
    return grouping == SummaryGrouping::ByName ? QStringLiteral("(no name)")
                                               : QStringLiteral("(no date)");
}

PagedPrintout CallSummaryPrintout(const QList<CallGroupTotal>& groups, SummaryGrouping grouping,
                                  const CallSummary& summary, const QDate& date,
                                  const PrintMetrics& metrics)
{
    PrintoutStyle style;
    style.fontName = kReportFont;
    style.fontPoints = kPrintoutPoints;
    style.title =
        ReportTitle(date) + QStringLiteral(" - CALLS BY ") + SummaryKeyHeading(grouping).toUpper();
    style.bodyColumn = 5;
    style.firstPageLines = 50;
    style.laterPageLines = 51;
    style.laterBodyTop = 800;
    style.closingLine = QStringLiteral("CALLS: %1   ").arg(summary.calls) + kTotalTimeCaption +
                        CallSecondsText(summary.seconds);
    style.closingColumn = 10;
    auto line = [groups, grouping](qsizetype index) {
        if (index == 0)
            return tableLine(SummaryKeyHeading(grouping).toUpper(), QStringLiteral("CALLS"),
                             QStringLiteral("TOTAL TIME"));
        const CallGroupTotal& group = groups[index - 1];
        return tableLine(SummaryKeyText(group.key, grouping), QString::number(group.calls),
                         CallSecondsText(group.seconds));
    };
    return PagedPrintout(std::move(style), groups.size() + 1, std::move(line), metrics);
}

bool PrintCallSummary(PrinterTarget& printer, MessageBoxes& messages, const Clock& clock,
                      const QList<CallGroupTotal>& groups, SummaryGrouping grouping,
                      const CallSummary& summary, QWidget* parent)
{
    const QDate today = clock.now().date();
    return PrintDocument(printer, messages,
                         {QStringLiteral("VOXTALLY call summary"), kSummaryPdfFile, kReportFont,
                          QStringLiteral("The call summary"),
                          [&](const PrintMetrics& metrics) {
                              return CallSummaryPrintout(groups, grouping, summary, today, metrics);
                          }},
                         parent);
}

} // namespace vox
