#include "memorymeter.h"

#include <QFile>

#include <algorithm>
#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define VOX_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOX_HEAP_HOOKS 1
#endif
#endif

#ifdef VOX_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace vox::test {
namespace {

#ifdef VOX_HEAP_HOOKS

// The sanitizer calls plain functions for every allocation, so the count lives here; it
// only ever moves by the sizes of blocks, so it is right whenever the blocks were made.
std::atomic<qint64> g_heapBytes{0};
std::atomic<qint64> g_peakBytes{0};

void onAllocation(const volatile void*, size_t size)
{
    const qint64 now =
        g_heapBytes.fetch_add(qint64(size), std::memory_order_relaxed) + qint64(size);
    qint64 peak = g_peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !g_peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void onRelease(const volatile void* block)
{
    g_heapBytes.fetch_sub(qint64(__sanitizer_get_allocated_size(block)), std::memory_order_relaxed);
}

void installHooks()
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;
    if (!installed)
        qFatal("the allocation hooks could not be installed");
}

#else

// A "VmHWM:" or "VmRSS:" figure of /proc/self/status, in bytes.
qint64 statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

#endif

} // namespace

MemoryMeter::MemoryMeter()
{
#ifdef VOX_HEAP_HOOKS
    installHooks();
    m_start = g_heapBytes.load();
    g_peakBytes.store(m_start);
#else
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5"); // resets the peak resident set to the current one
    m_start = statusBytes("VmRSS:");
#endif
}

qint64 MemoryMeter::peakGrowth() const
{
#ifdef VOX_HEAP_HOOKS
    return std::max<qint64>(0, g_peakBytes.load() - m_start);
#else
    return std::max<qint64>(0, statusBytes("VmHWM:") - m_start);
#endif
}

} // namespace vox::test
