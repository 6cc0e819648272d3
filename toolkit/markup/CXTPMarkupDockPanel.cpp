/*
 * Lays children out along the four edges of a panel, in child order, each taking its strip from
 * the space earlier ones left. The edge is an attached value stored on the child, while the panel
 * holds the flag that gives the last child the remainder. Measuring sums up the size needed and
 * leaves each child's desired size behind; arranging reads those sizes back, so it relies on a
 * measure having run. Markup text, C++ callers and Automation clients all end up in the same two
 * properties.
 */
#include "toolkit/markup/CXTPMarkupDockPanel.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

namespace {

// Turns markup text into the stored edge value, ignoring case. Anything that isn't a string, or is
// a word outside the table, gives null.
CXTPMarkupObject* ConvertDock(CXTPMarkupBuilder*, CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty*)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    // The index of the matching word becomes the enum value, so this order has to agree with the
    // dock constants: "Top" yields 1.
    static const LPCWSTR words[] = {L"Left", L"Top", L"Right", L"Bottom"};
    for (int i = 0; i < 4; ++i) {
        if (_wcsicmp(words[i], pString->GetBuffer()) == 0)
            return CXTPMarkupEnum::FromInt(i);
    }
    return nullptr;
}

// The value sits on the child but affects its siblings too, so the parent is what gets measured
// again. An element whose visual parent isn't a dock panel needs nothing.
void OnDockChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs*)
{
    auto* pElement = static_cast<CXTPMarkupVisual*>(MarkupDynamicCast(CXTPMarkupVisual::s_pMarkupType, pObject));
    auto* pPanel = static_cast<CXTPMarkupDockPanel*>(MarkupDynamicCast(
        CXTPMarkupDockPanel::s_pMarkupType, pElement != nullptr ? pElement->GetVisualParent() : nullptr));
    if (pPanel != nullptr)
        pPanel->InvalidateMeasure();
}

} // namespace

CXTPMarkupDependencyProperty* CXTPMarkupDockPanel::m_pLastChildFillProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupDockPanel::m_pDockProperty = nullptr;

// The base type is supplied through a function because the initialization order of statics in
// different source files isn't fixed; reading the pointer directly here could pick up null.
CXTPMarkupType* const CXTPMarkupDockPanel::s_pMarkupType = new CXTPMarkupType(
    L"DockPanel", L"CXTPMarkupDockPanel", &MarkupCreateObject<CXTPMarkupDockPanel>,
    [] { return CXTPMarkupPanel::s_pMarkupType; }, &CXTPMarkupDockPanel::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupDockPanel, CXTPMarkupPanel)
    DISP_PROPERTY_GET_ID(L"LastChildFill", 600, OleGetLastChildFill)
    DISP_PROPERTY_PUT_ID(L"LastChildFill", 600, OleSetLastChildFill)
    DISP_FUNCTION_ID(L"GetDock", 601, OleGetDock)
    DISP_FUNCTION_ID(L"SetDock", 602, OleSetDock)
END_DISPATCH_MAP()

void CXTPMarkupDockPanel::RegisterProperties()
{
    // Affects arrange only: MeasureOverride never reads this flag, so changing it leaves the
    // desired size as it was.
    m_pLastChildFillProperty = CXTPMarkupDependencyProperty::Register(
        L"LastChildFill", CXTPMarkupBool::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::FromInt(TRUE), CXTPMarkupPropertyMetadata::flagAffectsArrange));
    // No layout flag here; OnDockChanged asks the parent for the new layout instead.
    m_pDockProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"Dock", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::FromInt(dockLeft), &ConvertDock, &OnDockChanged));
}

CXTPMarkupType* CXTPMarkupDockPanel::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupDockPanel::GetLastChildFill() const
{
    const auto* pValue = static_cast<const CXTPMarkupBool*>(
        MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(m_pLastChildFillProperty)));
    return pValue != nullptr ? pValue->GetValue() : TRUE;
}

void CXTPMarkupDockPanel::SetLastChildFill(BOOL bFill)
{
    SetValue(m_pLastChildFillProperty, CXTPMarkupBool::FromInt(bFill));
}

// A null element, or a value that isn't an enum, counts as dockLeft, which is also the registered
// default.
int CXTPMarkupDockPanel::GetDock(CXTPMarkupUIElement* pElement)
{
    const auto* pValue = pElement != nullptr ? static_cast<const CXTPMarkupEnum*>(MarkupDynamicCast(
                                                   CXTPMarkupEnum::s_pMarkupType, pElement->GetValue(m_pDockProperty)))
                                             : nullptr;
    return pValue != nullptr ? pValue->GetValue() : dockLeft;
}

void CXTPMarkupDockPanel::SetDock(CXTPMarkupUIElement* pElement, int nDock)
{
    if (pElement != nullptr)
        pElement->SetValue(m_pDockProperty, CXTPMarkupEnum::FromInt(nDock));
}

long CXTPMarkupDockPanel::OleGetDock(LPDISPATCH pElement)
{
    CXTPMarkupUIElement* pChild = MarkupAutomation::ElementFromDispatch(pElement);
    const int nDock = GetDock(pChild);
    // The lookup hands over a reference, which is given back only after the dock value has been
    // read.
    if (pChild != nullptr)
        pChild->Release();
    return nDock;
}

void CXTPMarkupDockPanel::OleSetDock(LPDISPATCH pElement, long nDock)
{
    CXTPMarkupUIElement* pChild = MarkupAutomation::ElementFromDispatch(pElement);
    SetDock(pChild, static_cast<int>(nDock));
    if (pChild != nullptr)
        pChild->Release();
}

// Width used by left and right children and height used by top and bottom ones accumulate
// separately. For a top child of 50x20, then left children of 30x40 and 60x10, the used size is
// 90x20 and the extras are 50 wide and 60 high, so the result is 90x60.
SIZE CXTPMarkupDockPanel::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    LONG nUsedWidth = 0, nUsedHeight = 0, nExtraHeight = 0, nExtraWidth = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        // Offers only what earlier children left, held at 0 so that an overfull panel never passes
        // a negative size.
        pChild->Measure(pDC,
                        SIZE{std::max(0L, szAvailable.cx - nUsedWidth), std::max(0L, szAvailable.cy - nUsedHeight)});
        const SIZE sz = pChild->GetDesiredSize();
        const int nDock = GetDock(pChild);
        if (nDock == dockLeft || nDock == dockRight) {
            // A side child sits below the height already taken, so the panel must be at least that
            // height plus its own.
            nExtraHeight = std::max(nExtraHeight, nUsedHeight + sz.cy);
            nUsedWidth += sz.cx;
        } else {
            nExtraWidth = std::max(nExtraWidth, nUsedWidth + sz.cx);
            nUsedHeight += sz.cy;
        }
    }
    return SIZE{std::max(nUsedWidth, nExtraWidth), std::max(nUsedHeight, nExtraHeight)};
}

SIZE CXTPMarkupDockPanel::ArrangeOverride(SIZE szFinal)
{
    const int nCount = GetChildCount();
    // With filling on, the last index skips the switch below and keeps the whole remaining
    // rectangle, whatever its dock value.
    const int nDocked = GetLastChildFill() ? nCount - 1 : nCount;
    LONG nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        // Starts as all the space left; docking then narrows one axis and the child stretches
        // along the other.
        CRect rc(nLeft, nTop, nLeft + std::max(0L, szFinal.cx - nRight - nLeft),
                 nTop + std::max(0L, szFinal.cy - nBottom - nTop));
        if (i < nDocked) {
            const SIZE sz = pChild->GetDesiredSize();
            switch (GetDock(pChild)) {
            case dockTop:
                rc.bottom = nTop + sz.cy;
                nTop += sz.cy;
                break;
            case dockRight:
                // The margin grows first, then the left edge is measured back from it: at width
                // 200, right children of 30 and 20 get 170-200 and 150-170. A child wider than the
                // panel starts at 0 and keeps its full width.
                nRight += sz.cx;
                rc.left = std::max(0L, szFinal.cx - nRight);
                rc.right = rc.left + sz.cx;
                break;
            case dockBottom:
                nBottom += sz.cy;
                rc.top = std::max(0L, szFinal.cy - nBottom);
                rc.bottom = rc.top + sz.cy;
                break;
            default:
                rc.right = nLeft + sz.cx;
                nLeft += sz.cx;
                break;
            }
        }
        pChild->Arrange(rc);
    }
    return szFinal;
}
