// The settings reader on arbitrary bytes: it never crashes, and every value it reads is
// written so that it reads the same again. The same bytes taken as text for the path and the
// name (any character, line breaks and quotes included) come back from the file unchanged.
#include "data/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkReadsBack(const vox::Settings& settings)
{
    const QByteArray written = vox::SettingsFileBytes(settings, settings.SavedCardfileStamp);
    vox::Settings reread;
    if (!vox::ParseSettings(written, reread) || reread != settings)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vox::Settings settings;
    if (vox::ParseSettings(bytes, settings))
        checkReadsBack(settings);

    vox::Settings typed;
    typed.CardfilePath = QString::fromUtf8(bytes);
    typed.CardfileName = QString::fromLatin1(bytes);
    checkReadsBack(typed);
    return 0;
}
