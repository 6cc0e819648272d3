/*
 * Declares a run-time binding to GDI+ in which one id ties together an export name, a cached
 * address and a typed member. A user takes a reference with StartupShutdown(TRUE), calls the typed
 * members and gives the reference back with FALSE. Such a call runs through Call and Function to
 * GetFunction, which consults the entry of that id. The nested records and opaque types stand in
 * for GDI+'s own declarations, so users need no GDI+ header for these calls.
 */
#pragma once
#include <windows.h>
#include <objidl.h>

// The process's binding to GDI+, which is loaded only while a markup
// context exists. Functions are looked up by name on first use; every start
// request begins a new generation, after which each function is looked up
// again at its next use. The typed members below call the flat functions
// of the same names and answer statusNotStarted while GDI+ is not loaded.
class CXTPMarkupGdiPlus
{
public:
    // The values run from 0 without gaps and index both m_entries and the name table in the .cpp.
    // None may get a value of its own, and a new id has to be inserted at the same place in that
    // table.
    enum FunctionId {
        // Graphics.
        fnGdipCreateFromHDC,
        fnGdipCreateFromHDC2,
        fnGdipDeleteGraphics,
        fnGdipGetDC,
        fnGdipReleaseDC,
        fnGdipSetPageUnit,
        fnGdipSetSmoothingMode,
        fnGdipSetPixelOffsetMode,
        fnGdipSetInterpolationMode,
        fnGdipSetTextRenderingHint,
        // Transforms and clipping.
        fnGdipGetWorldTransform,
        fnGdipSetWorldTransform,
        fnGdipTranslateWorldTransform,
        fnGdipCreateMatrix,
        fnGdipCloneMatrix,
        fnGdipDeleteMatrix,
        fnGdipTranslateMatrix,
        fnGdipRotateMatrix,
        fnGdipScaleMatrix,
        fnGdipShearMatrix,
        fnGdipTransformMatrixPoints,
        fnGdipSetClipRectI,
        fnGdipGetClipBoundsI,
        fnGdipCreateRegion,
        fnGdipGetClip,
        fnGdipSetClipRegion,
        fnGdipDeleteRegion,
        // Brushes and pens.
        fnGdipCreateSolidFill,
        fnGdipCreateLineBrush,
        fnGdipSetLinePresetBlend,
        fnGdipDeleteBrush,
        fnGdipCreatePen1,
        fnGdipCreatePen2,
        fnGdipSetPenDashArray,
        fnGdipSetPenStartCap,
        fnGdipSetPenEndCap,
        fnGdipSetPenLineJoin,
        fnGdipDeletePen,
        // Shapes.
        fnGdipFillRectangleI,
        fnGdipDrawEllipse,
        fnGdipFillEllipse,
        fnGdipDrawLineI,
        fnGdipDrawLinesI,
        fnGdipDrawPolygonI,
        fnGdipFillPolygonI,
        fnGdipCreatePath2,
        fnGdipDrawPath,
        fnGdipFillPath,
        fnGdipDeletePath,
        // Text.
        fnGdipCreateFontFromLogfontW,
        fnGdipDeleteFont,
        fnGdipStringFormatGetGenericTypographic,
        fnGdipCloneStringFormat,
        fnGdipSetStringFormatFlags,
        fnGdipDeleteStringFormat,
        fnGdipDrawString,
        fnGdipMeasureString,
        // Images.
        fnGdipCreateBitmapFromScan0,
        fnGdipCreateBitmapFromHBITMAP,
        fnGdipBitmapLockBits,
        fnGdipBitmapUnlockBits,
        fnGdipImageRotateFlip,
        fnGdipGetImageGraphicsContext,
        fnGdipGetImageFlags,
        fnGdipCreateImageAttributes,
        fnGdipSetImageAttributesColorKeys,
        fnGdipDisposeImageAttributes,
        fnGdipDrawImageRect,
        fnGdipDrawImageRectRect,
        fnGdipDisposeImage,
        fnGdipLoadImageFromStream,
        fnGdipGetImageWidth,
        fnGdipGetImageHeight,
        fnGdipImageGetFrameDimensionsCount,
        fnGdipImageGetFrameDimensionsList,
        fnGdipImageGetFrameCount,
        fnGdipImageSelectActiveFrame,
        fnGdipGetPropertyItemSize,
        fnGdipGetPropertyItem,
        // Start and stop.
        fnGdiplusStartup,
        fnGdiplusShutdown,
        // Not a function but the number of ids: it sizes m_entries and bounds the range checks.
        fnCount
    };

    // GDI+'s own status values that the engine looks at.
    enum { statusOk = 0, statusGenericError = 1, statusInvalidParameter = 2, statusOutOfMemory = 3 };
    // What a member answers when the function cannot be had.
    enum { statusNotStarted = 18 };
    // Matrix order: a new operation acts before the matrix in place.
    enum { orderPrepend = 0 };
    // GDI+'s pixel formats the engine creates bitmaps in.
    enum { pixelFormat32bppARGB = 0x0026200A, pixelFormat32bppPARGB = 0x000E200B };

    // Opaque GDI+ objects; a matrix is handed around untyped.
    struct GpGraphics;
    // Stands for solid and gradient brushes alike.
    struct GpBrush;
    struct GpPen;
    struct GpPath;
    struct GpRegion;
    struct GpFont;
    struct GpStringFormat;
    // Bitmaps go by this type too, which is why the lock members take a GpImage and one dispose
    // member is enough.
    struct GpImage;
    struct GpImageAttributes;
    using GpMatrix = void;

    // This and the following records are passed to GDI+ by pointer, so field order and sizes have
    // to stay as the library lays them out.
    struct GpPointF
    {
        float X;
        float Y;
    };
    struct GpPoint
    {
        INT X;
        INT Y;
    };
    // Holds an extent, not a right and bottom edge: X 10 with Width 5 ends at 15.
    struct GpRectF
    {
        float X;
        float Y;
        float Width;
        float Height;
    };
    struct GpRect
    {
        INT X;
        INT Y;
        INT Width;
        INT Height;
    };
    // Written by GdipBitmapLockBits and handed back unchanged to GdipBitmapUnlockBits.
    struct GpBitmapData
    {
        UINT Width;
        UINT Height;
        // Bytes from one row to the next, which can be more than the pixels need and is negative
        // for a bottom-up bitmap. Row y starts at Scan0 + y * Stride, counted in bytes.
        INT Stride;
        INT PixelFormat;
        void* Scan0;
        UINT_PTR Reserved;
    };
    struct GpPropertyItem
    {
        ULONG id;
        // Length of the value in bytes, not in elements.
        ULONG length;
        WORD type;
        // Points into the buffer that GdipGetPropertyItem filled, so it is not freed on its own.
        void* value;
    };

    // The object to share: one made separately would have its own count, generation and table.
    static CXTPMarkupGdiPlus* Instance();

    CXTPMarkupGdiPlus();
    ~CXTPMarkupGdiPlus();

    // A copy would hold the same module handle and token under a count of its own, and both
    // objects could then end the same session.
    CXTPMarkupGdiPlus(const CXTPMarkupGdiPlus&) = delete;
    CXTPMarkupGdiPlus& operator=(const CXTPMarkupGdiPlus&) = delete;

    // TRUE takes a reference (the first loads and starts GDI+), FALSE drops
    // one (the last shuts GDI+ down and unloads it).
    void StartupShutdown(BOOL bStart);

    // The function's address in the loaded module, looked up again when a
    // start request came since; null without GDI+ or the export.
    FARPROC GetFunction(FunctionId id);
    // Nothing checks F against the export, so a wrong signature shows only when the call is made.
    // The step through void* avoids a direct cast between unlike function types.
    template <class F>
    F Function(FunctionId id)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetFunction(id)));
    }
    static LPCSTR GetFunctionName(FunctionId id);

    // Null while nothing is loaded. The handle comes without a reference, so it is good only until
    // the last stop.
    HMODULE GetModule() const { return m_hModule; }
    // Counts starts not yet matched by a stop, including those where GDI+ failed to load.
    int GetReferenceCount() const { return m_nRef; }
    // Goes up with each start request and stays put on a stop.
    int GetGeneration() const { return m_nGeneration; }
    // The generation of the last lookup, or -1 if there was none. The id indexes the table
    // directly and has to be below fnCount.
    int GetFunctionGeneration(FunctionId id) const { return m_entries[id].nGeneration; }
    // Tells more than GetModule: the module can be loaded while GdiplusStartup failed, and then
    // this is FALSE.
    BOOL IsStarted() const { return m_token != 0; }

    // The typed members pass their arguments on unchecked, so what a null or a bad value leads to
    // is up to GDI+.
    int GdipCreateFromHDC(HDC hDC, GpGraphics** ppGraphics);
    int GdipCreateFromHDC2(HDC hDC, HANDLE hDevice, GpGraphics** ppGraphics);
    int GdipDeleteGraphics(GpGraphics* pGraphics);
    int GdipGetDC(GpGraphics* pGraphics, HDC* phDC);
    int GdipReleaseDC(GpGraphics* pGraphics, HDC hDC);
    int GdipSetPageUnit(GpGraphics* pGraphics, int nUnit);
    int GdipSetSmoothingMode(GpGraphics* pGraphics, int nMode);
    int GdipSetPixelOffsetMode(GpGraphics* pGraphics, int nMode);
    int GdipSetInterpolationMode(GpGraphics* pGraphics, int nMode);
    int GdipSetTextRenderingHint(GpGraphics* pGraphics, int nHint);

    int GdipGetWorldTransform(GpGraphics* pGraphics, GpMatrix* pMatrix);
    int GdipSetWorldTransform(GpGraphics* pGraphics, GpMatrix* pMatrix);
    int GdipTranslateWorldTransform(GpGraphics* pGraphics, float dx, float dy, int nOrder);
    int GdipCreateMatrix(GpMatrix** ppMatrix);
    int GdipCloneMatrix(GpMatrix* pMatrix, GpMatrix** ppClone);
    int GdipDeleteMatrix(GpMatrix* pMatrix);
    int GdipTranslateMatrix(GpMatrix* pMatrix, float dx, float dy, int nOrder);
    int GdipRotateMatrix(GpMatrix* pMatrix, float fAngle, int nOrder);
    int GdipScaleMatrix(GpMatrix* pMatrix, float sx, float sy, int nOrder);
    int GdipShearMatrix(GpMatrix* pMatrix, float shx, float shy, int nOrder);
    int GdipTransformMatrixPoints(GpMatrix* pMatrix, GpPointF* pPoints, int nCount);
    int GdipSetClipRectI(GpGraphics* pGraphics, int x, int y, int cx, int cy, int nCombineMode);
    int GdipGetClipBoundsI(GpGraphics* pGraphics, GpRect* pRect);
    int GdipCreateRegion(GpRegion** ppRegion);
    int GdipGetClip(GpGraphics* pGraphics, GpRegion* pRegion);
    int GdipSetClipRegion(GpGraphics* pGraphics, GpRegion* pRegion, int nCombineMode);
    int GdipDeleteRegion(GpRegion* pRegion);

    // Colours carry alpha in the top byte, then red, green and blue: 0xFF000000 is opaque black
    // and 0x80FF0000 is red at about half strength.
    int GdipCreateSolidFill(DWORD argb, GpBrush** ppBrush);
    int GdipCreateLineBrush(const GpPointF* pt1, const GpPointF* pt2, DWORD argb1, DWORD argb2, int nWrapMode,
                            GpBrush** ppBrush);
    int GdipSetLinePresetBlend(GpBrush* pBrush, const DWORD* pColors, const float* pPositions, int nCount);
    int GdipDeleteBrush(GpBrush* pBrush);
    int GdipCreatePen1(DWORD argb, float fWidth, int nUnit, GpPen** ppPen);
    int GdipCreatePen2(GpBrush* pBrush, float fWidth, int nUnit, GpPen** ppPen);
    int GdipSetPenDashArray(GpPen* pPen, const float* pDashes, int nCount);
    int GdipSetPenStartCap(GpPen* pPen, int nCap);
    int GdipSetPenEndCap(GpPen* pPen, int nCap);
    int GdipSetPenLineJoin(GpPen* pPen, int nJoin);
    int GdipDeletePen(GpPen* pPen);

    int GdipFillRectangleI(GpGraphics* pGraphics, GpBrush* pBrush, int x, int y, int cx, int cy);
    int GdipDrawEllipse(GpGraphics* pGraphics, GpPen* pPen, float x, float y, float cx, float cy);
    int GdipFillEllipse(GpGraphics* pGraphics, GpBrush* pBrush, float x, float y, float cx, float cy);
    int GdipDrawLineI(GpGraphics* pGraphics, GpPen* pPen, int x1, int y1, int x2, int y2);
    int GdipDrawLinesI(GpGraphics* pGraphics, GpPen* pPen, const GpPoint* pPoints, int nCount);
    int GdipDrawPolygonI(GpGraphics* pGraphics, GpPen* pPen, const GpPoint* pPoints, int nCount);
    int GdipFillPolygonI(GpGraphics* pGraphics, GpBrush* pBrush, const GpPoint* pPoints, int nCount, int nFillMode);
    int GdipCreatePath2(const GpPointF* pPoints, const BYTE* pTypes, int nCount, int nFillMode, GpPath** ppPath);
    int GdipDrawPath(GpGraphics* pGraphics, GpPen* pPen, GpPath* pPath);
    int GdipFillPath(GpGraphics* pGraphics, GpBrush* pBrush, GpPath* pPath);
    int GdipDeletePath(GpPath* pPath);

    int GdipCreateFontFromLogfontW(HDC hDC, const LOGFONTW* pLogFont, GpFont** ppFont);
    int GdipDeleteFont(GpFont* pFont);
    int GdipStringFormatGetGenericTypographic(GpStringFormat** ppFormat);
    int GdipCloneStringFormat(const GpStringFormat* pFormat, GpStringFormat** ppClone);
    int GdipSetStringFormatFlags(GpStringFormat* pFormat, int nFlags);
    int GdipDeleteStringFormat(GpStringFormat* pFormat);
    int GdipDrawString(GpGraphics* pGraphics, LPCWSTR lpszText, int nLength, const GpFont* pFont,
                       const GpRectF* pLayout, const GpStringFormat* pFormat, const GpBrush* pBrush);
    int GdipMeasureString(GpGraphics* pGraphics, LPCWSTR lpszText, int nLength, const GpFont* pFont,
                          const GpRectF* pLayout, const GpStringFormat* pFormat, GpRectF* pBounds, int* pnFitted,
                          int* pnLines);

    int GdipCreateBitmapFromScan0(int cx, int cy, int nStride, int nFormat, BYTE* pScan0, GpImage** ppBitmap);
    int GdipCreateBitmapFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette, GpImage** ppBitmap);
    int GdipBitmapLockBits(GpImage* pBitmap, const GpRect* pRect, UINT nFlags, int nFormat, GpBitmapData* pData);
    int GdipBitmapUnlockBits(GpImage* pBitmap, GpBitmapData* pData);
    int GdipImageRotateFlip(GpImage* pImage, int nType);
    int GdipGetImageGraphicsContext(GpImage* pImage, GpGraphics** ppGraphics);
    int GdipGetImageFlags(GpImage* pImage, UINT* pnFlags);
    int GdipCreateImageAttributes(GpImageAttributes** ppAttributes);
    int GdipSetImageAttributesColorKeys(GpImageAttributes* pAttributes, int nAdjustType, BOOL bEnable, DWORD argbLow,
                                        DWORD argbHigh);
    int GdipDisposeImageAttributes(GpImageAttributes* pAttributes);
    int GdipDrawImageRect(GpGraphics* pGraphics, GpImage* pImage, float x, float y, float cx, float cy);
    int GdipDrawImageRectRect(GpGraphics* pGraphics, GpImage* pImage, float x, float y, float cx, float cy, float sx,
                              float sy, float scx, float scy, int nSourceUnit, const GpImageAttributes* pAttributes,
                              void* pfnAbort, void* pAbortData);
    int GdipDisposeImage(GpImage* pImage);
    int GdipLoadImageFromStream(IStream* pStream, GpImage** ppImage);
    int GdipGetImageWidth(GpImage* pImage, UINT* pnWidth);
    int GdipGetImageHeight(GpImage* pImage, UINT* pnHeight);
    int GdipImageGetFrameDimensionsCount(GpImage* pImage, UINT* pnCount);
    int GdipImageGetFrameDimensionsList(GpImage* pImage, GUID* pDimensions, UINT nCount);
    int GdipImageGetFrameCount(GpImage* pImage, const GUID* pDimension, UINT* pnCount);
    int GdipImageSelectActiveFrame(GpImage* pImage, const GUID* pDimension, UINT nIndex);
    int GdipGetPropertyItemSize(GpImage* pImage, ULONG nPropertyId, UINT* pnSize);
    int GdipGetPropertyItem(GpImage* pImage, ULONG nPropertyId, UINT nSize, GpPropertyItem* pItem);

private:
    // Calls the bound function typed as F, or answers statusNotStarted.
    template <class F, class... A>
    int Call(FunctionId id, A... args)
    {
        // Fetched anew on each call and not kept, so that a restart between two calls is noticed.
        F pfn = Function<F>(id);
        // The arguments are checked against F's parameter list here, at compile time, and
        // converted to it.
        return pfn != nullptr ? pfn(args...) : statusNotStarted;
    }

    // One slot per function id, stamped with the generation in which it was filled.
    struct Entry
    {
        // Null after a lookup that found no export; the stamp tells this apart from a slot not yet
        // used.
        FARPROC pfn;
        // The address counts only while this equals m_nGeneration.
        int nGeneration;
    };

    // Moved by start requests alone; a change outdates all entries at once without touching them.
    int m_nGeneration = 0;
    // Null means not loaded, and it is the one test that closes off GetFunction.
    HMODULE m_hModule = nullptr;
    // From GdiplusStartup and needed by GdiplusShutdown; 0 while GDI+ is not started.
    ULONG_PTR m_token = 0;
    // From the notification hook, and meaningful only while m_pfnNotificationUnhook is set.
    ULONG_PTR m_hookToken = 0;
    // Set only once the hook is installed, so a null tells the stop that there is nothing to
    // unhook.
    void(WINAPI* m_pfnNotificationUnhook)(ULONG_PTR token) = nullptr;
    // Outstanding starts. Going from 0 to 1 loads the library and from 1 to 0 unloads it.
    int m_nRef = 0;
    // Has no initializer here; the constructor fills it with null addresses and the stamp -1.
    Entry m_entries[fnCount];
};
