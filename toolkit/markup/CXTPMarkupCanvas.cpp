/*
 * Places children at fixed distances from the canvas's edges. The distances are attached
 * properties stored on each child, and the typed accessors, the automation methods and the layout
 * all work on the same four values. GetSide is the shared read and the one place that tells an
 * unset side from a zero. Measuring gives each child its desired size, which arranging then
 * combines with the distances, so it must run first.
 */
#include "toolkit/markup/CXTPMarkupCanvas.h"

#include <algorithm>
#include <climits>

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

// These four stay null until RegisterProperties has run, and the accessors below pass them on
// unchecked.
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pTopProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pRightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pLeftProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pBottomProperty = nullptr;

CXTPMarkupType* const CXTPMarkupCanvas::s_pMarkupType = new CXTPMarkupType(
    L"Canvas", L"CXTPMarkupCanvas", &MarkupCreateObject<CXTPMarkupCanvas>,
    [] { return CXTPMarkupPanel::s_pMarkupType; }, &CXTPMarkupCanvas::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupCanvas, CXTPMarkupPanel)
    DISP_FUNCTION_ID(L"SetLeft", 600, OleSetLeft)
    DISP_FUNCTION_ID(L"SetTop", 601, OleSetTop)
    DISP_FUNCTION_ID(L"SetRight", 602, OleSetRight)
    DISP_FUNCTION_ID(L"SetBottom", 603, OleSetBottom)
    DISP_FUNCTION_ID(L"GetLeft", 604, OleGetLeft)
    DISP_FUNCTION_ID(L"GetTop", 605, OleGetTop)
    DISP_FUNCTION_ID(L"GetRight", 606, OleGetRight)
    DISP_FUNCTION_ID(L"GetBottom", 607, OleGetBottom)
END_DISPATCH_MAP()

void CXTPMarkupCanvas::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    CXTPMarkupType* pInt = CXTPMarkupInt::s_pMarkupType;
    // The null default leaves a side without a value until it is set. A default of 0 would make
    // Left and Top look set on each child, and Right and Bottom would never take effect. The flags
    // mark Top and Bottom for vertical DPI scaling, Left and Right for horizontal.
    m_pTopProperty =
        Property::RegisterAttached(L"Top", pInt, s_pMarkupType, new Metadata(nullptr, Metadata::flagVertDpiSensible));
    m_pRightProperty =
        Property::RegisterAttached(L"Right", pInt, s_pMarkupType, new Metadata(nullptr, Metadata::flagHorzDpiSensible));
    m_pLeftProperty =
        Property::RegisterAttached(L"Left", pInt, s_pMarkupType, new Metadata(nullptr, Metadata::flagHorzDpiSensible));
    m_pBottomProperty = Property::RegisterAttached(L"Bottom", pInt, s_pMarkupType,
                                                   new Metadata(nullptr, Metadata::flagVertDpiSensible));
}

CXTPMarkupType* CXTPMarkupCanvas::GetType() const
{
    return s_pMarkupType;
}

// Returns whether the side holds an integer. nValue is written in either case, with 0 for a null
// element, an unset side or a value of another type, so callers may use it without checking the
// result.
BOOL CXTPMarkupCanvas::GetSide(CXTPMarkupUIElement* pElement, CXTPMarkupDependencyProperty* pProperty, int& nValue)
{
    const auto* pValue = pElement != nullptr ? static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(
                                                   CXTPMarkupInt::s_pMarkupType, pElement->GetValue(pProperty)))
                                             : nullptr;
    nValue = pValue != nullptr ? pValue->GetValue() : 0;
    return pValue != nullptr;
}

// Returns 0 both for an unset side and for a real 0, as do the three getters below;
// ArrangeOverride calls GetSide directly because it needs the difference.
int CXTPMarkupCanvas::GetLeft(CXTPMarkupUIElement* pElement)
{
    int nValue = 0;
    GetSide(pElement, m_pLeftProperty, nValue);
    return nValue;
}

int CXTPMarkupCanvas::GetTop(CXTPMarkupUIElement* pElement)
{
    int nValue = 0;
    GetSide(pElement, m_pTopProperty, nValue);
    return nValue;
}

int CXTPMarkupCanvas::GetRight(CXTPMarkupUIElement* pElement)
{
    int nValue = 0;
    GetSide(pElement, m_pRightProperty, nValue);
    return nValue;
}

int CXTPMarkupCanvas::GetBottom(CXTPMarkupUIElement* pElement)
{
    int nValue = 0;
    GetSide(pElement, m_pBottomProperty, nValue);
    return nValue;
}

// A null element is ignored here and in the other setters. Each call stores a new value object
// instead of changing the old one, which others may still refer to.
void CXTPMarkupCanvas::SetLeft(CXTPMarkupUIElement* pElement, int nValue)
{
    if (pElement != nullptr)
        pElement->SetValue(m_pLeftProperty, new CXTPMarkupInt(nValue));
}

void CXTPMarkupCanvas::SetTop(CXTPMarkupUIElement* pElement, int nValue)
{
    if (pElement != nullptr)
        pElement->SetValue(m_pTopProperty, new CXTPMarkupInt(nValue));
}

void CXTPMarkupCanvas::SetRight(CXTPMarkupUIElement* pElement, int nValue)
{
    if (pElement != nullptr)
        pElement->SetValue(m_pRightProperty, new CXTPMarkupInt(nValue));
}

void CXTPMarkupCanvas::SetBottom(CXTPMarkupUIElement* pElement, int nValue)
{
    if (pElement != nullptr)
        pElement->SetValue(m_pBottomProperty, new CXTPMarkupInt(nValue));
}

// Shared by the four automation setters. A dispatch pointer that yields no element is ignored
// without an error.
void CXTPMarkupCanvas::OleSet(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pElement, long nValue)
{
    CXTPMarkupUIElement* pChild = MarkupAutomation::ElementFromDispatch(pElement);
    if (pChild == nullptr)
        return;
    pChild->SetValue(pProperty, new CXTPMarkupInt(static_cast<int>(nValue)));
    // ElementFromDispatch hands over a reference, which is given back once the value is set.
    pChild->Release();
}

long CXTPMarkupCanvas::OleGet(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pElement)
{
    CXTPMarkupUIElement* pChild = MarkupAutomation::ElementFromDispatch(pElement);
    int nValue = 0;
    // A null child needs no check here, since GetSide turns it into 0; only the release below must
    // be guarded.
    GetSide(pChild, pProperty, nValue);
    if (pChild != nullptr)
        pChild->Release();
    return nValue;
}

SIZE CXTPMarkupCanvas::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE /*szAvailable*/)
{
    SIZE szLargest = {0, 0};
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        // Children are measured without a limit, so they report the size they want whatever space
        // the canvas was offered.
        pChild->Measure(pDC, SIZE{INT_MAX, INT_MAX});
        const SIZE sz = pChild->GetDesiredSize();
        // Width and height are maximised separately: children of 50 by 20 and 30 by 40 give 50 by
        // 40. The distances are not counted, so a child with Left set can reach beyond this size.
        szLargest.cx = std::max(szLargest.cx, sz.cx);
        szLargest.cy = std::max(szLargest.cy, sz.cy);
    }
    return szLargest;
}

SIZE CXTPMarkupCanvas::ArrangeOverride(SIZE szFinal)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        const SIZE sz = pChild->GetDesiredSize();
        int x = 0, y = 0, nSide = 0;
        // Left wins over Right, which is read only when Left is unset; with neither, x stays 0. In
        // a canvas 200 wide, a child 50 wide with Right 10 gets x = 200 - 50 - 10 = 140 and ends
        // at 190. Nothing is clamped, so a child 250 wide would start at -60.
        if (!GetSide(pChild, m_pLeftProperty, x) && GetSide(pChild, m_pRightProperty, nSide))
            x = szFinal.cx - sz.cx - nSide;
        // Top and Bottom follow the same rule. nSide can be reused because GetSide overwrites it
        // on each call.
        if (!GetSide(pChild, m_pTopProperty, y) && GetSide(pChild, m_pBottomProperty, nSide))
            y = szFinal.cy - sz.cy - nSide;
        // The child keeps its desired size; setting both opposite sides does not stretch it.
        pChild->Arrange(CRect(x, y, x + sz.cx, y + sz.cy));
    }
    return szFinal;
}
