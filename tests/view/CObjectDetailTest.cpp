// A huge object kept at a reduced scale shows its visible part at the detail
// the zoom needs: the same pixels as an object kept at full size, rendered
// once for the view area and dropped when the view moves away.
#include <gtest/gtest.h>

#include <vector>

#include "document/CZelkoraDoc.h"
#include "imaging/PixelTarget.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"
#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CObjectDetail.h"
#include "view/CZelkoraView.h"

namespace {

// A filled path whose top edge is a comb of 1-pixel teeth, 4 pixels tall,
// along its first 400 pixels; the path's points fall on whole pixels of a
// width x height box at the canvas origin.
void MakeComb(CDrawObject& object, int width, int height)
{
    object.Type = OBJ_POLYNOME;
    object.FillColor = RGB(20, 90, 200);
    auto along = [](int pixel, int size) {
        return pixel <= 0 ? 0.0 : (pixel >= size ? 1000.0 : (pixel + 0.5) * 1000.0 / size);
    };
    auto add = [&](int x, int y, int type) { object.Path.AddItem(along(x, width), along(y, height), type); };
    add(0, 4, 6);
    for (int k = 0; k < 200; ++k) {
        add(2 * k, 0, 2);
        add(2 * k + 1, 0, 2);
        add(2 * k + 1, 4, 2);
        add(2 * k + 2, 4, 2);
    }
    add(width, 4, 2);
    add(width, height, 2);
    add(0, height, 3);
    object.Box.SetCorners(0, 0, width, height, object.GetOutlineMargin());
    object.Render(0, nullptr, 0);
}

struct Target
{
    Target(int width, int height, DWORD colour) : pixels(static_cast<size_t>(width) * height, colour)
    {
        target.bits = reinterpret_cast<BYTE*>(pixels.data());
        target.width = width;
        target.height = height;
        target.stride = width * 4;
        target.clip = RECT{0, 0, width, height};
    }
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * target.width + x] & 0xFFFFFF; }
    std::vector<DWORD> pixels;
    PixelTarget target;
};

TEST(ObjectDetail, TheVisiblePartShowsTheFullDetailAtZoom100)
{
    CDrawObject huge;
    MakeComb(huge, 9000, 9000);
    ASSERT_EQ(CKeptPicture::Reduction(huge.Box), 2);
    CDrawObject full;
    MakeComb(full, 2000, 2000);
    ASSERT_EQ(CKeptPicture::Reduction(full.Box), 1);

    // The view's picture over canvas (-3, -5) .. (317, 235).
    const CRect area(-3, -5, 317, 235);
    CObjectDetail detail;
    detail.Begin(area, 1.0f);
    Target shown(area.Width(), area.Height(), 0xFFFFFFFF);
    ASSERT_TRUE(detail.Draw(huge, shown.target, area.TopLeft()));
    Target expected(area.Width(), area.Height(), 0xFFFFFFFF);
    ASSERT_TRUE(full.Draw(expected.target, false, -area.left, -area.top));
    EXPECT_TRUE(shown.pixels == expected.pixels);
    // The teeth are there, one pixel each, where the stretched picture has none.
    EXPECT_EQ(shown.At(10 - area.left, 1 - area.top), 0xC8 | 0x5A00 | 0x140000u);
    EXPECT_EQ(shown.At(11 - area.left, 1 - area.top), 0xFFFFFFu);
    Target stretched(area.Width(), area.Height(), 0xFFFFFFFF);
    CKeptPicture::DrawObject(huge, stretched.target, area.left, area.top, 1);
    EXPECT_FALSE(stretched.pixels == expected.pixels);

    // The part is kept for the area: bounded by it, not rendered again.
    CRect window;
    int scale = 0;
    ASSERT_TRUE(detail.KeptWindow(huge, window, scale));
    EXPECT_EQ(scale, 1);
    EXPECT_LE(window.Width(), area.Width());
    EXPECT_LE(window.Height(), area.Height());
    EXPECT_EQ(detail.RenderCount(), 1);
    detail.Begin(area, 1.0f);
    ASSERT_TRUE(detail.Draw(huge, shown.target, area.TopLeft()));
    EXPECT_EQ(detail.RenderCount(), 1);
    // A change of the object renders it again.
    huge.FillColor = RGB(1, 2, 3);
    huge.Render(0, nullptr, 0);
    ASSERT_TRUE(detail.Draw(huge, shown.target, area.TopLeft()));
    EXPECT_EQ(detail.RenderCount(), 2);
    EXPECT_EQ(shown.At(10 - area.left, 1 - area.top), 0x010203u);

    // The view moves away: the part is dropped.
    detail.Begin(CRect(20000, 20000, 20320, 20240), 1.0f);
    EXPECT_EQ(detail.Count(), 0u);
    EXPECT_FALSE(detail.Draw(huge, shown.target, CPoint(20000, 20000)));
    EXPECT_EQ(detail.Count(), 0u);
    // At 50 % the kept picture has all the detail shown; far out nothing is made.
    for (float zoom : {0.5f, 0.0f}) {
        detail.Begin(area, zoom);
        EXPECT_FALSE(detail.Draw(huge, shown.target, area.TopLeft()));
        EXPECT_EQ(detail.Count(), 0u);
    }
}

TEST(ObjectDetail, ObjectsWithinTheBoundOrWithEffectsKeepTheirPicture)
{
    CDrawObject small;
    MakeComb(small, 2000, 2000);
    CDrawObject shadowed;
    shadowed.DropType = EFF_NORMALDROP;
    MakeComb(shadowed, 9000, 9000);
    CObjectDetail detail;
    const CRect area(0, 0, 64, 48);
    detail.Begin(area, 2.0f);
    Target shown(area.Width(), area.Height(), 0xFFFFFFFF);
    EXPECT_FALSE(detail.Draw(small, shown.target, area.TopLeft()));
    EXPECT_FALSE(detail.Draw(shadowed, shown.target, area.TopLeft()));
    EXPECT_EQ(detail.Count(), 0u);
}

class DetailView : public FixtureView
{
public:
    void Draw(CDC* pDC) { OnDraw(pDC); }
    const CObjectDetail& Detail() const { return m_objectDetail; }
};

class ObjectDetailView : public CanvasFixture<DetailView>
{
protected:
    ObjectDetailView() : CanvasFixture(400, 300) { document.BackgroundColor = RGB(255, 255, 255); }

    std::vector<DWORD> DrawView()
    {
        CClientDC screen(&view);
        CRect client;
        view.GetClientRect(&client);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        CBitmap* old = dc.SelectObject(&bitmap);
        view.OnPrepareDC(&dc);
        view.Draw(&dc);
        ::GdiFlush();
        std::vector<DWORD> pixels(static_cast<size_t>(client.Width()) * client.Height());
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = client.Width();
        info.bmiHeader.biHeight = -client.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc.SelectObject(old);
        ::GetDIBits(dc.m_hDC, static_cast<HBITMAP>(bitmap.m_hObject), 0, static_cast<UINT>(client.Height()),
                    pixels.data(), &info, DIB_RGB_COLORS);
        return pixels;
    }
};

// Through the canvas view's draw: the huge object at zoom 100 % shows the
// same pixels as one kept at full size.
TEST_F(ObjectDetailView, TheCanvasShowsAHugeObjectAtFullDetail)
{
    ASSERT_TRUE(Show(240, 180));
    view.ZoomPercent(100);
    CDrawObject* object = document.AppendNewObject();
    MakeComb(*object, 2000, 2000);
    const std::vector<DWORD> expected = DrawView();
    EXPECT_EQ(view.Detail().Count(), 0u);

    object->Path.RemoveAll();
    MakeComb(*object, 9000, 9000);
    ASSERT_EQ(CKeptPicture::Reduction(object->Box), 2);
    const std::vector<DWORD> shown = DrawView();
    EXPECT_EQ(view.Detail().Count(), 1u);
    EXPECT_TRUE(shown == expected);
    // The 1-pixel teeth are in view, which the stretched picture cannot show:
    // neighbouring columns of the fill colour and of the background.
    const CPoint tooth = view.LogicalToDevicePoint(CPoint(10, 1));
    const CPoint gap = view.LogicalToDevicePoint(CPoint(11, 1));
    ASSERT_TRUE(CRect(0, 0, 240, 180).PtInRect(gap));
    const DWORD a = shown[static_cast<size_t>(tooth.y) * 240 + tooth.x] & 0xFFFFFF;
    const DWORD b = shown[static_cast<size_t>(gap.y) * 240 + gap.x] & 0xFFFFFF;
    EXPECT_EQ(a ^ b, 0x145AC8u ^ 0xFFFFFFu);
}

// However far in, a paint makes a picture of the visible canvas units only,
// renders no object again, and renders a huge object's part for the visible
// area once, not on every paint.
TEST_F(ObjectDetailView, AZoomedPaintWorksOnTheVisibleAreaOnly)
{
    ASSERT_TRUE(Show(320, 200));
    CDrawObject* photo = document.AppendNewObject();
    MakeComb(*photo, 2000, 2000);
    CDrawObject* huge = document.AppendNewObject();
    MakeComb(*huge, 9000, 9000);
    ASSERT_EQ(CKeptPicture::Reduction(huge->Box), 2);
    const unsigned serial = photo->RenderSerial;
    for (int percent : {100, 400, 1000, 1168, 2200}) {
        view.ZoomPercent(percent);
        view.ScrollToPosition(CPoint(300, 300));
        const double zoom = view.GetZoomScale();
        const long long side = static_cast<long long>(320 / zoom) + 4;
        const long long tall = static_cast<long long>(200 / zoom) + 4;
        DrawView();
        const int renders = view.Detail().RenderCount();
        DrawView();
        EXPECT_EQ(renders, view.Detail().RenderCount()) << percent;
        EXPECT_LE(view.m_drawPictureSize.cx, side) << percent;
        EXPECT_LE(view.m_drawPictureSize.cy, tall) << percent;
        CRect window;
        int scale = 0;
        ASSERT_TRUE(view.Detail().KeptWindow(*huge, window, scale)) << percent;
        EXPECT_LE(window.Width(), side + 2) << percent;
        EXPECT_LE(window.Height(), tall + 2) << percent;
        EXPECT_EQ(serial, photo->RenderSerial) << percent;
    }
}

} // namespace
