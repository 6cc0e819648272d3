#include "toolkit/docking/CXTPDockingPanePaintManager.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWindowDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDCSaveState.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

// Height of " " in the font, measured on the desktop window's DC.
int SpaceHeight(const CXTPFont& fnt)
{
    CFont* pFont = CFont::FromHandle(static_cast<HFONT>(fnt.GetSafeHandle()));
    CWindowDC dc(CWnd::GetDesktopWindow());
    CXTPFontDC font(&dc, pFont);
    return dc.GetTextExtent(CString(L" ")).cy;
}

// Visual-style parts and properties used by the caption-button faces.
constexpr int kExplorerHeaderClose = 2;
constexpr int kExplorerHeaderPin = 3;
constexpr int kPushButton = 1;
constexpr int kToolbarButton = 1;
constexpr int kWindowSmallClose = 19;
constexpr int kTextColorProperty = 3803;

} // namespace

int CXTPDockingPanePaintManager::ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int CXTPDockingPanePaintManager::ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

CXTPDockingPanePaintManager::CXTPDockingPanePaintManager()
    : m_nSplitterSize(ScaleX(4)), m_nCaptionSpacing(ScaleX(5)), m_rcCaptionMargins(0, ScaleY(2), 0, ScaleY(1))
{
    CXTPColorManager* pColors = DAVGetColorManager();
    for (int i = 0; i < ColorCount; i++)
        m_arrColor[i] = pColors->GetColor(i);

    m_themeToolbar = new CXTPWinThemeWrapper(FALSE);
    m_themeExplorer = new CXTPWinThemeWrapper(FALSE);
    m_themeButton = new CXTPWinThemeWrapper(FALSE);
    m_themeWindow = new CXTPWinThemeWrapper(FALSE);
    m_themeRebar = new CXTPWinThemeWrapper(FALSE);

    m_pTabPaintManager = new CXTPDockingPaneTabPaintManager;
    m_pTabPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutShrinkToFit);
    m_pTabPaintManager->SetPosition(2);
    m_pTabPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameSingleLine;
    m_pTabPaintManager->m_bBoldSelected = FALSE;
    m_pTabPaintManager->m_nToolTipMode = CXTPTabPaintManager::davTabToolTipAlways;

    m_pPanelPaintManager = new CXTPDockingPanePanelPaintManager;
    m_pPanelPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutSelectedText);
    m_pPanelPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameNone;
    m_pPanelPaintManager->m_bBoldSelected = FALSE;
    m_pPanelPaintManager->m_bReverseGradient = TRUE;
    m_pPanelPaintManager->m_bFillBackground = FALSE;
}

CXTPDockingPanePaintManager::~CXTPDockingPanePaintManager()
{
    m_pTabPaintManager->InternalRelease();
    m_pPanelPaintManager->InternalRelease();
    delete m_themeToolbar;
    delete m_themeExplorer;
    delete m_themeButton;
    delete m_themeWindow;
    delete m_themeRebar;
}

COLORREF CXTPDockingPanePaintManager::GetColor(int nIndex) const
{
    if (nIndex >= 0 && nIndex < ColorCount)
        return m_arrColor[nIndex];
    return static_cast<COLORREF>(nIndex);
}

void CXTPDockingPanePaintManager::SetColors(int nCount, const int* pIndexes, const COLORREF* pColors)
{
    if (pIndexes == nullptr || pColors == nullptr)
        return;
    for (int i = 0; i < nCount; i++) {
        if (pIndexes[i] >= 0 && pIndexes[i] < ColorCount)
            m_arrColor[pIndexes[i]] = pColors[i];
    }
}

void CXTPDockingPanePaintManager::RefreshMetrics()
{
    DAVRefreshSystemColors(FALSE);
    CXTPColorManager* pColors = DAVGetColorManager();
    for (int i = 0; i < ColorCount; i++)
        m_arrColor[i] = pColors->GetColor(i);

    m_clrBackgroundColor.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_clrSplitterShadowColor.SetStandardValue(GetColor(COLOR_BTNSHADOW));
    m_clrSplitterFaceColor.SetStandardValue(GetColor(COLOR_BTNFACE));
    m_clrSplitterGradient.SetStandardValue(
        ::GetSysColor(COLOR_BTNFACE),
        CXTPColorManager::MixColors(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW), 205), 0.5f);
    m_clrDisabledCaptionTextColor.SetStandardValue(GetColor(COLOR_GRAYTEXT));

    if (m_bUseSystemFont) {
        NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
        LOGFONT lf = ncm.lfSmCaptionFont;
        lf.lfWeight = m_bBoldCaption ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DAVGetResourceManager()->GetFontCharset();
        SetCaptionFontIndirect(&lf, TRUE);
    }

    m_pTabPaintManager->RefreshMetrics();
    m_pPanelPaintManager->RefreshMetrics();

    m_nTabStripHeight = std::max(ScaleY(24), SpaceHeight(m_pTabPaintManager->m_fntNormal) + ScaleY(10));

    m_themeToolbar->OpenThemeData(nullptr, L"TOOLBAR");
    m_themeExplorer->OpenThemeData(nullptr, L"EXPLORERBAR");
    m_themeButton->OpenThemeData(nullptr, L"BUTTON");
    m_themeWindow->OpenThemeData(nullptr, L"WINDOW");
    m_themeRebar->OpenThemeData(nullptr, L"REBAR");

    m_bOfficeColorsLoaded = FALSE;
}

void CXTPDockingPanePaintManager::SetCaptionFontIndirect(LOGFONT* pLogFont, BOOL bUseSystemFont)
{
    m_bUseSystemFont = bUseSystemFont;
    if (pLogFont == nullptr)
        return;
    m_fntCaption.CreateFontIndirect(pLogFont);

    pLogFont->lfEscapement = 2700;
    pLogFont->lfOrientation = 900;
    if (pLogFont->lfHeight < 0 && pLogFont->lfHeight > -11)
        pLogFont->lfHeight = -11;
    const CString strFace = CXTPDrawHelpers::GetDefaultFontName();
    ::lstrcpynW(pLogFont->lfFaceName, strFace, LF_FACESIZE);
    m_fntVerticalCaption.CreateFontIndirect(pLogFont);

    m_nCaptionHeight = std::max(ScaleY(13), SpaceHeight(m_fntCaption)) + m_nCaptionSpacing;
}

int CXTPDockingPanePaintManager::GetCurrentSystemTheme() const
{
    CXTPColorManager* pColors = DAVGetColorManager();
    if (m_nSystemTheme == 7)
        return pColors->IsThemeColorsDisabled() ? 0 : pColors->GetCurrentSystemTheme();
    if (m_nSystemTheme == 6)
        return pColors->GetDetectedSystemTheme();
    return m_nSystemTheme;
}

// Caption geometry of tabbed containers.

void CXTPDockingPanePaintManager::GetCaptionRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rc)
{
    if (pPane == nullptr || !pPane->IsCaptionVisible()) {
        rc.SetRectEmpty();
        return;
    }
    rc = CXTPClientRect(pPane);
    if (pPane->IsCaptionVertical())
        rc.right = rc.left + GetCaptionThickness();
    else
        rc.bottom = rc.top + GetCaptionThickness();
}

CRect CXTPDockingPanePaintManager::GetCaptionGripperRect(CXTPDockingPaneTabbedContainer*)
{
    return CRect(0, 0, 0, 0);
}

void CXTPDockingPanePaintManager::AdjustCaptionArea(CXTPDockingPaneTabbedContainer* pPane, CRect& rect)
{
    if (pPane == nullptr || !pPane->IsCaptionVisible())
        return;
    if (pPane->IsCaptionVertical())
        rect.left += GetCaptionThickness();
    else
        rect.top += GetCaptionThickness();
}

void CXTPDockingPanePaintManager::AdjustClientRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rect, BOOL bApply)
{
    if (pPane == nullptr)
        return;
    const CPoint ptTopLeft = rect.TopLeft();
    AdjustCaptionArea(pPane, rect);
    if (!pPane->IsTabStripVisible())
        return;
    if (bApply && pPane->GetSafeHwnd() != nullptr) {
        CClientDC dc(pPane);
        CRect rcTabs = rect;
        rcTabs.OffsetRect(-ptTopLeft.x, -ptTopLeft.y);
        m_pTabPaintManager->RepositionTabControl(pPane, &dc, rcTabs);
    }
    m_pTabPaintManager->AdjustClientRect(pPane, rect);
}

// Side panels.

CRect CXTPDockingPanePaintManager::GetSidePanelCaptionRect(CXTPDockingPaneSidePanel* pPanel)
{
    if (pPanel == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rc = CXTPClientRect(pPanel);
    rc.DeflateRect(1, 1);
    switch (pPanel->GetDirection()) {
    case DockSideLeft:
        rc.right = rc.left + m_nCaptionHeight;
        break;
    case DockSideRight:
        rc.left = rc.right - m_nCaptionHeight;
        break;
    case DockSideTop:
        rc.bottom = rc.top + m_nCaptionHeight;
        break;
    default:
        rc.top = rc.bottom - m_nCaptionHeight;
        break;
    }
    return rc;
}

void CXTPDockingPanePaintManager::AdjustSidePanelCaptionRect(CXTPDockingPaneSidePanel* pPanel, CRect& rect)
{
    if (pPanel == nullptr)
        return;
    switch (pPanel->GetDirection()) {
    case DockSideLeft:
        rect.left += m_nCaptionHeight;
        break;
    case DockSideRight:
        rect.right -= m_nCaptionHeight;
        break;
    case DockSideTop:
        rect.top += m_nCaptionHeight;
        break;
    default:
        rect.bottom -= m_nCaptionHeight;
        break;
    }
}

void CXTPDockingPanePaintManager::AdjustSidePanelClientRect(CXTPDockingPaneSidePanel* pPanel, CRect& rect)
{
    rect.DeflateRect(ScaleX(3), ScaleY(3));
    AdjustSidePanelCaptionRect(pPanel, rect);
}

void CXTPDockingPanePaintManager::DrawSidePanel(CDC*, CXTPDockingPaneSidePanel*, CRect) {}

void CXTPDockingPanePaintManager::DrawFloatingFrame(CDC*, CXTPDockingPaneMiniWnd*, CRect) {}

void CXTPDockingPanePaintManager::DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    DrawTabbedContainerOn(pDC, pPane, rc, GetColor(COLOR_BTNFACE));
}

void CXTPDockingPanePaintManager::DrawTabbedContainerOn(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc,
                                                        COLORREF clrBack)
{
    pDC->FillSolidRect(rc, clrBack);
    pDC->SetBkMode(TRANSPARENT);
    if (pPane->IsTabStripVisible()) {
        CRect rcTabs = rc;
        AdjustCaptionArea(pPane, rcTabs);
        m_pTabPaintManager->DrawTabControl(pPane, pDC, rcTabs);
    }
    if (pPane->IsCaptionVisible())
        DrawCaption(pDC, pPane, rc);
}

// Caption buttons.

void CXTPDockingPanePaintManager::DrawCaptionButtons(CDC* pDC, CXTPDockingPaneCaptionButtons* pButtons,
                                                     CRect& rcCaption, COLORREF clrButton, int nButtonSize,
                                                     int nButtonGap, BOOL bVertical)
{
    if (pButtons == nullptr)
        return;
    CRect rcButton =
        bVertical ? CRect(CPoint((rcCaption.left + rcCaption.right - nButtonSize) / 2, rcCaption.bottom - nButtonSize),
                          CSize(nButtonSize, nButtonSize))
                  : CRect(CPoint(rcCaption.right - nButtonSize, (rcCaption.top + rcCaption.bottom - nButtonSize) / 2),
                          CSize(nButtonSize, nButtonSize));
    for (INT_PTR i = 0; i < pButtons->GetSize(); i++) {
        CXTPDockingPaneCaptionButton* pButton = pButtons->GetAt(i);
        if (i == 0) {
            CXTPDockingPane* pPane = GetSelectedPane(pButton->GetOwner());
            if (pPane != nullptr && (pPane->GetEnabledState() & 2) == 0)
                clrButton = m_clrDisabledCaptionTextColor;
        }
        if (!pButton->IsVisible()) {
            pButton->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        pButton->SetRect(rcButton);
        DrawCaptionButton(pDC, pButton, clrButton);
        if (bVertical)
            rcButton.OffsetRect(0, -(nButtonSize + nButtonGap));
        else
            rcButton.OffsetRect(-(nButtonSize + nButtonGap), 0);
    }
    if (bVertical)
        rcCaption.bottom = rcButton.bottom;
    else
        rcCaption.right = rcButton.right;
}

BOOL CXTPDockingPanePaintManager::IsOwnerActive(CXTPDockingPaneCaptionButton* pButton) const
{
    CXTPDockingPaneBase* pOwner = pButton->GetOwner();
    const int nType = pOwner != nullptr ? pOwner->GetType() : -1;
    if (nType == NodeTypeTabbedContainer || nType == NodeTypeFloatingFrame)
        return pOwner->IsActive();
    return TRUE;
}

void CXTPDockingPanePaintManager::DrawCaptionButton3D(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, CPoint& ptOffset)
{
    const CRect rc = pButton->GetRect();
    if (pButton->IsPressed()) {
        pDC->Draw3dRect(rc, GetColor(COLOR_BTNTEXT), GetColor(COLOR_BTNHIGHLIGHT));
        ptOffset = CPoint(ScaleX(1), ScaleY(1));
    } else if (pButton->IsHot()) {
        pDC->Draw3dRect(rc, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNTEXT));
    }
}

void CXTPDockingPanePaintManager::DrawCaptionButtonOffice(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                                          COLORREF& clrButton)
{
    const CRect rc = pButton->GetRect();
    auto fillGradient = [&](COLORREF clrFrom, COLORREF clrTo) {
        DAVGetDrawHelpers()->GradientFill(pDC, rc, clrFrom, clrTo, FALSE);
        pDC->Draw3dRect(rc, GetColor(32), GetColor(32));
        clrButton = RGB(0, 0, 0);
    };
    if (pButton->IsHot()) {
        if (m_bOfficeColorsLoaded) {
            fillGradient(RGB(255, 242, 200), RGB(255, 212, 151));
        } else {
            FillRectWithBorder(pDC, rc, 31, 32);
            clrButton = GetColor(45);
        }
    }
    if (pButton->IsPressed()) {
        if (m_bOfficeColorsLoaded) {
            fillGradient(RGB(254, 142, 75), RGB(255, 207, 139));
        } else {
            FillRectWithBorder(pDC, rc, 33, 32);
            clrButton = GetColor(47);
        }
    }
}

BOOL CXTPDockingPanePaintManager::DrawCaptionButtonExplorer(CDC* pDC, CXTPDockingPaneCaptionButton* pButton)
{
    const CRect rc = pButton->GetRect();
    const BOOL bPressed = pButton->IsPressed();
    const BOOL bHot = pButton->IsHot();
    if (pButton->GetID() == CaptionButtonClose) {
        const int nState = bPressed ? 3 : (bHot || (IsOwnerActive(pButton) && m_bHighlightActiveCaption)) ? 2 : 1;
        return SUCCEEDED(
            m_themeExplorer->DrawThemeBackground(pDC->GetSafeHdc(), kExplorerHeaderClose, nState, rc, nullptr));
    }
    if (pButton->GetID() == CaptionButtonAutoHide) {
        int nState = bPressed ? 3 : bHot ? 2 : 1;
        if ((pButton->GetState() & CXTPDockingPaneCaptionButton::StatePinned) == 0)
            nState += 3;
        return SUCCEEDED(
            m_themeExplorer->DrawThemeBackground(pDC->GetSafeHdc(), kExplorerHeaderPin, nState, rc, nullptr));
    }
    return FALSE;
}

BOOL CXTPDockingPanePaintManager::DrawCaptionButtonThemed(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, int nStyle,
                                                          COLORREF& clrButton)
{
    const CRect rc = pButton->GetRect();
    const int nState = pButton->IsPressed() ? 3 : pButton->IsHot() ? 2 : 0;
    CXTPWinThemeWrapper* pTheme = nStyle == CaptionButtonStyleButton ? m_themeButton : m_themeToolbar;
    const int nPart = nStyle == CaptionButtonStyleButton ? kPushButton : kToolbarButton;
    if (!pTheme->IsAppThemeReady())
        return FALSE;
    if (nState != 0) {
        pTheme->DrawThemeBackground(pDC->GetSafeHdc(), nPart, nState, rc, nullptr);
        if (nStyle == CaptionButtonStyleButton)
            pTheme->GetThemeColor(nPart, nState, kTextColorProperty, &clrButton);
    }
    return TRUE;
}

void CXTPDockingPanePaintManager::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton)
{
    CPoint ptOffset(0, 0);
    int nStyle = m_nCaptionButtonStyle;

    if (nStyle == CaptionButtonStyleExplorerBar) {
        if (!m_themeExplorer->IsAppThemeReady()) {
            nStyle = CaptionButtonStyle3D;
        } else {
            if (DrawCaptionButtonExplorer(pDC, pButton))
                return;
            nStyle = CaptionButtonStyleButton;
        }
    }
    if (nStyle == CaptionButtonStyleWindow) {
        if (m_themeWindow->IsAppThemeReady() && pButton->GetID() == CaptionButtonClose) {
            const int nState = pButton->IsPressed() ? 3 : pButton->IsHot() ? 2 : IsOwnerActive(pButton) ? 1 : 5;
            // A failed part falls back to the plain face rather than no face.
            if (SUCCEEDED(m_themeWindow->DrawThemeBackground(pDC->GetSafeHdc(), kWindowSmallClose, nState,
                                                             pButton->GetRect(), nullptr)))
                return;
        }
        nStyle = CaptionButtonStyle3D;
    }
    if (nStyle == CaptionButtonStyleButton || nStyle == CaptionButtonStyleToolbar) {
        if (!DrawCaptionButtonThemed(pDC, pButton, nStyle, clrButton))
            nStyle = CaptionButtonStyle3D;
    }

    switch (nStyle) {
    case CaptionButtonStyleFrameControl: {
        CRect rc = pButton->GetRect();
        UINT nState = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (pButton->IsPressed()) {
            nState |= DFCS_PUSHED;
            ptOffset = CPoint(ScaleX(1), ScaleY(1));
        }
        pDC->DrawFrameControl(rc, DFC_BUTTON, nState);
        break;
    }
    case CaptionButtonStyle3D:
        DrawCaptionButton3D(pDC, pButton, ptOffset);
        break;
    case CaptionButtonStyleOffice:
        DrawCaptionButtonOffice(pDC, pButton, clrButton);
        break;
    default:
        break;
    }
    DrawCaptionButtonGlyph(pDC, pButton, clrButton, ptOffset);
}

void CXTPDockingPanePaintManager::DrawCaptionButtonGlyphAt(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, CPoint pt,
                                                           COLORREF clrButton)
{
    const CRect rc = pButton->GetRect();
    const CPoint ptCentre((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    DrawCaptionButtonGlyph(pDC, pButton, clrButton, CPoint(pt.x - ptCentre.x, pt.y - ptCentre.y));
}

void CXTPDockingPanePaintManager::DrawCaptionButtonGlyph(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                                         COLORREF clrButton, CPoint ptOffset)
{
    CRect rc = pButton->GetRect();
    rc.OffsetRect(ptOffset);
    switch (pButton->GetID()) {
    case CaptionButtonAutoHide:
        if (pButton->GetState() & CXTPDockingPaneCaptionButton::StatePinned) {
            rc.DeflateRect(0, ScaleY(1));
            CXTPDockingPaneCaptionButton::DrawPinGlyph(pDC, rc, TRUE, clrButton);
        } else {
            rc.left -= ScaleX(1);
            rc.top += ScaleY(1);
            CXTPDockingPaneCaptionButton::DrawPinGlyph(pDC, rc, FALSE, clrButton);
        }
        break;
    case CaptionButtonClose:
        rc.DeflateRect(ScaleX(2), ScaleY(2));
        CXTPDockingPaneCaptionButton::DrawCloseGlyph(pDC, rc, clrButton);
        break;
    case CaptionButtonMaximize:
    case CaptionButtonRestore:
        rc.DeflateRect(ScaleX(1), ScaleY(1));
        CXTPDockingPaneCaptionButton::DrawMaximizeGlyph(pDC, rc, pButton->GetID() == CaptionButtonMaximize, clrButton);
        break;
    case CaptionButtonMenu:
        rc.DeflateRect(ScaleX(1), ScaleY(1));
        CXTPDockingPaneCaptionButton::DrawMenuGlyph(pDC, rc, clrButton);
        break;
    default:
        break;
    }
}

// Splitters and auto-hide panels.

void CXTPDockingPanePaintManager::DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter)
{
    const CRect rc = CXTPClientRect(pSplitter);
    const BOOL bHorz = pSplitter->IsHorizontal();
    const COLORREF clrFace = m_clrSplitterFaceColor;
    const COLORREF clrShadow = m_clrSplitterShadowColor;

    // Rows across a horizontal bar, columns across a vertical one.
    auto band = [&](int nFrom, int nTo, COLORREF clr) {
        if (bHorz)
            pDC->FillSolidRect(rc.left, rc.top + nFrom, rc.Width(), nTo - nFrom, clr);
        else
            pDC->FillSolidRect(rc.left + nFrom, rc.top, nTo - nFrom, rc.Height(), clr);
    };
    const int nDepth = bHorz ? rc.Height() : rc.Width();
    const int n1 = bHorz ? ScaleY(1) : ScaleX(1);
    const int n2 = bHorz ? ScaleY(2) : ScaleX(2);

    if (m_nSplitterStyle & SplitterStyle3D) {
        pDC->FillSolidRect(rc, clrFace);
        band(0, 1, GetColor(COLOR_BTNHIGHLIGHT));
        band(nDepth - n2, nDepth - n2 + n1, GetColor(52));
        band(nDepth - n1, nDepth, GetColor(COLOR_BTNTEXT));
    } else if (m_nSplitterStyle & SplitterStyleFlat) {
        const int h = m_nSplitterSize / 2;
        band(n1, h, GetColor(COLOR_WINDOW));
        band(h, nDepth - n1, clrFace);
        band(0, n1, GetColor(COLOR_3DDKSHADOW));
        band(nDepth - n1, nDepth, GetColor(COLOR_3DDKSHADOW));
    } else if (m_nSplitterStyle & (SplitterStyleGradientHorizontal | SplitterStyleGradientVertical)) {
        DrawWindowGradient(pDC, rc, pSplitter, pSplitter->GetParent(), m_clrSplitterGradient,
                           (m_nSplitterStyle & SplitterStyleGradientHorizontal) != 0);
    } else {
        pDC->FillSolidRect(rc, clrFace);
    }

    if (m_nSplitterStyle & SplitterStyleGrip) {
        if (bHorz) {
            const int x = rc.CenterPoint().x;
            pDC->FillSolidRect(x, rc.top + ScaleY(2), ScaleX(11), ScaleY(1), clrShadow);
            pDC->FillSolidRect(x, rc.top + ScaleY(4), ScaleX(11), ScaleY(1), clrShadow);
        } else {
            const int y = rc.CenterPoint().y;
            pDC->FillSolidRect(rc.left + ScaleX(2), y, ScaleX(1), ScaleY(11), clrShadow);
            pDC->FillSolidRect(rc.left + ScaleX(4), y, ScaleX(1), ScaleY(11), clrShadow);
        }
    }
    if (m_nSplitterStyle & SplitterStyleDots) {
        const CPoint ptCentre = rc.CenterPoint();
        if (bHorz) {
            const int nHalf = std::min(ScaleX(32), rc.Width() / 2 - ScaleX(10));
            const int y = ptCentre.y - 1;
            for (int x = ptCentre.x - nHalf; x < ptCentre.x + nHalf; x += ScaleX(4)) {
                pDC->FillSolidRect(x + 1, y + 1, 2, 2, GetColor(COLOR_BTNHIGHLIGHT));
                pDC->FillSolidRect(x, y, 2, 2, clrShadow);
            }
        } else {
            const int nHalf = std::min(ScaleY(32), rc.Height() / 2 - ScaleY(10));
            const int x = ptCentre.x - ScaleX(1);
            for (int y = ptCentre.y - nHalf; y < ptCentre.y + nHalf; y += ScaleY(4)) {
                pDC->FillSolidRect(x + ScaleX(1), y + ScaleY(1), ScaleX(2), ScaleY(2), GetColor(COLOR_BTNHIGHLIGHT));
                pDC->FillSolidRect(x, y, ScaleX(2), ScaleY(2), clrShadow);
            }
        }
    }
}

void CXTPDockingPanePaintManager::DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide)
{
    pDC->FillSolidRect(rc, GetColor(51));
    switch (nSide) {
    case DockSideLeft:
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), GetColor(COLOR_BTNTEXT));
        pDC->FillSolidRect(rc.right - 2, rc.top, 1, rc.Height(), GetColor(COLOR_BTNSHADOW));
        break;
    case DockSideRight:
        pDC->FillSolidRect(rc.left + 1, rc.top, 1, rc.Height(), GetColor(COLOR_BTNHIGHLIGHT));
        break;
    case DockSideTop:
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, GetColor(COLOR_BTNTEXT));
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, GetColor(COLOR_BTNSHADOW));
        break;
    case DockSideBottom:
        pDC->FillSolidRect(rc.left, rc.top + 1, rc.Width(), 1, GetColor(COLOR_BTNHIGHLIGHT));
        break;
    default:
        break;
    }
}

void CXTPDockingPanePaintManager::DrawWindowGradient(CDC* pDC, CRect rc, CWnd* pWnd, CWnd* pWndRef,
                                                     const CXTPPaintManagerColorGradient& grc, BOOL bHorizontal)
{
    if (CXTPColorManager::IsLowResolution(pDC->GetSafeHdc())) {
        pDC->FillSolidRect(rc, grc.clrFirst);
        return;
    }
    if (pWnd == nullptr || pWndRef == nullptr || pWndRef->GetSafeHwnd() == nullptr)
        return;
    CRect rcRef;
    pWndRef->GetWindowRect(&rcRef);
    pWnd->ScreenToClient(&rcRef);

    int nStart = 0;
    int nSpan = 0;
    double t0 = 0;
    double t1 = 0;
    if (bHorizontal) {
        nStart = rcRef.left;
        nSpan = std::max(rcRef.Width(), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    } else {
        nStart = rcRef.top;
        nSpan = rcRef.Height();
    }
    // A reference window without extent leaves nothing to spread over.
    if (nSpan <= 0)
        return;
    t0 = static_cast<double>((bHorizontal ? rc.left : rc.top) - nStart) / nSpan;
    t1 = static_cast<double>((bHorizontal ? rc.right : rc.bottom) - nStart) / nSpan;
    const COLORREF clrFirst = grc.clrFirst;
    const COLORREF clrSecond = grc.clrSecond;
    DAVGetDrawHelpers()->GradientFill(pDC, rc, CXTPDrawHelpers::BlendColors(clrSecond, clrFirst, t0),
                                      CXTPDrawHelpers::BlendColors(clrSecond, clrFirst, t1), bHorizontal);
}

// Captions: pane, icon and title.

CXTPDockingPane* CXTPDockingPanePaintManager::GetSelectedPane(CXTPDockingPaneBase* pNode)
{
    if (pNode == nullptr)
        return nullptr;
    switch (pNode->GetType()) {
    case NodeTypeTabbedContainer:
        return static_cast<CXTPDockingPaneTabbedContainer*>(pNode)->GetActivePane();
    case NodeTypeSidePanel: {
        CXTPDockingPaneTabbedContainer* pContainer =
            static_cast<CXTPDockingPaneSidePanel*>(pNode)->GetTabbedContainer();
        return pContainer != nullptr ? pContainer->GetActivePane() : nullptr;
    }
    case NodeTypeFloatingFrame:
        return static_cast<CXTPDockingPaneMiniWnd*>(pNode)->GetSinglePane();
    default:
        return nullptr;
    }
}

BOOL CXTPDockingPanePaintManager::IsCaptionPaneEnabled(CXTPDockingPaneBase* pNode)
{
    CXTPDockingPane* pPane = GetSelectedPane(pNode);
    return pPane == nullptr || (pPane->GetEnabledState() & 1) != 0;
}

void CXTPDockingPanePaintManager::DrawCaptionIcon(CDC* pDC, CXTPDockingPaneBase* pNode, CRect& rc, BOOL bVertical)
{
    if (!m_bShowCaptionIcons)
        return;
    const CSize szIcon = m_pTabPaintManager->m_szIcon;
    CXTPDockingPane* pPane = GetSelectedPane(pNode);
    if (pPane == nullptr)
        return;
    HICON hIcon = pPane->GetIcon(szIcon.cx);
    if (hIcon == nullptr)
        return;
    CPoint pt;
    if (!bVertical) {
        if (rc.Width() < szIcon.cx)
            return;
        pt = CPoint(rc.left, (rc.top + rc.bottom) / 2 - szIcon.cy / 2);
        rc.left += szIcon.cx + 3;
    } else {
        if (rc.Height() < szIcon.cy)
            return;
        pt = CPoint((rc.left + rc.right) / 2 - szIcon.cy / 2, rc.top);
        rc.top += szIcon.cy + 3;
    }
    if (IsCaptionPaneEnabled(pNode))
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    else
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, szIcon.cx,
                     szIcon.cy, DST_ICON | DSS_DISABLED);
}

int CXTPDockingPanePaintManager::DrawCaptionText(CDC* pDC, const CString& strTitle, CRect rc, BOOL bVertical,
                                                 BOOL bMeasure)
{
    if (strTitle.IsEmpty())
        return 0;
    CXTPFontDC font(pDC, bVertical ? GetVerticalCaptionFont() : GetCaptionFont());
    const CSize sz = pDC->GetTextExtent(strTitle);
    CXTPDCSaveState state(pDC);
    pDC->SetBkMode(TRANSPARENT);

    CString strText = strTitle;
    CRect rcText;
    UINT nFormat = DT_SINGLELINE | DT_NOPREFIX;
    if (!bVertical) {
        if (rc.right < rc.left)
            return 0;
        rcText.left = rc.left;
        rcText.top = rc.top + (rc.Height() - sz.cy) / 2;
        rcText.right = std::min(rc.left + sz.cx, rc.right);
        rcText.bottom = rcText.top + sz.cy;
        nFormat |= DT_VCENTER | DT_END_ELLIPSIS;
    } else {
        if (rc.bottom < rc.top)
            return 0;
        TrimCaptionText(pDC, strText, rc.Height());
        const int x0 = rc.left + (rc.Width() - sz.cy) / 2;
        rcText = CRect(x0 + sz.cy, rc.top, x0, std::min(rc.top + sz.cx, rc.bottom));
    }
    pDC->DrawText(strText, rcText, nFormat);
    if (!bMeasure)
        return 0;
    CRect rcCalc = rcText;
    pDC->DrawText(strText, rcCalc, nFormat | DT_CALCRECT);
    return rcCalc.Width();
}

void CXTPDockingPanePaintManager::TrimCaptionText(CDC* pDC, CString& strTitle, int nWidth)
{
    const int nLength = strTitle.GetLength();
    const CSize sz = pDC->GetTextExtent(strTitle);
    if (nLength == 0 || sz.cx <= nWidth)
        return;
    const CString strDots(L"...");
    const int nLeft = nWidth - pDC->GetTextExtent(strDots).cx;
    if (nLeft <= 0)
        return;
    auto prefixWidth = [&](int n) { return pDC->GetTextExtent(strTitle.Left(n)).cx; };
    const double dAverage = static_cast<double>(sz.cx) / nLength;
    int nCount = std::clamp(static_cast<int>(nLeft / dAverage), 1, nLength);
    if (prefixWidth(nCount) < nLeft) {
        while (nCount < nLength && prefixWidth(nCount + 1) < nLeft)
            nCount++;
    } else {
        while (nCount > 1 && prefixWidth(nCount) > nLeft)
            nCount--;
    }
    strTitle = strTitle.Left(nCount) + strDots;
}

void CXTPDockingPanePaintManager::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int nColor)
{
    CXTPDrawHelpers::DrawLine(pDC, x1, y1, x2, y2, GetColor(nColor));
}

void CXTPDockingPanePaintManager::DrawPixel(CDC* pDC, int x, int y, int nColor)
{
    pDC->SetPixelV(x, y, GetColor(nColor));
}

void CXTPDockingPanePaintManager::FillRectWithBorder(CDC* pDC, CRect rc, int nFill, int nBorder)
{
    pDC->FillSolidRect(rc, GetColor(nFill));
    pDC->Draw3dRect(rc, GetColor(nBorder), GetColor(nBorder));
}
