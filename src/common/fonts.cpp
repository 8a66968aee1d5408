#include "common/fonts.h"

#include <QStringList>

namespace vox {

QFont LayoutFont(const QString& family, qreal points)
{
    QStringList families{family};
    const QString lower = family.toLower();
    if (lower == QLatin1String("courier new"))
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
    else
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arial")
                 << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    if (lower == QLatin1String("courier new"))
        font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont DefaultLayoutFont()
{
    return LayoutFont(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace vox
