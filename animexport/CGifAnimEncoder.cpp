/*
 * Turns pictures into the blocks of a GIF file in two stages. CodeFrame does the costly part,
 * reducing a picture to a colour table and index pixels and compressing them into a CodedFrame,
 * without touching any encoder; AddCodedFrame then takes that frame over and writes its blocks.
 * AddFrame does both in turn. Open must succeed before frames are added, and Close writes the
 * trailer. m_bFirstFrame decides the layout, since the screen descriptor, the global table and the
 * loop block go out only before the first image.
 */
#include "animexport/CGifAnimEncoder.h"

#include <cstring>
#include <new>

#include "animexport/CNeuralQuantizer.h"
#include "imaging/CGifLzwCoder.h"
#include "imaging/CISImageEx.h"

namespace {

const int kTableBytes = 768;
const int kCodeSize = 8; // LZW minimum code size of a 256-colour table

} // namespace

CGifAnimEncoder::CGifAnimEncoder()
    : m_nWidth(0), m_nHeight(0), m_transparentColor(0), m_bNoTransparency(true), m_nTransparentIndex(0), m_nRepeat(-1),
      m_nDelay(0), m_bStarted(false), m_pFile(nullptr), m_used(), m_nPaletteSize(7), m_nDisposal(-1),
      m_bFirstFrame(true), m_bSizeSet(false), m_nSampleFactor(kDefaultSampleFactor), m_pPreview(nullptr)
{}

CGifAnimEncoder::~CGifAnimEncoder()
{
    // A file left open was never completed; its owner decides what to do with it.
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

void CGifAnimEncoder::SetTransparentColor(COLORREF color)
{
    m_transparentColor = color;
    m_bNoTransparency = false;
}

BOOL CGifAnimEncoder::Open(LPCWSTR lpszPath)
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    m_pFile = lpszPath ? _wfopen(lpszPath, L"wb") : nullptr;
    // The encoder counts as started only with the signature written; the other methods rely on
    // m_bStarted to mean that m_pFile is open.
    m_bStarted = m_pFile != nullptr && std::fwrite("GIF89a", 1, 6, m_pFile) == 6;
    return m_bStarted;
}

BOOL CGifAnimEncoder::AddFrame(const CISImageEx* pImage, int nDelay)
{
    if (pImage == nullptr || !m_bStarted)
        return FALSE;
    CodedFrame frame;
    // Zeros let the first frame choose the screen size; once that is set, frames are coded at it,
    // as AddCodedFrame refuses any other.
    const bool sized = m_bSizeSet || !m_bFirstFrame;
    if (!CodeFrame(*pImage, sized ? m_nWidth : 0, sized ? m_nHeight : 0, m_nSampleFactor, frame))
        return FALSE;
    return AddCodedFrame(frame, nDelay);
}

bool CGifAnimEncoder::CodeFrame(const CISImageEx& image, int nWidth, int nHeight, int nSampleFactor, CodedFrame& frame)
{
    // Exceptions end here as a plain false, so none leaves a worker thread that codes frames.
    try {
        // 24- and 32-bit pictures are read where they are.
        CISImageEx copy;
        const CISImageEx* pixels = &image;
        if (image.m_bpp != 32 && image.m_bpp != 24) {
            if (copy.CopyFrom(image) != IS_ERR_OK || copy.ConvertTo32() != IS_ERR_OK)
                return false;
            pixels = &copy;
        }
        if (!pixels->HasPixels())
            return false;
        frame.width = nWidth >= 1 && nHeight >= 1 ? nWidth : (pixels->m_width < 1 ? 320 : pixels->m_width);
        frame.height = nWidth >= 1 && nHeight >= 1 ? nHeight : (pixels->m_height < 1 ? 240 : pixels->m_height);

        frame.pictureWidth = pixels->m_width;
        frame.pictureHeight = pixels->m_height;
        const BYTE* pPixels = pixels->GetBits();
        const int pixelBytes = pixels->m_bpp / 8;
        const int count = pixels->m_width * pixels->m_height;
        std::memset(frame.used, 0, sizeof(frame.used));
        frame.indexPixels.assign(static_cast<size_t>(count), 0);

        CNeuralQuantizer quantizer;
        quantizer.Learn(pPixels, 4 * count, nSampleFactor, pixelBytes);
        quantizer.Refine();
        quantizer.GetColorTable(frame.colorTable);
        quantizer.MapPixels(pPixels, count, frame.indexPixels.data(), pixelBytes);
        // Marks the table entries that pixels really use; NearestUsedColor searches only these for
        // the transparent colour.
        for (BYTE index : frame.indexPixels)
            frame.used[index] = true;

        frame.imageData.clear();
        // Half a byte a pixel is only a starting guess to save reallocations; the vector still
        // grows when a picture compresses badly.
        frame.imageData.reserve(frame.indexPixels.size() / 2 + 16);
        frame.imageData.push_back(kCodeSize);
        CGifLzwCoder coder;
        // Codes start at nine bits, one more than the minimum code size, because the clear and end
        // codes 256 and 257 do not fit in eight.
        coder.Compress(frame.imageData, frame.indexPixels.data(), frame.indexPixels.size(), frame.width, frame.height,
                       kCodeSize + 1);
        // A sub-block of length zero ends the image data.
        frame.imageData.push_back(0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

BOOL CGifAnimEncoder::AddCodedFrame(CodedFrame& frame, int nDelay)
{
    if (!m_bStarted)
        return FALSE;
    if (!m_bSizeSet && m_bFirstFrame) {
        m_nWidth = frame.width;
        m_nHeight = frame.height;
        m_bSizeSet = true;
    }
    // Empty image data means the frame was never coded to the end; writing its descriptor without
    // data would break the stream for every block after it.
    if (frame.width != m_nWidth || frame.height != m_nHeight || frame.imageData.empty())
        return FALSE;
    try {
        // Comes before any writing, because the colour table and the transparent index written
        // below are read from the members it fills.
        TakeFrame(frame);
        if (m_bFirstFrame) {
            WriteScreenDescriptor();
            WriteColorTable();
            if (m_nRepeat >= 0)
                WriteLoopExtension();
        }
        WriteControlExtension(nDelay != 0 ? nDelay : m_nDelay);
        WriteImageDescriptor();
        if (!m_bFirstFrame)
            WriteColorTable();
        std::fwrite(frame.imageData.data(), 1, frame.imageData.size(), m_pFile);
        // Cleared only after the whole image is out: WriteImageDescriptor and the table choice
        // above still need to know that this was the first.
        m_bFirstFrame = false;
        // Buffered writes fail late; a short disk shows in the stream's state.
        return std::ferror(m_pFile) == 0;
    } catch (const std::bad_alloc&) {
        return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CGifAnimEncoder::Close()
{
    if (!m_bStarted)
        return FALSE;
    // Cleared first, so a second Close returns false instead of using the closed file.
    m_bStarted = false;
    BOOL ok = std::fputc(0x3B, m_pFile) != EOF && std::ferror(m_pFile) == 0;
    if (std::fclose(m_pFile) != 0)
        ok = FALSE;
    m_pFile = nullptr;
    Reset();
    return ok;
}

// Readies the per-file state for another Open. The screen size stays set, as do repeat count,
// delay and transparent colour, so a following file takes frames of the same size only.
void CGifAnimEncoder::Reset()
{
    m_nTransparentIndex = 0;
    m_indexPixels.clear();
    m_colorTable.clear();
    m_bFirstFrame = true;
}

void CGifAnimEncoder::TakeFrame(CodedFrame& frame)
{
    // Swapping avoids a copy and leaves the previous frame's buffers in the caller's frame, whose
    // table and pixels are no longer its own afterwards. The compressed data stays in the frame
    // and is written from there.
    m_colorTable.swap(frame.colorTable);
    m_indexPixels.swap(frame.indexPixels);
    std::memcpy(m_used, frame.used, sizeof(m_used));
    m_nPaletteSize = 7;

    if (!m_bNoTransparency)
        m_nTransparentIndex = NearestUsedColor(m_transparentColor);

    // The preview is optional: if it cannot be created, the frame is still written.
    if (m_pPreview != nullptr && m_pPreview->Create(frame.pictureWidth, frame.pictureHeight, 8) == IS_ERR_OK) {
        if (!m_indexPixels.empty())
            std::memcpy(m_pPreview->GetBits(), m_indexPixels.data(), m_indexPixels.size());
        m_pPreview->m_paletteCount = 0;
        for (size_t k = 0; k + 2 < m_colorTable.size(); k += 3)
            m_pPreview->AddPaletteColor(m_colorTable[k], m_colorTable[k + 1], m_colorTable[k + 2]);
    }
}

// Finds the entry by the smallest squared RGB distance; on a tie the lower index wins. For colour
// (255, 0, 255) an entry (250, 5, 250) has distance 25 + 25 + 25 = 75. An empty table gives -1,
// which WriteControlExtension raises to 0.
int CGifAnimEncoder::NearestUsedColor(COLORREF color) const
{
    if (m_colorTable.empty())
        return -1;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (size_t k = 0; k < m_colorTable.size() / 3; ++k) {
        // An entry without pixels may be the nearest, but making it transparent would change
        // nothing in the picture.
        if (!m_used[k])
            continue;
        const int dr = r - m_colorTable[3 * k];
        const int dg = g - m_colorTable[3 * k + 1];
        const int db = b - m_colorTable[3 * k + 2];
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(k);
        }
    }
    return best;
}

void CGifAnimEncoder::PutByte(int value)
{
    std::fputc(value & 0xFF, m_pFile);
}

void CGifAnimEncoder::PutWord(int value)
{
    // GIF words go low byte first: 320 is 0x0140 and is written as 40 01. Bits above the sixteenth
    // are lost.
    PutByte(value);
    PutByte(value >> 8);
}

void CGifAnimEncoder::WriteScreenDescriptor()
{
    PutWord(m_nWidth);
    PutWord(m_nHeight);
    // 0x80 announces a global colour table, 0x70 is the colour resolution, and the low bits 7 mean
    // 2^(7+1) = 256 entries; together 0xF7.
    PutByte(0x80 | 0x70 | m_nPaletteSize);
    PutByte(0);
    PutByte(0);
}

void CGifAnimEncoder::WriteColorTable()
{
    std::fwrite(m_colorTable.data(), 1, m_colorTable.size(), m_pFile);
    // The descriptors promise 256 entries, so a shorter table is filled up with black; otherwise a
    // reader would take the following blocks for colours.
    for (size_t i = m_colorTable.size(); i < kTableBytes; ++i)
        PutByte(0);
}

void CGifAnimEncoder::WriteLoopExtension()
{
    PutByte(0x21);
    PutByte(0xFF);
    PutByte(0x0B);
    std::fwrite("NETSCAPE2.0", 1, 11, m_pFile);
    PutByte(0x03);
    PutByte(0x01);
    PutWord(m_nRepeat);
    PutByte(0);
}

void CGifAnimEncoder::WriteControlExtension(int nDelay)
{
    const int transparent = m_bNoTransparency ? 0 : 1;
    int disposal = m_bNoTransparency ? 0 : 2;
    // The disposal has three bits in the flags, shifted above the transparency bit. With a
    // transparent colour and no explicit disposal, method 2 (restore to background) gives (2 << 2)
    // | 1 = 9.
    if (m_nDisposal >= 0)
        disposal = m_nDisposal & 7;
    const int index = m_nTransparentIndex < 0 ? 0 : (m_nTransparentIndex > 255 ? 255 : m_nTransparentIndex);
    PutByte(0x21);
    PutByte(0xF9);
    PutByte(0x04);
    PutByte((disposal << 2) | transparent);
    PutWord(nDelay);
    PutByte(index);
    PutByte(0);
}

void CGifAnimEncoder::WriteImageDescriptor()
{
    PutByte(0x2C);
    PutWord(0);
    PutWord(0);
    PutWord(m_nWidth);
    PutWord(m_nHeight);
    // The first image uses the global table; later ones carry 0x87 and their own table, which
    // AddCodedFrame writes right after this descriptor.
    PutByte(m_bFirstFrame ? 0x00 : 0x80 | m_nPaletteSize);
}
