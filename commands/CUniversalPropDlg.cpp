/*
 * Hosts one multi-item control and moves values between it and a drawing object through a table of
 * page definitions. ShowObject builds the page, takes a snapshot of the object and loads the
 * items; a finished change in the control comes back through OnHScroll, which refreshes the
 * enabled states and passes the shown object to the active canvas view. StoreItems and
 * ApplyChangedItems are the way back into an object, the second writing only what differs from the
 * snapshot. Both work on the current page, so ShowObject has to come first.
 */
#include "commands/CUniversalPropDlg.h"

#include <cstdlib>
#include "app/CPaneView.h"

#include "objects/CDrawObject.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/CWinApp.h"
#include "view/CZelkoraView.h"

namespace {

constexpr COLORREF kHeaderColor = RGB(86, 152, 233);
constexpr COLORREF kHeaderTextColor = RGB(255, 255, 255);
constexpr COLORREF kDimmedColor = RGB(169, 169, 169);

// Calls f with a pointer to each pane field: what the snapshot keeps and
// what a change over several objects compares.
template <class F>
void ForEachPaneField(F&& f)
{
    // The fields have different types, so f must be generic. A field left out here is missing from
    // the snapshot, and ApplyChangedItems does not carry it to its target even if a page stores
    // it.
    f(&CDrawObject::TranspType);
    f(&CDrawObject::TransparencyValue);
    f(&CDrawObject::TranspFlags);
    f(&CDrawObject::sTextureName);
    f(&CDrawObject::FillColor);
    f(&CDrawObject::BackColor);
    f(&CDrawObject::ColorFill);
    f(&CDrawObject::GradientAngle);
    f(&CDrawObject::MixingMode);
    f(&CDrawObject::GlobalOpacity);
    f(&CDrawObject::PathProgress);
    f(&CDrawObject::DropType);
    f(&CDrawObject::DropColor);
    f(&CDrawObject::DropWidthExact);
    f(&CDrawObject::DropWidth);
    f(&CDrawObject::DropIntensity);
    f(&CDrawObject::DropOffset);
    f(&CDrawObject::DropAngle);
    f(&CDrawObject::BevelType);
    f(&CDrawObject::BevelWidth);
    f(&CDrawObject::BevelIntensity);
    f(&CDrawObject::BevelAngle);
    f(&CDrawObject::NPR_Pen_on);
    f(&CDrawObject::NPRPenStrength);
    f(&CDrawObject::NPRPenSize);
    f(&CDrawObject::NPRPenColor);
    f(&CDrawObject::UseFColor);
    f(&CDrawObject::NPR_Fill_on);
    f(&CDrawObject::NPRFillStrength);
    f(&CDrawObject::NPRShakeTexture);
    f(&CDrawObject::NPRShakeCoef);
    f(&CDrawObject::NPRFrameSkip);
    f(&CDrawObject::NPRBlurTexture);
}

} // namespace

const CUniversalPropDlg::Lane CUniversalPropDlg::kLanes[kLaneCount] = {
    {L"Motion Lane", RGB(65, 156, 249)},        {L"Size Lane", RGB(124, 84, 244)},
    {L"Transformation Lane", RGB(238, 0, 255)}, {L"Color Lane", RGB(251, 77, 71)},
    {L"Opacity Lane", RGB(247, 135, 0)},        {L"Effect Lane", RGB(255, 219, 19)},
};

BEGIN_MESSAGE_MAP(CUniversalPropDlg, CDialogEx)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CUniversalPropDlg::CUniversalPropDlg() : m_pSnapshot(std::make_unique<CDrawObject>())
{
    int count = 0;
    const PageDef* pPages = StandardPages(count);
    SetPages(pPages, count);
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    // A font height given as a character height is negative, hence the absolute value: -12 gives a
    // margin of 6. If the call fails, the default of 3 stays.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_marginY = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight)) / 2;
}

CUniversalPropDlg::~CUniversalPropDlg()
{
    // The window has to go while m_control still exists: members are destroyed before the base
    // class destructor runs.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CUniversalPropDlg::Create(CWnd* pParentWnd)
{
    return CDialogEx::Create(IDD, pParentWnd);
}

void CUniversalPropDlg::SetPages(const PageDef* pPages, int nCount)
{
    // A null table or a count below 1 leaves both members empty, so FindPage then returns null for
    // every page.
    m_pPages = nCount > 0 ? pPages : nullptr;
    m_pageCount = m_pPages != nullptr ? nCount : 0;
}

const CUniversalPropDlg::PageDef* CUniversalPropDlg::FindPage(int nPage) const
{
    for (int i = 0; i < m_pageCount; ++i) {
        if (m_pPages[i].page == nPage)
            return &m_pPages[i];
    }
    return nullptr;
}

// Only the left side has a horizontal margin; the control reaches the right edge. With a margin of
// 6, a client area of 200 x 100 gives left 14, top 6, right 200, bottom 94. An area smaller than
// its margins gives an empty rectangle, not an inverted one.
CRect CUniversalPropDlg::ControlRect(int cx, int cy) const
{
    const int width = cx - kMarginX;
    const int height = cy - 2 * m_marginY;
    return CRect(kMarginX, m_marginY, kMarginX + (width > 0 ? width : 0), m_marginY + (height > 0 ? height : 0));
}

BOOL CUniversalPropDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_control.SetDiamondMarkers(1);
    m_control.SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
    m_control.SetHeaderColor(kHeaderColor);
    m_control.SetHeaderTextColor(kHeaderTextColor);
    m_control.SetScrollBarColor(kDimmedColor);
    // A dialog made again keeps the lanes of its first creation.
    if (m_control.m_laneNames.GetSize() == 0) {
        for (const Lane& lane : kLanes)
            m_control.AddLane(lane.color, lane.name);
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    m_control.CreateInRect(ControlRect(rcClient.Width(), rcClient.Height()), this);
    return TRUE;
}

BOOL CUniversalPropDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc belong to the focused item, not to the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return FALSE;
    return CDialogEx::PreTranslateMessage(pMsg);
}

void CUniversalPropDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialogEx::OnSize(nType, cx, cy);
    // A size message can arrive while the dialog is still being created, before OnInitDialog has
    // made the control.
    if (m_control.GetSafeHwnd() != nullptr) {
        const CRect rc = ControlRect(cx, cy);
        m_control.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
    }
}

// ---- pages

void CUniversalPropDlg::BuildPage(const PageDef& page)
{
    m_control.RemoveAll();
    m_control.ClearLanes();
    // Slots beyond the control's capacity are dropped, and a page without a slot table gets no
    // items.
    const int count = page.slots == nullptr
                          ? 0
                          : (page.slotCount < CMultiControl::kSlotCount ? page.slotCount : CMultiControl::kSlotCount);
    for (int i = 0; i < count; ++i) {
        const SlotDef& slot = page.slots[i];
        m_control.SetItem(i, slot.text, slot.value, slot.minimum, slot.maximum, slot.kind, 0);
        if (slot.clearList)
            m_control.ResetList(i);
        for (int e = 0; slot.entries != nullptr && e < slot.entryCount; ++e)
            m_control.AddListItem(i, slot.entries[e].caption, slot.entries[e].key);
        if (slot.lane != 0)
            m_control.SetItemLane(i, slot.lane);
    }
    // Comes after the loop, so it replaces a lane that slot 0 may have taken from its own table
    // row.
    if (page.titleLane != 0)
        m_control.SetItemLane(0, page.titleLane);
    m_control.SetItemCount(m_control.GetDefinedCount());
    if (m_control.GetSafeHwnd() != nullptr)
        m_control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CUniversalPropDlg::ShowObject(CDrawObject* pObject, int nPage)
{
    if (nPage == 0)
        return;
    // Without an object the page can still switch, but nothing is loaded, the snapshot keeps its
    // earlier values, and OnHScroll has nothing to hand on.
    if (pObject == nullptr)
        m_control.SetActive(0);
    if (nPage != m_currentPage) {
        m_currentPage = nPage;
        if (const PageDef* pPage = FindPage(nPage))
            BuildPage(*pPage);
    }
    m_pShownObject = pObject;
    // Showing an object again, even on the same page, starts a new baseline for ApplyChangedItems.
    CopyPaneFields(m_pSnapshot.get(), pObject);
    if (pObject != nullptr) {
        m_control.SetActive(1);
        LoadItems(*pObject);
    }
}

void CUniversalPropDlg::LoadItems(CDrawObject& object)
{
    const PageDef* pPage = FindPage(m_currentPage);
    if (pPage == nullptr)
        return;
    if (pPage->load != nullptr)
        pPage->load(*this, object);
    // Runs after the load because the enabled states are worked out from the item values.
    UpdateItemStates();
}

BOOL CUniversalPropDlg::StoreItems(CDrawObject& object, int& pageSwitch, int& nPage)
{
    // Both outputs are set before the lookup, so the caller can read them even when the result is
    // FALSE.
    pageSwitch = 0;
    nPage = m_currentPage;
    const PageDef* pPage = FindPage(m_currentPage);
    if (pPage == nullptr)
        return FALSE;
    if (pPage->store != nullptr)
        pPage->store(*this, object, pageSwitch);
    return TRUE;
}

BOOL CUniversalPropDlg::ApplyChangedItems(CDrawObject& target, int& pageSwitch, int& nPage)
{
    CDrawObject scratch;
    // Starting from the snapshot keeps fields that the page does not store equal on both sides, so
    // they are not copied. If the snapshot has bevel width 5 and angle 90 and the slider now says
    // 8, a target with width 3 and angle 45 ends with width 8 and angle 45.
    CopyPaneFields(&scratch, m_pSnapshot.get());
    const BOOL stored = StoreItems(scratch, pageSwitch, nPage);
    // The snapshot stays: each later change again carries every field that
    // differs from what was shown first.
    ForEachPaneField([&](auto field) {
        if (!(scratch.*field == m_pSnapshot.get()->*field))
            target.*field = scratch.*field;
    });
    return stored;
}

void CUniversalPropDlg::CopyPaneFields(CDrawObject* pTo, const CDrawObject* pFrom)
{
    if (pTo == nullptr || pFrom == nullptr || pTo == pFrom)
        return;
    ForEachPaneField([&](auto field) { pTo->*field = pFrom->*field; });
}

BOOL CUniversalPropDlg::UpdateItemStates()
{
    const PageDef* pPage = FindPage(m_currentPage);
    if (pPage == nullptr || pPage->updateStates == nullptr)
        return FALSE;
    return pPage->updateStates(*this);
}

// ---- committed changes

CZelkoraView* CUniversalPropDlg::GetActiveCanvasView()
{
    return CPaneView::GetActiveCanvasView();
}

void CUniversalPropDlg::HandChangeToView(CZelkoraView& view, CDrawObject& object)
{
    view.ApplyPropertyChange(&object);
}

void CUniversalPropDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Only a finished change is applied; values on the move are the control's.
    if (nSBCode == SB_ENDSCROLL) {
        // Items that depend on the changed value are enabled or disabled first, even when there is
        // no view or object to take the change.
        UpdateItemStates();
        CZelkoraView* pView = GetActiveCanvasView();
        if (pView != nullptr && m_pShownObject != nullptr)
            HandChangeToView(*pView, *m_pShownObject);
    }
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}
