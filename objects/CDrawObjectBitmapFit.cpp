/*
 * Resamples a bitmap object's picture to suit its box, or loads it again from its source file.
 * FitBitmapToBox compares Image with the box's outer size and, for a turned picture, takes the
 * target from TurnedPictureSize. UpdateFromOriginal reads SourceFile, cuts out the part given by
 * SourceCrop and does not fit the result to the box. Both set BitmapWidth and BitmapHeight again
 * whenever they replace Image, so the fields keep matching its real size.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "imaging/C2PassScale.h"
#include "imaging/CGIFCodec.h"
#include "imaging/CISImageEx.h"
#include "imaging/ReadImagePicture.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

// The picture's size when it is turned by `degrees` inside an outer box of
// boxWidth x boxHeight: it keeps its proportions and its turned bounds meet
// the box. `fits` is set when the picture already fills the box to within a
// pixel, so it keeps its own pixels.
void TurnedPictureSize(int w, int h, int degrees, double boxWidth, double boxHeight, int& width, int& height,
                       bool& fits)
{
    const double turn = degrees * 3.141592653589793 / 180;
    const double c = std::fabs(std::cos(turn));
    const double s = std::fabs(std::sin(turn));
    // Size of the upright rectangle around the turned picture: 200 x 100 at 90 degrees measures
    // 100 x 200. In a box of 50 x 100 the scale is then 0.5, and the picture becomes 100 x 50
    // before turning.
    const double boundsWidth = w * c + h * s;
    const double boundsHeight = w * s + h * c;
    fits = std::fabs(boundsWidth - boxWidth) <= 1 && std::fabs(boundsHeight - boxHeight) <= 1;
    const double scale = std::min(boxWidth / boundsWidth, boxHeight / boundsHeight);
    width = std::max(1, static_cast<int>(std::lround(w * scale)));
    height = std::max(1, static_cast<int>(std::lround(h * scale)));
}

} // namespace

void CDrawObject::FitBitmapToBox(BOOL exact)
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty() || PackageLength > 0)
        return;
    const int w = Image.m_nWidth;
    const int h = Image.m_nHeight;
    BitmapWidth = w;
    BitmapHeight = h;
    const int outerWidth = Box.m_widthInt + Box.m_border2;
    const int outerHeight = Box.m_heightInt + Box.m_border2;
    if (outerWidth < 1 || outerHeight < 1)
        return;
    int targetWidth = outerWidth;
    int targetHeight = outerHeight;
    // An exact fit resamples on any difference, otherwise only when a side is too large. Either
    // way an unturned picture takes the box's full size: 300 x 50 in a box of 200 x 100 becomes
    // 200 x 100.
    bool resample = exact ? (w != targetWidth || h != targetHeight) : (w > targetWidth || h > targetHeight);
    if (BitmapAngle != 0) {
        // A turned picture is drawn turned into its box: measure it against
        // the box it turns into, never the box's width alone.
        bool fits = false;
        TurnedPictureSize(w, h, BitmapAngle, Box.m_width + Box.m_border2, Box.m_height + Box.m_border2, targetWidth,
                          targetHeight, fits);
        resample = !fits && (exact ? (w != targetWidth || h != targetHeight) : (w > targetWidth || h > targetHeight));
    }
    if (!resample)
        return;
    // Scaled into a separate buffer, because the scaler still reads Image while it writes.
    std::vector<BYTE> scaled(static_cast<size_t>(targetWidth) * targetHeight * 4);
    C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
    scaler.Scale(Image.GetBits(), static_cast<UINT>(w), static_cast<UINT>(h), scaled.data(),
                 static_cast<UINT>(targetWidth), static_cast<UINT>(targetHeight));
    Image.SetFromBGRA(scaled.data(), targetWidth, targetHeight);
    BitmapWidth = targetWidth;
    BitmapHeight = targetHeight;
    Render(0, nullptr, 0);
}

namespace {

// A GIF file's first picture, opaque.
bool ReadGifPicture(const CString& path, CDIBSection& picture)
{
    // The length counts the closing zero, as -1 is passed for the source length. The codec takes a
    // narrow path, hence the conversion.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    std::string ansi(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, path, -1, ansi.data(), length, nullptr, nullptr);
    CGIFCodec codec;
    int width = 0, height = 0;
    COLORREF transparent = 0;
    // The block belongs to this function, so it is unlocked and freed whether or not the picture
    // was usable, and only after SetFromRGB has read it.
    HGLOBAL block = codec.ReadGIF(ansi.c_str(), &width, &height, &transparent);
    if (block == nullptr)
        return false;
    const BYTE* rgb = static_cast<const BYTE*>(::GlobalLock(block));
    const bool ok = rgb != nullptr && width > 0 && height > 0;
    if (ok)
        picture.SetFromRGB(rgb, width, height);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    return ok;
}

} // namespace

// Loads into a local picture first, so a missing or unreadable file returns FALSE with the old
// Image intact.
BOOL CDrawObject::UpdateFromOriginal(BOOL render)
{
    if (Type != OBJ_BITMAPC || SourceFile.IsEmpty() || !FileExists(SourceFile))
        return FALSE;
    CWaitCursor wait;
    CString ending = SourceFile.Right(4);
    ending.MakeUpper();
    CDIBSection picture;
    if (ending == L".GIF") {
        if (!ReadGifPicture(SourceFile, picture)) {
            CUserPrompt::Ask(L"Error loading GIF");
            return FALSE;
        }
    } else {
        // Files ending in .REF are read as PNG; for the rest the type is left open.
        const int type = ending == L".REF" ? CISImageEx::typePNG : CISImageEx::typeUnknown;
        if (!ReadImagePicture(SourceFile, type, picture)) {
            CUserPrompt::Ask(L"Image Load Error");
            return FALSE;
        }
    }
    Image.CopyFrom(&picture);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;

    // SourceCrop holds left, top, right and bottom in ten-thousandths of the picture, so 10000 is
    // the far edge.
    for (int& edge : SourceCrop)
        edge = std::min(edge, 10000);
    // A crop without width or height would leave no picture, so it is reset to the whole.
    if (SourceCrop[2] == SourceCrop[0] || SourceCrop[3] == SourceCrop[1]) {
        static const int kWhole[4] = {0, 0, 10000, 10000};
        std::copy(kWhole, kWhole + 4, SourceCrop);
    }
    if (!Image.IsEmpty() && (SourceCrop[2] - SourceCrop[0] != 10000 || SourceCrop[3] - SourceCrop[1] != 10000)) {
        // 64-bit sizes keep the products from overflowing, which an int would do at 10000 times a
        // width above 214748. For a width of 800, a crop from 2500 to 7500 gives columns 200 to
        // 600.
        const long long w = Image.m_nWidth;
        const long long h = Image.m_nHeight;
        CRect rect(static_cast<int>(SourceCrop[0] * w / 10000), static_cast<int>(SourceCrop[1] * h / 10000),
                   static_cast<int>(SourceCrop[2] * w / 10000), static_cast<int>(SourceCrop[3] * h / 10000));
        Image.CropFrom(&Image, rect);
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    if (render)
        Render(0, nullptr, 0);
    return TRUE;
}
