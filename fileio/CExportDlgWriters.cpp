// The export dialog's image writers.
#include "fileio/CExportDlg.h"

#include "imaging/CGIFCodec.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/imagelib/ImgSource.h"

#include <vector>

namespace {

// Opens the destination, runs the write and closes it: 1 when the library
// reports no error afterwards and the file is in place.
template <class Write>
int WriteThroughLibrary(LPCTSTR path, Write write)
{
    // The library writes to the path from GetWritingPath, and only Commit puts the result at
    // `path`, so a return before Commit reports failure without having put a new file there.
    CAtomicFile out(path);
    HISDEST dest = _is6_OpenFileDestW(out.GetWritingPath(), FALSE);
    if (dest == nullptr)
        return 0;
    write(dest);
    // Closing comes before the error check, so a failure while the last data is written out counts
    // too, and before Commit, which needs the file no longer held open. After an error the &&
    // skips Commit.
    _is6_CloseDest(dest);
    return _is6_GetLastError() == 0 && out.Commit() ? 1 : 0;
}

// A GIF path the C runtime can open: the path itself when the ANSI code page
// holds every letter of it, else empty.
CStringA AnsiPath(LPCTSTR path)
{
    BOOL lossy = FALSE;
    // With length -1 the size includes the terminating null, so even an empty path gives 1 and 0
    // means failure. WC_NO_BEST_FIT_CHARS keeps a letter from being swapped for a similar one,
    // which would name a different file; it sets `lossy` instead.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy)
        return CStringA();
    std::vector<char> text(size);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, text.data(), size, nullptr, &lossy);
    return CStringA(text.data());
}

} // namespace

double CExportDlg::PngPixelsPerMetre() const
{
    // 39.37 inches make a metre: 300 DPI gives 11811, and the fixed value is 72 DPI (72 * 39.37).
    return m_bSetDPI ? m_nDPI * 39.37 : 2834.64;
}

// Rows come without padding: three bytes a pixel when `is24Bit` is set, which ignores `bits`,
// `colorCount` and `palette`, otherwise one palette index a byte, even for 4 bits.
int CExportDlg::WriteBMP(LPCTSTR path, const BYTE* pixels, int width, int height, int is24Bit, int bits, int colorCount,
                         const RGBQUAD* palette)
{
    // Tested before the casts below, where a negative size would turn into a huge unsigned one.
    if (pixels == nullptr || width <= 0 || height <= 0)
        return 0;
    const ISDensity none = {0, 0, 0};
    const UINT32 w = static_cast<UINT32>(width);
    const UINT32 h = static_cast<UINT32>(height);
    if (is24Bit)
        return WriteThroughLibrary(
            path, [&](HISDEST dest) { _is6_WriteBMP(dest, pixels, w, h, 24, 3 * w, 16777216, nullptr, &none, 0); });
    if (bits == 4) {
        // Rounded up for odd widths: 5 pixels take 3 bytes, the last low half staying 0.
        const UINT32 packedRow = (w + 1) / 2;
        std::vector<BYTE> packed(size_t(packedRow) * h, 0);
        for (UINT32 y = 0; y < h; ++y) {
            const BYTE* in = pixels + size_t(y) * w;
            BYTE* out = packed.data() + size_t(y) * packedRow;
            // The even pixel takes the high half, so indices 1, 2, 3 become 0x12, 0x30. The |=
            // relies on the buffer starting at zero, and only the low four bits of an index
            // survive.
            for (UINT32 x = 0; x < w; ++x)
                out[x / 2] |= x % 2 == 0 ? static_cast<BYTE>(in[x] << 4) : static_cast<BYTE>(in[x] & 0x0F);
        }
        return WriteThroughLibrary(path, [&](HISDEST dest) {
            _is6_WriteBMP(dest, packed.data(), w, h, 4, packedRow, static_cast<UINT32>(colorCount), palette, &none, 0);
        });
    }
    return WriteThroughLibrary(path, [&](HISDEST dest) {
        _is6_WriteBMP(dest, pixels, w, h, static_cast<UINT32>(bits), w, static_cast<UINT32>(colorCount), palette, &none,
                      0);
    });
}

// `palette` must hold 256 entries, as that count is passed whatever the picture uses.
int CExportDlg::WritePNG8(LPCTSTR path, const BYTE* pixels, int width, int height, const RGBQUAD* palette)
{
    const double ppm = PngPixelsPerMetre();
    const ISDensity density = {ppm, ppm, 1};
    return WriteThroughLibrary(path, [&](HISDEST dest) {
        // The library keeps PNG text between calls, so text set earlier would otherwise end up in
        // this file.
        _is6_ClearPNGOutputText();
        _is6_WritePNG(dest, pixels, static_cast<UINT32>(width), static_cast<UINT32>(height), static_cast<UINT32>(width),
                      8, 256, palette, 3, 0.345, &density, 0);
    });
}

int CExportDlg::WritePNG24(LPCTSTR path, const BYTE* pixels, int width, int height)
{
    const double ppm = PngPixelsPerMetre();
    const ISDensity density = {ppm, ppm, 1};
    return WriteThroughLibrary(path, [&](HISDEST dest) {
        _is6_ClearPNGOutputText();
        _is6_WritePNG(dest, pixels, static_cast<UINT32>(width), static_cast<UINT32>(height),
                      3 * static_cast<UINT32>(width), 8, 0, nullptr, 2, 0.345, &density, 0);
    });
}

int CExportDlg::WritePNG32(LPCTSTR path, const BYTE* pixels, int width, int height)
{
    const double ppm = PngPixelsPerMetre();
    const ISDensity density = {ppm, ppm, 1};
    return WriteThroughLibrary(path, [&](HISDEST dest) {
        _is6_WritePNG(dest, pixels, static_cast<UINT32>(width), static_cast<UINT32>(height),
                      4 * static_cast<UINT32>(width), 8, 0, nullptr, 6, 0.345, &density, 0);
    });
}

int CExportDlg::WriteJPEG(LPCTSTR path, const BYTE* pixels, int width, int height, int quality, int grayscale,
                          int progressive)
{
    CISImageEx image;
    if (image.SetRGB(pixels, width, height) != IS_ERR_OK)
        return 0;
    image.m_jpegQuality = quality;
    image.m_progressive = progressive != 0;
    // The dialog's flag turns subsampling on while the image's turns it off, hence the inversion.
    image.m_noSubsampling = m_bSubsampling ? 0 : 1;
    if (m_bSetDPI)
        image.SetDPI(m_nDPI);
    return image.SaveFile(path, grayscale ? CISImageEx::typeJPEGGray : CISImageEx::typeJPEG) == IS_ERR_OK ? 1 : 0;
}

int CExportDlg::WriteGIF(LPCTSTR path, const BYTE* pixels, int width, int height, int background, int transparentIndex,
                         const RGBQUAD* palette)
{
    if (pixels == nullptr || palette == nullptr)
        return 0;
    int red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = palette[i].rgbRed;
        green[i] = palette[i].rgbGreen;
        blue[i] = palette[i].rgbBlue;
    }
    CGIFCodec codec;
    CAtomicFile out(path);
    // The path tested is the one the codec will open, not the final target.
    const CStringA ansi = AnsiPath(out.GetWritingPath());
    if (!ansi.IsEmpty())
        return codec.WriteGIF(pixels, ansi, width, height, background, transparentIndex, red, green, blue) &&
                       out.Commit()
                   ? 1
                   : 0;

    // The C runtime cannot open a path with letters outside the ANSI code
    // page: write under a plain name first and bring the file beside the target.
    wchar_t folder[MAX_PATH], temp[MAX_PATH];
    // GetTempFileNameW with 0 also creates the file, so from here on it must be moved or deleted.
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"gif", 0, temp))
        return 0;
    const CStringA tempAnsi = AnsiPath(temp);
    // The temporary folder may itself have letters outside the code page; then nothing is written
    // and the file is deleted below.
    const int written = !tempAnsi.IsEmpty() &&
                        codec.WriteGIF(pixels, tempAnsi, width, height, background, transparentIndex, red, green, blue);
    // The temporary folder may be on another volume, where a move works only as a copy. Once
    // moved, nothing is left at `temp` to delete, even if Commit fails.
    if (written && MoveFileExW(temp, out.GetWritingPath(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return out.Commit() ? 1 : 0;
    DeleteFileW(temp);
    return 0;
}
