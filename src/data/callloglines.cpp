#include "data/callloglines.h"

#include "common/recordfile.h"
#include "data/calllog.h"

#include <QFile>

#include <cstring>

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
        m_lines.push_back({quint32(i), Form::AsLoaded});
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

QByteArray CallLogLines::record(qsizetype index) const
{
    QByteArray bytes = fileRecord(m_lines[size_t(index)]).toByteArray();
    bytes[0] = mark(index);
    return bytes;
}

void CallLogLines::toggleMark(qsizetype index)
{
    Line& entry = m_lines[size_t(index)];
    if (mark(index) == 'X')
        entry.form = Form::Unmarked;
    else
        entry.form = entry.form == Form::AsLoaded ? Form::MarkedAsLoaded : Form::MarkedFromUnmarked;
}

void CallLogLines::removeLines(const std::vector<bool>& selected)
{
    Q_ASSERT(selected.size() == m_lines.size());
    size_t kept = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!selected[i])
            m_lines[kept++] = m_lines[i];
    }
    m_lines.resize(kept);
}

void CallLogLines::appendRecords(QByteArray& bytes) const
{
    // A line turned back into a record by position gives its record's own bytes (the
    // fields stand unchanged in characters 1-68) with the line's last character as mark.
    // Lines mostly follow their records in file order, so runs of records are copied whole
    // and only the marks of changed lines are put in afterwards.
    const qsizetype start = bytes.size();
    bytes.resize(start + count() * kCallRecordSize);
    char* out = bytes.data() + start;
    const char* file = m_file.constData();
    const size_t lines = m_lines.size();
    for (size_t first = 0; first < lines;) {
        size_t end = first + 1;
        while (end < lines && m_lines[end].recordIndex == m_lines[end - 1].recordIndex + 1)
            ++end;
        const size_t runBytes = (end - first) * kCallRecordSize;
        std::memcpy(out, file + size_t(m_lines[first].recordIndex) * kCallRecordSize, runBytes);
        for (size_t i = first; i < end; ++i) {
            if (m_lines[i].form != Form::AsLoaded)
                out[(i - first) * kCallRecordSize] = markOf(' ', m_lines[i].form);
        }
        out += runBytes;
        first = end;
    }
}

QByteArray CallLogLines::records() const
{
    QByteArray bytes;
    appendRecords(bytes);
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

// The whole records of "PHONE.LOG" from record `first` (from 0) on.
FileResult readRecordsFrom(qsizetype first, QByteArray& bytes)
{
    bytes.clear();
    QFile file(CallLogPath());
    if (!file.exists())
        return FileResult::success();
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(file);
    const qint64 start = qint64(first) * kCallRecordSize;
    const qint64 end = (file.size() / kCallRecordSize) * kCallRecordSize;
    if (end <= start)
        return FileResult::success();
    if (!file.seek(start))
        return FileResult::failure(file);
    bytes = file.read(end - start);
    if (bytes.size() != end - start)
        return FileResult::failure(file);
    return FileResult::success();
}

} // namespace

FileResult RewriteCallLog(CallLogLines& lines)
{
    QByteArray appended;
    if (const FileResult read = readRecordsFrom(lines.listedRecords(), appended); !read)
        return read;
    QByteArray bytes;
    bytes.reserve(lines.count() * kCallRecordSize + appended.size());
    lines.appendRecords(bytes);
    bytes += appended;
    const FileResult written = WriteWholeFile(CallLogPath(), bytes);
    if (written)
        lines.setListedRecords(lines.count());
    return written;
}

} // namespace vox
