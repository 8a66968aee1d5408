#include "data/modemnumber.h"

#include <phonenumbers/logger.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace vox {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The library's one instance, made with the metadata of every region on first use. Left to
// itself it prints to standard output about texts that are not numbers, which is no news
// here: the program takes what anyone pastes.
const PhoneNumberUtil& phoneNumbers()
{
    static const PhoneNumberUtil* const util = [] {
        PhoneNumberUtil* instance = PhoneNumberUtil::GetInstance();
        instance->SetLogger(new i18n::phonenumbers::NullLogger); // the library owns it
        return instance;
    }();
    return *util;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool containsDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), isAsciiDigit);
}

// Digits of every script as the ASCII ones (a number copied from a page in full-width or
// Arabic-Indic digits); control and formatting characters (a carriage return, the
// direction marks and soft hyphens pages put around numbers) left out.
QString prepared(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit())
            kept += QChar(u'0' + c.digitValue());
        else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            kept += c;
    }
    return kept.trimmed();
}

struct ExtensionSplit
{
    QString number;
    QString extension;
};

// "x123", "ext. 12", "extension 7", ";ext=77" at the end of a number. The marker must not
// be the end of a word: in "1-800-555-TAXI" there is no extension.
ExtensionSplit splitExtension(const QString& text)
{
    static const QRegularExpression marker(
        QStringLiteral(
            R"((?:;\s*ext\s*=|(?<!\p{L})(?:extension|extn|ext|x)\.?\s*:?)\s*(\d{1,12})\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = marker.match(text);
    if (!match.hasMatch())
        return {text, {}};
    const QString number = text.left(match.capturedStart());
    if (!containsDigit(number))
        return {text, {}};
    return {number, match.captured(1)};
}

bool isLetterModifier(QChar c)
{
    return QStringView(u"WwPpTt").contains(c);
}

// Which characters of `text` are dial modifiers: ",", "*", "#", and the "W", "P" and "T" of
// a run of letters that holds no other letter. In "1-800-FLOWERS" the W is a letter of a
// word, which the keypad turns into a digit; in "9WW555" both wait for a dial tone.
QList<bool> modifierMask(const QString& text)
{
    QList<bool> mask(text.size(), false);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isLetter()) {
            mask[i] = text[i] == u',' || text[i] == u'*' || text[i] == u'#';
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool allModifiers = true;
        for (; i < text.size() && text[i].isLetter(); ++i)
            allModifiers = allModifiers && isLetterModifier(text[i]);
        for (qsizetype k = start; k < i; ++k)
            mask[k] = allModifiers;
    }
    return mask;
}

struct Range
{
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
    bool isEmpty() const { return start == end; }
};

int digitCount(const QString& text, Range range)
{
    int count = 0;
    for (qsizetype i = range.start; i < range.end; ++i)
        count += isAsciiDigit(text[i]) ? 1 : 0;
    return count;
}

// The telephone number among the modifiers: of the stretches between them, the one with
// the most digits (the first of equals). What comes before it ("9,", "*67 ") and after it
// (",,123#") is dialed as written. The digits right after a "*" or "#" are the code's own.
Range numberCore(const QString& text, const QList<bool>& modifier)
{
    Range best;
    int bestDigits = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (modifier[i]) {
            ++i;
            continue;
        }
        Range stretch{i, i};
        while (i < text.size() && !modifier[i])
            ++i;
        stretch.end = i;
        if (stretch.start > 0 &&
            (text[stretch.start - 1] == u'*' || text[stretch.start - 1] == u'#'))
            while (stretch.start < stretch.end && isAsciiDigit(text[stretch.start]))
                ++stretch.start;
        const int digits = digitCount(text, stretch);
        if (digits > bestDigits) {
            best = stretch;
            bestDigits = digits;
        }
    }
    return best;
}

// The characters of `range` a modem takes: the digits, the modifiers, and a "+" that opens
// a number (at the start, or after a modifier) and has a digit after it. Everything else is
// left out; where it stood between two digits, one dash keeps the groups apart.
QString dialCharacters(const QString& text, const QList<bool>& modifier, Range range)
{
    QString kept;
    bool gap = false;
    bool opening = true; // nothing kept since the start or the last modifier
    const auto dropLonePlus = [&kept] {
        if (kept.endsWith(u'+'))
            kept.chop(1);
    };
    for (qsizetype i = range.start; i < range.end; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            if (gap && !kept.isEmpty() && isAsciiDigit(kept.back()))
                kept += u'-';
            kept += c;
            gap = false;
            opening = false;
        } else if (modifier[i]) {
            dropLonePlus();
            kept += c.toUpper();
            gap = false;
            opening = true;
        } else if (c == u'+' && opening) {
            kept += c;
            opening = false;
        } else {
            gap = true;
        }
    }
    dropLonePlus();
    return kept;
}

QString dialCharacters(const QString& text)
{
    return dialCharacters(text, modifierMask(text), {0, text.size()});
}

// Two dialed pieces one after the other, with a dash where digits would run together, and
// after a "*" or "#" that the number follows: "*67-407-555-0199" is the code 67 and a
// number, "*-20-7946" a tone and a number, and so they read again.
QString joined(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty() || !isAsciiDigit(second.front()))
        return first + second;
    const QChar last = first.back();
    if (isAsciiDigit(last) || last == u'*' || last == u'#')
        return first + u'-' + second;
    return first + second;
}

struct Reading
{
    QString text;
    NumberForm form = NumberForm::AsWritten;
    bool lacksAccessCode = false;
    // For a number the library read: the same for every way of writing it ("+14075550199"),
    // and the digits that each of those holds in one run ("4075550199").
    QString international;
    QString nationalDigits;
};

// Whether the number comes back the same when the library reads its own international form:
// for some numbers of no known range it does not ("+44 0 0794..." loses a zero each time).
bool readsBackTheSame(const PhoneNumber& number)
{
    const PhoneNumberUtil& util = phoneNumbers();
    std::string written;
    util.Format(number, PhoneNumberUtil::E164, &written);
    PhoneNumber back;
    std::string again;
    if (util.Parse(written, "ZZ", &back) != PhoneNumberUtil::NO_PARSING_ERROR)
        return false;
    util.Format(back, PhoneNumberUtil::E164, &again);
    return again == written;
}

// The number, when the library reads it and can write it for the modem: one of a known
// range, or one written with another country's code, which is dialed as that code and the
// digits after it. A national number of no known range is left as written, since the
// library's forms of those may drop or add a leading zero.
std::optional<PhoneNumber> parsed(const QString& text, const std::string& region)
{
    const PhoneNumberUtil& util = phoneNumbers();
    PhoneNumber number;
    if (util.ParseAndKeepRawInput(text.toStdString(), region, &number) !=
        PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    if (util.IsValidNumber(number))
        return number;
    const bool abroad = number.country_code_source() != PhoneNumber::FROM_DEFAULT_COUNTRY &&
                        number.country_code() != util.GetCountryCodeForRegion(region);
    const PhoneNumberUtil::ValidationResult possible = util.IsPossibleNumberWithReason(number);
    if (abroad &&
        (possible == PhoneNumberUtil::IS_POSSIBLE ||
         possible == PhoneNumberUtil::IS_POSSIBLE_LOCAL_ONLY) &&
        readsBackTheSame(number))
        return number;
    return std::nullopt;
}

// The library's form of the number for a call from `region`, or with the access code the
// user set in place of the region's.
Reading formatted(PhoneNumber number, const DialingRules& rules)
{
    const PhoneNumberUtil& util = phoneNumbers();
    const std::string region = rules.region.toStdString();
    Reading reading;
    const QString extension = QString::fromStdString(number.extension());
    number.clear_extension();
    std::string text;
    if (number.country_code_source() == PhoneNumber::FROM_DEFAULT_COUNTRY) {
        // Written nationally: dialed so, with the trunk prefix where the region dials one
        // ("030 123456") and without where it does not ("(407) 555-0199").
        util.Format(number, PhoneNumberUtil::NATIONAL, &text);
        reading.form = NumberForm::National;
    } else if (number.country_code() == util.GetCountryCodeForRegion(region)) {
        // Written with the region's own country code: the library drops it ("030 123456"),
        // or within the North American plan dials "1" and the area code.
        util.FormatOutOfCountryCallingNumber(number, region, &text);
        reading.form = NumberForm::National;
    } else if (IsAccessCode(rules.internationalAccessCode)) {
        util.Format(number, PhoneNumberUtil::INTERNATIONAL, &text);
        text = rules.internationalAccessCode.toStdString() + ' ' + text.substr(1);
        reading.form = NumberForm::International;
    } else {
        util.FormatOutOfCountryCallingNumber(number, region, &text);
        reading.form = NumberForm::International;
        reading.lacksAccessCode = text.starts_with('+');
    }
    // A "~" in an access code ("8~10") is a wait for the second dial tone.
    reading.text = dialCharacters(QString::fromStdString(text).replace(u'~', u'W'));
    // An extension the library found ("доб. 12", "anexo 3") goes where it was written.
    if (!extension.isEmpty())
        reading.text += u',' + extension;
    std::string international;
    util.Format(number, PhoneNumberUtil::E164, &international);
    std::string nationalDigits;
    util.GetNationalSignificantNumber(number, &nationalDigits);
    reading.international = QString::fromStdString(international);
    if (!extension.isEmpty())
        reading.international += QStringLiteral(";ext=") + extension;
    reading.nationalDigits = QString::fromStdString(nationalDigits);
    return reading;
}

// `text` with the "+" the access code set in the dialing rules stands for, where the code's
// digits open the number ("Tel. 00 44 20 7946 0958" for "00"); empty where they do not. As
// for the library, what comes before the first digit or "+" is a label; a letter among the
// code's digits may be a keypad digit, and so ends it.
QString withPlusForAccessCode(const QString& text, const QString& code)
{
    if (!IsAccessCode(code))
        return {};
    const auto opening = [](QChar c) { return isAsciiDigit(c) || c == u'+' || c == u'\uff0b'; };
    qsizetype i = std::find_if(text.cbegin(), text.cend(), opening) - text.cbegin();
    for (qsizetype matched = 0; i < text.size(); ++i) {
        if (isAsciiDigit(text[i])) {
            if (text[i] != code[matched])
                return {};
            if (++matched == code.size())
                return u'+' + text.mid(i + 1);
        } else if (opening(text[i]) || text[i].isLetter()) {
            return {};
        }
    }
    return {};
}

// The number among the modifiers as the library reads it: as written, or else only its
// characters a modem dials. "+44 20 7946 0958 (office)" and "Tel. 030 123456" are numbers
// with a label, while "1-800-FLOWERS" is one whose letters are keypad digits. What neither
// reads as is dialed as the latter.
//
// A number that opens with the access code set in place of the region's is first read as
// one abroad, as this line dials it and as numbers abroad are written for it here. The
// library knows only the region's own codes, which may read it otherwise: in Brazil "00"
// and two digits are a carrier's code, and "00-212-5221-23456" (Casablanca, with "00" set)
// would be carrier 21 and a number in Somalia, so that a number stored as normalised
// would dial another.
Reading readNumber(const QString& text, const QList<bool>& modifier, Range core,
                   const DialingRules& rules)
{
    const QString written = text.mid(core.start, core.end - core.start);
    const QString dialable = dialCharacters(text, modifier, core);
    const std::string region = rules.region.toStdString();
    const QString& code = rules.internationalAccessCode;
    QStringList readings{withPlusForAccessCode(written, code),
                         withPlusForAccessCode(dialable, code), written, dialable};
    readings.removeDuplicates();
    std::optional<PhoneNumber> read;
    for (const QString& candidate : std::as_const(readings)) {
        if (!candidate.isEmpty() && (read = parsed(candidate, region)))
            break;
    }
    if (read)
        return formatted(*read, rules);
    Reading asWritten;
    asWritten.text = dialable;
    return asWritten;
}

// NormaliseForModem, with what the library made of the number.
struct NumberReading
{
    ModemNumber dialed;
    Reading core;
    QString extension; // written after the number, as "x123" or ";ext=77"
};

NumberReading readForModem(const QString& number, const DialingRules& rules)
{
    const ExtensionSplit split = splitExtension(prepared(number));
    const QString& text = split.number;
    const QList<bool> modifier = modifierMask(text);
    const Range core = numberCore(text, modifier);
    if (core.isEmpty())
        return {{dialCharacters(text, modifier, {0, text.size()})}, {}, split.extension};

    const Reading reading = readNumber(text, modifier, core, rules);
    QString dialed = dialCharacters(text, modifier, {0, core.start});
    dialed = joined(dialed, reading.text);
    dialed = joined(dialed, dialCharacters(text, modifier, {core.end, text.size()}));
    if (!split.extension.isEmpty())
        dialed += u',' + split.extension; // a pause for the exchange to answer
    return {{dialed, reading.form, reading.lacksAccessCode}, reading, split.extension};
}

// What two writings of one number have alike: the library's form of it and its extension,
// or for a number it does not read, the characters a modem dials without the dashes.
QString sameNumberKey(const NumberReading& reading)
{
    if (reading.core.international.isEmpty())
        return QString(reading.dialed.text).remove(u'-');
    if (reading.extension.isEmpty())
        return reading.core.international;
    return reading.core.international + QStringLiteral(";ext=") + reading.extension;
}

} // namespace

ModemNumber NormaliseForModem(const QString& number, const DialingRules& rules)
{
    return readForModem(number, rules).dialed;
}

SameNumberTest::SameNumberTest(const QString& number, DialingRules rules)
    : m_rules(std::move(rules))
{
    const NumberReading reading = readForModem(number, m_rules);
    m_key = sameNumberKey(reading);
    m_digits = reading.core.nationalDigits;
    if (m_digits.isEmpty())
        for (const QChar c : std::as_const(m_key))
            if (isAsciiDigit(c))
                m_digits += c;
}

bool SameNumberTest::matches(const QString& other) const
{
    if (m_key.isEmpty())
        return false;
    // Reading a number takes the library far longer than this look at its digits, which
    // sets apart all but the few that may be the same.
    QString digits;
    digits.reserve(other.size());
    for (const QChar c : other)
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
    if (!digits.contains(m_digits))
        return false;
    return sameNumberKey(readForModem(other, m_rules)) == m_key;
}

bool IsDialingRegion(const QString& region)
{
    if (region.size() != 2 || !std::all_of(region.cbegin(), region.cend(),
                                           [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return false;
    return phoneNumbers().GetCountryCodeForRegion(region.toStdString()) != 0;
}

QStringList DialingRegions()
{
    std::set<std::string> regions;
    phoneNumbers().GetSupportedRegions(&regions);
    QStringList list;
    list.reserve(qsizetype(regions.size()));
    for (const std::string& region : regions)
        list.append(QString::fromStdString(region));
    return list;
}

QString RegionAccessCode(const QString& region)
{
    if (!IsDialingRegion(region))
        return {};
    // The library tells the code only within a number of another country formatted for a
    // call from the region: its first group, unless the number keeps its "+".
    const PhoneNumberUtil& util = phoneNumbers();
    const std::string regionCode = region.toStdString();
    const char* abroad =
        util.GetCountryCodeForRegion(regionCode) == 44 ? "+1 800 555 0142" : "+44 20 7946 0958";
    PhoneNumber number;
    util.Parse(abroad, "ZZ", &number);
    std::string text;
    util.FormatOutOfCountryCallingNumber(number, regionCode, &text);
    if (text.starts_with('+'))
        return {};
    return QString::fromStdString(text.substr(0, text.find(' '))).replace(u'~', u'W');
}

} // namespace vox
