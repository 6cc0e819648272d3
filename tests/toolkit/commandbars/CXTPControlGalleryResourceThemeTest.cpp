/*
 * Tests of the gallery theme that takes its colours and button images from a loaded style.
 * TestStyle builds such a style in memory from a short ini text and, if asked, three bitmaps whose
 * states are solid colours, so one pixel reveals which state was drawn. The theme is given the
 * style with SetResourceImages and then refreshed, because the metrics and colours are read at
 * that point. The last test needs no style and checks the group labels.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/classlib/CDC.h"
#include "tests/support/TestDib.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPControlGalleryResourceTheme.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

constexpr char kStyle[] =
    "[Toolbar]\r\n"
    "ControlGalleryNormal = 10 20 30\r\n"
    "ControlGallerySelected = 40 50 60\r\n"
    "ControlGalleryBorder = 70 80 90\r\n";

// State s of the fixture images is drawn in this colour.
COLORREF StateColor(int nState)
{
    // Red runs from 20 for state 0 to 180 for state 4, so the five states differ and stay within a
    // byte.
    return RGB(20 + nState * 40, 100, 200);
}

// A loaded style whose images are made here: five solid states stacked.
class TestStyle : public CXTPResourceImages
{
public:
    explicit TestStyle(BOOL bImages)
    {
        ParseIniText(kStyle, std::strlen(kStyle));
        // Without images the style still counts as loaded and supplies its colours, which lets the
        // tests tell the two sources apart.
        if (!bImages)
            return;
        for (const wchar_t* pszName : {L"CONTROLGALLERYUP", L"CONTROLGALLERYDOWN", L"CONTROLGALLERYPOPUP"}) {
            TestDib dib(15, 5 * 20);
            for (int nState = 0; nState < 5; nState++) {
                // State n fills the rows from n * 20 up to n * 20 + 20, for example 40 to 60 for
                // state 2.
                const RECT rc = {0, nState * 20, 15, nState * 20 + 20};
                HBRUSH hBrush = ::CreateSolidBrush(StateColor(nState));
                ::FillRect(dib.dc, &rc, hBrush);
                ::DeleteObject(hBrush);
            }
            ::GdiFlush();
            ::SelectObject(dib.dc, dib.old);
            auto* pImage = new CXTPResourceImage(this);
            pImage->SetBitmap(dib.bitmap, FALSE);
            // The bitmap now belongs with the image, so the dib gets a tiny one of its own and no
            // longer refers to the one handed over.
            dib.bitmap = ::CreateBitmap(1, 1, 1, 1, nullptr);
            dib.old = ::SelectObject(dib.dc, dib.bitmap);
            m_mapImages.SetAt(pszName, pImage);
        }
    }
};

struct GalleryFixture
{
    GalleryFixture()
    {
        gallery.SetRect(CRect(0, 0, 120, 80));
        gallery.SetContentHeight(200);
    }
    CXTPControlGallery gallery;
};

} // namespace

TEST(CXTPControlGalleryResourceThemeTest, MetricsAndColoursComeFromALoadedStyle)
{
    CXTPResourceImages none;
    CXTPControlGalleryResourceTheme theme(nullptr);
    theme.SetResourceImages(&none);
    // A style with nothing loaded leaves both buttons at 19; a loaded one makes the up button 21
    // and leaves down at 19.
    theme.RefreshMetrics();
    EXPECT_EQ(19, theme.m_cyPopupUp);
    EXPECT_EQ(19, theme.m_cyPopupDown);

    TestStyle style(FALSE);
    theme.SetResourceImages(&style);
    theme.RefreshMetrics();
    EXPECT_EQ(21, theme.m_cyPopupUp);
    EXPECT_EQ(19, theme.m_cyPopupDown);
    EXPECT_EQ(RGB(10, 20, 30), theme.m_clrControlGalleryNormal);
    EXPECT_EQ(RGB(40, 50, 60), theme.m_clrControlGallerySelected);
    EXPECT_EQ(RGB(70, 80, 90), theme.m_clrControlGalleryBorder);

    GalleryFixture fixture;
    fixture.gallery.ShowBorders(TRUE);
    TestDib dib(130, 90);
    theme.FillGallery(CDC::FromHandle(dib.dc), &fixture.gallery, CRect(0, 0, 120, 80));
    EXPECT_EQ(RGB(70, 80, 90), dib.At(0, 0));
    EXPECT_EQ(RGB(10, 20, 30), dib.At(50, 40));
    // A selected state other than 0 switches the fill from the normal to the selected colour; no
    // refresh is needed, as the state is looked up while drawing.
    fixture.gallery.SetSelectedState(1);
    theme.FillGallery(CDC::FromHandle(dib.dc), &fixture.gallery, CRect(0, 0, 120, 80));
    EXPECT_EQ(RGB(40, 50, 60), dib.At(50, 40));
}

TEST(CXTPControlGalleryResourceThemeTest, NoScrollBarWithoutTheStyleImage)
{
    TestStyle style(FALSE);
    CXTPControlGalleryResourceTheme theme(nullptr);
    theme.SetResourceImages(&style);
    theme.RefreshMetrics();
    GalleryFixture fixture;
    TestDib dib(130, 90);
    theme.DrawScrollButtons(CDC::FromHandle(dib.dc), &fixture.gallery);
    // The dib starts at 0, so zeros down the column show that nothing was painted, not even a
    // fallback button.
    for (int y = 0; y < 80; y += 5)
        EXPECT_EQ(0u, dib.At(112, y)) << y;
}

TEST(CXTPControlGalleryResourceThemeTest, ScrollButtonsTakeTheirStateImages)
{
    struct Case
    {
        const char* pszName;
        int nScrollPos;
        BOOL bEnabled;
        int nHot;
        BOOL bTracking;
        int nKeyboardSelected;
        int nUp, nDown, nPopup;
    };
    // The expected numbers are image states: 0 normal, 1 a button whose gallery is active
    // elsewhere, 2 hot, 3 pressed, 4 disabled. With down hot, up and popup show 1 and down shows
    // 2; a keyboard state of 2 gives the popup button 2 instead.
    const Case cases[] = {
        {"at the top", 0, TRUE, 0, FALSE, 0, 4, 0, 0},
        {"down hot", 50, TRUE, CXTPScrollBase::xtpHitDownArrow, FALSE, 0, 1, 2, 1},
        {"down pressed", 50, TRUE, CXTPScrollBase::xtpHitDownArrow, TRUE, 0, 1, 3, 1},
        {"reached by keyboard", 50, TRUE, 0, FALSE, 2, 1, 1, 2},
        {"disabled", 50, FALSE, 0, FALSE, 0, 4, 4, 4},
    };
    TestStyle style(TRUE);
    CXTPControlGalleryResourceTheme theme(nullptr);
    theme.SetResourceImages(&style);
    theme.RefreshMetrics();
    for (const Case& c : cases) {
        GalleryFixture fixture;
        CXTPControlGallery& gallery = fixture.gallery;
        gallery.SetScrollPos(c.nScrollPos);
        gallery.SetEnabled(c.bEnabled);
        gallery.SetSelectedState(c.nKeyboardSelected);
        gallery.m_spi.ht = c.nHot;
        CXTPScrollBase::SCROLLBARTRACKINFO track;
        if (c.bTracking)
            gallery.m_spi.pSBTrack = &track;
        TestDib dib(130, 90);
        theme.DrawScrollButtons(CDC::FromHandle(dib.dc), &gallery);
        // Cleared before the track structure goes out of scope, so the gallery is not left with a
        // dangling pointer.
        gallery.m_spi.pSBTrack = nullptr;
        // A 15-px column at the right edge: up 0..21, down 21..40, popup below.
        EXPECT_EQ(StateColor(c.nUp), dib.At(112, 10)) << c.pszName;
        EXPECT_EQ(StateColor(c.nDown), dib.At(112, 30)) << c.pszName;
        EXPECT_EQ(StateColor(c.nPopup), dib.At(112, 60)) << c.pszName;
        // The column begins at 120 - 15 = 105, so x 100 must stay unpainted.
        EXPECT_EQ(0u, dib.At(100, 30)) << c.pszName;
    }
}

TEST(CXTPControlGalleryResourceThemeTest, LabelsAreBandsWithALineBelow)
{
    CXTPControlGalleryResourceTheme theme(nullptr);
    CXTPControlGalleryItems* pItems = new CXTPControlGalleryItems;
    CXTPControlGalleryItem* pLabel = pItems->AddLabel(L"Group");
    TestDib dib(120, 30);
    theme.DrawGalleryLabel(CDC::FromHandle(dib.dc), pLabel, CRect(0, 0, 120, 20));
    EXPECT_EQ(DAVGetColorManager()->GetColor(56), dib.At(2, 2));
    // Row 19 is the last one inside the 20 px label and carries the line; row 25 lies below the
    // label and stays untouched.
    EXPECT_EQ(0xC5C5C5u, dib.At(60, 19));
    EXPECT_EQ(0u, dib.At(60, 25));
    // The label was obtained from this collection, so the reference is released only after the
    // drawing that uses it.
    pItems->InternalRelease();
}
