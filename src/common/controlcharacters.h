#pragma once

#include <QString>
#include <QStringView>

namespace vox {

// The text without its control characters (C0, DEL and C1). A carriage return would end a
// modem command and start another one; a line break or tab in a record field would break
// the lines the log windows and the report show for it.
QString withoutControlCharacters(QStringView text);

} // namespace vox
