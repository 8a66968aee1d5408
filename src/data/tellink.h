#pragma once

#include <QString>

// tel: links (RFC 3966), as a browser hands them to the dialer: "tel:+1-800-555-0142",
// "tel:+1-800-555-0142;ext=77", "tel:555-0199;phone-context=+1-407". A link comes from any
// page, so it is read strictly: what it dials holds digits, "*", "#" and a leading "+" and
// nothing else, and a link that is not plainly a telephone number is refused with a reason
// the user can read.
namespace vox {

// Links longer than this are not telephone numbers, whatever they hold.
inline constexpr int kMaxTelLinkLength = 256;

enum class TelLinkError
{
    None,
    NotATelLink,        // another scheme, or none
    NoNumber,           // "tel:" alone, or no digit
    TooLong,            // more than kMaxTelLinkLength characters
    BadCharacter,       // a letter, a space, a control or shell character, anything not ASCII
    BadPercentEncoding, // a "%" without two hexadecimal digits
    BadParameter,       // an empty, repeated or malformed ";name=value"
};

struct TelLink
{
    // "+18005550142" for a global number, or a local one ("5550199", "*21#"): without the
    // visual separators "-", ".", "(" and ")".
    QString number;
    QString extension;    // ";ext=": digits, or empty
    QString phoneContext; // ";phone-context=": "+1407" or a domain ("example.com"), or empty
    QString subaddress;   // ";isub=": an ISDN subaddress, which a modem cannot dial
    friend bool operator==(const TelLink&, const TelLink&) = default;
};

struct TelLinkResult
{
    TelLink link;
    TelLinkError error = TelLinkError::None;
    QString reason; // for a stop box: why the link is refused; empty when it is not
    bool ok() const { return error == TelLinkError::None; }
};

// Reads `uri`; the scheme and the parameter names in any letter case. Unknown parameters
// are checked and ignored.
TelLinkResult ParseTelLink(const QString& uri);

// The number the link dials, for NormaliseForModem: a global number with its extension
// ("+18005550142;ext=77"); a local number in a context that is a global number prefix
// after that prefix, as libphonenumber reads such links ("+14075550199"); any other local
// number as it is.
QString TelLinkNumber(const TelLink& link);

} // namespace vox
