/*
 * Hands a 20 x 10 bitmap to the view as a finished capture and checks the new object, the
 * selection, the clipboard and the callback to the host, then repeats the call with no bitmap.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "objects/CDrawObject.h"
#include "tests/view/ViewTestSupport.h"

namespace {

class PlaceCapturedBitmapTest : public CanvasFixture<>
{
protected:
    PlaceCapturedBitmapTest() : CanvasFixture(200, 100) {}
    void SetUp() override { ASSERT_TRUE(Show(200, 100)); }
    int Count() const { return static_cast<int>(document.Objects.GetCount()); }
};

TEST_F(PlaceCapturedBitmapTest, ACaptureBecomesABitmapObjectAndGoesOnTheClipboard)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 20, 10);
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(nullptr, bitmap);
    int restored = 0;
    host.OnRestoreAfterCapture = [&] { ++restored; };

    EXPECT_EQ(1, view.PlaceCapturedBitmap(bitmap));
    ASSERT_EQ(1, Count());
    CDrawObject* object = document.Objects.GetTail();
    EXPECT_TRUE(object->IsBitmap());
    EXPECT_EQ(object, view.m_activeObject);
    // The 200 x 100 canvas has its centre at (100, 50), so the object is placed in the middle.
    EXPECT_EQ(CPoint(100, 50), object->GetOuterRect().CenterPoint());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_DIB));
    ::CloseClipboard();

    EXPECT_EQ(0, view.PlaceCapturedBitmap(nullptr));
    EXPECT_EQ(1, Count());
    // The restore callback runs for the null bitmap too, so it is counted twice although one
    // object was added.
    EXPECT_EQ(2, restored);
    ::DeleteObject(bitmap);
}

} // namespace
