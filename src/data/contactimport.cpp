#include "data/contactimport.h"

#include "common/parallel.h"
#include "common/recordfile.h"
#include "data/modemnumber.h"
#include "data/settings.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace vox {
namespace {

// How often the streaming read reports its progress, in cards.
constexpr qsizetype kCardsBetweenProgress = 256;
// The streaming read plans this many cards at a time; their numbers are read on several
// threads, a few cards a thread at a time. The library keeps the patterns it reads numbers
// with in one cache behind one lock, so that the threads wait for each other much of the
// time: 100,000 cards took 4-5.5 s on four or eight threads, against 8-10 s on one.
constexpr qsizetype kCardsPlannedAtOnce = 1024;
constexpr qsizetype kCardsAThreadTakes = 16;

// The type a number is best told apart by comes first: a cell phone may also take texts, a
// work number also be the voice line.
constexpr PhoneType kSuffixOrder[] = {
    PhoneType::Cell, PhoneType::Pager, PhoneType::Car,       PhoneType::Home,  PhoneType::Work,
    PhoneType::Main, PhoneType::Video, PhoneType::Textphone, PhoneType::Isdn,  PhoneType::Modem,
    PhoneType::Bbs,  PhoneType::Text,  PhoneType::Message,   PhoneType::Voice,
};

QString cardNumberText(const ContactPhone& phone)
{
    if (phone.extension.isEmpty())
        return phone.number;
    return phone.number + QStringLiteral(";ext=") + phone.extension;
}

// A number of a card on its way to the list, before its name is known.
struct CardNumber
{
    ImportItem item;
    PhoneTypes types;
};

} // namespace

// The number the list would store for a card's number, and whether it had to be cut.
struct ContactImportPlanner::NumberForm
{
    QString number;
    bool cut = false;
};

QList<PhoneEntry> ContactImportPlan::entries() const
{
    QList<PhoneEntry> all;
    all.reserve(Added.size());
    for (const ImportItem& item : Added)
        all.append(item.Entry);
    return all;
}

QString PhoneTypeSuffix(PhoneTypes types)
{
    for (const PhoneType type : kSuffixOrder) {
        if (types.testFlag(type))
            return PhoneTypeNames(type).constFirst();
    }
    return {};
}

QString ImportEntryName(const QString& cardName, const QString& suffix, bool* cut)
{
    if (cut)
        *cut = false;
    QString name = PhoneNameText(cardName).simplified();
    if (name.isEmpty())
        return {};
    const QString tail = suffix.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(suffix);
    const qsizetype room = kNameWidth - tail.size();
    if (name.size() > room) {
        name = name.left(room).trimmed();
        if (cut)
            *cut = true;
    }
    return name + tail;
}

QString ImportEntryNumber(const QString& number, const DialingRules& rules, bool* cut)
{
    if (cut)
        *cut = false;
    QString dialed = NormaliseForModem(number, rules).text;
    if (dialed.size() > kNumberWidth)
        dialed.remove(QLatin1Char('-'));
    if (dialed.size() > kNumberWidth) {
        dialed.truncate(kNumberWidth);
        if (cut)
            *cut = true;
    }
    return dialed;
}

ContactImportPlanner::ContactImportPlanner(const QList<PhoneEntry>& listEntries, DialingRules rules)
    : m_rules(std::move(rules))
{
    m_listRecords.reserve(listEntries.size());
    for (const PhoneEntry& entry : listEntries)
        m_listRecords.insert(EncodePhoneEntry(entry));
}

void ContactImportPlanner::addContacts(const QList<Contact>& contacts)
{
    // Reading a number is most of an import's work (libphonenumber reads each), and the
    // numbers do not depend on one another: they are read first, on several threads, and
    // the cards then planned in order.
    std::vector<qsizetype> firstForm(size_t(contacts.size()) + 1);
    for (qsizetype c = 0; c < contacts.size(); ++c)
        firstForm[size_t(c) + 1] = firstForm[size_t(c)] + contacts[c].phones.size();
    std::vector<NumberForm> forms(size_t(firstForm.back()));
    const auto readNumbers = [&](size_t, size_t first, size_t last) {
        for (size_t c = first; c < last; ++c) {
            const QList<ContactPhone>& phones = contacts[qsizetype(c)].phones;
            for (qsizetype p = 0; p < phones.size(); ++p) {
                if (phones[p].types.testFlag(PhoneType::Fax))
                    continue; // not dialed, so never read
                NumberForm& form = forms[size_t(firstForm[c] + p)];
                form.number = ImportEntryNumber(cardNumberText(phones[p]), m_rules, &form.cut);
            }
        }
    };
    InParallelRanges(size_t(contacts.size()), size_t(kCardsAThreadTakes), readNumbers);
    for (qsizetype c = 0; c < contacts.size(); ++c)
        addContact(contacts[c], forms.data() + firstForm[size_t(c)]);
}

// `forms`: those of the card's numbers, in their order.
void ContactImportPlanner::addContact(const Contact& contact, const NumberForm* forms)
{
    if (contact.phones.isEmpty()) {
        skip({contact.name, {}, {}, ImportSkip::None, {}}, ImportSkip::NoNumber);
        return;
    }
    addNumbers(contact, PhoneNameText(contact.name).simplified(), forms);
}

void ContactImportPlanner::addNumbers(const Contact& contact, const QString& name,
                                      const NumberForm* forms)
{
    const ImportNotes cardNotes = contact.complete ? ImportNotes() : ImportNote::CardCut;
    QList<CardNumber> numbers;
    QSet<QString> onCard;
    qsizetype listed = 0;
    for (qsizetype p = 0; p < contact.phones.size(); ++p) {
        const ContactPhone& phone = contact.phones[p];
        CardNumber number{{contact.name, cardNumberText(phone), {}, ImportSkip::None, cardNotes},
                          phone.types};
        if (phone.types.testFlag(PhoneType::Fax)) {
            number.item.Skip = ImportSkip::Fax;
            numbers.append(std::move(number));
            continue;
        }
        number.item.Entry.Number = forms[p].number;
        if (forms[p].cut)
            number.item.Notes |= ImportNote::NumberCut;
        if (number.item.Entry.Number.isEmpty())
            number.item.Skip = ImportSkip::NotDialable;
        else if (name.isEmpty())
            number.item.Skip = ImportSkip::NoName;
        else if (onCard.contains(number.item.Entry.Number))
            number.item.Skip = ImportSkip::Repeated;
        else {
            onCard.insert(number.item.Entry.Number);
            ++listed;
        }
        numbers.append(std::move(number));
    }
    for (CardNumber& number : numbers) {
        if (const ImportSkip why = number.item.Skip; why != ImportSkip::None) {
            skip(std::move(number.item), why);
            continue;
        }
        bool cut = false;
        const QString suffix = listed > 1 ? PhoneTypeSuffix(number.types) : QString();
        number.item.Entry.Name = ImportEntryName(contact.name, suffix, &cut);
        if (cut)
            number.item.Notes |= ImportNote::NameCut;
        add(std::move(number.item));
    }
}

void ContactImportPlanner::add(ImportItem item)
{
    const QByteArray record = EncodePhoneEntry(item.Entry);
    if (m_listRecords.contains(record))
        return skip(std::move(item), ImportSkip::InList);
    if (m_importedRecords.contains(record))
        return skip(std::move(item), ImportSkip::Repeated);
    m_importedRecords.insert(record);
    m_plan.Added.append(std::move(item));
}

void ContactImportPlanner::skip(ImportItem item, ImportSkip why)
{
    item.Skip = why;
    m_plan.Skipped.append(std::move(item));
}

ContactImportPlan PlanContactImport(const QList<Contact>& contacts,
                                    const QList<PhoneEntry>& listEntries, const DialingRules& rules)
{
    ContactImportPlanner planner(listEntries, rules);
    planner.addContacts(contacts);
    planner.plan().Counts.cards = contacts.size();
    return std::move(planner.plan());
}

ContactImportPlan PlanContactImport(const QString& path, const QList<PhoneEntry>& listEntries,
                                    const DialingRules& rules, const ImportProgress& progress)
{
    ContactImportPlanner planner(listEntries, rules);
    ContactImportPlan& plan = planner.plan();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        plan.fileResult = FileResult::failure(file);
        return std::move(plan);
    }
    const qint64 total = file.size();
    VCardReader reader(file);
    Contact contact;
    QList<Contact> cards; // read and not yet planned
    cards.reserve(kCardsPlannedAtOnce);
    const auto planCards = [&] {
        planner.addContacts(cards);
        cards.clear();
    };
    qsizetype read = 0;
    qsizetype overLimit = 0;
    while (reader.readNext(contact)) {
        if (read < kMaxContactsPerFile)
            cards.append(std::exchange(contact, {}));
        else
            ++overLimit;
        ++read;
        if (cards.size() == kCardsPlannedAtOnce)
            planCards();
        if (progress && read % kCardsBetweenProgress == 0 && !progress(file.pos(), total)) {
            plan.cancelled = true;
            break;
        }
    }
    planCards(); // a stopped read's plan holds every card read before
    plan.Counts = reader.counts();
    plan.Counts.cardsOverLimit = overLimit;
    if (reader.deviceFailed())
        plan.fileResult = FileResult::failure(file);
    else if (progress && !plan.cancelled)
        progress(total, total);
    return std::move(plan);
}

ImportResult AddImportedEntries(const QList<PhoneEntry>& entries, qint16 listSource)
{
    ImportResult result;
    if (listSource == kListSourceCardfile) {
        result.refused = true;
        return result;
    }
    const QString path = PhoneListPath();
    QByteArray bytes;
    if (result.fileResult = ReadWholeFile(path, bytes); !result.fileResult)
        return result;
    // New records start where a whole record would, over a partial one, as appends do.
    bytes.truncate(bytes.size() / kPhoneRecordSize * kPhoneRecordSize);
    QSet<QByteArray> present;
    present.reserve(bytes.size() / kPhoneRecordSize + entries.size());
    for (qsizetype offset = 0; offset < bytes.size(); offset += kPhoneRecordSize)
        present.insert(bytes.sliced(offset, kPhoneRecordSize));
    for (const PhoneEntry& entry : entries) {
        const QByteArray record = EncodePhoneEntry(entry);
        if (present.contains(record))
            continue;
        present.insert(record);
        bytes += record;
        ++result.added;
    }
    if (result.added > 0)
        result.fileResult = WriteWholeFile(path, bytes);
    if (!result.fileResult)
        result.added = 0;
    return result;
}

} // namespace vox
