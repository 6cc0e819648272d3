/*
 * Keeps one toolbar window usable in two forms, docked at an edge or floating as a popup, and lays
 * out its controls for each. m_barPosition picks the path: OnRecalcLayout sizes a floating bar
 * itself through CalcDynamicLayout, but hands a docked one to the command bars object or, without
 * one, to the site through WM_SIZE. Both layouts first flag the expand and close buttons as
 * hidden, measure the ordinary controls, then place the buttons that apply. m_pDockContext runs
 * the drags and is null for a bar made by CreateToolBar, which several handlers test. LoadToolBar
 * takes the control snapshot that Reset and FillCustomizePopup work from.
 */
#include "toolkit/commandbars/CXTPToolBar.h"

#include <algorithm>

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxSizeParentParams.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "toolkit/commandbars/CControlButtonCustomize.h"
#include "toolkit/commandbars/CControlButtonExpand.h"
#include "toolkit/commandbars/CControlButtonHide.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPDockContext.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_SERIAL(CXTPToolBar, CXTPCommandBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPToolBar, CXTPCommandBar)
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_NCACTIVATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

const wchar_t kToolBarClass[] = L"DAVToolBar";

} // namespace

// Registers the window class here, so it exists before CreateBarWindow or CreateToolBar asks for a
// window of it.
CXTPToolBar::CXTPToolBar()
{
    m_bCloseable = TRUE;
    m_dwFlags =
        davFlagAlignTop | davFlagAlignBottom | davFlagAlignLeft | davFlagAlignRight | davFlagFloating | davFlagHideWrap;
    // The bar owns its dock context: the destructor deletes it, unless CreateToolBar has already
    // done so and left the pointer null.
    m_pDockContext = new CXTPDockContext(this);
    CXTPDrawHelpers::RegisterWndClass(::GetModuleHandleW(nullptr), kToolBarClass, CS_DBLCLKS);
}

CXTPToolBar::~CXTPToolBar()
{
    delete m_pDockContext;
}

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // The id is kept because Reset reloads from it when there is no snapshot, and refuses to run
    // while it is 0.
    m_nBarID = nIDResource;
    if (!CXTPCommandBar::LoadToolBar(nIDResource, bLoadIcons))
        return FALSE;
    // The snapshot has to be taken right after a successful load, while the list still holds just
    // what the resource gave.
    m_pControls->CreateOriginalControls();
    return TRUE;
}

BOOL CXTPToolBar::CreateBarWindow(CWnd* pParent, BOOL bFloating)
{
    // The window is made once. Later calls skip this block and only switch the existing window
    // between its floating and docked styles.
    if (m_hWnd == nullptr) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        // The window starts at the last floating position with an empty size; a later layout gives
        // it its real extent.
        const CPoint pt =
            m_pDockContext != nullptr ? m_pDockContext->m_ptMRUFloatPos : CPoint(pDpi->ScaleX(100), pDpi->ScaleY(100));
        CXTPCommandBars* pCommandBars = GetCommandBars();
        const DWORD dwExStyle = pCommandBars != nullptr && pCommandBars->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
        if (!CreateWindowOfClass(kToolBarClass, dwExStyle, bFloating ? kStyleFloating : kStyleDocked,
                                 CRect(pt, CSize(0, 0)), pParent, 0))
            return FALSE;
        SetDlgCtrlID(0);
        ::ShowWindow(m_hWnd, SW_SHOWNA);
    }
    if (bFloating) {
        // Windows expects a window to be detached from its parent before WS_CHILD is swapped for
        // WS_POPUP, so SetParent comes before ModifyStyle. The frame then becomes the owner, which
        // keeps the popup above it and minimizes it along with it.
        CWnd::SetParent(nullptr);
        ModifyStyle(WS_CHILD, WS_POPUP | kSyncActive);
        CWnd::SetOwner(pParent);
        // A topmost owner needs a topmost popup. SWP_NOOWNERZORDER leaves the owner's own place in
        // the order alone.
        if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_TOPMOST))
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    } else {
        // This branch changes only the style bits. An existing window is not given a new parent
        // here, and its kSyncActive bit stays set.
        ModifyStyle(WS_POPUP, WS_CHILD);
    }
    return TRUE;
}

// Passes the request to the command bars object, which does the docking or floating. Returns FALSE
// without one, and for a position that is neither an edge nor floating.
BOOL CXTPToolBar::SetPosition(int nPosition)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return FALSE;
    if (nPosition >= xtpBarTop && nPosition <= xtpBarRight)
        return pCommandBars->DockCommandBar(this, nPosition);
    if (nPosition == xtpBarFloating)
        return pCommandBars->FloatCommandBar(this);
    return FALSE;
}

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    // Brings the argument to 0 or 1, so that a caller passing 2 for a bar already visible still
    // compares equal and returns early.
    bVisible = bVisible != FALSE;
    if (bVisible == m_bVisible)
        return;
    m_bVisible = bVisible;
    if (!bVisible)
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, bVisible ? SW_SHOWNA : SW_HIDE);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // m_bVisible must already be set here, because OnRecalcLayout returns at once for a hidden
    // bar. For the same reason a docked bar being hidden asks for the frame layout directly, so
    // that the others can take up its space.
    if (bVisible) {
        OnRecalcLayout();
    } else if (m_barPosition >= xtpBarTop && m_barPosition <= xtpBarRight) {
        if (pCommandBars != nullptr) {
            pCommandBars->RecalcFrameLayout(FALSE);
        } else if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
            CRect rc;
            pSite->GetClientRect(&rc);
            // With no command bars object, a WM_SIZE carrying the site's present client size makes
            // it lay itself out again. The method returns here because the notification and the
            // dirty flag below both need that object.
            pSite->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
            return;
        }
    }
    if (pCommandBars == nullptr)
        return;
    if (CWnd* pSite = pCommandBars->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_TOOLBARVISIBLECHANGED, reinterpret_cast<WPARAM>(this), bVisible);
    pCommandBars->GetCommandBarsOptions()->bDirtyState = TRUE;
    // A torn-off bar does not outlive being hidden. The removal comes last, and nothing touches
    // the bar after it.
    if (!bVisible && m_bTearOff)
        pCommandBars->Remove(this);
}

// Hides or restores the bar without the layout, notification and dirty flag that SetVisible
// brings. Repeating the same request does nothing, so a second hide cannot overwrite the saved
// visibility.
void CXTPToolBar::SetTemporaryHidden(BOOL bHidden)
{
    bHidden = bHidden != FALSE;
    if (bHidden == m_bTemporaryHidden)
        return;
    m_bTemporaryHidden = bHidden;
    if (bHidden) {
        // Remembers whether the bar was showing. A bar the user had already hidden saves 0 and so
        // stays hidden when the temporary hiding ends.
        m_bSavedVisible = m_bVisible;
        if (m_bVisible) {
            m_bVisible = FALSE;
            if (m_hWnd != nullptr)
                ::ShowWindow(m_hWnd, SW_HIDE);
        }
    } else if (m_bSavedVisible) {
        m_bVisible = TRUE;
        if (m_hWnd != nullptr)
            ::ShowWindow(m_hWnd, SW_SHOWNA);
        if (m_barType == xtpBarTypeMenuBar) {
            if (CFrameWnd* pFrame = GetFrameSite())
                pFrame->DrawMenuBar();
        }
    }
}

void CXTPToolBar::OnRecalcLayout()
{
    if (!m_bVisible || m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    // The frame layout and the WM_SIZE sent below can lead back into this method before they
    // return; the flag makes such a nested call return at once.
    m_bInRecalcLayout = TRUE;
    if (m_barPosition == xtpBarFloating) {
        // 0x46 is kModeCommit (0x40) plus kModeMRUWidth (0x04) plus kModeHorz (0x02), so this pass
        // also clears a pending layout flag.
        const CSize sz = CalcDynamicLayout(-1, 0x46);
        // Only the size is applied, as SWP_NOMOVE makes the coordinates irrelevant. An empty
        // result leaves the window as it is.
        if (sz.cx > 0 && sz.cy > 0) {
            CRect rc;
            GetWindowRect(&rc);
            ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
    } else if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        pCommandBars->RecalcFrameLayout(FALSE);
    } else if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        CRect rc;
        pSite->GetClientRect(&rc);
        pSite->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
    }
    m_bInRecalcLayout = FALSE;
    Redraw(nullptr, FALSE);
}

void CXTPToolBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == this)
        return;
    CXTPCommandBar::Copy(pCommandBar, bRecursive);
    // The fields below exist only in a toolbar, so any other kind of bar contributes just what the
    // base class copies.
    if (pCommandBar == nullptr || !pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPToolBar)))
        return;
    const CXTPToolBar* pSource = static_cast<const CXTPToolBar*>(pCommandBar);
    m_bBuiltIn = pSource->m_bBuiltIn;
    m_bTearOff = pSource->m_bTearOff;
    m_bCloseable = pSource->m_bCloseable;
    m_bContextMenuPresent = pSource->m_bContextMenuPresent;
    m_bCustomizeDialogPresent = pSource->m_bCustomizeDialogPresent;
}

BOOL CXTPToolBar::CreateToolBar(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    // The low 16 bits and bit 22 are bar styles kept in m_dwStyle, and the rest go to the window.
    // For example 0x50002800 splits into 0x2800 for the bar and 0x50000000 for the window. Since
    // bit 0x100 is among those held back, OnFloatStatus ignores such a bar.
    m_dwStyle = dwStyle & 0x40FFFF;
    const DWORD dwWindowStyle =
        (dwStyle & ~static_cast<DWORD>(0x40FFFF)) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (!CreateWindowOfClass(kToolBarClass, 0, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    m_barPosition = xtpBarTop;
    // A null dock context marks a plain child toolbar: no border resizing, no dragging or docking
    // by double-click, and Tab moves on to the next dialog control. The pointer must be cleared
    // because the destructor deletes it again.
    delete m_pDockContext;
    m_pDockContext = nullptr;
    // Clears the low six flag bits. OnLButtonDown and OnSetCursor require one of the low five
    // before they offer a drag.
    m_dwFlags &= ~static_cast<DWORD>(0x3F);
    return TRUE;
}

CRect CXTPToolBar::GetBorders()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The floating border is 3 scaled units on each side, the same width that OnNcHitTest treats
    // as the resizing edge. The two must change together.
    if (m_barPosition == xtpBarFloating)
        return CRect(pDpi->ScaleX(3), pDpi->ScaleY(3), pDpi->ScaleX(3), pDpi->ScaleY(3));
    CRect rc = CXTPCommandBar::GetBorders();
    if (HasGripper() && m_barPosition != xtpBarNone) {
        // The null device context means nothing is drawn; only the returned size is used, to start
        // the controls after the gripper.
        const CSize szGripper = GetPaintManager()->DrawBarGripper(nullptr, this, FALSE);
        rc.left += szGripper.cx;
        rc.top += szGripper.cy;
    }
    return rc;
}

// Hiding takes the button out of the control list. Showing only sets the flag, and the next layout
// creates the button through FindOrAddSpecial.
void CXTPToolBar::ShowExpandButton(BOOL bShow)
{
    m_bShowExpandButton = bShow;
    if (!bShow) {
        if (CXTPControl* pExpand = m_pControls->FindControl(CControlButtonExpand::kId);
            pExpand != nullptr && pExpand->IsKindOf(RUNTIME_CLASS(CControlButtonExpand)))
            m_pControls->Remove(pExpand);
    }
}

// Returns the bar's button of this class and id, moving it back to the end if ordinary controls
// have been added after it, or creating it if missing. The result can be null, so callers test it.
CXTPControl* CXTPToolBar::FindOrAddSpecial(CRuntimeClass* pClass, int nId)
{
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetID() != nId || !pControl->IsKindOf(pClass))
            continue;
        // Controls added later go before it: it stays at the end of the bar.
        BOOL bLast = TRUE;
        // Only temporary controls with ids from the expand button's to the close button's may
        // follow. If the bar ends with expand then close, expand still counts as last; without
        // this allowance the two would trade places on each layout.
        for (int j = i + 1; j < GetControlCount(); j++)
            bLast &= GetControl(j)->IsTemporary() && GetControl(j)->GetID() >= CControlButtonExpand::kId &&
                     GetControl(j)->GetID() <= CControlButtonHide::kId;
        if (bLast)
            return pControl;
        // The extra reference keeps the control alive between its removal from the list and its
        // return at the end.
        pControl->InternalAddRef();
        m_pControls->Remove(pControl);
        return m_pControls->Add(pControl, nId, nullptr, -1, TRUE);
    }
    CXTPControl* pControl = static_cast<CXTPControl*>(pClass->CreateObject());
    if (pControl == nullptr || m_pControls->Add(pControl, nId, nullptr, -1, TRUE) == nullptr)
        return nullptr;
    // The glyph buttons take only their tooltip from the id's string.
    pControl->SetCaption(L"");
    return pControl;
}

// Measures a docked bar and, with kModeCommit, also stores the expand button's place. Room for
// that button is reserved from the start if the options always show it; otherwise a first pass
// runs without it, and a second one follows only if a committed layout left some control without
// room.
CSize CXTPToolBar::CalcDockingLayout(int nLength, DWORD dwMode, int nWidth)
{
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetBarFont(this));
    CRect rcBorder = GetBorders();

    // The close button belongs to the floating layout, so a docked bar hides it by flag and keeps
    // it in the list for the next time it floats.
    if (CXTPControl* pHide = m_pControls->FindControl(CControlButtonHide::kId))
        pHide->SetHideFlags(pHide->GetHideFlags() | CXTPControl::davHiddenByProgram);
    CXTPControl* pExpand = nullptr;
    if (m_bShowExpandButton) {
        pExpand = FindOrAddSpecial(RUNTIME_CLASS(CControlButtonExpand), CControlButtonExpand::kId);
        // Hidden while measuring, so that the button is not laid out among the ordinary controls.
        // The flag comes off below if the strip is reserved.
        if (pExpand != nullptr)
            pExpand->SetHideFlags(pExpand->GetHideFlags() | CXTPControl::davHiddenByProgram);
    }

    CXTPCommandBars* pCommandBars = GetCommandBars();
    const BOOL bAlways = pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways;
    const BOOL bHorz = (dwMode & kModeHorzDock) != 0;
    CSize sz;
    BOOL bReserve = bAlways && pExpand != nullptr;
    if (!bReserve) {
        sz = m_pControls->CalcDynamicSize(&dc, nLength, dwMode, rcBorder, nWidth);
        if (!(dwMode & kModeCommit)) {
            if (m_pControls->GetVisibleCount(FALSE) > 1) {
                // A length of 1 forces the smallest layout, and the stretch bit is dropped so that
                // it cannot widen the result. A measuring pass then reports at least that minimum
                // plus the button: with a minimum of 40 and no scaling, a horizontal bar reports
                // 51 or more.
                const CSize szMin = m_pControls->CalcDynamicSize(&dc, 1, dwMode & ~kModeStretch, rcBorder, nWidth);
                CXTPDpiHelper* pDpi = DAVGetDpiHelper();
                if (bHorz)
                    sz.cx = std::max(static_cast<int>(sz.cx),
                                     static_cast<int>(szMin.cx) + pDpi->ScaleX(kExpandButtonExtent));
                else
                    sz.cy = std::max(static_cast<int>(sz.cy),
                                     static_cast<int>(szMin.cy) + pDpi->ScaleY(kExpandButtonExtent));
            }
        } else {
            BOOL bHidden = FALSE;
            // The committed pass flags each control that did not fit. One is enough to call for
            // the expand button.
            for (int i = 0; i < GetControlCount(); i++)
                bHidden |= (GetControl(i)->GetHideFlags() & CXTPControl::davHiddenNoRoom) != 0;
            bReserve = bHidden && pExpand != nullptr;
        }
    }
    if (bReserve) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        if (bHorz)
            rcBorder.right += pDpi->ScaleX(kExpandButtonExtent);
        else
            rcBorder.bottom += pDpi->ScaleY(kExpandButtonExtent);
        // Measures again with the larger border, because the strip takes length away from the
        // ordinary controls and may push more of them out.
        sz = m_pControls->CalcDynamicSize(&dc, nLength, dwMode, rcBorder, nWidth);
        // Both flags must go: the first was set above, and the second would also keep the button
        // from showing.
        pExpand->SetHideFlags(pExpand->GetHideFlags() &
                              ~static_cast<DWORD>(CXTPControl::davHiddenByProgram | CXTPControl::davHiddenNoRoom));
        // The expand button fills the reserved strip at the end of the bar.
        CXTPDpiHelper* pDpiHelper = DAVGetDpiHelper();
        // With a right border of 2 and no scaling, the reserved border is 13. A bar 200 wide then
        // gets its button from 187 to 198, leaving the original 2 at the end.
        CRect rcExpand = bHorz ? CRect(sz.cx - rcBorder.right, 0,
                                       sz.cx - rcBorder.right + pDpiHelper->ScaleX(kExpandButtonExtent), sz.cy)
                               : CRect(0, sz.cy - rcBorder.bottom, sz.cx,
                                       sz.cy - rcBorder.bottom + pDpiHelper->ScaleY(kExpandButtonExtent));
        if (dwMode & kModeCommit)
            pExpand->SetRect(rcExpand);
    }
    // A committed layout satisfies a pending request, so the flag is cleared and the bar
    // repainted. A measuring pass leaves the request standing.
    if ((dwMode & kModeCommit) && (m_nPendingFlags & xtpPendingLayout)) {
        m_nPendingFlags &= ~static_cast<UINT>(xtpPendingLayout);
        Redraw(nullptr, FALSE);
    }
    // The bar font must be deselected before the device context goes away at the end of the
    // method.
    dc.SelectObject(pOldFont);
    return sz;
}

// Measures a floating bar, with its caption counted as part of the top border, and sets the close
// and expand buttons into that caption from the right.
CSize CXTPToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetBarFont(this));
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The caption height h is also the side of the square caption buttons. With h of 16 and no
    // scaling, the buttons span 3 to 19 vertically and the controls start at 3 + 1 + 16 = 20.
    const int h = GetPaintManager()->MeasureFloatingCaption(this).cy;
    CRect rcBorder = GetBorders();
    rcBorder.top += pDpi->ScaleY(1) + h;

    CXTPControl* pHide = nullptr;
    if (m_bCloseable) {
        pHide = FindOrAddSpecial(RUNTIME_CLASS(CControlButtonHide), CControlButtonHide::kId);
        if (pHide != nullptr)
            pHide->SetHideFlags(pHide->GetHideFlags() | CXTPControl::davHiddenByProgram);
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPControl* pExpand = nullptr;
    if (m_bShowExpandButton && pCommandBars != nullptr) {
        pExpand = FindOrAddSpecial(RUNTIME_CLASS(CControlButtonExpand), CControlButtonExpand::kId);
        if (pExpand != nullptr)
            pExpand->SetHideFlags(pExpand->GetHideFlags() | CXTPControl::davHiddenByProgram);
    }

    CSize sz;
    if (m_barType == xtpBarTypePopup) {
        UpdateShortcuts();
        sz = m_pControls->CalcPopupSize(&dc, 0, 0, rcBorder);
    } else {
        sz = m_pControls->CalcDynamicSize(&dc, nLength, dwMode, rcBorder);
    }

    // Works leftwards from the inner right edge. With a width of 200, h of 16 and no scaling, x
    // starts at 197, the close button takes 181 to 197 and the expand button 165 to 181. Without a
    // close button, expand takes the first place.
    int x = sz.cx - pDpi->ScaleX(3);
    const int y = pDpi->ScaleY(3);
    if (pHide != nullptr) {
        pHide->SetHideFlags(pHide->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::davHiddenByProgram));
        pHide->SetRect(CRect(x - h, y, x, y + h));
        x -= h;
    }
    const BOOL bAlways = pCommandBars == nullptr || pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways;
    // The expand button keeps its hidden flag if it would reach the left edge of the bar or if the
    // options do not always show it.
    if (pExpand != nullptr && x - h > 0 && bAlways) {
        pExpand->SetWrap(TRUE);
        pExpand->SetHideFlags(pExpand->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::davHiddenByProgram));
        pExpand->SetRect(CRect(x - h, y, x, y + h));
    }
    if ((dwMode & kModeCommit) && (m_nPendingFlags & xtpPendingLayout)) {
        m_nPendingFlags &= ~static_cast<UINT>(xtpPendingLayout);
        Redraw(nullptr, FALSE);
    }
    dc.SelectObject(pOldFont);
    return sz;
}

// Puts back the original controls of a built-in, customizable bar that has a resource id; any
// other bar is left alone. With bAsk, anything but OK cancels before a control is touched.
void CXTPToolBar::Reset(BOOL bAsk)
{
    if (!m_bBuiltIn || m_nBarID == 0 || !IsCustomizable())
        return;
    if (bAsk) {
        CString strFormat = DAVGetResourceManager()->LoadString(kIdResetQuestion);
        CString strText;
        // The loaded string serves as the format, and the bar's title is put into it.
        strText.Format(strFormat.GetString(), m_strTitle.GetString());
        CWnd* pSite = GetSite();
        if (AfxMessageBoxOwned(pSite != nullptr ? pSite->GetSafeHwnd() : nullptr, strText.GetString(), nullptr,
                               MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return;
    }
    if (CXTPOriginalControls* pOriginal = m_pControls->GetOriginalControls()) {
        // Holds the snapshot for as long as the live list is emptied and refilled from it.
        pOriginal->InternalAddRef();
        m_pControls->RemoveAll();
        for (int i = 0; i < pOriginal->GetCount(); i++) {
            CXTPControl* pControl = pOriginal->GetAt(i);
            // Temporary controls are skipped because the layout adds its own expand and close
            // buttons. The others are cloned, so later changes to the bar do not alter the
            // snapshot.
            if (!pControl->IsTemporary())
                m_pControls->AddClone(pControl, -1, TRUE);
        }
        pOriginal->InternalRelease();
    } else {
        m_pControls->RemoveAll();
        // Calls the base version on purpose: the override would also take a new snapshot.
        CXTPCommandBar::LoadToolBar(m_nBarID, FALSE);
    }
    if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_COMMANDBARRESET, 0, reinterpret_cast<LPARAM>(this));
    OnIdleUpdateCmdUI(TRUE, TRUE);
    OnRecalcLayout();
}

BOOL CXTPToolBar::ShouldSaveControls() const
{
    if (!IsCustomizable())
        return FALSE;
    return m_pControls->IsChanged();
}

int CXTPToolBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    // In a plain toolbar, Tab and Shift+Tab move the focus to the neighbouring dialog control.
    // GetNextDlgTabItem can return the bar itself if there is no other tab stop; the key then goes
    // to the base class.
    if (m_pDockContext == nullptr && nChar == VK_TAB) {
        HWND hParent = ::GetParent(m_hWnd);
        if (hParent != nullptr) {
            const BOOL bPrevious = ::GetKeyState(VK_SHIFT) < 0;
            HWND hNext = ::GetNextDlgTabItem(hParent, m_hWnd, bPrevious);
            if (hNext != nullptr && hNext != m_hWnd) {
                ::SetFocus(hNext);
                SetTrackingMode(davTrackingNone, TRUE, FALSE);
                return 1;
            }
        }
    }
    return CXTPCommandBar::OnHookKeyDown(nChar, lParam);
}

// ---- mouse and frame layout -----------------------------------------------------

LRESULT CXTPToolBar::OnNcHitTest(CPoint point)
{
    // The top and bottom edges are tested first, so a corner counts as one of them and never as a
    // diagonal. OnNcLButtonDown turns these codes into a resize.
    if (m_barPosition == xtpBarFloating && m_barType != xtpBarTypePopup) {
        CRect rc;
        GetWindowRect(&rc);
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        rc.DeflateRect(pDpi->ScaleX(3), pDpi->ScaleY(3));
        if (point.y < rc.top)
            return HTTOP;
        if (point.y >= rc.bottom)
            return HTBOTTOM;
        if (point.x < rc.left)
            return HTLEFT;
        if (point.x >= rc.right)
            return HTRIGHT;
    }
    return CXTPCommandBar::OnNcHitTest(point);
}

void CXTPToolBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_pDockContext != nullptr && nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT) {
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ClosePopups();
        m_pDockContext->StartResize(static_cast<int>(nHitTest), point);
        return;
    }
    CXTPCommandBar::OnNcLButtonDown(nHitTest, point);
}

void CXTPToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_barPosition == xtpBarFloating)
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (HitTestControl(point) != nullptr) {
        CXTPCommandBar::OnLButtonDown(nFlags, point);
        return;
    }
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    if (m_pDockContext != nullptr && (m_dwFlags & 0x1F) != 0) {
        // The hit test above needs client coordinates and the dock context takes screen ones, so
        // the point is converted only after the test.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
    }
}

void CXTPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double-click on an empty part of the bar switches it between docked and floating; on a
    // control it goes to the base class.
    if (HitTestControl(point) == nullptr && m_pDockContext != nullptr) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CXTPCommandBar::OnLButtonDblClk(nFlags, point);
}

CRect CXTPToolBar::GripperBand()
{
    CRect rc;
    GetClientRect(&rc);
    const CSize szGripper = GetPaintManager()->DrawBarGripper(nullptr, this, FALSE);
    // Takes the base class borders, since this class's GetBorders already includes the gripper and
    // would count it twice. A gripper 7 wide and a border of 2 give a band of 9.
    const CRect rcBorder = CXTPCommandBar::GetBorders();
    if (m_barPosition == xtpBarTop || m_barPosition == xtpBarBottom)
        rc.right = rc.left + szGripper.cx + rcBorder.left;
    else
        rc.bottom = rc.top + szGripper.cy + rcBorder.top;
    return rc;
}

BOOL CXTPToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_barPosition >= xtpBarTop && m_barPosition <= xtpBarRight && HasGripper() && m_pDockContext != nullptr &&
        (m_dwFlags & 0x1F) != 0) {
        POINT pt = {};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (GripperBand().PtInRect(pt)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
            return TRUE;
        }
    }
    return CXTPCommandBar::OnSetCursor(pWnd, nHitTest, message);
}

int CXTPToolBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // Clicking a floating bar must not take activation from the frame.
    if (m_barPosition == xtpBarFloating || IsCustomizeMode())
        return MA_NOACTIVATE;
    return CXTPCommandBar::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// Answers the frame's request for bars to claim their space: the bar takes a strip off the top of
// the rectangle, and the next one finds what is left.
LRESULT CXTPToolBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    DWORD dwMode = kModeCommit | kModeHorzDock | kModeHorz;
    if (m_dwFlags & davFlagStretched)
        dwMode |= kModeStretch;
    if (m_dwFlags & davFlagHideWrap)
        dwMode |= kModeHideWrap;
    // A null hDWP means the frame is only asking for sizes, so nothing may be committed or moved.
    if (pLayout->hDWP == nullptr)
        dwMode &= ~static_cast<DWORD>(kModeCommit);
    CRect rc(pLayout->rect);
    CSize sz = CalcDockingLayout(rc.Width(), dwMode);
    sz.cx = std::min(static_cast<int>(sz.cx), rc.Width());
    sz.cy = std::min(static_cast<int>(sz.cy), rc.Height());
    // A bar 26 high in an area 400 high adds 26 to the total height and leaves 374 below it.
    // Widths do not add up: the widest bar counts.
    pLayout->sizeTotal.cy += sz.cy;
    pLayout->sizeTotal.cx = std::max(static_cast<int>(pLayout->sizeTotal.cx), static_cast<int>(sz.cx));
    pLayout->rect.top += sz.cy;
    if (pLayout->hDWP != nullptr) {
        // rc was copied before rect.top was moved, so the bar lands on the strip it has just
        // claimed.
        const CRect rcBar(rc.TopLeft(), sz);
        AfxRepositionWindow(pLayout, m_hWnd, &rcBar);
    }
    Redraw(nullptr, FALSE);
    return 0;
}

// ---- add-or-remove list ----------------------------------------------------------

void CXTPToolBar::FillCustomizePopup(CXTPCommandBar* pPopup)
{
    if (pPopup == nullptr)
        return;
    CXTPOriginalControls* pOriginal = m_pControls->GetOriginalControls();
    // Controls the user hid are listed again from the snapshot below.
    for (int i = GetControlCount() - 1; i >= 0; i--) {
        // Going backwards keeps the indexes still to be visited valid. The selected and open
        // indexes follow each removal: with i = 3, a selection of 5 becomes 4 and a selection of 3
        // becomes -1.
        if (GetControl(i)->GetHideFlags() & CXTPControl::davHiddenByUser) {
            if (m_nSelected >= i)
                m_nSelected = m_nSelected == i ? -1 : m_nSelected - 1;
            if (m_nPopuped >= i)
                m_nPopuped = m_nPopuped == i ? -1 : m_nPopuped - 1;
            m_pControls->RemoveAt(i);
        }
    }
    // Controls match if both id and type agree, and the first match wins. Returns -1 if there is
    // none.
    auto findIn = [](CXTPControls* pControls, CXTPControl* pControl) {
        for (int i = 0; i < pControls->GetCount(); i++) {
            CXTPControl* p = pControls->GetAt(i);
            if (p->GetID() == pControl->GetID() && p->GetType() == pControl->GetType())
                return i;
        }
        return -1;
    };
    // Snapshot controls the toolbar lacks come back hidden by the user, each
    // after the toolbar's copy of the snapshot control before it.
    if (pOriginal != nullptr) {
        // nPos is the place just after the last matched or inserted control. With A B C in the
        // snapshot and A C on the bar, A sets it to 1, B is inserted at 1 and C is then found at
        // 2, which restores the original order.
        int nPos = 0;
        for (int j = 0; j < pOriginal->GetCount(); j++) {
            CXTPControl* pSnap = pOriginal->GetAt(j);
            if (pSnap->IsTemporary())
                continue;
            const int k = findIn(m_pControls, pSnap);
            if (k >= 0) {
                nPos = k + 1;
                continue;
            }
            if (CXTPControl* pCopy = m_pControls->AddClone(pSnap, nPos, TRUE)) {
                pCopy->SetHideFlags(pCopy->GetHideFlags() | CXTPControl::davHiddenByUser);
                nPos++;
            }
        }
    }
    CXTPShortcutManager* pShortcuts = GetCommandBars() != nullptr ? GetCommandBars()->GetShortcutManager() : nullptr;
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->IsKindOf(RUNTIME_CLASS(CControlButtonExpand)) ||
            pControl->IsKindOf(RUNTIME_CLASS(CControlButtonHide)))
            continue;
        // A control whose action is invisible, or that is hidden by the program or the template,
        // gets no entry, as the user could not bring it back from this list.
        if (pControl->GetAction() != nullptr && !pControl->GetAction()->IsVisible())
            continue;
        if ((pControl->GetHideFlags() & (CXTPControl::davHiddenByProgram | CXTPControl::davHiddenByTemplate | 0x80)) ||
            !pControl->IsCustomizeMovable())
            continue;
        auto* pEntry = new CControlButtonCustomize;
        if (pPopup->GetControls()->Add(pEntry, 0) == nullptr)
            continue;
        pEntry->SetCaption(pControl->GetCaption().GetString());
        if (pControl->GetType() >= CXTPControl::xtpControlButton &&
            pControl->GetType() <= CXTPControl::xtpControlSplitButtonPopup)
            pEntry->SetIconId(pControl->GetIconId());
        // The control's own shortcut text comes first; the shortcut manager is asked only if that
        // is empty.
        CString strShortcut = pControl->GetShortcutText();
        if (strShortcut.IsEmpty() && pShortcuts != nullptr)
            pShortcuts->FindShortcutText(pControl->GetID(), strShortcut);
        pEntry->SetShortcutText(strShortcut.GetString());
        // Only controls found in the snapshot can be switched. Without a snapshot, the entries are
        // listed but disabled.
        pEntry->SetEnabled(pOriginal != nullptr && findIn(pOriginal, pControl) >= 0);
        // The check mark means not hidden by the user, so the clones inserted above appear
        // unchecked.
        pEntry->SetChecked(!(pControl->GetHideFlags() & CXTPControl::davHiddenByUser));
        pEntry->m_pControl = pControl;
        pEntry->m_pToolBar = this;
    }
    // Reset is offered only if there is a snapshot to return to, and never for a torn-off bar.
    if (pOriginal != nullptr && m_bBuiltIn && !m_bTearOff) {
        auto* pReset = new CControlButtonCustomize;
        if (pPopup->GetControls()->Add(pReset, CControlButtonCustomize::kIdReset) != nullptr) {
            pReset->SetFlags(CXTPControl::davControlNoUpdate);
            pReset->SetBeginGroup(TRUE);
            pReset->m_pToolBar = this;
        }
    }
}

// ---- floating windows follow the application's activation -------------------------

namespace {

// wParam bits of WM_FLOATSTATUS.
constexpr WPARAM kFsShow = 0x01, kFsHide = 0x02, kFsActivate = 0x04, kFsDeactivate = 0x08, kFsEnable = 0x10,
                 kFsDisable = 0x20, kFsSyncActive = 0x40;

// The foreground window belongs to this process.
BOOL IsApplicationActive()
{
    // Comparing processes rather than windows means that a dialog of the same application still
    // counts as active. With no foreground window the answer is FALSE.
    HWND hForeground = ::GetForegroundWindow();
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hForeground, &dwProcess);
    return hForeground != nullptr && dwProcess == ::GetCurrentProcessId();
}

} // namespace

// Shows, hides or enables the window as the frame's activation changes. m_bVisible is left
// untouched, so a bar hidden while another application is in front comes back when this one is
// activated.
LRESULT CXTPToolBar::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!(GetStyle() & kSyncActive))
        return 0;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    const BOOL bSync = pCommandBars == nullptr || pCommandBars->GetCommandBarsOptions()->bSyncFloatingBars;
    if (m_barPosition == xtpBarFloating && m_bVisible && bSync) {
        // Activation moving to another window of this process is not a reason to hide the bar.
        if ((wParam & kFsDeactivate) && !IsApplicationActive()) {
            ::ShowWindow(m_hWnd, SW_HIDE);
        } else if (wParam & kFsActivate) {
            HWND hForeground = ::GetForegroundWindow();
            // The bar reappears only if it is hidden now and the foreground window is visible and
            // not minimized, so it does not float over a minimized frame.
            if (!(GetStyle() & WS_VISIBLE) && IsApplicationActive() && ::IsWindowVisible(hForeground) &&
                !::IsIconic(hForeground))
                ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        }
        if (wParam & kFsShow)
            ::ShowWindow(m_hWnd, SW_SHOWNA);
        if (wParam & kFsHide)
            ::ShowWindow(m_hWnd, SW_HIDE);
    }
    // Enabling and disabling lie outside the floating test, so they reach docked bars too.
    if (wParam & (kFsEnable | kFsDisable))
        ::EnableWindow(m_hWnd, (wParam & kFsEnable) != 0);
    // Returns 1 for the frame's question whether this window wants to share its active look.
    return (wParam & kFsSyncActive) != 0;
}

BOOL CXTPToolBar::OnNcActivate(BOOL bActive)
{
    // Activation is accepted without the default handling; only deactivation goes through it.
    if (bActive)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CXTPToolBar::OnSetFocus(CWnd* pOldWnd)
{
    // Records the window that had the focus only if none is stored yet, so a second focus message
    // does not replace the first one.
    if (m_hwndFocus == nullptr && pOldWnd != nullptr)
        m_hwndFocus = pOldWnd->GetSafeHwnd();
    Default();
    // A toolbar in a dialog takes the keyboard when tabbed to.
    if (m_pDockContext == nullptr)
        SetTrackingMode(davTrackingKeyboard, TRUE, TRUE);
}
