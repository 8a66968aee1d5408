#include "print/printrenderer.h"

#include "print/devicemetrics.h"
#include "print/printlayout.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace vox {

bool RenderPrintout(const PagedPrintout& printout, QPainter& painter, QPagedPaintDevice& device,
                    const NextPage& nextPage)
{
    const QFont font = PrinterFont(printout.style().fontName, printout.style().fontPoints);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double pixelsPerTwipX = device.logicalDpiX() / 1440.0;
    const double pixelsPerTwipY = device.logicalDpiY() / 1440.0;

    const int count = printout.pageCount();
    for (int index = 0; index < count; ++index) {
        if (nextPage && !nextPage(index, count))
            return false;
        if (index > 0)
            device.newPage();
        for (const PrintedLine& line : printout.page(index).lines) {
            if (line.text.isEmpty())
                continue;
            // The placed y is the top of the line; text is drawn on its baseline.
            const QPointF baseline(line.x * pixelsPerTwipX,
                                   line.y * pixelsPerTwipY + metrics.ascent());
            painter.drawText(baseline, line.text);
        }
    }
    return true;
}

} // namespace vox
