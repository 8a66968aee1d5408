// The call log loader and the log line parser on arbitrary bytes: every whole record goes
// through its 72-character line and back to the same 57 bytes, and any text parses as a
// line without harm.
#include "common/ansi.h"
#include "data/calllog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype count = vox::CallRecordCount(bytes);
    for (qsizetype i = 0; i < count; ++i) {
        const vox::CallRecord record = vox::CallRecordAt(bytes, i);
        const QString line = vox::CallLogLine(record);
        if (line.size() != vox::kCallLogLineLength)
            std::abort();
        const QByteArrayView stored = bytes.sliced(i * vox::kCallRecordSize, vox::kCallRecordSize);
        if (vox::EncodeCallRecord(vox::ParseCallLogLine(line)) != stored)
            std::abort();
    }
    (void)vox::EncodeCallRecord(vox::ParseCallLogLine(vox::fromAnsi(bytes)));
    return 0;
}
