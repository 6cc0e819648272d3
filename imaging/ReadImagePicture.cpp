/*
 * Loads a picture with alpha requested and hands its pixels to the CDIBSection as tightly packed
 * four-byte or three-byte rows, converting to 24 bits when the loaded layout is neither.
 */
#include "imaging/ReadImagePicture.h"

#include "imaging/CISImageEx.h"
#include "platform/classlib/CMemoryGuard.h"

bool ReadImagePicture(const CString& path, int type, CDIBSection& picture, int page)
{
    // A picture too large for the memory left is a picture not read.
    return CMemoryGuard::Run(false, [&] {
        CISImageEx image;
        image.m_loadWithAlpha = true;
        if (image.LoadFile(path, type, page) != 0)
            return false;
        const CSize size = image.GetSize();
        if (size.cx <= 0 || size.cy <= 0)
            return false;
        if (image.HasAlpha() && image.GetRGBABits() != nullptr && image.BytesPerRow() == size.cx * 4) {
            picture.SetFromRGBA(image.GetRGBABits(), size.cx, size.cy);
            return true;
        }
        const BYTE* rgb = image.GetRGBBits();
        // Declared outside the branch because rgb may point into it until SetFromRGB has run.
        CISImageEx converted;
        // Padded rows are converted too: five pixels take 15 bytes packed, 16 padded.
        if (rgb == nullptr || image.BytesPerRow() != size.cx * 3) {
            if (image.CopyAs24(converted) != 0 || converted.GetBits() == nullptr)
                return false;
            rgb = converted.GetBits();
        }
        picture.SetFromRGB(rgb, size.cx, size.cy);
        return true;
    });
}
