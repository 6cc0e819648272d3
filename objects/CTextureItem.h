#pragma once
#include <vector>

#include "platform/classlib/classlib.h"

// One cached texture picture of the texture bank: 24-bit pixels (R, G, B,
// rows top first, no padding) under a lower-case key and a category tag
// ("TXT", "SKN", "BUM", "BRS", "PPR", "TR"; empty for textures made from a
// bitmap).
//
// Record: string key, int width, int height, int byte count L (= width x
// height x 3), L pixel bytes, int 0 (-1 ends the item here with an empty
// category), string category, int -1. A record whose sizes disagree fails
// with the archive's exception; the pixels are read in slices, so a damaged
// count costs no more memory than the data present.
class CTextureItem : public CObject
{
    DECLARE_SERIAL(CTextureItem)
public:
    CTextureItem();
    ~CTextureItem() override;

    void Serialize(CArchive& ar) override;

    // Reads an image file into the pixels; FALSE when it cannot be read.
    BOOL LoadFile(const CString& path);
    // Copies a 32-bit bottom-up picture (B, G, R, A), dropping alpha.
    void SetFrom32(const BYTE* bits, int width, int height);

    CString TextureKey;
    CString Category;
    std::vector<BYTE> Pixels;
    int Width;
    int Height;
    int Used;

private:
    BOOL ReadImage(const CString& path, int type);
    BOOL ReadGif(const CString& path);
};
