#include "data/callloglines.h"

#include "common/recordfile.h"
#include "data/calllog.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace vox {
namespace {

// An unmarked line ends in the three spaces before the mark column.
constexpr qsizetype kUnmarkedLineLength = kMarkField.line;
constexpr qsizetype kMarkedLineLength = 76;

} // namespace

CallLogLines::CallLogLines(QByteArray logBytes) : m_file(std::move(logBytes))
{
    const qsizetype count = CallRecordCount(m_file);
    m_file.truncate(count * kCallRecordSize);
    m_lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        m_lines.push_back({quint32(i), Form::AsLoaded, Form::AsLoaded});
    m_listedRecords = count;
}

QByteArrayView CallLogLines::fileRecord(const Line& line) const
{
    return QByteArrayView(m_file).sliced(qsizetype(line.recordIndex) * kCallRecordSize,
                                         kCallRecordSize);
}

char CallLogLines::markOf(char loadedMark, Form form)
{
    switch (form) {
    case Form::AsLoaded:
        return loadedMark;
    case Form::MarkedAsLoaded:
    case Form::MarkedFromUnmarked:
        return 'X';
    case Form::Unmarked:
        break;
    }
    return ' ';
}

QString CallLogLines::line(qsizetype index) const
{
    const Line& entry = m_lines[size_t(index)];
    const QString loaded = CallLogLine(DecodeCallRecord(fileRecord(entry)));
    switch (entry.form) {
    case Form::AsLoaded:
        return loaded;
    case Form::MarkedAsLoaded:
        return loaded + QString(kMarkedLineLength - 1 - loaded.size(), QLatin1Char(' ')) +
               QLatin1Char('X');
    case Form::Unmarked:
        return loaded.left(kUnmarkedLineLength);
    case Form::MarkedFromUnmarked:
        break;
    }
    return loaded.left(kUnmarkedLineLength) +
           QString(kMarkedLineLength - 1 - kUnmarkedLineLength, QLatin1Char(' ')) +
           QLatin1Char('X');
}

char CallLogLines::mark(qsizetype index) const
{
    const Line& entry = m_lines[size_t(index)];
    return markOf(fileRecord(entry)[0], entry.form);
}

char CallLogLines::storedMark(qsizetype index) const
{
    const Line& entry = m_lines[size_t(index)];
    return markOf(fileRecord(entry)[0], entry.storedForm);
}

QByteArray CallLogLines::record(qsizetype index) const
{
    QByteArray bytes = fileRecord(m_lines[size_t(index)]).toByteArray();
    bytes[kMarkField.record] = mark(index);
    return bytes;
}

QByteArray CallLogLines::storedRecord(qsizetype index) const
{
    QByteArray bytes = fileRecord(m_lines[size_t(index)]).toByteArray();
    bytes[kMarkField.record] = storedMark(index);
    return bytes;
}

void CallLogLines::toggleMark(qsizetype index)
{
    const bool wasStored = mark(index) == storedMark(index);
    Line& entry = m_lines[size_t(index)];
    if (mark(index) == 'X')
        entry.form = Form::Unmarked;
    else
        entry.form = entry.form == Form::AsLoaded ? Form::MarkedAsLoaded : Form::MarkedFromUnmarked;
    noteMarkChange(index, wasStored);
}

void CallLogLines::noteMarkChange(qsizetype index, bool wasStored)
{
    if (wasStored) {
        m_onlyChangedMark = m_changedMarks == 0 ? index : -1;
        ++m_changedMarks;
        return;
    }
    --m_changedMarks;
    // Of two changed lines the one left is not known without a look at every line.
    m_onlyChangedMark = -1;
}

void CallLogLines::removeLines(const std::vector<bool>& selected)
{
    Q_ASSERT(selected.size() == m_lines.size());
    size_t kept = 0;
    m_changedMarks = 0;
    m_onlyChangedMark = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (selected[i])
            continue;
        m_lines[kept] = m_lines[i];
        if (mark(qsizetype(kept)) != storedMark(qsizetype(kept)))
            ++m_changedMarks;
        ++kept;
    }
    m_lines.resize(kept);
}

void CallLogLines::marksStored()
{
    for (Line& entry : m_lines)
        entry.storedForm = entry.form;
    m_changedMarks = 0;
    m_onlyChangedMark = -1;
}

void CallLogLines::markStored(qsizetype index)
{
    Line& entry = m_lines[size_t(index)];
    noteMarkChange(index, mark(index) == storedMark(index));
    entry.storedForm = entry.form;
}

void CallLogLines::copyRecords(qsizetype first, qsizetype count, char* out) const
{
    // A line turned back into a record by position gives its record's own bytes (the
    // fields stand unchanged in characters 1-68) with the line's last character as mark.
    // Lines mostly follow their records in file order, so runs of records are copied whole
    // and only the marks of changed lines are put in afterwards.
    const char* file = m_file.constData();
    const size_t end = size_t(first + count);
    for (size_t run = size_t(first); run < end;) {
        size_t runEnd = run + 1;
        while (runEnd < end && m_lines[runEnd].recordIndex == m_lines[runEnd - 1].recordIndex + 1)
            ++runEnd;
        const size_t runBytes = (runEnd - run) * kCallRecordSize;
        std::memcpy(out, file + size_t(m_lines[run].recordIndex) * kCallRecordSize, runBytes);
        for (size_t i = run; i < runEnd; ++i) {
            if (m_lines[i].form != Form::AsLoaded)
                out[(i - run) * kCallRecordSize] = markOf(' ', m_lines[i].form);
        }
        out += runBytes;
        run = runEnd;
    }
}

QByteArray CallLogLines::records() const
{
    QByteArray bytes(count() * kCallRecordSize, Qt::Uninitialized);
    copyRecords(0, count(), bytes.data());
    return bytes;
}

QString CallLogLines::text() const
{
    QString all;
    all.reserve(count() * (kMarkedLineLength + 2));
    for (qsizetype i = 0; i < count(); ++i)
        all += line(i) + QLatin1String("\r\n");
    return all;
}

FileResult FillLogEditor(CallLogLines& lines)
{
    QByteArray bytes;
    const FileResult read = ReadCallLog(bytes);
    lines = read ? CallLogLines(std::move(bytes)) : CallLogLines();
    return read;
}

namespace {

// Records are written and copied this many at a time: about a megabyte.
constexpr qsizetype kBlockRecords = 18396;

// The list's records into `out`, a block at a time.
bool writeListedRecords(const CallLogLines& lines, QIODevice& out)
{
    QByteArray block(std::min(lines.count(), kBlockRecords) * kCallRecordSize, Qt::Uninitialized);
    for (qsizetype first = 0; first < lines.count(); first += kBlockRecords) {
        const qsizetype count = std::min(kBlockRecords, lines.count() - first);
        lines.copyRecords(first, count, block.data());
        if (!WriteFully(out, block.constData(), count * kCallRecordSize))
            return false;
    }
    return true;
}

// The whole records of `log` from record `first` (from 0) on into `out`.
FileResult copyRecordsFrom(QFile& log, qsizetype first, QSaveFile& out)
{
    const qint64 end = (log.size() / kCallRecordSize) * kCallRecordSize;
    qint64 at = qint64(first) * kCallRecordSize;
    if (end <= at)
        return FileResult::success();
    if (!log.seek(at))
        return FileResult::failure(log);
    QByteArray block(kBlockRecords * kCallRecordSize, Qt::Uninitialized);
    while (at < end) {
        const qint64 wanted = std::min<qint64>(block.size(), end - at);
        if (log.read(block.data(), wanted) != wanted)
            return FileResult::failure(log);
        if (!WriteFully(out, block.constData(), wanted))
            return FileResult::failure(out);
        at += wanted;
    }
    return FileResult::success();
}

FileResult rewrite(const CallLogLines& lines)
{
    const QString path = CallLogPath();
    QFile log(path);
    const bool exists = log.exists();
    if (exists && !log.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileResult::failure(log);
    // Unbuffered, as WriteWholeFile writes, so a failed write fails here and not at commit.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileResult::failure(out);
    FileResult written =
        writeListedRecords(lines, out) ? FileResult::success() : FileResult::failure(out);
    if (written && exists)
        written = copyRecordsFrom(log, lines.listedRecords(), out);
    if (!written) {
        out.cancelWriting();
        return written;
    }
    if (!out.commit())
        return FileResult::failure(out);
    return FileResult::success();
}

} // namespace

FileResult RewriteCallLog(CallLogLines& lines)
{
    const FileResult written = rewrite(lines);
    if (written) {
        lines.m_listedRecords = lines.count();
        lines.marksStored();
    }
    return written;
}

namespace {

// Line `index`'s mark written over its record's mark byte and flushed to the disk, when the
// file holds the list's records as the list last left them; nothing when it does not.
std::optional<FileResult> writeMarkInPlace(const QByteArray& storedRecord, qsizetype index,
                                           qsizetype listedRecords, char mark)
{
    QFile log(CallLogPath());
    if (!log.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const qint64 size = log.size();
    const qint64 offset = qint64(index) * kCallRecordSize;
    if (size % kCallRecordSize != 0 || size < qint64(listedRecords) * kCallRecordSize)
        return std::nullopt;
    if (!log.seek(offset) || log.read(kCallRecordSize) != storedRecord)
        return std::nullopt;
    if (!log.seek(offset + kMarkField.record) || log.write(&mark, 1) != 1)
        return FileResult::failure(log);
    if (::fdatasync(log.handle()) != 0) {
        const FileResult failed = FileResult::failure(log.fileName(), qt_error_string(errno));
        // What the disk holds is not known; what the file shows goes back to the list's.
        const char old = storedRecord[kMarkField.record];
        if (log.seek(offset + kMarkField.record))
            log.write(&old, 1);
        return failed;
    }
    return FileResult::success();
}

} // namespace

FileResult StoreCallLogMarks(CallLogLines& lines)
{
    const qsizetype index = lines.m_onlyChangedMark;
    if (lines.m_changedMarks == 1 && index >= 0 && lines.count() == lines.m_listedRecords) {
        const std::optional<FileResult> written = writeMarkInPlace(
            lines.storedRecord(index), index, lines.m_listedRecords, lines.mark(index));
        if (written && *written)
            lines.markStored(index);
        if (written)
            return *written;
    }
    return RewriteCallLog(lines);
}

} // namespace vox
