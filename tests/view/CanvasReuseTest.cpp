// The canvas drawn from the objects' kept pictures (and the picture kept under
// an active object) against a draw after every object was rendered afresh:
// the same bytes for every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"
#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

class ReuseView : public FixtureView
{
public:
    void Draw(CDC* pDC) { OnDraw(pDC); }
};

// A 32-bit top-down picture of width x height.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The client area's bytes after one draw of the view, optionally clipped to
// a device rectangle; pixels outside the clip keep a fixed colour.
std::vector<DWORD> DrawView(ReuseView& view, const CRect* deviceClip = nullptr)
{
    CRect client;
    view.GetClientRect(&client);
    CClientDC screen(&view);
    const BITMAPINFO info = TopDown32(client.Width(), client.Height());
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    std::vector<DWORD> pixels;
    if (bitmap == nullptr)
        return pixels;
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), RGB(1, 2, 3));
    if (deviceClip != nullptr)
        dc.IntersectClipRect(deviceClip);
    view.OnPrepareDC(&dc);
    view.Draw(&dc);
    ::GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    pixels.assign(p, p + static_cast<size_t>(client.Width()) * client.Height());
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bitmap);
    return pixels;
}

// A move of the object's outer box, which keeps its pictures.
void Move(CDrawObject* object, int dx, int dy)
{
    const CRect outer = object->GetOuterRect();
    object->MoveTo(outer.left + dx, outer.top + dy);
}

class CanvasReuseTest : public CanvasFixture<ReuseView>
{
protected:
    CanvasReuseTest() : CanvasFixture(240, 180) { document.BackgroundColor = RGB(255, 255, 255); }

    // Twelve overlapping circles and rectangles, every third with a drop
    // shadow, every fourth partly transparent; each rendered twice so that
    // its shape mask is kept.
    void Fill()
    {
        for (int i = 0; i < 12; ++i) {
            CDrawObject* object = document.AppendNewObject();
            const CRect rect(8 + i * 17, 10 + (i * 37) % 110, 58 + i * 17 + (i % 3) * 9, 62 + (i * 37) % 110);
            if (i % 2 == 0)
                object->MakeCircle(rect);
            else
                object->MakeRectangle(rect);
            object->FillColor = RGB(40 + i * 17, 220 - i * 13, (i * 71) % 256);
            if (i % 3 == 0)
                object->DropType = EFF_NORMALDROP;
            if (i % 4 == 1)
                object->GlobalOpacity = 120 + i;
            object->Render(0, nullptr, 0);
            object->Render(0, nullptr, 0);
            objects.push_back(object);
        }
    }

    // The draw after every object rendered again with nothing kept.
    std::vector<DWORD> FullRender(const CRect* deviceClip = nullptr)
    {
        for (CDrawObject* object : objects) {
            object->ShapeMaskKept.Clear();
            if (!object->Hidden)
                object->Render(0, nullptr, 0);
        }
        CDrawObject* active = view.m_activeObject;
        view.m_activeObject = nullptr;
        view.m_cacheInvalid = 1;
        auto pixels = DrawView(view, deviceClip);
        view.m_activeObject = active;
        return pixels;
    }

    std::vector<CDrawObject*> objects;
};

struct Scene
{
    const char* name;
    int zoom;
    bool dragged; // drawn with the changed object active over the kept picture
    std::function<void(CZelkoraDoc&, std::vector<CDrawObject*>&)> change;
};

TEST_F(CanvasReuseTest, KeptPicturesDrawLikeAFullRender)
{
    const Scene scenes[] = {
        {"moved", 100, false, [](CZelkoraDoc&, auto& o) { Move(o[4], 23, -9); }},
        {"dragged", 100, true, [](CZelkoraDoc&, auto& o) { Move(o[5], -31, 14); }},
        {"recoloured", 100, false,
         [](CZelkoraDoc&, auto& o) {
             o[3]->FillColor = RGB(10, 20, 250);
             o[3]->Render(0, nullptr, 0);
         }},
        {"reordered", 100, false,
         [](CZelkoraDoc& d, auto& o) {
             d.Objects.RemoveAt(d.Objects.Find(o[2]));
             d.Objects.AddTail(o[2]);
         }},
        {"hidden", 100, false, [](CZelkoraDoc&, auto& o) { o[6]->Hidden = 1; }},
        {"grouped", 100, false,
         [](CZelkoraDoc& d, auto& o) {
             CDrawObjectList selection;
             selection.AddTail(o[1]);
             selection.AddTail(o[2]);
             d.GroupSelection(selection);
             Move(o[1], 5, 5);
             Move(o[2], 5, 5);
             d.UpdateGroupBounds();
         }},
        {"shadow", 100, false,
         [](CZelkoraDoc&, auto& o) {
             o[7]->DropType = EFF_NORMALDROP;
             o[7]->DropOffset = 9;
             o[7]->Render(0, nullptr, 0);
         }},
        {"transparency", 100, false,
         [](CZelkoraDoc&, auto& o) {
             o[8]->GlobalOpacity = 70;
             o[8]->Render(0, nullptr, 0);
         }},
        {"zoom 50 %", 50, false, [](CZelkoraDoc&, auto& o) { Move(o[9], 3, 3); }},
        {"zoom 200 %", 200, false, [](CZelkoraDoc&, auto& o) { Move(o[0], 7, 2); }},
        {"zoom 200 % dragged", 200, true, [](CZelkoraDoc&, auto& o) { Move(o[0], -4, 6); }},
    };
    ASSERT_TRUE(Show(240, 180));
    Fill();
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        view.ZoomPercent(scene.zoom);
        view.m_activeObject = nullptr;
        DrawView(view);
        if (scene.dragged) {
            // The picture under the active object is kept by the first draw.
            view.m_activeObject = objects[scene.name[0] == 'z' ? 0 : 5];
            DrawView(view);
        }
        scene.change(document, objects);
        const auto kept = DrawView(view);
        const auto full = FullRender();
        ASSERT_EQ(kept.size(), full.size());
        EXPECT_TRUE(kept == full);
        view.m_activeObject = nullptr;
    }
}

TEST_F(CanvasReuseTest, AClippedDrawComposesOnlyTheUpdateRectangle)
{
    ASSERT_TRUE(Show(240, 180));
    Fill();
    const CRect clip(40, 30, 130, 95);
    Move(objects[4], 12, 12);
    const auto clipped = DrawView(view, &clip);
    const auto full = FullRender();
    ASSERT_EQ(clipped.size(), full.size());
    CRect client;
    view.GetClientRect(&client);
    int differing = 0;
    int outside = 0;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const size_t i = static_cast<size_t>(y) * client.Width() + x;
            if (clip.PtInRect(CPoint(x, y)))
                differing += clipped[i] != full[i];
            else
                outside += (clipped[i] & 0xFFFFFF) != 0x010203;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace

namespace {

// Bad input: four thousand tiny objects and a shadow thrown far off the
// canvas draw at every zoom, and the first draw and a kept redraw agree.
TEST_F(CanvasReuseTest, ManyTinyObjectsAndAFarShadowDraw)
{
    ASSERT_TRUE(Show(240, 180));
    for (int i = 0; i < 4000; ++i) {
        CDrawObject* object = document.AppendNewObject();
        const int x = (i * 7) % 236;
        const int y = (i * 13) % 176;
        object->MakeRectangle(CRect(x, y, x + 1 + i % 4, y + 1 + i % 3));
        object->FillColor = RGB(i % 256, (i / 7) % 256, (i / 13) % 256);
        // Twelve sizes: the rest take the rendered pictures of their size.
        if (i < 12) {
            object->Render(0, nullptr, 0);
        } else {
            object->WorkImage.CopyFrom(&objects[i % 12]->WorkImage);
            object->Rendered = 1;
        }
        objects.push_back(object);
    }
    CDrawObject* distant = objects[500];
    distant->DropType = EFF_NORMALDROP;
    distant->DropOffset = 1000000;
    distant->Render(0, nullptr, 0);
    for (int zoom : {100, 50, 200}) {
        SCOPED_TRACE(zoom);
        view.ZoomPercent(zoom);
        const auto first = DrawView(view);
        const auto again = DrawView(view);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == again);
    }
}

} // namespace

namespace {

// The colour bytes of a client pixel after a draw.
DWORD ColourAt(const std::vector<DWORD>& pixels, int width, CPoint client)
{
    return pixels[static_cast<size_t>(client.y) * width + client.x] & 0xFFFFFF;
}

// Bad input: one object of 16,000 x 16,000 canvas pixels keeps a picture
// within the bound, keeps its box, and at zoom 1 % shows its colour where it
// lies through an off-screen picture within the bound.
TEST_F(CanvasReuseTest, AHugeObjectKeepsABoundedPictureAndShowsFarOut)
{
    ASSERT_TRUE(Show(240, 180));
    CDrawObject* huge = document.AppendNewObject();
    huge->MakeRectangle(CRect(0, 0, 16000, 16000));
    huge->FillColor = RGB(200, 30, 40);
    huge->Render(0, nullptr, 0);
    EXPECT_EQ(huge->Box.m_widthInt, 16000);
    EXPECT_EQ(huge->Box.m_heightInt, 16000);
    const long long kept = static_cast<long long>(huge->WorkImage.m_nWidth) * huge->WorkImage.m_nHeight;
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, CKeptPicture::kPixelBound);

    view.ZoomPercent(1);
    const auto pixels = DrawView(view);
    ASSERT_FALSE(pixels.empty());
    EXPECT_LE(static_cast<long long>(view.m_drawPictureSize.cx) * view.m_drawPictureSize.cy, 8192LL * 8192);
    const CRect client(0, 0, 240, 180);
    const CPoint inside = view.LogicalToDevicePoint(CPoint(8000, 8000));
    ASSERT_TRUE(client.PtInRect(inside));
    // A point of the window three pixels off the object's edge.
    const CPoint first = view.LogicalToDevicePoint(CPoint(0, 0));
    const CPoint last = view.LogicalToDevicePoint(CPoint(16000, 16000));
    CPoint outside(-1, -1);
    for (const CPoint candidate : {CPoint(last.x + 3, inside.y), CPoint(first.x - 4, inside.y),
                                   CPoint(inside.x, last.y + 3), CPoint(inside.x, first.y - 4)})
        if (client.PtInRect(candidate)) {
            outside = candidate;
            break;
        }
    ASSERT_TRUE(client.PtInRect(outside));
    EXPECT_EQ(ColourAt(pixels, 240, inside), 0xC81E28u);
    EXPECT_EQ(ColourAt(pixels, 240, outside), 0xFFFFFFu);
    // A second draw with the object active gives the same picture.
    view.m_activeObject = huge;
    EXPECT_TRUE(DrawView(view) == pixels);
    view.m_activeObject = nullptr;
}

// Bad input: ten thousand tiny objects draw at every zoom, the far-out one
// that composes a reduced picture included, and a redraw agrees.
TEST_F(CanvasReuseTest, TenThousandTinyObjectsDrawAtEveryZoom)
{
    ASSERT_TRUE(Show(240, 180));
    for (int i = 0; i < 10000; ++i) {
        CDrawObject* object = document.AppendNewObject();
        const int x = (i * 7) % 236;
        const int y = (i * 13) % 176;
        object->MakeRectangle(CRect(x, y, x + 1 + i % 4, y + 1 + i % 3));
        object->FillColor = RGB(i % 256, (i / 7) % 256, (i / 13) % 256);
        if (i >= 12) {
            object->WorkImage.CopyFrom(&objects[i % 12]->WorkImage);
            object->Rendered = 1;
        }
        objects.push_back(object);
    }
    // A far object widens the visible content at zoom 1 % past the picture bound.
    AddRectangle(CRect(20000, 15000, 20010, 15010));
    for (int zoom : {100, 50, 1}) {
        SCOPED_TRACE(zoom);
        view.ZoomPercent(zoom);
        const auto first = DrawView(view);
        const auto again = DrawView(view);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == again);
    }
}

} // namespace

namespace {

// A canvas large enough that the view mixes its objects in row bands on
// several threads.
class BandedCanvasTest : public CanvasFixture<ReuseView>
{
protected:
    BandedCanvasTest() : CanvasFixture(480, 320) { document.BackgroundColor = RGB(250, 240, 230); }
};

// The banded draw against the objects mixed one after another into one
// picture over a GDI fill of the background, inside the canvas.
TEST_F(BandedCanvasTest, BandsOnSeveralThreadsGiveTheSerialBytes)
{
    ASSERT_TRUE(Show(480, 320));
    std::vector<CDrawObject*> objects;
    for (int i = 0; i < 60; ++i) {
        CDrawObject* object = document.AppendNewObject();
        const int x = (i * 53) % 430 - 20;
        const int y = (i * 37) % 290 - 15;
        const CRect rect(x, y, x + 30 + (i * 11) % 90, y + 25 + (i * 7) % 70);
        if (i % 2 == 0)
            object->MakeCircle(rect);
        else
            object->MakeRectangle(rect);
        object->FillColor = RGB((i * 41) % 256, (i * 97) % 256, (i * 13) % 256);
        if (i % 3 == 0)
            object->DropType = EFF_NORMALDROP;
        if (i % 4 == 1)
            object->GlobalOpacity = 90 + i;
        if (i % 10 == 7)
            object->MixingMode = MODE_MULTIPLY;
        object->Render(0, nullptr, 0);
        objects.push_back(object);
    }
    const auto drawn = DrawView(view);
    ASSERT_FALSE(drawn.empty());

    CClientDC screen(&view);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    const BITMAPINFO info = TopDown32(480, 320);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    dc.FillSolidRect(0, 0, 480, 320, document.BackgroundColor);
    ::GdiFlush();
    PixelTarget target;
    target.bits = static_cast<BYTE*>(bits);
    target.width = 480;
    target.height = 320;
    target.stride = 480 * 4;
    target.clip = RECT{0, 0, 480, 320};
    for (CDrawObject* object : objects)
        ASSERT_TRUE(object->Draw(target, false, 0, 0));
    const auto* serial = static_cast<const DWORD*>(bits);

    CRect client;
    view.GetClientRect(&client);
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) {
            const CPoint at = view.LogicalToDevicePoint(CPoint(x, y));
            if (!client.PtInRect(at))
                continue;
            ++compared;
            differing += drawn[static_cast<size_t>(at.y) * client.Width() + at.x] != serial[y * 480 + x];
        }
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bitmap);
    EXPECT_GT(compared, 400 * 280);
    EXPECT_EQ(differing, 0);
}

} // namespace
