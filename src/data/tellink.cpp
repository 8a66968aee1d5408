#include "data/tellink.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace vox {
namespace {

const QString kVisualSeparators = QStringLiteral("-.()");

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiDigit(c) || isAsciiLetter(c);
}

int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// How the stop box names a character the link may not hold. Nothing the link brings is
// shown that could garble the box: no control character, nothing outside plain ASCII.
QString described(QChar c)
{
    if (c == u' ')
        return QStringLiteral("a space");
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return QStringLiteral("a control character");
    if (c.unicode() > 0x7e)
        return QStringLiteral("a character that is not plain ASCII");
    if (isAsciiLetter(c))
        return QStringLiteral("the letter \"%1\"").arg(c);
    return QStringLiteral("the character \"%1\"").arg(c);
}

// The text with its %-escapes decoded, one character a byte (a byte above 127 is then not
// plain ASCII, and refused as such); nothing for a "%" without two hexadecimal digits.
std::optional<QString> percentDecoded(QStringView text)
{
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            decoded += text[i];
            continue;
        }
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += QChar(char16_t(high * 16 + low));
        i += 2;
    }
    return decoded;
}

// Reads one link into a TelLink, or stops at the first fault with its reason.
class TelLinkReader
{
public:
    TelLinkResult read(const QString& uri)
    {
        if (!readLink(uri))
            m_result.link = {};
        return m_result;
    }

private:
    bool readLink(const QString& uri)
    {
        if (uri.size() > kMaxTelLinkLength)
            return fail(TelLinkError::TooLong,
                        QStringLiteral("The telephone link is longer than %1 characters, which "
                                       "no telephone number is.")
                            .arg(kMaxTelLinkLength));
        if (!uri.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
            return fail(TelLinkError::NotATelLink,
                        QStringLiteral("This is not a telephone link: a telephone link begins "
                                       "with \"tel:\"."));
        if (!allPlainAscii(uri))
            return false;
        const QStringList parts = uri.mid(4).split(u';');
        if (!readNumber(parts.front()))
            return false;
        return std::all_of(parts.cbegin() + 1, parts.cend(),
                           [this](const QString& part) { return readParameter(part); });
    }

    bool fail(TelLinkError error, const QString& reason)
    {
        m_result.error = error;
        m_result.reason = reason;
        return false;
    }

    bool badCharacter(QChar c)
    {
        return fail(TelLinkError::BadCharacter,
                    QStringLiteral("The telephone link holds %1, which is not part of a "
                                   "telephone number.")
                        .arg(described(c)));
    }

    bool badParameter(const QString& what)
    {
        return fail(TelLinkError::BadParameter,
                    QStringLiteral("The telephone link's %1 is not understood.").arg(what));
    }

    // No space, control character or anything beyond ASCII, which a link never holds as
    // it is.
    bool allPlainAscii(const QString& text)
    {
        for (const QChar c : text)
            if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
                return badCharacter(c);
        return true;
    }

    std::optional<QString> decoded(QStringView text)
    {
        std::optional<QString> plain = percentDecoded(text);
        if (!plain) {
            fail(TelLinkError::BadPercentEncoding,
                 QStringLiteral("The telephone link holds a \"%\" that is not followed by two "
                                "hexadecimal digits."));
            return std::nullopt;
        }
        return allPlainAscii(*plain) ? plain : std::nullopt;
    }

    // The digits (and `extra` characters) of `text`, its visual separators left out;
    // nothing, with the fault set, for any other character or for no digit at all.
    std::optional<QString> phoneDigits(const QString& text, const QString& extra,
                                       const QString& what)
    {
        QString digits;
        bool anyDigit = false;
        for (const QChar c : text) {
            if (isAsciiDigit(c) || extra.contains(c)) {
                digits += c;
                anyDigit = anyDigit || isAsciiDigit(c);
            } else if (!kVisualSeparators.contains(c)) {
                badCharacter(c);
                return std::nullopt;
            }
        }
        if (!anyDigit) {
            badParameter(what);
            return std::nullopt;
        }
        return digits;
    }

    // "+" and digits for a global number, or digits with "*" and "#" for a local one.
    bool readNumber(QStringView raw)
    {
        const std::optional<QString> text = decoded(raw);
        if (!text)
            return false;
        const bool global = text->startsWith(u'+');
        const QString body = global ? text->mid(1) : *text;
        const bool holdsDigitOrLetter =
            std::any_of(body.cbegin(), body.cend(), [](QChar c) { return isAsciiAlphanumeric(c); });
        if (!holdsDigitOrLetter)
            return fail(TelLinkError::NoNumber,
                        QStringLiteral("The telephone link holds no telephone number."));
        const std::optional<QString> digits =
            phoneDigits(body, global ? QString() : QStringLiteral("*#"), QStringLiteral("number"));
        if (!digits)
            return false;
        m_result.link.number = global ? u'+' + *digits : *digits;
        return true;
    }

    bool readParameter(QStringView raw)
    {
        const qsizetype equals = raw.indexOf(u'=');
        const std::optional<QString> name = decoded(equals < 0 ? raw : raw.left(equals));
        if (!name)
            return false;
        if (name->isEmpty())
            return badParameter(QStringLiteral("empty part after a \";\""));
        for (const QChar c : *name)
            if (!isAsciiAlphanumeric(c) && c != u'-')
                return badCharacter(c);
        std::optional<QString> value;
        if (equals >= 0) {
            value = decoded(raw.mid(equals + 1));
            if (!value)
                return false;
        }
        return readValue(name->toLower(), value);
    }

    bool readValue(const QString& name, const std::optional<QString>& value)
    {
        const QString what = QStringLiteral("\"%1\" part").arg(name);
        QString* known = name == u"ext"             ? &m_result.link.extension
                         : name == u"isub"          ? &m_result.link.subaddress
                         : name == u"phone-context" ? &m_result.link.phoneContext
                                                    : nullptr;
        if (!known)
            return checkUnknownValue(value);
        if (!known->isEmpty())
            return fail(TelLinkError::BadParameter,
                        QStringLiteral("The telephone link gives its %1 twice.").arg(what));
        if (!value || value->isEmpty())
            return badParameter(what);
        const std::optional<QString> read = name == u"ext"    ? phoneDigits(*value, {}, what)
                                            : name == u"isub" ? subaddress(*value)
                                                              : phoneContext(*value, what);
        if (!read)
            return false;
        *known = *read;
        return true;
    }

    // Other parameters say nothing about the number to dial; they are only checked.
    bool checkUnknownValue(const std::optional<QString>& value)
    {
        static const QString allowed = QStringLiteral("-._+:/[]");
        if (value)
            for (const QChar c : *value)
                if (!isAsciiAlphanumeric(c) && !allowed.contains(c))
                    return badCharacter(c);
        return true;
    }

    std::optional<QString> subaddress(const QString& value)
    {
        static const QString allowed = QStringLiteral("-._");
        for (const QChar c : value) {
            if (!isAsciiAlphanumeric(c) && !allowed.contains(c)) {
                badCharacter(c);
                return std::nullopt;
            }
        }
        return value;
    }

    // A global number prefix ("+1-407") or a domain name ("example.com").
    std::optional<QString> phoneContext(const QString& value, const QString& what)
    {
        if (value.startsWith(u'+')) {
            const std::optional<QString> digits = phoneDigits(value.mid(1), {}, what);
            return digits ? std::optional<QString>(u'+' + *digits) : std::nullopt;
        }
        for (const QChar c : value) {
            if (!isAsciiAlphanumeric(c) && c != u'-' && c != u'.') {
                badCharacter(c);
                return std::nullopt;
            }
        }
        if (!isDomainName(value)) {
            badParameter(what);
            return std::nullopt;
        }
        return value.toLower();
    }

    // Labels of letters, digits and inner dashes between dots, perhaps a dot at the end; the
    // last label begins with a letter.
    static bool isDomainName(const QString& value)
    {
        QStringList labels = value.split(u'.');
        if (labels.size() > 1 && labels.back().isEmpty())
            labels.removeLast();
        for (const QString& label : labels)
            if (label.isEmpty() || label.startsWith(u'-') || label.endsWith(u'-'))
                return false;
        return isAsciiLetter(labels.back().front());
    }

    TelLinkResult m_result;
};

} // namespace

TelLinkResult ParseTelLink(const QString& uri)
{
    return TelLinkReader().read(uri);
}

QString TelLinkNumber(const TelLink& link)
{
    QString number = link.number;
    const bool localDigits =
        !number.startsWith(u'+') && std::all_of(number.cbegin(), number.cend(), isAsciiDigit);
    if (localDigits && link.phoneContext.startsWith(u'+'))
        number = link.phoneContext + number;
    if (!link.extension.isEmpty())
        number += QStringLiteral(";ext=") + link.extension;
    return number;
}

} // namespace vox
