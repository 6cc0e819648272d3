/*
 * Lays out, paints and resizes a toolbar that hosts a child window under a caption band.
 * CalcLayout turns a stored client size, docked or floating, into the bar's size, records
 * m_nCaptionHeight and places the two caption controls. GetChildRect, PtInBar and ResizeBar rely
 * on that height, so a layout has to run before their results fit the band. An edge drag goes
 * through OnNcHitTest to a hit code, and ResizeBar turns the new rectangle back into a client size
 * and lays out again.
 */
#include "toolkit/commandbars/CXTPDialogBar.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBarInfo.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

IMPLEMENT_SERIAL(CXTPDialogBar, CXTPToolBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPDialogBar, CXTPToolBar)
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

CXTPDpiHelper* Dpi()
{
    return DAVGetDpiHelper();
}

} // namespace

// ---- the caption's controls ------------------------------------------------------------

// Hides the bar; it never starts a group.
class CXTPDialogBar::CControlButtonHide : public CXTPControlButton
{
public:
    CControlButtonHide() { m_dwFlags = 26; }

    void SetBeginGroup(BOOL /*bBeginGroup*/) override {}
    void OnExecute() override
    {
        // The bar is only hidden, not destroyed, so it can be shown again with its state intact.
        if (m_pParent != nullptr && m_pParent->IsKindOf(RUNTIME_CLASS(CXTPToolBar)))
            m_pParent->SetVisible(FALSE);
    }
    void Draw(CDC* pDC) override
    {
        if (m_pParent == nullptr || pDC == nullptr)
            return;
        CXTPPaintManager* pPaintManager = m_pParent->GetPaintManager();
        // The entry background goes first, as the glyph is painted over it.
        pPaintManager->DrawControlEntry(pDC, this);
        DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphClose, m_rcControl,
                                     pPaintManager->GetControlTextColor(this));
    }
};

// The title of the bar; opens the caption popup only when that has controls.
class CXTPDialogBar::CControlCaptionPopup : public CXTPControlPopup
{
public:
    CControlCaptionPopup() { m_dwFlags = 30; }

    BOOL IsPopupEnabled() const { return m_bPopupEnabled; }
    void SetPopupEnabled(BOOL bEnabled) { m_bPopupEnabled = bEnabled; }

    BOOL OnSetPopup(BOOL bPopup) override
    {
        // Only opening is refused. Closing still reaches the base, so a popup that is open when it
        // gets disabled can be closed.
        if (bPopup && !m_bPopupEnabled)
            return FALSE;
        return CXTPControlPopup::OnSetPopup(bPopup);
    }
    // The caption runs across the top of the bar even when the bar is docked vertically, so the
    // orientation passed in is replaced by FALSE.
    void AdjustExcludeRect(CRect& rc, BOOL /*bVertical*/) override { CXTPControlPopup::AdjustExcludeRect(rc, FALSE); }
    void Draw(CDC* pDC) override
    {
        if (m_pParent == nullptr || pDC == nullptr)
            return;
        CXTPPaintManager* pPaintManager = m_pParent->GetPaintManager();
        CXTPFontDC font(pDC, pPaintManager->GetSmCaptionFont());
        const COLORREF clrText = pPaintManager->GetControlTextColor(this);
        CXTPDpiHelper* pDpi = Dpi();
        if (m_bPopupEnabled) {
            pPaintManager->DrawControlEntry(pDC, this);
            // A square as high as the control, set 2 scaled pixels in from the right. At 100%
            // scaling, a control 16 high ending at x = 180 gets its triangle in 162 to 178.
            CRect rcGlyph(m_rcControl.right - pDpi->ScaleX(2) - m_rcControl.Height(), m_rcControl.top,
                          m_rcControl.right - pDpi->ScaleX(2), m_rcControl.bottom);
            DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphTriangleDown, rcGlyph, clrText);
        }
        // The text gives way to the triangle only when there is one: for a right edge of 180 at
        // 100% scaling it ends at 165 with a popup and at 178 without. Longer titles end in an
        // ellipsis.
        CRect rcText(m_rcControl.left + pDpi->ScaleX(2), m_rcControl.top,
                     m_rcControl.right - pDpi->ScaleX(m_bPopupEnabled ? 15 : 2), m_rcControl.bottom);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clrText);
        CString strCaption = GetCaption();
        pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

private:
    BOOL m_bPopupEnabled = FALSE;
};

// Drops below the caption, aligned with its left-bottom corner.
class CXTPDialogBar::CCaptionPopupBar : public CXTPPopupBar
{
public:
    CCaptionPopupBar() { m_popupFlags = davPopupDown; }

    void UpdateLocation() override
    {
        // The base call goes first because the position and flags it leaves are replaced below.
        CXTPPopupBar::UpdateLocation();
        m_ptPopup = CPoint(m_rcExclude.left, m_rcExclude.bottom);
        m_popupFlags = davPopupLeft | davPopupDown;
    }
};

// ---- the bar ----------------------------------------------------------------------------

CXTPDialogBar::CXTPDialogBar()
{
    CXTPDpiHelper* pDpi = Dpi();
    m_rcBorders = CRect(pDpi->ScaleX(3), pDpi->ScaleY(3), pDpi->ScaleX(3), pDpi->ScaleY(3));
    m_szMinTrackRect = CSize(pDpi->ScaleX(50), pDpi->ScaleY(50));
    m_szDockingClient = CSize(pDpi->ScaleX(200), pDpi->ScaleY(200));
    m_szFloatingClient = m_szDockingClient;
    // The bar keeps its own reference to this popup for its whole life, apart from any the caption
    // control holds.
    m_pCaptionPopupBar = new CCaptionPopupBar;
    // This keeps the bar out of the customize dialog's toolbar list, which skips bars that are not
    // customizable.
    m_bCustomizable = FALSE;
}

CXTPDialogBar::~CXTPDialogBar()
{
    // The caption control may hold its own reference; ours goes here.
    if (m_pCaptionPopupBar != nullptr)
        m_pCaptionPopupBar->InternalRelease();
    m_pCaptionPopupBar = nullptr;
}

// Stores the handle without taking ownership: the child is neither reparented, shown nor destroyed
// here. If the bar has no window yet, the child is placed later by OnSize.
void CXTPDialogBar::SetChild(HWND hwndChild)
{
    m_hwndChild = hwndChild;
    if (m_hwndChild != nullptr && m_hWnd != nullptr) {
        const CRect rc = GetChildRect();
        ::SetWindowPos(m_hwndChild, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CXTPDialogBar::SetCaptionVisible(BOOL bVisible)
{
    if (bVisible == m_bCaptionVisible)
        return;
    m_bCaptionVisible = bVisible;
    OnRecalcLayout();
}

void CXTPDialogBar::SetCaption(LPCTSTR lpszCaption)
{
    if (m_strCaption == lpszCaption)
        return;
    m_strCaption = lpszCaption;
    // The caption control holds a copy of the text, which LayoutCaptionControls renews, so a new
    // caption needs a layout and not just a repaint.
    DelayLayout();
}

void CXTPDialogBar::GetCaptionMetrics(int& nHeight, int& nOffset)
{
    // Before the bar has a window, a null window gives the screen's DC, so measuring still works.
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    nOffset = m_rcBorders.top;
    // The gripper call is made with FALSE here for the size it returns; a height of zero or less
    // leads to the font-based height below.
    nHeight = pPaintManager->DrawBarGripper(&dc, this, FALSE).cy;
    if (nHeight > 0)
        return;
    // A theme without a caption band of its own: the caption font's line.
    CXTPFontDC font(&dc, pPaintManager->GetSmCaptionFont());
    TEXTMETRIC tm = {};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    // At 100% scaling a 13 pixel font gives max(19, 22) = 22, and an 18 pixel font gives 24.
    nHeight = std::max(static_cast<int>(tm.tmHeight) + Dpi()->ScaleY(6), Dpi()->ScaleY(22));
}

// Adds borders and caption to the client size, stretches, clamps, then places the caption
// controls. At 100% scaling a 200 by 200 client with 3 pixel borders and a 22 pixel caption gives
// 206 by 228. Stretched horizontally to a length of 800 it becomes 800 by 228.
CSize CXTPDialogBar::CalcLayout(int nLength, DWORD dwMode, CSize szClient)
{
    CSize sz(szClient.cx + m_rcBorders.left + m_rcBorders.right, szClient.cy + m_rcBorders.top + m_rcBorders.bottom);
    int nTextHeight = 0;
    if (m_bCaptionVisible) {
        int nOffset = 0;
        GetCaptionMetrics(nTextHeight, nOffset);
        // This height counts from the top of the bar and includes the top border, 3 + 22 = 25. The
        // size grows by the 22 alone, because the border is already in it.
        m_nCaptionHeight = nOffset + nTextHeight;
        sz.cy += nTextHeight;
    } else {
        m_nCaptionHeight = 0;
    }
    if (dwMode & kModeStretch) {
        if (dwMode & kModeVertDock)
            sz.cy = std::max(static_cast<int>(sz.cy), nLength);
        else
            sz.cx = std::max(static_cast<int>(sz.cx), nLength);
    }
    // The clamp follows the stretch, so the length limits the final size: the width in horizontal
    // mode, otherwise the height.
    if (dwMode & kModeHorz)
        sz.cx = std::min(static_cast<int>(sz.cx), nLength);
    else
        sz.cy = std::min(static_cast<int>(sz.cy), nLength);
    // This must come last, since the controls are placed from the final width and from
    // m_nCaptionHeight.
    LayoutCaptionControls(sz);
    return sz;
}

void CXTPDialogBar::LayoutCaptionControls(CSize szBar)
{
    // Controls of the wrong class under our ids (say from a loaded state) go.
    auto findOrAdd = [this](int nId, auto* pTyped, auto make) {
        // pTyped arrives as a null pointer and serves only to name the wanted class. The make
        // function runs only when no fitting control exists, so repeated layouts reuse the same
        // two controls.
        CXTPControl* pControl = m_pControls->FindControl(nId);
        pTyped = dynamic_cast<decltype(pTyped)>(pControl);
        if (pControl != nullptr && pTyped == nullptr)
            m_pControls->Remove(pControl);
        if (pTyped == nullptr)
            pTyped = static_cast<decltype(pTyped)>(m_pControls->Add(make(), nId, nullptr, -1, TRUE));
        return pTyped;
    };
    CControlButtonHide* pHide =
        findOrAdd(kIdHide, static_cast<CControlButtonHide*>(nullptr), [] { return new CControlButtonHide; });
    CControlCaptionPopup* pCaption = findOrAdd(kIdCaptionPopup, static_cast<CControlCaptionPopup*>(nullptr),
                                               [] { return new CControlCaptionPopup; });
    if (pHide == nullptr || pCaption == nullptr)
        return;

    if (!m_bCaptionVisible) {
        // Only the by-program bit is changed here and below, so other reasons for hiding a control
        // survive.
        pHide->SetHideFlags(pHide->GetHideFlags() | CXTPControl::davHiddenByProgram);
        pCaption->SetHideFlags(pCaption->GetHideFlags() | CXTPControl::davHiddenByProgram);
        return;
    }
    CXTPDpiHelper* pDpi = Dpi();
    const int cxButton = pDpi->ScaleX(16);
    const int cyButton = pDpi->ScaleY(16);
    // Both controls are centred in the band measured from the bar's top: a height of 25 gives a
    // middle of 12, so at 100% scaling they span 4 to 20.
    const int yMiddle = m_nCaptionHeight / 2;

    // xRight is the space left for the caption. In a bar 206 wide with 3 pixel borders at 100%
    // scaling, the hide button takes 187 to 203 and the caption 3 to 187; without the button the
    // caption runs to 203.
    int xRight = szBar.cx - m_rcBorders.right;
    if (m_bCloseable) {
        pHide->SetHideFlags(pHide->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::davHiddenByProgram));
        const int yTop = yMiddle - pDpi->ScaleY(8);
        pHide->SetRect(CRect(xRight - cxButton, yTop, xRight, yTop + cyButton));
        xRight -= cxButton;
    } else {
        pHide->SetHideFlags(pHide->GetHideFlags() | CXTPControl::davHiddenByProgram);
    }

    // The added reference is the control's, separate from the one the destructor releases.
    // Comparing first keeps repeated layouts from adding another each time.
    if (pCaption->GetCommandBar() != m_pCaptionPopupBar) {
        m_pCaptionPopupBar->InternalAddRef();
        pCaption->SetCommandBar(m_pCaptionPopupBar);
    }
    // This is worked out on each layout with a visible caption, so a change to the popup's
    // controls or to m_bCaptionPopup takes effect at the next one.
    pCaption->SetPopupEnabled(m_bCaptionPopup && m_pCaptionPopupBar->GetControlCount() > 0);
    pCaption->SetHideFlags(pCaption->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::davHiddenByProgram));
    const int yTop = yMiddle - cyButton / 2;
    // The max keeps the width from going negative in a bar too narrow for the button.
    pCaption->SetRect(
        CRect(m_rcBorders.left, yTop, std::max(static_cast<int>(m_rcBorders.left), xRight), yTop + cyButton));
    pCaption->SetCaption(GetCaption());
}

CSize CXTPDialogBar::CalcDynamicLayout(int /*nLength*/, DWORD dwMode)
{
    // The requested length is ignored; 32000 is large enough that the clamp in CalcLayout leaves
    // ordinary floating sizes alone.
    return CalcLayout(32000, dwMode, m_szFloatingClient);
}

CSize CXTPDialogBar::CalcDockingLayout(int nLength, DWORD dwMode, int /*nWidth*/)
{
    return CalcLayout(nLength, dwMode, m_szDockingClient);
}

CRect CXTPDialogBar::GetChildRect() const
{
    CRect rc;
    if (m_hWnd != nullptr)
        GetClientRect(&rc);
    rc.DeflateRect(m_rcBorders.left, m_rcBorders.top, m_rcBorders.right, m_rcBorders.bottom);
    // The larger value is taken, not the sum, because the caption height already contains the top
    // border. A 206 by 228 client area with a height of 25 gives (3, 25) to (203, 225), which is
    // the 200 by 200 client again.
    if (m_bCaptionVisible)
        rc.top = std::max(static_cast<int>(rc.top), static_cast<int>(m_nCaptionHeight));
    return rc;
}

BOOL CXTPDialogBar::PtInBar(CPoint ptScreen) const
{
    CRect rc;
    if (!PtInWindowRect(ptScreen, rc))
        return FALSE;
    // With the caption hidden the height is 0, the band is empty and each point in the window
    // gives -2. Both results are nonzero, so callers must compare the value to tell them apart.
    rc.bottom = rc.top + m_nCaptionHeight;
    return rc.PtInRect(ptScreen) ? 1 : -2;
}

BOOL CXTPDialogBar::HasFocusInside() const
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hwndFocus = ::GetFocus();
    if (hwndFocus == nullptr)
        return FALSE;
    if (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus))
        return TRUE;
    // A focused top-level window, such as a dialog opened from the hosted window, is no child of
    // the bar but counts if its direct owner is the bar or lies inside it.
    HWND hwndOwner = ::GetWindow(hwndFocus, GW_OWNER);
    return hwndOwner != nullptr && (hwndOwner == m_hWnd || ::IsChild(m_hWnd, hwndOwner));
}

void CXTPDialogBar::OnIdleUpdateCmdUI(BOOL bDisableIfNoHandler, BOOL bShow)
{
    const BOOL bActive = HasFocusInside();
    // Focus is polled at idle time, and the bar is repainted only when the answer changes.
    if (bActive != m_bActive) {
        m_bActive = bActive;
        Redraw(nullptr, FALSE);
    }
    CXTPToolBar::OnIdleUpdateCmdUI(bDisableIfNoHandler, bShow);
}

void CXTPDialogBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    // Copying onto itself would empty the popup's controls before they could be cloned.
    if (pCommandBar == this)
        return;
    CXTPToolBar::Copy(pCommandBar, bRecursive);
    const CXTPDialogBar* pSource = dynamic_cast<const CXTPDialogBar*>(pCommandBar);
    if (pSource == nullptr)
        return;
    // The hosted window is not copied, as one window cannot sit in two bars; the caption height is
    // left for the next layout to compute.
    m_rcBorders = pSource->m_rcBorders;
    m_bResizable = pSource->m_bResizable;
    m_szMinTrackRect = pSource->m_szMinTrackRect;
    m_bCaptionVisible = pSource->m_bCaptionVisible;
    m_bCaptionPopup = pSource->m_bCaptionPopup;
    m_szDockingClient = pSource->m_szDockingClient;
    m_szFloatingClient = pSource->m_szFloatingClient;
    m_strCaption = pSource->m_strCaption;
    // The old controls go first, so that the copy replaces them and does not append.
    m_pCaptionPopupBar->GetControls()->RemoveAll();
    for (int i = 0; i < pSource->m_pCaptionPopupBar->GetControlCount(); i++)
        m_pCaptionPopupBar->GetControls()->AddClone(pSource->m_pCaptionPopupBar->GetControl(i), -1, bRecursive);
}

void CXTPDialogBar::FillStateRecord(CToolBarInfo* pInfo)
{
    CXTPToolBar::FillStateRecord(pInfo);
    if (pInfo == nullptr)
        return;
    pInfo->m_szDockingClient = m_szDockingClient;
    pInfo->m_szFloatingClient = m_szFloatingClient;
}

void CXTPDialogBar::ApplyStateRecord(CToolBarInfo* pInfo)
{
    // A record of another kind of bar leaves the current sizes alone. The sizes are set before the
    // base call, so a layout made during it already uses them.
    if (pInfo != nullptr && pInfo->m_bDialogBar) {
        m_szDockingClient = pInfo->m_szDockingClient;
        m_szFloatingClient = pInfo->m_szFloatingClient;
    }
    CXTPToolBar::ApplyStateRecord(pInfo);
}

// ---- messages ---------------------------------------------------------------------------

void CXTPDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The bar does not own the child, which may have been destroyed while its handle is still
    // stored, hence the IsWindow test.
    if (m_hwndChild != nullptr && ::IsWindow(m_hwndChild)) {
        const CRect rc = GetChildRect();
        ::SetWindowPos(m_hwndChild, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(m_hwndChild, nullptr, TRUE);
    }
}

LRESULT CXTPDialogBar::OnNcHitTest(CPoint point)
{
    if (!m_bResizable)
        return CXTPToolBar::OnNcHitTest(point);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcInner = rcWindow;
    // The resize edge is a strip 3 scaled pixels wide: at 100% scaling, in a window 206 wide,
    // offsets 0 to 2 are the left edge and 203 to 205 the right.
    rcInner.DeflateRect(Dpi()->ScaleX(3), Dpi()->ScaleY(3));
    if (rcInner.PtInRect(point) || !rcWindow.PtInRect(point))
        return CXTPCommandBar::OnNcHitTest(point);

    const BOOL bLeft = point.x < rcInner.left;
    const BOOL bRight = point.x >= rcInner.right;
    const BOOL bTop = point.y < rcInner.top;
    const BOOL bBottom = point.y >= rcInner.bottom;
    if (m_barPosition == xtpBarFloating) {
        if (bTop)
            return bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP;
        if (bBottom)
            return bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM;
        // The point is in the strip but neither at the top nor at the bottom, so it must be at the
        // left or right.
        return bLeft ? HTLEFT : HTRIGHT;
    }
    const BOOL bStretched = (m_dwFlags & 0x40) != 0;
    // A docked bar gives no corner codes. A bar at the bottom resizes by its top edge, while
    // others use the bottom edge unless they are stretched along a side or in a popup. A stretched
    // bar at the top therefore offers only its bottom edge.
    if (m_barPosition == xtpBarBottom) {
        if (bTop)
            return HTTOP;
    } else if (bBottom && !(bStretched && (m_barPosition == xtpBarLeft || m_barPosition == xtpBarRight ||
                                           m_barPosition == xtpBarPopup))) {
        return HTBOTTOM;
    }
    // In the same way a bar on the right resizes by its left edge, while others use the right edge
    // unless stretched along the top or bottom. The vertical test came first, so it wins where two
    // edges meet.
    if (m_barPosition == xtpBarRight) {
        if (bLeft)
            return HTLEFT;
    } else if (bRight && !(bStretched && (m_barPosition == xtpBarTop || m_barPosition == xtpBarBottom))) {
        return HTRIGHT;
    }
    return CXTPCommandBar::OnNcHitTest(point);
}

void CXTPDialogBar::ResizeBar(const CRect& rc, int nHitTest)
{
    // A rectangle below the minimum in either direction is ignored as a whole, not clamped, so the
    // bar keeps its last size.
    if (rc.Width() < m_szMinTrackRect.cx || rc.Height() < m_szMinTrackRect.cy)
        return;
    const int cxMargin = m_rcBorders.left + m_rcBorders.right;
    // These margins mirror GetChildRect. With 3 pixel borders and a caption height of 25, a 206 by
    // 228 rectangle yields a 200 by 200 client, which CalcLayout turns back into 206 by 228.
    const int cyMargin = m_rcBorders.bottom + (m_bCaptionVisible ? std::max(static_cast<int>(m_rcBorders.top),
                                                                            static_cast<int>(m_nCaptionHeight))
                                                                 : m_rcBorders.top);
    const CSize szClient(rc.Width() - cxMargin, rc.Height() - cyMargin);
    if (m_barPosition == xtpBarFloating) {
        m_szFloatingClient = szClient;
        // The layout call also moves the caption controls to the new width; its result, not the
        // dragged rectangle, sizes the window.
        const CSize sz = CalcDynamicLayout(-1, 0x46);
        if (m_hWnd != nullptr) {
            ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            Redraw(nullptr, FALSE);
        }
        return;
    }
    // Only the dragged dimension is stored. The other may come from stretching: dragging the
    // bottom edge of a bar stretched to 800 must not replace its stored width of 200.
    if (nHitTest == HTLEFT || nHitTest == HTRIGHT)
        m_szDockingClient.cx = szClient.cx;
    else
        m_szDockingClient.cy = szClient.cy;
    OnRecalcLayout();
}
