#include "data/callloglines.h"

#include "common/parallel.h"
#include "common/recordfile.h"
#include "data/calllog.h"
#include "data/calltotals.h"

#include <QFile>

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

CallLogLines::CallLogLines(QByteArray logBytes)
    : CallLogLines(std::make_shared<const CallLogRecords>(std::move(logBytes)))
{
}

CallLogLines::CallLogLines(std::shared_ptr<const CallLogRecords> records)
    : m_file(std::move(records))
{
    m_count = m_file->count();
    m_listedRecords = m_count;
}

qsizetype CallLogLines::recordOf(qsizetype index) const
{
    return m_records.isEmpty() ? index : qsizetype(m_records[index]);
}

CallLogLines::Form CallLogLines::form(qsizetype index) const
{
    return m_forms.isEmpty() ? Form::AsLoaded : Form(quint8(m_forms[index]) & 0x0F);
}

CallLogLines::Form CallLogLines::storedForm(qsizetype index) const
{
    return m_forms.isEmpty() ? Form::AsLoaded : Form(quint8(m_forms[index]) >> 4);
}

void CallLogLines::setForms(qsizetype index, Form form, Form stored)
{
    if (m_forms.isEmpty())
        m_forms = QByteArray(m_count, char(0)); // every line as loaded
    m_forms[index] = char(quint8(form) | quint8(quint8(stored) << 4));
}

CallLogLines::RecordBytes CallLogLines::fileRecord(qsizetype index) const
{
    RecordBytes bytes;
    m_file->copyRecord(recordOf(index), bytes.data());
    return bytes;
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
    const RecordBytes bytes = fileRecord(index);
    const QString loaded =
        CallLogLine(DecodeCallRecord(QByteArrayView(bytes.data(), kCallRecordSize)));
    switch (form(index)) {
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
    return markOf(fileRecord(index)[kMarkField.record], form(index));
}

char CallLogLines::storedMark(qsizetype index) const
{
    return markOf(fileRecord(index)[kMarkField.record], storedForm(index));
}

QByteArray CallLogLines::record(qsizetype index) const
{
    const RecordBytes file = fileRecord(index);
    QByteArray bytes(file.data(), kCallRecordSize);
    bytes[kMarkField.record] = markOf(file[kMarkField.record], form(index));
    return bytes;
}

QByteArray CallLogLines::storedRecord(qsizetype index) const
{
    const RecordBytes file = fileRecord(index);
    QByteArray bytes(file.data(), kCallRecordSize);
    bytes[kMarkField.record] = markOf(file[kMarkField.record], storedForm(index));
    return bytes;
}

void CallLogLines::toggleMark(qsizetype index)
{
    const bool wasStored = mark(index) == storedMark(index);
    const Form now = form(index);
    Form toggled = Form::Unmarked;
    if (mark(index) != 'X')
        toggled = now == Form::AsLoaded ? Form::MarkedAsLoaded : Form::MarkedFromUnmarked;
    setForms(index, toggled, storedForm(index));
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
    Q_ASSERT(selected.size() == size_t(m_count));
    QList<quint32> records;
    QByteArray forms;
    records.reserve(m_count);
    if (!m_forms.isEmpty())
        forms.reserve(m_count);
    m_changedMarks = 0;
    m_onlyChangedMark = -1;
    for (qsizetype i = 0; i < m_count; ++i) {
        if (selected[size_t(i)])
            continue;
        records.append(quint32(recordOf(i)));
        if (!m_forms.isEmpty())
            forms.append(m_forms[i]);
        if (!m_forms.isEmpty() && form(i) != storedForm(i) && mark(i) != storedMark(i))
            ++m_changedMarks;
    }
    m_count = records.size();
    m_records = std::move(records);
    m_forms = std::move(forms);
}

void CallLogLines::marksStored()
{
    for (char& forms : m_forms)
        forms = char((quint8(forms) & 0x0F) | quint8(quint8(forms) << 4));
    m_changedMarks = 0;
    m_onlyChangedMark = -1;
}

void CallLogLines::markStored(qsizetype index)
{
    noteMarkChange(index, mark(index) == storedMark(index));
    setForms(index, form(index), form(index));
}

bool CallLogLines::forEachRecordRun(const std::function<bool(QByteArrayView)>& take) const
{
    // A line turned back into a record by position gives its record's own bytes (the
    // fields stand unchanged in characters 1-68) with the line's last character as mark.
    // Lines mostly follow their records in file order, so runs of records unchanged since
    // loading go as they are, and only a line whose mark changed takes a record of its own.
    if (m_count == 0)
        return true;
    if (m_records.isEmpty() && m_forms.isEmpty())
        return m_file->forEachRun(0, m_count, take);
    for (qsizetype line = 0; line < m_count;) {
        qsizetype end = line;
        while (end < m_count && form(end) == Form::AsLoaded &&
               (end == line || recordOf(end) == recordOf(end - 1) + 1))
            ++end;
        if (end > line) {
            if (!m_file->forEachRun(recordOf(line), end - line, take))
                return false;
            line = end;
            continue;
        }
        RecordBytes changed = fileRecord(line);
        changed[kMarkField.record] = markOf(changed[kMarkField.record], form(line));
        if (!take(QByteArrayView(changed.data(), kCallRecordSize)))
            return false;
        ++line;
    }
    return true;
}

QByteArray CallLogLines::records() const
{
    QByteArray bytes;
    bytes.reserve(count() * kCallRecordSize);
    forEachRecordRun([&bytes](QByteArrayView run) {
        bytes.append(run);
        return true;
    });
    return bytes;
}

bool CallLogLines::waitForRecords() const
{
    return !m_file || m_file->waitForCopy();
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
    lines = CallLogLines();
    const QString path = CallLogPath();
    auto file = std::make_unique<QFile>(path);
    if (file->exists() && file->size() / kCallRecordSize >= kLargeCallLogRecords) {
        if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return FileResult::failure(*file);
        const qsizetype count = qsizetype(file->size() / kCallRecordSize);
        lines = CallLogLines(std::make_shared<const CallLogRecords>(
            std::move(file), count, CallLogRecords::Copy::InBackground));
        return FileResult::success();
    }
    QByteArray bytes;
    const FileResult read = ReadCallLog(bytes);
    if (read)
        lines = CallLogLines(std::move(bytes));
    return read;
}

namespace {

// The viewer's totals are read in parts of this many records, on several threads at once
// from two parts on; each part is a range of the file of its own.
constexpr qsizetype kTotalPartRecords = 65536;

struct TotalsPart
{
    CallLogTotaller totaller;
    qsizetype records = 0; // read, or -1 when a read failed
    int error = 0;         // the system's, when a read failed
};

// Adds records `first` to `first + count - 1` of the file to `totaller`: how many the file
// held, or -1 with `error` set when a read failed.
qsizetype addRecords(const QFile& file, qsizetype first, qsizetype count, CallLogTotaller& totaller,
                     int& error)
{
    const qsizetype read =
        ReadRecordBlocks(file, first, count, [&totaller](QByteArrayView records) {
            totaller.add(records);
            return true;
        });
    if (read < 0)
        error = errno;
    return read;
}

// The totals of the file's first `count` records, and how many of them it held: fewer when
// it was cut shorter meanwhile; -1 with `error` set when a read failed.
qsizetype totalFile(const QFile& file, qsizetype count, CallTotals& totals, int& error)
{
    const qsizetype partCount = (count + kTotalPartRecords - 1) / kTotalPartRecords;
    std::vector<TotalsPart> parts(static_cast<size_t>(partCount));
    const auto partSize = [count](qsizetype part) {
        return std::min(kTotalPartRecords, count - part * kTotalPartRecords);
    };
    InParallel(size_t(partCount), [&](size_t part) {
        TotalsPart& mine = parts[part];
        mine.records = addRecords(file, qsizetype(part) * kTotalPartRecords,
                                  partSize(qsizetype(part)), mine.totaller, mine.error);
    });
    CallLogTotaller whole;
    qsizetype read = 0;
    for (qsizetype part = 0; part < partCount; ++part) {
        const TotalsPart& next = parts[size_t(part)];
        qsizetype records = next.records;
        if (records < 0) {
            error = next.error;
            return -1;
        }
        // Past a length of another form the totals go a call at a time, in file order.
        if (!whole.join(next.totaller) &&
            (records = addRecords(file, read, records, whole, error)) < 0)
            return -1;
        read += records;
        if (records < partSize(part)) // the file ends here
            break;
    }
    totals = whole.totals();
    return read;
}

} // namespace

FileResult FillLogViewer(CallLogLines& lines, CallTotals& totals)
{
    lines = CallLogLines();
    totals = CallTotals();
    auto file = std::make_unique<QFile>();
    if (const FileResult opened = OpenCallLogFile(*file); !opened)
        return opened;
    int error = 0;
    const qsizetype count =
        totalFile(*file, qsizetype(file->size() / kCallRecordSize), totals, error);
    if (count < 0)
        return FileResult::failure(file->fileName(), qt_error_string(error));
    lines = CallLogLines(std::make_shared<const CallLogRecords>(std::move(file), count));
    return FileResult::success();
}

namespace {

// Records are copied this many at a time: about a megabyte.
constexpr qsizetype kBlockRecords = 18396;

// Writes pieces to a file: small ones gathered into a block first, large ones straight
// from where they lie, so that the log's records go to the new file without a copy.
class GatheringWriter
{
public:
    explicit GatheringWriter(WholeFileWriter& out) : m_out(out) { m_block.reserve(kBlockBytes); }

    bool write(QByteArrayView piece)
    {
        if (piece.size() >= kBlockBytes)
            return flush() && m_out.write(piece.data(), piece.size());
        if (m_block.size() + piece.size() > kBlockBytes && !flush())
            return false;
        m_block.append(piece);
        return true;
    }

    bool flush()
    {
        const bool written = m_out.write(m_block.constData(), m_block.size());
        m_block.clear();
        return written;
    }

private:
    static constexpr qsizetype kBlockBytes = kBlockRecords * kCallRecordSize;
    WholeFileWriter& m_out;
    QByteArray m_block;
};

bool writeListedRecords(const CallLogLines& lines, WholeFileWriter& out)
{
    GatheringWriter writer(out);
    return lines.forEachRecordRun([&writer](QByteArrayView run) { return writer.write(run); }) &&
           writer.flush();
}

// The whole records of `log` from record `first` (from 0) on into `out`.
FileResult copyRecordsFrom(QFile& log, qsizetype first, WholeFileWriter& out)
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
        if (!out.write(block.constData(), wanted))
            return out.failure();
        at += wanted;
    }
    return FileResult::success();
}

FileResult rewrite(const CallLogLines& lines)
{
    const QString path = CallLogPath();
    if (const FileResult kind = OrdinaryFileOrNothing(path); !kind)
        return kind;
    QFile log(path);
    const bool exists = log.exists();
    if (exists && !log.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileResult::failure(log);
    WholeFileWriter out(path);
    if (const FileResult opened = out.open(); !opened)
        return opened;
    if (!writeListedRecords(lines, out))
        return out.failure();
    if (exists) {
        if (const FileResult copied = copyRecordsFrom(log, lines.listedRecords(), out); !copied)
            return copied;
    }
    if (const FileResult committed = out.commit(); !committed)
        return committed;
    // The old log, still open here, went out of the directory with the rename; its room is
    // freed as it closes.
    if (exists)
        ReleaseInBackground(log);
    return FileResult::success();
}

} // namespace

namespace {

// Whether the editor's copy of the log holds every record it lists; it is made in the
// background for a large log, and the file can be cut shorter by another program before it
// is done.
FileResult checkCopy(const CallLogLines& lines)
{
    if (!lines.waitForRecords())
        return FileResult::failure(
            CallLogPath(), QStringLiteral("Another program cut it shorter or made it unreadable "
                                          "while the editor read it. Nothing was changed: close "
                                          "the editor and open it again."));
    return FileResult::success();
}

} // namespace

FileResult RewriteCallLog(CallLogLines& lines)
{
    if (const FileResult copied = checkCopy(lines); !copied)
        return copied;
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
    if (const FileResult copied = checkCopy(lines); !copied)
        return copied;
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
