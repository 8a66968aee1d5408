#include "print/devicemetrics.h"

#include <QPaintDevice>

#include <cmath>

namespace vox {
namespace {

constexpr double kTwipsPerInch = 1440.0;

} // namespace

QFont PrinterFont(const QString& name, int points)
{
    QFont font(name);
    font.setPointSize(points);
    return font;
}

DeviceMetrics::DeviceMetrics(const QFont& font, const QPaintDevice& device)
    : m_metrics(font, &device), m_dpiX(device.logicalDpiX()), m_widthPixels(device.width()),
      m_lineHeightTwips(m_metrics.lineSpacing() * kTwipsPerInch / device.logicalDpiY())
{
}

double DeviceMetrics::toTwips(double pixels) const
{
    return pixels * kTwipsPerInch / m_dpiX;
}

int DeviceMetrics::printableWidth() const
{
    return int(std::floor(toTwips(m_widthPixels)));
}

int DeviceMetrics::lineHeight() const
{
    return int(std::lround(m_lineHeightTwips));
}

double DeviceMetrics::columnWidth() const
{
    return toTwips(m_metrics.averageCharWidth());
}

int DeviceMetrics::textWidth(const QString& text) const
{
    return int(std::lround(toTwips(m_metrics.horizontalAdvance(text))));
}

} // namespace vox
