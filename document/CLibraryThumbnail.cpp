/*
 * Composites objects into a square bitmap, scales that to the thumbnail size, reorders the pixels
 * and saves them. Write takes the picture's side from the area's width alone, so callers should
 * pass a rectangle that Square has already evened out.
 */
#include "document/CLibraryThumbnail.h"

#include <cstdlib>

#include "document/CZelkoraDoc.h"
#include "imaging/C2PassScale.h"
#include "imaging/CDIBSection.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"

CRect CLibraryThumbnail::Square(const CRect& area)
{
    CRect square = area;
    const int grow = std::abs(square.Width() - square.Height());
    // A 30 x 45 area has grow 15: 7 go to the left and 8 to the right, giving 45 x 45.
    if (square.Width() < square.Height())
        square.InflateRect(grow / 2, 0, grow - grow / 2, 0);
    else
        square.InflateRect(0, grow / 2, 0, grow - grow / 2);
    return square;
}

UINT32 CLibraryThumbnail::Write(const CString& path, const std::vector<CDrawObject*>& objects, const CRect& area,
                                bool checker)
{
    const int side = area.Width();
    CDIBSection picture;
    picture.Create(side, side);
    picture.FillOpaque(RGB(255, 255, 255));
    if (checker)
        picture.FillChecker(10, 10);
    CZelkoraDoc document;
    for (CDrawObject* object : objects)
        document.CompositeObjectAt(picture, object, area.left, 0, side, side, area.bottom);

    std::vector<BYTE> scaled(static_cast<size_t>(kSize) * kSize * 4);
    C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
    scaler.Scale(picture.GetBits(), static_cast<UINT>(side), static_cast<UINT>(side), scaled.data(), kSize, kSize);
    // Bottom-up BGRA to top-down RGB.
    std::vector<BYTE> rgb(static_cast<size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Row 0 of the result comes from row 49 of the scaled picture. Bytes 2, 1, 0 are taken
            // in that order and the fourth is dropped.
            const BYTE* s = &scaled[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
            BYTE* d = &rgb[(static_cast<size_t>(y) * kSize + x) * 3];
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    CISImageEx image;
    const UINT32 set = image.SetRGB(rgb.data(), kSize, kSize);
    // An error here returns before SaveFile is called.
    if (set != 0)
        return set;
    return image.SaveFile(path, CISImageEx::typeBMP);
}
