#include "data/dialingrules.h"

#include "common/recordfile.h"
#include "data/modemnumber.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace vox {
namespace {

const QString kRegionKey = QStringLiteral("Dialing/Region");
const QString kAccessCodeKey = QStringLiteral("Dialing/InternationalAccessCode");

// The file holds a few short lines, however much it is edited by hand; anything bigger is
// another file under this name and is not read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024;

bool isAsciiLetters(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

// "de" as written by hand is "DE"; only ASCII letters are raised, so that no other letter
// becomes a region's code ("ß" would read as "SS").
QString readRegion(const QSettings& file, const QString& defaultRegion)
{
    QString region = file.value(kRegionKey).toString().trimmed();
    if (isAsciiLetters(region))
        region = region.toUpper();
    return IsDialingRegion(region) ? region : defaultRegion;
}

QString readAccessCode(const QSettings& file)
{
    const QString code = file.value(kAccessCodeKey).toString().trimmed();
    return IsAccessCode(code) ? code : QString();
}

} // namespace

QString LocaleRegion(const QLocale& locale)
{
    const QString region = QLocale::territoryToCode(locale.territory());
    return IsDialingRegion(region) ? region : kFallbackRegion;
}

bool IsAccessCode(const QString& code)
{
    return !code.isEmpty() && code.size() <= kMaxAccessCodeLength &&
           std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

DialingRules ReadDialingRules(const QString& defaultRegion)
{
    const DialingRules defaults{defaultRegion, {}};
    // Not a FIFO or a device either, which would keep the reader waiting.
    const QFileInfo info(kDialingRulesFile);
    if (!info.isFile() || info.size() > kMaxFileSize)
        return defaults;
    // QSettings keeps what it read of a file while its size and modification time stay the
    // same, so a file rewritten within the same instant to the same size may read as before.
    const QSettings file(kDialingRulesFile, QSettings::IniFormat);
    const DialingRules rules{readRegion(file, defaultRegion), readAccessCode(file)};
    return file.status() == QSettings::NoError ? rules : defaults;
}

QByteArray DialingRulesFileBytes(const DialingRules& rules)
{
    // Written here rather than by QSettings: Qt 6.4's QSettings puts a cut-off file in place
    // of the old one on a full disk and reports it saved. The values are capital letters and
    // digits, which an INI file holds as they are; keys are in the order QSettings keeps.
    const QString region = IsDialingRegion(rules.region) ? rules.region : QString();
    const QString code =
        IsAccessCode(rules.internationalAccessCode) ? rules.internationalAccessCode : QString();
    return "[Dialing]\nInternationalAccessCode=" + code.toLatin1() +
           "\nRegion=" + region.toLatin1() + '\n';
}

FileResult SaveDialingRules(const DialingRules& rules)
{
    return WriteWholeFile(kDialingRulesFile, DialingRulesFileBytes(rules));
}

} // namespace vox
