#include <gtest/gtest.h>

#include "effects/CGaussianBlurDlg.h"
#include "effects/CLevelsDlg.h"
#include "objects/CDrawObject.h"
#include "tests/effects/AdjustDialogRun.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// The dialogs previewing for a view whose active object is a rectangle:
// each applied change renders the object again and keeps it selected.
class AdjustOnCanvasTest : public CanvasFixture<>
{
protected:
    AdjustOnCanvasTest() : CanvasFixture<>(300, 200), backup(NoisyPicture(8, 8)), pixels(backup) {}
    void SetUp() override
    {
        ASSERT_TRUE(Show(300, 200));
        object = AddRectangle(CRect(20, 20, 120, 90));
        object->Render(0, nullptr, 0);
        view.m_activeObject = object;
    }
    void TearDown() override { view.m_activeObject = nullptr; }
    void HandTo(CBitmapAdjustDlg& dialog)
    {
        dialog.m_pPixels = pixels.data();
        dialog.m_pBackup = backup.data();
        dialog.m_nWidth = 8;
        dialog.m_nHeight = 8;
        dialog.m_pView = &view;
    }
    // Marks the object unrendered: every render stores its time.
    void WipeRender() { object->RenderTime = -1.0; }
    bool Rendered() const { return object->RenderTime >= 0.0; }

    std::vector<BYTE> backup;
    std::vector<BYTE> pixels;
    CDrawObject* object = nullptr;
};

} // namespace

TEST_F(AdjustOnCanvasTest, ChangesRenderTheActiveObjectAgain)
{
    CLevelsDlg levels;
    HandTo(levels);
    WipeRender();
    EXPECT_EQ(IDOK, RunDialog(levels, [&] {
                  EXPECT_FALSE(Rendered()); // nothing before the first change
                  EndSlide(levels, levels.m_outHighSlider, 100);
                  EXPECT_TRUE(Rendered());
                  levels.SendMessage(WM_COMMAND, IDOK);
              }));
    EXPECT_EQ(object, view.m_activeObject);

    // The Gaussian dialog shows its effect as soon as it opens.
    CGaussianBlurDlg blur;
    HandTo(blur);
    WipeRender();
    EXPECT_EQ(IDCANCEL, RunDialog(blur, [&] {
                  EXPECT_TRUE(Rendered());
                  blur.SendMessage(WM_COMMAND, IDCANCEL);
              }));
    EXPECT_EQ(object, view.m_activeObject);
}
