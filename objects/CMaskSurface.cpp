#include "objects/CMaskSurface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace {

std::atomic<int> g_keptSections{0};
std::atomic<long long> g_bitmapsMade{0};

} // namespace

struct CMaskSurface::KeptSection
{
    KeptSection() { ++g_keptSections; }
    ~KeptSection()
    {
        Release();
        --g_keptSections;
    }
    KeptSection(const KeptSection&) = delete;
    KeptSection& operator=(const KeptSection&) = delete;

    // The section leaves the device context, which goes.
    void Release()
    {
        if (dc == nullptr)
            return;
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        dc = nullptr;
        old = nullptr;
    }

    CDIBSection pixels;
    // The section's own device context: making one costs more than drawing a
    // small shape. Each surface saves its state first and restores it after.
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    // A surface made while another draws on the section gets one of its own.
    bool busy = false;
};

CMaskSurface::CMaskSurface(HDC desktop, int width, int height, bool dib) : m_width(width), m_height(height)
{
    if (dib && TakeKept(desktop)) {
        ::PatBlt(m_dc, 0, 0, width, height, BLACKNESS);
        return;
    }
    m_dc = ::CreateCompatibleDC(desktop);
    if (m_dc == nullptr)
        return;
    ++g_bitmapsMade;
    if (dib) {
        m_bitmap = m_pixels.CreateGDIBacked(m_dc, width, height);
    } else {
        m_bitmap = ::CreateCompatibleBitmap(desktop, width, height);
        m_ownBitmap = true;
    }
    if (m_bitmap == nullptr)
        return;
    m_old = ::SelectObject(m_dc, m_bitmap);
    ::PatBlt(m_dc, 0, 0, width, height, BLACKNESS);
}

CMaskSurface::~CMaskSurface()
{
    if (m_kept != nullptr) {
        ::RestoreDC(m_dc, -1);
        m_kept->busy = false;
        return;
    }
    Deselect();
    if (m_ownBitmap && m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    if (m_dc != nullptr)
        ::DeleteDC(m_dc);
}

void WINAPI CMaskSurface::FreeKept(void* kept)
{
    delete static_cast<KeptSection*>(kept);
}

// The calling thread's section, made on first use. It lives on the heap and
// goes with the thread through a fiber-local slot's callback: a thread_local
// object with a destructor is destroyed after the run time has given back
// its storage.
CMaskSurface::KeptSection* CMaskSurface::ThreadKept()
{
    static const DWORD slot = ::FlsAlloc(&CMaskSurface::FreeKept);
    if (slot == FLS_OUT_OF_INDEXES)
        return nullptr;
    auto* kept = static_cast<KeptSection*>(::FlsGetValue(slot));
    if (kept == nullptr) {
        kept = new (std::nothrow) KeptSection;
        if (kept == nullptr || !::FlsSetValue(slot, kept)) {
            delete kept;
            return nullptr;
        }
    }
    return kept;
}

bool CMaskSurface::TakeKept(HDC desktop)
{
    if (m_width <= 0 || m_height <= 0 || static_cast<long long>(m_width) * m_height > kKeptPixels)
        return false;
    KeptSection* threadKept = ThreadKept();
    if (threadKept == nullptr)
        return false;
    KeptSection& kept = *threadKept;
    if (kept.busy)
        return false;
    CDIBSection& pixels = kept.pixels;
    if (pixels.m_hBitmap == nullptr || pixels.m_nWidth < m_width || pixels.m_nHeight < m_height) {
        // Grown to hold both shapes when that stays within the bound.
        int width = m_width;
        int height = m_height;
        if (pixels.m_hBitmap != nullptr) {
            width = std::max(width, pixels.m_nWidth);
            height = std::max(height, pixels.m_nHeight);
            if (static_cast<long long>(width) * height > kKeptPixels) {
                width = m_width;
                height = m_height;
            }
        }
        // The old section is selected into the context: both go first.
        kept.Release();
        ++g_bitmapsMade;
        if (pixels.CreateGDIBacked(desktop, width, height) == nullptr)
            return false;
    }
    if (kept.dc == nullptr) {
        kept.dc = ::CreateCompatibleDC(desktop);
        if (kept.dc == nullptr)
            return false;
        kept.old = ::SelectObject(kept.dc, pixels.m_hBitmap);
    }
    if (::SaveDC(kept.dc) == 0)
        return false;
    kept.busy = true;
    m_kept = &kept;
    m_dc = kept.dc;
    m_bitmap = pixels.m_hBitmap;
    return true;
}

const BYTE* CMaskSurface::FinishRows(size_t& stride)
{
    if (m_kept == nullptr) {
        const CDIBSection* drawn = Finish();
        stride = static_cast<size_t>(m_width) * 4;
        return drawn != nullptr ? drawn->GetBits() : nullptr;
    }
    ::GdiFlush();
    // The surface is the section's top-left corner; rows are stored bottom-up.
    const CDIBSection& kept = m_kept->pixels;
    stride = static_cast<size_t>(kept.m_nWidth) * 4;
    return kept.GetBits() + static_cast<size_t>(kept.m_nHeight - m_height) * stride;
}

CDIBSection* CMaskSurface::Finish()
{
    ::GdiFlush();
    if (m_kept != nullptr) {
        CDIBSection& kept = m_kept->pixels;
        if (kept.m_nWidth == m_width && kept.m_nHeight == m_height)
            return &kept;
        // The surface is the section's top-left corner; rows are stored bottom-up.
        m_pixels.Create(m_width, m_height);
        const size_t rowBytes = static_cast<size_t>(m_width) * 4;
        for (int y = 0; y < m_height; ++y)
            std::memcpy(m_pixels.GetBits() + static_cast<size_t>(m_height - 1 - y) * rowBytes,
                        kept.GetBits() + static_cast<size_t>(kept.m_nHeight - 1 - y) * kept.m_nWidth * 4, rowBytes);
        return &m_pixels;
    }
    if (!m_ownBitmap)
        return &m_pixels;
    Deselect();
    m_pixels.Create(m_width, m_height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int rows =
        ::GetDIBits(m_dc, m_bitmap, 0, static_cast<UINT>(m_height), m_pixels.GetBits(), &info, DIB_RGB_COLORS);
    return rows == m_height ? &m_pixels : nullptr;
}

int CMaskSurface::KeptSections()
{
    return g_keptSections.load();
}

long long CMaskSurface::BitmapsMade()
{
    return g_bitmapsMade.load();
}

void CMaskSurface::Deselect()
{
    if (m_old != nullptr) {
        ::SelectObject(m_dc, m_old);
        m_old = nullptr;
    }
}
