/*
 * Keeps the controls of one ribbon group, lays them out and shrinks them step by step when room is
 * short. A control on a bar stands in two lists, the group's array and the bar's, with a reference
 * for each; the option and popup buttons are in the bar's list only. A layout pass runs from
 * BeginLayout through CalcWidth, repeated after each Reduce or Extend that changes something, to
 * ArrangeControls and EndLayout. It works on m_pLayout until EndLayout writes the rectangles and
 * hide flags to the controls.
 */
#include "toolkit/ribbon/CXTPRibbonGroup.h"

#include <algorithm>

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeEnumerator.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

IMPLEMENT_SERIAL(CXTPRibbonGroup, CXTPCmdTarget, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonGroup::CXTPRibbonGroup()
    : m_pControlGroupOption(new CXTPRibbonGroupOption()), m_pControlGroupPopup(new CXTPRibbonGroupControlPopup(this))
{
    m_pControlGroupOption->SetRibbonGroup(this);
}

CXTPRibbonGroup::~CXTPRibbonGroup()
{
    delete m_pLayout;
    RemoveAll();
    for (CXTPControl* pButton :
         {static_cast<CXTPControl*>(m_pControlGroupOption), static_cast<CXTPControl*>(m_pControlGroupPopup)}) {
        if (CXTPControls* pControls = pButton->GetControls()) {
            pButton->SetRibbonGroup(nullptr);
            pControls->RemoveAt(pButton->GetIndex());
        }
        pButton->SetRibbonGroup(nullptr);
        pButton->InternalRelease();
    }
}

// Puts both buttons into the bar's list, the option button first, as GetControlsEnd places the
// group's controls in front of it. A button already in a list is skipped, so the call from
// DoPropExchange on loading adds nothing twice.
void CXTPRibbonGroup::OnAdded()
{
    if (m_pParent == nullptr)
        return;
    CXTPControls* pControls = m_pParent->GetControls();
    for (CXTPControl* pButton :
         {static_cast<CXTPControl*>(m_pControlGroupOption), static_cast<CXTPControl*>(m_pControlGroupPopup)}) {
        if (pButton->GetControls() != nullptr)
            continue;
        pButton->InternalAddRef();
        pControls->InsertAt(pButton, -1);
        pButton->SetRibbonGroup(this);
        pButton->SetID(m_nId);
        DWORD dwHide = CXTPRibbonBar::davHideNoRoom;
        if (!IsVisible())
            dwHide |= CXTPRibbonBar::davHideNotSelectedTab;
        pButton->SetHideFlags(dwHide);
    }
    m_pControlGroupPopup->SetCaption(m_strCaption);
    m_pControlGroupPopup->SetDescription(L"");
    CXTPCommandBars* pCommandBars = m_pParent->GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->IsActionsEnabled()) {
        CXTPControlAction* pAction = pCommandBars->CreateAction(m_nId);
        if (pAction->GetOwnCaption().IsEmpty())
            pAction->SetCaption(m_strCaption);
        m_pControlGroupOption->SetAction(pAction);
        m_pControlGroupPopup->SetAction(pAction);
    }
}

// A reduced group shows its popup button over the whole rectangle and no option button. Otherwise
// the popup button is hidden and the option button, if enabled, goes to the bottom right corner.
void CXTPRibbonGroup::SetRect(CRect rc)
{
    m_rcGroup = rc;
    const DWORD dwNoRoom = CXTPRibbonBar::davHideNoRoom;
    if (m_bReduced) {
        m_pControlGroupPopup->SetHideFlags(m_pControlGroupPopup->GetHideFlags() & ~dwNoRoom);
        m_pControlGroupPopup->SetRect(rc);
        m_pControlGroupPopup->SetWrap(TRUE);
    } else {
        m_pControlGroupPopup->SetHideFlags(m_pControlGroupPopup->GetHideFlags() | dwNoRoom);
    }
    DWORD dwHide = m_pControlGroupOption->GetHideFlags() & ~(dwNoRoom | CXTPControl::xtpHideGeneric);
    if (!m_bShowOptionButton)
        dwHide |= CXTPControl::xtpHideGeneric;
    else if (m_bReduced)
        dwHide |= dwNoRoom;
    m_pControlGroupOption->SetHideFlags(dwHide);
    if (dwHide & (dwNoRoom | CXTPControl::xtpHideGeneric))
        return;
    m_pControlGroupOption->SetWrap(TRUE);
    CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonPaintManager() : nullptr;
    if (pPaintManager == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int d = pPaintManager->GetGroupCaptionHeight();
    const CSize sz = pPaintManager->GetOptionButtonSize();
    const int nRight = rc.right - pDpi->ScaleX(2);
    const int nBottom = rc.bottom - pDpi->ScaleY(2);
    // Left and top lie half a button beyond the centre of a corner square of side d. With d = 16
    // and a button 14 wide, left is nRight + 8 - 16 - 7 = nRight - 15.
    m_pControlGroupOption->SetRect(
        CRect(nRight + d / 2 - d - sz.cx / 2, nBottom + d / 2 - d - sz.cy / 2, nRight, nBottom));
}

// Takes over the settings, then rebuilds the controls as copies through InsertControl, which needs
// a parent bar; without one the group ends up empty. Copying onto itself stops early, because
// RemoveAll would empty the source.
void CXTPRibbonGroup::Copy(CXTPRibbonGroup* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    m_nId = pOther->m_nId;
    m_nIconId = pOther->m_nIconId;
    m_bShowOptionButton = pOther->m_bShowOptionButton;
    m_strCaption = pOther->m_strCaption;
    m_bControlsGrouping = pOther->m_bControlsGrouping;
    m_bControlsCentering = pOther->m_bControlsCentering;
    m_bEqualizeEditWidths = pOther->m_bEqualizeEditWidths;
    m_bVisible = pOther->m_bVisible;
    m_nAllowReduce = pOther->m_nAllowReduce;
    RemoveAll();
    m_pControlGroupOption->Copy(pOther->m_pControlGroupOption);
    m_pControlGroupPopup->Copy(pOther->m_pControlGroupPopup);
    for (CXTPControl* pButton :
         {static_cast<CXTPControl*>(m_pControlGroupOption), static_cast<CXTPControl*>(m_pControlGroupPopup)})
        pButton->SetHideFlags(pButton->GetHideFlags() & ~static_cast<DWORD>(CXTPRibbonBar::davHideNotSelectedTab));
    for (int i = 0; i < pOther->GetCount(); i++) {
        if (CXTPControl* pControl = InsertControl(pOther->GetAt(i), i, TRUE))
            pControl->SetHideFlags(pControl->GetHideFlags() & ~CXTPRibbonBar::davHideNotSelectedTab);
    }
}

void CXTPRibbonGroup::Draw(CDC* pDC, CRect rcClipBox)
{
    if (m_pRibbonBar != nullptr) {
        if (CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager())
            pPaintManager->DrawGroup(pDC, this);
    }
    CXTPPaintManager* pBarPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : nullptr;
    CXTPControl* pPrevious = nullptr;
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        // A separator needs a visible control before it. In a grouping layout a control that
        // starts a row gets none, as the row break already divides the two.
        if (pControl->GetBeginGroup() && pPrevious != nullptr && pBarPaintManager != nullptr) {
            if (!m_bControlsGrouping)
                pBarPaintManager->DrawCommandBarSeparator(pDC, m_pParent, pControl, TRUE);
            else if (!pControl->IsWrap())
                pBarPaintManager->DrawGroupedControlsSeparator(pDC, pPrevious, pControl);
        }
        CRect rcCommon;
        if (rcCommon.IntersectRect(rcClipBox, pControl->GetRect()))
            pControl->Draw(pDC);
        pPrevious = pControl;
    }
    if (m_pControlGroupPopup->IsVisible())
        m_pControlGroupPopup->Draw(pDC);
    if (m_pControlGroupOption->IsVisible())
        m_pControlGroupOption->Draw(pDC);
}

// Keeps the buttons alive and bound to this group, so that OnAdded can insert them again. The hot
// and highlighted group are cleared if they point here, or the bars would go on referring to a
// removed group.
void CXTPRibbonGroup::OnRemoved()
{
    RemoveAll();
    for (CXTPControl* pButton :
         {static_cast<CXTPControl*>(m_pControlGroupOption), static_cast<CXTPControl*>(m_pControlGroupPopup)}) {
        if (CXTPControls* pControls = pButton->GetControls()) {
            // Unbound first: the bar's list keeps a group's own buttons.
            pButton->SetRibbonGroup(nullptr);
            pControls->RemoveAt(pButton->GetIndex());
            pButton->SetRibbonGroup(this);
        }
    }
    if (m_pRibbonBar != nullptr && m_pRibbonBar->GetHotGroup() == this)
        m_pRibbonBar->SetHotGroup(nullptr);
    CXTPRibbonScrollableBar* pScrollable = CXTPRibbonScrollableBar::GetScrollableBar(m_pParent);
    if (pScrollable != nullptr && pScrollable->GetHighlightedGroup() == this)
        pScrollable->SetHighlightedGroup(nullptr);
}

BOOL CXTPRibbonGroup::OnCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nId == 1 && nCode == -2) {
        if (m_pRibbonBar != nullptr && m_pRibbonBar->GetSafeHwnd() != nullptr)
            m_pRibbonBar->Redraw(nullptr, FALSE);
        return TRUE;
    }
    return CXTPCmdTarget::OnCmdMsg(nId, nCode, pExtra, pHandlerInfo);
}

// The index in the bar's list where the group's next control belongs: in front of the option
// button or, if that is not in the list, behind the group's last control that is. Otherwise -1.
int CXTPRibbonGroup::GetControlsEnd() const
{
    if (m_pControlGroupOption->GetControls() != nullptr)
        return m_pControlGroupOption->GetIndex();
    for (int i = GetCount() - 1; i >= 0; i--) {
        if (m_arrControls[i]->GetControls() != nullptr)
            return m_arrControls[i]->GetIndex() + 1;
    }
    return -1;
}

// Adds a new control of the same class and copies pControl into it, so the caller's control stays
// where it is. An index out of range appends.
CXTPControl* CXTPRibbonGroup::InsertControl(CXTPControl* pControl, int nIndex, BOOL bRecursive)
{
    if (pControl == nullptr || m_pParent == nullptr)
        return nullptr;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    CObject* pObject = pControl->GetRuntimeClass()->CreateObject();
    auto* pNew = dynamic_cast<CXTPControl*>(pObject);
    if (pNew == nullptr) {
        delete pObject;
        return nullptr;
    }
    int nBefore = -1;
    // Both lists must keep the same order, so the new control takes the bar index of the one it
    // pushes back: with group controls at bar indexes 5, 6 and 7, inserting at 1 uses 6.
    if (nIndex < GetCount())
        nBefore = m_arrControls[nIndex]->GetIndex();
    else
        nBefore = GetControlsEnd();
    m_pParent->GetControls()->InsertAt(pNew, nBefore);
    m_arrControls.InsertAt(nIndex, pNew);
    // The group's own reference; the one from creation goes with the bar's list.
    pNew->InternalAddRef();
    pNew->Copy(pControl, bRecursive);
    pNew->SetRibbonGroup(this);
    if (!IsVisible())
        pNew->SetHideFlags(pNew->GetHideFlags() | CXTPRibbonBar::davHideNotSelectedTab);
    return pNew;
}

CXTPControl* CXTPRibbonGroup::Add(int nType, int nId)
{
    if (m_pParent == nullptr)
        return nullptr;
    CXTPControls* pControls = m_pParent->GetControls();
    CXTPControl* pControl = pControls->Add(nType, nId, nullptr, GetControlsEnd());
    if (pControl == nullptr)
        return nullptr;
    m_arrControls.Add(pControl);
    pControl->InternalAddRef();
    pControl->SetRibbonGroup(this);
    if (!IsVisible())
        pControl->SetHideFlags(pControl->GetHideFlags() | CXTPRibbonBar::davHideNotSelectedTab);
    return pControl;
}

void CXTPRibbonGroup::RemoveControl(CXTPControl* pControl)
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl) {
            RemoveAt(i);
            return;
        }
    }
}

// The control is unbound and out of the array before the bar's list drops it: a control leaving
// the bar also leaves its group, and that must find nothing left to do. The group's reference goes
// last, to keep pControl valid until then.
void CXTPRibbonGroup::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CXTPControl* pControl = m_arrControls[nIndex];
    pControl->SetRibbonGroup(nullptr);
    m_arrControls.RemoveAt(nIndex);
    if (CXTPControls* pControls = pControl->GetControls())
        pControls->Remove(pControl);
    pControl->InternalRelease();
}

void CXTPRibbonGroup::RemoveAll()
{
    for (int i = GetCount() - 1; i >= 0; i--)
        RemoveAt(i);
}

// The option and popup buttons are bound to the group too but are not in the array, so they give
// -1.
int CXTPRibbonGroup::IndexOf(CXTPControl* pControl) const
{
    if (pControl == nullptr || pControl->GetRibbonGroup() != this)
        return -1;
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl)
            return i;
    }
    return -1;
}

// On the ribbon itself a group shows only while its tab is selected, and never without a tab. In
// another parent bar m_bVisible alone decides.
BOOL CXTPRibbonGroup::IsVisible() const
{
    if (m_pRibbonBar == nullptr || m_pParent != static_cast<CXTPCommandBar*>(m_pRibbonBar))
        return m_bVisible;
    return m_bVisible && GetTab() != nullptr && m_pRibbonBar->GetSelectedTab() == GetTab();
}

BOOL CXTPRibbonGroup::IsHighlighted() const
{
    CXTPRibbonScrollableBar* pScrollable = CXTPRibbonScrollableBar::GetScrollableBar(m_pParent);
    return pScrollable != nullptr && pScrollable->GetHighlightedGroup() == this;
}

CRect CXTPRibbonGroup::GetCaptionRect() const
{
    CRect rc = m_rcGroup;
    const int nCaption = m_pRibbonBar != nullptr && m_pRibbonBar->GetRibbonPaintManager() != nullptr
                             ? m_pRibbonBar->GetRibbonPaintManager()->GetGroupCaptionHeight()
                             : 0;
    rc.top = rc.bottom - nCaption;
    return rc;
}

CXTPRibbonTab* CXTPRibbonGroup::GetTab() const
{
    return m_pGroups != nullptr ? m_pGroups->GetParentTab() : nullptr;
}

// The option button takes a width equal to the caption's height. A result of 0, without paint
// manager or device context, sets no lower limit for the group's width.
int CXTPRibbonGroup::GetCaptionWidth(CDC* pDC)
{
    CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonPaintManager() : nullptr;
    if (pPaintManager == nullptr || pDC == nullptr)
        return 0;
    CFont* pOld = pDC->SelectObject(pPaintManager->GetCaptionFont());
    int nWidth = pDC->GetTextExtent(m_strCaption).cx;
    pDC->SelectObject(pOld);
    if (m_bShowOptionButton)
        nWidth += pPaintManager->GetGroupCaptionHeight();
    return nWidth;
}

BOOL CXTPRibbonGroup::IsGallery(const LAYOUT_ITEM& item) const
{
    return item.pControl->GetType() == CXTPControl::xtpControlGallery;
}

int CXTPRibbonGroup::GetAvailableHeight() const
{
    CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager();
    return m_pRibbonBar->GetGroupsFullHeight() - pPaintManager->GetGroupCaptionHeight() - DAVGetDpiHelper()->ScaleY(9);
}

// With a full height of 94, a caption of 17 and buttons 22 high, (94 - 17 - 2) / 22 gives 3 rows.
// The divisor is at least 1, so a height of 0 can't divide by zero.
int CXTPRibbonGroup::GetRowCount() const
{
    CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager();
    const int nButton = std::max(1, static_cast<int>(m_pRibbonBar->GetButtonSize().cy));
    return (m_pRibbonBar->GetGroupsFullHeight() - pPaintManager->GetGroupCaptionHeight() - 2) / nButton;
}

// Starts a pass from the widest form: not reduced, large buttons where a large image exists, and
// three rows not yet allowed. A pass left unfinished is dropped, and the old reduced state is kept
// for EndLayout.
void CXTPRibbonGroup::BeginLayout(CDC* pDC)
{
    delete m_pLayout;
    m_pLayout = new LAYOUT_STATE;
    m_pLayout->nCaptionWidth = GetCaptionWidth(pDC);
    m_pLayout->bReducedBefore = m_bReduced;
    m_bReduced = FALSE;
    m_nRowsCount = 2;
    CXTPImageManager* pImages = m_pRibbonBar != nullptr ? m_pRibbonBar->GetImageManager() : nullptr;
    const int nLarge = m_pRibbonBar != nullptr ? m_pRibbonBar->GetLargeIconSize(FALSE).cx : 32;
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        // The flag is passed because the last EndLayout may have set it and this pass decides it
        // afresh.
        if (!pControl->IsVisible(CXTPRibbonBar::davHideNoRoom))
            continue;
        pControl->SetRibbonSize(0);
        // Size 4 is a large button, 3 one that can be stacked; other controls and grouping layouts
        // stay at 0.
        if (!m_bControlsGrouping && pControl->GetStyle() == CXTPControl::xtpButtonAutomatic &&
            pControl->GetType() != CXTPControl::xtpControlGallery) {
            const BOOL bLarge = pImages != nullptr && pImages->Lookup(pControl->GetIconId(), nLarge);
            pControl->SetRibbonSize(bLarge ? 4 : 3);
        }
        LAYOUT_ITEM item;
        item.pControl = pControl;
        item.szControl = pControl->GetSize(pDC);
        item.rcControl = pControl->GetRect();
        item.bBeginGroup = pControl->GetBeginGroup();
        item.bBreakBefore = item.bBeginGroup || (pControl->GetFlags() & 0x80) != 0;
        item.nStyle = pControl->GetStyle();
        m_pLayout->items.Add(item);
    }
}

// Stores the controls' width alone but returns at least the caption's: controls of 60 and a
// caption of 80 store 60 and return 80, and Reduce compares the two to see which sets the width.
int CXTPRibbonGroup::CalcWidth(CDC* pDC)
{
    if (m_pLayout == nullptr)
        return 0;
    if (m_bReduced) {
        CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager();
        const int nWidth =
            pPaintManager->DrawGroupPopupButton(pDC, m_pControlGroupPopup, FALSE).cx - DAVGetDpiHelper()->ScaleX(5);
        m_pLayout->nWidth = nWidth;
        return nWidth;
    }
    const int nWidth = m_bControlsGrouping ? CalcGroupingWidth(pDC) : CalcColumnWidth(pDC);
    m_pLayout->nWidth = nWidth;
    return std::max(nWidth, m_pLayout->nCaptionWidth);
}

// Stacks controls and opens a new column at a break, at a size-4 control or when the next one
// doesn't fit. At a height of 66, unscaled, three controls 22 high and 50, 40 and 60 wide fill the
// column at x = 2 exactly; a fourth would end at 88 and starts one at x = 62.
int CXTPRibbonGroup::CalcColumnWidth(CDC* pDC)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nHeight = GetAvailableHeight();
    int x = pDpi->ScaleX(2), y = 0, nColumn = 0, nRight = 0;
    for (int i = 0; i < m_pLayout->items.GetSize(); i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        // A changed style means the stored size is out of date. Otherwise it is reused, including
        // a gallery width set by Extend.
        if (item.nStyle != item.pControl->GetStyle()) {
            item.nStyle = item.pControl->GetStyle();
            item.szControl = item.pControl->GetSize(pDC);
        }
        const CSize sz = item.szControl;
        // A begin-group control also has bBreakBefore set, so this gap always falls between two
        // columns.
        if (item.bBeginGroup && i > 0)
            x += pDpi->ScaleX(6);
        if (i > 0 && !item.bBreakBefore && item.pControl->GetRibbonSize() != 4 && y + sz.cy <= nHeight) {
            item.rcControl.SetRect(x, y, x + sz.cx, y + sz.cy);
            nColumn = std::max(nColumn, static_cast<int>(sz.cx));
        } else {
            x += nColumn;
            item.rcControl.SetRect(x, 0, x + sz.cx, sz.cy);
            nColumn = sz.cx;
        }
        // Columns are no rows: only the first control starts one, so the
        // separator before a column is drawn.
        item.bWrap = FALSE;
        y = item.rcControl.bottom;
        nRight = std::max(nRight, x + static_cast<int>(sz.cx));
    }
    return nRight + pDpi->ScaleX(2);
}

// Marks the controls that start a new row and returns their number. Forced breaks always count;
// another possible break is used when the row so far plus the run up to the next break reaches
// nLimit, and with bAny FALSE only as the first break. Three separate controls 40 wide with a
// limit of 60 and bAny TRUE give two breaks, as 40 + 40 is 80 each time.
int CXTPRibbonGroup::MarkRowBreaks(int nLimit, BOOL bAny)
{
    const int nGap = DAVGetDpiHelper()->ScaleX(3);
    int nRow = 0, nBreaks = 0;
    for (int i = 0; i < m_pLayout->items.GetSize(); i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        item.bWrap = FALSE;
        const BOOL bForced = (item.pControl->GetFlags() & 0x80) != 0;
        if (i > 0 && item.bBreakBefore && (bForced || ((bAny || nBreaks == 0) && item.nRunWidth + nRow >= nLimit))) {
            item.bWrap = TRUE;
            nBreaks++;
            nRow = item.szControl.cx;
        } else {
            nRow += item.szControl.cx + (item.bBeginGroup && i > 0 ? nGap : 0);
        }
    }
    return nBreaks;
}

// Follows the marks of the last MarkRowBreaks and returns the widest row with its margins. The
// rows are packed from 0 downwards; CalcGroupingWidth spreads them over the height later.
int CXTPRibbonGroup::PlaceRows()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nGap = pDpi->ScaleX(3);
    const int nMargin = pDpi->ScaleX(2);
    int x = 0, y = 0, nRowHeight = 0, nMax = 0;
    for (int i = 0; i < m_pLayout->items.GetSize(); i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        if (item.bWrap) {
            x = 0;
            y += nRowHeight;
        } else if (item.bBeginGroup && i > 0) {
            x += nGap;
        }
        item.rcControl.SetRect(x + nMargin, y, x + nMargin + item.szControl.cx, y + item.szControl.cy);
        x += item.szControl.cx;
        // The row height is the tallest so far, not per row: rows stay evenly spaced.
        nRowHeight = std::max(nRowHeight, static_cast<int>(item.szControl.cy));
        nMax = std::max(nMax, x);
    }
    return nMax + pDpi->ScaleX(4);
}

// Finds the narrowest limit that gives at most two breaks and leaves the marks set for it. FALSE
// means there are fewer than two places to break, and the caller then marks again.
BOOL CXTPRibbonGroup::SplitInThreeRows()
{
    // The caller comes with a single row; its width is a limit that no row plus run reaches, so as
    // upper bound it gives no breaks.
    int nHigh = PlaceRows();
    const int nPossible = MarkRowBreaks(0, TRUE);
    if (nPossible < 2)
        return FALSE;
    if (nPossible == 2)
        return TRUE;
    int nLow = 0;
    // Bisection over the row width; each step halves the range, so 64 steps is ample.
    for (int nStep = 0; nStep < 64; nStep++) {
        const int nMid = (nLow + nHigh) / 2;
        // nLow always gives too many breaks, nHigh never. At nLow = 10 and nHigh = 11, nMid is 10
        // and fails again, so the search ends; the marks, last made for 10, are made again for 11.
        if (MarkRowBreaks(nMid, TRUE) > 2) {
            if (nLow == nMid) {
                MarkRowBreaks(nHigh, TRUE);
                break;
            }
            nLow = nMid;
        } else {
            nHigh = nMid;
        }
    }
    return TRUE;
}

// Forced breaks settle the rows on their own. Without them the group takes up to two rows if two
// edit heights fit, and three once Reduce has raised m_nRowsCount and height and breaks allow it.
int CXTPRibbonGroup::CalcGroupingWidth(CDC* pDC)
{
    const int nCount = static_cast<int>(m_pLayout->items.GetSize());
    for (int i = 0; i < nCount; i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        if (item.nStyle != item.pControl->GetStyle()) {
            item.nStyle = item.pControl->GetStyle();
            item.szControl = item.pControl->GetSize(pDC);
        }
    }
    int nRun = 0;
    // Going backwards gives each control the width from itself to the end of its run: widths 20,
    // 30 and 25 with a break before the second give 20, 55 and 25.
    for (int i = nCount - 1; i >= 0; i--) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        nRun += item.szControl.cx;
        item.nRunWidth = nRun;
        if (item.bBreakBefore)
            nRun = 0;
    }

    const int nHeight = GetAvailableHeight();
    const int nEdit = m_pRibbonBar->GetRibbonPaintManager()->GetEditHeight();
    int nRows = 1;
    const int nForced = MarkRowBreaks(32000, FALSE);
    if (nForced > 0) {
        nRows = nForced + 1;
    } else if (nHeight >= 2 * nEdit) {
        const int nHalf = PlaceRows() / 2;
        if (nHeight >= 3 * nEdit && m_nRowsCount == 3 && SplitInThreeRows())
            nRows = 3;
        else
            nRows = MarkRowBreaks(nHalf, FALSE) + 1;
    }

    const int nWidth = PlaceRows();
    // The free height is shared among the spaces around the rows, and nGap is the total shift of
    // the current row. Height 66, edits 22 high and two rows, unscaled, start with (66 + 1 - 44) /
    // 3 = 7; the second row adds (66 - 44 - 7) / 2 = 7 and moves by 14.
    int nGap = (nHeight + DAVGetDpiHelper()->ScaleY(1) - nEdit * nRows) / (nRows + 1);
    int nRowsLeft = nRows;
    for (int i = 0; i < nCount; i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        if (item.bWrap && i > 0 && nRowsLeft > 0) {
            nGap += (nHeight - nEdit * nRows - nGap) / nRowsLeft;
            nRowsLeft--;
        }
        item.rcControl.OffsetRect(0, nGap);
    }
    return nWidth;
}

// Neighbouring controls with the same left and right edges form a column, and its edits and combo
// boxes get the widest of their natural label widths: 30 and 45 both become 45. A column with one
// entry is left alone.
void CXTPRibbonGroup::EqualizeEditWidths()
{
    const int nCount = static_cast<int>(m_pLayout->items.GetSize());
    auto isTextEntry = [](const LAYOUT_ITEM& item) {
        const int nType = item.pControl->GetType();
        return nType == CXTPControl::xtpControlEdit || nType == CXTPControl::xtpControlComboBox;
    };
    for (int i = 0; i < nCount;) {
        const CRect rcFirst = m_pLayout->items[i].rcControl;
        int j = i, nEntries = 0, nLabel = 0;
        for (; j < nCount; j++) {
            const LAYOUT_ITEM& item = m_pLayout->items[j];
            if (item.rcControl.left != rcFirst.left || item.rcControl.right != rcFirst.right)
                break;
            if (isTextEntry(item)) {
                nEntries++;
                nLabel = std::max(nLabel, item.pControl->GetNaturalLabelWidth());
            }
        }
        for (int k = i; k < j && nEntries > 1; k++) {
            if (isTextEntry(m_pLayout->items[k]))
                m_pLayout->items[k].pControl->SetFixedLabelWidth(nLabel);
        }
        i = j;
    }
}

void CXTPRibbonGroup::ArrangeInRow(CDC* pDC)
{
    if (m_pRibbonBar == nullptr)
        return;
    int x = m_rcGroup.left + DAVGetDpiHelper()->ScaleX(4);
    const int y = m_rcGroup.top + m_pRibbonBar->GetRibbonPaintManager()->GetGroupCaptionHeight();
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        pControl->SetRect(CRect(x, y, x + sz.cx, y + sz.cy));
        x += sz.cx;
    }
}

// Searches from the right for nRows neighbours that pass the test, without a gallery and without a
// break after the first. For three rows, sizes 4, 4, 4, 4, 3 and a test on size 4, indexes 2 to 4
// fail and 1 to 3 match, so the result is 1.
template <class Test>
int CXTPRibbonGroup::FindRun(int nRows, Test test) const
{
    const int nCount = static_cast<int>(m_pLayout->items.GetSize());
    for (int nLast = nCount - 1; nLast >= nRows - 1 && nLast >= 2; nLast--) {
        const int nFirst = nLast - nRows + 1;
        if (m_pLayout->items[nLast].bBreakBefore && nRows > 1)
            continue;
        BOOL bRun = TRUE;
        for (int i = nFirst; i <= nLast && bRun; i++) {
            const LAYOUT_ITEM& item = m_pLayout->items[i];
            bRun = test(item) && !IsGallery(item) && (i == nFirst || !item.bBreakBefore);
        }
        if (bRun)
            return nFirst;
    }
    return -1;
}

// Makes one shrinking step and returns TRUE if something changed. Level 0 stacks a run of large
// buttons, 1 also takes mixed runs or allows a grouping layout a third row, 2 shrinks stacked
// buttons, then galleries, and 3 leaves only the popup button. Apart from the caption step, a
// level needs m_nAllowReduce above its own number.
BOOL CXTPRibbonGroup::Reduce(int nLevel, int nExcess)
{
    if (m_pLayout == nullptr || m_pRibbonBar == nullptr)
        return FALSE;
    const int nWidth = m_pLayout->nWidth;
    // While the caption is wider, smaller controls gain nothing, so only level 2 acts and narrows
    // the caption. Controls 50, caption 80 and excess 20 give max(50, 60) = 60; an excess of 40
    // stops at 50.
    if (nWidth < m_pLayout->nCaptionWidth) {
        if (nLevel != 2 || nWidth <= DAVGetDpiHelper()->ScaleX(16))
            return FALSE;
        m_pLayout->nCaptionWidth = std::max(nWidth, m_pLayout->nCaptionWidth - nExcess);
        return TRUE;
    }
    const int nRows = GetRowCount();
    const int nCount = static_cast<int>(m_pLayout->items.GetSize());
    auto setSize = [this, nRows](int nFirst, int nSize) {
        for (int i = nFirst; i < nFirst + nRows; i++)
            m_pLayout->items[i].pControl->SetRibbonSize(nSize);
    };
    switch (nLevel) {
    case 0:
        if (!m_bControlsGrouping && m_nAllowReduce > 0 && nRows > 1 && nCount >= 3) {
            const int nFirst =
                FindRun(nRows, [](const LAYOUT_ITEM& item) { return item.pControl->GetRibbonSize() == 4; });
            if (nFirst >= 0) {
                setSize(nFirst, 3);
                return TRUE;
            }
        }
        return FALSE;
    case 1:
        if (m_bControlsGrouping) {
            if (m_nRowsCount == 2 && m_nAllowReduce > 1) {
                m_nRowsCount = 3;
                return TRUE;
            }
            return FALSE;
        }
        if (m_nAllowReduce > 1 && nRows > 1 && nCount >= 3) {
            for (int nLast = nCount - 1; nLast >= nRows - 1 && nLast >= 2; nLast--) {
                const int nFirst = nLast - nRows + 1;
                if (m_pLayout->items[nLast].bBreakBefore)
                    continue;
                BOOL bRun = TRUE, bLarge = FALSE;
                for (int i = nFirst; i <= nLast && bRun; i++) {
                    const LAYOUT_ITEM& item = m_pLayout->items[i];
                    bRun = !IsGallery(item) && (i == nFirst || !item.bBreakBefore);
                    bLarge = bLarge || item.pControl->GetRibbonSize() == 4;
                }
                // The run must hold a large button; afterwards it has none, so the same run is not
                // picked twice.
                if (bRun && bLarge) {
                    setSize(nFirst, 3);
                    return TRUE;
                }
            }
        }
        return FALSE;
    case 2:
        if (m_bControlsGrouping || m_nAllowReduce <= 2)
            return FALSE;
        if (nRows > 1 && nCount >= 3 && GetCount() > nRows) {
            for (int nLast = nCount - 1; nLast >= nRows - 1 && nLast >= 2; nLast--) {
                const int nFirst = nLast - nRows + 1;
                if (m_pLayout->items[nLast].bBreakBefore)
                    continue;
                BOOL bRun = TRUE;
                for (int i = nFirst; i <= nLast && bRun; i++) {
                    const LAYOUT_ITEM& item = m_pLayout->items[i];
                    // Equal left edges from the last CalcWidth show that the run stands in one
                    // column, which then gets narrower as a whole.
                    bRun = !IsGallery(item) && item.pControl->GetRibbonSize() == 3 &&
                           item.rcControl.left == m_pLayout->items[nFirst].rcControl.left &&
                           (i == nFirst || !item.bBreakBefore);
                }
                if (bRun) {
                    setSize(nFirst, 2);
                    return TRUE;
                }
            }
        }
        // Galleries follow one per call, from the right. For them size 4 is the shrunken state,
        // which Extend passes over.
        for (int i = nCount - 1; i >= 0; i--) {
            LAYOUT_ITEM& item = m_pLayout->items[i];
            if (IsGallery(item) && item.pControl->GetRibbonSize() != 4) {
                item.pControl->SetRibbonSize(4);
                return TRUE;
            }
        }
        return FALSE;
    case 3:
        if (GetCount() > 1 && !m_bReduced && m_nAllowReduce > 3) {
            m_bReduced = TRUE;
            for (int i = 0; i < nCount; i++)
                m_pLayout->items[i].bHidden = TRUE;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Widens the rightmost resizable gallery by whole items, at most to the width of all its items in
// one row. Items 20 wide, an extra of 50 and a width of 100 give 100 + 20 * 2 = 140, if there are
// enough items. When that gallery can't grow, no other is tried.
BOOL CXTPRibbonGroup::Extend(int nExtra)
{
    if (m_pLayout == nullptr)
        return FALSE;
    for (int i = static_cast<int>(m_pLayout->items.GetSize()) - 1; i >= 0; i--) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        auto* pGallery = dynamic_cast<CXTPControlGallery*>(item.pControl);
        if (pGallery == nullptr || item.pControl->GetRibbonSize() == 4 || item.pControl->GetStyle() == 2 ||
            pGallery->GetResizable() == 0)
            continue;
        const int nItem = pGallery->GetItems() != nullptr ? pGallery->GetItems()->GetItemSize().cx : 0;
        const int nItems = pGallery->GetItemCount();
        if (nItem <= 0 || nExtra < nItem)
            return FALSE;
        const CRect rcBorders = pGallery->GetBorders();
        const int nFull = nItem * nItems + rcBorders.left + rcBorders.right;
        if (nFull < nItem + item.szControl.cx)
            return FALSE;
        item.szControl.cx = std::min(nFull, static_cast<int>(item.szControl.cx) + nItem * (nExtra / nItem));
        pGallery->SetWidth(item.szControl.cx);
        return TRUE;
    }
    return FALSE;
}

// Moves the rectangles from group-relative positions to ptOrigin. The shift is added to what is
// there, so it must follow a fresh CalcWidth and run once per pass.
void CXTPRibbonGroup::ArrangeControls(int nWidth, CPoint ptOrigin)
{
    if (m_pLayout == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nCaption = m_pRibbonBar->GetRibbonPaintManager()->GetGroupCaptionHeight();
    const int nClient = m_pRibbonBar->GetGroupsFullHeight() - pDpi->ScaleY(7);
    int nOffset = pDpi->ScaleX(2);
    // A caption of 80 that sets the width moves controls of 50 by a further 15, to its middle.
    if (m_bControlsCentering && m_pLayout->nCaptionWidth > m_pLayout->nWidth && nWidth == m_pLayout->nCaptionWidth)
        nOffset += (m_pLayout->nCaptionWidth - m_pLayout->nWidth) / 2;
    const int nCount = static_cast<int>(m_pLayout->items.GetSize());
    for (int i = 0; i < nCount; i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        if (item.bHidden)
            continue;
        item.rcControl.OffsetRect(nOffset + ptOrigin.x, pDpi->ScaleY(2) + ptOrigin.y);
        item.rcBand.SetRect(ptOrigin.x, ptOrigin.y, ptOrigin.x + nWidth, ptOrigin.y + nClient - nCaption);
    }
    // Controls with the same left edge form a column, whose free height is split evenly around
    // them. Two controls 20 high in a space of 60 get a gap of 20 / 3 = 6, so they move by 6 and
    // 12.
    if (m_bControlsCentering && !m_bControlsGrouping) {
        const int nSpace = nClient - nCaption - pDpi->ScaleY(3);
        for (int i = 0; i < nCount;) {
            int j = i;
            int nSum = 0, n = 0;
            while (j < nCount && m_pLayout->items[j].rcControl.left == m_pLayout->items[i].rcControl.left) {
                if (!m_pLayout->items[j].bHidden) {
                    nSum += m_pLayout->items[j].rcControl.Height();
                    n++;
                }
                j++;
            }
            if (n > 0 && nSum < nSpace) {
                const int nGap = (nSpace - nSum) / (n + 1);
                int k = 0;
                for (int m = i; m < j; m++) {
                    if (!m_pLayout->items[m].bHidden)
                        m_pLayout->items[m].rcControl.OffsetRect(0, ++k * nGap);
                }
            }
            i = j;
        }
    }
    SetRect(CRect(ptOrigin.x, ptOrigin.y, ptOrigin.x + nWidth + pDpi->ScaleX(5), ptOrigin.y + nClient));
}

// Writes the results to the controls; a hidden one keeps its old rectangle. The state is then
// deleted, so CalcWidth gives 0 and Reduce FALSE until the next BeginLayout.
void CXTPRibbonGroup::EndLayout()
{
    if (m_pLayout == nullptr)
        return;
    // Label widths fixed by an earlier pass are undone first, as the columns may have changed
    // since.
    for (int i = 0; i < m_pLayout->items.GetSize(); i++)
        m_pLayout->items[i].pControl->SetFixedLabelWidth(0);
    if (!m_bReduced && m_bEqualizeEditWidths && !m_bControlsGrouping)
        EqualizeEditWidths();
    for (int i = 0; i < m_pLayout->items.GetSize(); i++) {
        LAYOUT_ITEM& item = m_pLayout->items[i];
        CXTPControl* pControl = item.pControl;
        DWORD dwHide = pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPRibbonBar::davHideNoRoom);
        if (item.bHidden)
            dwHide |= CXTPRibbonBar::davHideNoRoom;
        pControl->SetHideFlags(dwHide);
        pControl->SetRowRect(item.rcBand);
        if (!item.bHidden)
            pControl->SetRect(item.rcControl);
        pControl->SetWrap(i == 0 || item.bWrap);
    }
    if (m_pLayout->bReducedBefore && !m_bReduced && m_pRibbonBar != nullptr)
        m_pRibbonBar->SetGroupExpanded();
    delete m_pLayout;
    m_pLayout = nullptr;
}

void CXTPRibbonGroup::DoPropExchange(CXTPPropExchange* pPX)
{
    PX_Int(pPX, L"Id", m_nId, 0);
    PX_Int(pPX, L"IconId", m_nIconId, 0);
    PX_Bool(pPX, L"ShowOptionButton", m_bShowOptionButton, FALSE);
    PX_String(pPX, L"Caption", m_strCaption, L"");
    PX_Bool(pPX, L"ControlsGrouping", m_bControlsGrouping, FALSE);
    PX_Bool(pPX, L"ControlsCentering", m_bControlsCentering, FALSE);
    PX_Bool(pPX, L"Visible", m_bVisible, TRUE);
    // OnAdded needs the id and caption just read, and it must precede the controls, so that the
    // option button already marks their place in the bar.
    if (pPX->IsLoading())
        OnAdded();

    CXTPPropExchangeSection section(pPX->CreateSection(L"Controls"));
    if (pPX->IsStoring()) {
        CXTPPropExchangeEnumeratorPtr enumerator(section->CreateEnumerator(L"Control"));
        // Temporary controls are not stored, so the count leaves them out to match the items
        // written below.
        DWORD nCount = 0;
        for (int i = 0; i < GetCount(); i++)
            nCount += m_arrControls[i]->IsTemporary() ? 0 : 1;
        POSITION pos = enumerator->Begin(nCount, TRUE);
        for (int i = 0; i < GetCount() && pos != nullptr; i++) {
            CXTPControl* pControl = m_arrControls[i];
            if (pControl->IsTemporary())
                continue;
            CXTPPropExchangeSection item(enumerator->Next(pos));
            CObject* pObject = pControl;
            item->ExchangeObject(pObject, RUNTIME_CLASS(CXTPControl));
            pControl->DoPropExchange(item);
        }
    } else {
        LoadControls(section);
    }
    CXTPPropExchangeSection option(pPX->CreateSection(L"ControlGroupOption"));
    m_pControlGroupOption->DoPropExchange(option);
    CXTPPropExchangeSection popup(pPX->CreateSection(L"ControlGroupPopup"));
    m_pControlGroupPopup->DoPropExchange(popup);
}

// Replaces the controls with the stored ones in their order. A missing object or a wrong class
// ends loading with an archive exception; controls read before it stay in the group.
void CXTPRibbonGroup::LoadControls(CXTPPropExchange* pSection)
{
    CXTPPropExchangeEnumeratorPtr enumerator(pSection->CreateEnumerator(L"Control"));
    POSITION pos = enumerator->Begin(0, TRUE);
    RemoveAll();
    while (pos != nullptr) {
        CXTPPropExchangeSection item(enumerator->Next(pos));
        CObject* pObject = nullptr;
        if (!item->ExchangeObject(pObject, RUNTIME_CLASS(CXTPControl)) || pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        auto* pControl = static_cast<CXTPControl*>(pObject);
        try {
            pControl->DoPropExchange(item);
        } catch (...) {
            // The control is in no list yet, so nothing else would release it.
            pControl->InternalRelease();
            throw;
        }
        pControl->SetRibbonGroup(this);
        if (m_pParent != nullptr) {
            // The array keeps the reference from creation, so the bar's list needs one more.
            pControl->InternalAddRef();
            m_pParent->GetControls()->InsertAt(pControl, GetControlsEnd());
        }
        m_arrControls.Add(pControl);
        if (!IsVisible())
            pControl->SetHideFlags(pControl->GetHideFlags() | CXTPRibbonBar::davHideNotSelectedTab);
    }
}
