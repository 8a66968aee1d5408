#pragma once

#include "print/printlayout.h"

#include <QFont>
#include <QFontMetricsF>

class QPaintDevice;

namespace vox {

// The font of a printout, by name and point size, as a printer is asked for it.
QFont PrinterFont(const QString& name, int points);

// The metrics of a font on a paint device (a printer or a PDF file), turned into twips
// with the device's resolution.
class DeviceMetrics final : public PrintMetrics
{
public:
    DeviceMetrics(const QFont& font, const QPaintDevice& device);

    int printableWidth() const override;
    int lineHeight() const override;
    double columnWidth() const override;
    int textWidth(const QString& text) const override;

private:
    double toTwips(double pixels) const;

    QFontMetricsF m_metrics;
    double m_dpiX;
    int m_widthPixels;
    double m_lineHeightTwips;
};

} // namespace vox
