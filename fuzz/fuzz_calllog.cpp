// The call log loader and the log line parser on arbitrary bytes: every whole record goes
// through its 72-character line, which holds no control character (so it never breaks),
// and back to the same 57 bytes; the log editor lists the same lines and stores an
// unchanged list as the file's whole records, byte for byte; and the input read as text
// lines of any length parses by position into 57-byte records whose mark is the line's
// last character.
#include "common/ansi.h"
#include "data/calllog.h"
#include "data/callloglines.h"
#include "scratchdir.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkRecordLines(QByteArrayView bytes)
{
    const qsizetype count = vox::CallRecordCount(bytes);
    for (qsizetype i = 0; i < count; ++i) {
        const QString line = vox::CallLogLine(vox::CallRecordAt(bytes, i));
        check(line.size() == vox::kCallLogLineLength);
        for (const QChar c : line)
            check(c.unicode() >= 0x20 && c.unicode() != 0x7F);
        const QByteArrayView stored = bytes.sliced(i * vox::kCallRecordSize, vox::kCallRecordSize);
        check(vox::EncodeCallRecord(vox::ParseCallLogLine(line)) == stored);
    }
}

QByteArray fileBytes()
{
    QFile file(vox::kCallLogFile);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void checkEditorList(QByteArrayView bytes)
{
    {
        QFile file(vox::kCallLogFile);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes.data(), bytes.size()) == bytes.size());
    }
    vox::CallLogLines lines;
    check(vox::FillLogEditor(lines).ok());
    const qsizetype count = vox::CallRecordCount(bytes);
    check(lines.count() == count);
    for (qsizetype i = 0; i < count; ++i)
        check(lines.line(i) == vox::CallLogLine(vox::CallRecordAt(bytes, i)));
    check(vox::RewriteCallLog(lines).ok());
    check(fileBytes() == bytes.first(count * vox::kCallRecordSize));
}

void checkTextLines(QByteArrayView bytes)
{
    for (const QString& line : vox::fromAnsi(bytes).split(QLatin1Char('\n'))) {
        const QByteArray encoded = vox::EncodeCallRecord(vox::ParseCallLogLine(line));
        check(encoded.size() == vox::kCallRecordSize);
        check(encoded[0] == (line.isEmpty() ? ' ' : vox::toAnsi(line.right(1))[0]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vox::fuzz::EnterScratchDirectory();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRecordLines(bytes);
    checkEditorList(bytes);
    checkTextLines(bytes);
    return 0;
}
