#include "ui/phonelist/namevalidator.h"

#include "common/ansi.h"

#include <algorithm>

namespace vox {
namespace {

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool isLineSpace(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

} // namespace

QString NameValidator::nameText(QStringView text)
{
    QString name = toNearestAnsi(text);
    name.replace(QLatin1String("\r\n"), QLatin1String("\n")); // one line break, one space
    QString kept;
    kept.reserve(name.size());
    for (const QChar c : name) {
        if (isLineSpace(c))
            kept += QLatin1Char(' ');
        else if (!isControl(c))
            kept += c;
    }
    return kept;
}

QValidator::State NameValidator::validate(QString& input, int& pos) const
{
    const QString kept = nameText(input);
    if (kept != input) {
        // The characters before the cursor are changed alike, so it stays after the same text.
        pos = int(std::min(nameText(QStringView(input).left(pos)).size(), kept.size()));
        input = kept;
    }
    return Acceptable;
}

} // namespace vox
