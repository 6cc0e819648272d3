// The still-image pipeline: the document rendered once into a source
// buffer, and each output made from it into the preview file or a chosen one.
#include <memory>
#include <vector>

#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "fileio/CMegaRenderFiles.h"
#include "fileio/CPsdLayerExport.h"
#include "fileio/CVectorDataFiles.h"
#include "imaging/C2PassScale.h"
#include "imaging/CColorTreeQuantizer.h"
#include "imaging/CGIFCodec.h"
#include "imaging/CISImageEx.h"
#include "imaging/CResizeBiCubic.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/imagelib/ImgSource.h"

CExportDlg::OutputKind CExportDlg::DescribeOutput(int format, int colorsChoice, int colorCount)
{
    static const LPCTSTR kJpg = L"JPG File (*.jpg)|*.jpg||";
    static const LPCTSTR kBmpFilter = L"BMP File (*.bmp)|*.bmp||";
    static const LPCTSTR kPngFilter = L"PNG File (*.png)|*.png||";
    static const LPCTSTR kGifFilter = L"GIF File (*.gif)|*.gif||";
    static const LPCTSTR kMegaFilter = L"JPG File (*.jpg)|*.jpg|PNG File (*.png)|*.png|Adobe PhotoShop (*.psd)|*.psd||";
    // Choice 1 means a fixed 256 colours; the other choices go by the count. For choice 0 the
    // value goes unused, as the true colour cases and GIF set their own.
    const int reduced = colorsChoice == 1 ? 256 : QuantizerColors(colorCount);
    switch (format) {
    case kBmp:
        if (colorsChoice == 0)
            return {L"Export True Color BMP", kBmpFilter, L"*.bmp", L".bmp", 24, 0};
        if (colorsChoice == 1)
            return {L"Export 8bit BMP", kBmpFilter, L"*.bmp", L".bmp", 8, 256};
        // A count below 17 (negatives too) writes 4 bits with what the
        // quantiser gives, up to its 256: keep 8 bits then.
        if (colorCount < 17 && reduced <= 16)
            return {L"Export 4-bit BMP", kBmpFilter, L"*.bmp", L".bmp", 4, reduced};
        // A count of 16 gave 4 bits above, 20 gives 8 bits with 20 colours, and -5 becomes 256
        // colours and so lands here as well.
        return {L"Export 8-bit BMP", kBmpFilter, L"*.bmp", L".bmp", 8, reduced};
    case kPng:
        if (colorsChoice == 0)
            return {L"Export True Color PNG", kPngFilter, L"*.png", L".png", 24, 0};
        // PNG keeps one byte a pixel however few colours are asked for; the count limits just the
        // palette.
        return {L"Export 8-bit PNG", kPngFilter, L"*.png", L".png", 8, reduced};
    case kPngTransparent:
        return {L"Export True Color PNG", kPngFilter, L"*.png", L".png", 32, 0};
    case kGif:
        // GIF has no true colour form, so choice 0 becomes the full 256-entry palette.
        return {L"Export GIF", kGifFilter, L"*.gif", L".gif", 8, colorsChoice == 0 ? 256 : reduced};
    case kMegaRenderJpeg:
        return {L"Export", kMegaFilter, L"*.jpg", L".jpg", 24, 0};
    case kDocumentPsd:
        return {L"Export Layered PSD", L"Adobe PhotoShop (*.psd)|*.psd||", L"*.psd", L".psd", 32, 0};
    default:
        return {L"Export", kJpg, L"*.jpg", L".jpg", 24, 0};
    }
}

int CExportDlg::QuantizerColors(int count)
{
    if (count == 0)
        return 1;
    return static_cast<unsigned>(count) > 256u ? 256 : count;
}

CString CExportDlg::PreviewPath()
{
    CUserDiffData folder(L"Pantello", L"exporttemp");
    CString path = folder.GetUserFilePath(L"");
    // Drops the last backslash and what follows, then adds one back with the file name: a folder
    // ending in "exporttemp\" yields "exporttemp\export.tmp".
    const int slash = path.ReverseFind(L'\\');
    if (slash >= 0)
        path = path.Left(slash);
    return path + L"\\export.tmp";
}

CString CExportDlg::InitialSaveName(LPCTSTR pattern, LPCTSTR extension) const
{
    // Before the first export the name field shows the pattern itself, such as "*.png".
    if (m_strLastExportPath.IsEmpty())
        return pattern;
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole text. Only
    // the last dot is cut: "D:\pics\logo.v2.png" with ".gif" becomes "logo.v2.gif".
    CString name = m_strLastExportPath.Mid(m_strLastExportPath.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0)
        name = name.Left(dot);
    return name + extension;
}

CString CExportDlg::InitialSaveFolder() const
{
    if (!m_strLastExportPath.IsEmpty()) {
        const int slash = m_strLastExportPath.ReverseFind(L'\\');
        if (slash >= 0) {
            const CString folder = m_strLastExportPath.Left(slash);
            // The folder of the last export may have been removed or unplugged since, so it is
            // offered only while it exists as a directory. Otherwise the stored setting decides.
            const DWORD attributes = ::GetFileAttributesW(folder);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                return folder;
        }
    }
    return CSettings::GetString(L"Export", L"Path", L"");
}

bool CExportDlg::AskSavePath(const OutputKind& kind, CString& path)
{
    const CString name = InitialSaveName(kind.pattern, kind.extension);
    const CString folder = InitialSaveFolder();
    CFileDialog dialog(FALSE, kind.pattern, name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kind.filter, this);
    // The dialog keeps bare pointers to the title and the folder; `folder` is a local that lives
    // until the dialog has closed.
    dialog.m_ofn.lpstrTitle = kind.title;
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return false;
    path = dialog.GetPathName();
    if (path.IsEmpty())
        return false;
    // Remembered as soon as the name is chosen, before anything is written, so a failed write
    // still offers the same name and folder next time.
    m_strLastExportPath = path;
    const int slash = path.ReverseFind(L'\\');
    CSettings::WriteString(L"Export", L"Path", slash >= 0 ? path.Left(slash) : CString());
    return true;
}

// ------------------------------------------------------------ source

void CExportDlg::PrepareSource()
{
    // Fills the RGB and alpha buffers that ExportOrPreview reads. It must run again whenever the
    // document, the background, the mask options or the colour correction change, because the
    // outputs are made from these buffers alone.
    if (m_pDoc == nullptr)
        return;
    CZelkoraDoc& document = *m_pDoc;
    if (document.EditingMode) {
        CDIBSection picture;
        // Alpha is needed for a transparent PNG and for a mask; otherwise the document is rendered
        // onto the background colour.
        const BOOL transparent = m_nFormat == kPngTransparent || m_bAlphaOnly;
        document.RenderDocument(picture, transparent, m_clrBackground, nullptr, FALSE, FALSE, FALSE);
        FreeSource();
        m_nSourceWidth = picture.IsEmpty() ? 0 : picture.m_nWidth;
        m_nSourceHeight = picture.IsEmpty() ? 0 : picture.m_nHeight;
        if (m_nSourceWidth <= 0 || m_nSourceHeight <= 0)
            return;
        const size_t pixels = static_cast<size_t>(m_nSourceWidth) * m_nSourceHeight;
        m_pSourceRGB = new BYTE[pixels * 3];
        m_pSourceAlpha = new BYTE[pixels];
        for (int y = 0; y < m_nSourceHeight; ++y) {
            // The bitmap stores its bottom row first while the source buffer is top-down. With
            // three rows, y = 0 reads stored row 2 and y = 2 reads stored row 0.
            const BYTE* row = picture.GetBits() + static_cast<size_t>(m_nSourceHeight - 1 - y) * m_nSourceWidth * 4;
            BYTE* rgb = m_pSourceRGB + static_cast<size_t>(y) * m_nSourceWidth * 3;
            BYTE* alpha = m_pSourceAlpha + static_cast<size_t>(y) * m_nSourceWidth;
            for (int x = 0; x < m_nSourceWidth; ++x, row += 4, rgb += 3) {
                alpha[x] = row[3];
                if (m_bAlphaOnly) {
                    // The mask replaces the picture with grey: an alpha of 200 becomes 200, or 55
                    // when negative.
                    const BYTE mask = m_bNegativeMask ? static_cast<BYTE>(255 - row[3]) : row[3];
                    rgb[0] = rgb[1] = rgb[2] = mask;
                } else {
                    // The bitmap holds B, G, R, A; the source buffer and the writers take R, G, B.
                    rgb[0] = row[2];
                    rgb[1] = row[1];
                    rgb[2] = row[0];
                }
            }
        }
    } else if (document.HasCaptureImage()) {
        FreeSource();
        m_nSourceWidth = document.GetCaptureWidth();
        m_nSourceHeight = document.GetCaptureHeight();
        const size_t pixels = static_cast<size_t>(m_nSourceWidth) * m_nSourceHeight;
        m_pSourceRGB = new BYTE[pixels * 3];
        m_pSourceAlpha = new BYTE[pixels];
        memcpy(m_pSourceRGB, document.CaptureImage, pixels * 3);
        for (size_t i = 0; i < pixels; ++i) {
            BYTE* rgb = m_pSourceRGB + i * 3;
            // A captured picture carries no alpha, so the background colour serves as the key. The
            // match is exact: with a white background, 254, 255, 255 stays opaque.
            const bool key = rgb[0] == GetRValue(m_clrBackground) && rgb[1] == GetGValue(m_clrBackground) &&
                             rgb[2] == GetBValue(m_clrBackground);
            m_pSourceAlpha[i] = key ? 0 : 255;
            if (m_bAlphaOnly) {
                // The two conditions are combined as an exclusive or: an opaque pixel is white in
                // the normal mask and black in the negative one, a transparent pixel the reverse.
                const BYTE mask = (m_pSourceAlpha[i] != 0) != (m_bNegativeMask != 0) ? 255 : 0;
                rgb[0] = rgb[1] = rgb[2] = mask;
            }
        }
    } else {
        return;
    }
    // Comes last so that the key comparison above sees the uncorrected colours. It changes the
    // buffer in place, so a second pass without a fresh source would correct twice.
    if (m_bUseColor && m_pSourceRGB != nullptr)
        m_lut.ApplyChannelsToRGB24(m_pSourceRGB, m_nSourceWidth, m_nSourceHeight);
}

// ------------------------------------------------------------ output

void CExportDlg::SharpenOutput(BYTE* buffer, int width, int height)
{
    const int amount = m_sharpenSlider.GetValue();
    // At zero the buffer is left as it is.
    if (amount == 0 || buffer == nullptr)
        return;
    const size_t bytes = static_cast<size_t>(width) * height * 3;
    // Sharpening looks at neighbouring pixels, so it writes to a second buffer and not over the
    // pixels it still has to read; the result is copied back afterwards.
    std::vector<BYTE> copy(buffer, buffer + bytes);
    // A slider value of 40 is passed on as 40 * 0.5 / 100 = 0.2.
    _is6_SharpenImage(buffer, width, height, 3, width * 3, copy.data(), width * 3, 3, amount * 0.5 / 100, 7);
    memcpy(buffer, copy.data(), bytes);
}

namespace {

// Data sets the pixel layout: RGB triples for the picture, single bytes for the alpha plane.
// Filter 2, bicubic, has no case here: ExportOrPreview handles it itself for the picture and
// passes 1 in its place for alpha.
template <class Data>
void ScaleWith(int filter, const BYTE* source, int sourceWidth, int sourceHeight, BYTE* target, int width, int height)
{
    switch (filter) {
    case 0: {
        C2PassScale<CBoxFilter, Data> scaler;
        scaler.Scale(source, sourceWidth, sourceHeight, target, width, height);
        break;
    }
    case 3: {
        C2PassScale<CHammingFilter, Data> scaler;
        scaler.Scale(source, sourceWidth, sourceHeight, target, width, height);
        break;
    }
    case 4: {
        C2PassScale<CBlackmanFilter, Data> scaler;
        scaler.Scale(source, sourceWidth, sourceHeight, target, width, height);
        break;
    }
    // Filter 1 arrives here, as does any code without a case.
    default: {
        C2PassScale<CBilinearFilter, Data> scaler;
        scaler.Scale(source, sourceWidth, sourceHeight, target, width, height);
        break;
    }
    }
}

// The image a writer just wrote, read back for the preview window.
bool ShowWrittenImage(CDisplayDlg& preview, const CString& path, int type, bool keepAlpha)
{
    CISImageEx image;
    // Must be set before LoadFile, which does the decoding.
    image.m_loadWithAlpha = keepAlpha;
    if (image.LoadFile(path, type, 0) != 0 || !image.HasPixels())
        return false;
    const int width = image.m_width, height = image.m_height;
    if (keepAlpha && image.m_bpp == 32) {
        // Stored rows may be longer than their pixels, so they are copied one at a time into the
        // tightly packed buffer that the preview is given.
        std::vector<BYTE> rgba(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                   image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow(), static_cast<size_t>(width) * 4);
        preview.SetImageRGBA(rgba.data(), width, height);
        return true;
    }
    // Palette images are brought to 24 bits first, since the copy below counts three bytes a
    // pixel.
    if (image.m_bpp != 24 && image.ConvertTo24() != 0)
        return false;
    std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        memcpy(&rgb[static_cast<size_t>(y) * width * 3], image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow(),
               static_cast<size_t>(width) * 3);
    preview.SetImageRGB(rgb.data(), width, height);
    return true;
}

CStringA AnsiPath(const CString& path)
{
    // A length of -1 makes the count include the terminating zero. If the conversion fails the
    // count is 0, and the one zeroed byte of the buffer yields an empty path.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)));
    ::WideCharToMultiByte(CP_ACP, 0, path, -1, buffer.data(), length, nullptr, nullptr);
    return CStringA(buffer.data());
}

// Reads the file back through the GIF codec, which reports transparency as a colour and not as a
// palette index. The memory block it returns is freed here.
bool ShowWrittenGif(CDisplayDlg& preview, const CString& path)
{
    CGIFCodec codec;
    int width = 0, height = 0;
    // Stays -1 when the file has no transparent colour; no alpha plane is then set.
    COLORREF transparent = static_cast<COLORREF>(-1);
    HGLOBAL block = codec.ReadGIF(AnsiPath(path), &width, &height, &transparent);
    if (block == nullptr)
        return false;
    const BYTE* rgb = static_cast<const BYTE*>(::GlobalLock(block));
    CDIBSection picture;
    picture.Create(width, height, 32);
    picture.SetFromRGB(rgb, width, height);
    preview.SetImage32(picture.GetBits(), width, height);
    if (transparent != static_cast<COLORREF>(-1)) {
        // Each pixel of exactly the transparent colour gets alpha 0, the rest 255. The loop reads
        // the locked block, so it must finish before GlobalUnlock.
        std::vector<BYTE> plane(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < plane.size(); ++i) {
            const BYTE* pixel = rgb + i * 3;
            plane[i] = pixel[0] == GetRValue(transparent) && pixel[1] == GetGValue(transparent) &&
                               pixel[2] == GetBValue(transparent)
                           ? 0
                           : 255;
        }
        preview.SetAlphaPlane(plane.data(), width, height);
    }
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    return true;
}

} // namespace

void CExportDlg::ExportOrPreview(BOOL bSave)
{
    // Callers that build the dialog without showing it have no controls to read; the members they
    // set are used as they stand.
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
    // No size chosen yet means the size of the source.
    if (m_nWidth == 0 || m_nHeight == 0) {
        m_nWidth = m_nSourceWidth;
        m_nHeight = m_nSourceHeight;
    }
    // PrepareSource must have filled the buffers. This test also stands before the SVG and PSD
    // branches, so those need a source as well, although they do not draw from it.
    if (m_pSourceRGB == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    // The document's objects as SVG: no picture to render and no preview.
    if (m_nFormat == kDocumentSvg) {
        const OutputKind svg = {L"Export SVG", L"SVG File (*.svg)|*.svg||", L"*.svg", L".svg", 0, 0};
        CString path;
        if (bSave && m_pDoc != nullptr && AskSavePath(svg, path))
            CVectorDataFiles::SaveDocumentSVG(*m_pDoc, path);
        return;
    }
    // The objects as the layers of a PSD: no preview either.
    if (m_nFormat == kDocumentPsd) {
        CString path;
        if (bSave && m_pDoc != nullptr && AskSavePath(DescribeOutput(kDocumentPsd, 0, 0), path)) {
            if (m_nPsdFormat != 0)
                CPsdLayerExport(*m_pDoc).SaveNamedLayers(path, m_bMergeShadows);
            else
                CPsdLayerExport(*m_pDoc).SaveLayers(path, m_bMergeShadows);
        }
        return;
    }
    CSettings::WriteInt(L"Export", L"Type", m_nFormat);
    CSettings::WriteInt(L"Export", L"ResType", m_nResizeFilter);
    CSettings::WriteInt(L"Export", L"GIFTransp", m_bGifTransparent);

    const int width = m_nWidth, height = m_nHeight;
    const size_t pixels = static_cast<size_t>(width) * height;
    const bool resized = width != m_nSourceWidth || height != m_nSourceHeight;
    std::unique_ptr<BYTE[]> output(new BYTE[pixels * 3]);
    // Even at the original size the picture is copied, because sharpening works in place and the
    // source must stay intact for the next preview.
    if (!resized) {
        memcpy(output.get(), m_pSourceRGB, pixels * 3);
    } else if (m_nResizeFilter == 2) {
        CResizeBiCubic bicubic;
        bicubic.m_nBytesPerPixel = 3;
        bicubic.Resize(m_pSourceRGB, m_nSourceWidth, m_nSourceHeight, output.get(), width, height);
    } else {
        ScaleWith<CDataRGB_UBYTE>(m_nResizeFilter, m_pSourceRGB, m_nSourceWidth, m_nSourceHeight, output.get(), width,
                                  height);
    }

    CWaitCursor wait;
    // The preview file is the default target; when saving, AskSavePath puts the chosen name in its
    // place.
    CString path = PreviewPath();
    // Sharpened at the final size and before colour reduction, since the palette must be built
    // from the pixels that are really written.
    SharpenOutput(output.get(), width, height);
    const int format = m_nFormat;
    const bool jpeg = format == kJpeg || format == kMegaRenderJpeg || format == kEditableJpeg;
    // Stored for previews too, and before the save dialog, so cancelling the dialog does not undo
    // it.
    if (!jpeg) {
        CSettings::WriteInt(L"Export", L"Colors", m_nColors);
        CSettings::WriteInt(L"Export", L"Dither", m_nDither);
        CSettings::WriteInt(L"Export", L"NumCol", m_nColorCount);
    }
    const OutputKind kind = DescribeOutput(format == kEditableJpeg ? kJpeg : format, m_nColors, m_nColorCount);
    if (bSave && !AskSavePath(kind, path))
        return;

    // Colour reduction for the palette formats.
    std::unique_ptr<BYTE[]> indexes;
    RGBQUAD palette[256] = {};
    // True colour kinds ask for 0 colours and skip this; their `indexes` stays null and their
    // writers take `output`.
    if (kind.colors > 0) {
        // The non-throwing form returns null, so a lack of memory ends in the message below and
        // not in an exception.
        indexes.reset(new (std::nothrow) BYTE[pixels]);
        if (!indexes) {
            CUserPrompt::Ask(format == kGif ? L"Out of Memory" : L"Not enough memory");
            return;
        }
        CColorTreeQuantizer quantizer;
        if (!quantizer.Quantize(output.get(), indexes.get(), width, height, kind.colors, palette, m_nDither)) {
            CUserPrompt::Ask(format == kGif ? L"Cannot Dither Image" : L"Dithering Error");
            return;
        }
    }

    int written = 0;
    int readType = CISImageEx::typeBMP;
    switch (format) {
    case kBmp:
        written = WriteBMP(path, kind.bits == 24 ? output.get() : indexes.get(), width, height, kind.bits == 24,
                           kind.bits == 24 ? 8 : kind.bits, kind.colors, kind.bits == 24 ? nullptr : palette);
        break;
    case kPng:
        readType = CISImageEx::typePNG;
        written = kind.bits == 24 ? WritePNG24(path, output.get(), width, height)
                                  : WritePNG8(path, indexes.get(), width, height, palette);
        break;
    case kPngTransparent: {
        readType = CISImageEx::typePNG;
        std::unique_ptr<BYTE[]> alpha;
        // At the original size the source plane is used directly; after a resize a scaled copy
        // takes over, so that alpha and colour have the same dimensions.
        const BYTE* plane = m_pSourceAlpha;
        if (resized) {
            alpha.reset(new BYTE[pixels]);
            // The bicubic class is set up for three bytes a pixel above, so filter 2 scales the
            // single-byte alpha with the bilinear filter, code 1.
            ScaleWith<CDataBYTE>(m_nResizeFilter == 2 ? 1 : m_nResizeFilter, m_pSourceAlpha, m_nSourceWidth,
                                 m_nSourceHeight, alpha.get(), width, height);
            plane = alpha.get();
        }
        std::unique_ptr<BYTE[]> rgba(new BYTE[pixels * 4]);
        for (size_t i = 0; i < pixels; ++i) {
            memcpy(&rgba[i * 4], &output[i * 3], 3);
            rgba[i * 4 + 3] = plane[i];
        }
        written = WritePNG32(path, rgba.get(), width, height);
        break;
    }
    case kGif: {
        // The first palette entry equal to the background becomes transparent. If the quantiser
        // moved that colour even by one step nothing matches, and -1 writes the file without
        // transparency.
        int transparent = -1;
        if (m_bGifTransparent)
            for (int i = 0; i < 256; ++i)
                if (palette[i].rgbRed == GetRValue(m_clrBackground) &&
                    palette[i].rgbGreen == GetGValue(m_clrBackground) &&
                    palette[i].rgbBlue == GetBValue(m_clrBackground)) {
                    transparent = i;
                    break;
                }
        written = WriteGIF(path, indexes.get(), width, height, static_cast<int>(m_clrBackground), transparent, palette);
        if (!written) {
            // Shown for previews as well as saves; returning here avoids a second message from the
            // general check below.
            CUserPrompt::Ask(L"Error saving GIF file");
            return;
        }
        break;
    }
    case kMegaRenderJpeg:
        // The large render is made only when saving. A preview falls through to the JPEG case and
        // shows the ordinary source picture.
        if (bSave) {
            int outWidth = 0, outHeight = 0;
            CString names1, names2;
            // Each list is handed over as one text with a line end after every name.
            for (int i = 0; i < m_pDoc->MegaRenderTextureList.GetSize(); ++i)
                names1 += m_pDoc->MegaRenderTextureList[i] + L"\r\n";
            for (int i = 0; i < m_pDoc->MegaRenderTranspList.GetSize(); ++i)
                names2 += m_pDoc->MegaRenderTranspList[i] + L"\r\n";
            // The chosen name, not the format code, picks the file kind; lower-casing makes ".PNG"
            // and ".png" the same.
            CString extension = path.Right(4);
            extension.MakeLower();
            if (extension == L".psd") {
                // Tells of its own failures.
                CMegaRenderFiles::MegaRenderToPSD(*m_pDoc, path, m_pDoc->MegaRenderLevel, m_pDoc->MegaRenderTextureMode,
                                                  m_pDoc->MegaRenderTranspMode, names1, names2);
                return;
            }
            // A ".png" name gets a PNG with its transparency, any other a JPEG.
            const bool png = extension == L".png";
            // Renders from the document itself and not from `output`. Exactly one of the two paths
            // is filled, and that selects the writer.
            written = CMegaRenderFiles::MegaRenderToFiles(*m_pDoc, png ? path : CString(), png ? CString() : path,
                                                          m_pDoc->MegaRenderLevel, m_pDoc->MegaRenderTextureMode,
                                                          m_pDoc->MegaRenderTranspMode, names1, names2, 0, nullptr,
                                                          outWidth, outHeight);
            break;
        }
        [[fallthrough]];
    default:
        // Without a window there is no slider to ask, so the quality set by the caller is kept.
        m_nQuality = m_qualitySlider.GetSafeHwnd() != nullptr ? m_qualitySlider.GetValue() : m_nQuality;
        readType = CISImageEx::typeJPEG;
        written = WriteJPEG(path, output.get(), width, height, m_nQuality, m_bGrayscale, m_bProgressive);
        // The project goes behind a JPEG that is complete on disk, so this must follow a
        // successful write. Previews do not carry it.
        if (written && bSave && format == kEditableJpeg)
            MakeEditableJpeg(path);
        if (written && !bSave) {
            CSettings::WriteInt(L"Export", L"Gray", m_bGrayscale);
            CSettings::WriteInt(L"Export", L"Prog", m_bProgressive);
        }
        break;
    }

    if (!written) {
        // Saving must not look done when nothing was written.
        if (bSave)
            CUserPrompt::Ask(L"Cannot write the file\n" + path);
        return;
    }
    // The rest serves the preview window and reads back the file just written, so its size and
    // compression losses are the real ones.
    if (bSave)
        return;

    // The preview: the file's size, then the file itself.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExW(path, GetFileExInfoStandard, &data);
    // The size comes as two 32-bit halves, joined in 64 bits. 157000 bytes give 153.32, shown with
    // four digits as 153.3 kB; if the query fails, the zeroed structure gives 0.
    const double kilobytes = ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) / 1024.0;
    CString status;
    if (jpeg)
        status.Format(L"File Size: %.4lG kB,   Quality: %d", kilobytes, m_nQuality);
    else
        status.Format(L"File Size: %.4lG kB", kilobytes);
    if (m_sharpenSlider.GetValue() > 0)
        status += L" (Sharpened)";
    SetDlgItemText(kIdStatus, status);
    // GIF needs its own reader for the transparent colour. Of the others, just the transparent PNG
    // is loaded with its alpha.
    if (format == kGif)
        ShowWrittenGif(m_preview, path);
    else
        ShowWrittenImage(m_preview, path, readType, format == kPngTransparent);
}
