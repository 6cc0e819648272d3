#include "imaging/CDIBSection.h"

#include "imaging/CPictureRuns.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/CSaveOptions.h"
#include "core/CUserPrompt.h"
#include "imaging/CPackedPictures.h"
#include "imaging/CPictureReads.h"
#include "imaging/CPictureSource.h"
#include "imaging/CPictureStream.h"
#include "imaging/CSharedPictures.h"
#include "platform/classlib/ArchiveBlob.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/classlib/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CDIBSection, CObject)

namespace {
// The length that marks a record naming its pixels' source (CSharedPictures).
constexpr int kSharedPixels = -2;

// Bitmaps above this size on both sides live in the paging file.
constexpr int kPageFileThreshold = 1200;
constexpr DWORD kPageFileSlack = 6000;

void ReportOutOfMemory()
{
    CMemoryException e(FALSE);
    e.ReportError();
}

// Consumes bytes of a record that cannot be used, so the rest of the archive
// still reads from the right place.
void SkipBytes(CArchive& ar, UINT count)
{
    BYTE chunk[4096];
    while (count > 0) {
        UINT n = count < sizeof(chunk) ? count : static_cast<UINT>(sizeof(chunk));
        if (ar.Read(chunk, n) != n)
            return;
        count -= n;
    }
}

// Room for a colour table too, so no system call can write past the header.
struct DIBInfo
{
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// The pages of a large new block, brought in by locking the range once: the
// system fills them in one go, where touching them one by one costs a fault
// each (some 20 us on a virtual machine). Where locking is refused they come
// in as they are touched.
void BringInPages(void* block, size_t size)
{
    constexpr size_t kLargeBlock = 1u << 20;
    if (size >= kLargeBlock && ::VirtualLock(block, size))
        ::VirtualUnlock(block, size);
}
} // namespace

CDIBSection::CDIBSection()
    : m_bUsePageFile(TRUE), m_pHeader(nullptr), m_pBits(nullptr), m_nWidth(0), m_nHeight(0), m_bEmpty(TRUE),
      m_nBitCount(32), m_hBitmap(nullptr), m_hMapping(nullptr), m_pView(nullptr)
{
    Alloc(8, 8);
}

CDIBSection::~CDIBSection()
{
    Free();
}

BITMAPINFOHEADER* CDIBSection::NewHeader(int width, int height)
{
    auto* header = static_cast<BITMAPINFOHEADER*>(std::malloc(sizeof(BITMAPINFOHEADER)));
    if (header == nullptr)
        return nullptr;
    std::memset(header, 0, sizeof(BITMAPINFOHEADER));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    return header;
}

void CDIBSection::Alloc(int width, int height, bool clear)
{
    // Sizes that do not fit the 32-bit byte count cannot be allocated; a
    // wrapped count would give a buffer smaller than the picture.
    long long size64 = static_cast<long long>(width) * height * 4;
    BITMAPINFOHEADER* header = nullptr;
    if (width >= 0 && height >= 0 && size64 <= INT_MAX)
        header = NewHeader(width, height);
    if (header == nullptr) {
        // Leave a consistent bitmap without pixels behind.
        m_nWidth = m_nHeight = 0;
        m_bEmpty = TRUE;
        AfxThrowMemoryException();
    }
    m_pHeader = header;
    DWORD size = static_cast<DWORD>(size64);

    BOOL mapped = FALSE;
    if (m_bUsePageFile && width > kPageFileThreshold && height > kPageFileThreshold)
        mapped = AllocPageFile(size);
    if (!mapped) {
        m_pBits = static_cast<BYTE*>(std::malloc(size > 0 ? size : 1));
        if (m_pBits == nullptr) {
            std::free(m_pHeader);
            m_pHeader = nullptr;
            m_nWidth = m_nHeight = 0;
            m_bEmpty = TRUE;
            AfxThrowMemoryException();
        }
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nBitCount = 32;
    if (clear) {
        // Pixels written without clearing may come in on the threads that write them.
        if (!mapped)
            BringInPages(m_pBits, size);
        std::memset(m_pBits, 0, size);
    }
}

BOOL CDIBSection::AllocPageFile(DWORD size)
{
    m_hMapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size + kPageFileSlack, nullptr);
    if (m_hMapping == nullptr)
        return FALSE;
    m_pView = ::MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (m_pView == nullptr) {
        ::CloseHandle(m_hMapping);
        m_hMapping = nullptr;
        return FALSE;
    }
    m_pBits = static_cast<BYTE*>(m_pView);
    return TRUE;
}

void CDIBSection::Free()
{
    WaitForPixels();
    m_unpacking.reset();
    m_source.reset();
    ForgetRuns();
    if (m_hMapping != nullptr) {
        // Giving back a large mapping can take a moment.
        AfxDoWaitCursor(1);
        if (m_pView != nullptr)
            ::UnmapViewOfFile(m_pView);
        m_pView = nullptr;
        m_pBits = nullptr;
        ::CloseHandle(m_hMapping);
        m_hMapping = nullptr;
        AfxDoWaitCursor(-1);
    } else if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    } else {
        std::free(m_pBits);
    }
    m_pBits = nullptr;
    std::free(m_pHeader);
    m_pHeader = nullptr;
}

// The ticket stays until the pixels go (Free): threads that read the
// picture side by side only look at it.
void CDIBSection::FinishUnpacking() const
{
    CPictureWork::Finish(m_unpacking);
}

void CDIBSection::ForgetRuns() const
{
    // Only read when there is nothing to forget, so that threads drawing
    // other pictures at the same time see no write.
    if (m_runs != nullptr)
        m_runs.reset();
    if (m_drawsUnchanged != 0)
        m_drawsUnchanged = 0;
}

const CPictureRuns* CDIBSection::Runs() const
{
    return m_runs != nullptr && m_runs->Useful() && m_runs->Describes(m_pBits, m_nWidth, m_nHeight) ? m_runs.get()
                                                                                                    : nullptr;
}

void CDIBSection::PrepareRuns() const
{
    if (m_bEmpty || m_pBits == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    if (m_runs != nullptr && m_runs->Describes(m_pBits, m_nWidth, m_nHeight))
        return;
    // A picture drawn once may change before the next draw, as it does in a
    // drag; only one that stayed is worth the pass over it.
    if (m_drawsUnchanged < 1) {
        ++m_drawsUnchanged;
        return;
    }
    try {
        m_runs = std::make_shared<const CPictureRuns>(m_pBits, m_nWidth, m_nHeight);
    } catch (const std::bad_alloc&) {
        m_runs.reset();
    }
}

void CDIBSection::Create(int width, int height, int /*depth*/)
{
    ForgetRuns();
    m_bEmpty = FALSE;
    Free();
    Alloc(width, height);
}

void CDIBSection::MakeEmpty()
{
    ForgetRuns();
    if (m_bEmpty)
        return;
    m_bEmpty = TRUE;
    Free();
    Alloc(8, 8);
}

void CDIBSection::CopyFrom(const CDIBSection* pSource)
{
    ForgetRuns();
    if (pSource == nullptr || pSource->m_bEmpty || pSource == this)
        return;
    pSource->WaitForPixels();
    m_bEmpty = FALSE;
    Free();
    Alloc(pSource->m_nWidth, pSource->m_nHeight, false);
    std::memcpy(m_pBits, pSource->m_pBits, static_cast<size_t>(m_nWidth) * m_nHeight * 4);
    m_source = pSource->m_source;
}

CDIBSection& CDIBSection::operator=(const CDIBSection& source)
{
    if (&source == this)
        return *this;
    m_bEmpty = source.m_bEmpty;
    if (source.m_bEmpty)
        return *this;
    source.WaitForPixels();
    Free();
    Alloc(source.m_nWidth, source.m_nHeight, false);
    std::memcpy(m_pBits, source.m_pBits, static_cast<size_t>(m_nWidth) * m_nHeight * 4);
    m_source = source.m_source;
    return *this;
}

HBITMAP CDIBSection::CreateGDIBacked(HDC hdc, int width, int height)
{
    ForgetRuns();
    Free();
    m_pHeader = NewHeader(width, height);
    if (m_pHeader == nullptr) {
        m_nWidth = m_nHeight = 0;
        m_bEmpty = TRUE;
        AfxThrowMemoryException();
    }
    void* bits = nullptr;
    HBITMAP hBitmap = nullptr;
    // A negative height would make a top-down section, which no user expects.
    if (width > 0 && height > 0)
        hBitmap = ::CreateDIBSection(hdc, reinterpret_cast<BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (hBitmap == nullptr) {
        // No pixels from the system: become an ordinary empty bitmap, so that
        // every later operation sees "no picture" instead of a null buffer.
        std::free(m_pHeader);
        m_pHeader = nullptr;
        m_bEmpty = TRUE;
        Alloc(8, 8);
        return nullptr;
    }
    m_pBits = static_cast<BYTE*>(bits);
    m_nBitCount = 32;
    m_bEmpty = FALSE;
    m_nWidth = width;
    m_nHeight = height;
    m_hBitmap = hBitmap;
    return hBitmap;
}

void CDIBSection::GrabFromDC(HDC hdc, int x, int y, int width, int height)
{
    ForgetRuns();
    ::GdiFlush();
    if (width == 0 || height == 0)
        return;
    HDC memDC = ::CreateCompatibleDC(hdc);
    CreateGDIBacked(memDC, width, height);
    if (m_hBitmap != nullptr && memDC != nullptr) {
        HGDIOBJ old = ::SelectObject(memDC, m_hBitmap);
        ::BitBlt(memDC, 0, 0, width, height, hdc, x, y, SRCCOPY);
        ::SelectObject(memDC, old);
    }
    if (memDC != nullptr)
        ::DeleteDC(memDC);
    // The pixels are read straight from memory next.
    ::GdiFlush();
}

int CDIBSection::FromHBITMAP(HBITMAP hBitmap, HDC hdc)
{
    ForgetRuns();
    ::GdiFlush();
    if (hdc == nullptr || (::GetDeviceCaps(hdc, RASTERCAPS) & RC_DI_BITMAP) == 0)
        return 0;
    BITMAP bm = {};
    if (::GetObjectW(hBitmap, sizeof(BITMAP), &bm) == 0)
        return 0;
    Create(bm.bmWidth, bm.bmHeight);
    DIBInfo info = {};
    info.header = *m_pHeader;
    auto* pInfo = reinterpret_cast<BITMAPINFO*>(&info);
    int rows = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, pInfo, DIB_RGB_COLORS);
    if (rows != 0) {
        info.header = *m_pHeader;
        rows = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(bm.bmHeight), m_pBits, pInfo, DIB_RGB_COLORS);
    }
    return rows;
}

void CDIBSection::SetFromRGB(const BYTE* pData, int width, int height)
{
    ForgetRuns();
    Create(width, height);
    for (int row = 0; row < height; ++row) {
        const BYTE* src = pData + static_cast<size_t>(height - 1 - row) * width * 3;
        BYTE* dst = m_pBits + static_cast<size_t>(row) * width * 4;
        for (int x = 0; x < width; ++x, src += 3, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = 255;
        }
    }
}

void CDIBSection::SetFromRGBA(const BYTE* pData, int width, int height)
{
    ForgetRuns();
    Create(width, height);
    for (int row = 0; row < height; ++row) {
        const BYTE* src = pData + static_cast<size_t>(height - 1 - row) * width * 4;
        BYTE* dst = m_pBits + static_cast<size_t>(row) * width * 4;
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
}

void CDIBSection::CopyFromRGBA(const BYTE* pData, int width, int height)
{
    ForgetRuns();
    Create(width, height);
    const size_t total = static_cast<size_t>(width) * height * 4;
    for (int row = 0; row < height; ++row) {
        size_t srcRow = static_cast<size_t>(height - 1 - row) * width * 4;
        size_t dstRow = static_cast<size_t>(row) * width * 4;
        for (int x = 0; x < width; ++x) {
            size_t s = srcRow + static_cast<size_t>(x) * 4;
            size_t d = dstRow + static_cast<size_t>(x) * 4;
            if (s + 3 >= total || d + 3 >= total)
                continue;
            m_pBits[d] = pData[s + 2];
            m_pBits[d + 1] = pData[s + 1];
            m_pBits[d + 2] = pData[s];
            m_pBits[d + 3] = pData[s + 3];
        }
    }
}

void CDIBSection::SetFromBGRA(const BYTE* pData, int width, int height)
{
    ForgetRuns();
    Create(width, height);
    std::memcpy(m_pBits, pData, static_cast<size_t>(width) * height * 4);
}

void CDIBSection::Draw(HDC hdc, int x, int y)
{
    ForgetRuns();
    if (m_bEmpty || m_pHeader == nullptr)
        return;
    ::SetDIBitsToDevice(hdc, x, y, static_cast<DWORD>(m_pHeader->biWidth), static_cast<DWORD>(m_pHeader->biHeight), 0,
                        0, 0, static_cast<UINT>(m_pHeader->biHeight), m_pBits,
                        reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS);
}

int CDIBSection::StretchDraw(HDC hdc, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc,
                             int cySrc)
{
    ForgetRuns();
    if (m_bEmpty || m_pHeader == nullptr)
        return 0;
    ::StretchDIBits(hdc, xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc, m_pBits,
                    reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, SRCCOPY);
    return 1;
}

// Record: empty flag; then width, height and either the plain form (length,
// pixels) or the compressed form (-1, raw length, packed length, data; a
// packed length of 0 means the raw pixels follow). In an archive with shared
// pictures attached, pixels still as their source gave them are named
// instead (-2, raw length, the source's 64-bit number). A picture holds at most
// INT_MAX bytes: the record's lengths are 32-bit and Alloc takes no more.
// Loading reads the bytes before it makes the picture, so a damaged size
// costs no more memory than the data present.
void CDIBSection::Serialize(CArchive& ar)
{
    WaitForPixels();
    ForgetRuns();
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_bEmpty ? 1 : 0);
        if (m_bEmpty)
            return;
        ar << m_nWidth << m_nHeight;
        int raw = m_nWidth * m_nHeight * 4;
        if (CSharedPictures* shared = CSharedPictures::Of(ar); shared != nullptr && StoreShared(ar, *shared, raw))
            return;
        if (CSaveOptions::CompressesBitmaps(ar)) {
            StoreCompressed(ar, raw);
            return;
        }
        ar << raw;
        ar.Write(m_pBits, static_cast<UINT>(raw));
        return;
    }

    int empty = 0;
    ar >> empty;
    if (empty != 0)
        return;
    int width = 0, height = 0, length = 0;
    ar >> width >> height >> length;
    if (length == -1) {
        LoadCompressed(ar, width, height);
        return;
    }
    if (length == kSharedPixels && CSharedPictures::Of(ar) != nullptr) {
        LoadShared(ar, width, height);
        return;
    }
    if (width >= 0 && height >= 0 && static_cast<long long>(width) * height * 4 == length) {
        const std::vector<BYTE> pixels = ReadPixels(ar, static_cast<UINT>(length));
        if (pixels.size() < static_cast<size_t>(length)) {
            CUserPrompt::Ask(L"Bitmap:: Data Read Error!");
            return;
        }
        Create(width, height);
        if (length > 0)
            std::memcpy(m_pBits, pixels.data(), static_cast<size_t>(length));
        return;
    }
    CUserPrompt::Ask(L"Corupted Data!");
}

const std::vector<BYTE>* CDIBSection::KeptStream() const
{
    WaitForPixels();
    if (m_bEmpty || m_source == nullptr ||
        !m_source->Describes(m_pBits, static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight) * 4))
        return nullptr;
    return &m_source->Stream();
}

// Pixels still as they were read go in as the stream they were read from;
// others are packed on every core, or taken from the save's packed pictures
// (CPackedPictures) when the same pixels were packed before.
void CDIBSection::StoreCompressed(CArchive& ar, int raw)
{
    ForgetRuns();
    ar << -1 << raw;
    if (const std::vector<BYTE>* kept = raw > 0 ? KeptStream() : nullptr;
        kept != nullptr && kept->size() <= static_cast<size_t>(INT_MAX)) {
        ar << static_cast<int>(kept->size());
        ar.Write(kept->data(), static_cast<UINT>(kept->size()));
        return;
    }
    const CPackedPictures::Stream packed =
        raw > 0 ? CPackedPictures::Packed(m_pBits, static_cast<size_t>(raw)) : nullptr;
    if (raw > 0 && packed == nullptr) {
        ReportOutOfMemory();
        CUserPrompt::Ask(L"Writing failed - Memory??");
        AfxDoWaitCursor(-1);
    }
    if (packed == nullptr || packed->size() > static_cast<size_t>(INT_MAX)) {
        // The record stays complete: the pixels go in unpacked.
        ar << 0;
        ar.Write(m_pBits, static_cast<UINT>(raw));
        return;
    }
    ar << static_cast<int>(packed->size());
    ar.Write(packed->data(), static_cast<UINT>(packed->size()));
}

void CDIBSection::LoadCompressed(CArchive& ar, int width, int height)
{
    ForgetRuns();
    int raw = 0;
    ar >> raw;
    if (raw < 0)
        return;
    int packed = 0;
    if (raw == 0) {
        // A picture without pixels; its packed data (if any) is skipped.
        ar >> packed;
        if (packed > 0)
            SkipBytes(ar, static_cast<UINT>(packed));
        return;
    }
    if (width < 0 || height < 0 || static_cast<long long>(width) * height * 4 != raw) {
        // The pixels would not fit the picture: skip them, keep the bitmap.
        ar >> packed;
        if (packed >= 0)
            SkipBytes(ar, static_cast<UINT>(packed == 0 ? raw : packed));
        CUserPrompt::Ask(L"Corupted Data!");
        return;
    }

    ar >> packed;
    if (packed == 0) {
        const std::vector<BYTE> pixels = ReadPixels(ar, static_cast<UINT>(raw));
        if (pixels.size() < static_cast<size_t>(raw)) {
            CUserPrompt::Ask(L"Bitmap:: Data Read Error!");
            return;
        }
        Create(width, height);
        std::memcpy(m_pBits, pixels.data(), static_cast<size_t>(raw));
        return;
    }
    if (packed < 0) {
        CUserPrompt::Ask(L"Uncompression failed ");
        return;
    }
    CPictureReads* reads = CPictureReads::Of(ar);
    std::vector<BYTE> data = ReadPixels(ar, static_cast<UINT>(packed));
    // No deflate stream grows more than this: a larger raw length is damage,
    // found before the picture is made.
    constexpr long long kMaxInflation = 1032;
    if (data.empty() || raw > static_cast<long long>(data.size()) * kMaxInflation) {
        CUserPrompt::Ask(L"Uncompression failed ");
        return;
    }
    // Every byte is written by the unpacking, the bytes after damage zero.
    m_bEmpty = FALSE;
    Free();
    Alloc(width, height, false);
    std::shared_ptr<CPictureSource> source;
    try {
        source = std::make_shared<CPictureSource>(std::move(data), static_cast<size_t>(raw));
    } catch (...) {
        // No memory to keep the stream: the pixels are read without it.
        if (!CPictureStream::Unpack(data.data(), data.size(), m_pBits, static_cast<size_t>(raw)))
            CUserPrompt::Ask(L"Uncompression failed ");
        return;
    }
    m_source = source;
    if (reads != nullptr && reads->Start(*this, source))
        return;
    if (!source->UnpackFirst(m_pBits))
        CUserPrompt::Ask(L"Uncompression failed ");
}

// Pixels found changed since their source gave them let go of it here.
bool CDIBSection::StoreShared(CArchive& ar, CSharedPictures& shared, int raw)
{
    if (m_source == nullptr)
        return false;
    if (!m_source->Describes(m_pBits, static_cast<size_t>(raw))) {
        m_source.reset();
        return false;
    }
    try {
        shared.Keep(m_source);
    } catch (...) {
        return false;
    }
    ar << kSharedPixels << raw << static_cast<ULONGLONG>(m_source->Serial());
    return true;
}

// Only an archive written with the table attached holds such a record: one
// that names no source of the table is damage.
void CDIBSection::LoadShared(CArchive& ar, int width, int height)
{
    ForgetRuns();
    int raw = 0;
    ULONGLONG serial = 0;
    ar >> raw >> serial;
    CSharedPictures::Source source = CSharedPictures::Of(ar)->Find(serial);
    if (source == nullptr || width < 0 || height < 0 || static_cast<long long>(width) * height * 4 != raw ||
        source->Bytes() != static_cast<size_t>(raw))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    m_bEmpty = FALSE;
    Free();
    Alloc(width, height, false);
    // It gave these pixels whole before, so it does again.
    if (source->Unpack(m_pBits))
        m_source = source;
}

// Up to count bytes, fewer at the end of the data; a failed slice is the
// memory exception's report, and no bytes.
std::vector<BYTE> CDIBSection::ReadPixels(CArchive& ar, UINT count)
{
    std::vector<BYTE> bytes;
    if (CMemoryGuard::Run(false, [&] {
            bytes = ReadArchiveBytes(ar, count);
            return true;
        }))
        return bytes;
    ReportOutOfMemory();
    AfxDoWaitCursor(-1);
    return {};
}
