// tel: links on arbitrary text: the reader never crashes; a refused link comes back empty
// with a reason; an accepted one held only characters that are harmless anywhere (no
// blank, control, shell or non-ASCII character) and dials only digits, "*", "#", a leading
// "+" and an extension, which the modem's normalisation turns into dial characters.
#include "data/modemnumber.h"
#include "data/tellink.h"

#include <QRegularExpression>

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

bool matches(const QString& text, const QRegularExpression& pattern)
{
    return pattern.match(text).hasMatch();
}

void checkAccepted(const QString& uri, const TelLink& link)
{
    static const QRegularExpression uriCharacters(
        QStringLiteral(R"(^[A-Za-z0-9\-._+:/\[\]()*#;=%]*$)"));
    static const QRegularExpression number(QStringLiteral(R"(^(\+[0-9]+|[0-9*#]*[0-9][0-9*#]*)$)"));
    static const QRegularExpression digits(QStringLiteral(R"(^[0-9]*$)"));
    static const QRegularExpression context(QStringLiteral(R"(^(|\+[0-9]+|[a-z0-9.\-]+)$)"));
    static const QRegularExpression linkNumber(QStringLiteral(R"(^\+?[0-9*#]+(;ext=[0-9]+)?$)"));
    static const QRegularExpression dialed(QStringLiteral(R"(^[0-9\-,*#WPT+]*$)"));
    check(uri.size() <= kMaxTelLinkLength);
    check(matches(uri, uriCharacters));
    check(matches(link.number, number));
    check(matches(link.extension, digits));
    check(matches(link.phoneContext, context));
    const QString text = TelLinkNumber(link);
    check(matches(text, linkNumber) && text.size() <= uri.size() * 2);
    const ModemNumber modem = NormaliseForModem(text, {QStringLiteral("US"), {}});
    check(matches(modem.text, dialed) && !modem.text.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString uri = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const TelLinkResult result = ParseTelLink(uri);
    if (result.ok()) {
        check(result.reason.isEmpty());
        checkAccepted(uri, result.link);
    } else {
        check(!result.reason.isEmpty() && result.link == TelLink{});
    }
    return 0;
}
