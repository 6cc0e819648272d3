// The packing pass of the side panels: which panels share an edge, where
// each one lies along it and how thick it is.
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"

#include <algorithm>

#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

using PackRecord = CXTPDockingPaneSidePanel::PackRecord;

// The end is exclusive: a panel at 10 with length 30 ends at 40, and one starting at 40 does not
// overlap it.
int EndOf(const PackRecord& record)
{
    return record.nPosition + record.nLength;
}

// The sort is stable, so panels wanting the same position keep the order they already had, which
// on the first sort is the node list order.
void SortByPosition(std::vector<PackRecord>& records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const PackRecord& a, const PackRecord& b) { return a.nPosition < b.nPosition; });
}

} // namespace

void CXTPDockingPaneSidePanel::PackRecords(std::vector<PackRecord>& records, int nEdgeLength)
{
    const int nCount = static_cast<int>(records.size());
    SortByPosition(records);
    if (nCount == 0)
        return;

    // Each panel pushes the overlapping panels that come after it in the
    // node list out of its way; the earliest panel pushes last, so earlier
    // panels keep their places.
    for (int j = nCount - 2; j >= 0; j--) {
        // Finds where panel j now stands, since each sort may move it. The search has no end test,
        // so nIndex must take every value from 0 to nCount - 1 once, as PackEdge assigns it.
        int k = 0;
        while (records[k].nIndex != j)
            k++;
        const PackRecord& r = records[k];
        // Walks towards the start of the edge. nStart is the near end of the run pushed so far; an
        // earlier panel met on the way is not moved and does not extend the run. Positions may
        // become negative here, which the fitting below corrects.
        int nStart = r.nPosition;
        for (int i = k - 1; i >= 0; i--) {
            if (nStart >= EndOf(records[i]))
                break;
            if (records[i].nIndex > j) {
                records[i].nPosition = nStart - records[i].nLength;
                nStart = records[i].nPosition;
            }
        }
        // The same towards the far end. With panel 0 at 0, length 60, and panel 1 at 40, length
        // 30, panel 1 moves to 60 and nEnd becomes 90.
        int nEnd = EndOf(r);
        for (int i = k + 1; i < nCount; i++) {
            if (records[i].nPosition >= nEnd)
                break;
            if (records[i].nIndex > j) {
                records[i].nPosition = nEnd;
                nEnd += records[i].nLength;
            }
        }
        // A pushed panel can pass an earlier one that stayed put, and both walks rely on
        // neighbours being in position order.
        SortByPosition(records);
    }

    // Fit into the edge: first pull back what hangs over its end, then push
    // forward what now starts before its beginning.
    int nLimit = nEdgeLength;
    // On an edge of 100, a panel at 80 with length 30 moves back to 70. The walk stops at the
    // first panel that already fits, so gaps before it remain.
    for (int i = nCount - 1; i >= 0; i--) {
        if (EndOf(records[i]) <= nLimit)
            break;
        records[i].nPosition = nLimit - records[i].nLength;
        nLimit = records[i].nPosition;
    }
    // Two panels of length 60 on an edge of 100 were pulled back to -20 and 40; they now go to 0
    // and 60 and end at 120.
    int nStart = 0;
    for (int i = 0; i < nCount; i++) {
        if (records[i].nPosition >= nStart)
            break;
        records[i].nPosition = nStart;
        nStart += records[i].nLength;
    }

    // Still too long: every panel gives up its share of the excess.
    int nExtent = EndOf(records[nCount - 1]);
    if (nExtent <= nEdgeLength)
        return;
    // Each share is taken from what remains of excess and extent, so rounding leaves no remainder.
    // Three lengths of 50 on an edge of 100 give up 16, 17 and 17, leaving 34, 33 and 33. The
    // product is formed in long long to avoid overflow, and an extent of 0 must not be divided by.
    int nExcess = nExtent - nEdgeLength;
    int nPosition = 0;
    for (int i = 0; i < nCount; i++) {
        PackRecord& record = records[i];
        const int nOldLength = record.nLength;
        const int nTake = nExtent > 0 ? static_cast<int>(static_cast<long long>(nExcess) * nOldLength / nExtent)
                                      : nExcess / (nCount - i);
        record.nPosition = nPosition;
        record.nLength = std::max(0, nOldLength - nTake);
        nPosition += record.nLength;
        nExtent -= nOldLength;
        nExcess -= nTake;
    }
}

// The minimum is applied last and so wins when the limits cross: a maximum of 100 with a minimum
// of 150 gives 150. std::clamp has no defined result for such limits. The left and top edges stay
// where they are.
CRect CXTPDockingPaneSidePanel::ClampToTrackSize(CRect rc) const
{
    MINMAXINFO mmi;
    GetMinMaxInfo(&mmi);
    rc.right = rc.left + std::max(std::min(rc.Width(), static_cast<int>(mmi.ptMaxTrackSize.x)),
                                  static_cast<int>(mmi.ptMinTrackSize.x));
    rc.bottom = rc.top + std::max(std::min(rc.Height(), static_cast<int>(mmi.ptMaxTrackSize.y)),
                                  static_cast<int>(mmi.ptMinTrackSize.y));
    return rc;
}

// Expects panels of one edge only, since the first one's orientation is used for all. Wanted
// positions are read from m_rcWindow and never written back, so a displaced panel returns to its
// place once there is room.
void CXTPDockingPaneSidePanel::PackEdge(std::vector<CXTPDockingPaneSidePanel*>& panels, CRect rcArea)
{
    if (panels.empty())
        return;
    const BOOL bHorizontal = panels.front()->IsHorizontal();
    const int nAcross = bHorizontal ? rcArea.Height() : rcArea.Width();
    std::vector<PackRecord> records;
    for (size_t i = 0; i < panels.size(); i++) {
        CXTPDockingPaneSidePanel* pPanel = panels[i];
        const CRect rc = pPanel->ClampToTrackSize(pPanel->m_rcWindow);
        PackRecord record;
        record.nPosition = bHorizontal ? pPanel->m_rcWindow.left : pPanel->m_rcWindow.top;
        record.nLength = bHorizontal ? rc.Width() : rc.Height();
        record.nThickness = std::min(bHorizontal ? rc.Height() : rc.Width(), nAcross);
        record.nIndex = static_cast<int>(i);
        record.pPanel = pPanel;
        records.push_back(record);
    }
    // The order along the edge, before any panel is moved.
    std::vector<PackRecord> sorted = records;
    // Sorting a copy keeps records in list order for PackRecords. The order index thus follows the
    // wanted positions, even where packing changes the sequence.
    SortByPosition(sorted);
    for (size_t i = 0; i < sorted.size(); i++)
        sorted[i].pPanel->m_nOrderIndex = static_cast<int>(i);

    PackRecords(records, bHorizontal ? rcArea.Width() : rcArea.Height());
    for (const PackRecord& record : records)
        record.pPanel->Place(record, rcArea);
}

// Panels are gathered in node list order, and that order becomes nIndex, the priority during
// packing.
void CXTPDockingPaneSidePanel::LayoutSidePanels(CXTPDockingPaneLayout* pLayout, CWnd* /*pSite*/, CRect rcArea)
{
    if (pLayout == nullptr)
        return;
    std::vector<CXTPDockingPaneSidePanel*> edges[4];
    for (POSITION pos = pLayout->GetNodeList().GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pNode = pLayout->GetNodeList().GetNext(pos);
        if (pNode->GetType() != NodeTypeSidePanel || pNode->IsEmpty())
            continue;
        auto* pPanel = static_cast<CXTPDockingPaneSidePanel*>(pNode);
        // A panel read or copied into a shown layout gets its window here.
        if (pPanel->m_hWnd == nullptr)
            pPanel->CreateContainerWindow();
        // Window creation may have failed, and the direction is used as an index into the four
        // edge lists.
        if (pPanel->m_hWnd == nullptr || pPanel->m_nDirection < DockSideLeft || pPanel->m_nDirection > DockSideBottom)
            continue;
        edges[pPanel->m_nDirection].push_back(pPanel);
    }
    for (auto& panels : edges)
        PackEdge(panels, rcArea);
}

void CXTPDockingPaneSidePanel::Place(const PackRecord& record, CRect rcArea)
{
    if (m_bSliding)
        StopSlide();
    // The caption band is the least thickness, even when the area is narrower than that.
    const int nThickness =
        m_bCollapsed && !m_bExpanded ? GetCaptionThickness() : std::max(GetCaptionThickness(), record.nThickness);
    CRect rc;
    switch (m_nDirection) {
    case DockSideRight:
        rc = CRect(rcArea.right - nThickness, rcArea.top + record.nPosition, rcArea.right,
                   rcArea.top + record.nPosition + record.nLength);
        break;
    case DockSideTop:
        rc = CRect(rcArea.left + record.nPosition, rcArea.top, rcArea.left + record.nPosition + record.nLength,
                   rcArea.top + nThickness);
        break;
    case DockSideBottom:
        rc = CRect(rcArea.left + record.nPosition, rcArea.bottom - nThickness,
                   rcArea.left + record.nPosition + record.nLength, rcArea.bottom);
        break;
    default:
        rc = CRect(rcArea.left, rcArea.top + record.nPosition, rcArea.left + nThickness,
                   rcArea.top + record.nPosition + record.nLength);
        break;
    }
    // Goes to the top of the Z order because the panel lies over the client area; the active
    // window stays as it is.
    SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ArrangeTabbedContainer();
}

// Must follow the sizing of the window, because the tab group's rectangle is derived from the
// current client rectangle.
void CXTPDockingPaneSidePanel::ArrangeTabbedContainer()
{
    CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer();
    if (pTabbed == nullptr || m_hWnd == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (CXTPDockingPanePaintManager* pPaintManager = GetPaintManager())
        pPaintManager->AdjustSidePanelClientRect(this, rcClient);
    pTabbed->ArrangeInRect(this, rcClient, nullptr);
}
