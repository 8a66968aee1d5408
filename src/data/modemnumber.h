#pragma once

#include "data/dialingrules.h"

#include <QString>
#include <QStringList>

// Telephone numbers as a modem dials them. People write numbers as a web page, an e-mail
// signature or an address book gives them ("(407) 555-0199", "+1 800 555 0142",
// "1.800.555.0142", "+44 20 7946 0958"); a Hayes modem refuses the brackets and full stops,
// and the "+" means nothing on a telephone line. The number is read with Google's
// libphonenumber for the region of the user's line and written in the digits dialed from
// there, in groups joined by dashes, which modems skip:
//
//   written nationally           stays national:   "(407) 555-0199"   -> 407-555-0199
//   with the region's own code   national:         "+1 800 555 0142"  -> 1-800-555-0142
//                                                  "+49 30 123456"    -> 030-123456 (DE)
//   with another country's code  international:    "+44 20 7946 0958" -> 011-44-20-7946-0958
//                                                                        (00-44-... from DE)
//
// Dial modifiers the user typed are kept where they stand: "," (pause), "W" (wait for dial
// tone), "P" and "T" (pulse and tone dialing) and the tones "*" and "#", as in "9,555-0199",
// "*67 (407) 555-0199" or "555-0199,,123#". An extension ("x123", "ext. 12", ";ext=77") is
// dialed after a pause: ",123". Whatever a modem would refuse is left out.
namespace vox {

enum class NumberForm
{
    National,      // read, and dialed as a call within the region's country
    International, // read, and dialed with an international access code
    AsWritten,     // not a number libphonenumber reads: the characters a modem takes, as written
};

struct ModemNumber
{
    // What follows "ATDT" before the dial prefix, which goes in front of it when it has more
    // than 8 characters. Empty when the text holds nothing a modem dials.
    QString text;
    NumberForm form = NumberForm::AsWritten;
    // An international number from a region that has no single access code (several
    // carriers, each with its own), with none set in the dialing rules: dialed with "+",
    // which only mobile modems understand.
    bool lacksAccessCode = false;
    friend bool operator==(const ModemNumber&, const ModemNumber&) = default;
};

// `number` as the modem on a line in `rules.region` dials it. The phone list, the dial box,
// tel: links and imports all go through this.
ModemNumber NormaliseForModem(const QString& number, const DialingRules& rules);

// One number that many are compared with, as when a number given from outside is looked up
// in the phone list. Two texts are the same number when libphonenumber reads both, on a
// line in the rules' region, as the same country code, national number and extension
// ("(407) 555-0199", "+1 407 555 0199" and "1.407.555.0199" in the US; a dial prefix such
// as "9," does not count); texts it does not read are the same when a modem dials the same
// characters of them.
class SameNumberTest
{
public:
    SameNumberTest(const QString& number, DialingRules rules);
    bool matches(const QString& other) const;

private:
    DialingRules m_rules;
    QString m_key;    // what the other number must read as
    QString m_digits; // digits every writing of the number holds in one run
};

// Whether `region` is the ISO 3166 code, in capitals, of a country whose numbers
// libphonenumber reads.
bool IsDialingRegion(const QString& region);

// Every such region, sorted, for a choice of region.
QStringList DialingRegions();

// The region's own international access code as the modem dials it ("011", "00", "8W10":
// "W" where the region's lines wait for a second dial tone); empty for a region that has
// none single, or no such region.
QString RegionAccessCode(const QString& region);

} // namespace vox
