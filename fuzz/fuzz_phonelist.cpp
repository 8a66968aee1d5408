// The phone list loader on arbitrary bytes: every whole record decodes and encodes back to
// the same 41 bytes, and its list line splits back into the same fields.
#include "data/phonelist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<vox::PhoneEntry> entries = vox::DecodePhoneEntries(bytes);
    if (entries.size() != qsizetype(size) / vox::kPhoneRecordSize)
        std::abort();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArrayView record = bytes.sliced(i * vox::kPhoneRecordSize,
                                                   vox::kPhoneRecordSize);
        if (vox::EncodePhoneEntry(entries[i]) != record)
            std::abort();
        for (bool byNumber : {false, true}) {
            const QString line = vox::PhoneListLine(entries[i], byNumber);
            if (line.size() != vox::kPhoneListLineLength ||
                vox::PhoneListLineName(line, byNumber) != entries[i].Name ||
                vox::PhoneListLineNumber(line, byNumber) != entries[i].Number)
                std::abort();
        }
    }
    return 0;
}
