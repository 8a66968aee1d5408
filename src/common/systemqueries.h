#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// What the About window tells about the machine: the operating mode, the free memory and
// whether a floating-point unit is there. The answers keep the Windows form the window was
// written for (flag bits and a byte count), so the window's texts follow from them alone.
namespace vox {

inline constexpr quint32 WF_ENHANCED = 0x0020; // protected, paged ("386 enhanced") mode
inline constexpr quint32 WF_80x87 = 0x0400;    // a math co-processor is present

class SystemQueries
{
public:
    virtual ~SystemQueries() = default;
    // The mode and co-processor flags (WF_ENHANCED, WF_80x87).
    virtual quint32 winFlags() const = 0;
    // The free memory in bytes.
    virtual quint64 freeSpace() const = 0;
};

// Linux: always protected and paged; the free memory is what the kernel reports as available
// to a new program (MemAvailable), the co-processor the CPU's floating-point unit.
class LinuxSystemQueries final : public SystemQueries
{
public:
    quint32 winFlags() const override;
    quint64 freeSpace() const override;
};

// The "MemAvailable:" figure of a /proc/meminfo text in bytes; 0 when it has none.
quint64 MemAvailableBytes(QByteArrayView meminfo);

// Whether a /proc/cpuinfo text reports a floating-point unit: the "fpu" flag of x86, the
// "fp" or "vfp" feature of ARM.
bool CpuInfoHasFpu(QByteArrayView cpuinfo);

} // namespace vox
