#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "fileio/PSDLayerRecord.h"
#include "platform/classlib/classlib.h"

// Writes a layered Photoshop document in the form older readers take: a
// three-channel merged picture, one image resource, names as short
// length-prefixed strings, transparency first in each layer, and every
// channel packed or raw, whichever is smaller.
class CPSDWrite4
{
public:
    CPSDWrite4() = default;
    virtual ~CPSDWrite4() = default;
    CPSDWrite4(const CPSDWrite4&) = delete;
    CPSDWrite4& operator=(const CPSDWrite4&) = delete;

    // bits: width x height pixels in the CDIBSection layout. Returns 1, -1
    // without writing when the file cannot be created, or 0 when a write
    // failed (the disk ran full); the file is then left to the caller. When
    // memory runs out, the file is closed and the exception passed on.
    int Write(LPCTSTR path, const BYTE* bits, int width, int height);

    // Plain PackBits: runs and literals of up to 128 bytes, no padding.
    // out needs room for 2 x length bytes. Returns the packed length.
    static int PackRow(const BYTE* row, int length, BYTE* out);
    // Packs every row of a top-down plane into out, one count per row.
    // Returns the packed bytes + 2 x height + 2.
    static ULONGLONG PackPlane(const BYTE* plane, int width, int height, BYTE* out, std::vector<UINT>& counts);
    static const char* GetBlendKey(int mode) { return PSDLayerRecord::BlendKey(mode); }

    CTypedPtrArray<CPtrArray, PSDLayerRecord*> m_layers;
    // Optional per-layer opacity (low byte) and visibility (0 hides).
    CUIntArray m_opacity;
    BOOL m_useOpacity = FALSE;
    CUIntArray m_visibility;
    BOOL m_useVisibility = FALSE;

private:
    void WriteHeader();
    void WriteImageResources();
    void WriteLayerAndMaskInfo();
    // Writes one plane packed when that is smaller and every row count fits
    // 16 bits, else raw; the packed length goes to the field at lengthAt.
    void WriteChannel(const BYTE* plane, int width, int height, long long lengthAt);
    void WriteMergedImage(const BYTE* bits);
    void WriteLayerName(const std::string& name);

    void Put(const void* bytes, size_t count);
    void PutLong(DWORD value);
    void PutShort(WORD value);
    long long Tell();
    void PatchLong(long long at, DWORD value);

    FILE* m_file = nullptr;
    bool m_failed = false;
    int m_width = 0;
    int m_height = 0;
    int m_layerCount = 0;
    // Left, top, width, height of each layer.
    std::vector<int> m_rects;
};
