#include "objects/CDrawObject.h"

#include <vector>

#include "imaging/C2PassScale.h"

void CDrawObject::FitBitmapToBox(BOOL exact)
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty() || PackageLength > 0)
        return;
    const int w = Image.m_nWidth;
    const int h = Image.m_nHeight;
    BitmapWidth = w;
    BitmapHeight = h;
    const int targetWidth = Box.m_widthInt + Box.m_border2;
    const int targetHeight = BitmapAngle != 0 ? static_cast<int>(static_cast<double>(targetWidth) * h / w)
                                              : Box.m_heightInt + Box.m_border2;
    if (targetWidth < 1 || targetHeight < 1)
        return;
    const bool resample = exact ? (w != targetWidth || h != targetHeight) : (w > targetWidth || h > targetHeight);
    if (!resample)
        return;
    std::vector<BYTE> scaled(static_cast<size_t>(targetWidth) * targetHeight * 4);
    C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
    scaler.Scale(Image.GetBits(), static_cast<UINT>(w), static_cast<UINT>(h), scaled.data(),
                 static_cast<UINT>(targetWidth), static_cast<UINT>(targetHeight));
    Image.SetFromBGRA(scaled.data(), targetWidth, targetHeight);
    BitmapWidth = targetWidth;
    BitmapHeight = targetHeight;
    Render(0, nullptr, 0);
}
