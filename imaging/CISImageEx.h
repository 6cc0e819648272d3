#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

#include "platform/classlib/classlib.h"
#include "platform/imagelib/ImgSource.h"

class CBitmap;

// An uncompressed raster in the imaging library's layout: rows top-down
// without gaps; 24-bit pixels R, G, B; 32-bit R, G, B, A (straight alpha);
// 1- and 8-bit pixels are palette indices (1-bit rows packed, high bit first).
// Every operation answers with an imaging-library error code (0 = success).
class CISImageEx
{
public:
    // File-type codes of LoadFile and SaveFile.
    enum FileType {
        typeJPEG = 0,
        typeJPEGGray = 1,
        typeBMP = 2,
        typeBMP8 = 3,
        typePCX = 4,
        typePCX8 = 5,
        typePNG = 6,
        typePNGRGBA = 7,
        typePNG8 = 9,
        typeTIFF = 10,
        typeTIFF8 = 11,
        typeTIFF32 = 13,
        typeTGA = 14,
        typeTGA8 = 15,
        typeTGA32 = 16,
        typeWMF = 17,
        typeEMF = 18,
        typePSD = 19,
        typePSD8 = 20,
        typeWBMP = 21,
        typeTIFF1 = 22,
        typePNG1 = 23,
        typeBMP1 = 24,
        typePCD = 25,
        typeGIF = 26,
        typeUnknown = 27,
    };

    CISImageEx();
    virtual ~CISImageEx();
    virtual void Free();

    // Storage.
    UINT32 Create(int width, int height, int bpp);
    UINT32 Create(CSize size, int bpp);
    UINT32 Create24(CSize size);
    UINT32 CopyFrom(const CISImageEx& other);
    void CopyPaletteAndAttributes(const CISImageEx& other);
    void CopyAttributes(const CISImageEx& other);
    UINT32 TakeOver(CISImageEx& other);

    // Access.
    BYTE* GetBits() const { return m_isGlobal ? m_globalBits : m_heapBits; }
    BYTE* GetRGBBits() const;
    BYTE* GetRGBABits() const;
    bool HasPixels() const { return GetBits() != nullptr; }
    bool HasAlpha() const;
    CSize GetSize() const { return CSize(m_width, m_height); }
    static int BytesPerRow(int width, int bpp);
    int BytesPerRow() const { return BytesPerRow(m_width, m_bpp); }
    void SetDPI(double value);
    void SetDecodeTargetSize(int width, int height);

    // Files.
    UINT32 LoadFile(LPCTSTR path, int type, int tiffPage);
    UINT32 SaveFile(LPCTSTR path, int type);
    static int GetFileTypeFromExtension(LPCTSTR path);
    static int GetFileTypeFromSource(HISSRC source, LPCTSTR path);
    static CString GetErrorText(UINT32 code);

    // Depth conversions: Copy* fill a destination, Convert* work in place.
    UINT32 ConvertTo24();
    UINT32 CopyAs24(CISImageEx& dest) const;
    UINT32 ConvertTo32();
    // As ConvertTo32 for an 8-bit picture, the pixels of one palette entry
    // left fully transparent (a GIF's transparent colour); -1 keys none.
    UINT32 ConvertTo32Keyed(int transparentIndex);
    UINT32 CopyAs32(CISImageEx& dest) const;
    UINT32 ConvertTo8(const RGBQUAD* palette, UINT32 count);
    UINT32 CopyAs8(CISImageEx& dest, const RGBQUAD* palette, UINT32 count) const;
    UINT32 ConvertToGray();
    UINT32 CopyAsGray(CISImageEx& dest) const;
    UINT32 ConvertTo1Bit(int level, int mode);
    UINT32 CopyAs1Bit(CISImageEx& dest, int level, int mode) const;
    UINT32 CopyAsMask(CISImageEx& dest, int level) const;
    UINT32 SplitAlpha(CISImageEx& colour, CISImageEx& alpha) const;
    UINT32 SetChannelFrom(const CISImageEx& gray, int channel);
    UINT32 Resize(CSize size, int mode, BOOL toGray);
    UINT32 ResizeFrom(const CISImageEx& source, int width, int height, int mode, BOOL toGray);
    void SetGrayPalette();
    UINT32 AddPaletteColor(BYTE red, BYTE green, BYTE blue);

    // Archive records: colour JPEG, grey JPEG and PNG.
    void SerializeJPEG(CArchive& ar);
    void SerializeGrayJPEG(CArchive& ar);
    void SerializePNG(CArchive& ar);

    // Drawing on the caller's device context; every caller passes no palette.
    UINT32 Draw(HDC hdc, CPoint point, HPALETTE hPalette = nullptr) const;
    UINT32 DrawRGB24(HDC hdc, CPoint point, HPALETTE hPalette = nullptr) const;
    UINT32 DrawPart(HDC hdc, int x, int y, int width, int height, HPALETTE hPalette = nullptr) const;

    // Bridges to system bitmaps and raw buffers.
    UINT32 FromHBITMAP(HBITMAP hBitmap);
    UINT32 ToHBITMAP(CBitmap* pBitmap, HPALETTE hPalette, COLORREF background) const;
    UINT32 SetRGB(const BYTE* pBuffer, int width, int height);
    UINT32 SetFromDIB32(const BYTE* pBuffer, int width, int height);

    // Fills, compositing and filters.
    UINT32 Fill(COLORREF color);
    UINT32 AlphaBlendFrom(const CISImageEx& source, CPoint point, int mode, double opacity);
    UINT32 Overlay(const CISImageEx& source, int x, int y, double opacity);
    UINT32 Blur(int amount);
    UINT32 Sharpen(int amount);
    UINT32 UnsharpMask(int threshold, double radius, double amount);

    // Cropping, the sprite strip and the frame comparison.
    UINT32 CropTopLeft(int width, int height);
    UINT32 Crop(int width, int height, BOOL centreVertically);
    UINT32 PasteAtColumn(const CISImageEx& source, int index);
    int IsSimilar(const CISImageEx& other, int maxDifferences) const;

    bool m_hasAlpha;
    int32_t m_noSubsampling;
    int32_t m_decodeWidth;
    int32_t m_decodeHeight;
    bool m_loadWithAlpha;
    int32_t m_jpegQuality;
    bool m_progressive;
    double m_srcResX;
    double m_srcResY;
    int32_t m_srcResUnit;
    int32_t m_width;
    int32_t m_height;
    int32_t m_bpp;
    uint32_t m_paletteCount;
    RGBQUAD m_palette[256];
    int32_t m_fileType;
    CString m_fileName;
    int32_t m_tiffPage;
    bool m_isGlobal;
    BYTE* m_heapBits;
    BYTE* m_globalBits;
    int32_t m_maskThreshold;
    double m_resX;
    double m_resY;
    int32_t m_resUnit;
    int32_t m_tiffCompression;
    bool m_bmpRle;

protected:
    size_t ImageBytes() const;
    void AdoptGlobal(HGLOBAL block, int width, int height, int bpp);
    UINT32 ReadByType(HISSRC source, int type);
    void ReadResolution(HISSRC source, int type);
    void ApplyTiffAspect();
    void ComposeFirstGifFrame(HISSRC source);
    UINT32 WriteByType(HISDEST dest, int type, const CISImageEx& image) const;
    ISDensity DensityFor(int type) const;
    UINT32 PrepareForSave(int type, CISImageEx& temp, const CISImageEx*& image) const;

    enum RecordForm { formColourJPEG, formGrayJPEG, formPNG };
    void StoreRecord(CArchive& ar, RecordForm form);
    void LoadRecord(CArchive& ar, RecordForm form);
    void DecodeRecordPayload(const std::vector<BYTE>& data, RecordForm form, int w, int h, int b);

private:
    CISImageEx(const CISImageEx&) = delete;
    CISImageEx& operator=(const CISImageEx&) = delete;
};

// The file-type code of a file from its content; 27 when it cannot be opened.
int GuessImageFileType(LPCTSTR path);

// Draws the top-left width x height part of packed 24-bit R, G, B pixels
// (top row first) at (x, y); 0 for a null buffer, else the library's code.
UINT32 DrawRGB24Part(HDC hdc, const BYTE* pPixels, int imageWidth, int imageHeight, int x, int y, int width, int height,
                     HPALETTE hPalette = nullptr);
