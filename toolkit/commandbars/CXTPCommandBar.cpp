/*
 * Gives toolbars, menu bars and popups their common window: it owns a collection of controls and
 * paints, updates and describes them. A change to the controls only sets pending flags; the idle
 * update refreshes the command states, then redraws and lays out as the flags ask. Painting goes
 * through the animation helper, which belongs to the bar. Tooltips and accessibility find a
 * control under the mouse through the same hit test. A bar that goes away must first end its
 * tracking and leave the shared hook, mouse and keyboard managers.
 */
#include "toolkit/commandbars/CXTPCommandBar.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CControlButtonCustomize.h"
#include "toolkit/commandbars/CXTPCommandBarAnimation.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CREATECONTROL_REQUEST.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/DAVFindResourceModule.h"
#include "toolkit/foundation/DAVLoadResourceBytes.h"

IMPLEMENT_SERIAL(CXTPCommandBar, CWnd, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPCommandBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CXTPCommandBar, CWnd)
    INTERFACE_PART(CXTPCommandBar, IID_IAccessible, Accessible)
    INTERFACE_PART(CXTPCommandBar, IID_IXTPCmdTargetProvider, CmdTargetProvider)
END_INTERFACE_MAP()

namespace {

// LoadToolBar reads the image width at offset 2, the height at 4 and the item count at 6; the
// 16-bit ids follow from offset 8.
constexpr DWORD kToolbarHeaderSize = 8;

WORD ReadWord(const BYTE* p)
{
    // Low byte first, and read bytewise so that alignment does not matter: the bytes 0x34 0x12
    // give 0x1234.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// Hide flags that do not stop the idle update of a control.
constexpr DWORD kUpdateTolerated = 0x29;

} // namespace

CXTPCommandBar::CXTPCommandBar()
{
    // Paired with DAVReleasePaintManager, the last step of the destructor, so the reference is
    // held for the bar's whole life.
    DAVPaintManagerAddRef();
    m_pControls = new CXTPControls;
    m_pControls->SetParent(this);
    m_pAnimation = new CXTPCommandBarAnimation(this);
}

CXTPCommandBar::~CXTPCommandBar()
{
    // The window goes first because OnDestroy still uses the animation helper and the tracking
    // state. Overrides in derived classes no longer run at this point, so a derived class that
    // needs its own OnDestroy must destroy the window in its own destructor.
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_pCapturedControl = nullptr;
    m_bTracking = davTrackingNone;
    // The shared managers can outlive the bar, so each must forget it before its memory is freed.
    DAVGetHookManager()->RemoveAll(this);
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    pMouseManager->RemoveTrack(this);
    // A bar going away while it tracks must not stay in the key routing.
    DAVGetKeyboardManager()->UnhookKeyboard(this);
    if (pMouseManager->GetSelected() == this)
        pMouseManager->SetSelected(nullptr);
    m_pControls->RemoveAll();
    // Someone else may still hold a reference to the collection, so it must not keep a pointer to
    // this bar.
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = nullptr;
    SetPaintManager(nullptr);
    SetImageManager(nullptr);
    if (m_pToolTipContext != nullptr) {
        m_pToolTipContext->InternalRelease();
        m_pToolTipContext = nullptr;
    }
    delete m_pAnimation;
    m_pAnimation = nullptr;
    DAVReleasePaintManager();
}

void CXTPCommandBar::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle != nullptr ? lpszTitle : L"";
    Redraw(nullptr, TRUE);
}

// ---- relations ------------------------------------------------------------------

CWnd* CXTPCommandBar::GetSite() const
{
    // The order is the command bars' site, the site set on the topmost bar, the window's owner,
    // its parent and finally the main window. The result can be null or have no window yet, which
    // is why callers test both.
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetSite();
    CXTPCommandBar* pTop = GetTopLevelBar();
    if (pTop->m_pSite != nullptr)
        return pTop->m_pSite;
    if (m_hWnd != nullptr) {
        HWND hWnd = ::GetWindow(m_hWnd, GW_OWNER);
        if (hWnd == nullptr)
            hWnd = ::GetParent(m_hWnd);
        if (hWnd != nullptr)
            return CWnd::FromHandle(hWnd);
    }
    return AfxGetMainWnd();
}

CFrameWnd* CXTPCommandBar::GetFrameSite() const
{
    CWnd* pSite = GetSite();
    return pSite != nullptr ? pSite->AsFrameWnd() : nullptr;
}

CWnd* CXTPCommandBar::GetOwnerSite() const
{
    // An owner given to any bar of the chain (a menu tracked for a window)
    // wins over the window owner a sub-menu gets from the site it is made on.
    for (const CXTPCommandBar* pBar = this; pBar != nullptr; pBar = pBar->GetParentCommandBar()) {
        if (pBar->m_pOwner != nullptr)
            return pBar->m_pOwner;
    }
    // Reached only when no bar of the chain has an explicit owner. The nearest bar whose window
    // has an owner decides; bars without a window are passed over.
    for (const CXTPCommandBar* pBar = this; pBar != nullptr; pBar = pBar->GetParentCommandBar()) {
        if (pBar->m_hWnd != nullptr) {
            if (HWND hOwner = ::GetWindow(pBar->m_hWnd, GW_OWNER))
                return CWnd::FromHandle(hOwner);
        }
    }
    return GetSite();
}

// ---- managers -------------------------------------------------------------------

void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager != nullptr) {
        CXTPPaintManager* pOld = m_pPaintManager;
        // Cleared before the release: should the release end in OnPaintManagerDestroyed, the
        // pointers no longer match and that method returns at once.
        m_pPaintManager = nullptr;
        pOld->Unsubscribe(this);
        pOld->InternalRelease();
    }
    // Takes over the caller's reference, which is given back at the next change or in the
    // destructor.
    m_pPaintManager = pPaintManager;
    if (pPaintManager != nullptr) {
        pPaintManager->Subscribe(this);
        pPaintManager->RefreshMetrics();
    }
}

void CXTPCommandBar::OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager)
{
    if (pPaintManager != m_pPaintManager)
        return;
    // The manager is already going away, so the bar only unsubscribes and drops its pointer; a
    // release here would be one too many.
    pPaintManager->Unsubscribe(this);
    m_pPaintManager = nullptr;
}

CXTPImageManager* CXTPCommandBar::GetImageManager() const
{
    // The bar's own manager wins, then that of the command bars object, then that of the topmost
    // bar, and last the global one.
    if (m_pImageManager != nullptr)
        return m_pImageManager;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetImageManager();
    CXTPCommandBar* pTop = GetTopLevelBar();
    if (pTop->m_pImageManager != nullptr)
        return pTop->m_pImageManager;
    return DAVGetImageManager();
}

void CXTPCommandBar::SetImageManager(CXTPImageManager* pImageManager)
{
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    // Adopts the caller's reference; null makes the bar use the shared managers again.
    m_pImageManager = pImageManager;
}

// ---- sizes ----------------------------------------------------------------------

CSize CXTPCommandBar::GetIconSize() const
{
    // One nonzero dimension is enough for the bar's own size to win.
    if (m_szIcons.cx != 0 || m_szIcons.cy != 0)
        return m_szIcons;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // A bar without a command bars object has no options to ask and gets a fixed, unscaled 16 by
    // 16.
    if (pCommandBars == nullptr)
        return CSize(16, 16);
    const CXTPCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
    if (m_barType == xtpBarTypePopup)
        return pOptions->szPopupIcons.cx != 0 ? pOptions->szPopupIcons : GetAutoIconSize(FALSE);
    // Large icons apply only to bars without a button size of their own. In each of the option
    // sizes a width of 0 means that the automatic size is used.
    if (pOptions->bLargeIcons && m_szButtons.cx == 0 && m_szButtons.cy == 0)
        return pOptions->szLargeIcons.cx != 0 ? pOptions->szLargeIcons : GetAutoIconSize(TRUE);
    return pOptions->szIcons.cx != 0 ? pOptions->szIcons : GetAutoIconSize(FALSE);
}

CSize CXTPCommandBar::GetButtonSize() const
{
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return m_szButtons;
    const CSize szIcon = GetIconSize();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Adds a scaled margin of 6 in each direction: a 16 by 16 icon gives a 22 by 22 button when
    // scaling changes nothing.
    return CSize(szIcon.cx + pDpi->ScaleX(6), szIcon.cy + pDpi->ScaleY(6));
}

// ---- controls -------------------------------------------------------------------

void CXTPCommandBar::SetControls(CXTPControls* pControls)
{
    // The collection already in use must be refused, since the release below could destroy it
    // before it is set again.
    if (pControls == nullptr || pControls == m_pControls)
        return;
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    // Adopts the caller's reference; DelayLayout then also resets the selected and opened
    // positions, which meant the old collection.
    m_pControls = pControls;
    m_pControls->SetParent(this);
    DelayLayout();
}

CXTPControl* CXTPCommandBar::AddControl(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return nullptr;
    // This reference is for the collection, so the caller keeps its own.
    pControl->InternalAddRef();
    return m_pControls->InsertAt(pControl, -1);
}

void CXTPCommandBar::RemoveAll()
{
    m_pControls->RemoveAll();
}

void CXTPCommandBar::OnControlsChanged()
{
    DelayLayout();
}

BOOL CXTPCommandBar::SetButtons(const UINT* pButtons, int nCount)
{
    // Rebuilds the bar from an id list in which 0 stands for a separator. With the ids 100, 0, 101
    // two controls are made; the second starts a group and is announced with index 2, since zeros
    // count as positions.
    RemoveAll();
    CWnd* pSite = GetSite();
    const BOOL bHasSite = pSite != nullptr && pSite->GetSafeHwnd() != nullptr;
    BOOL bSeparator = FALSE;
    for (int i = 0; i < nCount; i++) {
        if (pButtons[i] == 0) {
            bSeparator = TRUE;
            continue;
        }
        DAV_CREATECONTROL_REQUEST request;
        request.nID = static_cast<int>(pButtons[i]);
        request.bToolBar = TRUE;
        request.nIndex = i;
        request.pCommandBar = this;
        request.strCaption = m_strTitle;
        CXTPControl* pControl = nullptr;
        // The site is offered each control first. Even if it makes none, the changes it writes to
        // the request count, because the type, id and style are read from there below.
        if (bHasSite && pSite->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)) != 0 &&
            request.pControl != nullptr)
            pControl = m_pControls->Add(request.pControl, request.nID);
        if (pControl == nullptr) {
            pControl = m_pControls->Add(request.controlType, request.nID);
            // The separator flag stays set here, so a control that could not be made passes its
            // separator on to the next one.
            if (pControl == nullptr)
                continue;
            if (request.buttonStyle != 0)
                pControl->SetStyle(request.buttonStyle);
            if (request.controlType == CXTPControl::xtpControlPopup)
                pControl->SetIconId(request.nID);
        }
        if (bSeparator) {
            pControl->SetBeginGroup(TRUE);
            bSeparator = FALSE;
        }
        if (bHasSite) {
            // The site now learns which control was really added, whether it made that control or
            // the bar did.
            request.pControl = pControl;
            pSite->SendMessage(DAV_WM_AFTERCREATECONTROL, 0, reinterpret_cast<LPARAM>(&request));
        }
    }
    return TRUE;
}

// ---- resources ------------------------------------------------------------------

BOOL CXTPCommandBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // Comes before the resource is checked, so a failed load leaves the bar empty.
    RemoveAll();
    if (LOWORD(nIDResource) == 0)
        return FALSE;
    LPCWSTR lpszName = MAKEINTRESOURCEW(nIDResource);
    LPCWSTR lpszType = MAKEINTRESOURCEW(kToolbarResourceType);
    const DAV_RESOURCE_BYTES bytes =
        DAVLoadResourceBytes(DAVFindResourceModule(lpszName, lpszType), lpszName, lpszType);
    // The header must be complete before its fields may be read.
    if (bytes.pData == nullptr || bytes.nSize < kToolbarHeaderSize)
        return FALSE;
    const int nWidth = ReadWord(bytes.pData + 2);
    const int nHeight = ReadWord(bytes.pData + 4);
    // Being 16 bits wide, the count cannot overflow the check below: 5 items need 8 + 2 * 5 = 18
    // bytes.
    const int nItems = ReadWord(bytes.pData + 6);
    // The ids must lie inside the resource.
    if (kToolbarHeaderSize + 2 * static_cast<DWORD>(nItems) > bytes.nSize)
        return FALSE;
    CArray<UINT, UINT> arrIds;
    arrIds.SetSize(nItems);
    for (int i = 0; i < nItems; i++)
        arrIds[i] = ReadWord(bytes.pData + kToolbarHeaderSize + 2 * i);
    BOOL bResult = SetButtons(arrIds.GetData(), nItems);
    if (bLoadIcons) {
        // The icon load stands to the left of the && so that it runs whatever the first result
        // was.
        bResult =
            GetImageManager()->SetIconsFromResource(nIDResource, arrIds.GetData(), nItems, CSize(nWidth, nHeight)) &&
            bResult;
        // Images 16 wide leave the icon size to the options. Others become the bar's own size: 24
        // by 24 images make GetIconSize return 24 by 24.
        if (nWidth != 16)
            m_szIcons = CSize(nWidth, nHeight);
    }
    return bResult;
}

BOOL CXTPCommandBar::LoadMenu(CMenu* pMenu, BOOL bRemoveControls)
{
    // Checked before anything is removed, so an invalid menu leaves the controls as they are.
    if (pMenu == nullptr || !::IsMenu(pMenu->GetSafeHmenu()))
        return FALSE;
    if (bRemoveControls)
        RemoveAll();
    if (!m_pControls->LoadMenu(pMenu))
        return FALSE;
    // The new contents can change the room the bar takes up, so the frame is asked for a layout
    // later.
    if (CFrameWnd* pFrame = GetFrameSite())
        pFrame->DelayRecalcLayout(TRUE);
    return TRUE;
}

// ---- layout and drawing ---------------------------------------------------------

void CXTPCommandBar::DelayLayout()
{
    // The layout itself waits for the idle update, so many changes in a row cost one layout. The
    // two positions are reset at once because the controls may have moved within the collection.
    m_nPendingFlags |= xtpPendingLayout;
    m_nSelected = -1;
    m_nPopuped = -1;
}

void CXTPCommandBar::Redraw(LPCRECT lpRect, BOOL bAnimate)
{
    // While locked, even the request for a part is kept only as the wish for a full redraw, which
    // the idle update carries out.
    if (m_nLockRedraw > 0) {
        m_nPendingFlags |= xtpPendingRedraw;
        return;
    }
    // Only a full redraw settles the pending one; a partial redraw leaves the rest of the bar
    // stale.
    if (lpRect == nullptr)
        m_nPendingFlags &= ~static_cast<UINT>(xtpPendingRedraw);
    if (m_hWnd != nullptr && IsVisible())
        m_pAnimation->RedrawBar(lpRect, bAnimate);
}

void CXTPCommandBar::UnlockRedraw()
{
    // Locks nest, and an unlock too many is ignored. Nothing is painted here: a redraw held back
    // by the lock waits for the idle update.
    if (m_nLockRedraw > 0)
        m_nLockRedraw--;
}

void CXTPCommandBar::RedrawParentChain()
{
    for (CXTPCommandBar* pBar = this; pBar != nullptr; pBar = pBar->GetParentCommandBar())
        pBar->Redraw(nullptr, FALSE);
}

void CXTPCommandBar::EnableAnimation(BOOL bEnable)
{
    m_pAnimation->SetAnimationEnabled(bEnable);
    Redraw(nullptr, FALSE);
}

BOOL CXTPCommandBar::IsAnimationEnabled() const
{
    return m_pAnimation->IsAnimationEnabled();
}

void CXTPCommandBar::SetAnimationStep(int nStep)
{
    // Only zero or nonzero matters here, not the size of the step.
    m_pAnimation->SetCacheAlways(nStep != 0);
}

CRect CXTPCommandBar::GetBorders()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The four values are the widths of the left, top, right and bottom edges, not the corners of
    // a rectangle.
    return CRect(pDpi->ScaleX(2), pDpi->ScaleY(2), pDpi->ScaleX(2), pDpi->ScaleY(2));
}

CSize CXTPCommandBar::CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    // The base class asks for no space; a bar with a layout must override this.
    return CSize(0, 0);
}

void CXTPCommandBar::FillCommandBarEntry(CDC* pDC)
{
    GetPaintManager()->FillBarBackground(pDC, this);
}

void CXTPCommandBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    if (pDC == nullptr)
        return;
    CXTPPaintManager* pPaintManager = GetPaintManager();
    // The background must come first, as everything after it is drawn on top.
    FillCommandBarEntry(pDC);
    if (HasGripper() || m_barPosition == xtpBarFloating)
        pPaintManager->DrawBarGripper(pDC, this, TRUE);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The font lasts as long as this object, so it covers all the controls drawn below.
    CXTPFontDC font(pDC, pPaintManager->GetBarFont(this));
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPControl* pDragControl = pCommandBars != nullptr && IsCustomizeMode() ? pCommandBars->GetDragControl() : nullptr;
    BOOL bFirst = TRUE;
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() != this || !pControl->IsVisible())
            continue;
        // The first visible control gets no separator, even if hidden ones stand before it.
        if (pControl->GetBeginGroup() && !bFirst)
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        bFirst = FALSE;
        CRect rcControl = pControl->GetRect();
        CRect rcTest;
        // The clip box spares only the control's own drawing; separators and the drag frame are
        // drawn in any case.
        if (rcTest.IntersectRect(&rcControl, &rcClipBox))
            pControl->Draw(pDC);
        if (pControl == pDragControl) {
            // The dragged control gets a black frame two pixels wide, drawn as two nested
            // one-pixel rectangles.
            CRect rc = rcControl;
            pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
            rc.DeflateRect(1, 1);
            pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
        }
    }
    // The customize insertion marker goes over everything.
    if (IsCustomizeMode())
        DrawDropMarker(pDC);
    pDC->SetBkMode(nOldMode);
}

BOOL CXTPCommandBar::PtInWindowRect(CPoint ptScreen, CRect& rc) const
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The rectangle is filled in even when the point lies outside; without a window it is left
    // untouched.
    GetWindowRect(&rc);
    return rc.PtInRect(ptScreen);
}

BOOL CXTPCommandBar::PtInBar(CPoint ptScreen) const
{
    CRect rc;
    if (!PtInWindowRect(ptScreen, rc))
        return FALSE;
    // A popup may be shaped by a window region, so its rectangle alone is not enough.
    if (m_barPosition == xtpBarPopup) {
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nType = ::GetWindowRgn(m_hWnd, hRgn);
        BOOL bInside = TRUE;
        // Regions are measured from the window's corner, hence the subtraction. ERROR means that
        // no region is set, and then the whole rectangle counts.
        if (nType != ERROR)
            bInside = ::PtInRegion(hRgn, ptScreen.x - rc.left, ptScreen.y - rc.top);
        ::DeleteObject(hRgn);
        return bInside;
    }
    return TRUE;
}

void CXTPCommandBar::DestroyCommandBar()
{
    // Tracking ends while the controls and the window still exist; both go afterwards.
    SetTrackingMode(davTrackingNone, TRUE, FALSE);
    DAVGetHookManager()->RemoveAll(this);
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    if (pMouseManager->GetSelected() == this)
        pMouseManager->SetSelected(nullptr);
    RemoveAll();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// ---- shortcut texts -------------------------------------------------------------

void CXTPCommandBar::UpdateShortcuts()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || !pCommandBars->GetCommandBarsOptions()->bAutoUpdateShortcuts)
        return;
    // Context menus show no shortcuts unless asked to.
    const BOOL bClear =
        GetTopLevelBar()->IsPopupBar() && !pCommandBars->GetCommandBarsOptions()->bShowContextMenuAccelerators;
    CXTPShortcutManager* pShortcuts = pCommandBars->GetShortcutManager();
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() != this || !pControl->IsVisible())
            continue;
        CString strShortcut;
        if (!bClear) {
            // A control without a command keeps its text. In the clearing case this test is not
            // reached, so all visible controls of the bar lose theirs.
            if (pControl->GetID() == 0 || pShortcuts == nullptr)
                continue;
            pShortcuts->FindShortcutText(pControl->GetID(), strShortcut);
        }
        // Setting only a changed text spares the control needless work at each call.
        if (strShortcut != pControl->GetShortcutTextAuto())
            pControl->SetShortcutTextAuto(strShortcut);
    }
}

// ---- tracking and selection -----------------------------------------------------

void CXTPCommandBar::OnControlSelected(BOOL bSelected, CXTPControl* pControl)
{
    CWnd* pSite = GetSite();
    // The site receives a null control when the selection is taken away.
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_CONTROLSELECTED, bSelected ? reinterpret_cast<WPARAM>(pControl) : 0, 0);
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->SetHelpId(bSelected && pControl != nullptr ? static_cast<UINT>(pControl->GetHelpId()) : 0);
    // While the control at the remembered position is reported, the status text stays as it is.
    // Any other control forgets that position and sets its own description, or clears the text
    // when nothing is selected.
    if (pControl == nullptr || pControl->GetIndex() != m_nLastPromptIndex) {
        m_nLastPromptIndex = -1;
        SetStatusBarText(bSelected && pControl != nullptr ? pControl->GetDescription() : CString());
    }
}

void CXTPCommandBar::SetStatusBarText(const CString& strText)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pTarget = pCommandBars != nullptr && pCommandBars->GetSite() != nullptr ? pCommandBars->GetSite() : GetSite();
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return;
    // The option matters only with a command bars object; a bar without one always sends its text.
    if (pCommandBars != nullptr && !pCommandBars->GetCommandBarsOptions()->bUseStatusBarMessages)
        return;
    // An empty text brings back the frame's idle message instead of showing a blank.
    if (!strText.IsEmpty())
        pTarget->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
    else
        pTarget->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// ---- idle update ----------------------------------------------------------------

void CXTPCommandBar::OnIdleUpdateCmdUI(BOOL /*bDisableIfNoHandler*/, BOOL /*bShow*/)
{
    // A hidden bar keeps its pending flags and catches up at the first idle update after it is
    // shown.
    if (m_hWnd == nullptr || !(GetStyle() & WS_VISIBLE))
        return;
    // Runs first because it can hide or show controls and so ask for the layout that is done at
    // the end of this same pass.
    UpdateDocTemplateControls();
    UpdateCommandUI();
    if (m_nPendingFlags & xtpPendingRedraw)
        Redraw(nullptr, FALSE);
    if (m_nPendingFlags & xtpPendingLayout) {
        // Cleared before the layout runs, so a request made during it survives until the next idle
        // update.
        m_nPendingFlags &= ~static_cast<UINT>(xtpPendingLayout);
        OnRecalcLayout();
    }
}

void CXTPCommandBar::UpdateDocTemplateControls()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || GetControlCount() == 0)
        return;
    // With no active template the hide flags stay as they were last set.
    const UINT nTemplate = pCommandBars->GetActiveDocTemplate();
    if (nTemplate == 0)
        return;
    BOOL bChanged = FALSE;
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() != this)
            continue;
        int nValue = 0;
        DWORD dwHideFlags = pControl->GetHideFlags();
        // A filled list of assigned templates hides the control for every template not in it; an
        // empty list says nothing.
        if (!pControl->GetAssignedDocTemplates().IsEmpty()) {
            if (pControl->GetAssignedDocTemplates().Lookup(nTemplate, nValue))
                dwHideFlags &= ~static_cast<DWORD>(CXTPControl::davHiddenByTemplate);
            else
                dwHideFlags |= CXTPControl::davHiddenByTemplate;
        }
        // Read last, so when both lists are filled this one decides.
        if (!pControl->GetExcludedDocTemplates().IsEmpty()) {
            if (pControl->GetExcludedDocTemplates().Lookup(nTemplate, nValue))
                dwHideFlags |= CXTPControl::davHiddenByTemplate;
            else
                dwHideFlags &= ~static_cast<DWORD>(CXTPControl::davHiddenByTemplate);
        }
        // A layout is requested only when a flag really changed; otherwise each idle update would
        // lay out the bar again.
        if (dwHideFlags != pControl->GetHideFlags()) {
            pControl->SetHideFlags(dwHideFlags);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        m_nPendingFlags |= xtpPendingLayout;
}

void CXTPCommandBar::UpdateCommandUI()
{
    CWnd* pTarget = GetOwnerSite();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    const BOOL bDisableIfNoHandler =
        pCommandBars == nullptr || pCommandBars->GetCommandBarsOptions()->bDisableCommandIfNoHandler;
    const BOOL bSuspended = IsUpdateSuspended();
    const BOOL bCustomize = IsCustomizeMode();

    CCommandBarCmdUI state;
    state.m_nIndexMax = static_cast<UINT>(GetControlCount());
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        // A control hidden only by the tolerated flags is still updated, so its state is right
        // when it appears.
        if (pControl == nullptr || !pControl->IsVisible(kUpdateTolerated))
            continue;
        pControl->OnIdleUpdate();
        if (bSuspended || (pControl->GetFlags() & CXTPControl::davControlNoUpdate))
            continue;
        state.m_pControl = pControl;
        state.m_nID = static_cast<UINT>(pControl->GetID());
        state.m_nIndex = static_cast<UINT>(i);
        // The same object serves all the controls, so what a handler did for the previous one must
        // be forgotten.
        state.m_bEnableChanged = FALSE;
        state.m_bCheckChanged = FALSE;
        // The bar's own handlers are asked before the site: first with the general query, then
        // with the update for the control's id. Whichever handles it ends the matter for this
        // control.
        if (OnCmdMsg(0, static_cast<int>(kUpdateQuery), &state, nullptr))
            continue;
        if (OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        if (!bCustomize) {
            if (pTarget != nullptr) {
                // An add-or-remove entry has no command of its own: the site
                // may update it from the control it stands for.
                if (state.m_nID == 0 && pControl->IsKindOf(RUNTIME_CLASS(CControlButtonCustomize))) {
                    // Sent with the id of the mirrored control, since the entry's own id is 0 and
                    // would find no handler.
                    const CXTPControl* pMirrored = static_cast<CControlButtonCustomize*>(pControl)->m_pControl;
                    if (pMirrored != nullptr)
                        pTarget->OnCmdMsg(static_cast<UINT>(pMirrored->GetID()),
                                          static_cast<int>(kCustomizeEntryUpdate), &state, nullptr);
                }
                state.DoUpdate(pTarget, bDisableIfNoHandler);
            }
        } else if (pControl->m_bEnabled != -1) {
            // While customizing no command is asked, and controls are simply enabled. The value
            // -1, which Enable stores for controls with an action, is left alone.
            pControl->SetEnabled(TRUE);
        }
    }
    if (pTarget != nullptr)
        UpdateDialogControls(pTarget, bDisableIfNoHandler);
}

void CXTPCommandBar::CCommandBarCmdUI::Enable(BOOL bOn)
{
    // Noted even without a control, as a sign that a handler has decided.
    m_bEnableChanged = TRUE;
    if (m_pControl == nullptr)
        return;
    if (m_pControl->GetAction() != nullptr) {
        // A control with an action gets -1 instead of 1, which keeps it apart from one that was
        // enabled directly.
        m_pControl->SetEnabled(bOn ? -1 : 0);
    } else {
        m_pControl->SetEnabled(bOn ? 1 : 0);
        // A disabled control loses its check unless the handler set one itself: SetCheck(1)
        // followed by Enable(FALSE) leaves it checked.
        if (!bOn && !m_bCheckChanged)
            m_pControl->SetChecked(0);
    }
}

void CXTPCommandBar::CCommandBarCmdUI::SetCheck(int nCheck)
{
    // Recorded so that a later Enable(FALSE) in the same round does not clear the check.
    m_bCheckChanged = TRUE;
    if (m_pControl != nullptr)
        m_pControl->SetChecked(nCheck);
}

void CXTPCommandBar::CCommandBarCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pControl != nullptr)
        m_pControl->SetCaption(lpszText);
}

// ---- copies ---------------------------------------------------------------------

void CXTPCommandBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == nullptr || pCommandBar == this)
        return;
    // Only settings are copied. The window, the managers, the selection and the tracking state
    // stay those of this bar.
    m_barType = pCommandBar->m_barType;
    m_barPosition = pCommandBar->m_barPosition;
    m_nBarID = pCommandBar->m_nBarID;
    m_dwFlags = pCommandBar->m_dwFlags;
    m_dwStyle = pCommandBar->m_dwStyle;
    m_strTitle = pCommandBar->m_strTitle;
    m_bCustomizable = pCommandBar->m_bCustomizable;
    m_nMRUWidth = pCommandBar->m_nMRUWidth;
    m_szIcons = pCommandBar->m_szIcons;
    m_szButtons = pCommandBar->m_szButtons;
    m_pCommandBars = pCommandBar->m_pCommandBars;
    m_pControls->Copy(pCommandBar->m_pControls, bRecursive);
}

CXTPCommandBar* CXTPCommandBar::Clone(BOOL bRecursive)
{
    // Created through the runtime class, so a derived bar yields a copy of its own type; the
    // result is null if that class cannot be created this way.
    CXTPCommandBar* pClone = static_cast<CXTPCommandBar*>(GetRuntimeClass()->CreateObject());
    if (pClone != nullptr)
        pClone->Copy(this, bRecursive);
    return pClone;
}

// ---- state queries --------------------------------------------------------------

BOOL CXTPCommandBar::IsCustomizeMode() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->IsCustomizeMode();
}

BOOL CXTPCommandBar::IsHelpMode() const
{
    // The class library's frames have no context-help mode.
    return FALSE;
}

BOOL CXTPCommandBar::IsLayoutRTL() const
{
    // Mirrored layout and right-to-left reading both count; before the window exists the answer is
    // no.
    return m_hWnd != nullptr && (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0;
}

BOOL CXTPCommandBar::IsMouseLocked() const
{
    return !m_bIgnoreLockedState && DAVGetMouseManager()->IsMouseLocked();
}

// ---- window ---------------------------------------------------------------------

BOOL CXTPCommandBar::CreateWindowOfClass(LPCTSTR lpszClass, DWORD dwExStyle, DWORD dwStyle, const RECT& rc,
                                         CWnd* pParent, UINT nId)
{
    return CWnd::CreateEx(dwExStyle, lpszClass, m_strTitle, dwStyle, rc, pParent, nId);
}

CXTPControl* CXTPCommandBar::HitTestControl(CPoint point) const
{
    return m_pControls->HitTest(point);
}

LRESULT CXTPCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip context sees each message before the bar handles it, and cannot keep it from the
    // bar.
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

int CXTPCommandBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // OnDestroy unregisters under the same condition; the two must be changed together.
    if (m_barPosition != xtpBarListBox && pCommandBars != nullptr)
        pCommandBars->GetDragContext()->RegisterBar(this);
    if (pCommandBars != nullptr) {
        if (m_pToolTipContext != nullptr)
            m_pToolTipContext->InternalRelease();
        m_pToolTipContext = pCommandBars->GetToolTipContext();
        // The context is shared with the command bars object, so the bar takes its own reference,
        // which the destructor gives back.
        if (m_pToolTipContext != nullptr)
            m_pToolTipContext->InternalAddRef();
    } else if (!IsPopupBar()) {
        m_nFlags |= WF_TOOLTIPS;
        // The class library shows no tooltips of its own for such a window:
        // a bar that asks for them gets a context of its own.
        if ((m_dwStyle & davStyleToolTips) != 0 && m_pToolTipContext == nullptr)
            m_pToolTipContext = new CXTPToolTipContext;
    }
    return 0;
}

void CXTPCommandBar::OnDestroy()
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars(); pCommandBars != nullptr && m_barPosition != xtpBarListBox)
        pCommandBars->GetDragContext()->UnregisterBar(this);
    // Must come before the base class call below, while the window is still there.
    SetTrackingMode(davTrackingNone, TRUE, FALSE);
    // Tips over a closing bar go with it.
    if (CXTPCommandBars* pCommandBars = GetCommandBars();
        pCommandBars != nullptr && pCommandBars->GetKeyboardTipsBar() == this)
        pCommandBars->HideKeyboardTips();
    m_pAnimation->OnDestroy();
    CWnd::OnDestroy();
}

void CXTPCommandBar::OnPaint()
{
    CPaintDC dc(this);
    m_pAnimation->OnPaint(dc);
}

LRESULT CXTPCommandBar::OnPrintClient(CDC* pDC, UINT /*nFlags*/)
{
    if (pDC != nullptr) {
        CRect rc;
        GetClientRect(&rc);
        // Draws straight into the given DC, without the animation helper that WM_PAINT goes
        // through.
        DrawCommandBar(pDC, rc);
    }
    return 1;
}

LRESULT CXTPCommandBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam)
{
    // The casts to short keep negative coordinates negative.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // A control's help id is returned on top of 0x10000, so help id 5 gives 0x10005. Elsewhere the
    // bar's own id is used with 0x50000, and 0 means that there is no help.
    if (CXTPControl* pControl = HitTestControl(point))
        return 0x10000 + pControl->GetHelpId();
    const int nId = GetDlgCtrlID();
    return nId != 0 ? (0x50000 | nId) : 0;
}

LRESULT CXTPCommandBar::OnInitialUpdate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnIdleUpdateCmdUI(TRUE, TRUE);
    return 0;
}

LRESULT CXTPCommandBar::OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    OnIdleUpdateCmdUI(static_cast<BOOL>(wParam), TRUE);
    return 0;
}

// ---- tooltips -------------------------------------------------------------------

INT_PTR CXTPCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    if (m_bTracking == davTrackingPopup && !IsPopupBar())
        return -1;
    // No tip may cover an open popup or appear while the mouse is locked.
    if (m_nPopuped != -1 || pMouseManager->IsMouseLocked() || pMouseManager->IsTrackedLock(this))
        return -1;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && !pCommandBars->GetCommandBarsOptions()->bToolBarScreenTips)
        return -1;
    CXTPControl* pControl = HitTestControl(point);
    if (pControl == nullptr)
        return -1;
    // Popups show tips only if the option asks for them or the control itself carries the flag.
    if (m_barType == xtpBarTypePopup) {
        if (pCommandBars == nullptr)
            return -1;
        if (!pCommandBars->GetCommandBarsOptions()->bShowPopupBarToolTips &&
            !(pControl->GetFlags() & CXTPControl::davControlShowToolTip))
            return -1;
    }
    // The control may answer for itself. Its answer counts only if the tip belongs to this window;
    // otherwise no tip is shown.
    const INT_PTR nHit = pControl->OnToolHitTest(point, pTI);
    if (nHit != -1) {
        if (pTI != nullptr && pTI->hwnd != m_hWnd)
            return -1;
        return nHit;
    }
    const int nId = pControl->GetIconId();
    CString strTip = pControl->GetTooltip();
    if (strTip.IsEmpty())
        return -1;
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bToolBarAccelTips) {
        CString strShortcut = pControl->GetShortcutText();
        if (strShortcut.IsEmpty() && pCommandBars->GetShortcutManager() != nullptr)
            pCommandBars->GetShortcutManager()->FindShortcutText(pControl->GetID(), strShortcut);
        // The tip "Save" with the shortcut Ctrl+S becomes "Save (Ctrl+S)". A tip that starts with
        // a less-than sign is left unchanged.
        if (!strShortcut.IsEmpty() && strTip[0] != L'<')
            strTip += L" (" + strShortcut + L")";
    }
    if (pTI != nullptr)
        CXTPToolTipContext::FillInToolInfoEx(pTI, m_hWnd, pControl->GetRect(), static_cast<UINT_PTR>(nId), strTip,
                                             strTip, pControl->GetDescription(), GetImageManager());
    // The icon id serves as the tip's id, so a control whose icon id is 0 gets no tip here.
    return nId != 0 ? nId : -1;
}

// ---- accessibility --------------------------------------------------------------

BOOL CXTPCommandBar::GetAccessibleControl(const VARIANT& varChild, CXTPControl*& pControl) const
{
    // Child ids are positions plus one, and 0 means the bar itself. With three controls, id 3 is
    // position 2 and id 4 fails. TRUE with a null control therefore stands for the bar, and
    // callers must test the pointer.
    const long nChild = GetChildIndex(&varChild);
    pControl = nullptr;
    if (nChild == CHILDID_SELF)
        return TRUE;
    if (nChild < 1 || nChild > GetControlCount())
        return FALSE;
    pControl = GetControl(static_cast<int>(nChild - 1));
    return pControl != nullptr;
}

HRESULT CXTPCommandBar::GetAccessibleParent(IDispatch** ppdispParent)
{
    return GetWindowAccessibleParent(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), ppdispParent);
}

HRESULT CXTPCommandBar::GetAccessibleChildCount(long* pcountChildren)
{
    // Hidden controls count as well, since the child ids are taken from positions in the whole
    // collection.
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetControlCount();
    return S_OK;
}

HRESULT CXTPCommandBar::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CXTPControl* pControl = nullptr;
    // The bar is not its own child, so a null control is an error here, unlike in the methods
    // below.
    if (!GetAccessibleControl(varChild, pControl) || pControl == nullptr)
        return E_INVALIDARG;
    IAccessible* pAccessible = nullptr;
    // S_FALSE tells the client that the child has no object of its own and must be asked about
    // through the bar. On success the reference from the query passes to the caller.
    if (pControl->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible)) != S_OK ||
        pAccessible == nullptr)
        return S_FALSE;
    *ppdispChild = pAccessible;
    return S_OK;
}

HRESULT CXTPCommandBar::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    CXTPControl* pControl = nullptr;
    if (!GetAccessibleControl(varChild, pControl))
        return E_INVALIDARG;
    CString strName;
    if (pControl == nullptr) {
        strName = m_strTitle;
    } else {
        strName = pControl->GetCaption();
        // The caption "&Open" with the shortcut Ctrl+O is reported as "Open", a tab and "Ctrl+O".
        CXTPDrawHelpers::StripMnemonics(strName);
        const CString strShortcut = pControl->GetShortcutText();
        if (!strShortcut.IsEmpty())
            strName += L"\t" + strShortcut;
    }
    *pszName = ::SysAllocString(strName.GetString());
    return S_OK;
}

HRESULT CXTPCommandBar::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    CXTPControl* pControl = nullptr;
    if (!GetAccessibleControl(varChild, pControl))
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    // A control is reported as a menu item on every kind of bar; only the bar's own role depends
    // on its type.
    if (pControl != nullptr)
        pvarRole->lVal = ROLE_SYSTEM_MENUITEM;
    else if (m_barType == xtpBarTypeMenuBar)
        pvarRole->lVal = ROLE_SYSTEM_MENUBAR;
    else if (m_barType == xtpBarTypePopup)
        pvarRole->lVal = ROLE_SYSTEM_MENUPOPUP;
    else
        pvarRole->lVal = ROLE_SYSTEM_TOOLBAR;
    return S_OK;
}

HRESULT CXTPCommandBar::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    CXTPControl* pControl = nullptr;
    if (!GetAccessibleControl(varChild, pControl))
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    // Visibility is that of the bar, for its controls too; a control hidden on a visible bar is
    // not marked invisible.
    pvarState->lVal = IsVisible() ? 0 : STATE_SYSTEM_INVISIBLE;
    if (pControl != nullptr) {
        pvarState->lVal |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        // The selection is kept as a position, so it is compared with the control's index and not
        // with its child id.
        if (pControl->GetIndex() == m_nSelected)
            pvarState->lVal |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED | STATE_SYSTEM_HOTTRACKED;
    }
    return S_OK;
}

HRESULT CXTPCommandBar::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    CXTPControl* pControl = nullptr;
    if (!GetAccessibleControl(varChild, pControl))
        return E_INVALIDARG;
    if (m_hWnd == nullptr)
        return E_FAIL;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rc = rcWindow;
    if (pControl != nullptr) {
        rc = pControl->GetRect();
        // Control rectangles are measured from the window's corner: in a window at (100, 50) a
        // control at (10, 4) is reported at (110, 54).
        rc.OffsetRect(rcWindow.TopLeft());
    }
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPCommandBar::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    if (m_hWnd == nullptr)
        return S_FALSE;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const CPoint pt(xLeft, yTop);
    // Outside the window the result stays empty, as VariantInit left it.
    if (!rcWindow.PtInRect(pt))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    CXTPControl* pControl = HitTestControl(CPoint(pt.x - rcWindow.left, pt.y - rcWindow.top));
    // The reverse of GetAccessibleControl: position 2 gives child id 3, and a point between the
    // controls gives the bar itself.
    pvarChild->lVal = pControl != nullptr ? pControl->GetIndex() + 1 : CHILDID_SELF;
    return S_OK;
}

LRESULT CXTPCommandBar::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // The object ids are negative 32-bit numbers, so the wider lParam is cut to LONG before the
    // comparison.
    const LONG nObjectId = static_cast<LONG>(lParam);
    if (nObjectId == OBJID_CLIENT || nObjectId == OBJID_MENU) {
        const LRESULT lResult = LresultFromObject(IID_IAccessible, wParam, &m_xAccessible);
        // Only a positive value is a usable answer; on failure, as for other object ids, the
        // default handling takes over.
        if (lResult > 0)
            return lResult;
    }
    return Default();
}
