#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace vox {

// The most threads one piece of work is spread over: past this the memory, not the
// processors, sets the pace on the machines the dialer runs on.
inline constexpr unsigned kMostThreads = 8;

// Runs work(i) for every i below `count`, on up to kMostThreads threads (this one among
// them), each taking the next i as it is done with one. The calls share nothing the caller
// does not give them; when no more threads can be had, those started and this one do the
// rest.
template <typename Work> void InParallel(size_t count, const Work& work)
{
    const unsigned threads =
        std::min<unsigned>({unsigned(std::min<size_t>(count, kMostThreads)),
                            std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> helpers;
    try {
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one do the rest.
    }
    run();
}

// How many ranges of `rangeSize` items `size` items make, the last one perhaps shorter.
inline size_t RangeCount(size_t size, size_t rangeSize)
{
    return (size + rangeSize - 1) / rangeSize;
}

// Runs work(range, first, last) for each range of `rangeSize` of `size` items (its items
// first to last - 1), as InParallel runs its calls: a thread's share of a long piece of work.
template <typename Work> void InParallelRanges(size_t size, size_t rangeSize, const Work& work)
{
    InParallel(RangeCount(size, rangeSize), [&](size_t range) {
        const size_t first = range * rangeSize;
        work(range, first, std::min(size, first + rangeSize));
    });
}

} // namespace vox
