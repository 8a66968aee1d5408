#pragma once

#include "common/fileresult.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "data/vcardreader.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// Contacts from a vCard file as phone list entries. Each telephone number of a card gives
// one entry:
//
//   name    the card's name in the characters the name field holds (PhoneNameText), blanks
//           run together; when the card gives more than one number, a short type suffix
//           ("Ana Smith (cell)"). A name too long for the field is cut before its suffix,
//           so that the entries of one card stay apart.
//   number  what the modem dials from the user's region (NormaliseForModem): the form the
//           old list holds ("407-555-0199"), which dials the same whether or not the
//           dialer normalises it again. A dialed form longer than the number field loses
//           its dashes, which modems skip; one still too long is cut.
//
// Fax numbers are skipped, and so are numbers already in the list or given earlier in the
// file: an entry is the same as another when the file would hold the same 41 bytes.
namespace vox {

// What was changed on the way into the list.
enum class ImportNote : quint8
{
    NameCut = 1 << 0,   // longer than the name field: cut before its type suffix
    NumberCut = 1 << 1, // even without dashes longer than the number field: cut
    CardCut = 1 << 2,   // the card has no END:VCARD: its last number may be cut short
};
Q_DECLARE_FLAGS(ImportNotes, ImportNote)
Q_DECLARE_OPERATORS_FOR_FLAGS(ImportNotes)

// Why a number, or a whole card, is not added.
enum class ImportSkip : quint8
{
    None,
    NoNumber,    // the card has no telephone number
    Fax,         // a fax number
    NoName,      // no name, or none the name field can hold (another script)
    NotDialable, // nothing a modem dials
    Repeated,    // given earlier in the file, or twice on the card
    InList,      // already in the phone list
};

struct ImportItem
{
    QString CardName;   // as the card gives it
    QString CardNumber; // as the card writes it, with a tel: URI's extension; empty: none
    PhoneEntry Entry;   // as the phone list holds it, without padding
    ImportSkip Skip = ImportSkip::None;
    ImportNotes Notes;
    friend bool operator==(const ImportItem&, const ImportItem&) = default;
};

struct ContactImportPlan
{
    QList<ImportItem> Added;   // in the order of the file
    QList<ImportItem> Skipped; // each with its reason
    VCardReadCounts Counts;    // what the reader passed over
    FileResult fileResult;     // the vCard file could not be opened or read to its end
    bool cancelled = false;    // the read was stopped; the plan holds what came before
    bool isVCard() const { return Counts.cards > 0; }
    QList<PhoneEntry> entries() const;
};

// Builds a plan a few cards at a time, so that a file of many cards is never held as cards.
class ContactImportPlanner
{
public:
    ContactImportPlanner(const QList<PhoneEntry>& listEntries, DialingRules rules);

    // Plans `contacts` after those planned before, in their order.
    void addContacts(const QList<Contact>& contacts);
    ContactImportPlan& plan() { return m_plan; }

private:
    struct NumberForm;
    void addContact(const Contact& contact, const NumberForm* forms);
    void addNumbers(const Contact& contact, const QString& name, const NumberForm* forms);
    void add(ImportItem item);
    void skip(ImportItem item, ImportSkip why);

    DialingRules m_rules;
    QSet<QByteArray> m_listRecords;
    QSet<QByteArray> m_importedRecords;
    ContactImportPlan m_plan;
};

// The short word the entry of a number is told apart by ("cell", "home"); empty for a
// number without a type.
QString PhoneTypeSuffix(PhoneTypes types);

// The entry name of a card's number: `suffix` (empty for none) in brackets after the name,
// all within the name field; `cut` tells whether the name had to be cut. Empty when the
// name holds nothing the field can hold.
QString ImportEntryName(const QString& cardName, const QString& suffix, bool* cut = nullptr);

// The number the list stores for `number` (empty when a modem dials nothing of it); `cut`
// tells whether it had to be cut.
QString ImportEntryNumber(const QString& number, const DialingRules& rules, bool* cut = nullptr);

// The plan of importing `contacts` into a list of `listEntries`.
ContactImportPlan PlanContactImport(const QList<Contact>& contacts,
                                    const QList<PhoneEntry>& listEntries,
                                    const DialingRules& rules);

// Called every few hundred cards with the bytes read and the file's size; returning false
// stops the read.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// The plan of importing the vCard file at `path`, read as it streams by: at most
// kMaxContactsPerFile cards (the rest are counted in `Counts.cardsOverLimit`).
ContactImportPlan PlanContactImport(const QString& path, const QList<PhoneEntry>& listEntries,
                                    const DialingRules& rules, const ImportProgress& progress = {});

struct ImportResult
{
    FileResult fileResult;
    bool refused = false; // the list comes from a Cardfile: nothing was written
    qsizetype added = 0;
    bool ok() const { return fileResult.ok() && !refused; }
};

// Adds `entries` to "ADDRESS.lst" in one rewrite: the file's whole records byte for byte,
// then each entry that is not among them yet (the file may have changed since the plan was
// made). After a failure, a full disk among them, the file is as it was. Refused when
// `listSource` is kListSourceCardfile, as the next start would rebuild the list from the
// Cardfile and drop the entries.
ImportResult AddImportedEntries(const QList<PhoneEntry>& entries, qint16 listSource);

} // namespace vox
