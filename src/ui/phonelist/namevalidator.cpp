#include "ui/phonelist/namevalidator.h"

#include "data/phonelist.h"

#include <algorithm>

namespace vox {

QString NameValidator::nameText(QStringView text)
{
    return PhoneNameText(text);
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
