/*
 * Checks three kinds of label: one made by type, a bitmap label and a markup label. The first test
 * puts all of them in one menu and sends each the same selection and click calls, with the frame's
 * execute counter as witness. The other two work on a bare command bar: one registers a generated
 * bitmap under an id and looks at painted pixels, the other compares a markup label with a plain
 * one.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlBitmap.h"
#include "toolkit/commandbars/CXTPControlLabel.h"
#include "toolkit/commandbars/CXTPControlMarkupLabel.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"

namespace {

constexpr int kBitmapId = 7310;

// A 24 x 24 opaque red picture.
HBITMAP MakeRedBitmap()
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 24;
    bmi.bmiHeader.biHeight = 24;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    // With 32 bits a pixel the rows need no padding, so the 24 * 24 pixels lie in one unbroken run
    // that a single index can fill.
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    auto* pPixels = static_cast<DWORD*>(pBits);
    for (int i = 0; i < 24 * 24; i++)
        pPixels[i] = 0xFFFF0000; // BGRA: red, opaque
    return hBitmap;
}

} // namespace

// Labels of every kind are never hot and run nothing when clicked.
TEST(CXTPControlLabelTest, LabelsNeverSelectOrExecute)
{
    FrameScope frame;
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {});
    CXTPControl* labels[] = {pMenu->GetControls()->Add(CXTPControl::xtpControlLabel, 3100),
                             pMenu->GetControls()->Add(new CXTPControlBitmap, 3101),
                             pMenu->GetControls()->Add(new CXTPControlMarkupLabel, 3102)};
    for (CXTPControl* pLabel : labels) {
        ASSERT_NE(nullptr, pLabel);
        EXPECT_EQ(CXTPControl::xtpControlLabel, pLabel->GetType());
        // The whole flag value is compared, so an extra flag fails as well as a missing one.
        EXPECT_EQ(0x1Au, pLabel->GetFlags());
        pLabel->SetSelected(1);
        EXPECT_EQ(0, pLabel->GetSelected());
        pLabel->OnClick(FALSE, CPoint(1, 1));
        pLabel->OnClick(TRUE, CPoint(1, 1));
        pLabel->OnLButtonUp(CPoint(1, 1));
    }
    // Read once after the loop, so a single command run by any of the three labels fails here.
    EXPECT_EQ(0, frame->m_nExecuteNotified);
    EXPECT_TRUE(labels[0]->IsKindOf(RUNTIME_CLASS(CXTPControlLabel)));
    pMenu->InternalRelease();
}

// The bitmap label takes the size of its id's largest image and draws it;
// without an image it is empty.
TEST(CXTPControlLabelTest, BitmapShowsTheImageOfItsId)
{
    CXTPCommandBar bar;
    auto* pBitmap = static_cast<CXTPControlBitmap*>(bar.GetControls()->Add(new CXTPControlBitmap, kBitmapId));
    auto* pMissing = static_cast<CXTPControlBitmap*>(bar.GetControls()->Add(new CXTPControlBitmap, kBitmapId + 1));
    CXTPImageManagerIconImage image(MakeRedBitmap());
    // The image is registered after the control was added, so the control has to find it later
    // than at its creation. The neighbouring id gets none.
    ASSERT_TRUE(pBitmap->GetImageManager()->SetIcon(image, kBitmapId));

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP hTarget = ::CreateBitmap(40, 40, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hTarget);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    EXPECT_EQ(CSize(24, 24), pBitmap->GetSize(&dc));
    EXPECT_EQ(CSize(0, 0), pMissing->GetSize(&dc));
    pBitmap->SetRect(CRect(8, 8, 32, 32));
    pBitmap->Draw(&dc);
    pMissing->SetRect(CRect(0, 0, 8, 8));
    pMissing->Draw(&dc);
    // The picture covers 8 to 32 on both axes, so (20, 20) is its middle. The point (4, 4) lies
    // inside the rectangle of the label without an image and must keep the white background.
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(4, 4));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hTarget);
}

// A caption that is not markup leaves the markup label a plain label.
TEST(CXTPControlLabelTest, MarkupLabelFallsBackToPlainText)
{
    CXTPCommandBar bar;
    CXTPControl* pPlain = bar.GetControls()->Add(CXTPControl::xtpControlLabel, 3200);
    auto* pMarkup = static_cast<CXTPControlMarkupLabel*>(bar.GetControls()->Add(new CXTPControlMarkupLabel, 3201));
    pPlain->SetCaption(L"Zoom level");
    pMarkup->SetCaption(L"Zoom level");
    EXPECT_EQ(nullptr, pMarkup->GetMarkupElement());
    CClientDC dc(nullptr);
    // The ids differ but the captions are equal, so any difference in size would come from the
    // markup label's own measuring.
    EXPECT_EQ(pPlain->GetSize(&dc), pMarkup->GetSize(&dc));
}
