/*
 * Declares the part of the GDI+ flat API that is called through pointers, with its own copies of
 * the structures and constants, so the GDI+ headers are not needed. Since these types cross into
 * the DLL, field order, field sizes and calling convention must match the library's. Calls return
 * a status, 0 for success, and hand new objects back through a pointer argument; the caller
 * deletes each with the matching delete function.
 */
#pragma once
#include <windows.h>

// The few GDI+ flat-API entry points the toolkit draws with, bound by name
// from gdiplus.dll on first use; null members where the system lacks them
// (callers then draw nothing). The objects are opaque handles.
struct DAVGdiPlusFlat
{
    using GpStatus = int;
    using GpGraphics = void;
    using GpBrush = void;
    using GpPath = void;
    using GpFont = void;
    using GpStringFormat = void;
    // Holds a size, not a right and bottom edge as RECT does: left 10 and right 30 give X 10 and
    // Width 20.
    struct GpRectF
    {
        float X;
        float Y;
        float Width;
        float Height;
    };
    struct GpPointF
    {
        float X;
        float Y;
    };
    // GdiplusVersion must be 1, so a structure that is merely zeroed is refused.
    struct StartupInput
    {
        UINT32 GdiplusVersion;
        void* DebugEventCallback;
        BOOL SuppressBackgroundThread;
        BOOL SuppressExternalCodecs;
    };
    // Needed only when SuppressBackgroundThread is TRUE; otherwise startup accepts null for it.
    struct StartupOutput
    {
        GpStatus(WINAPI* NotificationHook)(ULONG_PTR* pToken);
        void(WINAPI* NotificationUnhook)(ULONG_PTR token);
    };
    // The values are passed to the DLL as plain integers, so they must stay equal to the library's
    // own.
    enum { SmoothingModeNone = 3, WrapModeTile = 0, FillModeAlternate = 0 };
    // SourceOver blends by alpha, while SourceCopy overwrites the target, alpha included.
    enum { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
    enum { StringFormatFlagsNoWrap = 0x1000, StringTrimmingEllipsisCharacter = 3, StringAlignmentCenter = 1 };

    // Must succeed before the Gdip functions are used; the token it stores is what GdiplusShutdown
    // takes.
    GpStatus(WINAPI* GdiplusStartup)(ULONG_PTR*, const StartupInput*, StartupOutput*) = nullptr;
    void(WINAPI* GdiplusShutdown)(ULONG_PTR) = nullptr;
    GpStatus(WINAPI* GdipCreateFromHDC)(HDC, GpGraphics**) = nullptr;
    GpStatus(WINAPI* GdipDeleteGraphics)(GpGraphics*) = nullptr;
    GpStatus(WINAPI* GdipSetSmoothingMode)(GpGraphics*, int) = nullptr;
    // Colours are ARGB, not COLORREF: opaque red is 0xFFFF0000.
    GpStatus(WINAPI* GdipCreateLineBrush)(const GpPointF*, const GpPointF*, DWORD, DWORD, int, GpBrush**) = nullptr;
    // Both arrays have the given count; positions run from 0.0 to 1.0.
    GpStatus(WINAPI* GdipSetLineBlend)(GpBrush*, const float*, const float*, int) = nullptr;
    GpStatus(WINAPI* GdipCreatePath)(int, GpPath**) = nullptr;
    GpStatus(WINAPI* GdipAddPathEllipseI)(GpPath*, int, int, int, int) = nullptr;
    GpStatus(WINAPI* GdipCreatePathGradientFromPath)(const GpPath*, GpBrush**) = nullptr;
    GpStatus(WINAPI* GdipSetPathGradientCenterColor)(GpBrush*, DWORD) = nullptr;
    GpStatus(WINAPI* GdipSetPathGradientCenterPoint)(GpBrush*, const GpPointF*) = nullptr;
    GpStatus(WINAPI* GdipSetPathGradientSurroundColorsWithCount)(GpBrush*, const DWORD*, int*) = nullptr;
    GpStatus(WINAPI* GdipFillRectangleI)(GpGraphics*, GpBrush*, int, int, int, int) = nullptr;
    // The two floats are start and sweep angle in degrees, clockwise from the x axis; a sweep of
    // 360 fills the ellipse.
    GpStatus(WINAPI* GdipFillPieI)(GpGraphics*, GpBrush*, int, int, int, int, float, float) = nullptr;
    GpStatus(WINAPI* GdipDeleteBrush)(GpBrush*) = nullptr;
    GpStatus(WINAPI* GdipDeletePath)(GpPath*) = nullptr;
    GpStatus(WINAPI* GdipSetCompositingMode)(GpGraphics*, int) = nullptr;
    GpStatus(WINAPI* GdipCreateSolidFill)(DWORD, GpBrush**) = nullptr;
    // Fails for fonts that are not TrueType.
    GpStatus(WINAPI* GdipCreateFontFromLogfontW)(HDC, const LOGFONTW*, GpFont**) = nullptr;
    GpStatus(WINAPI* GdipDeleteFont)(GpFont*) = nullptr;
    GpStatus(WINAPI* GdipCreateStringFormat)(int, LANGID, GpStringFormat**) = nullptr;
    GpStatus(WINAPI* GdipSetStringFormatTrimming)(GpStringFormat*, int) = nullptr;
    GpStatus(WINAPI* GdipSetStringFormatLineAlign)(GpStringFormat*, int) = nullptr;
    GpStatus(WINAPI* GdipDeleteStringFormat)(GpStringFormat*) = nullptr;
    // A length of -1 means zero-ended text.
    GpStatus(WINAPI* GdipDrawString)(GpGraphics*, LPCWSTR, int, const GpFont*, const GpRectF*,
                                     const GpStringFormat*, const GpBrush*) = nullptr;

    // Every entry point above was found.
    BOOL IsComplete() const;
};

// The process's bindings (the library stays loaded until the process ends).
const DAVGdiPlusFlat& DAVGetGdiPlusFlat();
