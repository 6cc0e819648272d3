#pragma once
#include <windows.h>

#include "imaging/CDIBSection.h"

// A black 32-bit drawing surface in a memory device context compatible with
// the desktop. A DIB section is drawn on directly; a compatible bitmap (used
// while rendering at a scale, where drawings may be large) is read back.
//
// A thread keeps one DIB section, selected into a device context of its
// own, and draws its next surface on it, clearing only the part the surface
// covers: making a context and mapping, faulting in and giving back the
// pages of a new section cost far more than drawing a shape (a supersampled
// mask is up to ten times its object's size a side), and a reader of a file
// makes thousands.
class CMaskSurface
{
public:
    // Sections up to this many pixels are kept for the thread's next surface.
    static constexpr long long kKeptPixels = 2048LL * 2048;

    CMaskSurface(HDC desktop, int width, int height, bool dib);
    ~CMaskSurface();

    CMaskSurface(const CMaskSurface&) = delete;
    CMaskSurface& operator=(const CMaskSurface&) = delete;

    bool IsReady() const { return m_dc != nullptr && m_bitmap != nullptr; }
    HDC GetDC() const { return m_dc; }

    // The drawing as a 32-bit bottom-up bitmap of the surface's size, or
    // null when it cannot be read; valid while the surface lives.
    CDIBSection* Finish();
    // The drawing's 32-bit rows, the bottom one first and `stride` bytes
    // apart, read where they lie (a kept section is wider than the surface),
    // or null when they cannot be read; valid while the surface lives.
    const BYTE* FinishRows(size_t& stride);

    // The kept sections of the threads that have drawn a surface and live.
    static int KeptSections();
    // Bitmaps made for surfaces so far, kept or not, by all threads.
    static long long BitmapsMade();

private:
    struct KeptSection;
    void Deselect();
    static void WINAPI FreeKept(void* kept);
    static KeptSection* ThreadKept();
    bool TakeKept(HDC desktop);

    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    bool m_ownBitmap = false;
    KeptSection* m_kept = nullptr;
    CDIBSection m_pixels;
};
