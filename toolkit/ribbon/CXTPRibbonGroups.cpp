/*
 * Keeps the ordered groups of a ribbon tab, lays them out in the width the tab's bar offers, and
 * saves or loads them. Groups come in through InsertAt, Copy or a load, which bind them to the
 * collection and its bars, and leave through RemoveAll; m_nIndex is renumbered after the array
 * changes. CalcLayout drives a layout pass: it measures the visible groups, lets FitGroups shrink
 * or widen them, clamps the scroll position and places them. The width array these two share runs
 * parallel to m_arrGroups, with 0 for a hidden group.
 */
#include "toolkit/ribbon/CXTPRibbonGroups.h"

#include <algorithm>

#include "platform/classlib/CArchiveException.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeEnumerator.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

CXTPRibbonGroups::~CXTPRibbonGroups()
{
    RemoveAll();
}

CXTPRibbonGroup* CXTPRibbonGroups::InsertAt(int nIndex, CXTPRibbonGroup* pGroup)
{
    if (pGroup == nullptr)
        return nullptr;
    // An index outside 0 to GetCount() appends. Copy relies on this: if the second of three clones
    // could not be created, the third comes with index 2 while the count is 1, and lands at 1.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    pGroup->m_pGroups = this;
    pGroup->m_pRibbonBar = GetRibbonBar();
    pGroup->m_pParent = m_pParentTab != nullptr ? m_pParentTab->GetParentBar() : nullptr;
    m_arrGroups.InsertAt(nIndex, pGroup);
    RefreshIndexes();
    // Comes last, so that the group already has its owner, bars and index when it reacts.
    pGroup->OnAdded();
    return pGroup;
}

void CXTPRibbonGroups::RemoveAll()
{
    for (int i = 0; i < GetCount(); i++) {
        // OnRemoved runs while m_pGroups still points here, and the reference is dropped last
        // because that may destroy the group.
        m_arrGroups[i]->OnRemoved();
        m_arrGroups[i]->m_pGroups = nullptr;
        m_arrGroups[i]->InternalRelease();
    }
    m_arrGroups.RemoveAll();
    RefreshIndexes();
}

void CXTPRibbonGroups::Copy(const CXTPRibbonGroups& source)
{
    // Without this test RemoveAll would empty the source before it was read.
    if (&source == this)
        return;
    RemoveAll();
    for (int i = 0; i < source.GetCount(); i++) {
        CXTPRibbonGroup* pSource = source.GetAt(i);
        auto* pClone = static_cast<CXTPRibbonGroup*>(pSource->GetRuntimeClass()->CreateObject());
        if (pClone == nullptr)
            continue;
        InsertAt(i, pClone);
        pClone->Copy(pSource);
    }
}

CXTPRibbonGroup* CXTPRibbonGroups::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPRibbonGroup* pGroup = m_arrGroups[i];
        if (pGroup->IsVisible() && pGroup->GetRect().PtInRect(pt))
            return pGroup;
    }
    return nullptr;
}

CXTPRibbonBar* CXTPRibbonGroups::GetRibbonBar() const
{
    return m_pParentTab != nullptr ? m_pParentTab->GetRibbonBar() : nullptr;
}

void CXTPRibbonGroups::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); i++)
        m_arrGroups[i]->m_nIndex = i;
}

// Works on the widths in place. Too wide, it shrinks one group at a time, trying levels 0 to 3
// and, within a level, the rightmost group first; if no group can shrink further the widths stay
// too large and CalcLayout scrolls. Too narrow, the rightmost group that accepts the spare width
// grows, and no other.
void CXTPRibbonGroups::FitGroups(CDC* pDC, CArray<int, int>& arrWidth, int nAvailable)
{
    const int nCount = GetCount();
    const int nGap = DAVGetDpiHelper()->ScaleX(7);
    int nTotal = 0;
    for (int i = 0; i < nCount; i++)
        nTotal += arrWidth[i] + (arrWidth[i] != 0 && i != nCount - 1 ? nGap : 0);

    if (nTotal > nAvailable) {
        for (int nLevel = 0; nLevel < 4; nLevel++) {
            BOOL bRestart = FALSE;
            for (int i = nCount - 1; i >= 0; i--) {
                CXTPRibbonGroup* pGroup = m_arrGroups[i];
                if (!pGroup->IsVisible() || !pGroup->Reduce(nLevel, nTotal - nAvailable))
                    continue;
                const int nNew = pGroup->CalcWidth(pDC);
                nTotal += nNew - arrWidth[i];
                arrWidth[i] = nNew;
                if (nTotal > nAvailable)
                    bRestart = TRUE;
                break;
            }
            if (nTotal <= nAvailable)
                return;
            // The loop's increment turns -1 into 0, so after a reduction that was not enough the
            // search starts again at the lowest level. It ends because a pass in which no Reduce
            // succeeds leaves bRestart FALSE.
            if (bRestart)
                nLevel = -1;
        }
    } else if (nTotal < nAvailable) {
        for (int i = nCount - 1; i >= 0; i--) {
            CXTPRibbonGroup* pGroup = m_arrGroups[i];
            if (pGroup->IsVisible() && pGroup->Extend(nAvailable - nTotal)) {
                arrWidth[i] = pGroup->CalcWidth(pDC);
                return;
            }
        }
    }
}

void CXTPRibbonGroups::CalcLayout(CDC* pDC, int nWidth, CRect rcMargins)
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    CXTPRibbonScrollableBar* pScrollable =
        CXTPRibbonScrollableBar::GetScrollableBar(m_pParentTab != nullptr ? m_pParentTab->GetParentBar() : nullptr);
    if (pRibbonBar == nullptr || pScrollable == nullptr)
        return;
    if (GetCount() == 0) {
        pScrollable->ShowScrollButtons(FALSE, FALSE);
        return;
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++) {
        if (m_arrGroups[i]->IsVisible())
            m_arrGroups[i]->BeginLayout(pDC);
    }
    CArray<int, int> arrWidth;
    arrWidth.SetSize(nCount);
    for (int i = 0; i < nCount; i++)
        arrWidth[i] = m_arrGroups[i]->IsVisible() ? m_arrGroups[i]->CalcWidth(pDC) : 0;
    const int nAvailable = nWidth - rcMargins.left - rcMargins.right;
    FitGroups(pDC, arrWidth, nAvailable);

    CXTPRibbonPaintManager* pPaintManager = pRibbonBar->GetRibbonPaintManager();
    const int nSpacing = pPaintManager != nullptr ? pPaintManager->GetGroupSpacing() : 0;
    // Starting at minus one gap cancels the gap counted after the last group. With a spacing of 2
    // at 100% scale, widths 100, 80 and 60 give -7 + 107 + 87 + 67 = 254, the same total FitGroups
    // gets.
    int nTotal = -pDpi->ScaleX(7);
    for (int i = 0; i < nCount; i++) {
        if (m_arrGroups[i]->IsVisible())
            nTotal += pDpi->ScaleX(5) + arrWidth[i] + nSpacing;
    }
    const int nRequested = pScrollable->GetGroupsScrollPos();
    // Keeps the last group from scrolling past the right edge. With a total of 900, 700 available
    // and 300 requested, the position becomes 200; the left button shows and the right one does
    // not, since 900 - 200 - 700 is 0.
    m_nScrollPos = nTotal <= nAvailable ? 0 : std::max(0, std::min(nRequested, nTotal - nAvailable));
    pScrollable->ShowScrollButtons(m_nScrollPos > 0, nTotal - m_nScrollPos - nAvailable > 0);

    int x = rcMargins.left - m_nScrollPos;
    for (int i = 0; i < nCount; i++) {
        if (!m_arrGroups[i]->IsVisible())
            continue;
        m_arrGroups[i]->ArrangeControls(arrWidth[i], CPoint(x, rcMargins.top));
        x += pDpi->ScaleX(5) + arrWidth[i] + nSpacing;
    }
    for (int i = 0; i < nCount; i++) {
        if (m_arrGroups[i]->IsVisible())
            m_arrGroups[i]->EndLayout();
    }
}

void CXTPRibbonGroups::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Group"));
    if (pPX->IsStoring()) {
        POSITION pos = enumerator->Begin(static_cast<DWORD>(GetCount()), TRUE);
        for (int i = 0; i < GetCount() && pos != nullptr; i++) {
            CXTPPropExchangeSection section(enumerator->Next(pos));
            CObject* pObject = m_arrGroups[i];
            section->ExchangeObject(pObject, RUNTIME_CLASS(CXTPRibbonGroup));
            m_arrGroups[i]->DoPropExchange(section);
        }
        return;
    }
    POSITION pos = enumerator->Begin(0, TRUE);
    RemoveAll();
    while (pos != nullptr) {
        CXTPPropExchangeSection section(enumerator->Next(pos));
        CObject* pObject = nullptr;
        if (!section->ExchangeObject(pObject, RUNTIME_CLASS(CXTPRibbonGroup)) || pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        auto* pGroup = static_cast<CXTPRibbonGroup*>(pObject);
        pGroup->m_pGroups = this;
        pGroup->m_pRibbonBar = GetRibbonBar();
        pGroup->m_pParent = m_pParentTab != nullptr ? m_pParentTab->GetParentBar() : nullptr;
        // The group joins the array before its own properties are read, so it already belongs to
        // the collection if that read throws. Unlike InsertAt, this path does not call OnAdded.
        m_arrGroups.Add(pGroup);
        RefreshIndexes();
        pGroup->DoPropExchange(section);
    }
}
