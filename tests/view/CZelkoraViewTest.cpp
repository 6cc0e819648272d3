#include <gtest/gtest.h>

#include "objects/CDrawObject.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/TestFonts.h"
#include "view/CZelkoraView.h"

TEST(CZelkoraView, GlyphBecomesACentredPathObject)
{
    CZelkoraView view;
    view.m_canvasWidth = 640;
    view.m_canvasHeight = 480;
    ASSERT_TRUE(view.InsertGlyph(DejaVu(), L"W"));
    ASSERT_EQ(1, view.m_objects.GetCount());
    const CDrawObject* glyph = view.m_objects.GetHead();
    EXPECT_EQ(L"Glyph", glyph->KindName);
    EXPECT_TRUE(glyph->IsPolynome());
    EXPECT_FALSE(glyph->IsTextPath());
    EXPECT_TRUE(glyph->Text.IsEmpty());
    EXPECT_GT(glyph->Path.GetCount(), 4);
    // Centred as a text box; the plain path then keeps only the ink's bounds.
    const CRect outer = glyph->GetOuterRect();
    EXPECT_NEAR(320, outer.CenterPoint().x, 8);
    EXPECT_NEAR(240, outer.CenterPoint().y, 8);
    // Size 160 gives a glyph of about that height, well over a small one.
    EXPECT_GT(outer.Height(), 80);
}

TEST(CZelkoraView, GlyphGoesBelowATopmostLensFlare)
{
    CZelkoraView view;
    CDrawObject* flare = new CDrawObject;
    flare->DropType = EFF_LENSFLARE;
    view.m_objects.AddTail(flare);
    ASSERT_TRUE(view.InsertGlyph(DejaVu(), L"A"));
    ASSERT_EQ(2, view.m_objects.GetCount());
    EXPECT_EQ(flare, view.m_objects.GetTail());
    EXPECT_EQ(L"Glyph", view.m_objects.GetHead()->KindName);
}

TEST(CZelkoraView, EmptyGlyphAddsNothing)
{
    CZelkoraView view;
    EXPECT_FALSE(view.InsertGlyph(DejaVu(), L""));
    EXPECT_EQ(0, view.m_objects.GetCount());
}

TEST(CZelkoraView, PreviewIsDrawnOverTheRepaintedCanvas)
{
    CZelkoraView view;
    view.m_canvasWidth = 200;
    view.m_canvasHeight = 150;
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"Canvas", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    view.SetForegroundWindow();
    PumpPending();

    CDrawObject object;
    object.MakeRectangle(CRect(50, 40, 110, 90));
    object.FillColor = RGB(200, 30, 40);
    object.Render(0, nullptr, 0);
    view.DrawPreviewObject(&object);

    CClientDC dc(&view);
    EXPECT_EQ(RGB(200, 30, 40), ::GetPixel(dc.m_hDC, 80, 65));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc.m_hDC, 10, 10));
    view.DestroyWindow();
}
