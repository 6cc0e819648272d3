// The imaging library: reading, writing, converting and drawing raster images.
//
// Conventions shared by every call:
// - After each call the error code is read with _is6_GetLastError (0 = success).
//   The code is kept per thread, so a worker thread saving frames never
//   disturbs the code the user-interface thread is about to read.
// - Readers and bitmap converters return a new movable global-memory block
//   (GMEM_MOVEABLE); the caller locks it to reach the bytes and frees it with
//   GlobalFree. Writers return the number of bytes written (0 on failure).
// - Pixel buffers have top-down rows, row strides passed explicitly, bytes
//   R, G, B (A). 1-bit rows are packed with the leftmost pixel in the high bit.
//   Palettes are arrays of 4-byte entries B, G, R, 0 (RGBQUAD).
// - Callers seek a source to its start before each query or read; queries and
//   readers work from the current position.
// - JPEG markers and text, PNG text, JPEG sampling factors and DCT scaling and
//   the bitmap-creation method are process-wide settings kept until changed.
#pragma once

#include <windows.h>
#include <cstdint>

struct ISSource;
struct ISDest;
struct ISColorMatcher;
struct ISGIFRender;
typedef ISSource* HISSRC;
typedef ISDest* HISDEST;
typedef ISColorMatcher* HISCOLORMATCH;
typedef ISGIFRender* HISGIFRENDER;

// Resolution record of the readers' dimension queries and the writers.
// JPEG units: 0 none (aspect only), 1 per inch, 2 per centimetre.
// BMP: values are pixels per metre; the queries report unit 2 (metre).
// PNG units: 0 unknown (aspect only), 1 per metre.
// TIFF units: 1 none, 2 per inch, 3 per centimetre.
struct ISDensity
{
    double x;
    double y;
    int32_t unit;
};

// Error codes.
enum : UINT32 {
    IS_ERR_OK = 0,
    IS_ERR_MEM = 1,
    IS_ERR_FILEOPEN = 2,
    IS_ERR_FILEREAD = 3,
    IS_ERR_FILEWRITE = 4,
    IS_ERR_BADPARAM = 5,
    IS_ERR_BADBMP = 6,
    IS_ERR_BMPRLE = 7,
    IS_ERR_BADJPG = 9,
    IS_ERR_DC = 10,
    IS_ERR_GETDIB = 11,
    IS_ERR_BADGIF = 12,
    IS_ERR_NORESOURCE = 13,
    IS_ERR_ABORTED = 14,
    IS_ERR_BADPNG = 15,
    IS_ERR_PNGINTERNAL = 16,
    IS_ERR_MISC = 17,
    IS_ERR_FONT = 18,
    IS_ERR_TIFFINTERNAL = 19,
    IS_ERR_BADTIFF = 20,
    IS_ERR_TIFFLZW = 21,
    IS_ERR_BADPCX = 22,
    IS_ERR_CREATECOMPATIBLEBITMAP = 23,
    IS_ERR_LINEEND = 24,
    IS_ERR_GETDIBITS = 25,
    IS_ERR_DEVICE = 26,
    IS_ERR_BADMETAFILE = 27,
    IS_ERR_DEPTH = 28,
    IS_ERR_BITBLT = 29,
    IS_ERR_BUFFERSMALL = 30,
    IS_ERR_PALETTEFULL = 31,
    IS_ERR_BADTGA = 32,
    IS_ERR_CREATEDIBITMAP = 35,
};

// Answers of _is6_GuessFileType.
enum : UINT32 {
    IS_FILETYPE_UNKNOWN = 0,
    IS_FILETYPE_BMP = 1,
    IS_FILETYPE_GIF = 2,
    IS_FILETYPE_JPG = 3,
    IS_FILETYPE_PNG = 4,
    IS_FILETYPE_PCX = 5,
    IS_FILETYPE_TIFF = 6,
    IS_FILETYPE_WMF = 7,
    IS_FILETYPE_EMF = 8,
    IS_FILETYPE_PSD = 10,
    IS_FILETYPE_WBMP = 13,
    IS_FILETYPE_TGA = 14,
    IS_FILETYPE_PCD = 16,
};

// Resize modes. 0..13 are filter kernels, the rest special routines.
enum : UINT32 {
    IS_RESIZE_BOX = 0,
    IS_RESIZE_TRIANGLE = 1,
    IS_RESIZE_HAMMING = 2,
    IS_RESIZE_GAUSSIAN = 3,
    IS_RESIZE_BELL = 4,
    IS_RESIZE_BSPLINE = 5,
    IS_RESIZE_MITCHELL = 6,
    IS_RESIZE_LANCZOS3 = 7,
    IS_RESIZE_HERMITE = 8,
    IS_RESIZE_CATMULLROM = 9,
    IS_RESIZE_BLACKMAN = 10,
    IS_RESIZE_HANNING = 11,
    IS_RESIZE_QUADRATIC = 12,
    IS_RESIZE_LANCZOS2 = 13,
    IS_RESIZE_AREA = 14, // area average, for shrinking
    IS_RESIZE_AREA_ALT = 15, // same as 14
    IS_RESIZE_NEAREST = 16,
    IS_RESIZE_BICUBIC = 17,
    IS_RESIZE_BILINEAR = 18,
};

// ---- errors and lifetime ----
UINT32 _is6_GetLastError();
void _is6_SetLastError(UINT32 code);
// Writes the text of an error code into buffer (always terminated); returns its length.
UINT32 _is6_GetErrorText(UINT32 code, wchar_t* buffer, UINT32 capacity);
BOOL _is6_Initialize(const char* key);
void _is6_Exit();

// ---- sources and destinations ----
HISSRC _is6_OpenFileSourceW(const wchar_t* path);
// The buffer must outlive the source; it is not copied.
HISSRC _is6_OpenMemorySource(const BYTE* data, UINT32 size);
// origin: 0 from the start, 1 from the current position, 2 from the end.
BOOL _is6_Seek(HISSRC source, INT64 offset, UINT32 origin);
BOOL _is6_CloseSource(HISSRC source);
HISDEST _is6_OpenFileDestW(const wchar_t* path, BOOL append);
HISDEST _is6_OpenMemoryDest(BYTE* buffer, UINT32 capacity);
// Returns the number of bytes written through the destination.
UINT32 _is6_CloseDest(HISDEST dest);

// ---- queries ----
UINT32 _is6_GuessFileType(HISSRC source);
BOOL _is6_GetJPGDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel, ISDensity* density);
BOOL _is6_GetBMPDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel, ISDensity* density);
BOOL _is6_GetPNGDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitDepth, UINT32* colorType,
                     UINT32* interlaced, ISDensity* density);
BOOL _is6_GetTIFFDims(HISSRC source, UINT32 page, UINT32* width, UINT32* height, UINT32* bitsPerPixel,
                      ISDensity* density);
BOOL _is6_GetPCXDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel);
BOOL _is6_GetTGADims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel);
// depth: the number of channels of the composite (1 grey, indexed or bitmap; 2 grey with alpha; 3 or more colour).
BOOL _is6_GetPSDDims(HISSRC source, UINT32* width, UINT32* height, UINT32* depth);
BOOL _is6_GetGIFDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel);
// The palette index that the first image leaves transparent, -1 when it has none.
INT32 _is6_GetGIFTransparentIndex(HISSRC source);
BOOL _is6_GetWBMPDims(HISSRC source, UINT32* width, UINT32* height);
// Palette queries: up to 256 entries into palette, their number into count.
BOOL _is6_GetBMPPalette(HISSRC source, RGBQUAD* palette, UINT32* count);
BOOL _is6_GetPCXPalette(HISSRC source, RGBQUAD* palette, UINT32* count);
BOOL _is6_GetPNGPalette(HISSRC source, RGBQUAD* palette, UINT32* count);
BOOL _is6_GetTGAPalette(HISSRC source, RGBQUAD* palette, UINT32* count);
BOOL _is6_GetPSDPalette(HISSRC source, RGBQUAD* palette, UINT32* count);
// counts[0] = pixels of value 0, counts[1] = pixels of value 1.
BOOL _is6_GetOneBitHistogram(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 counts[2]);
BOOL _is6_GetHBITMAPDimensions(HBITMAP bitmap, UINT32* width, UINT32* height);
BOOL _is6_GetRotatedPixelSize(UINT32 width, UINT32 height, double radians, UINT32* outWidth, UINT32* outHeight);

// ---- readers (bitsPerPixel is the depth asked for) ----
// JPEG: 8 (grey), 24 or 32 (alpha 255).
HGLOBAL _is6_ReadJPG(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32 flags);
// Scaled JPEG decoding, numerator / denominator (1/1, 1/2, 1/4, 1/8).
BOOL _is6_SetJPGDCTScaleFactors(UINT32 numerator, UINT32 denominator);
// BMP, PNG, PCX, TGA, PSD: 24 or 32 always; 8 for palette and grey images
// (indices; fetch the palette with the palette query); 1 for two-colour images.
HGLOBAL _is6_ReadBMP(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32 flags);
HGLOBAL _is6_ReadPNG(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32 flags);
HGLOBAL _is6_ReadPCX(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32 flags);
HGLOBAL _is6_ReadTGA(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32 flags);
HGLOBAL _is6_ReadPSD(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32 flags);
// TIFF page `page`: 24 or 32; 8 with a 256-entry palette; 1 with 0 = white, 1 = black.
HGLOBAL _is6_ReadTIFF(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, RGBQUAD* palette, UINT32 page,
                      UINT32 flags);
// GIF: the first image on the logical screen, 8-bit, with its palette (2^bits entries).
HGLOBAL _is6_ReadGIF(HISSRC source, UINT32* width, UINT32* height, RGBQUAD* palette, UINT32 flags);
// WBMP: 8-bit, 0 = black, 1 = white; palette receives the two entries.
HGLOBAL _is6_ReadWBMP(HISSRC source, UINT32* width, UINT32* height, RGBQUAD* palette, UINT32 flags);
// Photo CD: 24-bit at resolution step 1 (192 x 128), 2 (384 x 256) or 3 (768 x 512),
// turned as the file's rotation says; a damaged file is IS_ERR_FILEREAD.
HGLOBAL _is6_ReadPCD(HISSRC source, UINT32* width, UINT32* height, UINT32 resolutionStep, UINT32 flags);
// Renders a WMF or EMF at its natural size scaled by the percentages, 24-bit over white.
HGLOBAL _is6_ReadMetafile(const wchar_t* path, UINT32* width, UINT32* height, UINT32 widthPercent,
                          UINT32 heightPercent);

// ---- animated GIF ----
// Checks that every frame decodes; frameCount (optional) receives their number.
BOOL _is6_ReadMultiFrameGIF(HISSRC source, UINT32* frameCount);
UINT32 _is6_GetGIFFrameCount(HISSRC source);
// The renderer keeps its own copy of the file; the source may be closed at once.
HISGIFRENDER _is6_AnimatedGIFRenderInit(HISSRC source, UINT32* width, UINT32* height, UINT32 flags);
// Composes the next frame as width x height R, G, B, A pixels; delay in 1/100 s.
BOOL _is6_AnimatedGIFRenderNextFrame(HISGIFRENDER render, BYTE* rgba, UINT32* delay, UINT32 flags);
void _is6_DestroyAnimatedGIFRender(HISGIFRENDER render);

// ---- writers (return the bytes written) ----
// JPEG: 8 (grey) or 24 bits; density units as JPEG's.
UINT32 _is6_WriteJPG(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 bitsPerPixel,
                     UINT32 quality, const ISDensity* density, BOOL progressive);
// Sampling factors of the Y, Cb, Cr components; null arrays restore the defaults (2x2, 1x1, 1x1).
BOOL _is6_SetJPGDownsampleFactors(const UINT32 horizontal[3], const UINT32 vertical[3]);
BOOL _is6_AddJPGOutputMarker(UINT32 marker, const BYTE* data, UINT32 size);
BOOL _is6_AddJPGOutputText(const char* text);
void _is6_ClearJPGOutputMarkers();
void _is6_ClearJPGOutputText();
// BMP: 1, 4, 8 (flags bit 0: RLE), 24 or 32 bits; density in pixels per metre.
UINT32 _is6_WriteBMP(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     UINT32 colorCount, const RGBQUAD* palette, const ISDensity* density, UINT32 flags);
// PNG colour types: 0 grey, 2 RGB, 3 palette, 6 RGBA; bit depth 8, or 1, 2, 4 for types 0 and 3.
// `reserved` is accepted for callers and has no effect. Flags: kPngWriteFast
// trades size for speed (the fastest deflate and the Sub filter), for files
// soon read back.
enum { kPngWriteFast = 1 };
UINT32 _is6_WritePNG(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 bitDepth,
                     UINT32 colorCount, const RGBQUAD* palette, UINT32 colorType, double reserved,
                     const ISDensity* density, UINT32 flags);
BOOL _is6_AddPNGOutputText(const char* key, const char* text);
void _is6_ClearPNGOutputText();
// TIFF: 1, 8 (palette, or grey when null), 24 or 32 bits; compression is a TIFF compression
// code (1 none, 5 LZW, 8 deflate, 32773 PackBits, ...). 1-bit: flags 32 means 0 = black.
UINT32 _is6_WriteTIFF(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                      const RGBQUAD* palette, UINT32 compression, const ISDensity* density, UINT32 flags);
UINT32 _is6_WritePCX(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     const RGBQUAD* palette, const ISDensity* density);
// TGA: 8 (colour mapped, or grey when the palette is null), 24 or 32 bits.
UINT32 _is6_WriteTGA(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     const RGBQUAD* palette, UINT32 flags);
// PSD: one flat image, 8 (indexed, or grey when the palette is null), 24 or 32 bits.
UINT32 _is6_WritePSD(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     const RGBQUAD* palette, UINT32 flags);
// GIF of one 8-bit image; palette of 2^bitsPerPixel entries; transparentIndex -1 for none.
UINT32 _is6_WriteGIF(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 interlaced,
                     INT32 transparentIndex, UINT32 bitsPerPixel, const RGBQUAD* palette);
// WBMP from an 8-bit mask: non-zero pixels are white.
UINT32 _is6_WriteWBMP(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride);
// kind 0: placeable WMF, 1: EMF; the picture's natural size is the pixel size at 96 dpi.
UINT32 _is6_WriteRGBToMetafile(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride,
                               UINT32 kind);

// ---- conversions ----
BOOL _is6_8BitToRGB(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                    const RGBQUAD* palette, UINT32 colorCount);
// alphaMode: 0 alpha 0, 1 alpha from the entry's fourth byte, 2 alpha 255.
BOOL _is6_8BitToRGBA(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                     const RGBQUAD* palette, UINT32 colorCount, UINT32 alphaMode);
BOOL _is6_RGBToRGBA(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                    BYTE alpha);
BOOL _is6_SplitRGBAToRGBPlusA(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* rgb, UINT32 rgbStride,
                              BYTE* alpha, UINT32 alphaStride);
// Copies an 8-bit plane into one channel of pixels with bytesPerPixel bytes each.
BOOL _is6_SetImageChannel(BYTE* pixels, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                          const BYTE* channel, UINT32 channelStride, UINT32 channelIndex);
// Reduces 24-bit pixels to `colors` colours (2..256) with a palette of its own.
// dither: 0 nearest colour, 1 error diffusion. `reserved` and `flags` have no effect.
BOOL _is6_QuantizeRGBTo8Bit(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                            UINT32 colors, RGBQUAD* paletteOut, UINT32 dither, UINT32 reserved, UINT32 flags);
// Maps 24-bit pixels onto a given palette.
BOOL _is6_RGBTo8BitDithered(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                            const RGBQUAD* palette, UINT32 colors, UINT32 dither, UINT32 reserved, UINT32 flags);
// One row of `count` packed pixels of bitsPerPixel (1, 2, 4) to one byte each, and back.
BOOL _is6_UnpackBufferTo8Bit(const BYTE* in, UINT32 count, UINT32 bitsPerPixel, BYTE* out);
BOOL _is6_Pack8BitBuffer(const BYTE* in, UINT32 count, UINT32 bitsPerPixel, BYTE* out);
// Luminance (0.299 R + 0.587 G + 0.114 B) of 3- or 4-byte pixels.
BOOL _is6_ImageToGrayScaleSingle(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride,
                                 BYTE* out, UINT32 outStride);
// Grey to 1 bit (1 = white). mode 0: threshold (grey >= level is white);
// 1: ordered dither; 8: error diffusion; others: threshold.
BOOL _is6_GrayscaleTo1Bit(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                          UINT32 mode, UINT32 level);
// True when the squared distance of the two colours is at most tolerance.
BOOL _is6_ColorCompare(COLORREF a, COLORREF b, UINT32 tolerance);
HISCOLORMATCH _is6_CreateColorMatcher(const RGBQUAD* palette, UINT32 colorCount);
UINT32 _is6_FindClosestColor(HISCOLORMATCH matcher, BYTE red, BYTE green, BYTE blue);
void _is6_DestroyColorMatcher(HISCOLORMATCH matcher);

// ---- pixel operations ----
BOOL _is6_ResizeImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                      UINT32 outHeight, UINT32 outStride, UINT32 bytesPerPixel, UINT32 mode);
// Palette images: modes 14/15 and 18 blend colours and map them back onto the palette; others nearest.
BOOL _is6_ResizeImage8(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                       UINT32 outHeight, UINT32 outStride, const RGBQUAD* palette, UINT32 colorCount, UINT32 mode);
// 1-bit: mode 14/15 averages and sets a pixel when the share of ones (0..255) reaches level; others nearest.
BOOL _is6_ResizeImage1(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                       UINT32 outHeight, UINT32 outStride, UINT32 mode, UINT32 level);
BOOL _is6_ResizeImage1To8Gray(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                              UINT32 outHeight, UINT32 outStride, UINT32 mode, BOOL zeroIsBlack);
// Rotates clockwise (on screen) by radians about the centre into a buffer of the size
// _is6_GetRotatedPixelSize reports; uncovered pixels are left as they were.
// fast (or a palette) takes the nearest pixel instead of interpolating.
BOOL _is6_RotateImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                      UINT32 bytesPerPixel, const RGBQUAD* palette, UINT32 colorCount, double radians, BOOL fast);
// Filters read `in` and write `out` (same size); matrixSize 3 or 5; channelMask bit n = channel n.
BOOL _is6_BlurImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride, BYTE* out,
                    UINT32 outStride, UINT32 matrixSize, double level, UINT32 channelMask);
BOOL _is6_SharpenImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride, BYTE* out,
                       UINT32 outStride, UINT32 matrixSize, double level, UINT32 channelMask);
BOOL _is6_UnsharpMaskImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride,
                           BYTE* out, UINT32 outStride, UINT32 threshold, double amount, double radius,
                           UINT32 channelMask);
// 3x3 median, in place.
BOOL _is6_DespeckleImage(BYTE* pixels, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                         UINT32 channelMask);
// rect null fills everything. 1 byte per pixel: the colour's low byte; 4: alpha 255.
BOOL _is6_FillSolidRect(BYTE* pixels, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                        const RECT* rect, COLORREF color);
BOOL _is6_FillSolidRect1Bit(BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RECT* rect, UINT32 value);
// Blends a 3- or 4-byte source onto a 3- or 4-byte target at (x, y).
// mode 0: "over" (a 4-byte target gains coverage); 1: the target's alpha is kept.
BOOL _is6_AlphaBlendRGBA(BYTE* target, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                         const BYTE* source, UINT32 sourceWidth, UINT32 sourceHeight, UINT32 sourceBytesPerPixel,
                         UINT32 sourceStride, INT32 x, INT32 y, double opacity, UINT32 mode);
BOOL _is6_OverlayImage(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const BYTE* source, UINT32 sourceWidth,
                       UINT32 sourceHeight, UINT32 sourceStride, UINT32 bytesPerPixel, INT32 x, INT32 y,
                       double opacity);
BOOL _is6_Overlay8Bit(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                      UINT32 colorCount, const BYTE* source, UINT32 sourceWidth, UINT32 sourceHeight,
                      UINT32 sourceStride, const RGBQUAD* sourcePalette, UINT32 sourceColorCount, INT32 x, INT32 y,
                      double opacity);
BOOL _is6_Overlay1Bit(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const BYTE* source, UINT32 sourceWidth,
                      UINT32 sourceHeight, UINT32 sourceStride, INT32 x, INT32 y, double opacity);
BOOL _is6_OverlayRGBOnRGBA(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const BYTE* source,
                           UINT32 sourceWidth, UINT32 sourceHeight, UINT32 sourceStride, INT32 x, INT32 y,
                           double opacity);

// ---- bitmaps and drawing ----
BOOL _is6_DrawRGB(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, INT32 x, INT32 y,
                  HPALETTE palette);
// flags 0: blend by alpha over what the device holds; 1: copy ignoring alpha.
BOOL _is6_DrawRGBA(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, INT32 x, INT32 y,
                   UINT32 flags);
BOOL _is6_Draw8Bit(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                   UINT32 colorCount, INT32 x, INT32 y, HPALETTE hpalette);
BOOL _is6_Draw1Bit(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                   INT32 x, INT32 y, HPALETTE hpalette);
BOOL _is6_StretchDrawRGB(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, INT32 x, INT32 y,
                         INT32 drawWidth, INT32 drawHeight, HPALETTE palette);
// Copies a bitmap's pixels as 24-bit rows into out (width x height, the bitmap's own size).
BOOL _is6_HBITMAPToRGB(HBITMAP bitmap, HDC dc, BYTE* out, UINT32 width, UINT32 height, UINT32 stride);
// method 0: device-dependent bitmaps; 1: DIB sections.
void _is6_SetHBITMAPCreateMethod(UINT32 method);
HBITMAP _is6_RGBToHBITMAP(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, HDC dc, HPALETTE palette);
// Packed device-independent bitmaps (header, colour table, bottom-up rows) in new global blocks.
HGLOBAL _is6_RGBToDIB(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 reserved, UINT32 flags);
HGLOBAL _is6_8BitToDIB(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                       UINT32 colorCount, UINT32 flags);
HGLOBAL _is6_1BitToDIB(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                       UINT32 flags);
HGLOBAL _is6_HBITMAPToDIB(HBITMAP bitmap, UINT32 flags);
HBITMAP _is6_DIBToHBITMAP(const void* dib, HDC dc);
// Size of a locked packed bitmap; a negative height means rows top first.
BOOL _is6_DIBWidth(const void* dib, INT32* width);
BOOL _is6_DIBHeight(const void* dib, INT32* height);
// 24-bit rows, top first, stride 3 x width.
BOOL _is6_DIBToRGB(const void* dib, BYTE* out);
