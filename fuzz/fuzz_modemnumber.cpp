// Numbers for the modem from arbitrary text, for a region and an access code the first byte
// picks: libphonenumber and the modifiers around it never crash; what comes out holds only
// what a Hayes modem dials (digits, "-" between groups of digits, the modifiers ",", "W", "P", "T",
// "*", "#", and "+" opening a number), stays within a bound of the text's length, and
// when it is a plain number dials the same digits normalised again.
#include "data/modemnumber.h"

#include <QRegularExpression>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace vox;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

DialingRules rulesFor(std::uint8_t choice)
{
    static const std::array<const char*, 12> regions{"US", "DE", "GB", "FR", "BR", "RU",
                                                     "JP", "IN", "AU", "IT", "CA", "ZZ"};
    return {QString::fromLatin1(regions[choice % regions.size()]),
            choice & 0x80 ? QStringLiteral("00") : QString()};
}

// A dash stands between two digits, or after a "*" or "#" that a number follows.
bool dashesBetweenGroups(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'-')
            continue;
        const bool after =
            i > 0 && (text[i - 1].isDigit() || text[i - 1] == u'*' || text[i - 1] == u'#');
        if (!after || i + 1 == text.size() || !text[i + 1].isDigit())
            return false;
    }
    return true;
}

// A "+" opens a number: a digit follows it, and no digit of the same number is before it.
bool plusOpensNumbers(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'+' &&
            ((i > 0 && text[i - 1] == u'-') || i + 1 == text.size() || !text[i + 1].isDigit()))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QRegularExpression dialCharacters(QStringLiteral(R"(^[0-9\-,*#WPT+]*$)"));
    const DialingRules rules = rulesFor(data[0]);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const ModemNumber number = NormaliseForModem(text, rules);
    check(dialCharacters.match(number.text).hasMatch());
    check(dashesBetweenGroups(number.text) && plusOpensNumbers(number.text));
    check(number.text.size() <= 2 * text.size() + 32);
    check(!number.lacksAccessCode || number.form == NumberForm::International);
    // A plain number (what imports store) dials the same when it is normalised again. With
    // modifiers the number among them is the stretch with the most digits, which a
    // reformatted number may no longer be.
    if (!number.text.contains(QRegularExpression(QStringLiteral("[,WPT*#]")))) {
        const ModemNumber again = NormaliseForModem(number.text, rules);
        check(QString(again.text).remove(u'-') == QString(number.text).remove(u'-'));
    }
    return 0;
}
