#include "data/contactimport.h"

#include "common/recordfile.h"
#include "data/modemnumber.h"
#include "data/settings.h"

#include <QFile>

namespace vox {
namespace {

// How often the streaming read reports its progress, in cards.
constexpr qsizetype kCardsBetweenProgress = 256;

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

void ContactImportPlanner::addContact(const Contact& contact)
{
    if (contact.phones.isEmpty()) {
        skip({contact.name, {}, {}, ImportSkip::None, {}}, ImportSkip::NoNumber);
        return;
    }
    addNumbers(contact, PhoneNameText(contact.name).simplified());
}

void ContactImportPlanner::addNumbers(const Contact& contact, const QString& name)
{
    const ImportNotes cardNotes = contact.complete ? ImportNotes() : ImportNote::CardCut;
    QList<CardNumber> numbers;
    QSet<QString> onCard;
    qsizetype listed = 0;
    for (const ContactPhone& phone : contact.phones) {
        CardNumber number{{contact.name, cardNumberText(phone), {}, ImportSkip::None, cardNotes},
                          phone.types};
        // Faxes first: the number's form is most of an import's work.
        if (phone.types.testFlag(PhoneType::Fax)) {
            number.item.Skip = ImportSkip::Fax;
            numbers.append(std::move(number));
            continue;
        }
        bool cut = false;
        number.item.Entry.Number = ImportEntryNumber(number.item.CardNumber, m_rules, &cut);
        if (cut)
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
    for (const Contact& contact : contacts)
        planner.addContact(contact);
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
    qsizetype read = 0;
    qsizetype overLimit = 0;
    while (reader.readNext(contact)) {
        if (read < kMaxContactsPerFile)
            planner.addContact(contact);
        else
            ++overLimit;
        ++read;
        if (progress && read % kCardsBetweenProgress == 0 && !progress(file.pos(), total)) {
            plan.cancelled = true;
            break;
        }
    }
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
