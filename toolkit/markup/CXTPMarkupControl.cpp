/*
 * Implements a control that sizes itself to its first visual child and stores its look in
 * properties borrowed from other element types. RegisterProperties makes this type a further owner
 * of the border's padding, the panel's background and the text element's foreground. The getters,
 * setters and automation methods all work through the pointers it fills in, so it has to run
 * before any of them. The C++ getters check the type of the stored value, while the automation
 * getters pass it on as stored.
 */
#include "toolkit/markup/CXTPMarkupControl.h"

#include "toolkit/markup/CXTPMarkupBorder.h"
#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPanel.h"
#include "toolkit/markup/CXTPMarkupTextElement.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

// These three stay null until RegisterProperties has run.
CXTPMarkupDependencyProperty* CXTPMarkupControl::m_pPaddingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupControl::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupControl::m_pForegroundProperty = nullptr;

// The base type is given as a function rather than a value because the order in which static
// objects of different source files are initialised is not fixed; a direct read here could still
// find a null pointer.
CXTPMarkupType* const CXTPMarkupControl::s_pMarkupType =
    new CXTPMarkupType(L"Control", L"CXTPMarkupControl", &MarkupCreateObject<CXTPMarkupControl>,
                       [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &CXTPMarkupControl::RegisterProperties);

// Names missing from this map are looked up in the framework element's map, so new IDs must not
// clash with those of the base.
BEGIN_DISPATCH_MAP(CXTPMarkupControl, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Background", 500, OleGetBackground)
    DISP_PROPERTY_PUT_ID(L"Background", 500, OleSetBackground)
    DISP_PROPERTY_GET_ID(L"Foreground", 501, OleGetForeground)
    DISP_PROPERTY_PUT_ID(L"Foreground", 501, OleSetForeground)
    DISP_PROPERTY_GET_ID(L"Padding", 502, OleGetPadding)
    DISP_PROPERTY_PUT_ID(L"Padding", 502, OleSetPadding)
END_DISPATCH_MAP()

void CXTPMarkupControl::RegisterProperties()
{
    // The three owners must be initialised first: the lines below call AddOwner through their
    // property pointers, which could otherwise still be null.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupBorder::s_pMarkupType);
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupPanel::s_pMarkupType);
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupTextElement::s_pMarkupType);
    m_pPaddingProperty = CXTPMarkupBorder::m_pPaddingProperty->AddOwner(s_pMarkupType);
    m_pBackgroundProperty = CXTPMarkupPanel::m_pBackgroundProperty->AddOwner(s_pMarkupType);
    m_pForegroundProperty = CXTPMarkupTextElement::m_pForegroundProperty->AddOwner(s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupControl::GetType() const
{
    return s_pMarkupType;
}

// The checked cast turns a value of another type into null instead of a wrongly typed pointer. No
// reference is added, so the caller must not release the result.
CXTPMarkupBrush* CXTPMarkupControl::GetBackground() const
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pBackgroundProperty)));
}

CXTPMarkupBrush* CXTPMarkupControl::GetForeground() const
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pForegroundProperty)));
}

CXTPMarkupThickness* CXTPMarkupControl::GetPadding() const
{
    auto* pPadding = static_cast<CXTPMarkupThickness*>(
        MarkupDynamicCast(CXTPMarkupThickness::s_pMarkupType, GetValue(m_pPaddingProperty)));
    if (pPadding != nullptr)
        return pPadding;
    // The shared zero thickness lives for the process.
    CXTPMarkupThickness* pZero = CXTPMarkupThickness::GetSharedZeroThickness();
    // Gives back the reference that came with the shared object, so both paths return a borrowed
    // pointer. Without it, each read of an unset padding would leave one count behind.
    pZero->Release();
    return pZero;
}

// The reference passes to the property, so a caller that wants to keep its own must AddRef before
// the call.
void CXTPMarkupControl::SetBackground(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pBackgroundProperty, pBrush);
}

void CXTPMarkupControl::SetForeground(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pForegroundProperty, pBrush);
}

void CXTPMarkupControl::SetPadding(CXTPMarkupThickness* pPadding)
{
    SetValue(m_pPaddingProperty, pPadding);
}

// The child's wish is the control's wish: if it asks for 80 x 20 out of 200 x 100, the result is
// 80 x 20. Padding is neither taken off the available size nor added to the result.
SIZE CXTPMarkupControl::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    if (GetVisualChildrenCount() <= 0)
        return SIZE{0, 0};
    auto* pChild =
        static_cast<CXTPMarkupUIElement*>(MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, GetVisualChild(0)));
    // A first child that is not a UI element counts as no child; later children are not tried.
    if (pChild == nullptr)
        return SIZE{0, 0};
    // Measure has to come first, since the desired size is its outcome.
    pChild->Measure(pDC, szAvailable);
    return pChild->GetDesiredSize();
}

// The child's rectangle starts at (0, 0), not at the control's own position: a final size of 200 x
// 50 gives it (0, 0, 200, 50). The full size is returned even without a child.
SIZE CXTPMarkupControl::ArrangeOverride(SIZE szFinal)
{
    if (GetVisualChildrenCount() > 0) {
        auto* pChild = static_cast<CXTPMarkupUIElement*>(
            MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, GetVisualChild(0)));
        if (pChild != nullptr)
            pChild->Arrange(CRect(0, 0, szFinal.cx, szFinal.cy));
    }
    return szFinal;
}

LPDISPATCH CXTPMarkupControl::OleGetBackground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBackgroundProperty));
}

void CXTPMarkupControl::OleSetBackground(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pBackgroundProperty, pValue);
}

LPDISPATCH CXTPMarkupControl::OleGetForeground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pForegroundProperty));
}

void CXTPMarkupControl::OleSetForeground(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pForegroundProperty, pValue);
}

// Reads the stored value directly, so an unset padding does not get the zero thickness that
// GetPadding falls back on.
LPDISPATCH CXTPMarkupControl::OleGetPadding()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pPaddingProperty));
}

void CXTPMarkupControl::OleSetPadding(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pPaddingProperty, pValue);
}
