// The call log loader and the log line parser on arbitrary bytes: every whole record goes
// through its 72-character line, which holds no control character (so it never breaks),
// and back to the same 57 bytes; and the input read as text
// lines of any length is stored by the rewrite exactly as the lines parse by position, one
// 57-byte record a line.
#include "common/ansi.h"
#include "data/calllog.h"
#include "scratchdir.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vox::fuzz::EnterScratchDirectory();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype count = vox::CallRecordCount(bytes);
    for (qsizetype i = 0; i < count; ++i) {
        const vox::CallRecord record = vox::CallRecordAt(bytes, i);
        const QString line = vox::CallLogLine(record);
        if (line.size() != vox::kCallLogLineLength)
            std::abort();
        for (const QChar c : line) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                std::abort();
        }
        const QByteArrayView stored = bytes.sliced(i * vox::kCallRecordSize, vox::kCallRecordSize);
        if (vox::EncodeCallRecord(vox::ParseCallLogLine(line)) != stored)
            std::abort();
    }

    const QStringList lines = vox::fromAnsi(bytes).split(QLatin1Char('\n'));
    QByteArray expected;
    for (const QString& line : lines) {
        const vox::CallRecord record = vox::ParseCallLogLine(line);
        const QByteArray encoded = vox::EncodeCallRecord(record);
        if (encoded.size() != vox::kCallRecordSize ||
            encoded[0] != (line.isEmpty() ? ' ' : vox::toAnsi(line.right(1))[0]))
            std::abort();
        expected += encoded;
    }
    if (!vox::RewriteCallLog(lines))
        std::abort();
    QFile file(vox::kCallLogFile);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != expected)
        std::abort();
    return 0;
}
