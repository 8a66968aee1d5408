#pragma once

#include <QtGlobal>

namespace vox {

// Asks the kernel to back the whole 2 MiB pages within [data, data + size) with huge pages
// where it can: a block of tens of megabytes then costs a few dozen page faults instead of
// thousands, and work that reaches all over it misses the address cache far less often.
// Only worth it for blocks of several megabytes; a no-op for smaller ones.
void AdviseHugePages(void* data, qsizetype size);

} // namespace vox
