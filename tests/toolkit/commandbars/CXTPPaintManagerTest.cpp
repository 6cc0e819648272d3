/*
 * Checks how the command bar paint manager measures and draws colours, fonts, captions, marks,
 * icons, buttons, menus and the pop-up fade. Expected sizes are mostly built from text extents
 * taken under the same font, and expected pixels come from known colours or from a second picture
 * drawn with plain GDI or theme calls. DrawControl has two modes: FALSE measures and returns a
 * size, TRUE draws into the control's rectangle, which a test must set beforehand. The fixture
 * registers TestTheme for theme 0. The global image manager is shared, so tests that fill it empty
 * it before and after.
 */
#include <gtest/gtest.h>

#include <vssym32.h>

#include <algorithm>
#include <utility>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CFont.h"
#include "tests/toolkit/foundation/DCTestSupport.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/foundation/IXTPPaintManagerEvents.h"

namespace {

// Tells which paint manager went and stops listening to it.
struct DestroyProbe : IXTPPaintManagerEvents
{
    void OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager) override
    {
        // Kept for comparison only; the object is on its way out and must not be used through this
        // pointer later.
        pDestroyed = pPaintManager;
        pPaintManager->Unsubscribe(this);
    }
    // Stays null until a subscribed manager reports its end.
    CXTPPaintManager* pDestroyed = nullptr;
};

// The system's menu font for one scope.
class MenuFontScope
{
public:
    explicit MenuFontScope(LONG nHeight) : m_saved(DAVGetNonClientMetrics())
    {
        // Changes a copy, so m_saved still holds the original metrics for the destructor. The
        // final 0 in the system call neither writes the user profile nor broadcasts the change, so
        // the tests refresh their theme themselves after making this scope.
        NONCLIENTMETRICS ncm = m_saved;
        ncm.lfMenuFont.lfHeight = nHeight;
        wcscpy(ncm.lfMenuFont.lfFaceName, L"DejaVu Sans");
        ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    }
    // Puts back the whole saved structure, so nested scopes would have to end in reverse order, as
    // locals do.
    ~MenuFontScope() { ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, m_saved.cbSize, &m_saved, 0); }

private:
    NONCLIENTMETRICS m_saved;
};

// Returns a raw heap pointer that the tests hand straight to a bar's Add; none of them deletes it.
CXTPControl* MakeControl(int nType, LPCWSTR lpszCaption, int nStyle = CXTPControl::xtpButtonAutomatic)
{
    CXTPControl* pControl = new CXTPControl;
    pControl->SetType(nType);
    pControl->SetCaption(lpszCaption);
    pControl->SetStyle(nStyle);
    return pControl;
}

LOGFONT LogFontOf(CFont* pFont)
{
    // Zeroed so that a failed GetLogFont shows up as zero fields in the comparison, not as random
    // values.
    LOGFONT lf = {};
    pFont->GetLogFont(&lf);
    return lf;
}

// Bitmap copies recorded into an enhanced metafile.
int CountBitBlts(HENHMETAFILE hMeta)
{
    // The lambda captures nothing, which lets it serve as a plain callback; the counter therefore
    // travels as the address in lParam.
    int nCount = 0;
    ::EnumEnhMetaFile(
        nullptr, hMeta,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam) -> int {
            // Which record a copy leaves depends on the GDI call behind it, so three kinds count.
            if (pRecord->iType == EMR_BITBLT || pRecord->iType == EMR_STRETCHBLT || pRecord->iType == EMR_STRETCHDIBITS)
                ++*reinterpret_cast<int*>(lParam);
            // Zero would stop the enumeration after the first record.
            return 1;
        },
        &nCount, nullptr);
    return nCount;
}

class CXTPPaintManagerTest : public ::testing::Test
{
protected:
    // Runs before each test body, so a theme made for id 0 is a TestTheme with its counters and
    // public members.
    void SetUp() override { CXTPPaintManager::RegisterThemeClass(0, &TestTheme::Create); }
};

} // namespace

TEST_F(CXTPPaintManagerTest, ColorOfAnIndexOrAValue)
{
    TestTheme theme;
    theme.RefreshMetrics();
    // One parameter serves both meanings: 0x00FF0000 is a colour and comes back unchanged, while
    // 16 is an index looked up in the colour manager.
    EXPECT_EQ(0x00FF0000u, theme.GetColor(0x00FF0000));
    EXPECT_EQ(DAVGetColorManager()->GetColor(16), theme.GetColor(16));
    // A custom value takes the place of the standard colour of that entry.
    theme.GetColorEntry(62).SetCustomValue(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), theme.GetColor(62));
    // The two arrays pair up by position: index 5 takes RGB(9, 8, 7).
    const int arrIndices[] = {5, 99};
    const COLORREF arrColors[] = {RGB(9, 8, 7), RGB(1, 1, 1)};
    theme.SetColors(2, arrIndices, arrColors);
    EXPECT_EQ(RGB(9, 8, 7), theme.GetColor(5));
    // Refreshed from the colour manager, the overrides kept.
    EXPECT_EQ(theme.GetColor(16), COLORREF(theme.m_clrFloatingCaption));
    EXPECT_EQ(theme.GetColor(20), COLORREF(theme.m_clrFloatingCaptionText));
    // The gallery and message bar painters hold colours of their own, which must have followed the
    // same refresh.
    EXPECT_EQ(theme.GetColor(52), theme.GetGalleryPainter()->m_clrBorder);
    EXPECT_EQ(DAVGetColorManager()->GetColor(24), COLORREF(theme.GetMessageBarPainter()->m_clrContent));
}

TEST_F(CXTPPaintManagerTest, BarFontsFromTheMenuFont)
{
    // Must be in force before RefreshMetrics, which reads the menu font.
    MenuFontScope menuFont(-9);
    TestTheme theme;
    theme.RefreshMetrics();
    // The menu font asks for height 9 and the bar font is expected at 10, so the height is not
    // taken over unchanged.
    EXPECT_EQ(-10, LogFontOf(theme.GetRegularFont()).lfHeight);
    EXPECT_EQ(FW_BOLD, LogFontOf(theme.GetRegularBoldFont()).lfWeight);
    // Escapement counts tenths of a degree: 270 degrees, text running from top to bottom.
    EXPECT_EQ(2700, LogFontOf(theme.GetVerticalFont()).lfEscapement);
    // Integer division: 1900 / 96 is 19.79 and gives 19.
    EXPECT_EQ(19, theme.GetButtonHeightBase()); // 190 x 10 / 96
    EXPECT_EQ((DAVGetDpiHelper()->ScaleY(2) + 10) * 2, theme.GetTwoLineTextHeight());
    CClientDC dc(nullptr);
    dc.SelectObject(theme.GetRegularFont());
    // A row is the text height of a blank plus 6 scaled pixels; a padded row adds 4 more.
    EXPECT_EQ(dc.GetTextExtent(L" ", 1).cy + DAVGetDpiHelper()->ScaleY(6), theme.GetRowHeight());
    EXPECT_EQ(theme.GetRowHeight() + DAVGetDpiHelper()->ScaleY(4), theme.GetPaddedRowHeight());

    // Given as a positive number but stored as -14, which GDI reads as character height and not as
    // cell height.
    theme.SetCustomFontHeight(14);
    EXPECT_EQ(-14, LogFontOf(theme.GetRegularFont()).lfHeight);
    EXPECT_EQ(27, theme.GetButtonHeightBase()); // 190 x 14 / 96

    // A font set by the program survives the next refresh.
    LOGFONT lf = LogFontOf(theme.GetRegularFont());
    // Differs from the menu font's height and from the custom height of 14, so a refresh that
    // rebuilt the font from either would be noticed.
    lf.lfHeight = -20;
    theme.SetBarFontIndirect(&lf, FALSE);
    theme.RefreshMetrics();
    EXPECT_EQ(-20, LogFontOf(theme.GetRegularFont()).lfHeight);
}

TEST_F(CXTPPaintManagerTest, SetThemeHandsTheReferencesOver)
{
    // Sets a known starting theme, since the paint manager is global and an earlier test may have
    // changed it.
    CXTPPaintManager::SetTheme(0);
    CXTPPaintManager* pOld = DAVGetPaintManager();
    ASSERT_NE(nullptr, pOld);
    // Taken as found, because holders outside this test may already count.
    const LONG nHeld = pOld->m_dwRef;
    DestroyProbe probe;
    pOld->Subscribe(&probe);
    // Two extra references on the old manager, to see whether they move to its successor.
    DAVPaintManagerAddRef();
    DAVPaintManagerAddRef();

    CXTPPaintManager::SetTheme(18); // no class of its own: theme 0's
    CXTPPaintManager* pNew = DAVGetPaintManager();
    EXPECT_NE(pOld, pNew);
    // The old manager goes although two references are still out: a theme change replaces it at
    // once and carries the count over.
    EXPECT_EQ(pOld, probe.pDestroyed);
    EXPECT_EQ(18, pNew->m_nThemeId);
    // Holders never learn of the change, so their later releases land on the new manager. It has
    // to start with their references, or its count would fall too low.
    EXPECT_EQ(nHeld + 2, pNew->m_dwRef);
    DAVReleasePaintManager();
    DAVReleasePaintManager();
    // The two releases balance the calls made while the old manager was current.
    EXPECT_EQ(nHeld, pNew->m_dwRef);
    EXPECT_EQ(pNew, DAVGetPaintManager());
}

TEST_F(CXTPPaintManagerTest, ToolbarEditAndComboHeights)
{
    TestBar bar(CXTPCommandBar::xtpBarTypeNormal);
    TestTheme& theme = *bar.m_pTheme;
    // Zero means no base height, so the edit's height comes from the text.
    theme.m_nButtonHeightBase = 0;
    theme.m_fontIconTitle.DeleteObject();
    // A positive height is the cell height, so one line of text is 10 pixels high. The edit height
    // below relies on that, hence the ASSERT.
    theme.m_fontIconTitle.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    CClientDC dc(nullptr);
    {
        CFont* pOld = dc.SelectObject(&theme.m_fontIconTitle);
        ASSERT_EQ(10, dc.GetTextExtent(L" ", 1).cy);
        // The theme's font must not stay selected in the DC that DrawControl is about to use.
        dc.SelectObject(pOld);
    }
    CXTPControlComboBox* pCombo = bar.Add(new CXTPControlComboBox);
    pCombo->SetWidth(120);
    CXTPControlEdit* pEdit = bar.Add(new CXTPControlEdit);
    pEdit->SetWidth(80);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The width is the one set on the control. The combo's height is a scaled 20 whatever the
    // font, the edit's is the text height of 10 plus a scaled 7.
    EXPECT_EQ(CSize(120, pDpi->ScaleY(20)), theme.DrawControl(&dc, pCombo, FALSE));
    EXPECT_EQ(CSize(80, 10 + pDpi->ScaleY(7)), theme.DrawControl(&dc, pEdit, FALSE));
    // The widths below are read after DrawControl, in keeping with values that measuring may set.
    EXPECT_EQ(pDpi->ScaleX(15), pCombo->GetDropDownWidth());
    EXPECT_EQ(pDpi->ScaleX(4), pCombo->GetLabelWidth());
    EXPECT_EQ(pDpi->ScaleX(4), pEdit->GetLabelWidth());

    // With the button height base every edit takes it.
    theme.m_nButtonHeightBase = 23;
    // The edit measured 10 plus a scaled 7 before; the width stays as set.
    EXPECT_EQ(CSize(80, 23), theme.DrawControl(&dc, pEdit, FALSE));
}

TEST_F(CXTPPaintManagerTest, TwoLineCaptionSplits)
{
    struct Case
    {
        LPCWSTR lpszCaption;
        LPCWSTR lpszLine1;
        LPCWSTR lpszLine2;
    };
    // The search starts at the middle and works outward, so the space nearest the middle wins. The
    // first caption has 16 characters and spaces at 6 and 12: from 8, position 6 is two away and
    // 12 is four away. In the second, of 10 characters, the search starts at 5 and meets the space
    // at 6. A leading space is no place to split, as it would leave the first line empty.
    const Case cases[] = {
        {L"Abcdef ghijk lmn", L"Abcdef", L"ghijk lmn"}, // looks at 8, 9, 7, 10, then 6
        {L"Abcdef ghi", L"Abcdef", L"ghi"},
        {L"Abcdefghij", L"Abcdefghij", L""},
        {L" Abcdefghi", L" Abcdefghi", L""},
        {L"A bcdefghijklmnop", L"A bcdefghijklmnop", L""}, // no checked position holds a space
    };
    TestTheme theme;
    for (const Case& c : cases) {
        CString strLine1;
        CString strLine2;
        theme.SplitCaption(c.lpszCaption, strLine1, strLine2);
        EXPECT_STREQ(c.lpszLine1, strLine1) << c.lpszCaption;
        EXPECT_STREQ(c.lpszLine2, strLine2) << c.lpszCaption;
    }

    // A large button measures two lines, the arrow beside the second.
    TestBar bar(CXTPCommandBar::xtpBarTypeNormal);
    CXTPControl* pControl = bar.Add(MakeControl(CXTPControl::xtpControlButton, L"Abcdef ghi"));
    CClientDC dc(nullptr);
    // Selects the theme's regular font, so the extents below are measured as the caption is.
    CXTPFontDC font(&dc, bar.m_pTheme->GetRegularFont());
    const CSize sz1 = dc.GetTextExtent(L"Abcdef", 6);
    const CSize sz2 = dc.GetTextExtent(L"ghi", 3);
    // The width is the larger of line one and line two plus a scaled 10 for the arrow; the height
    // is twice the taller line.
    EXPECT_EQ(CSize(std::max(sz1.cx, sz2.cx + DAVGetDpiHelper()->ScaleX(10)), 2 * std::max(sz1.cy, sz2.cy)),
              bar.m_pTheme->DrawTwoLineCaption(&dc, pControl, CRect(0, 0, 0, 0), FALSE, FALSE, TRUE));
    // Switched off, the whole caption is measured as one line, and with the last argument FALSE no
    // arrow width is added.
    bar.m_pTheme->m_bTwoLineCaptions = FALSE;
    EXPECT_EQ(dc.GetTextExtent(L"Abcdef ghi", 10).cx,
              bar.m_pTheme->DrawTwoLineCaption(&dc, pControl, CRect(0, 0, 0, 0), FALSE, FALSE, FALSE).cx);
}

TEST_F(CXTPPaintManagerTest, CheckMarkSizesAndLayout)
{
    TestBar bar(CXTPCommandBar::xtpBarTypeNormal);
    TestTheme& theme = *bar.m_pTheme;
    // Measuring needs neither a DC nor a rectangle.
    EXPECT_EQ(CSize(13, 13), theme.DrawCheckBoxMark(nullptr, CRect(), FALSE, FALSE, FALSE, 0, TRUE));
    {
        // The inner block ends the DPI change before the toolbar check box is measured. 13 x 144 /
        // 96 is 19.5, which rounds up to 20.
        DpiScope dpi(144);
        EXPECT_EQ(CSize(20, 20), theme.DrawRadioButtonMark(nullptr, CRect(), FALSE, FALSE, FALSE, 0, TRUE));
    }
    // A check box on a toolbar: mark, gap and caption.
    CXTPControl* pCheck = bar.Add(MakeControl(CXTPControl::xtpControlCheckBox, L"Snap"));
    CClientDC dc(nullptr);
    CSize szCaption;
    {
        CXTPFontDC font(&dc, theme.GetRegularFont());
        szCaption = dc.GetTextExtent(L"Snap", 4);
    }
    // 13 for the mark, 6 for the gap, the caption, and 8 more; the height is the mark's.
    EXPECT_EQ(CSize(13 + 6 + szCaption.cx + 8, 13), theme.DrawControl(&dc, pCheck, FALSE));
    // A width set on the control replaces the computed one and leaves the height alone.
    pCheck->SetWidth(90);
    EXPECT_EQ(CSize(90, 13), theme.DrawControl(&dc, pCheck, FALSE));

    // Without visual styles for buttons the classic frame control is drawn.
    ComCtlVersion version(0x50051);
    theme.m_bThemedCheckBox = TRUE;
    theme.RefreshMetrics();
    MemoryPicture picture(13, 13);
    theme.DrawCheckBoxMark(&picture.m_dc, CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, 1, TRUE);
    MemoryPicture expected(13, 13);
    RECT rc = {0, 0, 13, 13};
    ::DrawFrameControl(expected.m_dc.m_hDC, &rc, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(0, 0, 13, 13)));
}

TEST_F(CXTPPaintManagerTest, ThemedCheckMarkWithCommonControlsSix)
{
    ComCtlVersion version(0x60000);
    TestTheme theme;
    theme.m_bThemedCheckBox = TRUE;
    theme.RefreshMetrics();
    CXTPWinThemeWrapper* pButton = theme.GetButtonThemeWrapper();
    // With no active style there is nothing to compare against, so the test is skipped and does
    // not fail.
    if (!pButton->IsAppThemeActive() || pButton->GetThemeHandle() == nullptr)
        GTEST_SKIP() << "no visual style for buttons";
    MemoryPicture picture(13, 13);
    // Unlike the classic call above, the second flag is TRUE here, which is why the expected state
    // is CBS_CHECKEDHOT.
    theme.DrawCheckBoxMark(&picture.m_dc, CRect(0, 0, 13, 13), TRUE, TRUE, FALSE, 1, TRUE);
    MemoryPicture expected(13, 13);
    // The reference is drawn from the same theme handle, so the comparison holds under whichever
    // style the machine uses.
    const RECT rc = {0, 0, 13, 13};
    ::DrawThemeBackground(pButton->GetThemeHandle(), expected.m_dc.m_hDC, BP_CHECKBOX, CBS_CHECKEDHOT, &rc, nullptr);
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(0, 0, 13, 13)));
}

TEST_F(CXTPPaintManagerTest, GlassTextByCommonControlsVersion)
{
    TestTheme theme;
    const CRect rc(0, 0, 80, 20);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    {
        // The block ends this version before 6.0 is set for the second half.
        ComCtlVersion version(0x50051);
        MemoryPicture picture(80, 20);
        MemoryPicture expected(80, 20);
        theme.DrawTextComposited(&picture.m_dc, L"Glass", rc, nFormat, TRUE);
        // DrawText takes a writable rectangle, so it gets a copy of the constant one.
        CRect rcExpected = rc;
        expected.m_dc.DrawText(CString(L"Glass"), &rcExpected, nFormat);
        EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, rc));
    }
    ComCtlVersion version(0x60000);
    CXTPWinThemeWrapper wrapper(FALSE);
    if (!wrapper.IsAppThemeActive())
        GTEST_SKIP() << "no visual styles";
    MemoryPicture picture(80, 20);
    picture.m_dc.SetTextColor(RGB(0, 0, 0));
    theme.DrawTextComposited(&picture.m_dc, L"Glass", rc, nFormat, TRUE);
    MemoryPicture blank(80, 20);
    // The exact pixels depend on the visual style and on text smoothing, so it is enough that
    // something was drawn.
    EXPECT_FALSE(SamePixels(picture.m_dc, blank.m_dc, rc));
}

TEST_F(CXTPPaintManagerTest, IconFitAtHighDpi)
{
    CXTPImageManager images;
    HICON hIcon = MakeMaskedIcon(16, 16, [](int, int) { return RGB(200, 0, 0); });
    // The handle is destroyed right after this call, so the stored image must not depend on it.
    images.SetIcon(CXTPImageManagerIconImage(hIcon, FALSE), 77, CSize(16, 16));
    ::DestroyIcon(hIcon);
    CXTPImageManagerIcon* pIcon = images.GetImage(77, 16);
    ASSERT_NE(nullptr, pIcon);

    TestBar bar(CXTPCommandBar::xtpBarTypeNormal);
    CXTPControl* pControl = bar.Add(MakeControl(CXTPControl::xtpControlButton, L""));
    DpiScope dpi(144);
    // At 144 DPI the icon would grow to 24 x 24. That does not fit into 22, so it keeps its own
    // size; into 40 it fits.
    EXPECT_EQ(CSize(16, 16), bar.m_pTheme->FitControlImage(pIcon, CSize(16, 16), pControl, CSize(22, 22)));
    EXPECT_EQ(CSize(24, 24), bar.m_pTheme->FitControlImage(pIcon, CSize(16, 16), pControl, CSize(40, 40)));
    // Without an icon the given size comes back, even where it exceeds the space.
    EXPECT_EQ(CSize(16, 16), bar.m_pTheme->FitControlImage(nullptr, CSize(16, 16), pControl, CSize(10, 10)));
    // Without icon scaling the own size, shrunk only where it does not fit.
    bar.m_commandBars.GetCommandBarsOptions()->bAutoScaleDpiToolbarIcons = FALSE;
    EXPECT_EQ(CSize(16, 16), bar.m_pTheme->FitControlImage(pIcon, CSize(16, 16), pControl, CSize(22, 22)));
    // 16 does not fit into 14, and the icon is halved to 8, not squeezed to 14.
    EXPECT_EQ(CSize(8, 8), bar.m_pTheme->FitControlImage(pIcon, CSize(16, 16), pControl, CSize(14, 14)));
}

TEST_F(CXTPPaintManagerTest, PopupItemsAndToolbarButtons)
{
    TestBar popup(CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup);
    TestTheme& theme = *popup.m_pTheme;
    CXTPControl* pItem = popup.Add(MakeControl(CXTPControl::xtpControlButton, L"&Open"));
    pItem->SetShortcutText(L"Ctrl+O");
    CClientDC dc(nullptr);
    // DT_CALCRECT grows these empty rectangles to the size of the text and draws nothing. The
    // ampersand marks the access key and adds no width of its own.
    CRect rcText(0, 0, 0, 0);
    CRect rcShortcut(0, 0, 0, 0);
    {
        CXTPFontDC font(&dc, theme.GetRegularFont());
        dc.DrawText(CString(L"&Open"), &rcText, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        dc.DrawText(CString(L"Ctrl+O"), &rcShortcut, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The column width less its one scaled pixel, which the next check shows to be the cell width.
    const int nGripper = theme.GetIconColumnWidth(&popup.m_bar) - pDpi->ScaleX(1);
    EXPECT_EQ(pDpi->ScaleX(1) + theme.GetIconColumnCellSize(&popup.m_bar).cx, theme.GetIconColumnWidth(&popup.m_bar));
    // Caption, shortcut, icon column cell, text padding and a scaled 32 make up the width; the
    // height is that of the icon column cell, not of the text.
    EXPECT_EQ(CSize(rcText.Width() + rcShortcut.Width() + nGripper + theme.m_nPopupBarTextPadding + pDpi->ScaleX(32),
                    theme.GetIconColumnCellSize(&popup.m_bar).cy),
              theme.DrawControl(&dc, pItem, FALSE));

    // A caption-only toolbar popup grows by 6 around its text and arrow.
    TestBar toolbar(CXTPCommandBar::xtpBarTypeNormal);
    CXTPControl* pPopup = toolbar.Add(MakeControl(CXTPControl::xtpControlPopup, L"View"));
    CSize szText;
    {
        CXTPFontDC font(&dc, toolbar.m_pTheme->GetRegularFont());
        szText = dc.GetTextExtent(L"View", 4);
    }
    // The arrow takes a scaled 12 and counts in the width alone; the 6 is added both ways.
    EXPECT_EQ(CSize(szText.cx + pDpi->ScaleX(12) + pDpi->ScaleX(6), szText.cy + pDpi->ScaleY(6)),
              toolbar.m_pTheme->DrawControl(&dc, pPopup, FALSE));
    // An icon-only button without an icon is 18 wide.
    CXTPControl* pButton = toolbar.Add(MakeControl(CXTPControl::xtpControlButton, L"", CXTPControl::xtpButtonIcon));
    EXPECT_EQ(CSize(18, 16), toolbar.m_pTheme->DrawControl(&dc, pButton, FALSE));
    // Null controls and controls without a bar measure nothing.
    EXPECT_EQ(CSize(0, 0), theme.DrawControl(&dc, nullptr, FALSE));
    // On the stack and never added, so it has no bar to take a layout from.
    CXTPControl loose;
    loose.SetType(CXTPControl::xtpControlButton);
    EXPECT_EQ(CSize(0, 0), theme.DrawControl(&dc, &loose, FALSE));
    // A paint manager whose fonts are not made yet measures nothing.
    TestTheme fresh;
    // Both controls sit on bars and measured properly above, so the zero size is due to this theme
    // never having been refreshed.
    EXPECT_EQ(CSize(0, 0), fresh.DrawControl(&dc, pPopup, FALSE));
    EXPECT_EQ(CSize(0, 0), fresh.DrawControl(&dc, pItem, FALSE));
}

TEST_F(CXTPPaintManagerTest, FadeShowsNineFrames)
{
    TestTheme theme;
    theme.m_nAnimationTime = 10;
    MemoryPicture source(20, 20);
    source.m_dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 0));
    // Ten steps show nine frames, one tenth to nine tenths; the plain start and the finished
    // picture are not among them. Zero steps must copy nothing.
    for (const auto& [nSteps, nFrames] : {std::pair{10, 9}, std::pair{0, 0}}) {
        theme.m_nAnimationSteps = nSteps;
        // A metafile DC records the copies, so frames can be counted instead of watched.
        HDC hMeta = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        CDC meta;
        meta.Attach(hMeta);
        theme.AnimatePopup(&meta, &source.m_dc, CRect(0, 0, 20, 20), CXTPPaintManager::xtpAnimateFade);
        // CloseEnhMetaFile invalidates the handle, so the CDC must let go of it first or its
        // destructor would delete it again.
        meta.Detach();
        HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
        EXPECT_EQ(nFrames, CountBitBlts(hEmf)) << nSteps << " steps";
        ::DeleteEnhMetaFile(hEmf);
    }
    // The last frame is nine tenths of the way from white to black.
    theme.m_nAnimationSteps = 10;
    MemoryPicture destination(20, 20);
    theme.AnimatePopup(&destination.m_dc, &source.m_dc, CRect(0, 0, 20, 20), CXTPPaintManager::xtpAnimateFade);
    // One tenth of white remains: 255 / 10 is 25.5, cut to 25.
    EXPECT_EQ(RGB(25, 25, 25), destination.m_dc.GetPixel(10, 10));
}

TEST_F(CXTPPaintManagerTest, BlendedCircleAndRectangles)
{
    TestTheme theme;
    theme.RefreshMetrics();
    MemoryPicture picture(21, 21);
    CXTPPaintManager::DrawBlendedCircle(&picture.m_dc, CRect(0, 0, 21, 20), RGB(0, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(10, 10)); // not square: nothing
    CXTPPaintManager::DrawBlendedCircle(&picture.m_dc, CRect(0, 0, 21, 21), RGB(0, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), picture.m_dc.GetPixel(10, 10));
    EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(0, 0));
    // Edge pixels are quarter blends of the black ring: inside, 255 x 3/4 gives 191 of red; on the
    // next line, 255 / 4 gives 64 of the white background.
    EXPECT_EQ(RGB(191, 0, 0), picture.m_dc.GetPixel(10, 1)); // inside the ring: toward the fill
    EXPECT_EQ(RGB(64, 64, 64), picture.m_dc.GetPixel(10, 0)); // outside it: toward the background

    MemoryPicture rect(10, 10);
    theme.Rectangle(&rect.m_dc, CRect(0, 0, 10, 10), 16, 5);
    // The left edge shows the frame's colour index and the middle the fill's.
    EXPECT_EQ(theme.GetColor(16), rect.m_dc.GetPixel(0, 5));
    EXPECT_EQ(theme.GetColor(5), rect.m_dc.GetPixel(5, 5));
    // With -1 as the frame there is no border of its own, so the edge takes the fill colour.
    theme.Rectangle(&rect.m_dc, CRect(0, 0, 10, 10), -1, 13);
    EXPECT_EQ(theme.GetColor(13), rect.m_dc.GetPixel(0, 5));
}

TEST_F(CXTPPaintManagerTest, DrawingAToolbarButton)
{
    // Starts empty, so id 4711 can only mean the icon made here.
    DAVGetImageManager()->RemoveAll();
    HICON hIcon = MakeMaskedIcon(16, 16, [](int, int) { return RGB(200, 0, 0); });
    DAVGetImageManager()->SetIcon(CXTPImageManagerIconImage(hIcon, FALSE), 4711, CSize(16, 16));
    ::DestroyIcon(hIcon);
    {
        // The inner block ends the bar before the image manager is emptied.
        TestBar bar(CXTPCommandBar::xtpBarTypeNormal);
        TestTheme& theme = *bar.m_pTheme;
        CXTPControl* pButton =
            bar.Add(MakeControl(CXTPControl::xtpControlButton, L"Go", CXTPControl::xtpButtonIconAndCaption));
        pButton->SetID(4711);
        MemoryPicture picture(100, 30);
        CSize szCaption;
        {
            CXTPFontDC font(&picture.m_dc, theme.GetRegularFont());
            szCaption = picture.m_dc.GetTextExtent(L"Go", 2);
        }
        const CSize sz = theme.DrawControl(&picture.m_dc, pButton, FALSE);
        // Icon, caption and 8 more in width; the icon alone sets the height.
        EXPECT_EQ(CSize(16 + szCaption.cx + 8, 16), sz);
        // Measuring must not draw.
        EXPECT_EQ(0, theme.m_nImages);

        // Drawing works inside this rectangle, here the measured size plus 6 each way.
        pButton->SetRect(CRect(0, 0, sz.cx + 6, 22));
        theme.DrawControl(&picture.m_dc, pButton, TRUE);
        EXPECT_EQ(1, theme.m_nRectangles);
        EXPECT_EQ(1, theme.m_nImages);
        EXPECT_EQ(CXTPCommandBar::xtpBarTop, theme.m_nLastBarPosition);
        int nDark = 0;
        // Counts pure black pixels from x = 18 on. The icon is red, so none of them can come from
        // it; the low threshold leaves room for fonts and smoothing.
        for (int x = 3 + 16 - 1; x < sz.cx + 6; x++)
            for (int y = 0; y < 22; y++)
                nDark += picture.m_dc.GetPixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
        EXPECT_GT(nDark, 5); // the caption right of the icon

        // A split button draws its own back instead of the entry.
        CXTPControl* pSplit =
            bar.Add(MakeControl(CXTPControl::xtpControlSplitButtonPopup, L"", CXTPControl::xtpButtonIcon));
        pSplit->SetID(4711);
        EXPECT_EQ(CSize(theme.m_nSplitButtonDropDownWidth + 16, 16), theme.DrawControl(&picture.m_dc, pSplit, FALSE));
        pSplit->SetRect(CRect(0, 0, 40, 22));
        theme.DrawControl(&picture.m_dc, pSplit, TRUE);
        EXPECT_EQ(1, theme.m_nSplitBacks);
        // Still 1 from the plain button: the split button went through its own back method.
        EXPECT_EQ(1, theme.m_nRectangles);
        EXPECT_EQ(CRect(0, 0, 40 - theme.m_nSplitButtonDropDownWidth - 1, 22), theme.GetSplitButtonCommandRect(pSplit));
    }
    DAVGetImageManager()->RemoveAll();
}

// A split button's arrow part lies where its size puts it: at the right on
// horizontal bars, below the icon on bars docked at a side; the command
// part is what remains, popup bars keep their wider arrow at the right.
TEST_F(CXTPPaintManagerTest, SplitButtonPartsFollowTheLayout)
{
    struct Case
    {
        const char* pszName;
        int nBarType, nPosition;
        CSize szMeasured; // for a 16 x 16 icon; W the split drop-down width
        CRect rcCommand; // of a 22 x 40 control at the origin
        CRect rcArrow;
        CPoint ptArrow;
    };
    // Odd on purpose of the arithmetic: W / 2 is 5 in integers. The theme's own width is
    // overwritten with it below, so the table holds whatever the theme's default is.
    const int W = 11;
    // On a top bar the command part ends at 22 - 11 - 1 = 10, the arrow part starts at 11, and the
    // pixel between belongs to neither; the arrow's centre is at 22 - 5 = 17. Side bars do the
    // same downward: 28, 29 and 35.
    const Case cases[] = {
        {"top", CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop, CSize(W + 16, 16),
         CRect(0, 0, 22 - W - 1, 40), CRect(22 - W, 0, 22, 40), CPoint(22 - W / 2, 20)},
        {"left", CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarLeft, CSize(16, W + 16),
         CRect(0, 0, 22, 40 - W - 1), CRect(0, 40 - W, 22, 40), CPoint(11, 40 - W / 2)},
        {"right", CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarRight, CSize(16, W + 16),
         CRect(0, 0, 22, 40 - W - 1), CRect(0, 40 - W, 22, 40), CPoint(11, 40 - W / 2)},
        {"floating", CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarFloating, CSize(W + 16, 16),
         CRect(0, 0, 22 - W - 1, 40), CRect(22 - W, 0, 22, 40), CPoint(22 - W / 2, 20)},
    };
    DAVGetImageManager()->RemoveAll();
    HICON hIcon = MakeMaskedIcon(16, 16, [](int, int) { return RGB(200, 0, 0); });
    DAVGetImageManager()->SetIcon(CXTPImageManagerIconImage(hIcon, FALSE), 4711, CSize(16, 16));
    ::DestroyIcon(hIcon);
    for (const Case& c : cases) {
        TestBar bar(c.nBarType, c.nPosition);
        TestTheme& theme = *bar.m_pTheme;
        theme.m_nSplitButtonDropDownWidth = W;
        CXTPControl* pSplit =
            bar.Add(MakeControl(CXTPControl::xtpControlSplitButtonPopup, L"", CXTPControl::xtpButtonIcon));
        pSplit->SetID(4711);
        MemoryPicture picture(30, 50);
        // Measured first, with no rectangle set; the parts below are then cut from a fixed 22 x 40
        // rectangle that is larger than the measured size.
        EXPECT_EQ(c.szMeasured, theme.DrawControl(&picture.m_dc, pSplit, FALSE)) << c.pszName;
        const CRect rc(0, 0, 22, 40);
        pSplit->SetRect(rc);
        EXPECT_EQ(c.rcCommand, theme.GetSplitButtonCommandRect(pSplit)) << c.pszName;
        EXPECT_EQ(c.rcArrow, theme.GetSplitArrowPart(pSplit, rc, W)) << c.pszName;
        EXPECT_EQ(c.ptArrow, theme.GetSplitArrowCentre(pSplit, rc)) << c.pszName;
    }
    // In a menu the popup split width comes off the right whatever the text.
    TestBar menu(CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup);
    // The orientation a left-docked bar has, which would move the arrow below if menus followed
    // it.
    menu.m_bar.SetTextOrientation(1);
    CXTPControl* pItem = menu.Add(MakeControl(CXTPControl::xtpControlSplitButtonPopup, L"Item"));
    pItem->SetRect(CRect(0, 0, 120, 22));
    // The popup width comes off whole, without the extra pixel that toolbars leave between the
    // parts.
    EXPECT_EQ(CRect(0, 0, 120 - menu.m_pTheme->m_nSplitButtonPopupWidth, 22),
              menu.m_pTheme->GetSplitButtonCommandRect(pItem));
    DAVGetImageManager()->RemoveAll();
}

TEST_F(CXTPPaintManagerTest, SpecialControlsCaptionsAndKeyTips)
{
    TestBar bar(CXTPCommandBar::xtpBarTypeNormal);
    TestTheme& theme = *bar.m_pTheme;
    CXTPControl* pExpand = bar.Add(MakeControl(CXTPControl::xtpControlButton, L""));
    MemoryPicture picture(200, 40);
    CSize szBar(200, 24);
    // The returned size is empty; the result is the rectangle set on the control: 11 wide, 2 in
    // from the right, top and bottom of the 200 x 24 bar.
    EXPECT_EQ(CSize(0, 0), theme.DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandToolbar, pExpand,
                                                    &bar.m_bar, FALSE, &szBar));
    EXPECT_EQ(CRect(200 - 2 - 11, 2, 198, 22), pExpand->GetRect());
    EXPECT_EQ(CSize(0, 12), theme.DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandMenu, pExpand,
                                                     &bar.m_bar, FALSE, nullptr));
    // Docked at a side, text turns vertical and the expand button moves to the bottom end: from 24
    // - 2 - 11 = 11 to 22, across the bar's width less 2 at both sides.
    bar.m_bar.SetPosition(CXTPCommandBar::xtpBarLeft);
    EXPECT_EQ(1, theme.GetTextOrientation(pExpand));
    EXPECT_EQ(theme.GetVerticalFont(), theme.GetBarFont(&bar.m_bar));
    theme.DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandToolbar, pExpand, &bar.m_bar, FALSE,
                             &szBar);
    EXPECT_EQ(CRect(2, 24 - 2 - 11, 198, 22), pExpand->GetRect());

    // The hidden-controls mark follows the flag's value, not the pointer.
    for (BOOL bHidden : {FALSE, TRUE}) {
        // Reset on each pass, so the count belongs to one call. The last argument is a BOOL when
        // drawing, while the measuring calls above pass the bar size through it.
        theme.m_nHiddenGlyphs = 0;
        theme.DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandToolbar, pExpand, &bar.m_bar, TRUE,
                                 &bHidden);
        EXPECT_EQ(bHidden ? 1 : 0, theme.m_nHiddenGlyphs);
    }

    // Floating bars get a caption strip as wide as the window.
    bar.m_bar.CreateEx(0, AfxRegisterWndClass(0), L"floating", WS_POPUP, 0, 0, 120, 40, nullptr, nullptr);
    // The bar is still docked left here, so there is no caption to measure.
    EXPECT_EQ(CSize(0, 0), theme.MeasureFloatingCaption(&bar.m_bar));
    bar.m_bar.SetPosition(CXTPCommandBar::xtpBarFloating);
    CClientDC dc(nullptr);
    int nSpace = 0;
    {
        CXTPFontDC font(&dc, theme.GetSmCaptionFont());
        nSpace = dc.GetTextExtent(L" ", 1).cy;
    }
    // The window's width less 6; the height is the caption font's line but at least 15.
    EXPECT_EQ(CSize(120 - 6, std::max(15, nSpace)), theme.MeasureFloatingCaption(&bar.m_bar));
    // The window goes before the bar object that wraps it leaves scope.
    bar.m_bar.DestroyWindow();

    // A key tip: a framed fill in table colour 24.
    CWnd tip;
    tip.CreateEx(0, AfxRegisterWndClass(0), L"K", WS_POPUP, 0, 0, 20, 16, nullptr, nullptr);
    MemoryPicture tipPicture(20, 16);
    theme.DrawKeyTip(&tipPicture.m_dc, &tip, TRUE);
    // With TRUE nothing is painted, so the picture keeps its white ground.
    EXPECT_EQ(RGB(255, 255, 255), tipPicture.m_dc.GetPixel(1, 1));
    theme.DrawKeyTip(&tipPicture.m_dc, &tip, FALSE);
    EXPECT_EQ(theme.GetColor(24), tipPicture.m_dc.GetPixel(1, 1));
    // The frame is one pixel wide in the system's shadow colour, which is why the fill is probed
    // at (1, 1).
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), tipPicture.m_dc.GetPixel(0, 0));
    tip.DestroyWindow();
}
