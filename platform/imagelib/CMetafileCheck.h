#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// Walks the records of a Windows metafile (16-bit records, WMF) or of an
// enhanced metafile (EMF) before anything plays them. A file is sound when
// its header agrees with its records, every record lies inside the file, the
// chain ends with the end record, and every count and bitmap a record names
// fits inside that record. The system's players trust all of this; a damaged
// file is refused here instead.
class CMetafileCheck
{
public:
    // The most pixels a bitmap inside a record may describe (32 M; 4 M when
    // run-length encoded, as its pixels are not present in the file).
    static constexpr uint64_t kMaxBitmapPixels = uint64_t(1) << 25;
    static constexpr uint64_t kMaxPackedBitmapPixels = uint64_t(1) << 22;

    // `bytes` starts at the standard header (after any placeable header).
    // With `slots`, every object a record creates, selects or deletes must
    // name a slot of the header's object table (the system's player does not
    // look).
    static bool IsSoundWmf(const BYTE* bytes, size_t size, bool slots);
    static bool IsSoundEmf(const BYTE* bytes, size_t size);
    // Some writers (Inkscape among them) count a placeable header of 22 bytes
    // in the standard header's word count, which then is the whole file's:
    // `bytes` (the whole file) gets the metafile's own count back.
    static void FitPlaceableWmfSize(BYTE* bytes, size_t size);

    // A bitmap info block and its pixels: `info` bytes for the header and
    // colour table and `bits` bytes for the pixels; a packed bitmap has both
    // in one block of `info` bytes.
    static bool IsSoundBitmap(const BYTE* header, size_t info, size_t bits, bool packed, bool paletteIndices);
};
