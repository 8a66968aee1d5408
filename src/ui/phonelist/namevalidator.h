#pragma once

#include <QValidator>

namespace vox {

// Keeps a name box to what the phone list's Windows-1252 name field holds, by whatever route
// the text comes (typing, pasting, dropping, an input method): a character the field cannot
// hold becomes its nearest form (Ł → L), one without any is left out. A name is one line:
// tabs and line breaks become spaces, other control characters are left out.
class NameValidator final : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

    // What a name box takes of `text`.
    static QString nameText(QStringView text);
};

} // namespace vox
