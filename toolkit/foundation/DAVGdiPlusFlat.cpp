/*
 * Loads gdiplus.dll and fills a table of function pointers by export name, once per process. A
 * missing library or export leaves null members instead of failing, so IsComplete has to be asked
 * before calling through the table. Binding does not start GDI+: GdiplusStartup must still be
 * called through the table before drawing.
 */
#include "toolkit/foundation/DAVGdiPlusFlat.h"

namespace {

// Fn is deduced from the member, so the pointer takes whatever signature the struct declares.
// Nothing checks that against the DLL: a wrong declaration still binds and goes wrong only when
// called.
template <class Fn>
void Bind(HMODULE hModule, Fn& pfn, LPCSTR lpszName)
{
    pfn = hModule != nullptr ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)))
                             : nullptr;
}

DAVGdiPlusFlat BindAll()
{
    DAVGdiPlusFlat flat;
    // The handle is not kept or freed, because the pointers stay valid only while the DLL is
    // loaded. When loading fails, each Bind below stores null.
    HMODULE hModule = ::LoadLibraryW(L"gdiplus.dll");
    // GetProcAddress matches names exactly, case included, so a misspelt string looks just like an
    // export the system lacks.
    Bind(hModule, flat.GdiplusStartup, "GdiplusStartup");
    Bind(hModule, flat.GdiplusShutdown, "GdiplusShutdown");
    Bind(hModule, flat.GdipCreateFromHDC, "GdipCreateFromHDC");
    Bind(hModule, flat.GdipDeleteGraphics, "GdipDeleteGraphics");
    Bind(hModule, flat.GdipSetSmoothingMode, "GdipSetSmoothingMode");
    Bind(hModule, flat.GdipCreateLineBrush, "GdipCreateLineBrush");
    Bind(hModule, flat.GdipSetLineBlend, "GdipSetLineBlend");
    Bind(hModule, flat.GdipCreatePath, "GdipCreatePath");
    Bind(hModule, flat.GdipAddPathEllipseI, "GdipAddPathEllipseI");
    Bind(hModule, flat.GdipCreatePathGradientFromPath, "GdipCreatePathGradientFromPath");
    Bind(hModule, flat.GdipSetPathGradientCenterColor, "GdipSetPathGradientCenterColor");
    Bind(hModule, flat.GdipSetPathGradientCenterPoint, "GdipSetPathGradientCenterPoint");
    Bind(hModule, flat.GdipSetPathGradientSurroundColorsWithCount, "GdipSetPathGradientSurroundColorsWithCount");
    Bind(hModule, flat.GdipFillRectangleI, "GdipFillRectangleI");
    Bind(hModule, flat.GdipFillPieI, "GdipFillPieI");
    Bind(hModule, flat.GdipDeleteBrush, "GdipDeleteBrush");
    Bind(hModule, flat.GdipDeletePath, "GdipDeletePath");
    Bind(hModule, flat.GdipSetCompositingMode, "GdipSetCompositingMode");
    Bind(hModule, flat.GdipCreateSolidFill, "GdipCreateSolidFill");
    Bind(hModule, flat.GdipCreateFontFromLogfontW, "GdipCreateFontFromLogfontW");
    Bind(hModule, flat.GdipDeleteFont, "GdipDeleteFont");
    Bind(hModule, flat.GdipCreateStringFormat, "GdipCreateStringFormat");
    Bind(hModule, flat.GdipSetStringFormatTrimming, "GdipSetStringFormatTrimming");
    Bind(hModule, flat.GdipSetStringFormatLineAlign, "GdipSetStringFormatLineAlign");
    Bind(hModule, flat.GdipDeleteStringFormat, "GdipDeleteStringFormat");
    Bind(hModule, flat.GdipDrawString, "GdipDrawString");
    return flat;
}

} // namespace

// Gives one answer for the whole table, so a single missing export, even one a caller does not
// need, makes it FALSE.
BOOL DAVGdiPlusFlat::IsComplete() const
{
    // This list is kept by hand beside the struct and BindAll. A new entry point has to be added
    // in all three places; if left out here, its absence would go unnoticed.
    const void* const pfns[] = {
        reinterpret_cast<const void*>(GdiplusStartup),
        reinterpret_cast<const void*>(GdiplusShutdown),
        reinterpret_cast<const void*>(GdipCreateFromHDC),
        reinterpret_cast<const void*>(GdipDeleteGraphics),
        reinterpret_cast<const void*>(GdipSetSmoothingMode),
        reinterpret_cast<const void*>(GdipCreateLineBrush),
        reinterpret_cast<const void*>(GdipSetLineBlend),
        reinterpret_cast<const void*>(GdipCreatePath),
        reinterpret_cast<const void*>(GdipAddPathEllipseI),
        reinterpret_cast<const void*>(GdipCreatePathGradientFromPath),
        reinterpret_cast<const void*>(GdipSetPathGradientCenterColor),
        reinterpret_cast<const void*>(GdipSetPathGradientCenterPoint),
        reinterpret_cast<const void*>(GdipSetPathGradientSurroundColorsWithCount),
        reinterpret_cast<const void*>(GdipFillRectangleI),
        reinterpret_cast<const void*>(GdipFillPieI),
        reinterpret_cast<const void*>(GdipDeleteBrush),
        reinterpret_cast<const void*>(GdipDeletePath),
        reinterpret_cast<const void*>(GdipSetCompositingMode),
        reinterpret_cast<const void*>(GdipCreateSolidFill),
        reinterpret_cast<const void*>(GdipCreateFontFromLogfontW),
        reinterpret_cast<const void*>(GdipDeleteFont),
        reinterpret_cast<const void*>(GdipCreateStringFormat),
        reinterpret_cast<const void*>(GdipSetStringFormatTrimming),
        reinterpret_cast<const void*>(GdipSetStringFormatLineAlign),
        reinterpret_cast<const void*>(GdipDeleteStringFormat),
        reinterpret_cast<const void*>(GdipDrawString),
    };
    for (const void* pfn : pfns) {
        if (pfn == nullptr)
            return FALSE;
    }
    return TRUE;
}

const DAVGdiPlusFlat& DAVGetGdiPlusFlat()
{
    // The static is set up on the first call, and the language makes other threads wait until that
    // is done. The result is final: a failed load is not tried again. The table is const, so later
    // readers need no lock.
    static const DAVGdiPlusFlat s_flat = BindAll();
    return s_flat;
}
