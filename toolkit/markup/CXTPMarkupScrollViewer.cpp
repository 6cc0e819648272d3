/*
 * Lays out one content element behind up to two scroll bars and turns bar commands and wheel turns
 * into pixel offsets. Measure decides which bars exist and how much room they leave; arrange then
 * clamps the offsets, hands each bar its range and shifts the content by the negated offsets.
 * Scroll works from the state last handed to a bar and passes its target to SetScrollOffset, which
 * stores it and asks for a new arrange, so bar and content move together at the next layout.
 */
#include "toolkit/markup/CXTPMarkupScrollViewer.h"

#include <algorithm>
#include <climits>

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupMouseWheelEventArgs.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupScrollBar.h"
#include "toolkit/markup/CXTPMarkupScrollBarGripper.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

constexpr int kUnbounded = INT_MAX;
constexpr int kWheelStep = 48;
constexpr int kLineStep = 16;

// Anything above 0x3FFFFFFF counts as unlimited, so an endless size that has had some pixels taken
// off, such as INT_MAX - 17, is still seen as unbounded.
BOOL IsBounded(int n)
{
    return n <= 0x3FFFFFFF;
}

// Adds in 64 bits and caps the result: 17 + INT_MAX stays INT_MAX. A wrapped, negative sum would
// win the std::min in MeasureOverride and become the desired size.
int SaturatedAdd(int a, int b)
{
    return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, INT_MAX));
}

// Clears the logical parent before giving up the reference, so a child that someone else still
// holds does not point back at this viewer. The pointer is passed by reference and nulled because
// the rest of the class takes a non-null pointer to mean that the child exists. A null pointer is
// accepted, which lets measure call this on each pass.
template <class T>
void ReleaseChild(T*& pChild)
{
    if (pChild == nullptr)
        return;
    pChild->SetLogicalParent(nullptr);
    pChild->Release();
    pChild = nullptr;
}

// Returns a new reference that the caller must give back through ReleaseChild. The cast is
// unchecked and relies on T::s_pMarkupType creating a T.
template <class T>
T* CreateChild(CXTPMarkupContext* pContext)
{
    CXTPMarkupObject* pObject =
        pContext != nullptr ? pContext->CreateMarkupObject(T::s_pMarkupType) : T::s_pMarkupType->CreateObject(nullptr);
    return static_cast<T*>(pObject);
}

} // namespace

CXTPMarkupDependencyProperty* CXTPMarkupScrollViewer::m_pVerticalScrollBarVisibilityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScrollViewer::m_pHorizontalScrollBarVisibilityProperty = nullptr;

// The base type is supplied by a lambda, so it is read when asked for and not during static
// initialisation, when the static of another source file may still be null.
CXTPMarkupType* const CXTPMarkupScrollViewer::s_pMarkupType = new CXTPMarkupType(
    L"ScrollViewer", L"CXTPMarkupScrollViewer", &MarkupCreateObject<CXTPMarkupScrollViewer>,
    [] { return CXTPMarkupContentControl::s_pMarkupType; }, &CXTPMarkupScrollViewer::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupScrollViewer, CXTPMarkupContentControl)
    DISP_PROPERTY_GET_ID(L"VerticalOffset", 700, OleGetVerticalOffset)
    DISP_PROPERTY_PUT_ID(L"VerticalOffset", 700, OleSetVerticalOffset)
    DISP_PROPERTY_GET_ID(L"HorizontalOffset", 701, OleGetHorizontalOffset)
    DISP_PROPERTY_PUT_ID(L"HorizontalOffset", 701, OleSetHorizontalOffset)
END_DISPATCH_MAP()

void CXTPMarkupScrollViewer::RegisterProperties()
{
    // Both settings affect measure because that is where bars are created and dropped. By default
    // the vertical bar is shown and horizontal scrolling is off.
    m_pVerticalScrollBarVisibilityProperty = CXTPMarkupDependencyProperty::Register(
        L"VerticalScrollBarVisibility", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::FromInt(visibilityVisible),
                                       &CXTPMarkupConverter::ConvertScrollBarVisibility, nullptr,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
    m_pHorizontalScrollBarVisibilityProperty = CXTPMarkupDependencyProperty::Register(
        L"HorizontalScrollBarVisibility", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::FromInt(visibilityDisabled),
                                       &CXTPMarkupConverter::ConvertScrollBarVisibility, nullptr,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupType* CXTPMarkupScrollViewer::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupScrollViewer::CXTPMarkupScrollViewer()
{
    // The content is arranged at its full size and at negative offsets, so without clipping it
    // would draw outside the viewport.
    SetClipToBounds(TRUE);
}

CXTPMarkupScrollViewer::~CXTPMarkupScrollViewer()
{
    ReleaseChild(m_pVerticalBar);
    ReleaseChild(m_pHorizontalBar);
    ReleaseChild(m_pGripper);
}

// Falls back to nDefault when the property holds no enum value; the callers pass the same defaults
// that RegisterProperties sets.
int CXTPMarkupScrollViewer::GetVisibility(CXTPMarkupDependencyProperty* pProperty, int nDefault) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : nDefault;
}

int CXTPMarkupScrollViewer::GetVerticalScrollBarVisibility() const
{
    return GetVisibility(m_pVerticalScrollBarVisibilityProperty, visibilityVisible);
}

void CXTPMarkupScrollViewer::SetVerticalScrollBarVisibility(int nVisibility)
{
    SetValue(m_pVerticalScrollBarVisibilityProperty, CXTPMarkupEnum::FromInt(nVisibility));
}

int CXTPMarkupScrollViewer::GetHorizontalScrollBarVisibility() const
{
    return GetVisibility(m_pHorizontalScrollBarVisibilityProperty, visibilityDisabled);
}

void CXTPMarkupScrollViewer::SetHorizontalScrollBarVisibility(int nVisibility)
{
    SetValue(m_pHorizontalScrollBarVisibilityProperty, CXTPMarkupEnum::FromInt(nVisibility));
}

// Must count the same four children that GetVisualChild walks, or an index below the count could
// yield null.
int CXTPMarkupScrollViewer::GetVisualChildrenCount() const
{
    return (GetContent() != nullptr ? 1 : 0) + (m_pVerticalBar != nullptr ? 1 : 0) +
           (m_pHorizontalBar != nullptr ? 1 : 0) + (m_pGripper != nullptr ? 1 : 0);
}

// Counts only the children that exist. With content and just a horizontal bar, index 1 skips the
// null vertical bar and returns the horizontal one; an index past the last child gives null.
CXTPMarkupVisual* CXTPMarkupScrollViewer::GetVisualChild(int nIndex) const
{
    CXTPMarkupVisual* const children[] = {GetContent(), m_pVerticalBar, m_pHorizontalBar, m_pGripper};
    for (CXTPMarkupVisual* pChild : children) {
        if (pChild == nullptr)
            continue;
        if (nIndex == 0)
            return pChild;
        --nIndex;
    }
    return nullptr;
}

CXTPMarkupScrollBar* CXTPMarkupScrollViewer::GetScrollBar(int nOrientation) const
{
    return nOrientation == orientationVertical ? m_pVerticalBar : m_pHorizontalBar;
}

CXTPMarkupScrollBar* CXTPMarkupScrollViewer::CreateScrollBar(int nOrientation)
{
    auto* pBar = CreateChild<CXTPMarkupScrollBar>(GetMarkupContext());
    pBar->SetOrientation(nOrientation);
    pBar->SetLogicalParent(this);
    return pBar;
}

// Settles the vertical direction first, since the width of its bar narrows the room left for the
// content. Take 200 by 100 available, vertical Auto, horizontal Disabled, a bar 17 wide and
// content that wants 180 by 300: 300 exceeds 100, so the bar appears, the content is measured
// again at width 183, and the result is 197 by 100.
SIZE CXTPMarkupScrollViewer::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    CXTPMarkupUIElement* pContent = GetContent();
    if (pContent == nullptr)
        return SIZE{0, 0};
    const int nAvailableX = static_cast<int>(szAvailable.cx);
    const int nAvailableY = static_cast<int>(szAvailable.cy);
    int v = GetVerticalScrollBarVisibility();
    int h = GetHorizontalScrollBarVisibility();
    // A direction that may scroll offers the content unlimited room, so that it reports its
    // natural size.
    const int w = h != visibilityDisabled ? kUnbounded : nAvailableX;
    SIZE g = {w, kUnbounded};
    int f = kUnbounded;
    int e = 0, k = 0;

    if (v != visibilityDisabled) {
        if (v == visibilityAuto) {
            pContent->Measure(pDC, g);
            // Auto is resolved to Visible or Disabled here; content exactly as high as the
            // viewport gets no bar.
            v = nAvailableY < pContent->GetDesiredSize().cy ? visibilityVisible : visibilityDisabled;
        }
        if (v == visibilityVisible) {
            if (m_pVerticalBar == nullptr)
                m_pVerticalBar = CreateScrollBar(orientationVertical);
            m_pVerticalBar->Measure(pDC, szAvailable);
            e = m_pVerticalBar->GetDesiredSize().cx;
            if (IsBounded(w))
                g.cx = std::max(0, w - e);
        } else {
            ReleaseChild(m_pVerticalBar);
            m_nVerticalOffset = 0;
        }
    } else {
        // Without vertical scrolling the height is a real limit. It is also kept in f so that the
        // height of a horizontal bar can be taken off it below.
        f = nAvailableY;
        g = SIZE{w, nAvailableY};
        ReleaseChild(m_pVerticalBar);
        m_nVerticalOffset = 0;
    }

    if (h == visibilityAuto) {
        pContent->Measure(pDC, g);
        // The comparison uses the width left beside the vertical bar, so a bar that was just added
        // can make the horizontal one necessary.
        h = nAvailableX - e < pContent->GetDesiredSize().cx ? visibilityVisible : visibilityDisabled;
    }
    if (h == visibilityVisible) {
        if (m_pHorizontalBar == nullptr)
            m_pHorizontalBar = CreateScrollBar(orientationHorizontal);
        m_pHorizontalBar->Measure(pDC, szAvailable);
        k = m_pHorizontalBar->GetDesiredSize().cy;
        if (IsBounded(f))
            g.cy = std::max(0, f - k);
    } else {
        ReleaseChild(m_pHorizontalBar);
        m_nHorizontalOffset = 0;
    }

    if (m_pVerticalBar != nullptr && m_pHorizontalBar != nullptr) {
        if (m_pGripper == nullptr) {
            m_pGripper = CreateChild<CXTPMarkupScrollBarGripper>(GetMarkupContext());
            m_pGripper->SetLogicalParent(this);
        }
    } else {
        ReleaseChild(m_pGripper);
    }

    // The earlier Auto passes may have used other limits. This last measure uses the room left by
    // the final set of bars, and arrange relies on the desired size it leaves behind.
    pContent->Measure(pDC, g);
    const SIZE szContent = pContent->GetDesiredSize();
    return SIZE{std::min(nAvailableX, SaturatedAdd(e, szContent.cx)),
                std::min(nAvailableY, SaturatedAdd(k, szContent.cy))};
}

SIZE CXTPMarkupScrollViewer::ArrangeOverride(SIZE szFinal)
{
    const int nBarWidth = m_pVerticalBar != nullptr ? m_pVerticalBar->GetDesiredSize().cx : 0;
    const int nBarHeight = m_pHorizontalBar != nullptr ? m_pHorizontalBar->GetDesiredSize().cy : 0;
    const int vw = std::max(0, static_cast<int>(szFinal.cx) - nBarWidth);
    const int vh = std::max(0, static_cast<int>(szFinal.cy) - nBarHeight);
    CXTPMarkupUIElement* pContent = GetContent();
    const SIZE szContent = pContent != nullptr ? pContent->GetDesiredSize() : SIZE{0, 0};

    // The bars are updated before the content is placed because UpdateBar may lower the offset
    // that the content rectangle uses below. Each bar stops at the viewport's edge, which keeps
    // the corner free for the gripper.
    if (m_pVerticalBar != nullptr) {
        UpdateBar(m_pVerticalBar, m_nVerticalOffset, szContent.cy, vh);
        m_pVerticalBar->Arrange(CRect(szFinal.cx - nBarWidth, 0, szFinal.cx, vh));
    }
    if (m_pHorizontalBar != nullptr) {
        UpdateBar(m_pHorizontalBar, m_nHorizontalOffset, szContent.cx, vw);
        m_pHorizontalBar->Arrange(CRect(0, szFinal.cy - nBarHeight, vw, szFinal.cy));
    }
    if (m_pGripper != nullptr && m_pVerticalBar != nullptr && m_pHorizontalBar != nullptr)
        m_pGripper->Arrange(CRect(szFinal.cx - nBarWidth, szFinal.cy - nBarHeight, szFinal.cx, szFinal.cy));
    if (pContent != nullptr) {
        // Content smaller than the viewport is stretched to fill it; larger content keeps its full
        // size.
        CRect rc(0, 0, std::max(static_cast<int>(szContent.cx), vw), std::max(static_cast<int>(szContent.cy), vh));
        rc.OffsetRect(-m_nHorizontalOffset, -m_nVerticalOffset);
        pContent->Arrange(rc);
    }
    return szFinal;
}

void CXTPMarkupScrollViewer::UpdateBar(CXTPMarkupScrollBar* pBar, int& nOffset, int nContent, int nViewport)
{
    // A viewport grown past the content's end pulls the offset back.
    if (nOffset > 0 && nContent < nViewport + nOffset)
        nOffset = std::max(0, nContent - nViewport);
    // The range is inclusive, hence the - 1: content of 300 in a viewport of 100 gives 0 to 299
    // with a page of 100.
    pBar->SetScrollInfo(
        SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, nContent - 1, static_cast<UINT>(nViewport), nOffset, 0});
}

int CXTPMarkupScrollViewer::GetScrollOffset(int nOrientation) const
{
    return nOrientation == orientationVertical ? m_nVerticalOffset : m_nHorizontalOffset;
}

int CXTPMarkupScrollViewer::GetScrollLimit(int nOrientation) const
{
    const CXTPMarkupScrollBar* pBar = GetScrollBar(nOrientation);
    if (pBar == nullptr)
        return 0;
    const SCROLLINFO& si = pBar->GetScrollInfo();
    // With a maximum of 299 and a page of 100 the limit is 299 - 99 = 200, the offset that brings
    // the content's end to the viewport's end. A page of 0 must not be reduced by one, as that
    // would raise the limit past nMax.
    const int nLimit = si.nPage >= 2 ? si.nMax - (static_cast<int>(si.nPage) - 1) : si.nMax;
    return std::max(0, nLimit);
}

void CXTPMarkupScrollViewer::SetScrollOffset(int nOrientation, int nValue)
{
    // While a layout is due the bar still has its old range, which could wrongly cut an offset
    // meant for the new content.
    if (!IsLayoutPending())
        nValue = std::min(nValue, GetScrollLimit(nOrientation));
    nValue = std::max(nValue, 0);
    int& nOffset = nOrientation == orientationVertical ? m_nVerticalOffset : m_nHorizontalOffset;
    if (nValue == nOffset)
        return;
    nOffset = nValue;
    // An offset changes no desired size, so arranging again is enough.
    InvalidateArrange();
}

void CXTPMarkupScrollViewer::Scroll(int nOrientation, int nCommand, int nPos)
{
    const CXTPMarkupScrollBar* pBar = GetScrollBar(nOrientation);
    if (pBar == nullptr)
        return;
    const SCROLLINFO& si = pBar->GetScrollInfo();
    // Steps start from the position the bar was last given. From 190 with a limit of 200, a line
    // down stops at 200 instead of 206.
    const int p = si.nPos;
    const int nPage = static_cast<int>(si.nPage);
    const int nLimit = GetScrollLimit(nOrientation);
    int nOffset;
    switch (nCommand) {
    case SB_LINEUP:
        nOffset = std::max(0, p - kLineStep);
        break;
    case SB_LINEDOWN:
        nOffset = std::min(p + kLineStep, nLimit);
        break;
    case SB_PAGEUP:
        nOffset = std::max(0, p - nPage);
        break;
    case SB_PAGEDOWN:
        nOffset = std::min(p + nPage, nLimit);
        break;
    case SB_TOP:
        nOffset = 0;
        break;
    case SB_BOTTOM:
        nOffset = nLimit;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position is taken as it comes; SetScrollOffset does the clamping.
        nOffset = nPos;
        break;
    // Codes without a target of their own, such as SB_ENDSCROLL, ask for the position the bar
    // already shows.
    default:
        nOffset = p;
        break;
    }
    SetScrollOffset(nOrientation, nOffset);
}

void CXTPMarkupScrollViewer::OnMouseWheel(CXTPMarkupMouseWheelEventArgs* e)
{
    // Only the sign of the delta matters: -120 and -240 both move the view 48 pixels down.
    const int nStep = e->GetDelta() < 0 ? kWheelStep : -kWheelStep;
    SetScrollOffset(orientationVertical, m_nVerticalOffset + nStep);
    e->SetHandled();
}
