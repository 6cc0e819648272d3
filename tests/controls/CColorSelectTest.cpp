/*
 * Sends mouse messages to a control with two swatches, a picker cell and a hue and lightness
 * field, and checks its colours, pixels and cursors. A gesture runs from press through moves to
 * release, and its progress and end reach the parent as WM_VSCROLL notifications. Reading these
 * also removes them, so each check sees only what came since the last one. The colour dialog is
 * answered by a redirect, and the picture test writes its own file.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "controls/CColorSelect.h"
#include "controls/CHslColor.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CColorDialog.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kBackground = RGB(202, 202, 202);

// A colour swatch control 124 x 52 over a trackbar in a host window.
class CColorSelectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_select.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 134, 62), &m_host, 200));
        m_select.UpdateWindow();
        // Drops whatever creation and the first paint may have posted, so that the tests count
        // only their own notifications.
        TakePosted(WM_VSCROLL);
    }
    // The redirect refers to local variables of the test that set it. They are gone by now, so a
    // redirect left in place would use dead variables at the next dialog.
    void TearDown() override { CCommonDialog::SetRedirect(nullptr); }

    std::vector<Notification> Posted() { return TakeNotifications(WM_VSCROLL, m_select, &m_host); }
    void Send(UINT message, int x, int y) { m_select.SendMessage(message, 0, MAKELPARAM(x, y)); }
    // The colour the field shows at a client point.
    static COLORREF FieldColour(int x, int y)
    {
        CHslColor hsl;
        hsl.SetSaturation(1.0f);
        // The field starts at column 22 and spreads 360 degrees over 100 columns and full
        // lightness over 50 rows. Column 72 is 50 * 3.6 = 180 degrees, and row 25 is half
        // lightness.
        hsl.SetHue(360.0f / 100.0f * static_cast<float>(x - 22));
        hsl.SetLightness(static_cast<float>(y) / 50.0f);
        return hsl.GetRGB();
    }

    CTestHost m_host;
    CColorSelect m_select;
};

TEST_F(CColorSelectTest, PaintsSwatchesPickerCellAndTheColourField)
{
    m_select.m_clrFirst = RGB(10, 200, 30);
    struct Case
    {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {10, 7, RGB(10, 200, 30)}, // first swatch
        {10, 24, RGB(0, 0, 0)}, // second swatch
        {18, 42, RGB(192, 192, 192)}, // picker cell, beside its glyph
        {72, 25, RGB(0, 255, 255)}, // hue 180 at half lightness
        {122, 25, RGB(255, 0, 0)}, // hue 360
        {60, 50, RGB(255, 255, 255)}, // the bottom row is white
        {60, 51, kBackground}, // below the field
        {21, 20, kBackground}, // between swatches and field
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPixel(m_select, c.x, c.y), c.expected) << c.x << "," << c.y;
    for (CPoint p : {CPoint(23, 1), CPoint(50, 10), CPoint(99, 40)})
        EXPECT_EQ(WindowPixel(m_select, p.x, p.y), FieldColour(p.x, p.y)) << p.x << "," << p.y;

    m_select.EnableControl(FALSE);
    // A disabled control leaves the field empty and marks its left edge, column 22, in the
    // system's grey.
    EXPECT_EQ(WindowPixel(m_select, 72, 25), kBackground);
    EXPECT_EQ(WindowPixel(m_select, 22, 25), ::GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(CColorSelectTest, PicksAreClampedToTheField)
{
    m_select.m_bPickNotify = TRUE;
    // This value comes back as the second member of the notifications, the end of the gesture
    // included.
    m_select.m_nNotifyValue = 7;
    Send(WM_LBUTTONDOWN, 60, 25);
    EXPECT_EQ(m_select.m_nPickMode, 1);
    EXPECT_EQ(m_select.m_clrFirst, FieldColour(60, 25));
    // During a pick the point is held inside the 124 x 52 control, x in 23..122 and y in 1..51. So
    // (200, 20) reads column 122. Row 51 lies one below the 50 rows of the field, hence the
    // background colour in the last case.
    struct Case
    {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {3, 25, FieldColour(23, 25)}, // left of the field: column 23
        {60, -10, FieldColour(60, 1)}, // above: row 1
        {200, 20, FieldColour(122, 20)}, // right: column w - 2
        {60, 90, kBackground}, // below: row h - 1, under the field
    };
    for (const Case& c : cases) {
        Send(WM_MOUSEMOVE, c.x, c.y);
        EXPECT_EQ(m_select.m_clrFirst, c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(m_select.m_clrSecond, RGB(0, 0, 0));
    Send(WM_LBUTTONUP, 60, 90);
    EXPECT_EQ(m_select.m_nPickMode, 0);
    // The press and the four moves each give one position notification, and the release adds the
    // end.
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBPOSITION, 7},
                                                   {TB_THUMBPOSITION, 7},
                                                   {TB_THUMBPOSITION, 7},
                                                   {TB_THUMBPOSITION, 7},
                                                   {TB_THUMBPOSITION, 7},
                                                   {TB_ENDTRACK, 7}}));

    // The right button picks the second colour, silently.
    Send(WM_RBUTTONDOWN, 72, 25);
    EXPECT_EQ(m_select.m_clrSecond, RGB(0, 255, 255));
    Send(WM_RBUTTONUP, 72, 25);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 7}}));
}

TEST_F(CColorSelectTest, SwapsWithTwoSwatchesOnly)
{
    const COLORREF a = RGB(1, 2, 3), b = RGB(4, 5, 6);
    m_select.m_clrFirst = a;
    m_select.m_clrSecond = b;
    Send(WM_RBUTTONDOWN, 10, 7); // on the first swatch: swaps at once
    EXPECT_EQ(m_select.m_clrFirst, b);
    // The release must not swap a second time, or the press would be undone.
    Send(WM_RBUTTONUP, 10, 7);
    EXPECT_EQ(m_select.m_clrFirst, b);
    Send(WM_RBUTTONDOWN, 10, 24); // on the second swatch: swaps at the release
    EXPECT_EQ(m_select.m_clrFirst, b);
    Send(WM_RBUTTONUP, 10, 24);
    EXPECT_EQ(m_select.m_clrFirst, a);
    EXPECT_EQ(m_select.m_clrSecond, b);
    // Two right-button gestures give one end each, whether the swap came at the press or at the
    // release.
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 0}, {TB_ENDTRACK, 0}}));

    // The flag is set before SetSingleSwatch, which then lays the first swatch out over the full
    // height.
    m_select.m_bSingleSwatch = TRUE;
    m_select.SetSingleSwatch();
    EXPECT_EQ(m_select.m_rcFirst, CRect(0, 1, 20, 51));
    // With one swatch the right button has no second colour to swap or pick, so neither colour may
    // change at these points, the field included.
    for (CPoint p : {CPoint(10, 7), CPoint(10, 24), CPoint(72, 25)}) {
        Send(WM_RBUTTONDOWN, p.x, p.y);
        Send(WM_RBUTTONUP, p.x, p.y);
    }
    EXPECT_EQ(m_select.m_clrFirst, a);
    EXPECT_EQ(m_select.m_clrSecond, b);
    EXPECT_EQ(WindowPixel(m_select, 10, 40), a); // the swatch fills the whole edge
}

TEST_F(CColorSelectTest, SwatchClickAsksTheColourDialogThenEndsTheGesture)
{
    std::vector<DWORD> flags;
    std::vector<COLORREF> starts;
    INT_PTR nAnswer = IDOK;
    CCommonDialog::SetRedirect([&](CCommonDialog& dialog) -> INT_PTR {
        // The redirect receives every common dialog through its base class. The cast lets the
        // colour dialog through, and another kind would be cancelled.
        auto* pColour = dynamic_cast<CColorDialog*>(&dialog);
        if (pColour == nullptr)
            return IDCANCEL;
        flags.push_back(pColour->m_cc.Flags);
        starts.push_back(pColour->m_cc.rgbResult);
        // The gesture is not over while the dialog is open.
        EXPECT_TRUE(TakePosted(WM_VSCROLL).empty());
        // Written even when the answer will be IDCANCEL, so the second half shows that the control
        // goes by the answer and not by a changed result.
        pColour->m_cc.rgbResult = RGB(11, 22, 33);
        return nAnswer;
    });
    m_select.m_clrFirst = RGB(90, 80, 70);
    Send(WM_LBUTTONDOWN, 10, 7);
    Send(WM_LBUTTONUP, 10, 7);
    EXPECT_EQ(m_select.m_clrFirst, RGB(11, 22, 33));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_TRUE(flags[0] & CC_FULLOPEN);
    // The dialog opens with the colour the swatch had before the click.
    EXPECT_EQ(starts[0], RGB(90, 80, 70));
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 0}}));

    nAnswer = IDCANCEL; // a cancelled dialog keeps the colour and still ends the gesture
    Send(WM_LBUTTONDOWN, 10, 24);
    Send(WM_LBUTTONUP, 10, 24);
    EXPECT_EQ(m_select.m_clrSecond, RGB(0, 0, 0));
    EXPECT_EQ(flags.size(), 2u);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 0}}));
}

TEST_F(CColorSelectTest, PickerCellAndCursors)
{
    Send(WM_LBUTTONDOWN, 10, 42);
    EXPECT_TRUE(m_select.m_bPickerPressed);
    Send(WM_LBUTTONUP, 10, 42);
    EXPECT_FALSE(m_select.m_bPickerPressed);
    // Unlike the pressed state, this flag outlives the release and stays set until the next press.
    EXPECT_TRUE(m_select.m_bPicked);
    Send(WM_LBUTTONDOWN, 60, 25); // any new press clears it
    Send(WM_LBUTTONUP, 60, 25);
    EXPECT_FALSE(m_select.m_bPicked);

    ASSERT_NE(m_select.m_hSwatchCursor, nullptr);
    ASSERT_NE(m_select.m_hFieldCursor, nullptr);
    ASSERT_NE(m_select.m_hPickerCursor, nullptr);
    struct Case
    {
        int x, y;
        HCURSOR expected;
    } cases[] = {{10, 7, m_select.m_hSwatchCursor},
                 {10, 24, m_select.m_hSwatchCursor},
                 {10, 42, m_select.m_hPickerCursor},
                 {70, 30, m_select.m_hFieldCursor}};
    for (const Case& c : cases) {
        // WM_SETCURSOR carries no position, so a move goes first to tell the control where the
        // pointer is. The cursor is then cleared, so that one left from the previous case cannot
        // pass the check.
        Send(WM_MOUSEMOVE, c.x, c.y);
        ::SetCursor(nullptr);
        m_select.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_select.m_hWnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(CColorSelectTest, PictureArrowsStepWithWrapAroundAndKeepThePictureOnAFailedLoad)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString good = CString(folder) + L"swatch-picture.png";
    CISImageEx image;
    ASSERT_EQ(image.Create(30, 20, 24), 0u);
    image.Fill(RGB(40, 90, 160));
    ASSERT_EQ(image.SaveFile(good, CISImageEx::typePNG), 0u);

    m_select.m_bPictureMode = TRUE;
    m_select.m_arrPictures.Add(good);
    // This file does not exist. The list has two entries, and the arrows move between index 0, the
    // good file, and index 1.
    m_select.m_arrPictures.Add(CString(folder) + L"no-such-picture.png");
    Send(WM_LBUTTONDOWN, 119, 12); // next: the missing file
    Send(WM_LBUTTONUP, 119, 12);
    EXPECT_EQ(m_select.m_nPicture, 1);
    // No picture had been loaded before this step, so the failed load leaves none.
    EXPECT_EQ(m_select.m_pPicture, nullptr);
    EXPECT_TRUE(Posted().empty()); // releases in the arrow column end nothing

    Send(WM_LBUTTONDOWN, 119, 3); // previous: back to the first
    Send(WM_LBUTTONUP, 119, 3);
    EXPECT_EQ(m_select.m_nPicture, 0);
    ASSERT_NE(m_select.m_pPicture, nullptr);
    EXPECT_EQ(m_select.m_nPictureWidth, 30);
    EXPECT_EQ(WindowPixel(m_select, 30, 10), RGB(40, 90, 160));

    Send(WM_LBUTTONDOWN, 119, 3); // previous of the first wraps to the last
    Send(WM_LBUTTONUP, 119, 3);
    // The index moves from 0 to 1 although that file cannot be loaded, while the picture read for
    // index 0 stays and is still painted.
    EXPECT_EQ(m_select.m_nPicture, 1);
    EXPECT_EQ(WindowPixel(m_select, 30, 10), RGB(40, 90, 160));
    ::DeleteFileW(good);
}

} // namespace
