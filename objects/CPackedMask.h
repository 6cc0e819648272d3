#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

// A mask's bytes as runs: a shape's mask is long stretches of 0 and 255 with
// a few edge bytes between, so the packed form is a small fraction of the
// plain one and unpacks at the speed of a memset.
//
// The packed bytes are items, each a count n (7 bits a byte, low bits first,
// the last byte below 128) shifted left by one, whose low bit says which kind
// follows: 1, one byte that repeats n times; 0, n bytes as they stand.
class CPackedMask
{
public:
    static std::vector<BYTE> Pack(const BYTE* bytes, size_t size);
    // Unpacks into exactly `size` bytes at `out`; false when the packed bytes
    // do not make exactly that many.
    static bool Unpack(const std::vector<BYTE>& packed, BYTE* out, size_t size);
};
