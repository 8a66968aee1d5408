#pragma once

#include <QByteArray>
#include <QString>

// The Hayes commands the dialer sends. Whether a call went through the user hears; the
// modem's replies (see ModemPort) only tell when it could not be placed at all.
namespace vox {

// Numbers this long or shorter are local calls and are dialed without the prefix.
inline constexpr int kLocalNumberLength = 8;

// The prefix followed by a dash, or nothing when there is no prefix.
QString DialPrefixPart(const QString& dialPrefix);

// "ATDT" + prefix part + number + CR for a number longer than kLocalNumberLength,
// "ATDT" + number + CR otherwise. The dialer gives the number as NormaliseForModem
// (data/modemnumber) writes it, so the rule for "more than 8" counts what the modem dials;
// control characters (a carriage return in an imported entry, say) are left out all the
// same, since they would end the dial command and start another one.
QByteArray DialCommand(const QString& number, const QString& dialPrefix);

// The title of the pick-up box: "DIALING " + what DialCommand dials (prefix part and
// number by the same rule, without control characters).
QString DialingTitle(const QString& number, const QString& dialPrefix);

// "ATH" + CR: the modem hangs up and the call goes on on the handset.
QByteArray HangUpCommand();

// "AT" + CR: does nothing but make a modem answer "OK".
QByteArray AttentionCommand();

} // namespace vox
