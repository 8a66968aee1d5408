#include "data/phonelist.h"

#include "common/ansi.h"
#include "common/fileutil.h"
#include "common/recordfile.h"

#include <QFile>

#include <cstring>

namespace vox {
namespace {

// An earlier version of the delete went through this file; one left behind by a crash is
// of no use to anybody.
const QString kOldTemporaryFile = QStringLiteral("temp.lst");

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool isLineSpace(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

FileResult rewritePhoneList(const QList<PhoneEntry>& entries)
{
    const FileResult written = WriteWholeFile(PhoneListPath(), EncodePhoneEntries(entries));
    if (written && QFile::exists(kOldTemporaryFile))
        QFile::remove(kOldTemporaryFile);
    return written;
}

} // namespace

QString PhoneListPath()
{
    return WorkingFileName(kPhoneListFile);
}

QByteArray EncodePhoneEntry(const PhoneEntry& entry)
{
    return fixedField(entry.Name, kNameWidth) + fixedField(entry.Number, kNumberWidth);
}

PhoneEntry DecodePhoneEntry(QByteArrayView record)
{
    return {fromAnsi(record.first(kNameWidth)), fromAnsi(record.sliced(kNameWidth, kNumberWidth))};
}

QByteArray EncodePhoneEntries(const QList<PhoneEntry>& entries)
{
    QByteArray bytes;
    bytes.reserve(entries.size() * kPhoneRecordSize);
    for (const PhoneEntry& entry : entries)
        bytes += EncodePhoneEntry(entry);
    return bytes;
}

QList<PhoneEntry> DecodePhoneEntries(QByteArrayView bytes)
{
    const qsizetype count = bytes.size() / kPhoneRecordSize;
    QList<PhoneEntry> entries;
    entries.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        entries.append(DecodePhoneEntry(bytes.sliced(i * kPhoneRecordSize, kPhoneRecordSize)));
    return entries;
}

QString PhoneNameText(QStringView text)
{
    QString name = toNearestAnsi(text);
    name.replace(QLatin1String("\r\n"), QLatin1String("\n")); // one line break, one space
    QString kept;
    kept.reserve(name.size());
    for (const QChar c : name) {
        if (isLineSpace(c))
            kept += QLatin1Char(' ');
        else if (!isControl(c))
            kept += c;
    }
    return kept;
}

QString PhoneListLine(const PhoneEntry& entry, bool sortByNumber)
{
    const QString name = fixedText(entry.Name, kNameWidth);
    const QString number = fixedText(entry.Number, kNumberWidth);
    return sortByNumber ? number + QLatin1Char('\t') + name : name + QLatin1Char('\t') + number;
}

QString PhoneListLineName(const QString& line, bool sortByNumber)
{
    return sortByNumber ? line.right(kNameWidth) : line.left(kNameWidth);
}

QString PhoneListLineNumber(const QString& line, bool sortByNumber)
{
    return sortByNumber ? line.left(kNumberWidth) : line.right(kNumberWidth);
}

FileResult AppendPhoneEntry(const PhoneEntry& entry)
{
    return AppendRecord(PhoneListPath(), EncodePhoneEntry(entry), kPhoneRecordSize);
}

FileResult ReadPhoneEntries(QList<PhoneEntry>& entries)
{
    QByteArray bytes;
    const FileResult read = ReadWholeFile(PhoneListPath(), bytes);
    entries = DecodePhoneEntries(bytes);
    return read;
}

FileResult FillPhoneList(bool sortByNumber, QStringList& lines)
{
    QByteArray bytes;
    const FileResult read = ReadWholeFile(PhoneListPath(), bytes);
    const qsizetype count = bytes.size() / kPhoneRecordSize;
    lines.reserve(lines.size() + count);
    // Built straight from the record bytes, one decode a line: a list of 100,000 entries
    // loads at start-up.
    QByteArray line(kPhoneListLineLength, '\t');
    for (qsizetype i = 0; i < count; ++i) {
        const char* record = bytes.constData() + i * kPhoneRecordSize;
        if (sortByNumber) {
            std::memcpy(line.data(), record + kNameWidth, kNumberWidth);
            std::memcpy(line.data() + kNumberWidth + 1, record, kNameWidth);
        } else {
            std::memcpy(line.data(), record, kNameWidth);
            std::memcpy(line.data() + kNameWidth + 1, record + kNameWidth, kNumberWidth);
        }
        lines.append(fromAnsi(line));
    }
    return read;
}

FileResult DeletePhoneEntries(const QString& key)
{
    QList<PhoneEntry> entries;
    if (const FileResult read = ReadPhoneEntries(entries); !read)
        return read;
    const QString fieldKey = fixedText(key, kNameWidth);
    entries.removeIf([&](const PhoneEntry& entry) { return entry.Name == fieldKey; });
    return rewritePhoneList(entries);
}

FileResult ReplacePhoneEntry(const QString& key, const QString& name, const QString& number,
                             PhoneEntry* stored)
{
    // As the file holds it, so that the caller lists what the file holds.
    const PhoneEntry replacement = DecodePhoneEntry(EncodePhoneEntry({name, number}));
    if (stored)
        *stored = replacement;

    const QString path = PhoneListPath();
    QByteArray bytes;
    if (const FileResult read = ReadWholeFile(path, bytes); !read)
        return read;
    const QByteArray fieldKey = fixedField(key, kNameWidth);
    const qsizetype count = bytes.size() / kPhoneRecordSize;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype offset = i * kPhoneRecordSize;
        if (QByteArrayView(bytes).sliced(offset, kNameWidth) == fieldKey) {
            // Only this record changes; the rest of the file, a partial tail included,
            // stays as it was.
            bytes.replace(offset, kPhoneRecordSize, EncodePhoneEntry(replacement));
            return WriteWholeFile(path, bytes);
        }
    }
    return AppendPhoneEntry(replacement);
}

} // namespace vox
