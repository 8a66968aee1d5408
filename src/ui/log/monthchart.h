#pragma once

#include "data/callsummary.h"

#include <QList>
#include <QString>
#include <QStringList>

class QChartView;
class QWidget;

namespace vox {

// The bar chart of the call summary: the total time of each month. A long log charts its
// latest months only; the table beside it lists them all.
inline constexpr int kChartedMonths = 36;

struct MonthChartValues
{
    QList<CallGroupTotal> months; // dated months, oldest first, at most kChartedMonths
    bool olderLeftOut = false;
    bool inHours = false; // the bars count hours, else minutes
    QList<double> values; // a bar a month, in hours or minutes
};

// The months of `byMonth` as the chart draws them: in hours once the longest month takes
// ten hours or more, else in minutes, so the bars read in whole numbers either way.
MonthChartValues ChartMonths(const QList<CallGroupTotal>& byMonth);

// The chart's title, which names what was left out.
QString MonthChartTitle(const MonthChartValues& chart);
// What a screen reader reads for the chart: its title and each bar's month, calls and time.
QString MonthChartDescription(const MonthChartValues& chart);

// The chart in the log windows' look, with its title as accessible name and its data as
// accessible description.
QChartView* MakeMonthChart(const QList<CallGroupTotal>& byMonth, QWidget* parent);

} // namespace vox
