// The settings reader on arbitrary bytes: it never crashes and what it reads it can write.
#include "data/settings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vox::Settings settings;
    if (vox::ParseSettings(bytes, settings))
        (void)vox::SettingsFileBytes(settings, settings.SavedCardfileStamp);
    return 0;
}
