#include "device/modemcommands.h"

#include "common/ansi.h"
#include "common/controlcharacters.h"

namespace vox {
namespace {

constexpr char kCarriageReturn = '\r';

// The characters that follow "ATDT": the prefix part only for a long number. The modem
// gets, and the user sees, the text without control characters.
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
