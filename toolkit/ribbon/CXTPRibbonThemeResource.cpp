/*
 * Paints the ribbon from the images and colours of the loaded style: tabs, groups, caption,
 * quick-access area, application button and the popups that belong to them. RefreshMetrics copies
 * colours and sizes from the style into members that the painters read later, so it has to run
 * after a style is loaded. A painter turns the control's state into a cell number and hands it to
 * a small set of helpers that accept missing images and empty rectangles. Tabs and groups of a
 * context colour use images whose names contain that colour. On a DWM frame, the caption and tab
 * row are drawn for glass instead of opaque.
 */
#include "toolkit/ribbon/CXTPRibbonThemeResource.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"
#include "toolkit/themes/CXTPFramePaintManager.h"

IMPLEMENT_DYNAMIC(CXTPRibbonThemeResource, CXTPCmdTarget)

namespace {

// Stands for a colour the style does not define. RGB() cannot produce it, because it leaves the
// top byte zero.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr DWORD kGlassFlag = 1;
// DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter, and text
// that is too long ends in an ellipsis.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
const CRect kNoMargins(0, 0, 0, 0);

BOOL IsStyleLoaded()
{
    return DAVGetResourceImages()->IsValid();
}

// The named image of the loaded style, or null.
CXTPResourceImage* StyleImage(LPCTSTR lpszName)
{
    // LoadImage is not asked when no style is loaded, so callers have one case to handle, a null
    // result.
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->IsValid() ? pImages->LoadImage(lpszName) : nullptr;
}

CXTPResourceImage* ContextImage(LPCTSTR lpszPattern, int nColor)
{
    // "CONTEXTTAB%sHEADER" with colour 3 asks for "CONTEXTTABGREENHEADER".
    return StyleImage(CXTPRibbonThemeResource::FormatImageName(lpszPattern, nColor));
}

COLORREF RibbonColor(LPCTSTR lpszKey, COLORREF clrDef = kNone)
{
    return DAVGetResourceImages()->GetImageColor(L"Ribbon", lpszKey, clrDef);
}

// Holds the checks for its callers: a null image, a cell outside the strip or an empty target
// draws nothing. That is why the result of StyleImage can be passed in directly.
void DrawNineGrid(CXTPResourceImage* pImage, CDC* pDC, const CRect& rcDest, int nCell, int nCount,
                  const CRect& rcMargins)
{
    if (pImage != nullptr && nCell >= 0 && nCell < nCount && !rcDest.IsRectEmpty())
        pImage->DrawImageNineGrid(pDC, rcDest, pImage->GetSource(nCell, nCount), rcMargins);
}

void DrawTransparent(CXTPResourceImage* pImage, CDC* pDC, const CRect& rcDest, int nCell, int nCount,
                     const CRect& rcMargins)
{
    if (pImage != nullptr && nCell >= 0 && nCell < nCount && !rcDest.IsRectEmpty())
        pImage->DrawImageTransparent(pDC, rcDest, pImage->GetSource(nCell, nCount), rcMargins, kMagenta);
}

// Opaque on the glass caption, else through the transparent colour.
void DrawGlass(CXTPResourceImage* pImage, CDC* pDC, const CRect& rcDest, int nCell, int nCount, const CRect& rcMargins,
               BOOL bGlass)
{
    if (pImage == nullptr || nCell < 0 || nCell >= nCount || rcDest.IsRectEmpty())
        return;
    const CRect rcSrc = pImage->GetSource(nCell, nCount);
    if (bGlass)
        pImage->DrawImageEx(pDC, rcDest, rcSrc, rcMargins, kMagenta, kGlassFlag);
    else
        pImage->DrawImageTransparent(pDC, rcDest, rcSrc, rcMargins, kMagenta);
}

// A cell at its own size (scaled from 96 DPI) centred in rc.
CRect CentredCell(CXTPResourceImage* pImage, const CRect& rc, int nCount)
{
    // Cell 0 gives the size for the whole strip, as its cells are equal. The image is used without
    // a test here, so the caller must have checked it for null.
    const CRect rcSrc = pImage->GetSource(0, nCount);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CSize sz(pDpi->ScaleX(rcSrc.Width()), pDpi->ScaleY(rcSrc.Height()));
    return CRect(CPoint(rc.left + (rc.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2), sz);
}

void FillIfColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // A colour missing from the style leaves the area as it was instead of filling it with a wrong
    // one.
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

// Codes outside 1 to 7 draw as tabs without a context.
BOOL IsContextColor(int nColor)
{
    return nColor >= 1 && nColor <= 7;
}

int ContextColorOf(CXTPRibbonGroup* pGroup)
{
    // A group without a tab counts as colour 0, which IsContextColor rejects, so it is drawn with
    // the ordinary images.
    CXTPRibbonTab* pTab = pGroup != nullptr ? pGroup->GetTab() : nullptr;
    return pTab != nullptr ? pTab->GetContextColor() : 0;
}

BOOL IsKeyboardSelection(int nSelected)
{
    return nSelected == 2 || nSelected == 3;
}

BOOL BeginsGroupOrRow(const CXTPControl* pControl)
{
    // A control that starts a new row begins a block of buttons too, even without a group mark of
    // its own.
    return pControl->GetBeginGroup() || pControl->IsWrap();
}

CXTPRibbonBar* RibbonBarOf(CXTPCommandBar* pBar)
{
    // The IsRibbonBar test is what makes the static_cast valid; other bars give null.
    return pBar != nullptr && pBar->IsRibbonBar() ? static_cast<CXTPRibbonBar*>(pBar) : nullptr;
}

// The round application button: the default style on a ribbon that shows
// its caption and tabs.
BOOL IsRoundSystemButton(CXTPControl* pControl)
{
    CXTPRibbonBar* pRibbonBar = pControl != nullptr ? RibbonBarOf(pControl->GetParent()) : nullptr;
    return pRibbonBar != nullptr && pRibbonBar->HasCaptionBand() && pRibbonBar->IsTabsVisible() &&
           pControl->GetStyle() == CXTPControl::xtpButtonAutomatic;
}

// Tests the button's style alone, whereas IsRoundSystemButton also asks for a caption band and
// visible tabs.
BOOL HasRoundSystemButton(CXTPRibbonBar* pRibbonBar)
{
    CXTPControl* pButton = pRibbonBar->GetSystemButton();
    return pButton != nullptr && pButton->GetStyle() == CXTPControl::xtpButtonAutomatic;
}

CXTPFramePaintManager* FramePaintManagerOf(CXTPPaintManager* pPaintManager)
{
    // Null as well when the frame painter is of another class, so callers have to test the result.
    return pPaintManager != nullptr ? dynamic_cast<CXTPFramePaintManager*>(pPaintManager->GetFramePainter()) : nullptr;
}

// The image's upper (bTop) or lower rows for the tab-row background on
// glass: the part above the tab row goes into the caption, the part of the
// tab row's height into the tab row.
void DrawTabBackgroundDwm(CDC* pDC, const CRect& rcDest, const CRect& rcSrc)
{
    CXTPResourceImage* pImage = StyleImage(L"RIBBONTABBACKGROUNDDWM");
    if (pImage == nullptr || rcSrc.IsRectEmpty() || rcDest.IsRectEmpty())
        return;
    // Ten pixels at each side keep their width while the middle is stretched. The callers pass a
    // source and a target with the same number of rows, so nothing is stretched in height.
    pImage->DrawImageNineGrid(pDC, rcDest, rcSrc, CRect(10, 0, 10, 0));
}

} // namespace

CXTPRibbonThemeResource::CXTPRibbonThemeResource(CXTPPaintManager* pPaintManager)
    : CXTPRibbonPaintManager(pPaintManager)
{}

CString CXTPRibbonThemeResource::GetContextColorName(int nColor)
{
    static const LPCTSTR kNames[] = {L"BLUE", L"YELLOW", L"GREEN", L"RED", L"PURPLE", L"CYAN", L"ORANGE"};
    // Codes start at 1 and the array at 0, so 1 gives BLUE and 7 gives ORANGE. The range test
    // comes before the array is read, and other codes give an empty name.
    return nColor >= 1 && nColor <= 7 ? CString(kNames[nColor - 1]) : CString();
}

// Replaces the first "%s" with the colour's name. A pattern without it comes back unchanged, a
// null pattern gives an empty string, and a code outside 1 to 7 just removes the mark.
CString CXTPRibbonThemeResource::FormatImageName(LPCTSTR lpszPattern, int nColor)
{
    // The name goes in as text: a pattern is never used as a format string.
    CString strName(lpszPattern != nullptr ? lpszPattern : L"");
    const int nAt = strName.Find(L"%s");
    // Adding 2 skips the two characters of the mark itself.
    if (nAt >= 0)
        strName = strName.Left(nAt) + GetContextColorName(nColor) + strName.Mid(nAt + 2);
    return strName;
}

// Copies the style's colours and sizes into members after the base class has set its own, which
// stay in force when no style is loaded. A colour the style lacks is stored as kNone, and the
// painters test for that. Sizes are stored already scaled, so the method must run again when the
// DPI changes.
void CXTPRibbonThemeResource::RefreshMetrics()
{
    CXTPRibbonPaintManager::RefreshMetrics();
    CXTPResourceImages* pImages = DAVGetResourceImages();
    if (!pImages->IsValid())
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();

    m_clrRibbonFace = RibbonColor(L"RibbonFace");
    // Read after the active face, which serves as the default when the style has no inactive one.
    m_clrRibbonInactiveFace = RibbonColor(L"RibbonInactiveFace", m_clrRibbonFace);

    // Colour sets of another class are left alone, since just this one has the three text colours
    // set here.
    if (auto* pColorSet = dynamic_cast<CXTPTabPaintManagerColorSet*>(m_pTabPaintManager->GetColorSet())) {
        const COLORREF clrNormal = RibbonColor(L"TabNormalText");
        pColorSet->m_clrText.SetStandardValue(clrNormal);
        // Tabs under the mouse keep the normal text colour unless the style names another.
        pColorSet->m_clrTextHighlighted.SetStandardValue(RibbonColor(L"TabHighlightText", clrNormal));
        pColorSet->m_clrTextSelected.SetStandardValue(RibbonColor(L"TabSelectedText"));
    }

    m_clrGroupCaptionText = RibbonColor(L"GroupCaptionText");
    m_clrMinimizedFrameEdgeHighLight = RibbonColor(L"MinimizedFrameEdgeHighLight");
    m_clrMinimizedFrameEdgeShadow = RibbonColor(L"MinimizedFrameEdgeShadow");
    m_clrRecentFileListEdgeShadow = RibbonColor(L"RecentFileListEdgeShadow");
    m_clrRecentFileListEdgeHighLight = RibbonColor(L"RecentFileListEdgeHighLight");

    m_nGroupSpacing = pDpi->ScaleX(pImages->GetImageInt(L"Ribbon", L"GroupSpacing", 2));
    m_bTabsInCaption = pImages->GetImageInt(L"Window", L"FlatFrame", 0);

    m_clrFileButtonText = RibbonColor(L"FileButtonText");
    m_rcSystemButtonMargins = pDpi->ScaleRect(pImages->GetImageRect(L"Ribbon", L"FileButtonMargin"));
    // The number of cells in the FILEBUTTON strip, 3 if the style does not say. DrawSystemButton
    // picks its cells by this number, so it must match the image.
    m_nFileButtonImageCount = pImages->GetImageInt(L"Ribbon", L"FileButtonImageCount", 3);
}

// Paints a group in layers: client area, caption strip, separator and caption text. A reduced
// group is skipped, as it is shown as a button instead.
void CXTPRibbonThemeResource::DrawGroup(CDC* pDC, CXTPRibbonGroup* pGroup)
{
    if (!IsStyleLoaded() || pGroup == nullptr || pGroup->IsReduced())
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rc = pGroup->GetRect();
    // The caption strip is taken from the bottom of the group, and the client area is what remains
    // above it.
    const CRect rcCaption(rc.left, rc.bottom - m_nGroupCaptionHeight, rc.right, rc.bottom);
    const CRect rcClient(rc.left, rc.top, rc.right, rcCaption.top);
    const int nCell = pGroup->IsHighlighted() ? 1 : 0;
    const CRect rcMargins(5, 5, 5, 5);

    CXTPResourceImage* pClient = nullptr;
    CXTPResourceImage* pCaption = nullptr;
    const int nColor = ContextColorOf(pGroup);
    if (IsContextColor(nColor)) {
        // A style may have one image in the context colour for the whole group. If not, the client
        // and caption images shared by the context colours are used as a pair.
        pClient = ContextImage(L"CONTEXTTAB%sGROUPCLIENT", nColor);
        if (pClient == nullptr) {
            pClient = StyleImage(L"CONTEXTTABGROUPCLIENT");
            pCaption = StyleImage(L"CONTEXTTABGROUPCAPTION");
        }
    } else {
        pClient = StyleImage(L"RIBBONGROUPCLIENT");
        pCaption = StyleImage(L"RIBBONGROUPCAPTION");
    }
    // Without a caption image the client image is stretched over the whole group, so that the
    // caption strip is not left bare.
    DrawNineGrid(pClient, pDC, pCaption != nullptr ? rcClient : rc, nCell, 2, rcMargins);
    DrawNineGrid(pCaption, pDC, rcCaption, nCell, 2, rcMargins);

    if (CXTPResourceImage* pSeparator = StyleImage(L"RIBBONGROUPSEPARATOR")) {
        // The separator is three pixels wide and lies across the right edge: with rc.right = 100
        // it covers columns 99 to 101, so two of them are outside the group.
        const CRect rcSeparator(rc.right - 1, rc.top + 2, rc.right + 2, rc.bottom - 5);
        if (!rcSeparator.IsRectEmpty())
            pSeparator->DrawImage(pDC, rcSeparator, pSeparator->GetSource(0, 1));
    }

    CString strCaption = pGroup->GetCaption();
    CXTPDrawHelpers::StripMnemonics(strCaption);
    CRect rcText = rcCaption;
    rcText.OffsetRect(0, -pDpi->ScaleY(1));
    // Keeps the text clear of the option button. With a caption height of 17 at 96 DPI the right
    // end moves in by 18, and then both ends move in by 2 more.
    if (pGroup->IsOptionButtonVisible())
        rcText.right -= pDpi->ScaleX(1) + m_nGroupCaptionHeight;
    rcText.DeflateRect(pDpi->ScaleX(2), 0);
    if (strCaption.IsEmpty() || rcText.IsRectEmpty())
        return;
    CXTPFontDC font(pDC, GetCaptionFont());
    pDC->SetBkMode(TRANSPARENT);
    // The system's button text colour steps in when the style gives no caption colour.
    pDC->SetTextColor(m_clrGroupCaptionText != kNone ? m_clrGroupCaptionText : ::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(strCaption, &rcText, kCaptionFormat);
}

// Paints the area behind the groups in the tab's context colour, or with the ordinary image. A
// context tab whose image is missing leaves the area unpainted; it does not fall back to the
// ordinary one.
void CXTPRibbonThemeResource::FillGroupsArea(CDC* pDC, CXTPRibbonTab* pTab, CRect rcGroups)
{
    if (!IsStyleLoaded())
        return;
    const int nColor = pTab != nullptr ? pTab->GetContextColor() : 0;
    if (IsContextColor(nColor)) {
        CXTPResourceImage* pImage = ContextImage(L"CONTEXTTAB%sCLIENT", nColor);
        // An image up to 4 pixels wide has no room for two 8-pixel sides, so its side margins drop
        // to 1 while the top and bottom keep 8.
        if (pImage != nullptr)
            DrawNineGrid(pImage, pDC, rcGroups, 0, 1, pImage->GetWidth() > 4 ? CRect(8, 8, 8, 8) : CRect(1, 8, 1, 8));
        return;
    }
    DrawNineGrid(StyleImage(L"RIBBONGROUPS"), pDC, rcGroups, 0, 1, CRect(8, 8, 8, 8));
}

// Draws the button that stands for a reduced group and returns the size it needs. The size is
// worked out with bDraw off too, so layout and painting use the same method. Without a style the
// size is zero.
CSize CXTPRibbonThemeResource::DrawGroupPopupButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!IsStyleLoaded() || pControl == nullptr || m_pPaintManager == nullptr)
        return CSize(0, 0);
    const int nState = pControl->GetPopuped() ? 2 : pControl->GetSelected() ? 1 : 0;
    const CRect rc = pControl->GetRect();
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    const BOOL bPaint = bDraw && pDC != nullptr;

    // A button without a group gets a quick-access face, and the paint manager then draws and
    // measures it like a toolbar control.
    if (pGroup == nullptr) {
        if (bPaint)
            DrawGlass(StyleImage(L"RIBBONGROUPQUICKACCESS"), pDC, rc, nState, 3, CRect(2, 2, 2, 2),
                      IsRectInRibbonCaption(pControl->GetParent(), rc));
        return m_pPaintManager->DrawToolBarControl(pDC, pControl, bDraw);
    }

    if (bPaint) {
        const int nColor = ContextColorOf(pGroup);
        CXTPResourceImage* pImage = IsContextColor(nColor) ? ContextImage(L"CONTEXTTAB%sGROUPBUTTON", nColor)
                                                           : StyleImage(L"RIBBONGROUPBUTTON");
        DrawNineGrid(pImage, pDC, rc, nState, 3, CRect(5, 5, 5, 5));
    }

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The larger of two widths: with a row height of 20 at 96 DPI, 2 * 20 - 3 = 37 loses to 42,
    // while a row height of 24 gives 45. The caption can widen it further below.
    int nWidth = std::max(pDpi->ScaleX(42), 2 * m_pPaintManager->GetRowHeight() - pDpi->ScaleX(3));
    const int nHeight = 3 * GetEditHeight();

    // Measuring needs a device context for the caption's extent.
    CClientDC dcScreen(nullptr);
    // The caller's device context is preferred; the screen's is used when only a size is wanted.
    CDC* pTextDC = pDC != nullptr ? pDC : &dcScreen;
    CXTPFontDC font(pTextDC, m_pPaintManager->GetControlFont(pControl));

    if (bPaint) {
        CSize szIcon = pControl->GetIconSize();
        CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
        if (pImage != nullptr) {
            const CSize szBase = m_pPaintManager->m_bAutoIconSize ? m_pPaintManager->GetAutoIconSize(TRUE) : szIcon;
            szIcon = m_pPaintManager->FitControlImage(pImage, szBase, pControl, rc.Size());
            CPoint ptIcon(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + pDpi->ScaleY(4));
            // An icon narrower than 20 is set in a frame at least 10 pixels larger. A 16 by 16
            // icon needs at least 26 by 26, which puts it 5 pixels in from the frame's edges.
            // Without the frame image the icon is still placed this way, as DrawNineGrid then does
            // nothing.
            if (szIcon.cx < 20) {
                CXTPResourceImage* pFrame = StyleImage(L"RIBBONGROUPBUTTONICON");
                CSize szFrame = pFrame != nullptr ? pFrame->GetSource(0, 1).Size() : szIcon;
                szFrame.cx = std::max(static_cast<int>(szFrame.cx), static_cast<int>(szIcon.cx) + 10);
                szFrame.cy = std::max(static_cast<int>(szFrame.cy), static_cast<int>(szIcon.cy) + 10);
                const CRect rcFrame(CPoint(rc.left + (rc.Width() - szFrame.cx) / 2, rc.top + pDpi->ScaleY(2)), szFrame);
                DrawNineGrid(pFrame, pDC, rcFrame, 0, 1, kNoMargins);
                ptIcon = CPoint(rcFrame.left + (rcFrame.Width() - szIcon.cx) / 2,
                                rcFrame.top + (rcFrame.Height() - szIcon.cy) / 2);
            }
            m_pPaintManager->DrawControlImage(pDC, ptIcon, szIcon, pImage, pControl->GetSelected() != 0,
                                              pControl->GetPressed(), pControl->GetEnabled() != 0, FALSE,
                                              pControl->GetPopuped(), TRUE);
        }
        pDC->SetTextColor(m_pPaintManager->GetControlTextColor(pControl));
        pDC->SetBkMode(TRANSPARENT);
        // The two caption lines are measured up from the bottom, above a strip of the group
        // caption's height and a gap of 2, so they do not depend on the icon's height.
        const int nBottom = rc.bottom - m_nGroupCaptionHeight - pDpi->ScaleY(2);
        const CRect rcCaption(rc.left, nBottom - m_pPaintManager->GetTwoLineTextHeight(), rc.right, nBottom);
        m_pPaintManager->DrawTwoLineCaption(pDC, pControl, rcCaption, TRUE, FALSE, TRUE);
    }

    // An empty rectangle with drawing off returns the caption's extent. A caption 50 wide needs 55
    // at 96 DPI, which beats a base width of 42.
    const CSize szCaption =
        m_pPaintManager->DrawTwoLineCaption(pTextDC, pControl, CRect(0, 0, 0, 0), FALSE, FALSE, TRUE);
    if (szCaption.cx + pDpi->ScaleX(5) >= nWidth)
        nWidth = szCaption.cx + pDpi->ScaleX(5);
    return CSize(nWidth, nHeight);
}

// Fills the ribbon's own background: tab row and groups area in the face colour, then the changes
// for tabs in the caption, the frame of a toolbar below the ribbon, and the edge of a minimized
// ribbon. Later steps paint over earlier ones, so their order counts.
void CXTPRibbonThemeResource::FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    if (!IsStyleLoaded() || pRibbonBar == nullptr)
        return;
    CRect rcClient;
    pRibbonBar->GetClientRect(&rcClient);
    CRect rc = rcClient;
    if (pRibbonBar->IsFrameHooked())
        rc.top += ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);

    CRect rcTabs = pRibbonBar->GetTabRowRect();
    // The tab row is widened to the full client width, and the groups area is everything below it.
    rcTabs.left = rc.left;
    rcTabs.right = rc.right;
    const CRect rcGroups(rc.left, rcTabs.bottom, rc.right, rc.bottom);
    FillIfColor(pDC, rcTabs, m_clrRibbonFace);
    FillIfColor(pDC, rcGroups, m_clrRibbonFace);

    if (m_bTabsInCaption) {
        CXTPCommandBarsFrameHook* pHook = pRibbonBar->GetFrameHook();
        if (pRibbonBar->IsDwmFrame()) {
            // Black painted with GDI on an extended DWM frame shows as glass, so the face colour
            // put down above has to be replaced.
            FillIfColor(pDC, rcTabs, RGB(0, 0, 0));
            if (CXTPResourceImage* pImage = StyleImage(L"RIBBONTABBACKGROUNDDWM")) {
                // Takes the image's lowest rows, as many as fit the tab row. With an image of 60
                // rows and a tab row of 24, rows 36 to 59 go here, and DrawFrameCaption puts the
                // upper 36 into the caption so that the two halves join.
                const int nRows = std::min(rcTabs.Height(), pImage->GetHeight());
                DrawTabBackgroundDwm(pDC, CRect(rcClient.left, rcTabs.bottom - nRows, rcClient.right, rcTabs.bottom),
                                     CRect(0, pImage->GetHeight() - nRows, pImage->GetWidth(), pImage->GetHeight()));
            }
        } else if (pHook != nullptr && !pHook->IsFrameActive()) {
            // Without DWM just the tab row changes when the frame is inactive; the groups area
            // keeps its face colour.
            FillIfColor(pDC, rcTabs, m_clrRibbonInactiveFace);
        }
    }

    if (pRibbonBar->IsQuickAccessBelow() && pRibbonBar->IsQuickAccessVisible())
        DrawNineGrid(StyleImage(L"RIBBONQUICKACCESSFRAME"), pDC, pRibbonBar->GetQuickAccessRect(), 0, 1,
                     CRect(3, 3, 3, 3));

    // With the groups hidden and no toolbar below, the ribbon ends at the tab row, so its last two
    // pixel rows become a shadow line and a light line.
    if (!pRibbonBar->IsGroupsVisible() && !pRibbonBar->IsQuickAccessBelow()) {
        // Filled one-pixel rows: a colour must not be read as a colour-table index.
        FillIfColor(pDC, CRect(rc.left, rc.bottom - 2, rc.right, rc.bottom - 1), m_clrMinimizedFrameEdgeShadow);
        FillIfColor(pDC, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), m_clrMinimizedFrameEdgeHighLight);
    }
}

// Returns a fixed scaled size, 15 by 14 at 96 DPI, whether or not the style has the image. The
// cell is centred in the control at its own size, so it need not match that size.
CSize CXTPRibbonThemeResource::DrawGroupOptionButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CSize sz(pDpi->ScaleX(15), pDpi->ScaleY(14));
    if (!bDraw || pDC == nullptr || pControl == nullptr)
        return sz;
    CXTPResourceImage* pImage = StyleImage(L"RIBBONOPTIONBUTTON");
    if (pImage == nullptr)
        return sz;
    const int nCell = pControl->GetPressed() ? 2 : pControl->GetSelected() ? 1 : 0;
    DrawTransparent(pImage, pDC, CentredCell(pImage, pControl->GetRect(), 4), nCell, 4, kNoMargins);
    return sz;
}

// The size of one of the strip's four cells as stored in the image, without DPI scaling, or zero
// when there is no image.
CSize CXTPRibbonThemeResource::GetOptionButtonSize()
{
    CXTPResourceImage* pImage = StyleImage(L"RIBBONOPTIONBUTTON");
    return pImage != nullptr ? pImage->GetSource(0, 4).Size() : CSize(0, 0);
}

// Draws the coloured headers above groups of context tabs and their captions. DrawCaptionBar and
// DrawFrameCaption call it after the background, which would otherwise cover the headers.
void CXTPRibbonThemeResource::DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar,
                                                 CXTPRibbonTabContextHeaders* pHeaders)
{
    if (!IsStyleLoaded() || pRibbonBar == nullptr || pHeaders == nullptr || pHeaders->GetCount() == 0)
        return;
    CXTPFontDC font(pDC, m_pTabPaintManager->GetFont(FALSE, FALSE));
    pDC->SetBkMode(TRANSPARENT);
    if (auto* pColorSet = dynamic_cast<CXTPTabPaintManagerColorSet*>(m_pTabPaintManager->GetColorSet())) {
        const COLORREF clrText = pColorSet->m_clrText;
        pDC->SetTextColor(clrText != kNone ? clrText : ::GetSysColor(COLOR_BTNTEXT));
    }
    const BOOL bDwm = pRibbonBar->IsDwmFrame();
    CXTPCommandBarsFrameHook* pHook = pRibbonBar->GetFrameHook();

    for (int i = 0; i < pHeaders->GetCount(); i++) {
        CXTPRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        CXTPResourceImage* pImage = ContextImage(L"CONTEXTTAB%sHEADER", pHeader->m_nColor);
        // A style without the header of one colour shows none of the later ones either.
        if (pImage == nullptr)
            break;
        DrawNineGrid(pImage, pDC, pHeader->m_rcRect, 0, 1, CRect(2, 4, 2, 2));

        CRect rcText = pHeader->m_rcRect;
        // In a hooked frame the text is moved down past the top border, less 2 pixels: a border of
        // 8 moves it by 6. Without a hook it moves up by 2.
        rcText.top += (pRibbonBar->IsFrameHooked() && pHook != nullptr ? pHook->CalcFrameBorder().top : 0) - 2;
        if (!bDwm) {
            pDC->DrawText(pHeader->m_strCaption, &rcText, kCaptionFormat);
            continue;
        }
        // On glass the text is centred by moving the left edge, with at least 10 pixels kept free.
        // In a header 100 wide, a text of 40 moves it by 30, and a text of 200 counts as 90 and
        // moves it by 5.
        const int nText = std::min(static_cast<int>(pDC->GetTextExtent(pHeader->m_strCaption).cx), rcText.Width() - 10);
        rcText.left += (rcText.Width() - nText) / 2;
        DrawGlassCaptionText(pDC, rcText, pHeader->m_strCaption, pHook != nullptr ? pHook->GetSite() : nullptr,
                             pRibbonBar->IsFrameActive());
    }
}

// Works out how the tab should look, which can differ from its plain selected and highlighted
// flags, then draws the face, the separator of a squeezed tab and the edge lines of a context
// group. A tab neither selected nor highlighted gets no face.
void CXTPRibbonThemeResource::DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem)
{
    if (!IsStyleLoaded() || pItem == nullptr)
        return;
    CXTPTabManager* pManager = pItem->GetTabManager();
    CRect rcTab = pItem->GetRect();
    CXTPTabPaintManager::InflateRectEx(rcTab, CRect(0, 1, -1, -1), pManager != nullptr ? pManager->GetPosition() : 0);

    BOOL bSelected = pItem->IsSelected();
    BOOL bHot = pItem->IsHighlighted();
    // Null for a tab manager that is not a ribbon's tab control. The tab then has no focus state,
    // and the flags are used as they are.
    auto* pControlTab = dynamic_cast<CXTPRibbonControlTab*>(pManager);
    BOOL bFocused = bSelected && pControlTab != nullptr && pControlTab->HasFocusState();
    CXTPRibbonBar* pRibbonBar = pControlTab != nullptr ? pControlTab->GetRibbonBar() : nullptr;
    if (bSelected && pRibbonBar != nullptr) {
        // In a minimized ribbon the selected tab looks selected just while its popup is open, and
        // not when the backstage view is showing. With the popup closed it looks highlighted if
        // the tab control is the selected control and has the focus.
        if (pRibbonBar->IsMinimized()) {
            if (pControlTab->IsPopupOpen()) {
                bHot = bFocused = FALSE;
                bSelected = !pRibbonBar->IsBackstageVisible();
            } else {
                bSelected = FALSE;
                // Reads bFocused, so it must stay ahead of the line that clears it.
                bHot = pRibbonBar->GetSelected() == static_cast<CXTPControl*>(pControlTab) && bFocused;
                bFocused = FALSE;
            }
        } else if (pRibbonBar->IsBackstageVisible()) {
            bSelected = FALSE;
        }
    }

    auto* pTab = dynamic_cast<CXTPRibbonTab*>(pItem);
    const int nColor = pTab != nullptr ? pTab->GetContextColor() : 0;
    const CRect rcMargins(5, 5, 5, 5);
    if (bSelected || bHot) {
        if (IsContextColor(nColor)) {
            CXTPResourceImage* pImage = ContextImage(L"CONTEXTTAB%s", nColor);
            // The image's height tells two layouts apart: below 70 pixels it is a strip of three
            // cells, otherwise one of five.
            if (pImage != nullptr && pImage->GetHeight() < 70) {
                DrawNineGrid(pImage, pDC, rcTab, !bSelected ? 0 : bFocused ? 2 : 1, 3, rcMargins);
            } else if (!bSelected) {
                DrawNineGrid(pImage, pDC, rcTab, bHot ? 1 : 0, 5, rcMargins);
            } else if (bFocused || bHot) {
                // The five-cell strip is not used for a selected tab that is focused or hot; it
                // borrows the last cell of the ordinary tab image.
                DrawTransparent(StyleImage(L"RIBBONTAB"), pDC, rcTab, 5, 6, rcMargins);
            } else {
                DrawNineGrid(pImage, pDC, rcTab, 3, 5, rcMargins);
            }
        } else {
            // Cell 1 is a highlighted tab, 2 a pressed one, 3 a selected one, 4 selected and hot,
            // 5 selected with the focus. Focus is tested before hot, so a tab with both gets cell
            // 5.
            const int nCell = bSelected ? (bFocused ? 5
                                           : bHot   ? 4
                                                    : 3)
                                        : (pManager != nullptr && pManager->GetPressedItem() == pItem ? 2 : 1);
            DrawTransparent(StyleImage(L"RIBBONTAB"), pDC, rcTab, nCell, 6, rcMargins);
        }
    }

    const int nSpacing = m_pTabPaintManager->m_nItemSpacing;
    // Separators appear once tabs are squeezed below the length they need plus the spacing. With a
    // need of 60 and a spacing of 6, a tab 64 wide gets one and a tab 66 wide does not.
    if (pItem->GetRect().Width() < pItem->GetNeededLength() + nSpacing) {
        if (CXTPResourceImage* pSeparator = StyleImage(L"RIBBONTABSEPARATOR")) {
            const int cx = DAVGetDpiHelper()->ScaleY(pSeparator->GetWidth());
            DrawNineGrid(pSeparator, pDC, CRect(rcTab.right, rcTab.top, rcTab.right + cx, rcTab.bottom - 1), 0, 1,
                         kNoMargins);
        }
    }

    CXTPRibbonTabContextHeader* pHeader = pTab != nullptr ? pTab->GetContextHeader() : nullptr;
    if (IsContextColor(nColor) && pHeader != nullptr) {
        CXTPResourceImage* pSeparator = StyleImage(L"CONTEXTTABSEPARATOR");
        // The context group is edged at the left of its first tab and the right of its last. A
        // group with a single tab gets both lines.
        if (pHeader->m_pFirstTab == pTab)
            DrawNineGrid(pSeparator, pDC, CRect(rcTab.left, rcTab.top, rcTab.left + 1, rcTab.bottom - 1), 0, 1,
                         kNoMargins);
        if (pHeader->m_pLastTab == pTab)
            DrawNineGrid(pSeparator, pDC, CRect(rcTab.right, rcTab.top, rcTab.right + 1, rcTab.bottom - 1), 0, 1,
                         kNoMargins);
    }
}

// Lays a coloured background behind each run of context tabs before the tabs themselves come on
// top. It reaches from the left of the header's first tab to the right of its last, and from the
// top of rc to the last tab's bottom.
void CXTPRibbonThemeResource::FillTabControl(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rc)
{
    if (!IsStyleLoaded() || pRibbonBar == nullptr)
        return;
    CXTPRibbonTabContextHeaders* pHeaders = pRibbonBar->GetContextHeaders();
    for (int i = 0; i < pHeaders->GetCount(); i++) {
        CXTPRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        // A header without both end tabs has no known width, and a colour code outside 1 to 7 has
        // no image of its own.
        if (pHeader->m_pFirstTab == nullptr || pHeader->m_pLastTab == nullptr || !IsContextColor(pHeader->m_nColor))
            continue;
        const CRect rcLast = pHeader->m_pLastTab->GetRect();
        DrawNineGrid(ContextImage(L"CONTEXTTAB%sBACKGROUND", pHeader->m_nColor), pDC,
                     CRect(pHeader->m_pFirstTab->GetRect().left, rc.top, rcLast.right, rcLast.bottom), 0, 1,
                     CRect(2, 2, 2, 2));
    }
}

void CXTPRibbonThemeResource::FillGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup, CXTPCommandBar*)
{
    if (!IsStyleLoaded() || pGroup == nullptr)
        return;
    pDC->SetBkMode(TRANSPARENT);
    CRect rc = pGroup->GetRect();
    FillIfColor(pDC, rc, m_clrRibbonFace);
    const int nColor = ContextColorOf(pGroup);
    CXTPResourceImage* pImage = IsContextColor(nColor) ? ContextImage(L"CONTEXTTAB%sGROUPPOPUPBACKGROUND", nColor)
                                                       : StyleImage(L"RIBBONGROUPPOPUPBACKGROUND");
    // The groups-area image serves when the style has no popup background. The rectangle grows by
    // 3 on each side, so the outer part of that image's border falls outside the group.
    if (pImage == nullptr) {
        pImage = IsContextColor(nColor) ? ContextImage(L"CONTEXTTAB%sCLIENT", nColor) : StyleImage(L"RIBBONGROUPS");
        rc.InflateRect(3, 3);
    }
    // An image 7 pixels wide or less cannot give 8 pixels to a side, so its side margins shrink to
    // 2.
    if (pImage != nullptr)
        DrawNineGrid(pImage, pDC, rc, 0, 1, pImage->GetWidth() > 7 ? CRect(8, 8, 8, 8) : CRect(2, 8, 2, 8));
}

// Paints the caption background first, one pixel higher than the caption rectangle, then the
// quick-access area and the context headers on top of it.
void CXTPRibbonThemeResource::DrawCaptionBar(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    if (!IsStyleLoaded() || pRibbonBar == nullptr)
        return;
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    rcCaption.top -= 1;
    DrawNineGrid(StyleImage(L"FRAMETOPCENTER"), pDC, rcCaption, bActive ? 0 : 1, 2, CRect(0, 5, 0, 3));
    DrawRibbonQuickAccessArea(pDC, pRibbonBar);
    if (pRibbonBar->GetContextHeaders()->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pRibbonBar->GetContextHeaders());
}

// Paints the whole caption of a hooked frame from back to front: background, quick-access area,
// window icon, context headers and title. On a DWM frame the background is glass; elsewhere it is
// built from a left, a right and a centre image. Without a site window or a frame painter, the
// title is left out.
void CXTPRibbonThemeResource::DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    if (!IsStyleLoaded() || pRibbonBar == nullptr)
        return;
    const CRect rcCaption = pRibbonBar->GetCaptionRect();
    CXTPCommandBarsFrameHook* pHook = pRibbonBar->GetFrameHook();
    CWnd* pSite = pHook != nullptr ? pHook->GetSite() : nullptr;
    const BOOL bDwm = pRibbonBar->IsDwmFrame();
    const int nBorderTop = pHook != nullptr ? pHook->CalcFrameBorder().top : 0;

    if (bDwm) {
        // Black shows as glass on the extended DWM frame.
        pDC->FillSolidRect(&rcCaption, RGB(0, 0, 0));
        CXTPResourceImage* pImage = m_bTabsInCaption ? StyleImage(L"RIBBONTABBACKGROUNDDWM") : nullptr;
        if (pImage != nullptr) {
            const CRect rcTabs = pRibbonBar->GetTabRowRect();
            // The rows that FillRibbonBar does not use for the tab row. With 60 image rows and a
            // tab row of 24, the upper 36 are drawn here and end exactly where the tab row starts;
            // if none are left over, nothing is drawn.
            const int nRows = pImage->GetHeight() - rcTabs.Height();
            if (nRows > 0)
                DrawTabBackgroundDwm(pDC, CRect(rcCaption.left, rcTabs.top - nRows, rcCaption.right, rcTabs.top),
                                     CRect(0, 0, pImage->GetWidth(), nRows));
        }
    } else {
        const int nCell = bActive ? 0 : 1;
        const CRect rcMargins(0, 5, 0, 3);
        CXTPResourceImage* pLeft = StyleImage(L"FRAMETOPLEFT");
        CXTPResourceImage* pRight = StyleImage(L"FRAMETOPRIGHT");
        // A missing corner image counts as zero wide, so the centre image then stretches to that
        // end of the caption.
        const int cxLeft = pLeft != nullptr ? pLeft->GetWidth() : 0;
        const int cxRight = pRight != nullptr ? pRight->GetWidth() : 0;
        DrawTransparent(pLeft, pDC, CRect(rcCaption.left, rcCaption.top, rcCaption.left + cxLeft, rcCaption.bottom),
                        nCell, 2, rcMargins);
        DrawNineGrid(pRight, pDC, CRect(rcCaption.right - cxRight, rcCaption.top, rcCaption.right, rcCaption.bottom),
                     nCell, 2, rcMargins);
        DrawNineGrid(StyleImage(L"FRAMETOPCENTER"), pDC,
                     CRect(rcCaption.left + cxLeft, rcCaption.top, rcCaption.right - cxRight, rcCaption.bottom), nCell,
                     2, rcMargins);
    }

    DrawRibbonQuickAccessArea(pDC, pRibbonBar);

    CXTPControl* pSystemButton = pRibbonBar->GetSystemButton();
    const BOOL bRoundButton = pSystemButton != nullptr && pSystemButton->GetStyle() == CXTPControl::xtpButtonAutomatic;
    HICON hIcon = pSite != nullptr ? CXTPFramePaintManager::GetFrameSmallIcon(pSite->GetSafeHwnd()) : nullptr;
    // The small window icon is shown when there is no round application button, which would
    // otherwise stand in the same corner.
    if (!bRoundButton && pHook != nullptr && hIcon != nullptr) {
        const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
        const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
        const int x = rcCaption.left + nBorderTop + 1;
        // With a caption bottom of 30 and an icon 16 high, y is 7 - 1 = 6. On a DWM frame with a
        // top border of 8, half the border is added and y becomes 10.
        const int y = (rcCaption.bottom - cyIcon) / 2 + (bDwm ? nBorderTop : 0) / 2 - 1;
        DrawFrameIcon(pDC, pRibbonBar, CRect(x, y, x + cxIcon, y + cyIcon), hIcon);
        if (pRibbonBar->IsQuickAccessVisible()) {
            if (CXTPResourceImage* pSeparator = StyleImage(L"SYSTEMICONSEPARATOR")) {
                const CRect rcSrc = pSeparator->GetSource(0, 1);
                CXTPDpiHelper* pDpi = DAVGetDpiHelper();
                const CSize sz(pDpi->ScaleX(rcSrc.Width()), pDpi->ScaleY(rcSrc.Height()));
                const CPoint pt(x + cyIcon + 6, y + (cyIcon - sz.cy) / 2);
                pSeparator->DrawImage(pDC, CRect(pt, sz), rcSrc);
            }
        }
    }

    if (pRibbonBar->GetContextHeaders()->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pRibbonBar->GetContextHeaders());

    CXTPFramePaintManager* pFrame = FramePaintManagerOf(m_pPaintManager);
    if (pSite == nullptr || pFrame == nullptr)
        return;
    CString strTitle;
    pSite->GetWindowText(strTitle);
    CXTPFontDC font(pDC, &pFrame->m_fontFrameCaption);
    CRect rcTitle = pRibbonBar->GetTitleRect();
    const int cxText = pDC->GetTextExtent(strTitle).cx;
    // The title is centred when it fits. A longer one keeps the left edge, so that its beginning
    // stays visible.
    if (cxText < rcTitle.Width())
        rcTitle.left += (rcTitle.Width() - cxText) / 2;
    // A maximised frame extends past the screen's edge by its border, so the title moves down by
    // half of it.
    if (pSite->IsZoomed())
        rcTitle.top += nBorderTop / 2;
    if (bDwm)
        DrawGlassCaptionText(pDC, rcTitle, strTitle, pSite, bActive);
    else
        pFrame->DrawCaptionText(pDC, rcTitle, pSite->GetSafeHwnd(), bActive);
}

// Draws the backing of a quick-access toolbar in the caption. It needs a visible toolbar above the
// ribbon with at least one visible control, and an application button of the round style.
void CXTPRibbonThemeResource::DrawRibbonQuickAccessArea(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    if (!IsStyleLoaded() || pRibbonBar == nullptr || !pRibbonBar->IsQuickAccessVisible() ||
        pRibbonBar->IsQuickAccessBelow() || !HasRoundSystemButton(pRibbonBar))
        return;
    CXTPRibbonQuickAccessControls* pControls = pRibbonBar->GetQuickAccessControls();
    BOOL bAnyVisible = FALSE;
    // Stops at the first visible control. Without a control list the loop does not run, and the
    // area is left undrawn.
    for (int i = 0; pControls != nullptr && i < pControls->GetCount() && !bAnyVisible; i++)
        bAnyVisible = pControls->GetAt(i)->IsVisible();
    if (!bAnyVisible)
        return;
    const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
    // The area starts 15 pixels left of the toolbar and 2 below its top, and takes its height from
    // the ribbon instead of the toolbar's rectangle.
    const CRect rc(rcQuickAccess.left - 15, rcQuickAccess.top + 2, rcQuickAccess.right,
                   rcQuickAccess.top + 2 + pRibbonBar->GetQuickAccessHeight());
    CXTPResourceImage* pImage = StyleImage(
        IsRectInRibbonCaption(pRibbonBar, rcQuickAccess) ? L"RIBBONQUICKACCESSAREADWM" : L"RIBBONQUICKACCESSAREA");
    if (pImage == nullptr)
        return;
    pImage->EnableMirror(TRUE);
    DrawNineGrid(pImage, pDC, rc, 0, 1, CRect(16, 3, 16, 3));
}

// Draws the application button in one of two forms. The round form shows an icon over a round
// face; the other is a flat file button with a face from the FILEBUTTON strip and either a small
// icon or a caption.
void CXTPRibbonThemeResource::DrawSystemButton(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (!IsStyleLoaded() || pControl == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bEnabled = pControl->GetEnabled() != 0;

    if (IsRoundSystemButton(pControl)) {
        // An open popup wins over selection, and selection over the enabled state. The number is
        // used twice: as it stands to choose the icon's state, and reduced to a cell number for
        // the button image below.
        const int nState = bPopuped ? 4 : nSelected ? 2 : bEnabled ? 0 : 1;
        CXTPImageManagerIcon* pIcon = pControl->GetImage(32);
        const BOOL bGlass = IsRectInRibbonCaption(pControl->GetParent(), pControl->GetRect());
        // rc is captured by reference, so a call after rc.top has been cut uses the cut rectangle,
        // and nOffset makes up for it. The composited flag is set for the one drawing and cleared
        // again, because the icon object outlives it. pIcon must not be null.
        auto drawIcon = [&](int nExtraY, int nOffset) {
            const CSize sz(pDpi->ScaleX(pIcon->GetExtent().cx), pDpi->ScaleY(pIcon->GetExtent().cy));
            const CPoint pt((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy + nExtraY) / 2 + nOffset);
            pIcon->SetDrawComposited(bGlass);
            pIcon->DrawImage(pDC, pt, pIcon->GetIcon(nState), sz);
            pIcon->SetDrawComposited(FALSE);
        };
        // An icon wider than 32 is taken as a complete button picture, so no face is drawn beneath
        // it.
        if (pIcon != nullptr && pIcon->GetExtent().cx > 32) {
            drawIcon(0, 0);
            return;
        }
        CXTPResourceImage* pImage = nullptr;
        // The large image is tried just when the button exceeds 54 scaled pixels both ways. Its
        // absence leads to the normal image, not to a missing button.
        if (rc.Width() > pDpi->ScaleX(54) && rc.Height() > pDpi->ScaleY(54))
            pImage = StyleImage(L"FRAMESYSTEMBUTTON52");
        if (pImage == nullptr)
            pImage = StyleImage(L"FRAMESYSTEMBUTTON");
        // A button reaching above the bar keeps its place: the cell is
        // centred on the part inside and moved back up by the cut.
        int nOffset = 0;
        if (rc.top < 0) {
            nOffset = rc.top;
            rc.top = 0;
        }
        if (pImage != nullptr) {
            // The strip has three cells: states 0 and 1 share cell 0, so a disabled button looks
            // idle here; state 2 takes cell 1 and state 4 takes cell 2.
            const int nCell = nState < 2 ? 0 : nState == 2 ? 1 : 2;
            CRect rcCell = CentredCell(pImage, rc, 3);
            rcCell.OffsetRect(0, nOffset);
            DrawNineGrid(pImage, pDC, rcCell, nCell, 3, kNoMargins);
        }
        if (pIcon != nullptr) {
            drawIcon(1, nOffset);
            return;
        }
        // Without an icon of its own the button shows the large icon of the frame window, if the
        // ribbon has a frame hook with a site.
        CXTPRibbonBar* pRibbonBar = RibbonBarOf(pControl->GetParent());
        CXTPCommandBarsFrameHook* pHook = pRibbonBar != nullptr ? pRibbonBar->GetFrameHook() : nullptr;
        HICON hIcon = pHook != nullptr && pHook->GetSite() != nullptr
                          ? CXTPFramePaintManager::GetFrameLargeIcon(pHook->GetSite()->GetSafeHwnd())
                          : nullptr;
        if (hIcon != nullptr)
            ::DrawIconEx(pDC->GetSafeHdc(), (rc.left + rc.right - 33) / 2, (rc.top + rc.bottom - 31) / 2 + nOffset,
                         hIcon, 32, 32, 0, nullptr, DI_NORMAL);
        return;
    }

    CXTPResourceImage* pImage = StyleImage(L"FILEBUTTON");
    // Without the file button image the control is drawn like an ordinary toolbar button.
    if (pImage == nullptr) {
        if (m_pPaintManager != nullptr)
            m_pPaintManager->DrawToolBarControl(pDC, pControl, TRUE);
        return;
    }
    const int nCount = m_nFileButtonImageCount;
    // Stays at -1 when the cell count is not positive, and the range test below then skips the
    // face.
    int nCell = -1;
    CRect rcDest = rc;
    if (nCount == 7) {
        // In the seven-cell strip disabled is tested first, giving cell 5. An open popup takes 3
        // when selected and 2 when not, a keyboard selection 4, other selections 1, and an idle
        // button 0.
        nCell = !bEnabled ? 5 : bPopuped ? (nSelected ? 3 : 2) : IsKeyboardSelection(nSelected) ? 4 : nSelected ? 1 : 0;
        if (bPopuped)
            rcDest.bottom += 1;
    } else if (nCount > 0) {
        nCell = bPopuped ? 2 : nSelected ? 1 : 0;
    }
    if (nCell >= 0 && nCell < nCount && !rcDest.IsRectEmpty()) {
        CRect rcSrc = pImage->GetSource(nCell, nCount);
        // The last pixel row of a seven-cell image is used just while the popup is open, when the
        // target is also made one pixel taller. Closed, the row is cut off so that it is not
        // squeezed into the face.
        if (nCount == 7 && !bPopuped)
            rcSrc.bottom -= 1;
        pImage->DrawImageNineGrid(pDC, rcDest, rcSrc, CRect(3, 3, 3, 3));
    }

    if (pControl->GetStyle() == CXTPControl::xtpButtonIcon) {
        CXTPImageManagerIcon* pIcon = pControl->GetImage(16);
        if (pIcon == nullptr)
            return;
        CSize sz(pDpi->ScaleX(pIcon->GetExtent().cx), pDpi->ScaleY(pIcon->GetExtent().cy));
        // Only the height is tested. At 96 DPI an icon of 24 by 24 is drawn as 16 by 16, while a
        // lower one keeps its size.
        if (sz.cy > pDpi->ScaleY(16))
            sz = CSize(pDpi->ScaleX(16), pDpi->ScaleY(16));
        const CPoint pt((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy) / 2);
        pIcon->DrawImage(pDC, pt, pIcon->GetIcon(0), sz);
        return;
    }
    CString strCaption = pControl->GetCaption();
    // The mnemonic marks have to be removed here, since DT_NOPREFIX below would draw an ampersand
    // as text.
    CXTPDrawHelpers::StripMnemonics(strCaption);
    if (strCaption.IsEmpty() || m_pPaintManager == nullptr)
        return;
    CXTPFontDC font(pDC, m_pPaintManager->GetControlFont(pControl));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrFileButtonText != kNone ? m_clrFileButtonText : ::GetSysColor(COLOR_BTNTEXT));
    m_pPaintManager->DrawTextComposited(pDC, strCaption, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                                        IsRectInRibbonCaption(pControl->GetParent(), rc));
}

// Draws the button face over the whole control and then the arrow glyph, centred at its own size.
// Both take the same state cell, and either can be missing without affecting the other.
void CXTPRibbonThemeResource::DrawGroupsScrollButton(CDC* pDC, CXTPControl* pControl, BOOL bLeft)
{
    if (!IsStyleLoaded() || pControl == nullptr)
        return;
    const int nState = pControl->GetPressed() ? 2 : pControl->GetSelected() ? 1 : 0;
    const CRect rc = pControl->GetRect();
    if (CXTPResourceImage* pButton = StyleImage(bLeft ? L"RIBBONGROUPSSCROLLLEFT" : L"RIBBONGROUPSSCROLLRIGHT")) {
        pButton->EnableMirror(TRUE);
        DrawTransparent(pButton, pDC, rc, nState, 3, CRect(4, 6, 3, 6));
    }
    if (CXTPResourceImage* pGlyph =
            StyleImage(bLeft ? L"RIBBONGROUPSSCROLLLEFTGLYPH" : L"RIBBONGROUPSSCROLLRIGHTGLYPH"))
        DrawTransparent(pGlyph, pDC, CentredCell(pGlyph, rc, 3), nState, 3, kNoMargins);
}

void CXTPRibbonThemeResource::DrawMorePopupToolBarFrame(CDC* pDC, CXTPCommandBar* pBar)
{
    if (!IsStyleLoaded() || pBar == nullptr)
        return;
    // The special frame for this popup is optional in a style; the general popup frame takes its
    // place.
    CXTPResourceImage* pImage = StyleImage(L"MOREPOPUPBARFRAME");
    if (pImage == nullptr)
        pImage = StyleImage(L"POPUPBARFRAME");
    CRect rc;
    pBar->GetClientRect(&rc);
    DrawNineGrid(pImage, pDC, rc, 0, 1, CRect(4, 4, 4, 4));
}

void CXTPRibbonThemeResource::FillSystemPopupBar(CDC* pDC, CXTPPopupBar* pBar)
{
    if (!IsStyleLoaded() || pBar == nullptr)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    if (CXTPResourceImage* pImage = StyleImage(L"RIBBONSYSTEMMENU")) {
        // The bar's borders are in screen pixels while the margins refer to the image, so the DPI
        // scaling is taken out again.
        const CRect rcMargins = DAVGetDpiHelper()->UnscaleRect(pBar->GetBorders());
        if (!rcClient.IsRectEmpty())
            pImage->DrawImageTransparent(pDC, rcClient, pImage->GetSource(0, 1), rcMargins, kNone);
    }

    // Follows the menu background, which covers the whole client area and would hide the button.
    DrawSystemButtonOverMenu(pDC, pBar, rcClient);
    const CRect rcRow = GetSecondColumnRow(pBar);
    // A null rectangle means the menu has no second column; otherwise that column gets the
    // background of the recent file list.
    if (!rcRow.IsRectNull())
        FillIfColor(pDC, rcRow, RibbonColor(L"RecentFileListBackground"));
}

void CXTPRibbonThemeResource::DrawSystemPopupBarButton(CDC* pDC, CXTPControl* pControl)
{
    if (!IsStyleLoaded() || pControl == nullptr)
        return;
    // The face has one cell for idle and one for selected. The control's icon and text are then
    // drawn over it by the paint manager.
    DrawTransparent(StyleImage(L"RIBBONSYSTEMMENUBUTTON"), pDC, pControl->GetRect(), pControl->GetSelected() ? 1 : 0, 2,
                    CRect(2, 2, 2, 2));
    if (m_pPaintManager != nullptr)
        m_pPaintManager->DrawToolBarControl(pDC, pControl, TRUE);
}

// Draws the joined background of neighbouring buttons in a group. TRUE means the background was
// painted; on FALSE nothing has been drawn, and the caller must provide one.
BOOL CXTPRibbonThemeResource::DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl)
{
    if (!IsStyleLoaded() || pControl == nullptr)
        return FALSE;
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    if (pGroup == nullptr || !pGroup->IsControlsGrouping() ||
        pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup)
        return FALSE;

    // Whether the control starts or ends a block decides which image it gets. Hidden controls are
    // passed over in the search for the next one: if A begins a block of A, B and C, they get
    // LEFT, CENTER and RIGHT, and with B hidden A and C still get LEFT and RIGHT.
    const BOOL bBegins = BeginsGroupOrRow(pControl);
    CXTPControl* pNext = nullptr;
    if (CXTPControls* pControls = pControl->GetControls()) {
        for (int i = pControl->GetIndex() + 1; i < pControls->GetCount() && pNext == nullptr; i++) {
            CXTPControl* pCandidate = pControls->GetAt(i);
            if (pCandidate->IsVisible())
                pNext = pCandidate;
        }
    }
    // A block ends at the last visible control, or when the next visible one starts a row or a
    // group.
    const BOOL bEnds =
        pNext == nullptr || pNext->IsWrap() || pNext->GetIndex() <= pControl->GetIndex() || BeginsGroupOrRow(pNext);
    LPCTSTR lpszImage = bBegins && bEnds ? L"TOOLBARBUTTONSSPECIALSINGLE"
                        : bBegins        ? L"TOOLBARBUTTONSSPECIALLEFT"
                        : bEnds          ? L"TOOLBARBUTTONSSPECIALRIGHT"
                                         : L"TOOLBARBUTTONSSPECIALCENTER";
    CXTPResourceImage* pImage = StyleImage(lpszImage);
    if (pImage == nullptr)
        return FALSE;

    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    // Tested from strongest to weakest: disabled, popup open, checked, pressed, selected. A
    // checked button takes cell 3, or 4 when selected as well; while it is held down it leaves
    // that branch, and with selection it shows the pressed cell 2.
    int nCell = 0;
    if (!pControl->GetEnabled())
        nCell = IsKeyboardSelection(nSelected) ? 1 : 0;
    else if (pControl->GetPopuped())
        nCell = 3;
    else if (pControl->GetChecked() && !nPressed)
        nCell = nSelected ? 4 : 3;
    else if (nPressed == 2 || nPressed == 3 || (nSelected && nPressed))
        nCell = 2;
    else if (nSelected || nPressed)
        nCell = 1;
    DrawTransparent(pImage, pDC, pControl->GetRect(), nCell, 5, CRect(2, 2, 2, 2));
    return TRUE;
}

void CXTPRibbonThemeResource::DrawQuickAccessCustomizeButton(CDC* pDC, CXTPControl* pControl)
{
    if (!IsStyleLoaded() || pControl == nullptr)
        return;
    // Cell 4 is the disabled face and is tested first; cell 3 of the five is not requested here.
    const int nCell = !pControl->GetEnabled() ? 4 : pControl->GetPopuped() ? 2 : pControl->GetSelected() ? 1 : 0;
    DrawGlass(StyleImage(L"RIBBONQUICKACCESSBUTTON"), pDC, pControl->GetRect(), nCell, 5, CRect(2, 2, 2, 2),
              IsRectInRibbonCaption(pControl->GetParent(), pControl->GetRect()));
}

void CXTPRibbonThemeResource::DrawQuickAccessMoreButton(CDC* pDC, CXTPControl* pControl)
{
    if (!IsStyleLoaded() || pControl == nullptr)
        return;
    // The disabled state is not looked at, and the last of the strip's four cells is not
    // requested.
    const int nCell = pControl->GetPopuped() ? 2 : pControl->GetSelected() ? 1 : 0;
    DrawGlass(StyleImage(L"RIBBONQUICKACCESSMORE"), pDC, pControl->GetRect(), nCell, 4, CRect(2, 2, 2, 2),
              IsRectInRibbonCaption(pControl->GetParent(), pControl->GetRect()));
}

// Gives the caption height for layout. With a system caption of 23 at 96 DPI the result is 23 when
// a toolbar is in the caption, and 20 without one or without a ribbon bar. A flat DWM frame on
// Windows 10 or later has its own rule, in which the toolbar plays no part.
int CXTPRibbonThemeResource::GetCaptionHeight(CXTPRibbonBar* pRibbonBar)
{
    const int nHeight = ::GetSystemMetrics(SM_CYCAPTION);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPFramePaintManager* pFrame = FramePaintManagerOf(m_pPaintManager);
    if (DAVGetSystemVersion()->IsWin10OrGreater() && pFrame != nullptr && pFrame->m_bFlatFrame &&
        pRibbonBar != nullptr && pRibbonBar->IsDwmFrame()) {
        CWnd* pMain = AfxGetMainWnd();
        // The maximised state is read from the application's top-level window, or from the main
        // window itself when it has no such parent.
        CWnd* pFrameWnd = pMain != nullptr ? pMain->GetTopLevelParent() : nullptr;
        if (pFrameWnd == nullptr)
            pFrameWnd = pMain;
        // A maximised window gets 6 scaled pixels more, so 23 becomes 29 at 96 DPI. Without a main
        // window the plain height is returned.
        return pFrameWnd != nullptr && pFrameWnd->IsZoomed() ? nHeight + pDpi->ScaleY(6) : nHeight;
    }
    if (pRibbonBar == nullptr || !pRibbonBar->IsQuickAccessVisible() || pRibbonBar->IsQuickAccessBelow())
        return nHeight - pDpi->ScaleY(3);
    return nHeight;
}
