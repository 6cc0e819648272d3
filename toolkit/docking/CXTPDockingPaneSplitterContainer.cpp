/*
 * Lays out child nodes side by side or stacked, with a bar window between neighbours that are not
 * empty. DistributeLengths turns docking sizes and tracking limits into a weight or fixed length
 * stored on each child, and PlaceChildren turns these into rectangles. ArrangeInRect applies the
 * rectangles to children and bars, while the Compute methods only measure where a node would land.
 * AddChild and RemoveChild rebuild the bars, ask the manager for a new layout and tell the parent
 * container. While m_bInLayout is set, the bars are not rebuilt and no second sharing pass starts.
 */
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

namespace {

// Lengths and limits along the container's axis.
int AxisOf(const POINT& pt, BOOL bHorizontal)
{
    return bHorizontal ? pt.x : pt.y;
}

int AxisLength(const CRect& rc, BOOL bHorizontal)
{
    return bHorizontal ? rc.Width() : rc.Height();
}

// Sums of limits are formed in long long and saturate here: two maxima of INT_MAX add up to
// INT_MAX instead of wrapping to a negative number.
int ClampToInt(long long nValue)
{
    return static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX));
}

// Without a node or paint manager the size is 0, so the children simply touch.
int SplitterSizeOf(const CXTPDockingPaneBase* pNode)
{
    CXTPDockingPanePaintManager* pPaintManager = pNode ? pNode->GetPaintManager() : nullptr;
    return pPaintManager ? pPaintManager->m_nSplitterSize : 0;
}

// The child rectangles of lst laid out in rect (the sharing of
// DistributeLengths, the last child ending at rect's far edge).
std::vector<CRect> PlaceChildren(const CXTPDockingPaneBaseList& lst, CRect rect, BOOL bHorizontal, BOOL bApply)
{
    std::vector<CRect> rects;
    if (lst.IsEmpty())
        return rects;
    int nTotal = 0, nAvailable = 0;
    // Afterwards each child's layout length is either negative, meaning a fixed length with its
    // sign turned, or a weight that shares nAvailable in proportion to nTotal.
    CXTPDockingPaneSplitterContainer::DistributeLengths(lst, rect, bHorizontal, bApply, nTotal, nAvailable);
    const int nSplitter = SplitterSizeOf(lst.GetHead());

    // Sharing what remains, not the original totals, spreads the rounding: 100 among three weights
    // of 1 gives 33, 33 and 34.
    long long nRemainTotal = nTotal, nRemainAvailable = nAvailable;
    int nNear = bHorizontal ? rect.left : rect.top;
    const int nFarEdge = bHorizontal ? rect.right : rect.bottom;
    POSITION pos = lst.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = lst.GetNext(pos);
        const int nWeight = pChild->GetLayoutLength();
        long long nLength = 0;
        if (nWeight < 0) {
            nLength = -static_cast<long long>(nWeight);
        } else {
            nLength = nRemainTotal == 0 ? 0 : nRemainAvailable * nWeight / nRemainTotal;
            nRemainTotal -= nWeight;
            nRemainAvailable = std::max<long long>(0, nRemainAvailable - nLength);
        }
        // The last child takes whatever is left up to the far edge, whatever its own share, so the
        // row leaves no gap there.
        const int nFar = pos == nullptr ? nFarEdge : ClampToInt(nNear + nLength);
        rects.push_back(bHorizontal ? CRect(nNear, rect.top, nFar, rect.bottom)
                                    : CRect(rect.left, nNear, rect.right, nFar));
        nNear = ClampToInt(static_cast<long long>(nFar) + nSplitter);
    }
    return rects;
}

} // namespace

CXTPDockingPaneSplitterContainer::CXTPDockingPaneSplitterContainer(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBaseContainer(NodeTypeSplitterContainer, pLayout)
{}

// The container owns its bars, both the windows and the objects.
CXTPDockingPaneSplitterContainer::~CXTPDockingPaneSplitterContainer()
{
    DeleteSplitters();
}

void CXTPDockingPaneSplitterContainer::Release()
{
    InternalRelease();
}

int CXTPDockingPaneSplitterContainer::GetSplitterSize() const
{
    return SplitterSizeOf(this);
}

// The indent widens each bar over its two neighbours, and applies only while captions are shown.
int CXTPDockingPaneSplitterContainer::GetSplitterIndent() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    return pPaintManager && pPaintManager->m_bShowCaption ? pPaintManager->m_nSplitterIndent : 0;
}

// Along the axis the limits of the non-empty children add up, plus the bars between them; across
// it the largest minimum and the smallest maximum hold. Side by side, minimum sizes of 50x30 and
// 80x40 with a bar of 4 give 134x40. With no such child the base class limits stand.
void CXTPDockingPaneSplitterContainer::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    CXTPDockingPaneBase::GetMinMaxInfo(pMinMaxInfo);
    const BOOL bHorizontal = m_bHorizontal;
    int nVisible = 0;
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        const CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        if (pChild->IsEmpty())
            continue;
        MINMAXINFO mm;
        pChild->GetMinMaxInfo(&mm);
        // The first child replaces the base class limits, which would otherwise be counted into
        // the sum.
        if (nVisible++ == 0) {
            *pMinMaxInfo = mm;
            continue;
        }
        LONG& nMinAlong = bHorizontal ? pMinMaxInfo->ptMinTrackSize.x : pMinMaxInfo->ptMinTrackSize.y;
        LONG& nMaxAlong = bHorizontal ? pMinMaxInfo->ptMaxTrackSize.x : pMinMaxInfo->ptMaxTrackSize.y;
        LONG& nMinAcross = bHorizontal ? pMinMaxInfo->ptMinTrackSize.y : pMinMaxInfo->ptMinTrackSize.x;
        LONG& nMaxAcross = bHorizontal ? pMinMaxInfo->ptMaxTrackSize.y : pMinMaxInfo->ptMaxTrackSize.x;
        nMinAlong = ClampToInt(static_cast<long long>(nMinAlong) + AxisOf(mm.ptMinTrackSize, bHorizontal));
        nMaxAlong = ClampToInt(static_cast<long long>(nMaxAlong) + AxisOf(mm.ptMaxTrackSize, bHorizontal));
        nMinAcross = std::max(nMinAcross, static_cast<LONG>(AxisOf(mm.ptMinTrackSize, !bHorizontal)));
        nMaxAcross = std::min(nMaxAcross, static_cast<LONG>(AxisOf(mm.ptMaxTrackSize, !bHorizontal)));
    }
    if (nVisible > 1) {
        const long long nGaps = static_cast<long long>(GetSplitterSize()) * (nVisible - 1);
        LONG& nMinAlong = bHorizontal ? pMinMaxInfo->ptMinTrackSize.x : pMinMaxInfo->ptMinTrackSize.y;
        LONG& nMaxAlong = bHorizontal ? pMinMaxInfo->ptMaxTrackSize.x : pMinMaxInfo->ptMaxTrackSize.y;
        nMinAlong = ClampToInt(nMinAlong + nGaps);
        nMaxAlong = ClampToInt(nMaxAlong + nGaps);
    }
}

// Expects only the children that take part, since every entry counts towards the bars. The results
// are left in the layout lengths of the children, even when bApply is FALSE; bApply decides only
// whether the docking size of the fill child is rewritten. nTotal returns the sum of the weights
// still shared and nAvailable the space left for them.
void CXTPDockingPaneSplitterContainer::DistributeLengths(const CXTPDockingPaneBaseList& lst, CRect rect,
                                                         BOOL bHorizontal, BOOL bApply, int& nTotal, int& nAvailable)
{
    nTotal = 0;
    nAvailable = 0;
    if (lst.IsEmpty())
        return;
    CXTPDockingPaneBase* pHead = lst.GetHead();
    CXTPDockingPaneManager* pManager = pHead->GetManager();
    CXTPDockingPaneBase* pClient = pManager ? pManager->GetClientContainer() : nullptr;
    const BOOL bClientHidden = pManager && pManager->IsClientHidden();

    struct Limits
    {
        int nMin;
        int nMax;
    };
    std::vector<Limits> limits;
    CXTPDockingPaneBase* pFill = nullptr;
    long long nSum = 0;
    POSITION pos = lst.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = lst.GetNext(pos);
        MINMAXINFO mm;
        pChild->GetMinMaxInfo(&mm);
        const int nMin = AxisOf(mm.ptMinTrackSize, bHorizontal);
        // std::clamp below needs a maximum no smaller than the minimum, so the minimum wins when
        // they cross.
        const int nMax = std::max(nMin, static_cast<int>(AxisOf(mm.ptMaxTrackSize, bHorizontal)));
        limits.push_back({nMin, nMax});

        const CSize szDocking = pChild->GetDockingSize();
        int nLength = std::clamp(static_cast<int>(bHorizontal ? szDocking.cx : szDocking.cy), nMin, nMax);
        // The first child holding the client container becomes the fill child: it starts at 0 and
        // takes the space its siblings leave. While the client is hidden, this applies only if the
        // child's stored docking size is 0 by 0.
        if (!pFill && pClient && pChild->Contains(pClient) &&
            (!bClientHidden || (szDocking.cx == 0 && szDocking.cy == 0))) {
            pFill = pChild;
            nLength = 0;
            if (bApply)
                pChild->SetDockingSize(CSize(0, 0));
        }
        pChild->SetLayoutLength(nLength);
        nSum += nLength;
    }

    // The bars are taken off first: a width of 1000 with two children and a bar of 4 leaves 996.
    long long nSpace = static_cast<long long>(AxisLength(rect, bHorizontal)) -
                       static_cast<long long>(SplitterSizeOf(pHead)) * (lst.GetCount() - 1);

    // With 996 to share and a sibling of 200, the fill child gets 796. The weights then add up to
    // exactly the space, so each share equals its weight. If the siblings already use up the
    // space, the fill child stays at 0 and can grow only through its minimum.
    if (pFill && nSum < nSpace) {
        const int nFillLength = ClampToInt(nSpace - nSum);
        pFill->SetLayoutLength(nFillLength);
        if (bApply) {
            CSize sz = pFill->GetDockingSize();
            (bHorizontal ? sz.cx : sz.cy) = nFillLength;
            pFill->SetDockingSize(sz);
        }
        nSum = nSpace;
    }

    // Children whose share falls outside their limits are fixed at the limit
    // and the rest is shared again, until nothing changes.
    if (nSpace > 0) {
        // Example: a space of 300 with weights 100 and 300 gives the first child 75. If its
        // minimum is 120 it is fixed there, and the second child shares the remaining 180 alone.
        BOOL bDone = FALSE;
        BOOL bChanged = TRUE;
        while (bChanged && !bDone) {
            bChanged = FALSE;
            size_t i = 0;
            pos = lst.GetHeadPosition();
            // Once every weight has been taken out, nSum is 0 and must not be used as a divisor.
            while (pos && nSum != 0) {
                CXTPDockingPaneBase* pChild = lst.GetNext(pos);
                const Limits& limit = limits[i++];
                const int nWeight = pChild->GetLayoutLength();
                // A negative length marks a child fixed in an earlier round.
                if (nWeight < 0)
                    continue;
                const long long nShare = nSpace * nWeight / nSum;
                int nFixed;
                if (nShare < limit.nMin)
                    nFixed = -limit.nMin;
                else if (nShare > limit.nMax)
                    nFixed = -limit.nMax;
                else
                    continue;
                // nFixed is negative, so adding it takes the fixed length out of the space.
                nSpace += nFixed;
                nSum -= nWeight;
                // The limit asks for more than is left, so the child gets only the rest: with 50
                // left and a minimum of 80, nFixed goes from -80 to -50. Sharing ends there, with
                // no space left for the children that still carry a weight.
                if (nSpace < 0) {
                    nFixed = ClampToInt(nFixed - nSpace);
                    nSpace = 0;
                    bDone = TRUE;
                }
                pChild->SetLayoutLength(nFixed);
                bChanged = TRUE;
                // Fixing one child changes the share of all others, so the scan starts again from
                // the head of the list.
                break;
            }
        }
    }
    nTotal = ClampToInt(nSum);
    nAvailable = ClampToInt(nSpace);
}

// Only non-empty children are placed. Site and rectangle are recorded before any early return, so
// they are up to date even when nothing is shared out.
void CXTPDockingPaneSplitterContainer::ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams)
{
    m_pDockingSite = pSite;
    m_rcWindow = rect;

    CXTPDockingPaneBaseList lst;
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        if (!pChild->IsEmpty())
            lst.AddTail(pChild);
    }

    CXTPDockingPaneManager* pManager = GetManager();
    // Done ahead of the early returns, so a hidden client is given its empty rectangle even when
    // no other child is left to arrange.
    if (pManager && pManager->IsClientHidden()) {
        CXTPDockingPaneBase* pClient = pManager->GetClientContainer();
        if (pClient && Contains(pClient))
            pClient->ArrangeInRect(pSite, CRect(0, 0, 0, 0), pParams);
    }
    if (lst.IsEmpty())
        return;
    // A single child gets the whole rectangle, with no sharing and no bar. This path also works
    // without pParams.
    if (lst.GetCount() == 1) {
        lst.GetHead()->ArrangeInRect(pSite, rect, pParams);
        return;
    }
    // The flag stops a second pass from starting inside this one, and the bar code below reads
    // pParams, so it must not be null.
    if (m_bInLayout || pParams == nullptr)
        return;

    m_bInLayout = TRUE;
    const std::vector<CRect> rects = PlaceChildren(lst, rect, m_bHorizontal, TRUE);
    const int nSplitter = GetSplitterSize();
    const int nIndent = GetSplitterIndent();
    POSITION posBar = m_lstSplitters.GetHeadPosition();
    size_t i = 0;
    pos = lst.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = lst.GetNext(pos);
        const CRect& rcChild = rects[i++];
        // Bars were created in the order of the non-empty children, so walking both lists in step
        // pairs each bar with the gap after rcChild. The last child has no bar.
        if (pos && pParams->hDWP && posBar) {
            CXTPDockingPaneSplitterWnd* pBar = m_lstSplitters.GetNext(posBar);
            // With a child ending at 200, a bar size of 4 and an indent of 2, the bar covers 198
            // to 206. It is then cut to the container's rectangle.
            CRect rcBar =
                m_bHorizontal
                    ? CRect(rcChild.right - nIndent, rect.top, rcChild.right + nSplitter + nIndent, rect.bottom)
                    : CRect(rect.left, rcChild.bottom - nIndent, rect.right, rcChild.bottom + nSplitter + nIndent);
            rcBar.IntersectRect(rcBar, rect);
            if (pBar && ::IsWindow(pBar->GetSafeHwnd())) {
                // DeferWindowPos may return a different handle, which must replace the old one for
                // all later calls. A null result means the batch is lost, so this bar is
                // positioned directly. HWND_BOTTOM keeps the bar beneath the children it overlaps
                // by the indent.
                HDWP hDWP = ::DeferWindowPos(pParams->hDWP, pBar->GetSafeHwnd(), HWND_BOTTOM, rcBar.left, rcBar.top,
                                             rcBar.Width(), rcBar.Height(), SWP_NOACTIVATE);
                pParams->hDWP = hDWP;
                if (!hDWP)
                    ::SetWindowPos(pBar->GetSafeHwnd(), HWND_BOTTOM, rcBar.left, rcBar.top, rcBar.Width(),
                                   rcBar.Height(), SWP_NOACTIVATE);
                ::InvalidateRect(pBar->GetSafeHwnd(), nullptr, FALSE);
            }
        }
        pChild->ArrangeInRect(pSite, rcChild, pParams);
    }
    m_bInLayout = FALSE;
}

// Measures with bApply FALSE, so no docking size changes, though the layout lengths of the listed
// nodes are overwritten until the next pass sets them again. The result stays empty when pNode is
// not in the list.
void CXTPDockingPaneSplitterContainer::ComputeChildRect(CRect& rcResult, BOOL bHorizontal,
                                                        const CXTPDockingPaneBaseList& lst, CRect rect,
                                                        const CXTPDockingPaneBase* pNode)
{
    rcResult.SetRectEmpty();
    const std::vector<CRect> rects = PlaceChildren(lst, rect, bHorizontal, FALSE);
    size_t i = 0;
    POSITION pos = lst.GetHeadPosition();
    while (pos) {
        if (lst.GetNext(pos) == pNode) {
            rcResult = rects[i];
            return;
        }
        i++;
    }
}

// Builds the child list as it would be after the drop, without touching m_lstChildren. The answer
// is in screen coordinates, because the container's screen rectangle is what gets divided.
void CXTPDockingPaneSplitterContainer::ComputeInsertRect(CRect& rcResult, CXTPDockingPaneBase* pNode, int nSide,
                                                         CXTPDockingPaneBase* pNeighbour) const
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager)
        nSide = pManager->MirrorDirection(nSide);
    const BOOL bAfter = nSide == DockSideRight || nSide == DockSideBottom;

    CXTPDockingPaneBaseList lst;
    POSITION posNeighbour = nullptr;
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        // Leaving pNode out here keeps a node that is already a child from being counted twice
        // when it is inserted below.
        if (pChild == pNode || pChild->IsEmpty())
            continue;
        POSITION posAdded = lst.AddTail(pChild);
        if (pChild == pNeighbour)
            posNeighbour = posAdded;
    }
    // When the neighbour is null, empty or not a child, the node goes to the end for right and
    // bottom, and to the front for left and top.
    if (bAfter)
        posNeighbour ? lst.InsertAfter(posNeighbour, pNode) : lst.AddTail(pNode);
    else
        posNeighbour ? lst.InsertBefore(posNeighbour, pNode) : lst.AddHead(pNode);
    ComputeChildRect(rcResult, m_bHorizontal, lst, GetScreenRect(), pNode);
}

// Measures a split of the target's own rectangle, as if the two nodes were the only children of a
// new container. Both docking sizes count as weights, so the new node need not get half. Unlike
// ComputeInsertRect, nSide is taken as given, without mirroring.
void CXTPDockingPaneSplitterContainer::ComputeSideRect(CRect& rcResult, CXTPDockingPaneBase* pTarget,
                                                       CXTPDockingPaneBase* pNode, int nSide)
{
    rcResult.SetRectEmpty();
    if (!pTarget || !pNode)
        return;
    CXTPDockingPaneBaseList lst;
    lst.AddTail(pTarget);
    if (nSide == DockSideRight || nSide == DockSideBottom)
        lst.AddTail(pNode);
    else
        lst.AddHead(pNode);
    const BOOL bHorizontal = nSide == DockSideLeft || nSide == DockSideRight;
    ComputeChildRect(rcResult, bHorizontal, lst, pTarget->GetScreenRect(), pNode);
}

// The news climbs to the topmost container first. The bars are rebuilt because a child that became
// empty, or stopped being so, changes which children are neighbours.
void CXTPDockingPaneSplitterContainer::OnChildChanged(CXTPDockingPaneBase* /*pChild*/)
{
    if (m_pParentContainer)
        m_pParentContainer->OnChildChanged(this);
    RecreateSplitters();
    RequestRelayout();
}

// Children are passed this node's parent, not this node, so nested containers take their site from
// the same source.
void CXTPDockingPaneSplitterContainer::OnParentChanged(CXTPDockingPaneBase* pParent)
{
    if (pParent)
        m_pDockingSite = pParent->GetDockingSite();
    RecreateSplitters();
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos)
        m_lstChildren.GetNext(pos)->OnParentChanged(pParent);
}

// A neighbour that is null or not found puts the child at the end or the front, depending on
// bAfter. The child is not taken out of an earlier container here, so the caller must have done
// that.
void CXTPDockingPaneSplitterContainer::AddChild(CXTPDockingPaneBase* pChild, CXTPDockingPaneBase* pNeighbour,
                                                BOOL bAfter)
{
    if (!pChild || pChild == this)
        return;
    POSITION pos = pNeighbour ? m_lstChildren.Find(pNeighbour) : nullptr;
    if (bAfter)
        pos ? m_lstChildren.InsertAfter(pos, pChild) : m_lstChildren.AddTail(pChild);
    else
        pos ? m_lstChildren.InsertBefore(pos, pChild) : m_lstChildren.AddHead(pChild);
    // Parent and site are set before the calls below, which reach the manager and the parent
    // container and need a fully linked child.
    pChild->SetParentContainer(this);
    pChild->SetDockingSite(GetDockingSite());
    RequestRelayout();
    RecreateSplitters();
    if (m_pParentContainer)
        m_pParentContainer->OnChildChanged(this);
    pChild->OnParentChanged(this);
}

// The new node takes the exact place of the old one. Unlike AddChild, this neither sets the site
// of pNew nor asks for a layout.
void CXTPDockingPaneSplitterContainer::ReplaceChild(CXTPDockingPaneBase* pOld, CXTPDockingPaneBase* pNew)
{
    if (!pOld || !pNew || pNew == this)
        return;
    POSITION pos = m_lstChildren.Find(pOld);
    if (!pos)
        return;
    m_lstChildren.SetAt(pos, pNew);
    // The link is cleared only if it still points here, so an old child that pNew has already
    // adopted keeps its new parent.
    if (pOld->GetParentContainer() == this)
        pOld->SetParentContainer(nullptr);
    pNew->SetParentContainer(this);
    RecreateSplitters();
    if (m_pParentContainer)
        m_pParentContainer->OnChildChanged(this);
}

// Unlinks the child without releasing it.
void CXTPDockingPaneSplitterContainer::RemoveChild(CXTPDockingPaneBase* pChild)
{
    POSITION pos = pChild ? m_lstChildren.Find(pChild) : nullptr;
    if (!pos)
        return;
    m_lstChildren.RemoveAt(pos);
    if (pChild->GetParentContainer() == this)
        pChild->SetParentContainer(nullptr);
    RecreateSplitters();
    RequestRelayout();
    if (m_pParentContainer)
        m_pParentContainer->OnChildChanged(this);
    // An emptied container leaves its own parent, which may empty that one too and so continue
    // upwards. This has to come last, because the parent clears m_pParentContainer.
    if (m_lstChildren.IsEmpty() && m_pParentContainer)
        m_pParentContainer->RemoveChild(this);
}

// Direction and site are set first, since AddChild hands the site on to the node. The container
// then starts with the node's docking size.
void CXTPDockingPaneSplitterContainer::InitTopContainer(CXTPDockingPaneBase* pNode, BOOL bHorizontal, CWnd* pSite)
{
    if (!pNode)
        return;
    m_bHorizontal = bHorizontal;
    m_pDockingSite = pSite;
    AddChild(pNode);
    m_szDocking = pNode->GetDockingSize();
}

void CXTPDockingPaneSplitterContainer::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap,
                                                DWORD /*dwFlags*/)
{
    if (!pSource || pSource == this || pSource->GetType() != NodeTypeSplitterContainer)
        return;
    auto* pSplitter = static_cast<CXTPDockingPaneSplitterContainer*>(pSource);
    m_bHorizontal = pSplitter->m_bHorizontal;
    // The site comes from this node's own manager, not from the source.
    if (CXTPDockingPaneManager* pManager = GetManager())
        m_pDockingSite = pManager->GetSite();
    POSITION pos = pSplitter->m_lstChildren.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = pSplitter->m_lstChildren.GetNext(pos);
        // Without a map empty children are dropped; with one they are cloned too and keep their
        // place in the order.
        if (!pMap && pChild->IsEmpty())
            continue;
        if (CXTPDockingPaneBase* pClone = pChild->Clone(m_pLayout, pMap, 0))
            AddChild(pClone);
    }
    // Copied after the children, because AddChild can ask for a layout and ArrangeInRect writes
    // m_rcWindow.
    m_szDocking = pSplitter->m_szDocking;
    m_rcWindow = pSplitter->m_rcWindow;
}

BOOL CXTPDockingPaneSplitterContainer::ExchangeLayout(CXTPPropExchange* pPX)
{
    if (!CXTPDockingPaneBase::ExchangeLayout(pPX))
        return FALSE;
    PX_Bool(pPX, L"Horiz", m_bHorizontal, FALSE);

    CString strKey;
    if (pPX->IsStoring()) {
        // Empty children are counted and stored as well, so their places in the order survive
        // saving.
        int nCount = static_cast<int>(m_lstChildren.GetCount());
        PX_Int(pPX, L"Panes", nCount, 0);
        int i = 0;
        POSITION pos = m_lstChildren.GetHeadPosition();
        while (pos) {
            int nNumber = m_lstChildren.GetNext(pos)->GetSaveIndex();
            strKey.Format(L"Pane-%d", ++i);
            PX_Int(pPX, strKey, nNumber, 0);
        }
        return TRUE;
    }

    // A child must be a loaded tab group, splitter or client container that
    // sits in no other container and is not this node or above it.
    const DWORD dwChildTypes =
        (1u << NodeTypeTabbedContainer) | (1u << NodeTypeSplitterContainer) | (1u << NodeTypeClientContainer);
    int nCount = 0;
    PX_Int(pPX, L"Panes", nCount, 0);
    // Each child must be a node of its own in the layout, so a count above the number of nodes
    // cannot be met. The check also bounds the loop.
    if (nCount < 0 || !m_pLayout || nCount > m_pLayout->GetNodeList().GetCount())
        return FALSE;
    for (int i = 1; i <= nCount; i++) {
        int nNumber = 0;
        strKey.Format(L"Pane-%d", i);
        PX_Int(pPX, strKey, nNumber, 0);
        CXTPDockingPaneBase* pChild = m_pLayout->FindSavedChild(nNumber, this, dwChildTypes);
        if (!pChild)
            return FALSE;
        // Linked directly, not through AddChild, so loading creates no bars and asks for no
        // layout. Setting the parent at once keeps a number that is stored twice from being
        // accepted again.
        m_lstChildren.AddTail(pChild);
        pChild->SetParentContainer(this);
    }
    return TRUE;
}

// Returns a bar object that has no window yet; the caller creates the window and owns the object.
CXTPDockingPaneSplitterWnd* CXTPDockingPaneSplitterContainer::CreateSplitterWindow()
{
    return new CXTPDockingPaneSplitterWnd;
}

// Each bar leaves the list before its window is destroyed, so the list never holds a bar that is
// going away. The object is deleted separately, after its window.
void CXTPDockingPaneSplitterContainer::DeleteSplitters()
{
    while (!m_lstSplitters.IsEmpty()) {
        CXTPDockingPaneSplitterWnd* pBar = m_lstSplitters.RemoveHead();
        if (::IsWindow(pBar->GetSafeHwnd()))
            pBar->DestroyWindow();
        delete pBar;
    }
}

// Must not run during ArrangeInRect, which is walking the bar list at that time. User layouts get
// no bars.
void CXTPDockingPaneSplitterContainer::RecreateSplitters()
{
    if (m_bInLayout || !m_pLayout || m_pLayout->IsUserLayout())
        return;
    DeleteSplitters();
    if (m_lstChildren.GetCount() < 2)
        return;
    CXTPDockingPaneBase* pPrevious = nullptr;
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        if (pChild->IsEmpty())
            continue;
        // Bars join neighbours among the non-empty children only: A, an empty B and C give one
        // bar, between A and C.
        if (pPrevious) {
            CXTPDockingPaneSplitterWnd* pBar = CreateSplitterWindow();
            if (pBar->Create(this, pPrevious, pChild))
                m_lstSplitters.AddTail(pBar);
            else
                delete pBar;
        }
        pPrevious = pChild;
    }
}

// Takes the lengths last laid out as the new docking sizes, so the next sharing pass starts from
// what is on screen. Only the size along the axis is replaced. Empty children are skipped, since
// ArrangeInRect does not place them and their rectangles may be out of date.
void CXTPDockingPaneSplitterContainer::SnapshotSizes()
{
    if (m_bHorizontal)
        m_szDocking.cx = m_rcWindow.Width();
    else
        m_szDocking.cy = m_rcWindow.Height();
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        if (pChild->IsEmpty())
            continue;
        CSize sz = pChild->GetDockingSize();
        const CRect rc = pChild->GetWindowRect();
        if (m_bHorizontal)
            sz.cx = rc.Width();
        else
            sz.cy = rc.Height();
        pChild->SetDockingSize(sz);
    }
}

// Looks at direct children only and appends to lst without clearing it.
void CXTPDockingPaneSplitterContainer::CollectChildrenOfType(int nNodeType, CXTPDockingPaneBaseList& lst) const
{
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        if (pChild->GetType() == nNodeType && !pChild->IsEmpty())
            lst.AddTail(pChild);
    }
}

// posLimit itself is excluded. A null posLimit searches the whole list.
BOOL CXTPDockingPaneSplitterContainer::IsChildBefore(const CXTPDockingPaneBase* pNode, POSITION posLimit) const
{
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos && pos != posLimit) {
        if (m_lstChildren.GetNext(pos) == pNode)
            return TRUE;
    }
    return FALSE;
}

// Does nothing without a manager or for a user layout, so the child list of such a layout can be
// edited without moving any window.
void CXTPDockingPaneSplitterContainer::RequestRelayout()
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager && m_pLayout && !m_pLayout->IsUserLayout())
        pManager->RecalcFramesLayout(this, TRUE);
}
