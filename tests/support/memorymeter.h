#pragma once

#include <QtGlobal>

namespace vox::test {

// How much more memory the process holds at its peak during a stretch of a test than at
// the stretch's start. Under AddressSanitizer it counts the heap exactly, through the
// sanitizer's allocation hooks (the resident set there is mostly the sanitizer's own);
// otherwise it reads the kernel's peak resident set, reset at the start where the kernel
// allows it (else the figure can only come out higher). One meter at a time.
class MemoryMeter
{
public:
    // Starts measuring.
    MemoryMeter();
    // Bytes held above the start, at the peak so far.
    qint64 peakGrowth() const;

private:
    qint64 m_start = 0;
};

} // namespace vox::test
