/*
 * Draws through the device context wrappers and reads single pixels back to prove where the output
 * landed. Most drawing goes to a MemoryPicture, whose untouched pixels the tests expect to be
 * white. Selecting an object returns the one it replaced, and the tests put that one back before
 * their own pen, brush or font is destroyed. The window test paints in response to WM_PAINT and
 * then copies the client area into memory for the same pixel checks. Metafile and region tests
 * cover who owns a handle after it is closed or detached.
 */
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "platform/classlib/CMetaFileDC.h"
#include "tests/support/MemoryPicture.h"

namespace {

TEST(DCTest, SelectObjectReturnsTheReplacedObjectsWrapper)
{
    MemoryPicture pic(16, 16);
    // Read before anything is selected, so the wrapper returned by SelectObject can be matched
    // against the original handle.
    HGDIOBJ hStockPen = ::GetCurrentObject(pic.m_dc, OBJ_PEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* pOld = pic.m_dc.SelectObject(&red);
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->GetSafeHandle(), hStockPen);
    EXPECT_TRUE(pOld->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(pic.m_dc.GetCurrentPen(), &red); // our own object, not a temporary
    EXPECT_EQ(pic.m_dc.SelectObject(pOld), &red);

    CGdiObject* pStock = pic.m_dc.SelectStockObject(NULL_BRUSH);
    EXPECT_TRUE(pStock->IsKindOf(RUNTIME_CLASS(CBrush)));
    // Temporary wrappers are dropped here, so pOld and pStock must not be used after this call.
    AfxDeleteTempMaps();
}

TEST(DCTest, DrawingLandsOnTheExpectedPixels)
{
    MemoryPicture pic(64, 64);
    CDC& dc = pic.m_dc;

    dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 0, 0));
    // Right and bottom are exclusive, so the frame occupies x 20 to 29 and y 0 to 9.
    dc.Draw3dRect(CRect(20, 0, 30, 10), RGB(0, 255, 0), RGB(0, 0, 255));

    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(0, 128, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    dc.Ellipse(40, 0, 60, 20);
    POINT tri[3] = {{0, 63}, {20, 63}, {0, 43}};
    // Between BeginPath and EndPath the polygon is recorded, not drawn. FillPath then uses the
    // brush selected at that moment, so it has to run before the old brush is put back.
    dc.BeginPath();
    dc.Polygon(tri, 3);
    dc.EndPath();
    dc.FillPath();
    // GDI does not delete a pen or brush that is still selected into a device context, and both
    // locals are destroyed before pic is.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);

    dc.MoveTo(30, 30);
    dc.LineTo(40, 30);
    dc.PatBlt(50, 50, 4, 4, BLACKNESS);

    struct Case
    {
        int x;
        int y;
        COLORREF color;
    };
    const Case cases[] = {
        {5, 5, RGB(255, 0, 0)}, // filled rectangle
        {10, 10, RGB(255, 255, 255)}, // its exclusive corner
        {20, 0, RGB(0, 255, 0)}, // 3D frame: top-left colour
        {29, 9, RGB(0, 0, 255)}, // and bottom-right colour
        {25, 5, RGB(255, 255, 255)}, // the frame's inside is left alone
        {50, 10, RGB(0, 128, 0)}, // ellipse centre: brush
        {40, 0, RGB(255, 255, 255)}, // outside the ellipse
        {3, 60, RGB(0, 128, 0)}, // filled path
        {18, 46, RGB(255, 255, 255)}, // outside the triangle
        {35, 30, RGB(0, 0, 0)}, // line
        {40, 30, RGB(255, 255, 255)}, // line end is exclusive
        {51, 51, RGB(0, 0, 0)}, // PatBlt
    };
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST(DCTest, SaveAndRestoreKeepMappingAndClipping)
{
    MemoryPicture pic(40, 40);
    CDC& dc = pic.m_dc;
    int saved = dc.SaveDC();
    dc.SetViewportOrg(10, 10);
    // The clip rectangle is in logical units, so the origin has to be moved first: 0 to 5 then
    // means 10 to 15 on the device.
    dc.IntersectClipRect(0, 0, 5, 5);
    dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255)); // clipped to 10..15 in device units
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255)); // logical (2,2) is device (12,12)
    // Restoring brings back the origin as well as the clipping, so the coordinates below are
    // device pixels again. Pixel (16,16) lay inside the requested fill but outside the clip, and
    // stays white.
    dc.RestoreDC(saved);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetPixel(12, 12), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(16, 16), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(9, 9), RGB(255, 255, 255));

    // The extents take effect only in a scalable mapping mode, so the mode is set first. Logical
    // 50 then maps to 50 * 40 / 100 = 20.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(40, 40);
    CPoint pt(50, 50);
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(20, 20));
}

// A window that paints its client area through CPaintDC.
class CPaintedWnd : public CWnd
{
public:
    int m_paints = 0;

protected:
    afx_msg void OnPaint()
    {
        // Constructing the paint DC validates the update region; without it Windows would keep
        // sending WM_PAINT.
        CPaintDC dc(this);
        m_paints++;
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(10, 200, 30));
        // Drawn second so that it covers the corner of the larger fill.
        dc.FillSolidRect(0, 0, 8, 8, RGB(200, 10, 30));
    }
    // TRUE tells Windows the background is dealt with, so nothing is erased before OnPaint.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(DCTest, WindowPaintsThroughPaintDC)
{
    CPaintedWnd wnd;
    // A popup without a border has a client area as large as the window, so the 60 by 40 copy
    // below takes in the whole of it.
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"paint", WS_POPUP | WS_VISIBLE, 50, 50, 60, 40,
                             nullptr, nullptr));
    wnd.UpdateWindow();
    PumpPending();
    // Windows may ask for more than one paint, so the exact count is left open.
    EXPECT_GE(wnd.m_paints, 1);

    // Take a picture of the client area into memory and look at it.
    MemoryPicture pic(60, 40);
    CClientDC dc(&wnd);
    pic.m_dc.BitBlt(0, 0, 60, 40, &dc, 0, 0, SRCCOPY);
    EXPECT_EQ(pic.m_dc.GetPixel(3, 3), RGB(200, 10, 30));
    EXPECT_EQ(pic.m_dc.GetPixel(30, 20), RGB(10, 200, 30));
    wnd.DestroyWindow();
}

TEST(DCTest, TextExtentGrowsWithTheText)
{
    MemoryPicture pic(10, 10);
    CFont font;
    // The size is in tenths of a point, so 100 asks for 10 points.
    ASSERT_TRUE(font.CreatePointFont(100, L"Tahoma", &pic.m_dc));
    CFont* pOld = pic.m_dc.SelectObject(&font);
    CSize one = pic.m_dc.GetTextExtent(CString(L"W"));
    CSize three = pic.m_dc.GetTextExtent(CString(L"WWW"));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(three.cx, 3 * one.cx);
    EXPECT_EQ(three.cy, one.cy);
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    EXPECT_LT(lf.lfHeight, 0); // a character height, not a cell height
    pic.m_dc.SelectObject(pOld);
}

TEST(DCTest, MetaFileDCRecordsAndHandsOverItsMetafile)
{
    CMetaFileDC recorder;
    ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    // A recorder that is already recording refuses a second start.
    EXPECT_FALSE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    recorder.FillSolidRect(0, 0, 10, 10, RGB(0, 255, 0));
    // Closing ends the recording and passes the metafile to the caller, who must delete it. The
    // recorder is left without a DC, so a second close returns null.
    HENHMETAFILE metafile = recorder.CloseEnhanced();
    ASSERT_NE(nullptr, metafile);
    EXPECT_EQ(nullptr, recorder.GetSafeHdc());
    EXPECT_EQ(nullptr, recorder.CloseEnhanced());
    MemoryPicture pic(10, 10);
    // Playback scales the recorded frame to this rectangle, so the green fill covers the sampled
    // point (5,5).
    const RECT all = {0, 0, 10, 10};
    EXPECT_TRUE(::PlayEnhMetaFile(pic.m_dc, metafile, &all));
    EXPECT_EQ(RGB(0, 255, 0), ::GetPixel(pic.m_dc, 5, 5));
    ::DeleteEnhMetaFile(metafile);

    // A recording never closed goes with its object.
    CMetaFileDC open;
    EXPECT_TRUE(open.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
}

TEST(GdiObjectTest, RegionsCombineAndTestPoints)
{
    CRgn a;
    CRgn b;
    CRgn c;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    // CombineRgn needs an existing destination region; its contents are replaced, so an empty one
    // will do.
    ASSERT_TRUE(c.CreateRectRgn(0, 0, 0, 0));
    struct Case
    {
        int mode;
        POINT inside;
        POINT outside;
    };
    // Region a covers 0 to 9 and b covers 5 to 14 on both axes, so (7,7) lies in both, (2,2) only
    // in a, (12,12) only in b and (12,2) in neither.
    const Case cases[] = {
        {RGN_AND, {7, 7}, {2, 2}},
        {RGN_OR, {12, 12}, {12, 2}},
        {RGN_DIFF, {2, 2}, {7, 7}},
        {RGN_XOR, {12, 12}, {7, 7}},
    };
    for (const Case& t : cases) {
        c.CombineRgn(&a, &b, t.mode);
        EXPECT_TRUE(c.PtInRegion(t.inside)) << t.mode;
        EXPECT_FALSE(c.PtInRegion(t.outside)) << t.mode;
    }
    HGDIOBJ h = a.Detach();
    EXPECT_EQ(a.GetSafeHandle(), nullptr);
    EXPECT_TRUE(::DeleteObject(h)); // detached handles are the caller's
}

} // namespace
