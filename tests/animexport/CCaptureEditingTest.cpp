#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "animexport/CCaptureDlg.h"
#include "animexport/CCaptureEditing.h"
#include "animexport/CCapturePostProcess.h"
#include "animexport/CScreenCapture.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CTextDlg.h"
#include "objects/CDrawObject.h"
#include "tests/animexport/PlaceImage.h"

namespace {

// A document in capture mode holding a 60 x 40 place image, every capture
// setting off; the picker and the note dialog answer as a case sets them.
class CaptureEditingTest : public testing::Test
{
protected:
    CaptureEditingTest()
    {
        document.m_bAutoDelete = FALSE;
        document.EditingMode = 0;
        const std::vector<BYTE> image = PlaceImage(60, 40);
        document.SetCaptureImage(image.data(), 60, 40);
        std::fill(std::begin(document.Capture.Values), std::end(document.Capture.Values), 0);
        document.Capture.QuickNote = 0;
        document.PostProcessCapture(nullptr);
    }
    ~CaptureEditingTest() override
    {
        CScreenCapture::RunPicker = nullptr;
        CCaptureEditing::RunNoteDialog = nullptr;
        CCapturePostProcess::SetNoteText(document, L"");
    }
    // The raw capture's pixel (R, G, B).
    std::vector<BYTE> RawAt(int x, int y) const
    {
        const BYTE* p = document.CaptureRaw + (static_cast<size_t>(y) * document.CaptureRawWidth + x) * 3;
        return std::vector<BYTE>(p, p + 3);
    }
    CZelkoraDoc document;
};

} // namespace

// The crop picks from the capture itself; a picked rectangle becomes the
// capture, which is processed again; Cancel keeps it.
TEST_F(CaptureEditingTest, QuickCropKeepsThePickedPartOfTheCapture)
{
    int runs = 0;
    CScreenCapture::RunPicker = [&](CCaptureDlg& picker) -> INT_PTR {
        ++runs;
        EXPECT_EQ(document.CaptureRaw, picker.m_image);
        if (!picker.TakeSnapshot())
            return IDCANCEL;
        const CPoint o = picker.ImageRect().TopLeft();
        picker.MovePoint(o + CPoint(30, 25));
        picker.Click();
        picker.MovePoint(o + CPoint(10, 5));
        picker.Click();
        return IDOK;
    };
    ASSERT_TRUE(CCaptureEditing::QuickCrop(document, nullptr));
    EXPECT_EQ(1, runs);
    ASSERT_EQ(20, document.CaptureRawWidth);
    ASSERT_EQ(20, document.CaptureRawHeight);
    EXPECT_EQ((std::vector<BYTE>{10, 5, 7}), RawAt(0, 0));
    EXPECT_EQ((std::vector<BYTE>{29, 24, 7}), RawAt(19, 19));
    EXPECT_EQ(20, document.CaptureWidth);
    EXPECT_EQ(20, document.CaptureHeight);

    CScreenCapture::RunPicker = [](CCaptureDlg&) -> INT_PTR { return IDCANCEL; };
    ASSERT_TRUE(CCaptureEditing::QuickCrop(document, nullptr));
    EXPECT_EQ(20, document.CaptureRawWidth);
    EXPECT_EQ((std::vector<BYTE>{10, 5, 7}), RawAt(0, 0));
}

// Outside capture mode, or without a capture, the crop and the note do nothing.
TEST_F(CaptureEditingTest, NothingHappensOutsideCaptureMode)
{
    bool asked = false;
    CScreenCapture::RunPicker = [&](CCaptureDlg&) -> INT_PTR { return asked = true, IDCANCEL; };
    CCaptureEditing::RunNoteDialog = [&](CTextDlg&) -> INT_PTR { return asked = true, IDCANCEL; };
    document.EditingMode = 1;
    EXPECT_FALSE(CCaptureEditing::QuickCrop(document, nullptr));
    EXPECT_FALSE(CCaptureEditing::EditQuickNote(document, nullptr));
    CZelkoraDoc empty;
    empty.EditingMode = 0;
    EXPECT_FALSE(CCaptureEditing::QuickCrop(empty, nullptr));
    EXPECT_FALSE(CCaptureEditing::EditQuickNote(empty, nullptr));
    EXPECT_FALSE(asked);
}

// The dialog shows the note and its font; a text adds the strip under the
// picture, an empty text takes it away again.
TEST_F(CaptureEditingTest, QuickNoteAddsAndRemovesTheStrip)
{
    document.TextSize = 12;
    CCaptureEditing::RunNoteDialog = [&](CTextDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(dialog.m_text.IsEmpty());
        EXPECT_EQ(12.0, dialog.m_size);
        dialog.m_text = L"Saved at noon";
        dialog.m_alignment = 1;
        return IDOK;
    };
    ASSERT_TRUE(CCaptureEditing::EditQuickNote(document, nullptr));
    EXPECT_EQ(1, document.Capture.QuickNote);
    EXPECT_EQ(1, document.TextAlign);
    EXPECT_EQ(CString(L"Saved at noon"), CCapturePostProcess::NoteText(document));
    EXPECT_GT(document.CaptureHeight, 45);
    EXPECT_EQ(60, document.CaptureWidth);

    CCaptureEditing::RunNoteDialog = [&](CTextDlg& dialog) -> INT_PTR {
        EXPECT_EQ(CString(L"Saved at noon"), dialog.m_text);
        dialog.m_text.Empty();
        return IDOK;
    };
    ASSERT_TRUE(CCaptureEditing::EditQuickNote(document, nullptr));
    EXPECT_EQ(0, document.Capture.QuickNote);
    EXPECT_EQ(40, document.CaptureHeight);
}

// In capture mode a picked bitmap replaces the capture and empties the
// document; the captured text of an earlier pick goes.
TEST_F(CaptureEditingTest, APickInCaptureModeBecomesTheCapture)
{
    document.SetCaptureText(L"old text");
    document.InsertNewObject()->MakeRectangle(CRect(0, 0, 10, 10));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, bitmap);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < 6; ++i)
        pixels[i] = 0x00102030u + static_cast<DWORD>(i); // B = 0x30 + i, G = 0x20, R = 0x10
    EXPECT_TRUE(CScreenCapture::ApplyCapture(document, bitmap, nullptr));
    ::DeleteObject(bitmap);
    EXPECT_TRUE(document.CaptureCaption.IsEmpty());
    EXPECT_TRUE(document.Objects.IsEmpty());
    ASSERT_EQ(3, document.CaptureRawWidth);
    ASSERT_EQ(2, document.CaptureRawHeight);
    EXPECT_EQ((std::vector<BYTE>{0x10, 0x20, 0x30}), RawAt(0, 0));
    EXPECT_EQ((std::vector<BYTE>{0x10, 0x20, 0x35}), RawAt(2, 1));
    EXPECT_EQ(0, document.Capture.QuickNote);
}
