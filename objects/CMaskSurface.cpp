#include "objects/CMaskSurface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_keptSections{0};

} // namespace

struct CMaskSurface::KeptSection
{
    KeptSection() { ++g_keptSections; }
    ~KeptSection() { --g_keptSections; }
    KeptSection(const KeptSection&) = delete;
    KeptSection& operator=(const KeptSection&) = delete;

    CDIBSection pixels;
    // A surface made while another draws on the section gets one of its own.
    bool busy = false;
};

CMaskSurface::CMaskSurface(HDC desktop, int width, int height, bool dib) : m_width(width), m_height(height)
{
    m_dc = ::CreateCompatibleDC(desktop);
    if (m_dc == nullptr)
        return;
    if (dib && !TakeKept()) {
        m_bitmap = m_pixels.CreateGDIBacked(m_dc, width, height);
    } else if (!dib) {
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
    Deselect();
    if (m_kept != nullptr)
        m_kept->busy = false;
    if (m_ownBitmap && m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    if (m_dc != nullptr)
        ::DeleteDC(m_dc);
}

bool CMaskSurface::TakeKept()
{
    if (m_width <= 0 || m_height <= 0 || static_cast<long long>(m_width) * m_height > kKeptPixels)
        return false;
    thread_local KeptSection kept;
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
        if (pixels.CreateGDIBacked(m_dc, width, height) == nullptr)
            return false;
    }
    kept.busy = true;
    m_kept = &kept;
    m_bitmap = pixels.m_hBitmap;
    return true;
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

void CMaskSurface::Deselect()
{
    if (m_old != nullptr) {
        ::SelectObject(m_dc, m_old);
        m_old = nullptr;
    }
}
