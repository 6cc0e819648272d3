// The three archive records of an image: colour JPEG, grey JPEG and PNG.
// Layout: has-image, then (width, height, bytes per pixel, N, N encoded
// bytes) when it is 1, then the end marker -1.
#include "imaging/CISImageEx.h"
#include "imaging/CPictureLimits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

const int kEndMarker = -1;
const size_t kEncoderSlack = 10000;

// The encoded bytes of a record, read a chunk at a time so that a damaged
// length asks no more memory than the archive really holds; a short record
// ends in the archive's own exception.
std::vector<BYTE> ReadPayload(CArchive& ar, UINT count)
{
    const UINT kChunk = 1024 * 1024;
    std::vector<BYTE> bytes;
    while (bytes.size() < count) {
        const UINT step = std::min<UINT>(kChunk, count - static_cast<UINT>(bytes.size()));
        const size_t at = bytes.size();
        bytes.resize(at + step);
        ar.EnsureRead(bytes.data() + at, step);
    }
    return bytes;
}

} // namespace

void CISImageEx::SerializeJPEG(CArchive& ar)
{
    if (ar.IsStoring())
        StoreRecord(ar, formColourJPEG);
    else
        LoadRecord(ar, formColourJPEG);
}

void CISImageEx::SerializeGrayJPEG(CArchive& ar)
{
    if (ar.IsStoring())
        StoreRecord(ar, formGrayJPEG);
    else
        LoadRecord(ar, formGrayJPEG);
}

void CISImageEx::SerializePNG(CArchive& ar)
{
    if (ar.IsStoring())
        StoreRecord(ar, formPNG);
    else
        LoadRecord(ar, formPNG);
}

void CISImageEx::StoreRecord(CArchive& ar, RecordForm form)
{
    // The grey form changes the caller's image; an 8-bit image is taken as it is.
    if (form == formGrayJPEG && HasPixels() && m_bpp != 8)
        ConvertToGray();

    const CISImageEx* image = this;
    CISImageEx colour;
    bool has = HasPixels();
    if (form == formColourJPEG)
        has = has && m_bpp == 24;
    else if (form == formGrayJPEG)
        has = has && m_bpp == 8;
    else if (has && m_bpp != 24 && m_bpp != 32) {
        // Palette images go into the PNG form as 24-bit colour.
        has = CopyAs24(colour) == IS_ERR_OK;
        image = &colour;
    }

    ar << static_cast<int>(has ? 1 : 0);
    if (has) {
        const int w = image->m_width;
        const int h = image->m_height;
        const int b = form == formColourJPEG ? 3 : image->m_bpp / 8;
        ar << w << h << b;

        const size_t capacity = static_cast<size_t>(b) * w * h + kEncoderSlack;
        std::unique_ptr<BYTE[]> work;
        if (capacity <= 0xFFFFFFFFu)
            work.reset(new (std::nothrow) BYTE[capacity]);
        HISDEST dest = work ? _is6_OpenMemoryDest(work.get(), static_cast<UINT32>(capacity)) : nullptr;
        UINT32 written = 0;
        if (dest) {
            const ISDensity density = DensityFor(typeJPEG);
            const UINT32 stride = static_cast<UINT32>(b * w);
            if (form == formColourJPEG) {
                written = _is6_WriteJPG(dest, image->GetBits(), w, h, stride, 24, 95, &density, m_progressive);
            } else if (form == formGrayJPEG) {
                _is6_ClearJPGOutputText();
                _is6_ClearJPGOutputMarkers();
                written = _is6_WriteJPG(dest, image->GetBits(), w, h, stride, 8, 96, &density, FALSE);
            } else {
                written =
                    _is6_WritePNG(dest, image->GetBits(), w, h, stride, 8, 0, nullptr, b == 4 ? 6 : 2, 0, nullptr, 0);
            }
            _is6_CloseDest(dest);
        }
        ar << static_cast<int>(written);
        if (written)
            ar.Write(work.get(), written);
    }
    ar << kEndMarker;
}

void CISImageEx::LoadRecord(CArchive& ar, RecordForm form)
{
    int has = 0;
    ar >> has;
    if (has != 0) {
        int w = 0, h = 0, b = 0, n = 0;
        ar >> w >> h >> b >> n;
        // A record whose picture does not decode whole is no picture: the
        // image ends empty rather than holding the stored size in zeros.
        Free();
        const std::vector<BYTE> data = ReadPayload(ar, n > 0 ? static_cast<UINT>(n) : 0);
        // A stored size is believed only when the encoded bytes could describe it.
        if (b >= 1 && b <= 4 && n > 0 && CPictureLimits::Fits(w, h, n))
            DecodeRecordPayload(data, form, w, h, b);
        if (form == formGrayJPEG) {
            for (int i = 0; i < 256; ++i) {
                const BYTE v = static_cast<BYTE>(i);
                m_palette[i] = RGBQUAD{v, v, v, v};
            }
            m_paletteCount = 256;
        }
    }
    int end = 0;
    ar >> end;
}

void CISImageEx::DecodeRecordPayload(const std::vector<BYTE>& data, RecordForm form, int w, int h, int b)
{
    const int decodedBytes = form == formColourJPEG ? 3 : form == formGrayJPEG ? 1 : b;
    if (decodedBytes != b)
        return;
    if (form != formPNG)
        _is6_SetJPGDCTScaleFactors(1, 1);
    HISSRC source = _is6_OpenMemorySource(data.data(), static_cast<UINT32>(data.size()));
    if (source == nullptr)
        return;
    UINT32 dw = 0, dh = 0;
    HGLOBAL block =
        form == formPNG ? _is6_ReadPNG(source, &dw, &dh, 8 * b, 0) : _is6_ReadJPG(source, &dw, &dh, 8 * b, 0);
    _is6_CloseSource(source);
    if (block == nullptr)
        return;
    // The decoded picture must match the record in size, or the copy would
    // run past one of the buffers.
    const BYTE* decoded = static_cast<const BYTE*>(::GlobalLock(block));
    if (decoded != nullptr && dw == static_cast<UINT32>(w) && dh == static_cast<UINT32>(h) &&
        Create(w, h, 8 * b) == IS_ERR_OK)
        memcpy(GetBits(), decoded, ImageBytes());
    if (decoded != nullptr)
        ::GlobalUnlock(block);
    ::GlobalFree(block);
}
