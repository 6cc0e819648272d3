// CXTPRibbonBar: the quick-access toolbar's layout, its overflow popup and
// the ribbon's context menus with their commands.
#include "toolkit/ribbon/CXTPRibbonBarQuickAccess.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/CXTPControlToolbars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/ribbon/CXTPRibbonBarControlQuickAccessPopup.h"
#include "toolkit/ribbon/CXTPRibbonBarMorePopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPFramePaintManager.h"

namespace {

// The id of the toolbars list the context menus carry.
constexpr int kIdToolbarList = 59392;

// An entry of a ribbon menu: its command goes to the window that owns the
// menu (the ribbon), also when the menu drops down from a ribbon button.
class CRibbonMenuEntry : public CXTPControlButton
{
public:
    // The owner and the top-level bar are read before the menu closes, because closing can detach
    // this entry. The command runs after that, so its handler does not work underneath a tracking
    // menu.
    void OnExecute() override
    {
        CXTPCommandBar* pParent = GetParent();
        if (pParent == nullptr)
            return;
        CWnd* pOwner = pParent->GetOwnerSite();
        CXTPCommandBar* pRoot = pParent->GetTopLevelBar();
        // This reference keeps the entry alive across the closing, so that Execute still has a
        // valid object.
        InternalAddRef();
        if (pRoot->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
            pRoot->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
        else if (CXTPCommandBars* pCommandBars = pParent->GetCommandBars())
            pCommandBars->ClosePopups();
        Execute(pOwner);
        InternalRelease();
    }
};

void SetFlag(CXTPControl* pControl, DWORD dwFlag, BOOL bSet)
{
    pControl->SetFlags(bSet ? (pControl->GetFlags() | dwFlag) : (pControl->GetFlags() & ~dwFlag));
}

void SetHideFlag(CXTPControl* pControl, DWORD dwFlag, BOOL bSet)
{
    const DWORD dwHide = bSet ? (pControl->GetHideFlags() | dwFlag) : (pControl->GetHideFlags() & ~dwFlag);
    if (dwHide != pControl->GetHideFlags())
        pControl->SetHideFlags(dwHide);
}

BOOL IsRibbonMenuCommand(int nId)
{
    return nId == CXTPRibbonBar::kIdQuickAccessRemove || nId == CXTPRibbonBar::kIdQuickAccessAdd ||
           nId == CXTPRibbonBar::kIdQuickAccessCustomize || nId == CXTPRibbonBar::kIdQuickAccessShowBelow ||
           nId == CXTPRibbonBar::kIdQuickAccessShowAbove || nId == CXTPRibbonBar::kIdMinimizeRibbon;
}

} // namespace

// ---- the overflow button and the default-command entries --------------------------

CXTPRibbonBar::CControlQuickAccessMorePopup::CControlQuickAccessMorePopup()
{
    m_dwFlags = 0x18;
    // Being temporary makes CreateContextMenu treat the button as refused, so its menu offers
    // neither adding nor removing.
    m_bTemporary = TRUE;
}

CSize CXTPRibbonBar::CControlQuickAccessMorePopup::GetSize(CDC*)
{
    return CXTPRibbonBarControlQuickAccessPopup::QuickAccessButtonSize(this);
}

void CXTPRibbonBar::CControlQuickAccessMorePopup::Draw(CDC* pDC)
{
    CXTPRibbonBar* pRibbonBar = CXTPRibbonBarControlQuickAccessPopup::RootRibbonOf(this);
    if (CXTPRibbonPaintManager* pPaintManager = pRibbonBar != nullptr ? pRibbonBar->GetRibbonPaintManager() : nullptr)
        pPaintManager->DrawQuickAccessMoreButton(pDC, this);
}

BOOL CXTPRibbonBar::CControlQuickAccessMorePopup::OnSetPopup(BOOL bPopup)
{
    // The popup is built anew at each opening, because the set of controls without room changes
    // with the layout. The bar of the previous opening is dropped first; without a ribbon at the
    // root the base class goes on with no bar.
    if (bPopup) {
        CXTPRibbonBar* pRibbonBar = CXTPRibbonBarControlQuickAccessPopup::RootRibbonOf(this);
        SetCommandBar(nullptr);
        if (pRibbonBar != nullptr)
            SetCommandBar(pRibbonBar->CreateMoreQuickAccessPopup());
    }
    return CXTPControlPopup::OnSetPopup(bPopup);
}

CXTPRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand(CXTPRibbonQuickAccessControls* pCollection,
                                                                      CXTPControl* pCommand)
    : m_pCollection(pCollection), m_pCommand(pCommand)
{
    m_pCommand->InternalAddRef();
}

CXTPRibbonBar::CControlQuickAccessCommand::~CControlQuickAccessCommand()
{
    SetLinkedControl(nullptr);
    m_pCommand->InternalRelease();
}

void CXTPRibbonBar::CControlQuickAccessCommand::SetLinkedControl(CXTPControl* pControl)
{
    // The new control is referenced before the old one is released: setting the same control again
    // takes a count of 1 to 2 and back, where the other order would reach 0.
    if (pControl != nullptr)
        pControl->InternalAddRef();
    if (m_pLinked != nullptr)
        m_pLinked->InternalRelease();
    m_pLinked = pControl;
}

void CXTPRibbonBar::CControlQuickAccessCommand::OnExecute()
{
    // The entry works as a toggle: a linked control still in the list is removed, otherwise a
    // clone is added and linked for the next click. The entry holds itself because the base call
    // may close the menu that owns it.
    InternalAddRef();
    CXTPControlButton::OnExecute();
    BOOL bListed = FALSE;
    // The link alone does not prove membership: the control can leave the collection by another
    // way while the reference keeps the pointer valid. In that case a new copy is added.
    for (int i = 0; m_pLinked != nullptr && i < m_pCollection->GetCount(); i++)
        bListed = bListed || m_pCollection->GetAt(i) == m_pLinked;
    if (bListed) {
        m_pCollection->Remove(m_pLinked);
        SetLinkedControl(nullptr);
    } else if (CXTPControl* pCopy = m_pCollection->AddClone(m_pCommand, -1, TRUE)) {
        SetHideFlag(pCopy, CXTPControl::xtpHideCustomize, FALSE);
        SetLinkedControl(pCopy);
    }
    m_pCollection->GetRibbonBar()->OnRecalcLayout();
    InternalRelease();
}

// ---- queries -----------------------------------------------------------------------

BOOL CXTPRibbonBar::IsQuickAccessControl(CXTPControl* pControl) const
{
    if (pControl == nullptr)
        return FALSE;
    if (pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore)
        return TRUE;
    if (pControl->GetRibbonGroup() != nullptr)
        return FALSE;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++) {
        if (m_pQuickAccessControls->GetAt(i) == pControl)
            return TRUE;
    }
    return FALSE;
}

BOOL CXTPRibbonBar::IsQuickAccessControlAllowed(CXTPControl* pControl) const
{
    if (pControl == nullptr)
        return FALSE;
    if (!m_bAllowQuickAccessDuplicates && m_pQuickAccessControls->FindDuplicate(pControl) != nullptr)
        return FALSE;
    // Group options and group popups are judged by id and not by flag: id 0 is refused, while id 5
    // passes even with davOptionNoQuickAccess set.
    if (dynamic_cast<CXTPRibbonGroupOption*>(pControl) != nullptr ||
        dynamic_cast<CXTPRibbonGroupControlPopup*>(pControl) != nullptr)
        return pControl->GetID() > 0;
    return (pControl->GetFlags() & davOptionNoQuickAccess) == 0;
}

BOOL CXTPRibbonBar::IsSystemButtonTabStyle() const
{
    return m_pControlSystemButton != nullptr && m_pControlSystemButton->GetStyle() != 0;
}

int CXTPRibbonBar::CalcQuickAccessHeight() const
{
    int nHeight = GetButtonSize().cy;
    CClientDC dc(GetSafeHwnd() != nullptr ? const_cast<CXTPRibbonBar*>(this) : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++) {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->IsVisible(davHideNoRoom))
            nHeight = std::max(nHeight, static_cast<int>(pControl->GetSize(&dc).cy));
    }
    dc.SelectObject(pOldFont);
    return nHeight + m_nQuickAccessSpacing;
}

// ---- layout ------------------------------------------------------------------------

void CXTPRibbonBar::CalcQuickAccessRect(int nWidth)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nHeight = m_nQuickAccessHeight;
    // The groups' rectangle and m_nQuickAccessHeight must be settled before this runs. A band
    // below the ribbon is a full-width strip directly under the groups, and the caption rules
    // further down do not apply to it.
    if (m_bQuickAccessVisible && m_bQuickAccessBelow) {
        m_rcQuickAccess.SetRect(0, m_rcGroups.bottom, nWidth, m_rcGroups.bottom + nHeight);
        return;
    }
    const BOOL bSystemButton = m_pControlSystemButton != nullptr && !IsSystemButtonTabStyle();
    // Space kept free at the left, at 100% scaling: a system button of style 0, a band height of
    // 26 and tabs of 24 give 26 + 24 - 3 = 47, so the band starts at 50. Otherwise 10 plus a small
    // icon of 16 gives 26 and a start at 29.
    const int nReserve = bSystemButton ? nHeight + GetTabsHeight() - pDpi->ScaleY(3)
                                       : pDpi->ScaleX(10) + ::GetSystemMetrics(SM_CXSMICON);
    const int nTop = m_rcCaption.top + pDpi->ScaleY(4) - pDpi->ScaleY(2);
    const int nLeft = nReserve + pDpi->ScaleX(3);
    m_rcQuickAccess.SetRect(nLeft, nTop, std::max(nLeft, static_cast<int>(m_rcCaption.right)), nTop + nHeight);

    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    const BOOL bDwm = pHook != nullptr && pHook->IsDwmEnabled();
    // The flat themes (Office 2013 and its Visual Studio 2015 form) centre the band in the caption.
    if (dynamic_cast<CXTPCommandBarsOffice2013Theme*>(GetPaintManager()) != nullptr) {
        // Halves the free space: a caption from 0 to 30 and a band from 2 to 24 give (2 + 30 - 24
        // - 0) / 2 = 4, so the band runs from 4 to 26 with 4 left on both sides.
        const int nCentred = (m_rcQuickAccess.top + m_rcCaption.bottom - m_rcQuickAccess.bottom - m_rcCaption.top) / 2 +
                             m_rcCaption.top;
        m_rcQuickAccess.top = nCentred;
        m_rcQuickAccess.bottom = nCentred + nHeight;
    } else if (pHook == nullptr || bDwm) {
        CWnd* pMainWnd = AfxGetMainWnd();
        auto* pFrame = pHook != nullptr ? dynamic_cast<CXTPFramePaintManager*>(pHook->GetFramePaintManager()) : nullptr;
        // With a spacing of 4 the band moves up by 4 in a window that is not maximized. Otherwise
        // it moves down by 2 on a composed flat frame under Windows 10 or later, and up by 2 in
        // the remaining cases.
        if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr && !pMainWnd->IsZoomed())
            m_rcQuickAccess.OffsetRect(0, -m_nQuickAccessSpacing);
        else if (bDwm && pFrame != nullptr && pFrame->m_bFlatFrame && DAVGetSystemVersion()->IsWin10OrGreater())
            m_rcQuickAccess.OffsetRect(0, m_nQuickAccessSpacing / 2);
        else
            m_rcQuickAccess.OffsetRect(0, -m_nQuickAccessSpacing / 2);
    }
    // With the tabs hidden the left edge follows the system button's actual width, so that button
    // needs its rectangle before this point.
    if (bSystemButton && !m_bTabsVisible)
        m_rcQuickAccess.left = pDpi->ScaleX(12 + 3) + m_pControlSystemButton->GetRect().Width();
}

int CXTPRibbonBar::PlaceQuickAccessControls(int nWidth, int x)
{
    // Places the quick-access controls from left to right and marks those without room.
    // CalcQuickAccessRect must have run, since outside the tab row its left edge is the starting
    // point. The result is the x where the tabs may start, which moves only when the band shares
    // their row.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bBelow = m_bQuickAccessVisible && m_bQuickAccessBelow;
    const BOOL bInTabRow = m_bQuickAccessVisible && !m_bQuickAccessBelow && !HasCaptionBand();
    const BOOL bTabStyle = IsSystemButtonTabStyle();
    const int nTabStart = x;
    if (bInTabRow) {
        x += pDpi->ScaleX(5);
        m_rcQuickAccess.left = x;
        m_rcQuickAccess.top = m_rcTabControl.top;
        m_rcQuickAccess.bottom = m_rcTabControl.bottom;
    } else {
        x = m_rcQuickAccess.left + (bBelow ? pDpi->ScaleX(2) : 0);
    }
    int nRight = 0;
    // With a width of 800 and a caption height of 26 the last case leaves 800 - 3 * (26 + 4) = 710
    // at 100% scaling.
    if (bBelow)
        nRight = nWidth - pDpi->ScaleX(2 + 13);
    else if (IsDwmFrame())
        nRight = nWidth - pDpi->ScaleX(115);
    else
        nRight = nWidth - 3 * (GetCaptionHeight() + pDpi->ScaleY(4));

    // The overflow button starts hidden and is revealed by a control that does not fit. The loop
    // visits it once, so it has to stand behind that control in m_pControls to get a rectangle in
    // this pass.
    SetHideFlag(m_pControlQuickAccessMore, CXTPControl::xtpHideGeneric, TRUE);
    BOOL bOverflow = FALSE;
    BOOL bPlaced = FALSE;
    const BOOL bNoBand = !HasCaptionBand() && !m_bTabsVisible;
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!IsQuickAccessControl(pControl))
            continue;
        const BOOL bButton = pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore;
        // bOverflow carries the decision forward: after one control has failed, later ones are
        // hidden even if they are narrow enough to fit, which keeps the list in order. The
        // overflow button is exempt because it is needed in just that case.
        if (!m_bQuickAccessVisible)
            SetHideFlag(pControl, davHideNoRoom, TRUE);
        else if (pControl != m_pControlQuickAccessMore)
            SetHideFlag(pControl, davHideNoRoom, bOverflow);
        if (bNoBand)
            SetHideFlag(pControl, davHideNoRoom, TRUE);
        if (pControl == m_pControlQuickAccess && bPlaced && !bInTabRow && !bBelow && !bTabStyle)
            x += pDpi->ScaleX(12);
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(&dc);
        // The added 1 rounds an odd remainder up: a band of 25 and a control of 22 give (1 + 25 -
        // 22) / 2 = 2 above and leave 1 below.
        int nTop = (1 + m_rcQuickAccess.Height() - sz.cy) / 2 + m_rcQuickAccess.top;
        if (!bBelow && !bInTabRow) {
            if (bTabStyle)
                nTop += 1;
            else if (!bButton)
                nTop += 2;
        }
        if (!bButton)
            bPlaced = TRUE;
        // The group gap is added before the fit test, so it counts against the room as well.
        if (pControl->GetBeginGroup())
            x += pDpi->ScaleX(6);
        // The two buttons are placed even past nRight. For the others, with nRight at 200 and x at
        // 180, a width of 20 still fits and 21 does not.
        if (bButton || x + sz.cx <= nRight) {
            pControl->SetRect(CRect(x, nTop, x + sz.cx, nTop + sz.cy));
            SetHideFlag(pControl, davHideNoRoom, FALSE);
            pControl->SetRowRect(m_rcQuickAccess);
            pControl->SetWrap(FALSE);
            // Outside the tab row the buttons do not advance x: the customize and overflow buttons
            // share one spot, and the band's right edge leaves them out.
            if (!bButton || bInTabRow)
                x += sz.cx;
        } else {
            // The first control that does not fit and all after it go to the overflow popup.
            bOverflow = TRUE;
            SetHideFlag(pControl, davHideNoRoom, TRUE);
            SetHideFlag(m_pControlQuickAccessMore, CXTPControl::xtpHideGeneric, FALSE);
        }
    }
    dc.SelectObject(pOldFont);
    // The overflow button stands in for the customize button, whose clone
    // CreateMoreQuickAccessPopup puts into the popup.
    if (bOverflow)
        SetHideFlag(m_pControlQuickAccess, davHideNoRoom, TRUE);
    if (!bBelow)
        m_rcQuickAccess.right = std::max(x, static_cast<int>(m_rcQuickAccess.left));
    return bInTabRow ? x : nTabStart;
}

// ---- popups ------------------------------------------------------------------------

CXTPPopupBar* CXTPRibbonBar::CreateMoreQuickAccessPopup()
{
    auto* pPopup = new CXTPRibbonBarMorePopupToolBar(this);
    pPopup->SetCommandBars(GetCommandBars());
    // The hide flags left by PlaceQuickAccessControls decide what goes in, so the layout has to be
    // current. Clearing the flag on a clone lets it show in the popup, while the original stays
    // hidden on the bar.
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++) {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if ((pControl->GetHideFlags() & davHideNoRoom) == 0)
            continue;
        if (CXTPControl* pClone = pPopup->GetControls()->AddClone(pControl, -1, FALSE))
            SetHideFlag(pClone, davHideNoRoom, FALSE);
    }
    if (CXTPControl* pClone = pPopup->GetControls()->AddClone(m_pControlQuickAccess, -1, FALSE))
        SetHideFlag(pClone, davHideNoRoom, FALSE);
    pPopup->SetMRUWidth(DAVGetDpiHelper()->ScaleX(300));
    return pPopup;
}

CXTPPopupBar* CXTPRibbonBar::CreateContextMenu(CXTPControl* pControl)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pSite = GetSite();
    const BOOL bSite = pSite != nullptr && pSite->GetSafeHwnd() != nullptr;
    // While the quick-access band is hidden, the general list of toolbars serves as the menu and
    // pControl is not looked at. ShowContextMenu releases the returned popup on this path as well.
    if (!m_bQuickAccessVisible) {
        CXTPPopupBar* pPopup = pCommandBars != nullptr ? pCommandBars->GetToolbarsPopup() : nullptr;
        if (pPopup != nullptr && bSite)
            pSite->SendMessage(DAV_WM_TOOLBARCONTEXTMENU, reinterpret_cast<WPARAM>(this),
                               reinterpret_cast<LPARAM>(pPopup));
        return pPopup;
    }
    if (pControl == nullptr)
        return nullptr;
    CXTPCommandBar* pParent = pControl->GetParent();
    // A gallery inside a combo box's drop-down stands for the combo box, so adding or removing
    // acts on the whole box and not on its inner list.
    if (pControl->GetType() == CXTPControl::xtpControlGallery && pParent != nullptr &&
        pParent->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxGalleryPopupBar))) {
        CXTPControlPopup* pComboBox = static_cast<CXTPPopupBar*>(pParent)->GetControlPopup();
        if (pComboBox != nullptr && pComboBox != pControl)
            pControl = pComboBox;
    }

    const BOOL bCustomizeMenu = pControl->GetID() == kQuickAccessCustomizeId;
    CMenu menu;
    if (!DAVGetResourceManager()->LoadMenu(&menu, bCustomizeMenu ? kMenuQuickAccess : kMenuContext))
        return nullptr;
    CMenu* pSubMenu = menu.GetSubMenu(0);
    CXTPPopupBar* pPopup = pSubMenu != nullptr ? CXTPPopupBar::CreatePopupBar(pCommandBars) : nullptr;
    if (pPopup == nullptr)
        return nullptr;
    // CRibbonMenuEntry later asks for this owner through GetOwnerSite, so it has to be set before
    // the menu is tracked.
    pPopup->SetOwner(this);
    pPopup->LoadMenu(pSubMenu);
    CXTPControls* pEntries = pPopup->GetControls();
    CXTPControl* pToolbars =
        pEntries->Add(new CXTPControlToolbars, kIdToolbarList, nullptr, bCustomizeMenu ? 0 : 2, FALSE);
    if (pToolbars != nullptr)
        pToolbars->SetBeginGroup(TRUE);

    const BOOL bQuickAccess = IsQuickAccessControl(pControl);
    const BOOL bAllowed = IsQuickAccessControlAllowed(pControl);
    // Refused is narrower than not allowed. A listed control may count as a duplicate and so be
    // not allowed, yet it must keep its remove entry. A mere duplicate therefore leaves the add
    // entry visible but disabled, while the flag or a temporary control hides both entries.
    const BOOL bRefused =
        ((pControl->GetFlags() & davOptionNoQuickAccess) != 0 && !bAllowed) || pControl->IsTemporary();
    const BOOL bCustomizable = m_bQuickAccessCustomizable;
    CXTPOriginalControls* pDefaults = m_pQuickAccessControls->GetOriginalControls();
    const BOOL bDefaults = bCustomizable && pDefaults != nullptr;

    for (int i = 0; i < pEntries->GetCount(); i++) {
        CXTPControl* pEntry = pEntries->GetAt(i);
        int nId = pEntry->GetID();
        // Some commands come under a second id. Mapping it to the common one lets a single case
        // below and a single handler serve both.
        if (nId == kIdQuickAccessMoreCommands)
            nId = kIdQuickAccessCustomize;
        else if (nId == kIdQuickAccessMenuBelow)
            nId = kIdQuickAccessShowBelow;
        else if (nId == kIdQuickAccessMenuAbove)
            nId = kIdQuickAccessShowAbove;
        if (IsRibbonMenuCommand(nId)) {
            // The ribbon's own commands are delivered to the ribbon.
            auto* pRouted = new CRibbonMenuEntry;
            // The order matters: the copy needs the old entry intact, inserting at i pushes that
            // entry to i + 1, and after its removal index i still holds the routed one. The mapped
            // id is set last, so the copy cannot bring the old one back.
            pRouted->Copy(pEntry, FALSE);
            pEntries->InsertAt(pRouted, i);
            pEntries->Remove(pEntry);
            pEntry = pRouted;
            pEntry->SetID(nId);
        }
        switch (nId) {
        case kIdQuickAccessRemove:
            pEntry->SetVisible(bQuickAccess && !bRefused && bCustomizable);
            // The tag holds a bare pointer to the clicked control, without a reference;
            // OnQuickAccessCommand reads it back as its target.
            pEntry->SetTag(reinterpret_cast<ULONG_PTR>(pControl));
            break;
        case kIdQuickAccessAdd:
            pEntry->SetVisible(!bQuickAccess && !bRefused && bCustomizable);
            pEntry->SetEnabled(bAllowed);
            pEntry->SetTag(reinterpret_cast<ULONG_PTR>(pControl));
            break;
        case kIdQuickAccessCustomize:
            if (!bCustomizable) {
                if (pCommandBars != nullptr && pCommandBars->IsCustomizable())
                    pEntry->SetCaption(kIdsCustomize);
                else
                    pEntry->SetVisible(FALSE);
            }
            break;
        case kIdQuickAccessShowBelow:
            // The early return above leaves m_bQuickAccessVisible true here, so exactly one of the
            // two position entries is shown.
            pEntry->SetVisible(m_bQuickAccessVisible && !m_bQuickAccessBelow);
            break;
        case kIdQuickAccessShowAbove:
            pEntry->SetVisible(m_bQuickAccessVisible && m_bQuickAccessBelow);
            break;
        case kIdMinimizeRibbon:
            pEntry->SetVisible(m_bAllowMinimize);
            pEntry->SetChecked(m_bMinimized);
            pEntry->SetEnabled(GetTabCount() > 0);
            break;
        case kIdQuickAccessCommands:
            pEntry->SetVisible(FALSE);
            // The hidden entry marks where the default commands go. Raising i after each insertion
            // keeps their order: with the marker at 3, two commands land at 3 and 4, the marker
            // moves to 5 and the outer loop goes on at 6. If i stayed put, the loop would meet the
            // marker again and insert the commands anew.
            for (int j = 0; bDefaults && j < pDefaults->GetCount(); j++) {
                CXTPControl* pCommand = pDefaults->GetAt(j);
                auto* pItem = new CControlQuickAccessCommand(m_pQuickAccessControls, pCommand);
                pEntries->Add(pItem, 0, nullptr, i, FALSE);
                pItem->SetCaption(pCommand->GetCaption());
                // A command already listed starts ticked and linked, so the first click removes
                // that control rather than adding a second one.
                if (CXTPControl* pListed = m_pQuickAccessControls->FindDuplicate(pCommand)) {
                    pItem->SetLinkedControl(pListed);
                    pItem->SetChecked(TRUE);
                }
                i++;
            }
            continue;
        case kIdQuickAccessLabel:
            pEntry->SetType(CXTPControl::xtpControlLabel);
            SetFlag(pEntry, 2, TRUE);
            pEntry->SetItemDefault(TRUE);
            pEntry->SetVisible(bDefaults);
            break;
        default:
            continue;
        }
        SetFlag(pEntry, davOptionRibbonMenu, TRUE);
    }
    // SendMessage returns after the site has handled the message, so the site can still change the
    // finished menu before it is shown.
    if (bSite)
        pSite->SendMessage(DAV_WM_TOOLBARCONTEXTMENU, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(pPopup));
    return pPopup;
}

void CXTPRibbonBar::ShowContextMenu(CPoint point, CXTPControl* pControl)
{
    // The point arrives in client coordinates of the control's parent bar, or of the ribbon when
    // there is none, while tracking needs screen coordinates.
    CXTPCommandBar* pBar = pControl != nullptr && pControl->GetParent() != nullptr ? pControl->GetParent() : this;
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->ClientToScreen(&point);
    CXTPPopupBar* pPopup = CreateContextMenu(pControl);
    if (pPopup == nullptr)
        return;
    CWnd* pOwner = m_bQuickAccessVisible ? this : GetOwnerSite();
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    // One lock level is lifted while the menu is tracked. It is put back below even if nothing was
    // shown, which keeps the lock count balanced.
    const BOOL bUnlocked = pMouseManager->GetLockCount() > 0;
    if (bUnlocked)
        pMouseManager->UnlockMouseMove();
    BOOL bVisible = FALSE;
    for (int i = 0; i < pPopup->GetControlCount(); i++)
        bVisible = bVisible || pPopup->GetControl(i)->IsVisible();
    if (bVisible) {
        UINT nFlags = TPM_RIGHTBUTTON;
        // TPM_RECURSE lets a menu open while another one is up, as with a click inside a popup
        // bar.
        if (pBar != this)
            nFlags |= TPM_RECURSE;
        CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, point.x, point.y, pOwner);
    }
    if (bUnlocked)
        pMouseManager->LockMouseMove();
    pPopup->InternalRelease();
}

void CXTPRibbonBar::OnPopupRButtonUp(CXTPCommandBar* pBar, CPoint point)
{
    if (!m_bQuickAccessVisible || pBar == nullptr || !pBar->IsPopupBar())
        return;
    CXTPControlPopup* pOpener = static_cast<CXTPPopupBar*>(pBar)->GetControlPopup();
    if (pOpener != nullptr &&
        (pOpener->GetID() == kQuickAccessCustomizeId || pOpener->GetID() == kQuickAccessMoreId))
        return;
    pBar->SetSelected(-1, davSelectMouse);
    for (int i = 0; i < pBar->GetControlCount(); i++) {
        CXTPControl* pControl = pBar->GetControl(i);
        if (pControl->IsVisible() && pControl->GetRect().PtInRect(point)) {
            ShowContextMenu(point, pControl);
            return;
        }
    }
    // Under a group's caption in a group or tab popup: that group's popup button.
    CXTPRibbonScrollableBar* pScrollable = CXTPRibbonScrollableBar::GetScrollableBar(pBar);
    CXTPRibbonGroup* pGroup = pScrollable != nullptr ? pScrollable->HitTestGroup(point) : nullptr;
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    const int nGroupCaption = pPaintManager != nullptr ? pPaintManager->GetGroupCaptionHeight() : 0;
    // With a group bottom of 90 and a caption height of 17, clicks from y = 73 downwards count as
    // the caption.
    if (pGroup != nullptr && point.y >= pGroup->GetRect().bottom - nGroupCaption)
        ShowContextMenu(point, pGroup->GetControlGroupPopup());
}

// ---- commands ----------------------------------------------------------------------

void CXTPRibbonBar::AddToQuickAccess(CXTPControl* pControl)
{
    // m_bInsertingQuickAccess turns away a nested call while the clone is being set up; it is
    // cleared before the layout runs.
    if (pControl == nullptr || m_bInsertingQuickAccess || !IsQuickAccessControlAllowed(pControl))
        return;
    m_bInsertingQuickAccess = TRUE;
    if (CXTPControl* pCopy = m_pQuickAccessControls->AddClone(pControl, -1, TRUE)) {
        // The copy is freed from its old surroundings: no group separator, visible even if the
        // source was hidden, and without davOptionNoQuickAccess, so that CreateContextMenu can
        // later offer to remove it.
        pCopy->SetBeginGroup(FALSE);
        pCopy->SetVisible(TRUE);
        SetFlag(pCopy, davOptionNoQuickAccess, FALSE);
        const int nType = pCopy->GetType();
        pCopy->SetStyle(nType == CXTPControl::xtpControlPopup || nType == CXTPControl::xtpControlGallery
                            ? CXTPControl::xtpButtonIcon
                            : CXTPControl::xtpButtonAutomatic);
        // The range test relies on the order of the control type constants. A gallery qualifies
        // only when GetImage(16) gives nothing, and an icon id of -1 switches the replacement off.
        const BOOL bIconKind = (nType >= CXTPControl::xtpControlButton && nType <= CXTPControl::xtpControlSplitButtonPopup) ||
                               (nType == CXTPControl::xtpControlGallery && pCopy->GetImage(16) == nullptr);
        if (m_nQuickAccessIconId != -1 && bIconKind)
            pCopy->SetIconId(m_nQuickAccessIconId);
    }
    m_bInsertingQuickAccess = FALSE;
    OnRecalcLayout();
}

LRESULT CXTPRibbonBar::OnQuickAccessCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = static_cast<int>(wParam);
    auto* pNotify = reinterpret_cast<DAV_CONTROL_NOTIFY*>(lParam);
    CXTPControl* pEntry = pNotify != nullptr ? pNotify->pControl : nullptr;
    // The target is read before the popups are closed, since closing them can free the entry that
    // carries the tag.
    auto* pTarget = pEntry != nullptr ? reinterpret_cast<CXTPControl*>(pEntry->GetTag()) : nullptr;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    switch (nId) {
    case kIdQuickAccessAdd:
        if (pCommandBars != nullptr)
            pCommandBars->ClosePopups();
        AddToQuickAccess(pTarget);
        return 1;
    case kIdQuickAccessRemove:
        // Only a control still listed is removed: the target may have gone meanwhile.
        for (int i = 0; pTarget != nullptr && i < m_pQuickAccessControls->GetCount(); i++) {
            if (m_pQuickAccessControls->GetAt(i) == pTarget) {
                m_pQuickAccessControls->Remove(pTarget);
                break;
            }
        }
        OnRecalcLayout();
        return 1;
    case kIdQuickAccessCustomize: {
        if (pCommandBars != nullptr)
            pCommandBars->ClosePopups();
        CWnd* pOwner = GetOwnerSite();
        // The owner is offered DAV_WM_EXECUTE first, and a result of 0 leads to a plain
        // WM_COMMAND. The ribbon itself is excluded, as sending to it could bring the command
        // straight back here.
        if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr && pOwner != this &&
            pOwner->SendMessage(DAV_WM_EXECUTE, wParam, lParam) == 0)
            pOwner->SendMessage(WM_COMMAND, static_cast<WPARAM>(kIdQuickAccessCustomize), 0);
        return 1;
    }
    case kIdMinimizeRibbon:
        SetMinimized(!m_bMinimized);
        return 1;
    default:
        break;
    }
    // Ids from 9000 to 10000 without a case above end here with 0; the rest are passed on to the
    // site.
    if (nId >= 9000 && nId <= 10000)
        return 0;
    // Tracking ends before the command is sent, so its handler does not run inside an open menu.
    if (pEntry != nullptr && pEntry->GetParent() != nullptr)
        pEntry->GetParent()->GetTopLevelBar()->SetTrackingMode(davTrackingNone, TRUE, FALSE);
    CWnd* pSite = GetSite();
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr && pSite != this &&
        pSite->SendMessage(DAV_WM_EXECUTE, wParam, lParam) == 0)
        pSite->SendMessage(WM_COMMAND, wParam, 0);
    return 1;
}

void CXTPRibbonBar::OnQuickAccessPosition(UINT nId)
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    m_bQuickAccessBelow = nId == static_cast<UINT>(kIdQuickAccessShowBelow);
    OnRecalcLayout();
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    if (pHook == nullptr)
        return;
    // The new layout has to be in place first. With composition, pending painting is finished
    // before the frame region is updated; without it the site repaints its non-client area, where
    // the band may have been or may now appear.
    if (pHook->IsDwmEnabled()) {
        UpdateWindow();
        pHook->UpdateFrameRegion();
    } else if (CWnd* pSite = pHook->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        pSite->SendMessage(WM_NCPAINT, 0, 0);
    }
}
