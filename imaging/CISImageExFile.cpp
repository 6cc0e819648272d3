// Reading and writing image files by file-type code.
#include "imaging/CISImageEx.h"

#include "imaging/CPictureLimits.h"
#include "platform/classlib/CAtomicFile.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "platform/classlib/CMemoryGuard.h"

namespace {

// The largest pixel aspect a TIFF's resolutions may ask to correct.
constexpr double kMaxTiffAspect = 16;

// Closes a library source on every path.
class SourceCloser
{
public:
    explicit SourceCloser(HISSRC source) : m_source(source) {}
    ~SourceCloser()
    {
        if (m_source)
            _is6_CloseSource(m_source);
    }
    // Two copies would close the same handle twice.
    SourceCloser(const SourceCloser&) = delete;
    SourceCloser& operator=(const SourceCloser&) = delete;

private:
    HISSRC m_source;
};

// Cuts toward zero without rounding, so 299.7 gives 299.
int WholeNumber(double value)
{
    return static_cast<int>(std::trunc(value));
}

// Reduced-size JPEG decoding: the largest power-of-two step that keeps the
// picture above the target in both directions.
UINT32 DecodeDenominator(int targetWidth, int targetHeight, UINT32 width, UINT32 height)
{
    // Without a target in both directions the picture is decoded at full size.
    if (targetWidth <= 0 || targetHeight <= 0)
        return 1;
    // Signed 64-bit copies keep the int targets and UINT32 sizes from being compared as unsigned.
    const long long tw = targetWidth, th = targetHeight, w = width, h = height;
    // For a 2000 x 1600 picture and a 200 x 150 target, the eighths are 250 and 200, both larger,
    // so the answer is 8. A target width of 250 is not below 250, so it falls to the 4 step, where
    // 250 is below 500.
    if (tw < w / 8 && th < h / 8)
        return 8;
    if (tw < w / 4 && th < h / 4)
        return 4;
    if (tw < w / 2 && th < h / 2)
        return 2;
    return 1;
}

} // namespace

// Looks up the text from the last dot on in a fixed table, ignoring case. It yields only the plain
// type of a format; the variants by depth come from GetFileTypeFromSource.
int CISImageEx::GetFileTypeFromExtension(LPCTSTR path)
{
    if (!path)
        return typeUnknown;
    const wchar_t* dot = wcsrchr(path, L'.');
    if (!dot)
        return typeUnknown;
    static const struct
    {
        LPCTSTR ext;
        int type;
    } table[] = {
        {L".bmp", typeBMP},  {L".wbmp", typeWBMP}, {L".wbm", typeWBMP},  {L".tga", typeTGA}, {L".jpeg", typeJPEG},
        {L".jpg", typeJPEG}, {L".tif", typeTIFF},  {L".tiff", typeTIFF}, {L".pcx", typePCX}, {L".gif", typeGIF},
        {L".png", typePNG},  {L".wmf", typeWMF},   {L".emf", typeEMF},   {L".psd", typePSD},
    };
    for (const auto& entry : table) {
        if (_wcsicmp(dot, entry.ext) == 0)
            return entry.type;
    }
    return typeUnknown;
}

// Works in two steps: the library's guess names the format, then a header query for that format
// picks the variant whose depth fits the file. ReadByType later uses the variant to choose the
// depth it asks for. A failing header query leaves the plain type.
int CISImageEx::GetFileTypeFromSource(HISSRC source, LPCTSTR path)
{
    int type = typeUnknown;
    switch (_is6_GuessFileType(source)) {
    case IS_FILETYPE_BMP:
        type = typeBMP;
        break;
    case IS_FILETYPE_GIF:
        type = typeGIF;
        break;
    case IS_FILETYPE_JPG:
        type = typeJPEG;
        break;
    case IS_FILETYPE_PNG:
        type = typePNG;
        break;
    case IS_FILETYPE_PCX:
        type = typePCX;
        break;
    case IS_FILETYPE_TIFF:
        type = typeTIFF;
        break;
    case IS_FILETYPE_WMF:
        type = typeWMF;
        break;
    case IS_FILETYPE_EMF:
        type = typeEMF;
        break;
    case IS_FILETYPE_PSD:
        type = typePSD;
        break;
    case IS_FILETYPE_WBMP:
        type = typeWBMP;
        break;
    case IS_FILETYPE_TGA:
        type = typeTGA;
        break;
    case IS_FILETYPE_PCD:
        type = typePCD;
        break;
    default:
        // The extension counts only when the guess is none of the formats above.
        type = (path && *path) ? GetFileTypeFromExtension(path) : typeUnknown;
        break;
    }

    // The header queries read from the start, and the guess may have moved the position.
    _is6_Seek(source, 0, 0);
    UINT32 w = 0, h = 0, bits = 0;
    switch (type) {
    case typeJPEG:
        if (_is6_GetJPGDims(source, &w, &h, &bits, nullptr) && bits <= 8)
            type = typeJPEGGray;
        break;
    case typeBMP:
        if (_is6_GetBMPDims(source, &w, &h, &bits, nullptr)) {
            // Depths of 2 to 8 share the 8-bit variant, so a 4-bit file is read at one byte a
            // pixel; 16, 24 and 32 bits stay typeBMP.
            if (bits == 1)
                type = typeBMP1;
            else if (bits >= 2 && bits <= 8)
                type = typeBMP8;
        }
        break;
    case typePCX:
        if (_is6_GetPCXDims(source, &w, &h, &bits) && bits <= 8)
            type = typePCX8;
        break;
    case typePNG: {
        UINT32 colorType = 0, interlaced = 0;
        if (_is6_GetPNGDims(source, &w, &h, &bits, &colorType, &interlaced, nullptr)) {
            // The order matters. Colour type 6 is RGB with alpha, but at 16 bits a channel it
            // fails this test and ends as plain typePNG through bits > 8. Types 3 and 0, palette
            // and grey, become typePNG8 at 2, 4 or 8 bits, while 1 bit is taken out before them.
            if (bits == 8 && colorType == 6)
                type = typePNGRGBA;
            else if (bits == 1)
                type = typePNG1;
            else if (bits > 8)
                type = typePNG;
            else if (colorType == 3 || colorType == 0)
                type = typePNG8;
            else
                type = typePNG;
        }
        break;
    }
    case typeTIFF:
        if (_is6_GetTIFFDims(source, 0, &w, &h, &bits, nullptr)) {
            if (bits == 32)
                type = typeTIFF32;
            else if (bits == 1)
                type = typeTIFF1;
            else if (bits >= 2 && bits <= 8)
                type = typeTIFF8;
        }
        break;
    case typeTGA:
        if (_is6_GetTGADims(source, &w, &h, &bits)) {
            if (bits == 32)
                type = typeTGA32;
            else if (bits <= 8)
                type = typeTGA8;
        }
        break;
    case typePSD:
        if (_is6_GetPSDDims(source, &w, &h, &bits) && bits <= 2)
            type = typePSD8;
        break;
    default:
        break;
    }
    return type;
}

// A file that cannot be opened gives typeUnknown, the same answer as an unrecognised one.
int GuessImageFileType(LPCTSTR path)
{
    HISSRC source = _is6_OpenFileSourceW(path);
    if (!source)
        return CISImageEx::typeUnknown;
    const int type = CISImageEx::GetFileTypeFromSource(source, path);
    _is6_CloseSource(source);
    return type;
}

// Drops the current picture first, so a failed load does not leave the old one behind. Metafiles
// are read by path; the other types go through an open source and ReadByType. With typeUnknown the
// type is found from the file before that.
UINT32 CISImageEx::LoadFile(LPCTSTR path, int type, int tiffPage)
{
    Free();
    if (!path || !*path)
        return IS_ERR_FILEOPEN;

    if (type == typeUnknown) {
        HISSRC source = _is6_OpenFileSourceW(path);
        if (!source)
            return IS_ERR_BADPARAM;
        type = GetFileTypeFromSource(source, path);
        _is6_CloseSource(source);
        if (type == typeUnknown)
            return IS_ERR_BADPARAM;
    }

    if (type == typeWMF || type == typeEMF) {
        UINT32 w = 0, h = 0;
        HGLOBAL block = _is6_ReadMetafile(path, &w, &h, 100, 100);
        // Taken at once, before another call can change the library's last error.
        const UINT32 err = _is6_GetLastError();
        AdoptGlobal(block, static_cast<int>(w), static_cast<int>(h), 24);
        m_fileType = type;
        m_fileName = path;
        m_tiffPage = 0;
        return err;
    }

    HISSRC source = _is6_OpenFileSourceW(path);
    if (!source)
        return _is6_GetLastError();
    // From here on each return closes the source.
    SourceCloser closer(source);
    // Set before the read, because ReadByType and ReadResolution take the page from this member.
    if (type == typeTIFF || type == typeTIFF8 || type == typeTIFF32 || type == typeTIFF1)
        m_tiffPage = tiffPage;
    // IS_ERR_MEM is also the guard's result when memory runs out, so the test below covers both
    // that and a library reader reporting it.
    const UINT32 err = CMemoryGuard::Run(UINT32(IS_ERR_MEM), [&] { return ReadByType(source, type); });
    if (err == IS_ERR_MEM)
        Free();
    // Stored after the possible Free and whatever the result, so a failed read still leaves the
    // name set.
    m_fileName = path;
    return err;
}

// Rewinds the source, lets one library reader decode it at the depth the type stands for, and
// adopts the returned block together with palette and resolution. The picture is then converted to
// 32 bits when m_loadWithAlpha is set and to 24 bits otherwise. The returned error is the reader's
// own.
UINT32 CISImageEx::ReadByType(HISSRC source, int type)
{
    if (m_loadWithAlpha && type == typePNG)
        type = typePNGRGBA;

    UINT32 err = IS_ERR_OK;
    int transparentIndex = -1;
    // Codes above typeGIF read nothing and leave err at IS_ERR_OK; a type with a reader case below
    // has to be numbered at or under typeGIF.
    if (type <= typeGIF) {
        HGLOBAL block = nullptr;
        UINT32 w = 0, h = 0;
        int bpp = 24;
        bool palette = false; // fetch the file's palette after the read
        BOOL (*paletteQuery)(HISSRC, RGBQUAD*, UINT32*) = nullptr;
        UINT32 paletteCount = 0;
        _is6_Seek(source, 0, 0);
        switch (type) {
        case typeJPEG: {
            UINT32 fw = 0, fh = 0, bits = 0;
            // The size is needed before decoding to choose the reduction. If both values stay 0,
            // no reduction test passes and the picture is read in full.
            _is6_GetJPGDims(source, &fw, &fh, &bits, nullptr);
            _is6_Seek(source, 0, 0);
            _is6_SetJPGDCTScaleFactors(1, DecodeDenominator(m_decodeWidth, m_decodeHeight, fw, fh));
            block = _is6_ReadJPG(source, &w, &h, 24, 0);
            err = _is6_GetLastError();
            // The scale is a library setting that outlives the read: without the reset a later
            // grey JPEG, which sets no scale, would come out reduced too. The saved error is then
            // put back for the common check after the switch.
            _is6_SetJPGDCTScaleFactors(1, 1);
            _is6_SetLastError(err);
            break;
        }
        case typeJPEGGray:
            block = _is6_ReadJPG(source, &w, &h, 8, 0);
            bpp = 8;
            // Grey pixels are stored as indices, so entry i is the grey of value i.
            for (int i = 0; i < 256; ++i) {
                const BYTE v = static_cast<BYTE>(i);
                m_palette[i] = RGBQUAD{v, v, v, v};
            }
            paletteCount = 256;
            break;
        case typeBMP:
            block = _is6_ReadBMP(source, &w, &h, 24, 0);
            break;
        case typeBMP8:
        case typeBMP1:
            bpp = type == typeBMP1 ? 1 : 8;
            block = _is6_ReadBMP(source, &w, &h, bpp, 0);
            palette = true;
            paletteQuery = _is6_GetBMPPalette;
            break;
        case typePCX:
            block = _is6_ReadPCX(source, &w, &h, 24, 0);
            break;
        case typePCX8:
            bpp = 8;
            block = _is6_ReadPCX(source, &w, &h, 8, 0);
            palette = true;
            paletteQuery = _is6_GetPCXPalette;
            break;
        case typePNG:
            block = _is6_ReadPNG(source, &w, &h, 24, 0);
            break;
        case typePNGRGBA:
            bpp = 32;
            block = _is6_ReadPNG(source, &w, &h, 32, 0);
            if (block)
                m_hasAlpha = true;
            break;
        case typePNG8:
        case typePNG1:
            bpp = type == typePNG1 ? 1 : 8;
            block = _is6_ReadPNG(source, &w, &h, bpp, 0);
            palette = true;
            paletteQuery = _is6_GetPNGPalette;
            break;
        case typeTIFF:
        case typeTIFF8:
        case typeTIFF32:
        case typeTIFF1:
            bpp = type == typeTIFF ? 24 : type == typeTIFF8 ? 8 : type == typeTIFF32 ? 32 : 1;
            // The reader gets m_palette directly, so no palette query follows.
            block = _is6_ReadTIFF(source, &w, &h, bpp, m_palette, static_cast<UINT32>(m_tiffPage), 0);
            if (type == typeTIFF8) {
                paletteCount = 256;
            } else if (type == typeTIFF1) {
                // For 1 bit the two entries are set here over whatever the read left: 0 is white,
                // 1 is black.
                m_palette[0] = RGBQUAD{255, 255, 255, 0};
                m_palette[1] = RGBQUAD{0, 0, 0, 0};
                paletteCount = 2;
            }
            break;
        case typeTGA:
        case typeTGA32:
            bpp = type == typeTGA ? 24 : 32;
            block = _is6_ReadTGA(source, &w, &h, bpp, 0);
            break;
        case typeTGA8:
            bpp = 8;
            block = _is6_ReadTGA(source, &w, &h, 8, 0);
            palette = true;
            paletteQuery = _is6_GetTGAPalette;
            break;
        case typePSD:
            block = _is6_ReadPSD(source, &w, &h, 24, 0);
            break;
        case typePSD8:
            bpp = 8;
            block = _is6_ReadPSD(source, &w, &h, 8, 0);
            palette = true;
            paletteQuery = _is6_GetPSDPalette;
            break;
        case typeWBMP:
            bpp = 8;
            block = _is6_ReadWBMP(source, &w, &h, m_palette, 0);
            paletteCount = 2;
            break;
        case typePCD:
            block = _is6_ReadPCD(source, &w, &h, 3, 0);
            break;
        case typeGIF: {
            bpp = 8;
            block = _is6_ReadGIF(source, &w, &h, m_palette, 0);
            // Saved because the calls below, which only find the palette size and transparent
            // index, could replace the read's error.
            err = _is6_GetLastError();
            _is6_Seek(source, 0, 0);
            UINT32 gw = 0, gh = 0, bits = 8;
            // A failed query or a depth outside 1 to 8 counts as 8. The palette size is 2 to the
            // power of the depth: 4 bits give 16 entries, 8 give 256.
            if (!_is6_GetGIFDims(source, &gw, &gh, &bits) || bits < 1 || bits > 8)
                bits = 8;
            paletteCount = 1u << bits;
            _is6_Seek(source, 0, 0);
            transparentIndex = _is6_GetGIFTransparentIndex(source);
            _is6_SetLastError(err);
            break;
        }
        default:
            // 8, 12 and the metafiles: nothing to read here.
            _is6_SetLastError(IS_ERR_OK);
            break;
        }
        err = _is6_GetLastError();

        // The read has moved the source on, so the query needs a rewind; the count is held to the
        // 256 entries a palette has.
        if (palette && block) {
            _is6_Seek(source, 0, 0);
            UINT32 count = 0;
            if (paletteQuery(source, m_palette, &count))
                paletteCount = count > 256 ? 256 : count;
        }

        if (block) {
            AdoptGlobal(block, static_cast<int>(w), static_cast<int>(h), bpp);
            if (HasPixels()) {
                m_paletteCount = bpp <= 8 ? paletteCount : 0;
                ReadResolution(source, type);
                // The m_src values keep the fraction, the m_res values used for saving lose it:
                // 28.35 per centimetre is kept beside 28.
                m_resUnit = m_srcResUnit;
                m_resX = WholeNumber(m_srcResX);
                m_resY = WholeNumber(m_srcResY);
                m_fileType = type;
                // Comes last, since it needs the resolution and type just set and may replace the
                // pixels. Only the 24-bit and 8-bit depths have a resizer there.
                if (type == typeTIFF || type == typeTIFF8)
                    ApplyTiffAspect();
            }
        }
    }

    if (m_loadWithAlpha) {
        // Composing leaves a 32-bit picture, which the next test then skips. When it gives up, the
        // indexed pixels are still there and ConvertTo32Keyed gets the transparent index, which
        // stays -1 for types other than GIF.
        if (HasPixels() && type == typeGIF)
            ComposeFirstGifFrame(source);
        if (HasPixels() && m_bpp != 32)
            ConvertTo32Keyed(transparentIndex);
        m_hasAlpha = true;
    } else {
        if (HasPixels() && m_bpp != 24)
            ConvertTo24();
        // A flag left from an earlier load must not hide the colour pixels.
        m_hasAlpha = false;
    }
    return err;
}

// Renders into a separate 32-bit image and takes it over only on full success; otherwise this
// image keeps its indexed pixels for the keyed conversion in ReadByType.
void CISImageEx::ComposeFirstGifFrame(HISSRC source)
{
    // The first frame as the animation shows it: the screen clear, the frame
    // at its place, its transparent pixels clear. The indexed picture read
    // has no clear colour for the screen around a frame without one.
    _is6_Seek(source, 0, 0);
    UINT32 w = 0, h = 0;
    HISGIFRENDER render = _is6_AnimatedGIFRenderInit(source, &w, &h, 0);
    if (render == nullptr)
        return;
    CISImageEx composed;
    // The tests run left to right: the sizes must agree and the buffer exist before the renderer
    // writes a frame into it.
    const bool made = w == UINT32(m_width) && h == UINT32(m_height) &&
                      composed.Create(m_width, m_height, 32) == IS_ERR_OK && composed.GetBits() != nullptr &&
                      _is6_AnimatedGIFRenderNextFrame(render, composed.GetBits(), nullptr, 0);
    // Freed here so that neither outcome leaks it.
    _is6_DestroyAnimatedGIFRender(render);
    // Composing is optional, so its errors must not look like a failed load.
    _is6_SetLastError(IS_ERR_OK);
    if (!made)
        return;
    composed.m_fileType = m_fileType;
    composed.m_srcResX = m_srcResX;
    composed.m_srcResY = m_srcResY;
    composed.m_srcResUnit = m_srcResUnit;
    TakeOver(composed);
}

// Fills the m_src fields from the file header. Unit 1 means no unit, 2 per inch and 3 per
// centimetre. The 300 x 300 without unit set first stays for types without a case and when the
// header cannot be read.
void CISImageEx::ReadResolution(HISSRC source, int type)
{
    m_srcResX = 300;
    m_srcResY = 300;
    m_srcResUnit = 1;
    _is6_Seek(source, 0, 0);
    ISDensity d = {};
    UINT32 w = 0, h = 0, bits = 0;
    switch (type) {
    case typeJPEG:
    case typeJPEGGray:
        if (_is6_GetJPGDims(source, &w, &h, &bits, &d)) {
            m_srcResX = d.x;
            m_srcResY = d.y;
            // JPEG counts 1 for inch and 2 for centimetre, one less than here.
            m_srcResUnit = d.unit == 1 ? 2 : d.unit == 2 ? 3 : 1;
        }
        break;
    case typeTIFF:
    case typeTIFF8:
    case typeTIFF32:
    case typeTIFF1:
        if (_is6_GetTIFFDims(source, static_cast<UINT32>(m_tiffPage), &w, &h, &bits, &d)) {
            m_srcResX = d.x;
            m_srcResY = d.y;
            m_srcResUnit = d.unit == 2 ? 2 : d.unit == 3 ? 3 : 1;
        }
        break;
    case typeBMP:
    case typeBMP8:
    case typePNG:
    case typePNGRGBA:
    case typePNG8:
    case typePNG1: {
        const bool bmp = type == typeBMP || type == typeBMP8;
        UINT32 colorType = 0, interlaced = 0;
        const BOOL ok = bmp ? _is6_GetBMPDims(source, &w, &h, &bits, &d)
                            : _is6_GetPNGDims(source, &w, &h, &bits, &colorType, &interlaced, &d);
        if (ok) {
            // The code that stands for per metre differs between the two queries. Dividing by 100
            // gives per centimetre: 2835 per metre becomes 28.35 with unit 3.
            if (d.unit == (bmp ? 2 : 1)) {
                m_srcResX = d.x / 100;
                m_srcResY = d.y / 100;
                m_srcResUnit = 3;
            } else {
                m_srcResX = d.x;
                m_srcResY = d.y;
                m_srcResUnit = 1;
            }
        }
        break;
    }
    default:
        break;
    }
}

// Makes the pixels square by changing the height when the two resolutions differ by more than a
// quarter. For 204 x 98, r is 0.48 and a height of 1000 becomes 2081; at 204 x 196, r is 0.96 and
// nothing happens.
void CISImageEx::ApplyTiffAspect()
{
    if (m_srcResX == m_srcResY || m_srcResX == 0)
        return;
    const double r = m_srcResY / m_srcResX;
    if (r == 0 || std::fabs(1 - r) <= 0.25)
        return;
    // No scanner or fax writes pixels more than 16 times as tall as wide: a
    // larger ratio is a damaged field, and stretching by it would make a huge
    // picture out of a few bytes.
    if (r < 1.0 / kMaxTiffAspect || r > kMaxTiffAspect)
        return;
    const double target = std::trunc(m_height / r);
    // Written as a negated range so that a NaN is refused as well. The bound on the side comes
    // first, which keeps the casts in range, and the product is taken in 64 bits so that it does
    // not overflow an int.
    if (!(target >= 1 && target <= double(CPictureLimits::kMaxSide)) ||
        int64_t(m_width) * int64_t(target) > CPictureLimits::kMaxPixels)
        return;
    const int newHeight = static_cast<int>(target);
    if (newHeight == m_height)
        return;
    CISImageEx resized;
    if (resized.Create(m_width, newHeight, m_bpp) != IS_ERR_OK)
        return; // keep the pixels as read
    // Stays FALSE for other depths, which leaves the picture as read.
    BOOL ok = FALSE;
    if (m_bpp == 24)
        ok = _is6_ResizeImage(GetBits(), m_width, m_height, 3 * m_width, resized.GetBits(), m_width, newHeight,
                              3 * m_width, 3, 0);
    else if (m_bpp == 8)
        ok = _is6_ResizeImage8(GetBits(), m_width, m_height, m_width, resized.GetBits(), m_width, newHeight, m_width,
                               m_palette, m_paletteCount, 16);
    if (!ok)
        return;
    // The new image has to carry palette, type and read resolution before TakeOver puts it in the
    // place of this one.
    memcpy(resized.m_palette, m_palette, sizeof m_palette);
    resized.m_paletteCount = m_paletteCount;
    resized.m_fileType = m_fileType;
    resized.m_srcResX = WholeNumber(m_srcResX);
    resized.m_srcResY = WholeNumber(m_srcResY);
    resized.m_srcResUnit = m_srcResUnit;
    TakeOver(resized);
}

// Turns m_resX, m_resY and m_resUnit into the units a format's writer gets, the reverse of
// ReadResolution. Types without a case, PCX among them, get 0 x 0 with unit 1.
ISDensity CISImageEx::DensityFor(int type) const
{
    ISDensity d = {0, 0, 1};
    switch (type) {
    case typeJPEG:
    case typeJPEGGray:
        d.x = m_resX;
        d.y = m_resY;
        d.unit = m_resUnit == 2 ? 1 : m_resUnit == 3 ? 2 : 0;
        break;
    case typeBMP:
    case typeBMP8:
    case typeBMP1:
        d.unit = 0;
        if (m_resUnit == 2) {
            // A metre has 39.37 inches, so 300 per inch becomes 11811 per metre. Without a unit
            // both values stay 0.
            d.x = m_resX * 39.37;
            d.y = m_resY * 39.37;
        } else if (m_resUnit == 3) {
            d.x = m_resX * 100;
            d.y = m_resY * 100;
        }
        break;
    case typePNG:
    case typePNGRGBA:
    case typePNG8:
    case typePNG1:
        if (m_resUnit == 2) {
            d.x = m_resX * 39.37;
            d.y = m_resY * 39.37;
            d.unit = 1;
        } else if (m_resUnit == 3) {
            d.x = std::trunc(m_resX * 100);
            d.y = std::trunc(m_resY * 100);
            d.unit = 1;
        } else {
            // Without a unit PNG can still carry the two values as a ratio.
            d.x = m_resX;
            d.y = m_resY;
            d.unit = 0;
        }
        break;
    case typeTIFF:
    case typeTIFF8:
    case typeTIFF32:
    case typeTIFF1:
        d.x = m_resX;
        d.y = m_resY;
        d.unit = m_resUnit == 2 ? 2 : m_resUnit == 3 ? 3 : 1;
        break;
    default:
        break;
    }
    return d;
}

// The copy a writer needs: `image` ends pointing at this image or at `temp`.
UINT32 CISImageEx::PrepareForSave(int type, CISImageEx& temp, const CISImageEx*& image) const
{
    // The pointer is good only while temp lives. When a conversion fails it already points at
    // temp, so the result must be checked before using it.
    image = this;
    switch (type) {
    case typeJPEG:
    case typeBMP:
    case typePCX:
    case typePNG:
    case typeTIFF:
    case typeTGA:
    case typeWMF:
    case typeEMF:
    case typePSD:
        if (m_bpp == 24)
            return IS_ERR_OK;
        image = &temp;
        return CopyAs24(temp);
    case typePNGRGBA:
    case typeTIFF32:
    case typeTGA32:
        if (m_bpp == 32)
            return IS_ERR_OK;
        image = &temp;
        return CopyAs32(temp);
    case typeJPEGGray:
        // Copied even from 8 bits, since palette indices need not be grey values.
        image = &temp;
        return CopyAsGray(temp);
    case typeBMP8:
    case typePCX8:
    case typePNG8:
    case typeTIFF8:
    case typeTGA8:
    case typePSD8:
    case typeGIF:
        if (m_bpp == 8)
            return IS_ERR_OK;
        image = &temp;
        return CopyAs8(temp, nullptr, 0);
    case typeWBMP:
        image = &temp;
        // The mask copy has to be 8 bits deep, as WriteByType demands for this type.
        return CopyAsMask(temp, m_maskThreshold);
    case typeTIFF1:
    case typePNG1:
    case typeBMP1:
        if (m_bpp == 1)
            return IS_ERR_OK;
        image = &temp;
        return CopyAs1Bit(temp, 0, 8);
    default:
        return IS_ERR_BADPARAM;
    }
}

UINT32 CISImageEx::SaveFile(LPCTSTR path, int type)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    // The type and the converted copy are settled before the file is opened,
    // so a save that cannot happen leaves an existing file as it was.
    if (type == typeUnknown)
        type = GetFileTypeFromExtension(path);
    if (m_loadWithAlpha && type == typePNG)
        type = typePNGRGBA;
    // Has to outlive WriteByType, because image may point at it.
    CISImageEx temp;
    const CISImageEx* image = nullptr;
    const UINT32 prepared = PrepareForSave(type, temp, image);
    if (prepared != IS_ERR_OK)
        return prepared;

    CAtomicFile out(path);
    HISDEST dest = _is6_OpenFileDestW(out.GetWritingPath(), FALSE);
    if (!dest)
        return _is6_GetLastError();
    const UINT32 err = WriteByType(dest, type, *image);
    // Closed before Commit, so that the file is complete and no longer open by then.
    _is6_CloseDest(dest);
    // After a failed write Commit is not called and the writer's error is returned.
    if (err == IS_ERR_OK && !out.Commit())
        return IS_ERR_FILEWRITE;
    return err;
}

// Takes pixels, size and palette from image, but resolution, quality, compression and the other
// options from this object, because image may be a converted copy.
UINT32 CISImageEx::WriteByType(HISDEST dest, int type, const CISImageEx& image) const
{
    const ISDensity density = DensityFor(type);
    const BYTE* bits = image.GetBits();
    const UINT32 w = static_cast<UINT32>(image.m_width);
    const UINT32 h = static_cast<UINT32>(image.m_height);
    const UINT32 stride = static_cast<UINT32>(image.BytesPerRow());
    const int bpp = image.m_bpp;
    const RGBQUAD* palette = image.m_palette;
    const UINT32 count = image.m_paletteCount;

    // The writers read rows at a fixed depth, so a buffer of another depth would be misread or
    // overrun.
    auto needs = [&](int depth) { return bits && bpp == depth; };

    switch (type) {
    case typeJPEG: {
        if (!needs(24))
            return IS_ERR_BADPARAM;
        // Markers and text are library state kept between writes; clearing them keeps those of an
        // earlier file out of this one.
        _is6_ClearJPGOutputMarkers();
        _is6_ClearJPGOutputText();
        // Both branches set the factors, as they too persist. Factors of 1 keep the colour
        // channels at full resolution.
        if (m_noSubsampling) {
            const UINT32 ones[3] = {1, 1, 1};
            _is6_SetJPGDownsampleFactors(ones, ones);
        } else {
            _is6_SetJPGDownsampleFactors(nullptr, nullptr);
        }
        _is6_WriteJPG(dest, bits, w, h, stride, 24, static_cast<UINT32>(m_jpegQuality), &density, m_progressive);
        break;
    }
    case typeJPEGGray:
        if (!needs(8))
            return IS_ERR_BADPARAM;
        _is6_ClearJPGOutputText();
        _is6_ClearJPGOutputMarkers();
        _is6_WriteJPG(dest, bits, w, h, stride, 8, static_cast<UINT32>(m_jpegQuality), &density, m_progressive);
        break;
    case typeBMP:
        if (!needs(24))
            return IS_ERR_BADPARAM;
        _is6_WriteBMP(dest, bits, w, h, 24, stride, 16777216, nullptr, &density, 0);
        break;
    case typeBMP8:
        if (!needs(8))
            return IS_ERR_BADPARAM;
        _is6_WriteBMP(dest, bits, w, h, 8, stride, count, palette, &density, m_bmpRle ? 1 : 0);
        break;
    case typeBMP1:
        if (!needs(1))
            return IS_ERR_BADPARAM;
        _is6_WriteBMP(dest, bits, w, h, 1, stride, 2, palette, &density, 0);
        break;
    case typePCX:
        if (!needs(24))
            return IS_ERR_BADPARAM;
        _is6_WritePCX(dest, bits, w, h, 24, stride, nullptr, &density);
        break;
    case typePCX8:
        if (!needs(8))
            return IS_ERR_BADPARAM;
        _is6_WritePCX(dest, bits, w, h, 8, stride, palette, &density);
        break;
    case typePNG:
    case typePNGRGBA:
    case typePNG8:
    case typePNG1: {
        const int depth = type == typePNG ? 24 : type == typePNGRGBA ? 32 : type == typePNG8 ? 8 : 1;
        if (!needs(depth))
            return IS_ERR_BADPARAM;
        _is6_ClearPNGOutputText();
        // Bits are given per channel: 8 for 24-bit and 32-bit pixels. The PNG colour types are 2
        // for RGB, 6 for RGB with alpha and 3 for palette; only 3 takes palette entries.
        if (depth == 24)
            _is6_WritePNG(dest, bits, w, h, stride, 8, 0, nullptr, 2, 0.345, &density, 0);
        else if (depth == 32)
            _is6_WritePNG(dest, bits, w, h, stride, 8, 0, nullptr, 6, 0.345, &density, 0);
        else if (depth == 8)
            _is6_WritePNG(dest, bits, w, h, stride, 8, count, palette, 3, 0.345, &density, 0);
        else
            _is6_WritePNG(dest, bits, w, h, stride, 1, 2, palette, 3, 0, &density, 0);
        break;
    }
    case typeTIFF:
    case typeTIFF32:
    case typeTIFF8:
    case typeTIFF1: {
        const int depth = type == typeTIFF ? 24 : type == typeTIFF32 ? 32 : type == typeTIFF8 ? 8 : 1;
        if (!needs(depth))
            return IS_ERR_BADPARAM;
        const UINT32 compression = static_cast<UINT32>(m_tiffCompression);
        if (depth == 1) {
            // The 1-bit call passes no palette, so comparing entry 0 with black picks the flag
            // value instead.
            const COLORREF first = RGB(palette[0].rgbRed, palette[0].rgbGreen, palette[0].rgbBlue);
            const UINT32 flags = _is6_ColorCompare(first, RGB(0, 0, 0), 0) ? 32 : 0;
            _is6_WriteTIFF(dest, bits, w, h, 1, stride, nullptr, compression, &density, flags);
        } else {
            _is6_WriteTIFF(dest, bits, w, h, depth, stride, depth == 8 ? palette : nullptr, compression, &density, 0);
        }
        break;
    }
    case typeTGA:
    case typeTGA32:
    case typeTGA8: {
        const int depth = type == typeTGA ? 24 : type == typeTGA32 ? 32 : 8;
        if (!needs(depth))
            return IS_ERR_BADPARAM;
        _is6_WriteTGA(dest, bits, w, h, depth, stride, depth == 8 ? palette : nullptr, 0);
        break;
    }
    case typePSD:
    case typePSD8: {
        const int depth = type == typePSD ? 24 : 8;
        if (!needs(depth))
            return IS_ERR_BADPARAM;
        _is6_WritePSD(dest, bits, w, h, depth, stride, depth == 8 ? palette : nullptr, 0);
        break;
    }
    case typeGIF:
        if (!needs(8))
            return IS_ERR_BADPARAM;
        _is6_WriteGIF(dest, bits, w, h, stride, 0, -1, 8, palette);
        break;
    case typeWBMP:
        if (!needs(8))
            return IS_ERR_BADPARAM;
        _is6_WriteWBMP(dest, bits, w, h, w);
        break;
    case typeWMF:
    case typeEMF:
        if (!needs(24))
            return IS_ERR_BADPARAM;
        _is6_WriteRGBToMetafile(dest, bits, w, h, stride, type == typeWMF ? 0 : 1);
        break;
    default:
        return IS_ERR_BADPARAM;
    }
    // The writers' own results are not looked at; the last error decides whether SaveFile commits.
    return _is6_GetLastError();
}
