/*
 * Turns mouse events into pressed and hot states and a Click. m_bPressed says a press is under
 * way, while the IsPressed property says whether the button looks pressed; they differ while the
 * mouse is dragged off. m_bMouseInside decides whether a release counts as a click. The class also
 * owns the theme wrapper and gives derived buttons their scaling, theme state and focus drawing.
 */
#include "toolkit/markup/CXTPMarkupButtonBase.h"

#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupMouseButtonEventArgs.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupRoutedEvent* CXTPMarkupButtonBase::m_pClickEvent = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupButtonBase::m_pIsPressedProperty = nullptr;

CXTPMarkupType* const CXTPMarkupButtonBase::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupButtonBase", &MarkupCreateObject<CXTPMarkupButtonBase>,
    [] { return CXTPMarkupContentControl::s_pMarkupType; }, &CXTPMarkupButtonBase::RegisterProperties);

// A script can read IsPressed, but its put handler ignores the value, so assigning it changes
// nothing.
BEGIN_DISPATCH_MAP(CXTPMarkupButtonBase, CXTPMarkupContentControl)
    DISP_PROPERTY_GET_ID(L"IsPressed", 700, OleGetIsPressed)
    DISP_PROPERTY_PUT_ID(L"IsPressed", 700, OleSetIsPressed)
    DISP_PROPERTY_GET_ID(L"ClickEvent", 701, OleGetClickEvent)
END_DISPATCH_MAP()

void CXTPMarkupButtonBase::RegisterProperties()
{
    m_pClickEvent = CXTPMarkupRoutedEvent::Register(L"Click", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
    // The arrange flag ties a change of this property to layout, which CXTPMarkupButton needs
    // because it shifts its content in ArrangeOverride while pressed.
    m_pIsPressedProperty = CXTPMarkupDependencyProperty::Register(
        L"IsPressed", CXTPMarkupBool::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::FromInt(FALSE), CXTPMarkupPropertyMetadata::flagAffectsArrange));
}

CXTPMarkupType* CXTPMarkupButtonBase::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupButtonBase::CXTPMarkupButtonBase() : m_pTheme(new CXTPWinThemeWrapper(TRUE))
{
    SetFocusable(TRUE);
}

CXTPMarkupButtonBase::~CXTPMarkupButtonBase()
{
    delete m_pTheme;
}

// Reads the property, not m_bPressed, so it is FALSE during a press whose mouse has left the
// button. A value that is not a CXTPMarkupBool also counts as FALSE.
BOOL CXTPMarkupButtonBase::IsPressed() const
{
    const auto* pValue = static_cast<const CXTPMarkupBool*>(
        MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(m_pIsPressedProperty)));
    return pValue != nullptr && pValue->GetValue();
}

// Starts or ends a press. Repeating the current state does nothing, so the release and the loss of
// capture may both end the same press.
void CXTPMarkupButtonBase::SetPressed(BOOL bPressed)
{
    if (bPressed) {
        if (!m_bPressed) {
            m_bPressed = TRUE;
            SetValue(m_pIsPressedProperty, CXTPMarkupBool::GetTrue());
        }
        return;
    }
    if (!m_bPressed)
        return;
    m_bPressed = FALSE;
    SetValue(m_pIsPressedProperty, nullptr);
    // OnMouseLeave keeps the hot state during a press, so a press that ends with the mouse outside
    // has to clear it here.
    if (!m_bMouseInside && IsMouseOver()) {
        SetValue(m_pIsMouseOverProperty, nullptr);
        InvalidateVisual();
    }
}

void CXTPMarkupButtonBase::OnClick()
{
    // The creator's reference is held until the event has been raised, then dropped.
    auto* pArgs = new CXTPMarkupRoutedEventArgs(m_pClickEvent, this);
    RaiseEvent(pArgs);
    pArgs->Release();
}

void CXTPMarkupButtonBase::OnMouseEnter(CXTPMarkupMouseEventArgs* /*e*/)
{
    m_bMouseInside = TRUE;
    // During a press only the pressed look comes back; the hot state was never taken away.
    if (m_bPressed) {
        SetValue(m_pIsPressedProperty, CXTPMarkupBool::GetTrue());
        return;
    }
    SetValue(m_pIsMouseOverProperty, CXTPMarkupBool::GetTrue());
    InvalidateVisual();
}

void CXTPMarkupButtonBase::OnMouseLeave(CXTPMarkupMouseEventArgs* /*e*/)
{
    m_bMouseInside = FALSE;
    if (m_bPressed) {
        // Still hot: the button shows unpressed until the mouse comes back.
        SetValue(m_pIsPressedProperty, nullptr);
        return;
    }
    SetValue(m_pIsMouseOverProperty, nullptr);
    InvalidateVisual();
}

void CXTPMarkupButtonBase::OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e)
{
    // Marked handled before the enabled check, so a disabled button also consumes the click.
    e->SetHandled();
    if (!IsEnabled())
        return;
    SetPressed(TRUE);
    // With the capture, a release outside the button still arrives here and can end the press.
    if (GetMarkupContext() != nullptr)
        GetMarkupContext()->CaptureMouse(this);
}

void CXTPMarkupButtonBase::OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* e)
{
    // A release without a press that began here is left unhandled.
    if (!m_bPressed)
        return;
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr && pContext->GetMouseCapture() == this)
        pContext->ReleaseMouseCapture();
    // The press ends before the Click is raised, so handlers see the button unpressed. Whether to
    // click depends on m_bMouseInside alone, which still holds if losing the capture has already
    // ended the press.
    SetPressed(FALSE);
    if (m_bMouseInside)
        OnClick();
    e->SetHandled();
}

// Losing the capture cancels the press without a Click.
void CXTPMarkupButtonBase::OnLostMouseCapture(CXTPMarkupMouseEventArgs* /*e*/)
{
    SetPressed(FALSE);
}

LPDISPATCH CXTPMarkupButtonBase::OleGetClickEvent()
{
    return m_pClickEvent->GetIDispatch(TRUE);
}

// Without a context there is no scaling, and the length is used as it is.
int CXTPMarkupButtonBase::ScaleX(int n) const
{
    return GetMarkupContext() != nullptr ? GetMarkupContext()->ScaleX(n) : n;
}

int CXTPMarkupButtonBase::ScaleY(int n) const
{
    return GetMarkupContext() != nullptr ? GetMarkupContext()->ScaleY(n) : n;
}

void CXTPMarkupButtonBase::OpenButtonTheme()
{
    m_pTheme->OpenThemeData(GetMarkupContext() != nullptr ? GetMarkupContext()->GetHostWindow() : nullptr, L"BUTTON");
}

int CXTPMarkupButtonBase::GetThemeState() const
{
    // The first match wins: disabled hides pressed, and pressed hides hot. A held button with the
    // mouse dragged off yields 2, since IsPressed is FALSE but the hot state stays.
    if (!IsEnabled())
        return 4;
    if (IsPressed())
        return 3;
    return IsMouseOver() ? 2 : 1;
}

void CXTPMarkupButtonBase::DrawFocusRect(CXTPMarkupDrawingContext* pDC, const RECT& rc)
{
    HDC hDC = pDC->GetDC();
    if (hDC == nullptr)
        return;
    ::DrawFocusRect(hDC, &rc);
    pDC->ReleaseDC(hDC);
}
