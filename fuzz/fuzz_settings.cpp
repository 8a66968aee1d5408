// The settings reader on arbitrary bytes: it never crashes, and what it reads it writes so
// that it reads the same again, for every value the six-line form can carry (a text with no
// comma or line end, no blank at either end, not opening with a double quote).
#include "data/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool fitsALine(const QString& text)
{
    return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('\r')) &&
           !text.contains(QLatin1Char('\n')) && !text.startsWith(QLatin1Char('"')) &&
           !text.startsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char(' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vox::Settings settings;
    if (!vox::ParseSettings(bytes, settings))
        return 0;
    const QByteArray written = vox::SettingsFileBytes(settings, settings.SavedCardfileStamp);
    if (!fitsALine(settings.SavedCardfileStamp) || !fitsALine(settings.CardfilePath) ||
        !fitsALine(settings.CardfileName) || !fitsALine(settings.DialPrefix))
        return 0;
    vox::Settings reread;
    if (!vox::ParseSettings(written, reread) || reread != settings)
        std::abort();
    return 0;
}
