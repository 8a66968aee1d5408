#pragma once

#include <QFont>
#include <QString>

namespace vox {

// The fonts the layouts name ("MS Sans Serif", "Courier New", "Arial"), with the
// metric-compatible Liberation fonts behind them, which is what a Linux desktop has.
QFont LayoutFont(const QString& family, qreal points);

// The default font of the windows: "MS Sans Serif" 8.25 point.
QFont DefaultLayoutFont();

} // namespace vox
