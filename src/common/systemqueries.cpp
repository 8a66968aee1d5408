#include "common/systemqueries.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>

#include <sys/sysinfo.h>

namespace vox {
namespace {

// /proc files report a size of 0, so they are read to their end, not by their size.
QByteArray readProcFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint64 freeRamFromSysinfo()
{
    struct sysinfo info = {};
    if (sysinfo(&info) != 0)
        return 0;
    return quint64(info.freeram) * info.mem_unit;
}

// The words after the colon of the first line that begins with one of `keys`.
QByteArrayList cpuinfoWords(QByteArrayView cpuinfo, std::initializer_list<const char*> keys)
{
    const QByteArray text = cpuinfo.toByteArray();
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        for (const char* wanted : keys) {
            if (key == wanted)
                return line.mid(colon + 1).simplified().split(' ');
        }
    }
    return {};
}

} // namespace

quint64 MemAvailableBytes(QByteArrayView meminfo)
{
    const QByteArray text = meminfo.toByteArray();
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        // "MemAvailable:   12345678 kB": the kernel counts in KiB.
        const QByteArrayList parts = line.mid(13).simplified().split(' ');
        bool ok = false;
        const quint64 value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return 0;
        const bool kib = parts.value(1).compare("kB", Qt::CaseInsensitive) == 0;
        return kib ? value * 1024 : value;
    }
    return 0;
}

bool CpuInfoHasFpu(QByteArrayView cpuinfo)
{
    const QByteArrayList flags = cpuinfoWords(cpuinfo, {"flags"});
    if (flags.contains("fpu"))
        return true;
    const QByteArrayList features = cpuinfoWords(cpuinfo, {"Features", "features"});
    return features.contains("fp") || features.contains("vfp") || features.contains("vfpv3") ||
           features.contains("vfpv4");
}

quint32 LinuxSystemQueries::winFlags() const
{
    quint32 flags = WF_ENHANCED;
#if defined(__x86_64__) || defined(__aarch64__)
    // Both architectures have the floating-point unit built in.
    flags |= WF_80x87;
#else
    if (CpuInfoHasFpu(readProcFile("/proc/cpuinfo")))
        flags |= WF_80x87;
#endif
    return flags;
}

quint64 LinuxSystemQueries::freeSpace() const
{
    // Older kernels have no MemAvailable line; their free RAM is the nearest figure.
    const quint64 available = MemAvailableBytes(readProcFile("/proc/meminfo"));
    return available ? available : freeRamFromSysinfo();
}

} // namespace vox
