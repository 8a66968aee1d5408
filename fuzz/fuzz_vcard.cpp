// The vCard reader on arbitrary bytes.
//
// It reads the same cards whatever sizes the device hands the bytes out in (the size comes
// from the input's first byte), yields one contact a BEGIN:VCARD with the cut ones marked,
// and gives only trimmed, non-empty numbers, within the limits. The names and numbers read,
// written as the phone list's vCard export, read back as the same names and numbers. The
// import plan of the cards gives an item a number (a card without one, one item), entries
// that fit the phone list's fields, none twice, and importing them again adds nothing.
#include "common/ansi.h"
#include "data/contactimport.h"
#include "data/phonelist.h"
#include "data/vcardreader.h"
#include "data/vcardwriter.h"
#include "trickledevice.h"

#include <QBuffer>
#include <QSet>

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

struct ReadBack
{
    QList<Contact> contacts;
    VCardReadCounts counts;
};

ReadBack readAll(QIODevice& device)
{
    ReadBack read;
    VCardReader reader(device);
    Contact contact;
    while (reader.readNext(contact))
        read.contacts.append(contact);
    read.counts = reader.counts();
    check(!reader.deviceFailed());
    return read;
}

void checkContacts(const ReadBack& read)
{
    check(read.contacts.size() == read.counts.cards);
    qsizetype cut = 0;
    for (const Contact& contact : read.contacts) {
        cut += contact.complete ? 0 : 1;
        check(contact.phones.size() <= kMaxPhonesPerCard);
        for (const ContactPhone& phone : contact.phones) {
            check(!phone.number.isEmpty() && phone.number == phone.number.trimmed());
            check(phone.preference >= 0 && phone.preference <= 100);
        }
    }
    check(cut == read.counts.cutCards && cut <= read.counts.cards);
}

// What a text comes back as from the export: line breaks of any kind as LF, and characters
// UTF-8 cannot hold (a lone surrogate) as UTF-8 replaces them.
QString exported(const QString& text)
{
    QString result = QString::fromUtf8(text.toUtf8());
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return result;
}

void checkExportReadsBack(const QList<Contact>& contacts)
{
    QList<PhoneEntry> entries;
    for (const Contact& contact : contacts) {
        for (const ContactPhone& phone : contact.phones) {
            if (phone.extension.isEmpty())
                entries.append({contact.name, phone.number});
        }
    }
    QBuffer buffer;
    buffer.setData(VCardText(entries));
    buffer.open(QIODevice::ReadOnly);
    const ReadBack back = readAll(buffer);
    check(back.contacts.size() == entries.size());
    check(back.counts == VCardReadCounts{entries.size()});
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QString name = exported(trimTrailingSpaces(entries[i].Name));
        if (name.trimmed().isEmpty())
            name.clear();
        const QString number = exported(entries[i].Number.trimmed()).trimmed();
        const Contact& contact = back.contacts[i];
        check(contact.name == name);
        check(number.isEmpty() ? contact.phones.isEmpty()
                               : contact.phones.size() == 1 && contact.phones[0].number == number);
    }
}

bool fitsTheNameField(const QString& name)
{
    return !name.isEmpty() && name.size() <= kNameWidth && isAnsiText(name) &&
           name == name.simplified() && name == PhoneNameText(name);
}

// The first cards of the input, up to a dozen numbers: each number's form is slow work
// that the number fuzz target covers, and the reader's checks should keep their pace.
QList<Contact> firstCards(const QList<Contact>& contacts)
{
    QList<Contact> first;
    qsizetype numbers = 0;
    for (const Contact& contact : contacts) {
        numbers += contact.phones.size();
        if (numbers > 12)
            break;
        first.append(contact);
    }
    return first;
}

void checkImportPlan(const QList<Contact>& contacts)
{
    const DialingRules rules{QStringLiteral("US"), {}};
    const ContactImportPlan plan = PlanContactImport(contacts, {}, rules);
    qsizetype items = 0;
    for (const Contact& contact : contacts)
        items += std::max<qsizetype>(1, contact.phones.size());
    check(plan.Added.size() + plan.Skipped.size() == items);
    QSet<QByteArray> records;
    for (const ImportItem& item : plan.Added) {
        check(item.Skip == ImportSkip::None && fitsTheNameField(item.Entry.Name));
        check(!item.Entry.Number.isEmpty() && item.Entry.Number.size() <= kNumberWidth);
        records.insert(EncodePhoneEntry(item.Entry));
    }
    check(records.size() == plan.Added.size());
    for (const ImportItem& item : plan.Skipped)
        check(item.Skip != ImportSkip::None);
    check(PlanContactImport(contacts, plan.entries(), rules).Added.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const ReadBack read = readAll(buffer);
    checkContacts(read);

    const qint64 step = size == 0 ? 1 : 1 + data[0] % 64;
    vox::test::TrickleDevice trickle(bytes, step);
    const ReadBack trickled = readAll(trickle);
    check(trickled.contacts == read.contacts && trickled.counts == read.counts);

    checkExportReadsBack(read.contacts);
    checkImportPlan(firstCards(read.contacts));
    return 0;
}
