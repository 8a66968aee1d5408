// The phone list on arbitrary file bytes. Every whole record decodes and encodes back to the
// same 41 bytes, and its list line splits back into the same fields; the loader's lines are
// those lines, and the index lists them in the main window's order (the whole line without
// regard to case, equal lines in file order). Deleting the entries of a name keeps every other
// whole record byte for byte, and replacing an entry changes that one record only (a partial tail
// included) or adds the entry after the whole records.
#include "common/ansi.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"
#include "scratchdir.h"

#include <QFile>

#include <algorithm>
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

void writeList(QByteArrayView bytes)
{
    QFile file(kPhoneListFile);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(bytes.data(), bytes.size()) == bytes.size());
}

// The main window's order, stated plainly.
bool lineBefore(const QString& a, const QString& b)
{
    const auto folded = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 ? ((u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u)
                        : c.toCaseFolded().unicode();
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](QChar l, QChar r) { return folded(l) < folded(r); });
}

void checkIndex(bool byNumber, const QStringList& lines)
{
    PhoneListIndex index;
    check(FillPhoneList(byNumber, index).ok());
    check(index.count() == lines.size());
    QList<qsizetype> order(lines.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return lineBefore(lines[a], lines[b]); });
    for (qsizetype row = 0; row < index.count(); ++row)
        check(index.filePosition(row) == order[row] && index.line(row) == lines[order[row]]);
}

QByteArray listBytes()
{
    QFile file(kPhoneListFile);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterScratchDirectory();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<PhoneEntry> entries = DecodePhoneEntries(bytes);
    const qsizetype count = qsizetype(size) / kPhoneRecordSize;
    check(entries.size() == count);
    const auto record = [&](qsizetype i) {
        return bytes.sliced(i * kPhoneRecordSize, kPhoneRecordSize);
    };
    QStringList lines[2];
    for (qsizetype i = 0; i < count; ++i) {
        check(EncodePhoneEntry(entries[i]) == record(i));
        for (bool byNumber : {false, true}) {
            const QString line = PhoneListLine(entries[i], byNumber);
            check(line.size() == kPhoneListLineLength &&
                  PhoneListLineName(line, byNumber) == entries[i].Name &&
                  PhoneListLineNumber(line, byNumber) == entries[i].Number);
            lines[byNumber].append(line);
        }
    }

    writeList(bytes);
    for (bool byNumber : {false, true}) {
        QStringList loaded;
        check(FillPhoneList(byNumber, loaded).ok());
        check(loaded == lines[byNumber]);
        checkIndex(byNumber, lines[byNumber]);
    }

    // The key: the name of one of the records, or (one time in count + 1) a name that
    // matches none when no record happens to carry it.
    const qsizetype pick = size > 0 ? qsizetype(data[size - 1]) % (count + 1) : 0;
    const QString key = pick < count ? entries[pick].Name : QStringLiteral("no such entry");
    const QByteArray keyField = fixedField(key, kNameWidth);

    check(DeletePhoneEntries(key).ok());
    QByteArray kept;
    for (qsizetype i = 0; i < count; ++i) {
        if (record(i).first(kNameWidth) != keyField)
            kept += record(i);
    }
    check(listBytes() == kept);

    writeList(bytes);
    const PhoneEntry replacement{QStringLiteral("Replaced"), QStringLiteral("555-0100")};
    PhoneEntry stored;
    check(ReplacePhoneEntry(key, replacement.Name, replacement.Number, &stored).ok());
    check(stored == PhoneEntry{fixedText(replacement.Name, kNameWidth),
                               fixedText(replacement.Number, kNumberWidth)});
    QByteArray expected = bytes.toByteArray();
    qsizetype first = 0;
    while (first < count && record(first).first(kNameWidth) != keyField)
        ++first;
    if (first < count)
        expected.replace(first * kPhoneRecordSize, kPhoneRecordSize, EncodePhoneEntry(stored));
    else
        expected = bytes.first(count * kPhoneRecordSize).toByteArray() + EncodePhoneEntry(stored);
    check(listBytes() == expected);
    return 0;
}
