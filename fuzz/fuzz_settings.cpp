// The settings reader on arbitrary bytes: it never crashes, and what it reads it writes so
// that it reads the same again, for every value the six-line form can carry (a text on one
// line that has no double quote, or that needs no quotes: no comma, no blank at either end, no double quote to open it).
#include "data/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool fitsALine(const QString& text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return false;
    // Without a double quote of its own a text is written in quotes when it needs them.
    if (!text.contains(QLatin1Char('"')))
        return true;
    return !text.contains(QLatin1Char(',')) && !text.startsWith(QLatin1Char('"')) &&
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
