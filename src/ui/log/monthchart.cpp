#include "ui/log/monthchart.h"

#include "common/colours.h"
#include "ui/log/logwindowparts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

namespace vox {
namespace {

constexpr qint64 kHoursFrom = 10 * 3600; // seconds in the longest month

QFont labelFont()
{
    QFont font = LogHeadingFont();
    font.setPointSizeF(8.25);
    return font;
}

QValueAxis* valueAxis(const MonthChartValues& chart)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(chart.inHours ? QStringLiteral("Hours") : QStringLiteral("Minutes"));
    axis->setTitleFont(labelFont());
    axis->setLabelsFont(labelFont());
    const double largest =
        chart.values.isEmpty() ? 0 : *std::max_element(chart.values.begin(), chart.values.end());
    axis->setRange(0, std::max(1.0, largest));
    axis->applyNiceNumbers();
    // Whole numbers where the ticks are whole; a month of seconds only has ticks a fraction
    // of a minute apart, which whole numbers would label "0, 0, 0, 1, 1".
    const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    axis->setLabelFormat(step >= 1
                             ? QStringLiteral("%.0f")
                             : (step >= 0.1 ? QStringLiteral("%.1f") : QStringLiteral("%.2f")));
    return axis;
}

// Every month has its bar. A label across needs about its own width, which the bars of more
// than half a year in this window do not give each month, so those are named upright; an
// upright label needs about its height across, which the bars of a few years do not give
// each month either (Qt then hides the labels at the ends), so beyond a year only every third
// month is named, under its bar.
QCategoryAxis* monthAxis(const MonthChartValues& chart)
{
    auto* axis = new QCategoryAxis;
    const qsizetype step = chart.months.size() > 12 ? 3 : 1;
    axis->setRange(-0.5, std::max<double>(0.5, double(chart.months.size()) - 0.5));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (qsizetype i = 0; i < chart.months.size(); i += step)
        axis->append(chart.months[i].key, double(i));
    axis->setLabelsFont(labelFont());
    axis->setTruncateLabels(false);
    axis->setGridLineVisible(false);
    if (chart.months.size() > 6)
        axis->setLabelsAngle(-90);
    return axis;
}

} // namespace

MonthChartValues ChartMonths(const QList<CallGroupTotal>& byMonth)
{
    MonthChartValues chart;
    for (const CallGroupTotal& month : byMonth) {
        if (!month.key.isEmpty())
            chart.months.append(month);
    }
    if (chart.months.size() > kChartedMonths) {
        chart.months = chart.months.sliced(chart.months.size() - kChartedMonths);
        chart.olderLeftOut = true;
    }
    qint64 longest = 0;
    for (const CallGroupTotal& month : chart.months)
        longest = std::max(longest, month.seconds);
    chart.inHours = longest >= kHoursFrom;
    const double unit = chart.inHours ? 3600.0 : 60.0;
    for (const CallGroupTotal& month : chart.months)
        chart.values.append(double(month.seconds) / unit);
    return chart;
}

QString MonthChartTitle(const MonthChartValues& chart)
{
    if (chart.months.isEmpty())
        return QStringLiteral("Total time by month: no dated calls");
    if (chart.olderLeftOut)
        return QStringLiteral("Total time by month, the last %1 months").arg(kChartedMonths);
    return QStringLiteral("Total time by month");
}

QString MonthChartDescription(const MonthChartValues& chart)
{
    QStringList bars;
    for (const CallGroupTotal& month : chart.months)
        bars << QStringLiteral("%1: %2 %3, %4")
                    .arg(month.key)
                    .arg(month.calls)
                    .arg(month.calls == 1 ? QStringLiteral("call") : QStringLiteral("calls"),
                         CallSecondsText(month.seconds));
    if (bars.isEmpty())
        return MonthChartTitle(chart) + QLatin1Char('.');
    return MonthChartTitle(chart) + QStringLiteral(". ") + bars.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

QChartView* MakeMonthChart(const QList<CallGroupTotal>& byMonth, QWidget* parent)
{
    const MonthChartValues values = ChartMonths(byMonth);
    auto* bars = new QBarSet(values.inHours ? QStringLiteral("Hours") : QStringLiteral("Minutes"));
    bars->append(values.values);
    bars->setColor(kLogTeal);
    bars->setBorderColor(kLogTeal.darker());
    auto* series = new QBarSeries;
    series->append(bars);
    series->setBarWidth(0.8);

    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(MonthChartTitle(values));
    chart->setTitleFont(LogHeadingFont());
    chart->setBackgroundBrush(kFormGrey);
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    QCategoryAxis* months = monthAxis(values);
    QValueAxis* time = valueAxis(values);
    chart->addAxis(months, Qt::AlignBottom);
    chart->addAxis(time, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(time);

    auto* view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("MonthChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameStyle(QFrame::Box | QFrame::Plain);
    view->setAccessibleName(MonthChartTitle(values));
    view->setAccessibleDescription(MonthChartDescription(values));
    return view;
}

} // namespace vox
