#include "device/modemcommands.h"

#include "common/ansi.h"

namespace vox {
namespace {

constexpr char kCarriageReturn = '\r';

// A control character (a carriage return in an imported entry, say) would end the dial
// command and start another one; the modem gets, and the user sees, the text without them.
QString withoutControlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32 && c.unicode() != 127)
            kept += c;
    return kept;
}

// The characters that follow "ATDT": the prefix part only for a long number.
QString dialedText(const QString& number, const QString& dialPrefix)
{
    const QString text =
        number.size() > kLocalNumberLength ? DialPrefixPart(dialPrefix) + number : number;
    return withoutControlCharacters(text);
}

} // namespace

QString DialPrefixPart(const QString& dialPrefix)
{
    return dialPrefix.isEmpty() ? QString() : dialPrefix + u'-';
}

QByteArray DialCommand(const QString& number, const QString& dialPrefix)
{
    return "ATDT" + toAnsi(dialedText(number, dialPrefix)) + kCarriageReturn;
}

QString DialingTitle(const QString& number, const QString& dialPrefix)
{
    return QStringLiteral("DIALING ") + dialedText(number, dialPrefix);
}

QByteArray HangUpCommand()
{
    return QByteArray("ATH") + kCarriageReturn;
}

QByteArray AttentionCommand()
{
    return QByteArray("AT") + kCarriageReturn;
}

} // namespace vox
