#include "data/cardfile.h"

#include "common/ansi.h"
#include "common/recordfile.h"
#include "data/phonelist.h"
#include "data/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace vox {
namespace {

constexpr qsizetype kIndexEntrySize = 52;
constexpr qsizetype kIndexTextOffset = 11; // from the start of an entry
constexpr qsizetype kIndexTextSize = 40;
constexpr qsizetype kOffsetHighHalf = 8; // upper half of the entry's card data offset
constexpr qsizetype kEntryBytesRead = kIndexTextOffset + kIndexTextSize; // E .. E + 50

const QByteArray kLineEnd("\r\n");

// Where the index begins: after the 5-byte "MGC" header or the 9-byte "RRG" one.
std::optional<qsizetype> indexStart(QByteArrayView bytes)
{
    if (bytes.startsWith("MGC"))
        return 5;
    if (bytes.startsWith("RRG"))
        return 9;
    return std::nullopt;
}

// The raw 40-byte index texts, one a line. The index ends at the first stride whose offset
// has a positive upper half (card data lies there) or that would reach past the end.
QByteArray indexTextLines(QByteArrayView bytes, qsizetype start)
{
    QByteArray lines;
    for (qsizetype entry = start; entry + kEntryBytesRead <= bytes.size();
         entry += kIndexEntrySize) {
        const qint16 highHalf = qFromLittleEndian<qint16>(bytes.data() + entry + kOffsetHighHalf);
        if (highHalf > 0)
            break;
        if (highHalf == 0) {
            lines += bytes.sliced(entry + kIndexTextOffset, kIndexTextSize);
            lines += kLineEnd;
        }
    }
    return lines;
}

// Each line up to its text's terminator: zero bytes read as "!", and the first "!" cuts the
// line; a line without one keeps its first 40 characters, which drops the carriage return.
QByteArray cleanLines(QByteArrayView raw)
{
    QByteArray cleaned;
    QByteArray line;
    for (const char c : raw) {
        if (c == '\n') {
            const qsizetype cut = line.indexOf('!');
            cleaned += cut >= 0 ? line.left(cut) : line.left(kIndexTextSize);
            cleaned += kLineEnd;
            line.clear();
        } else {
            line += c == '\0' ? '!' : c;
        }
    }
    return cleaned;
}

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '(' || c == ')' || c == '-';
}

QByteArray withoutTrailingSpaces(QByteArray text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

// The number is expected to end the index line: its characters are collected on their own,
// and as many characters as it has are taken off the end of the line's printable text.
PhoneEntry entryFromLine(const QByteArray& nameText, const QByteArray& numberText)
{
    const QByteArray name = withoutTrailingSpaces(nameText);
    const QByteArray number = withoutTrailingSpaces(numberText);
    const qsizetype nameLength = std::max<qsizetype>(0, name.size() - number.size());
    return {fromAnsi(name.first(nameLength)), fromAnsi(number)};
}

QList<PhoneEntry> entriesFromLines(QByteArrayView text)
{
    QList<PhoneEntry> entries;
    QByteArray nameText;
    QByteArray numberText;
    bool hasDigit = false;
    for (const char c : text) {
        if (c != '\n') {
            if (c >= 32 && c <= 126)
                nameText += c;
            if (isNumberCharacter(c))
                numberText += c;
            if (c >= '0' && c <= '9')
                hasDigit = true;
            continue;
        }
        if (hasDigit)
            entries.append(entryFromLine(nameText, numberText));
        nameText.clear();
        numberText.clear();
        hasDigit = false;
    }
    return entries;
}

FileResult writeTextFile(const QString& path, const QByteArray& bytes)
{
    // The import's own scratch file: whatever stands at its name is replaced, never written
    // through, so a link of that name cannot turn the write onto the file it points to.
    QFile::remove(path);
    // Unbuffered, so a write the disk cannot take fails here with the system's reason.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return FileResult::failure(file);
    if (!WriteFully(file, bytes.constData(), bytes.size())) {
        const FileResult failed = FileResult::failure(file);
        file.close();
        file.remove();
        return failed;
    }
    return FileResult::success();
}

// A refused or unreadable Cardfile leaves no scratch file behind, not even one a crashed
// import left.
CardfileReadResult refused(const QString& text)
{
    QFile::remove(kCardfileIndexFile);
    CardfileReadResult result;
    result.importOk = false;
    result.refusal = CardfileRefusal{kCardfileFailureTitle, text};
    return result;
}

CardfileReadResult failed(const FileResult& error)
{
    QFile::remove(kCardfileIndexFile);
    CardfileReadResult result;
    result.importOk = false;
    result.fileResult = error;
    return result;
}

} // namespace

CardfileReadResult ReadCardfile(const QString& cardfilePath)
{
    // A moved or deleted Cardfile, or none chosen yet: the stored list stays as it is.
    if (cardfilePath.isEmpty() || cardfilePath == kNoCardfile || !QFileInfo(cardfilePath).isFile())
        return refused(kCardfileMissingText + QDir::toNativeSeparators(cardfilePath));

    // The file is judged before "addr.tmp" is written, so a refusal leaves nothing behind.
    QFile cardfile(cardfilePath);
    if (!cardfile.open(QIODevice::ReadOnly))
        return failed(FileResult::failure(cardfile));
    if (cardfile.size() >= kCardfileSizeLimit)
        return refused(kCardfileTooLargeText);
    const QByteArray bytes = cardfile.readAll();
    if (cardfile.error() != QFileDevice::NoError)
        return failed(FileResult::failure(cardfile));

    // Read by the index rules, any other kind of file would replace the phone list with
    // whatever its bytes happen to give.
    const std::optional<qsizetype> start = indexStart(bytes);
    if (!start)
        return refused(kCardfileForeignText);

    if (const FileResult written = writeTextFile(kCardfileIndexFile, indexTextLines(bytes, *start));
        !written)
        return failed(written);
    return {};
}

FileResult CleanIndexLines()
{
    QByteArray raw;
    FileResult result = ReadExistingFile(kCardfileIndexFile, raw);
    if (result)
        result = writeTextFile(kCardfileLinesFile, cleanLines(raw));
    QFile::remove(kCardfileIndexFile);
    return result;
}

FileResult BuildPhoneList(bool sortByNumber, QStringList& lines)
{
    QByteArray text;
    FileResult result = ReadExistingFile(kCardfileLinesFile, text);
    QFile::remove(kCardfileLinesFile);
    if (!result)
        return result;

    const QList<PhoneEntry> entries = entriesFromLines(text);
    if (result = WriteWholeFile(PhoneListPath(), EncodePhoneEntries(entries)); !result)
        return result;

    lines.reserve(lines.size() + entries.size());
    for (const PhoneEntry& entry : entries)
        lines.append(PhoneListLine(entry, sortByNumber));
    return result;
}

CardfileImportResult ImportCardfile(const QString& cardfilePath, bool sortByNumber)
{
    CardfileImportResult result;
    const CardfileReadResult read = ReadCardfile(cardfilePath);
    result.importOk = read.importOk;
    result.refusal = read.refusal;
    result.fileResult = read.fileResult;
    if (!read.importOk)
        return result;
    if (result.fileResult = CleanIndexLines(); !result.fileResult)
        return result;
    result.fileResult = BuildPhoneList(sortByNumber, result.lines);
    return result;
}

} // namespace vox
