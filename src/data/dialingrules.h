#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

// The dialing rules: the settings "voxtal.ini" has no line for, kept in an INI file of their
// own in the working directory so that "voxtal.ini" stays as the old program reads it:
//
//   [Dialing]
//   InternationalAccessCode=
//   Region=US
namespace vox {

inline const QString kDialingRulesFile = QStringLiteral("voxtal-dialing.ini");

// The region of a line whose locale names none: the "C" and "POSIX" locales of a system
// set up without a language.
inline const QString kFallbackRegion = QStringLiteral("US");

// An access code typed over the region's own holds digits only, and no more than this.
inline constexpr int kMaxAccessCodeLength = 8;

struct DialingRules
{
    // The ISO 3166 code of the country the modem's line is in ("US", "DE"): numbers are
    // read as written there and dialed as a call from there.
    QString region = kFallbackRegion;
    // Dialed in place of the region's own international access code ("011" in the US,
    // "00" in most of Europe) when not empty: for a line behind an exchange or a carrier
    // that wants another, and for regions that have no single code.
    QString internationalAccessCode;
    friend bool operator==(const DialingRules&, const DialingRules&) = default;
};

// The region `locale` names (QLocale::system() in the program), when it is one whose
// numbers can be read; kFallbackRegion otherwise.
QString LocaleRegion(const QLocale& locale);

// What the dialog may offer for the access code: empty, or 1 to kMaxAccessCodeLength digits.
bool IsAccessCode(const QString& code);

// Reads the file. A missing, unreadable or oversized file reads as the defaults (region
// `defaultRegion`, no access code of its own); so does each value that is not a region
// whose numbers can be read, or not an access code. Never writes.
DialingRules ReadDialingRules(const QString& defaultRegion);

// The file's bytes, in the form QSettings writes an INI file. A value ReadDialingRules would
// not take is written empty, so that it reads back as the default.
QByteArray DialingRulesFileBytes(const DialingRules& rules);

// Replaces the file as a whole, so that after a crash, a full disk or a kill it holds the
// old rules or the new ones.
FileResult SaveDialingRules(const DialingRules& rules);

} // namespace vox
