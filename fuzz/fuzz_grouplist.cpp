// The installer's split of a group-list reply on arbitrary text.
#include "install/shellcommands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString reply = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList groups = vox::install::SplitGroupList(reply);
    if (groups.size() > reply.count(QLatin1Char('\n')))
        std::abort();
    for (const QString& group : groups)
        if (group.contains(QLatin1Char('\n')))
            std::abort();
    return 0;
}
