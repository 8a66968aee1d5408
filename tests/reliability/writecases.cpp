#include "writecases.h"

#include "cardfilebuilder.h"
#include "common/filecopy.h"
#include "common/recordfile.h"
#include "data/calllog.h"
#include "data/calllogcsv.h"
#include "data/callloglines.h"
#include "data/callsummary.h"
#include "data/cardfile.h"
#include "data/contactimport.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "data/vcardwriter.h"

#include <QHash>
#include <QPair>

namespace vox::test {
namespace {

// A trailing partial record, as a write cut short by an older program leaves it.
const QByteArray kPartialTail("Half a rec", 10);

const QString kDeletedName = QStringLiteral("Smith");
const QString kCardfile = QStringLiteral("phone.crd");
const QString kProgramSource = QStringLiteral("VOXTAL.ex_");
const QString kProgram = QStringLiteral("VOXTAL.exe");
const QString kContactsExport = QStringLiteral("contacts.vcf");
const QString kCallLogExport = QStringLiteral("calls.csv");
const QString kSummaryExport = QStringLiteral("names.csv");

} // namespace

PhoneEntry NumberedPhoneEntry(int i)
{
    // Every fourth entry shares a name, so a delete takes many records; some names carry
    // characters of the 0x80-0x9F block, which must come back as the same bytes.
    if (i % 4 == 1)
        return {kDeletedName, QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))};
    const QString extra = i % 7 == 0 ? QStringLiteral(" \u20ac\u2019") : QString();
    return {QStringLiteral("Caller %1").arg(i) + extra,
            QStringLiteral("1-800-%1").arg(i % 10000000, 7, 10, QLatin1Char('0'))};
}

CallRecord NumberedCall(int i)
{
    return {QString(QLatin1Char(i % 5 == 0 ? 'X' : ' ')),
            QStringLiteral("12-31-1996"),
            QStringLiteral("%1:%2 PM")
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(i % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("Caller %1").arg(i),
            QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
            QStringLiteral("0:%1:%2")
                .arg(i % 60, 2, 10, QLatin1Char('0'))
                .arg(i % 59, 2, 10, QLatin1Char('0'))};
}

namespace {

FileSet phoneList(int records, bool withTail = false)
{
    return {{kPhoneListFile, PhoneRecords(0, records) + (withTail ? kPartialTail : QByteArray())}};
}

FileSet callLog(int records)
{
    return {{kCallLogFile, CallRecords(0, records)}};
}

Settings oldSettings()
{
    Settings settings;
    settings.DialPrefix = QStringLiteral("9");
    return settings;
}

FileResult saveNewSettings()
{
    Settings settings;
    settings.ListSource = kListSourceCardfile;
    settings.CardfileName = QStringLiteral("PHONE.CRD");
    settings.CommPort = 3;
    settings.DialPrefix = QStringLiteral("1010321");
    QString lastStamp = QStringLiteral("12/31/96 2:35:00 PM");
    return SaveSettings(settings, lastStamp);
}

// Marks and deletions of the log editor's list: every third line toggled, every fifth
// removed.
void editLogLines(CallLogLines& lines)
{
    std::vector<bool> removed(size_t(lines.count()), false);
    for (qsizetype i = 0; i < lines.count(); ++i) {
        if (i % 3 == 0)
            lines.toggleMark(i);
        removed[size_t(i)] = i % 5 == 4;
    }
    lines.removeLines(removed);
}

// The log editor's list as loaded, edited and stored.
FileResult rewriteLog()
{
    CallLogLines lines;
    if (const FileResult read = FillLogEditor(lines); !read)
        return read;
    editLogLines(lines);
    return RewriteCallLog(lines);
}

// The same with a list loaded before the last two calls were saved.
FileResult rewriteLogWithCallsSaved()
{
    QByteArray bytes;
    if (const FileResult read = ReadCallLog(bytes); !read)
        return read;
    const qsizetype loaded = std::max<qsizetype>(0, CallRecordCount(bytes) - 2);
    CallLogLines lines(bytes.left(loaded * kCallRecordSize));
    editLogLines(lines);
    return RewriteCallLog(lines);
}

// Mark of the log editor's middle line: one byte in place.
FileResult markOneLine()
{
    CallLogLines lines;
    if (const FileResult read = FillLogEditor(lines); !read)
        return read;
    lines.toggleMark(lines.count() / 2);
    return StoreCallLogMarks(lines);
}

// The same with a list loaded before the last two calls were saved.
FileResult markOneLineWithCallsSaved()
{
    QByteArray bytes;
    if (const FileResult read = ReadCallLog(bytes); !read)
        return read;
    const qsizetype loaded = std::max<qsizetype>(1, CallRecordCount(bytes) - 2);
    CallLogLines lines(bytes.left(loaded * kCallRecordSize));
    lines.toggleMark(loaded / 2);
    return StoreCallLogMarks(lines);
}

// Mark of a line whose mark the file no longer holds as the list shows it: the list is
// stored as a whole.
FileResult markOneChangedLine()
{
    QByteArray bytes;
    if (const FileResult read = ReadCallLog(bytes); !read)
        return read;
    const qsizetype middle = CallRecordCount(bytes) / 2;
    char& mark = bytes[middle * kCallRecordSize + kMarkField.record];
    mark = mark == 'X' ? ' ' : 'X';
    CallLogLines lines(bytes);
    lines.toggleMark(middle == 0 ? 0 : middle - 1);
    return StoreCallLogMarks(lines);
}

// Mark of several lines at once: the list is stored as a whole.
FileResult markSeveralLines()
{
    CallLogLines lines;
    if (const FileResult read = FillLogEditor(lines); !read)
        return read;
    for (qsizetype i = 0; i < lines.count(); i += 3)
        lines.toggleMark(i);
    return StoreCallLogMarks(lines);
}

FileSet withCardfile(int records)
{
    CardfileBuilder cards;
    // A Cardfile holds at most some 1,100 short cards below its size limit.
    for (int i = 0; i < std::min(records, 900); ++i)
        cards.card(QStringLiteral("Card %1 555-%2")
                       .arg(i)
                       .arg(i % 10000, 4, 10, QLatin1Char('0'))
                       .toLatin1(),
                   "x");
    FileSet files = phoneList(records);
    files.insert(kCardfile, cards.bytes());
    return files;
}

// A file the export replaces, from an earlier export.
FileSet withOldExport(FileSet files, const QString& exportFile)
{
    files.insert(exportFile, "an earlier export\r\n");
    return files;
}

FileResult exportContacts()
{
    QList<PhoneEntry> entries;
    if (const FileResult read = ReadPhoneEntries(entries); !read)
        return read;
    return ExportVCard(kContactsExport, entries);
}

// Contacts of an import: a few hundred new entries and one the list holds already.
FileResult addImportedEntries()
{
    QList<PhoneEntry> entries{NumberedPhoneEntry(0)};
    for (int i = 0; i < 300; ++i)
        entries.append({QStringLiteral("Imported %1 (cell)").arg(i),
                        QStringLiteral("011-44-%1").arg(i, 6, 10, QLatin1Char('0'))});
    return AddImportedEntries(entries, kListSourceManual).fileResult;
}

FileResult exportSummary()
{
    QByteArray log;
    if (const FileResult read = ReadCallLog(log); !read)
        return read;
    return ExportCallSummary(kSummaryExport, SummariseCallLog(log).byName, QStringLiteral("Name"));
}

FileSet withProgram(int records)
{
    // The new program over several copy blocks and not a whole number of them; the old
    // one of another length.
    return {{kProgramSource, ProgramBytes(qsizetype(records) * 120 + 1234, 1)},
            {kProgram, ProgramBytes(qsizetype(records) * 70 + 99, 2)}};
}

} // namespace

namespace {

// The records of a numbered series from `first` on, made once: the kill tests ask for the
// same hundred thousand again and again.
QByteArray seriesRecords(int first, int count, int recordSize, QByteArray (*encode)(int))
{
    static QHash<QPair<int, int>, QByteArray> made;
    QByteArray& records = made[{first, recordSize}];
    const qsizetype size = qsizetype(count) * recordSize;
    if (records.size() < size) {
        records.reserve(size);
        for (int i = first + int(records.size() / recordSize); i < first + count; ++i)
            records += encode(i);
    }
    return records.left(size);
}

} // namespace

QByteArray PhoneRecords(int first, int count)
{
    return seriesRecords(first, count, kPhoneRecordSize,
                         [](int i) { return EncodePhoneEntry(NumberedPhoneEntry(i)); });
}

QByteArray CallRecords(int first, int count)
{
    return seriesRecords(first, count, kCallRecordSize,
                         [](int i) { return EncodeCallRecord(NumberedCall(i)); });
}

QByteArray ProgramBytes(qsizetype size, int variant)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + i / 251 + variant * 77) & 0xff);
    return bytes;
}

const QList<WriteCase>& DataLayerWrites()
{
    static const QList<WriteCase> cases{
        {"SaveSettings",
         [](int) {
             return FileSet{
                 {kSettingsFile, SettingsFileBytes(oldSettings(), kDefaultCardfileStamp)}};
         },
         saveNewSettings,
         {kSettingsFile}},
        {"SaveDialingRules",
         [](int) {
             return FileSet{{kDialingRulesFile, DialingRulesFileBytes({QStringLiteral("DE"), {}})}};
         },
         [] {
             return SaveDialingRules({QStringLiteral("GB"), QStringLiteral("0011")});
         },
         {kDialingRulesFile}},
        {"RewriteCallLog", callLog, rewriteLog, {kCallLogFile}},
        {"RewriteCallLog, calls saved meanwhile",
         callLog,
         rewriteLogWithCallsSaved,
         {kCallLogFile}},
        {"StoreCallLogMarks", callLog, markOneLine, {kCallLogFile}},
        {"StoreCallLogMarks, calls saved meanwhile",
         callLog,
         markOneLineWithCallsSaved,
         {kCallLogFile}},
        {"StoreCallLogMarks, a mark changed underneath",
         callLog,
         markOneChangedLine,
         {kCallLogFile}},
        {"StoreCallLogMarks, several lines", callLog, markSeveralLines, {kCallLogFile}},
        {"DeletePhoneEntries",
         [](int records) { return phoneList(records); },
         [] { return DeletePhoneEntries(kDeletedName); },
         {kPhoneListFile}},
        {"ReplacePhoneEntry",
         [](int records) { return phoneList(records); },
         [] {
             // The middle entry's name, from the file's bytes.
             QByteArray bytes;
             ReadWholeFile(kPhoneListFile, bytes);
             const qsizetype middle = bytes.size() / kPhoneRecordSize / 2;
             const QString key =
                 DecodePhoneEntry(QByteArrayView(bytes).sliced(middle * kPhoneRecordSize)).Name;
             return ReplacePhoneEntry(key, QStringLiteral("Renamed \u0152uvre"),
                                      QStringLiteral("555-0199"));
         },
         {kPhoneListFile}},
        {"ReplacePhoneEntry, name not stored",
         [](int records) { return phoneList(records, true); },
         [] {
             return ReplacePhoneEntry(QStringLiteral("Nobody"), QStringLiteral("Nobody"),
                                      QStringLiteral("555-0100"));
         },
         {kPhoneListFile}},
        {"ImportCardfile",
         withCardfile,
         [] { return ImportCardfile(kCardfile, false).fileResult; },
         {kPhoneListFile, kCardfileIndexFile, kCardfileLinesFile},
         nullptr,
         {kCardfileIndexFile, kCardfileLinesFile}},
        // The last step on its own: with the index texts written, the phone list.
        {"BuildPhoneList",
         withCardfile,
         [] {
             QStringList lines;
             return BuildPhoneList(false, lines);
         },
         {kPhoneListFile},
         [] {
             const CardfileReadResult read = ReadCardfile(kCardfile);
             return read.importOk ? CleanIndexLines() : read.fileResult;
         },
         {kCardfileIndexFile, kCardfileLinesFile}},
        {"AppendPhoneEntry",
         [](int records) { return phoneList(records, true); },
         [] {
             return AppendPhoneEntry({QStringLiteral("Appended"), QStringLiteral("555-0101")});
         },
         {kPhoneListFile}},
        {"AppendCallRecord",
         callLog,
         [] {
             return AppendCallRecord({QStringLiteral(" "), QStringLiteral("01-01-1997"),
                                      QStringLiteral("09:00 AM"), QStringLiteral("Appended"),
                                      QStringLiteral("555-0101"), QStringLiteral("0:00:42")});
         },
         {kCallLogFile}},
        {"AddImportedEntries",
         [](int records) { return phoneList(records, true); },
         addImportedEntries,
         {kPhoneListFile}},
        {"ExportVCard",
         [](int records) { return withOldExport(phoneList(records), kContactsExport); },
         exportContacts,
         {kContactsExport}},
        {"ExportCallLog",
         [](int records) { return withOldExport(callLog(records), kCallLogExport); },
         [] { return ExportCallLog(kCallLogExport).fileResult; },
         {kCallLogExport}},
        {"ExportCallSummary",
         [](int records) { return withOldExport(callLog(records), kSummaryExport); },
         exportSummary,
         {kSummaryExport}},
        {"CopyFileInBlocks",
         withProgram,
         [] { return CopyFileInBlocks(kProgramSource, kProgram, {}, CopyMode::Executable); },
         {kProgram}},
    };
    return cases;
}

const WriteCase* FindWriteCase(const QString& name)
{
    for (const WriteCase& writeCase : DataLayerWrites()) {
        if (name == QLatin1String(writeCase.name))
            return &writeCase;
    }
    return nullptr;
}

} // namespace vox::test
