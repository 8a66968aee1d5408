#include "common/hugepages.h"

#include <sys/mman.h>

namespace vox {

void AdviseHugePages(void* data, qsizetype size)
{
    constexpr quintptr kHugePage = quintptr(2) << 20;
    const quintptr start = (quintptr(data) + kHugePage - 1) & ~(kHugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace vox
