#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

// Contacts from vCard files as address books export them: versions 2.1, 3.0 and 4.0, with
// folded lines, quoted-printable values and their soft line breaks, CHARSET parameters,
// backslash escapes, grouped properties ("item1.TEL"), bare 2.1 type parameters and tel:
// URIs. Only the name and the telephone numbers are read; every other property, photos of
// megabytes among them, is passed over as it streams by and never held.
//
// The reader works a block at a time and holds at most one property line, cut at
// kMaxPropertyBytes, so memory stays small whatever the file holds and every byte is looked
// at a bounded number of times: a file that is not a vCard, is cut off or holds lines of
// megabytes reads to its end without a hang and says what it passed over.
namespace vox {

// A property line of a name or a number longer than this is passed over as damaged.
inline constexpr qsizetype kMaxPropertyBytes = 64 * 1024;
// Numbers of one card past this many are passed over and counted.
inline constexpr int kMaxPhonesPerCard = 10000;
// ReadVCardFile keeps at most this many cards; the rest are counted.
inline constexpr qsizetype kMaxContactsPerFile = 1000000;

// The TYPE values of a telephone number that the reader knows (RFC 2426, RFC 6350 and the
// names exporters add). Others are dropped; "pref" is a preference, not a type.
enum class PhoneType : quint16
{
    Voice = 1 << 0,
    Cell = 1 << 1,
    Home = 1 << 2,
    Work = 1 << 3,
    Fax = 1 << 4,
    Pager = 1 << 5,
    Text = 1 << 6,
    Video = 1 << 7,
    Message = 1 << 8,
    Car = 1 << 9,
    Isdn = 1 << 10,
    Modem = 1 << 11,
    Bbs = 1 << 12,
    Textphone = 1 << 13,
    Main = 1 << 14,
};
Q_DECLARE_FLAGS(PhoneTypes, PhoneType)
Q_DECLARE_OPERATORS_FOR_FLAGS(PhoneTypes)

// The vCard names of the types, lower case, in the order of PhoneType ("cell", "home").
QStringList PhoneTypeNames(PhoneTypes types);

struct ContactPhone
{
    // The number as the card writes it, separators kept; from a tel: URI the number part,
    // percent-decoded, without the URI's parameters.
    QString number;
    // The "ext" parameter of a tel: URI; a text value keeps its extension in `number`.
    QString extension;
    PhoneTypes types;
    // 1 (most preferred) to 100 from PREF=n; 1 for TYPE=pref or a bare 2.1 PREF; 0 for none.
    int preference = 0;
    friend bool operator==(const ContactPhone&, const ContactPhone&) = default;
};

struct Contact
{
    // FN; when the card has no FN with text, N's parts in reading order (prefix, given,
    // additional, family, suffix); else the organisation, ORG's first part. May be empty.
    QString name;
    QList<ContactPhone> phones; // in the order of the card
    // False for a card that ended without END:VCARD (the file was cut off, or another card
    // began): what it held up to there is here.
    bool complete = true;
    friend bool operator==(const Contact&, const Contact&) = default;
};

// What a read passed over.
struct VCardReadCounts
{
    qsizetype cards = 0;              // BEGIN:VCARD lines: none means not a vCard
    qsizetype cutCards = 0;           // cards without their END:VCARD
    qsizetype skippedLines = 0;       // lines in a card that are no property
    qsizetype overlongProperties = 0; // names and numbers longer than kMaxPropertyBytes
    qsizetype numbersOverLimit = 0;   // numbers of a card past kMaxPhonesPerCard
    qsizetype otherAddresses = 0;     // TEL values that are URIs other than tel: (sip:)
    qsizetype cardsOverLimit = 0;     // cards ReadVCardFile did not keep
    friend bool operator==(const VCardReadCounts&, const VCardReadCounts&) = default;
};

class VCardReader
{
public:
    // Reads from the current position of an open device, which must outlive the reader.
    explicit VCardReader(QIODevice& device);
    ~VCardReader();
    VCardReader(const VCardReader&) = delete;
    VCardReader& operator=(const VCardReader&) = delete;

    // The next card; false once the input (or a device error) ends it.
    bool readNext(Contact& contact);

    const VCardReadCounts& counts() const;
    // True when the device reported an error; the cards before it were read.
    bool deviceFailed() const;

private:
    class Lines;
    class CardBuilder;
    bool findBegin();

    std::unique_ptr<Lines> m_lines;
    QByteArray m_line; // the logical line being read, its buffer kept from line to line
    VCardReadCounts m_counts;
    bool m_beginRead = false; // a BEGIN:VCARD ended the previous card and starts the next
};

struct VCardFile
{
    FileResult fileResult;
    QList<Contact> contacts;
    VCardReadCounts counts;
    bool isVCard() const { return counts.cards > 0; }
};

// Every card of the file at `path`, up to kMaxContactsPerFile. A file that cannot be opened
// or read is a failure in fileResult, with the cards read before a read error.
VCardFile ReadVCardFile(const QString& path);

} // namespace vox
