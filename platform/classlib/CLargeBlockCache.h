// Large heap blocks kept for reuse after they are freed.
#pragma once

#include <cstddef>

// A block of a megabyte or more comes fresh from the system each time, and
// every 4 KB page of it costs a fault when first written: a frame-sized
// picture made and dropped for each frame of an export or each step of a
// drag spends more on those faults than on its pixels. Freed large blocks
// are kept, within a bound, for the next request of about their size. All
// functions are safe from any thread.
class CLargeBlockCache
{
public:
    static constexpr std::size_t kLargeBytes = std::size_t(1) << 20;
    static constexpr std::size_t kKeptBytes = std::size_t(192) << 20;

    // A block of at least nBytes (kLargeBytes or more); nullptr when the
    // heap has none.
    static void* Allocate(std::size_t nBytes);
    // Frees a block from Allocate or from the heap; false when p is not one
    // of Allocate's, and the caller frees it.
    static bool Release(void* p);
    // Frees every kept block.
    static void Trim();
    // Bytes held for reuse now.
    static std::size_t KeptBytes();
};
