/*
 * Starts and stops GDI+ and routes its flat functions through a table of addresses found at run
 * time. A start request moves the generation on and, if no other reference is held, loads the
 * module and calls GdiplusStartup; the last stop undoes this in reverse. Each typed member hands
 * its id and arguments to Call, which gets the address through GetFunction. These paths share the
 * module handle, the generation and the entry table: the handle decides whether a call can be
 * made, the generation whether a stored address still counts. GDI+ objects have to be deleted
 * before the last stop.
 */
#include "toolkit/markup/CXTPMarkupGdiPlus.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

// GDI+'s startup records, as its flat API takes them.
struct GdiplusStartupInputRecord
{
    // GDI+ reads this record through a pointer, so the order and types of the fields are part of
    // the binary interface.
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    // With TRUE here GDI+ runs no background thread of its own and hands back the two hook
    // functions in the output record instead.
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

// Filled in by GdiplusStartup when the background thread is suppressed. StartupShutdown keeps the
// unhook pointer in a member, because the record itself is a local that is gone by the time of the
// stop.
struct GdiplusStartupOutputRecord
{
    // Returns a status, 0 on success, and writes the token that NotificationUnhook wants back.
    int(WINAPI* NotificationHook)(ULONG_PTR* token);
    void(WINAPI* NotificationUnhook)(ULONG_PTR token);
};

using PFNGDIPLUSSTARTUP = int(WINAPI*)(ULONG_PTR* token, const GdiplusStartupInputRecord* input,
                                       GdiplusStartupOutputRecord* output);
using PFNGDIPLUSSHUTDOWN = void(WINAPI*)(ULONG_PTR token);

// The export names, in the order of the function ids.
const char* const g_functionNames[] = {
    "GdipCreateFromHDC",
    "GdipCreateFromHDC2",
    "GdipDeleteGraphics",
    "GdipGetDC",
    "GdipReleaseDC",
    "GdipSetPageUnit",
    "GdipSetSmoothingMode",
    "GdipSetPixelOffsetMode",
    "GdipSetInterpolationMode",
    "GdipSetTextRenderingHint",
    "GdipGetWorldTransform",
    "GdipSetWorldTransform",
    "GdipTranslateWorldTransform",
    "GdipCreateMatrix",
    "GdipCloneMatrix",
    "GdipDeleteMatrix",
    "GdipTranslateMatrix",
    "GdipRotateMatrix",
    "GdipScaleMatrix",
    "GdipShearMatrix",
    "GdipTransformMatrixPoints",
    "GdipSetClipRectI",
    "GdipGetClipBoundsI",
    "GdipCreateRegion",
    "GdipGetClip",
    "GdipSetClipRegion",
    "GdipDeleteRegion",
    "GdipCreateSolidFill",
    "GdipCreateLineBrush",
    "GdipSetLinePresetBlend",
    "GdipDeleteBrush",
    "GdipCreatePen1",
    "GdipCreatePen2",
    "GdipSetPenDashArray",
    "GdipSetPenStartCap",
    "GdipSetPenEndCap",
    "GdipSetPenLineJoin",
    "GdipDeletePen",
    "GdipFillRectangleI",
    "GdipDrawEllipse",
    "GdipFillEllipse",
    "GdipDrawLineI",
    "GdipDrawLinesI",
    "GdipDrawPolygonI",
    "GdipFillPolygonI",
    "GdipCreatePath2",
    "GdipDrawPath",
    "GdipFillPath",
    "GdipDeletePath",
    "GdipCreateFontFromLogfontW",
    "GdipDeleteFont",
    "GdipStringFormatGetGenericTypographic",
    "GdipCloneStringFormat",
    "GdipSetStringFormatFlags",
    "GdipDeleteStringFormat",
    "GdipDrawString",
    "GdipMeasureString",
    "GdipCreateBitmapFromScan0",
    "GdipCreateBitmapFromHBITMAP",
    "GdipBitmapLockBits",
    "GdipBitmapUnlockBits",
    "GdipImageRotateFlip",
    "GdipGetImageGraphicsContext",
    "GdipGetImageFlags",
    "GdipCreateImageAttributes",
    "GdipSetImageAttributesColorKeys",
    "GdipDisposeImageAttributes",
    "GdipDrawImageRect",
    "GdipDrawImageRectRect",
    "GdipDisposeImage",
    "GdipLoadImageFromStream",
    "GdipGetImageWidth",
    "GdipGetImageHeight",
    "GdipImageGetFrameDimensionsCount",
    "GdipImageGetFrameDimensionsList",
    "GdipImageGetFrameCount",
    "GdipImageSelectActiveFrame",
    "GdipGetPropertyItemSize",
    "GdipGetPropertyItem",
    "GdiplusStartup",
    "GdiplusShutdown",
};
// The check covers the count only, 81 names for 81 ids. Two names swapped would still compile and
// send calls to the wrong export, so a new function has to go at the same place in both lists.
static_assert(sizeof(g_functionNames) / sizeof(g_functionNames[0]) == CXTPMarkupGdiPlus::fnCount,
              "one export name per function id");

} // namespace

// The holder is a function-local static, so the object is made on the first call and later calls
// ask the same holder. Making it loads nothing: GDI+ comes in only with StartupShutdown(TRUE).
CXTPMarkupGdiPlus* CXTPMarkupGdiPlus::Instance()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPMarkupGdiPlus>());
    // The cast has to name the class given to Make above.
    return static_cast<CXTPMarkupGdiPlus*>(holder.GetInstance());
}

CXTPMarkupGdiPlus::CXTPMarkupGdiPlus()
{
    // The stamp -1 marks a function that was never looked up. The generation starts at 0 and goes
    // up with each start request, so the stamp does not match it and the first use goes to
    // GetProcAddress.
    for (Entry& entry : m_entries)
        entry = Entry{nullptr, -1};
}

// Neither shuts GDI+ down nor frees the module; that happens only through a balanced
// StartupShutdown(FALSE).
CXTPMarkupGdiPlus::~CXTPMarkupGdiPlus()
{
    // A context left alive at exit: GDI+ goes with the process.
}

// Needs no loaded module, as it reads the static table: id 0 gives "GdipCreateFromHDC", id 80
// gives "GdiplusShutdown", and fnCount, which is 81, gives null like any other value out of range.
LPCSTR CXTPMarkupGdiPlus::GetFunctionName(FunctionId id)
{
    return id >= 0 && id < fnCount ? g_functionNames[id] : nullptr;
}

// Starts and stops have to come in pairs. With start, start, stop, stop the count goes 1, 2, 1, 0:
// the first start loads, the last stop unloads, and the two calls between touch only the counters.
// The generation goes to 1 and then 2, and the stops leave it alone.
void CXTPMarkupGdiPlus::StartupShutdown(BOOL bStart)
{
    if (bStart) {
        // Has to come before the lookup of GdiplusStartup below. After a stop the table still
        // holds addresses from the unloaded module, stamped with the old generation; without the
        // step they would pass for current ones.
        ++m_nGeneration;
        // The reference is counted before anything can fail, so a caller owes a stop even when
        // GDI+ did not start.
        if (++m_nRef != 1)
            return;
        // If the load fails the count stays at 1 and the handle null. Further starts do not try
        // again while that reference is held; once the count is back at 0, the next start does.
        m_hModule = ::LoadLibraryW(L"GdiPlus.dll");
        if (m_hModule == nullptr)
            return;
        // Startup goes through the same table as the drawing functions. This works because
        // GetFunction asks only for a loaded module, not for a started GDI+.
        auto pfnStartup = Function<PFNGDIPLUSSTARTUP>(fnGdiplusStartup);
        // The module stays loaded with a zero token here; the last stop frees it without calling
        // GdiplusShutdown.
        if (pfnStartup == nullptr)
            return;
        // Interface version 1, no debug callback, no background thread, and the external image
        // codecs left available.
        const GdiplusStartupInputRecord input = {1, nullptr, TRUE, FALSE};
        // GDI+ requires an output record when the background thread is suppressed. Starting from
        // nulls lets the hook test below tell whether a function was handed back.
        GdiplusStartupOutputRecord output = {nullptr, nullptr};
        if (pfnStartup(&m_token, &input, &output) != 0) {
            // A zero token is the mark for "not started": IsStarted reads it, and the stop skips
            // GdiplusShutdown because of it.
            m_token = 0;
            return;
        }
        // The hook's token is its own: shutting down needs the startup token.
        if (output.NotificationHook != nullptr && output.NotificationHook(&m_hookToken) == 0)
            m_pfnNotificationUnhook = output.NotificationUnhook;
        return;
    }
    // The order of the tests matters. A stop with no reference held returns before the decrement,
    // so the count cannot go below 0; with two held the count drops to 1 and GDI+ stays; and a
    // null handle means the load had failed, so only the count needed undoing.
    if (m_nRef == 0 || --m_nRef != 0 || m_hModule == nullptr)
        return;
    // The hook has to be removed while GDI+ is still running, hence before GdiplusShutdown. The
    // pointer is null when the hook was not installed.
    if (m_pfnNotificationUnhook != nullptr)
        m_pfnNotificationUnhook(m_hookToken);
    // Fetched while m_hModule is still set, since GetFunction answers null once the handle is
    // cleared.
    auto pfnShutdown = Function<PFNGDIPLUSSHUTDOWN>(fnGdiplusShutdown);
    // A zero token means GdiplusStartup did not succeed, so there is no session to end and only
    // the module is released.
    if (pfnShutdown != nullptr && m_token != 0)
        pfnShutdown(m_token);
    ::FreeLibrary(m_hModule);
    // From here GetFunction answers null for every id. The table is not wiped: its old addresses
    // are out of reach while the handle is null, and the next start outdates them with a new
    // generation.
    m_hModule = nullptr;
    // IsStarted answers FALSE again from here.
    m_token = 0;
    m_hookToken = 0;
    // Left in place, the pointer would lead into the unloaded module, and a later session whose
    // hook was not installed would call it at its stop.
    m_pfnNotificationUnhook = nullptr;
}

// Looks an address up at most once per generation and id, then serves it from the table. For
// example, an entry stamped 1 is used as it is while the generation is 1, and is looked up afresh
// after a second start makes it 2, even though the module may be the same one.
FARPROC CXTPMarkupGdiPlus::GetFunction(FunctionId id)
{
    // fnCount is refused too, as it is one past the last entry of both arrays.
    if (id < 0 || id >= fnCount)
        return nullptr;
    // Nothing of an unloaded module may be called.
    if (m_hModule == nullptr)
        return nullptr;
    // Held by reference, so that the new address and stamp land in the table and not in a copy.
    Entry& entry = m_entries[id];
    if (entry.nGeneration != m_nGeneration) {
        entry.pfn = ::GetProcAddress(m_hModule, g_functionNames[id]);
        // The stamp is set even when GetProcAddress found nothing. A missing export is thus
        // remembered as null and not searched for again until the next start request.
        entry.nGeneration = m_nGeneration;
    }
    // Null here means that the loaded GdiPlus.dll has no export of that name.
    return entry.pfn;
}

// The members from here on share one form: the template argument spells out the export's
// signature, the id picks the address, and the result is GDI+'s status or statusNotStarted. In the
// latter case no GDI+ code runs, so out parameters such as ppGraphics keep what they held.
int CXTPMarkupGdiPlus::GdipCreateFromHDC(HDC hDC, GpGraphics** ppGraphics)
{
    // WINAPI belongs in the type: on 32-bit x86 it settles who removes the arguments from the
    // stack, and a mismatch would leave the stack unbalanced.
    return Call<int(WINAPI*)(HDC, GpGraphics**)>(fnGdipCreateFromHDC, hDC, ppGraphics);
}

// Takes a device handle beside the DC. The graphics object is released with GdipDeleteGraphics, as
// one from GdipCreateFromHDC is.
int CXTPMarkupGdiPlus::GdipCreateFromHDC2(HDC hDC, HANDLE hDevice, GpGraphics** ppGraphics)
{
    return Call<int(WINAPI*)(HDC, HANDLE, GpGraphics**)>(fnGdipCreateFromHDC2, hDC, hDevice, ppGraphics);
}

int CXTPMarkupGdiPlus::GdipDeleteGraphics(GpGraphics* pGraphics)
{
    return Call<int(WINAPI*)(GpGraphics*)>(fnGdipDeleteGraphics, pGraphics);
}

// GDI+ treats the graphics object as busy until the DC goes back through GdipReleaseDC, so drawing
// calls on it have to wait for that.
int CXTPMarkupGdiPlus::GdipGetDC(GpGraphics* pGraphics, HDC* phDC)
{
    return Call<int(WINAPI*)(GpGraphics*, HDC*)>(fnGdipGetDC, pGraphics, phDC);
}

int CXTPMarkupGdiPlus::GdipReleaseDC(GpGraphics* pGraphics, HDC hDC)
{
    return Call<int(WINAPI*)(GpGraphics*, HDC)>(fnGdipReleaseDC, pGraphics, hDC);
}

// The unit, like the modes and the hint in the next members, travels as a plain int where GDI+
// declares an enum. No range is checked on this side.
int CXTPMarkupGdiPlus::GdipSetPageUnit(GpGraphics* pGraphics, int nUnit)
{
    return Call<int(WINAPI*)(GpGraphics*, int)>(fnGdipSetPageUnit, pGraphics, nUnit);
}

int CXTPMarkupGdiPlus::GdipSetSmoothingMode(GpGraphics* pGraphics, int nMode)
{
    return Call<int(WINAPI*)(GpGraphics*, int)>(fnGdipSetSmoothingMode, pGraphics, nMode);
}

int CXTPMarkupGdiPlus::GdipSetPixelOffsetMode(GpGraphics* pGraphics, int nMode)
{
    return Call<int(WINAPI*)(GpGraphics*, int)>(fnGdipSetPixelOffsetMode, pGraphics, nMode);
}

int CXTPMarkupGdiPlus::GdipSetInterpolationMode(GpGraphics* pGraphics, int nMode)
{
    return Call<int(WINAPI*)(GpGraphics*, int)>(fnGdipSetInterpolationMode, pGraphics, nMode);
}

int CXTPMarkupGdiPlus::GdipSetTextRenderingHint(GpGraphics* pGraphics, int nHint)
{
    return Call<int(WINAPI*)(GpGraphics*, int)>(fnGdipSetTextRenderingHint, pGraphics, nHint);
}

// Copies the transform into a matrix that has to exist already, for example one from
// GdipCreateMatrix.
int CXTPMarkupGdiPlus::GdipGetWorldTransform(GpGraphics* pGraphics, GpMatrix* pMatrix)
{
    return Call<int(WINAPI*)(GpGraphics*, GpMatrix*)>(fnGdipGetWorldTransform, pGraphics, pMatrix);
}

int CXTPMarkupGdiPlus::GdipSetWorldTransform(GpGraphics* pGraphics, GpMatrix* pMatrix)
{
    return Call<int(WINAPI*)(GpGraphics*, GpMatrix*)>(fnGdipSetWorldTransform, pGraphics, pMatrix);
}

// The order says on which side the move is multiplied in. With orderPrepend it acts on points
// before the transform in place, so under a scale of 2 a dx of 10 shifts the result by 20.
int CXTPMarkupGdiPlus::GdipTranslateWorldTransform(GpGraphics* pGraphics, float dx, float dy, int nOrder)
{
    return Call<int(WINAPI*)(GpGraphics*, float, float, int)>(fnGdipTranslateWorldTransform, pGraphics, dx, dy, nOrder);
}

int CXTPMarkupGdiPlus::GdipCreateMatrix(GpMatrix** ppMatrix)
{
    return Call<int(WINAPI*)(GpMatrix**)>(fnGdipCreateMatrix, ppMatrix);
}

// The clone is an object of its own and needs its own GdipDeleteMatrix.
int CXTPMarkupGdiPlus::GdipCloneMatrix(GpMatrix* pMatrix, GpMatrix** ppClone)
{
    return Call<int(WINAPI*)(GpMatrix*, GpMatrix**)>(fnGdipCloneMatrix, pMatrix, ppClone);
}

int CXTPMarkupGdiPlus::GdipDeleteMatrix(GpMatrix* pMatrix)
{
    return Call<int(WINAPI*)(GpMatrix*)>(fnGdipDeleteMatrix, pMatrix);
}

int CXTPMarkupGdiPlus::GdipTranslateMatrix(GpMatrix* pMatrix, float dx, float dy, int nOrder)
{
    return Call<int(WINAPI*)(GpMatrix*, float, float, int)>(fnGdipTranslateMatrix, pMatrix, dx, dy, nOrder);
}

// The angle is in degrees.
int CXTPMarkupGdiPlus::GdipRotateMatrix(GpMatrix* pMatrix, float fAngle, int nOrder)
{
    return Call<int(WINAPI*)(GpMatrix*, float, int)>(fnGdipRotateMatrix, pMatrix, fAngle, nOrder);
}

int CXTPMarkupGdiPlus::GdipScaleMatrix(GpMatrix* pMatrix, float sx, float sy, int nOrder)
{
    return Call<int(WINAPI*)(GpMatrix*, float, float, int)>(fnGdipScaleMatrix, pMatrix, sx, sy, nOrder);
}

int CXTPMarkupGdiPlus::GdipShearMatrix(GpMatrix* pMatrix, float shx, float shy, int nOrder)
{
    return Call<int(WINAPI*)(GpMatrix*, float, float, int)>(fnGdipShearMatrix, pMatrix, shx, shy, nOrder);
}

// Overwrites the points in place, so a caller that still needs the originals has to keep a copy.
int CXTPMarkupGdiPlus::GdipTransformMatrixPoints(GpMatrix* pMatrix, GpPointF* pPoints, int nCount)
{
    return Call<int(WINAPI*)(GpMatrix*, GpPointF*, int)>(fnGdipTransformMatrixPoints, pMatrix, pPoints, nCount);
}

int CXTPMarkupGdiPlus::GdipSetClipRectI(GpGraphics* pGraphics, int x, int y, int cx, int cy, int nCombineMode)
{
    return Call<int(WINAPI*)(GpGraphics*, int, int, int, int, int)>(fnGdipSetClipRectI, pGraphics, x, y, cx, cy,
                                                                    nCombineMode);
}

int CXTPMarkupGdiPlus::GdipGetClipBoundsI(GpGraphics* pGraphics, GpRect* pRect)
{
    return Call<int(WINAPI*)(GpGraphics*, GpRect*)>(fnGdipGetClipBoundsI, pGraphics, pRect);
}

int CXTPMarkupGdiPlus::GdipCreateRegion(GpRegion** ppRegion)
{
    return Call<int(WINAPI*)(GpRegion**)>(fnGdipCreateRegion, ppRegion);
}

// Fills a region that has to exist already. Saving and restoring a clip therefore takes
// GdipCreateRegion, this call, later GdipSetClipRegion, and GdipDeleteRegion at the end.
int CXTPMarkupGdiPlus::GdipGetClip(GpGraphics* pGraphics, GpRegion* pRegion)
{
    return Call<int(WINAPI*)(GpGraphics*, GpRegion*)>(fnGdipGetClip, pGraphics, pRegion);
}

// Bringing a saved clip back exactly takes the replace mode; the other modes combine the region
// with the clip in force.
int CXTPMarkupGdiPlus::GdipSetClipRegion(GpGraphics* pGraphics, GpRegion* pRegion, int nCombineMode)
{
    return Call<int(WINAPI*)(GpGraphics*, GpRegion*, int)>(fnGdipSetClipRegion, pGraphics, pRegion, nCombineMode);
}

int CXTPMarkupGdiPlus::GdipDeleteRegion(GpRegion* pRegion)
{
    return Call<int(WINAPI*)(GpRegion*)>(fnGdipDeleteRegion, pRegion);
}

int CXTPMarkupGdiPlus::GdipCreateSolidFill(DWORD argb, GpBrush** ppBrush)
{
    return Call<int(WINAPI*)(DWORD, GpBrush**)>(fnGdipCreateSolidFill, argb, ppBrush);
}

// The gradient comes back as a plain GpBrush, so the fill, pen and delete members take it just
// like a solid one.
int CXTPMarkupGdiPlus::GdipCreateLineBrush(const GpPointF* pt1, const GpPointF* pt2, DWORD argb1, DWORD argb2,
                                           int nWrapMode, GpBrush** ppBrush)
{
    return Call<int(WINAPI*)(const GpPointF*, const GpPointF*, DWORD, DWORD, int, GpBrush**)>(
        fnGdipCreateLineBrush, pt1, pt2, argb1, argb2, nWrapMode, ppBrush);
}

// Meant for a brush from GdipCreateLineBrush. The two arrays run in step with nCount entries each,
// and the positions go from 0 to 1 along the gradient: three even stops are 0, 0.5 and 1.
int CXTPMarkupGdiPlus::GdipSetLinePresetBlend(GpBrush* pBrush, const DWORD* pColors, const float* pPositions,
                                              int nCount)
{
    return Call<int(WINAPI*)(GpBrush*, const DWORD*, const float*, int)>(fnGdipSetLinePresetBlend, pBrush, pColors,
                                                                         pPositions, nCount);
}

int CXTPMarkupGdiPlus::GdipDeleteBrush(GpBrush* pBrush)
{
    return Call<int(WINAPI*)(GpBrush*)>(fnGdipDeleteBrush, pBrush);
}

int CXTPMarkupGdiPlus::GdipCreatePen1(DWORD argb, float fWidth, int nUnit, GpPen** ppPen)
{
    return Call<int(WINAPI*)(DWORD, float, int, GpPen**)>(fnGdipCreatePen1, argb, fWidth, nUnit, ppPen);
}

// Draws with a brush where GdipCreatePen1 takes one colour. GdipDeletePen serves both kinds, and
// the caller's brush still needs its own GdipDeleteBrush.
int CXTPMarkupGdiPlus::GdipCreatePen2(GpBrush* pBrush, float fWidth, int nUnit, GpPen** ppPen)
{
    return Call<int(WINAPI*)(GpBrush*, float, int, GpPen**)>(fnGdipCreatePen2, pBrush, fWidth, nUnit, ppPen);
}

// Dash lengths are multiples of the pen width: for a pen 2 wide, the array {3, 1} gives dashes of
// 6 and gaps of 2.
int CXTPMarkupGdiPlus::GdipSetPenDashArray(GpPen* pPen, const float* pDashes, int nCount)
{
    return Call<int(WINAPI*)(GpPen*, const float*, int)>(fnGdipSetPenDashArray, pPen, pDashes, nCount);
}

int CXTPMarkupGdiPlus::GdipSetPenStartCap(GpPen* pPen, int nCap)
{
    return Call<int(WINAPI*)(GpPen*, int)>(fnGdipSetPenStartCap, pPen, nCap);
}

int CXTPMarkupGdiPlus::GdipSetPenEndCap(GpPen* pPen, int nCap)
{
    return Call<int(WINAPI*)(GpPen*, int)>(fnGdipSetPenEndCap, pPen, nCap);
}

int CXTPMarkupGdiPlus::GdipSetPenLineJoin(GpPen* pPen, int nJoin)
{
    return Call<int(WINAPI*)(GpPen*, int)>(fnGdipSetPenLineJoin, pPen, nJoin);
}

int CXTPMarkupGdiPlus::GdipDeletePen(GpPen* pPen)
{
    return Call<int(WINAPI*)(GpPen*)>(fnGdipDeletePen, pPen);
}

int CXTPMarkupGdiPlus::GdipFillRectangleI(GpGraphics* pGraphics, GpBrush* pBrush, int x, int y, int cx, int cy)
{
    return Call<int(WINAPI*)(GpGraphics*, GpBrush*, int, int, int, int)>(fnGdipFillRectangleI, pGraphics, pBrush, x, y,
                                                                         cx, cy);
}

int CXTPMarkupGdiPlus::GdipDrawEllipse(GpGraphics* pGraphics, GpPen* pPen, float x, float y, float cx, float cy)
{
    return Call<int(WINAPI*)(GpGraphics*, GpPen*, float, float, float, float)>(fnGdipDrawEllipse, pGraphics, pPen, x, y,
                                                                               cx, cy);
}

int CXTPMarkupGdiPlus::GdipFillEllipse(GpGraphics* pGraphics, GpBrush* pBrush, float x, float y, float cx, float cy)
{
    return Call<int(WINAPI*)(GpGraphics*, GpBrush*, float, float, float, float)>(fnGdipFillEllipse, pGraphics, pBrush,
                                                                                 x, y, cx, cy);
}

int CXTPMarkupGdiPlus::GdipDrawLineI(GpGraphics* pGraphics, GpPen* pPen, int x1, int y1, int x2, int y2)
{
    return Call<int(WINAPI*)(GpGraphics*, GpPen*, int, int, int, int)>(fnGdipDrawLineI, pGraphics, pPen, x1, y1, x2,
                                                                       y2);
}

// Leaves the line open, whereas GdipDrawPolygonI joins the last point to the first.
int CXTPMarkupGdiPlus::GdipDrawLinesI(GpGraphics* pGraphics, GpPen* pPen, const GpPoint* pPoints, int nCount)
{
    return Call<int(WINAPI*)(GpGraphics*, GpPen*, const GpPoint*, int)>(fnGdipDrawLinesI, pGraphics, pPen, pPoints,
                                                                        nCount);
}

int CXTPMarkupGdiPlus::GdipDrawPolygonI(GpGraphics* pGraphics, GpPen* pPen, const GpPoint* pPoints, int nCount)
{
    return Call<int(WINAPI*)(GpGraphics*, GpPen*, const GpPoint*, int)>(fnGdipDrawPolygonI, pGraphics, pPen, pPoints,
                                                                        nCount);
}

// The fill mode decides whether areas enclosed more than once by a self-crossing outline are
// filled.
int CXTPMarkupGdiPlus::GdipFillPolygonI(GpGraphics* pGraphics, GpBrush* pBrush, const GpPoint* pPoints, int nCount,
                                        int nFillMode)
{
    return Call<int(WINAPI*)(GpGraphics*, GpBrush*, const GpPoint*, int, int)>(fnGdipFillPolygonI, pGraphics, pBrush,
                                                                               pPoints, nCount, nFillMode);
}

// Points and types run in step, nCount of each: the type byte says whether its point starts a
// figure, ends a line or belongs to a curve.
int CXTPMarkupGdiPlus::GdipCreatePath2(const GpPointF* pPoints, const BYTE* pTypes, int nCount, int nFillMode,
                                       GpPath** ppPath)
{
    return Call<int(WINAPI*)(const GpPointF*, const BYTE*, int, int, GpPath**)>(fnGdipCreatePath2, pPoints, pTypes,
                                                                                nCount, nFillMode, ppPath);
}

int CXTPMarkupGdiPlus::GdipDrawPath(GpGraphics* pGraphics, GpPen* pPen, GpPath* pPath)
{
    return Call<int(WINAPI*)(GpGraphics*, GpPen*, GpPath*)>(fnGdipDrawPath, pGraphics, pPen, pPath);
}

int CXTPMarkupGdiPlus::GdipFillPath(GpGraphics* pGraphics, GpBrush* pBrush, GpPath* pPath)
{
    return Call<int(WINAPI*)(GpGraphics*, GpBrush*, GpPath*)>(fnGdipFillPath, pGraphics, pBrush, pPath);
}

int CXTPMarkupGdiPlus::GdipDeletePath(GpPath* pPath)
{
    return Call<int(WINAPI*)(GpPath*)>(fnGdipDeletePath, pPath);
}

// GDI+ does not take raster fonts, so a LOGFONTW that works in GDI can still fail here and the
// status has to be looked at.
int CXTPMarkupGdiPlus::GdipCreateFontFromLogfontW(HDC hDC, const LOGFONTW* pLogFont, GpFont** ppFont)
{
    return Call<int(WINAPI*)(HDC, const LOGFONTW*, GpFont**)>(fnGdipCreateFontFromLogfontW, hDC, pLogFont, ppFont);
}

int CXTPMarkupGdiPlus::GdipDeleteFont(GpFont* pFont)
{
    return Call<int(WINAPI*)(GpFont*)>(fnGdipDeleteFont, pFont);
}

// Hands out a format that GDI+ shares. Flags belong on a copy made with GdipCloneStringFormat, and
// that copy is what goes to GdipDeleteStringFormat.
int CXTPMarkupGdiPlus::GdipStringFormatGetGenericTypographic(GpStringFormat** ppFormat)
{
    return Call<int(WINAPI*)(GpStringFormat**)>(fnGdipStringFormatGetGenericTypographic, ppFormat);
}

int CXTPMarkupGdiPlus::GdipCloneStringFormat(const GpStringFormat* pFormat, GpStringFormat** ppClone)
{
    return Call<int(WINAPI*)(const GpStringFormat*, GpStringFormat**)>(fnGdipCloneStringFormat, pFormat, ppClone);
}

int CXTPMarkupGdiPlus::GdipSetStringFormatFlags(GpStringFormat* pFormat, int nFlags)
{
    return Call<int(WINAPI*)(GpStringFormat*, int)>(fnGdipSetStringFormatFlags, pFormat, nFlags);
}

int CXTPMarkupGdiPlus::GdipDeleteStringFormat(GpStringFormat* pFormat)
{
    return Call<int(WINAPI*)(GpStringFormat*)>(fnGdipDeleteStringFormat, pFormat);
}

// The length counts UTF-16 units, not bytes; -1 stands for a null-terminated text.
int CXTPMarkupGdiPlus::GdipDrawString(GpGraphics* pGraphics, LPCWSTR lpszText, int nLength, const GpFont* pFont,
                                      const GpRectF* pLayout, const GpStringFormat* pFormat, const GpBrush* pBrush)
{
    return Call<int(WINAPI*)(GpGraphics*, LPCWSTR, int, const GpFont*, const GpRectF*, const GpStringFormat*,
                             const GpBrush*)>(fnGdipDrawString, pGraphics, lpszText, nLength, pFont, pLayout, pFormat,
                                              pBrush);
}

// Draws nothing. The bounds match what GdipDrawString paints only if both calls get the same font,
// layout and format.
int CXTPMarkupGdiPlus::GdipMeasureString(GpGraphics* pGraphics, LPCWSTR lpszText, int nLength, const GpFont* pFont,
                                         const GpRectF* pLayout, const GpStringFormat* pFormat, GpRectF* pBounds,
                                         int* pnFitted, int* pnLines)
{
    return Call<int(WINAPI*)(GpGraphics*, LPCWSTR, int, const GpFont*, const GpRectF*, const GpStringFormat*, GpRectF*,
                             int*, int*)>(fnGdipMeasureString, pGraphics, lpszText, nLength, pFont, pLayout, pFormat,
                                          pBounds, pnFitted, pnLines);
}

// With a null pScan0 GDI+ allocates the pixels. Otherwise the bitmap works directly on the
// caller's buffer, which has to outlive it, and nStride is the byte distance between rows: 10
// pixels at 32 bits need at least 40.
int CXTPMarkupGdiPlus::GdipCreateBitmapFromScan0(int cx, int cy, int nStride, int nFormat, BYTE* pScan0,
                                                 GpImage** ppBitmap)
{
    return Call<int(WINAPI*)(int, int, int, int, BYTE*, GpImage**)>(fnGdipCreateBitmapFromScan0, cx, cy, nStride,
                                                                    nFormat, pScan0, ppBitmap);
}

// The HBITMAP stays the caller's to delete.
int CXTPMarkupGdiPlus::GdipCreateBitmapFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette, GpImage** ppBitmap)
{
    return Call<int(WINAPI*)(HBITMAP, HPALETTE, GpImage**)>(fnGdipCreateBitmapFromHBITMAP, hBitmap, hPalette, ppBitmap);
}

// Fills pData with the address and stride of the pixels. The same record has to go to
// GdipBitmapUnlockBits, after which Scan0 may no longer be used.
int CXTPMarkupGdiPlus::GdipBitmapLockBits(GpImage* pBitmap, const GpRect* pRect, UINT nFlags, int nFormat,
                                          GpBitmapData* pData)
{
    return Call<int(WINAPI*)(GpImage*, const GpRect*, UINT, int, GpBitmapData*)>(fnGdipBitmapLockBits, pBitmap, pRect,
                                                                                 nFlags, nFormat, pData);
}

int CXTPMarkupGdiPlus::GdipBitmapUnlockBits(GpImage* pBitmap, GpBitmapData* pData)
{
    return Call<int(WINAPI*)(GpImage*, GpBitmapData*)>(fnGdipBitmapUnlockBits, pBitmap, pData);
}

int CXTPMarkupGdiPlus::GdipImageRotateFlip(GpImage* pImage, int nType)
{
    return Call<int(WINAPI*)(GpImage*, int)>(fnGdipImageRotateFlip, pImage, nType);
}

// The graphics object draws into the image. It is released with GdipDeleteGraphics, which belongs
// before GdipDisposeImage.
int CXTPMarkupGdiPlus::GdipGetImageGraphicsContext(GpImage* pImage, GpGraphics** ppGraphics)
{
    return Call<int(WINAPI*)(GpImage*, GpGraphics**)>(fnGdipGetImageGraphicsContext, pImage, ppGraphics);
}

int CXTPMarkupGdiPlus::GdipGetImageFlags(GpImage* pImage, UINT* pnFlags)
{
    return Call<int(WINAPI*)(GpImage*, UINT*)>(fnGdipGetImageFlags, pImage, pnFlags);
}

int CXTPMarkupGdiPlus::GdipCreateImageAttributes(GpImageAttributes** ppAttributes)
{
    return Call<int(WINAPI*)(GpImageAttributes**)>(fnGdipCreateImageAttributes, ppAttributes);
}

// Pixels whose colour components lie between the low and the high key are drawn transparent.
int CXTPMarkupGdiPlus::GdipSetImageAttributesColorKeys(GpImageAttributes* pAttributes, int nAdjustType, BOOL bEnable,
                                                       DWORD argbLow, DWORD argbHigh)
{
    return Call<int(WINAPI*)(GpImageAttributes*, int, BOOL, DWORD, DWORD)>(
        fnGdipSetImageAttributesColorKeys, pAttributes, nAdjustType, bEnable, argbLow, argbHigh);
}

int CXTPMarkupGdiPlus::GdipDisposeImageAttributes(GpImageAttributes* pAttributes)
{
    return Call<int(WINAPI*)(GpImageAttributes*)>(fnGdipDisposeImageAttributes, pAttributes);
}

int CXTPMarkupGdiPlus::GdipDrawImageRect(GpGraphics* pGraphics, GpImage* pImage, float x, float y, float cx, float cy)
{
    return Call<int(WINAPI*)(GpGraphics*, GpImage*, float, float, float, float)>(fnGdipDrawImageRect, pGraphics, pImage,
                                                                                 x, y, cx, cy);
}

// Scales the source rectangle (sx, sy, scx, scy) into the target (x, y, cx, cy): an scx of 10 with
// a cx of 20 doubles the width when both are in pixels. The abort callback is a void*, so the
// compiler does not check its signature.
int CXTPMarkupGdiPlus::GdipDrawImageRectRect(GpGraphics* pGraphics, GpImage* pImage, float x, float y, float cx,
                                             float cy, float sx, float sy, float scx, float scy, int nSourceUnit,
                                             const GpImageAttributes* pAttributes, void* pfnAbort, void* pAbortData)
{
    return Call<int(WINAPI*)(GpGraphics*, GpImage*, float, float, float, float, float, float, float, float, int,
                             const GpImageAttributes*, void*, void*)>(fnGdipDrawImageRectRect, pGraphics, pImage, x, y,
                                                                      cx, cy, sx, sy, scx, scy, nSourceUnit,
                                                                      pAttributes, pfnAbort, pAbortData);
}

// Serves bitmaps as well as loaded images, since both go by GpImage.
int CXTPMarkupGdiPlus::GdipDisposeImage(GpImage* pImage)
{
    return Call<int(WINAPI*)(GpImage*)>(fnGdipDisposeImage, pImage);
}

int CXTPMarkupGdiPlus::GdipLoadImageFromStream(IStream* pStream, GpImage** ppImage)
{
    return Call<int(WINAPI*)(IStream*, GpImage**)>(fnGdipLoadImageFromStream, pStream, ppImage);
}

int CXTPMarkupGdiPlus::GdipGetImageWidth(GpImage* pImage, UINT* pnWidth)
{
    return Call<int(WINAPI*)(GpImage*, UINT*)>(fnGdipGetImageWidth, pImage, pnWidth);
}

int CXTPMarkupGdiPlus::GdipGetImageHeight(GpImage* pImage, UINT* pnHeight)
{
    return Call<int(WINAPI*)(GpImage*, UINT*)>(fnGdipGetImageHeight, pImage, pnHeight);
}

// First step in walking the frames: this count sizes the GUID array for
// GdipImageGetFrameDimensionsList, and one of those GUIDs then goes to GdipImageGetFrameCount and
// GdipImageSelectActiveFrame.
int CXTPMarkupGdiPlus::GdipImageGetFrameDimensionsCount(GpImage* pImage, UINT* pnCount)
{
    return Call<int(WINAPI*)(GpImage*, UINT*)>(fnGdipImageGetFrameDimensionsCount, pImage, pnCount);
}

int CXTPMarkupGdiPlus::GdipImageGetFrameDimensionsList(GpImage* pImage, GUID* pDimensions, UINT nCount)
{
    return Call<int(WINAPI*)(GpImage*, GUID*, UINT)>(fnGdipImageGetFrameDimensionsList, pImage, pDimensions, nCount);
}

int CXTPMarkupGdiPlus::GdipImageGetFrameCount(GpImage* pImage, const GUID* pDimension, UINT* pnCount)
{
    return Call<int(WINAPI*)(GpImage*, const GUID*, UINT*)>(fnGdipImageGetFrameCount, pImage, pDimension, pnCount);
}

// The index starts at 0 and has to stay below the frame count of the same dimension. The choice is
// kept in the image, so later draws show that frame.
int CXTPMarkupGdiPlus::GdipImageSelectActiveFrame(GpImage* pImage, const GUID* pDimension, UINT nIndex)
{
    return Call<int(WINAPI*)(GpImage*, const GUID*, UINT)>(fnGdipImageSelectActiveFrame, pImage, pDimension, nIndex);
}

// The size in bytes covers the item and the data behind it, so it can exceed
// sizeof(GpPropertyItem).
int CXTPMarkupGdiPlus::GdipGetPropertyItemSize(GpImage* pImage, ULONG nPropertyId, UINT* pnSize)
{
    return Call<int(WINAPI*)(GpImage*, ULONG, UINT*)>(fnGdipGetPropertyItemSize, pImage, nPropertyId, pnSize);
}

// nSize is the number from GdipGetPropertyItemSize and pItem a buffer of at least that many bytes.
// The item's value pointer leads into this buffer, which has to live as long as the value is read.
int CXTPMarkupGdiPlus::GdipGetPropertyItem(GpImage* pImage, ULONG nPropertyId, UINT nSize, GpPropertyItem* pItem)
{
    return Call<int(WINAPI*)(GpImage*, ULONG, UINT, GpPropertyItem*)>(fnGdipGetPropertyItem, pImage, nPropertyId, nSize,
                                                                      pItem);
}
