#include "toolkit/markup/CXTPMarkupInputElement.h"

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupQueryCursorEventArgs.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pCursorProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsMouseOverProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsFocusableProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pToolTipProperty = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeaveEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseEnterEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseRightButtonUpEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseRightButtonDownEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseMoveEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pLostMouseCaptureEvent = nullptr;

CXTPMarkupType* const CXTPMarkupInputElement::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupInputElement", &MarkupCreateObject<CXTPMarkupInputElement>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupInputElement::RegisterProperties);

namespace {

struct CursorName
{
    LPCWSTR lpszName;
    int nCursor;
};

const CursorName g_cursorNames[] = {
    {L"None", 0},        {L"Arrow", 32512},    {L"IBeam", 32513},    {L"Wait", 32514},        {L"Cross", 32515},
    {L"UpArrow", 32516}, {L"SizeNWSE", 32642}, {L"SizeNESW", 32643}, {L"SizeWE", 32644},      {L"SizeNS", 32645},
    {L"SizeAll", 32646}, {L"No", 32648},       {L"Hand", 32649},     {L"AppStarting", 32650},
};

CXTPMarkupObject* ConvertCursor(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject,
                                CXTPMarkupDependencyProperty* /*pProperty*/)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    for (const CursorName& entry : g_cursorNames) {
        if (_wcsicmp(entry.lpszName, pString->GetBuffer()) == 0)
            return new CXTPMarkupInt(entry.nCursor);
    }
    return nullptr;
}

} // namespace

void CXTPMarkupInputElement::RegisterProperties()
{
    CXTPMarkupType* pOwner = s_pMarkupType;
    m_pCursorProperty =
        CXTPMarkupDependencyProperty::Register(L"Cursor", CXTPMarkupInt::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(nullptr, &ConvertCursor, nullptr));
    m_pIsMouseOverProperty =
        CXTPMarkupDependencyProperty::Register(L"IsMouseOver", CXTPMarkupBool::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse()));
    m_pIsKeyboardFocusedProperty = CXTPMarkupDependencyProperty::Register(
        L"IsKeyboardFocused", CXTPMarkupBool::s_pMarkupType, pOwner,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse(), CXTPMarkupPropertyMetadata::flagAffectsRender));
    m_pIsFocusableProperty =
        CXTPMarkupDependencyProperty::Register(L"IsFocusable", CXTPMarkupBool::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse()));
    m_pToolTipProperty = CXTPMarkupDependencyProperty::Register(L"ToolTip", CXTPMarkupObject::s_pMarkupType, pOwner);

    m_pMouseLeaveEvent = CXTPMarkupRoutedEvent::Register(L"MouseLeave", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseEnterEvent = CXTPMarkupRoutedEvent::Register(L"MouseEnter", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseLeftButtonUpEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseLeftButtonUp", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseLeftButtonDownEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseLeftButtonDown", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseRightButtonUpEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseRightButtonUp", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseRightButtonDownEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseRightButtonDown", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseMoveEvent = CXTPMarkupRoutedEvent::Register(L"MouseMove", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pLostMouseCaptureEvent =
        CXTPMarkupRoutedEvent::Register(L"LostMouseCapture", CXTPMarkupRoutedEvent::routingDirect, pOwner);
}

CXTPMarkupType* CXTPMarkupInputElement::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupInputElement::OnMouseLeave(CXTPMarkupMouseEventArgs* /*e*/)
{
    SetValue(m_pIsMouseOverProperty, nullptr);
}

void CXTPMarkupInputElement::OnMouseEnter(CXTPMarkupMouseEventArgs* /*e*/)
{
    SetValue(m_pIsMouseOverProperty, CXTPMarkupBool::GetTrue());
}

void CXTPMarkupInputElement::OnQueryCursor(CXTPMarkupQueryCursorEventArgs* e)
{
    const auto* pCursor =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(m_pCursorProperty)));
    if (pCursor == nullptr)
        return;
    e->SetHandled();
    const int nCursor = pCursor->GetValue() & 0xFFFF;
    e->m_hCursor = nCursor != 0 ? ::LoadCursorW(nullptr, MAKEINTRESOURCEW(nCursor)) : nullptr;
}

void CXTPMarkupInputElement::RaiseEvent(CXTPMarkupRoutedEventArgs* /*e*/) {}

BOOL CXTPMarkupInputElement::IsMouseOver() const
{
    const auto* pValue = static_cast<const CXTPMarkupBool*>(
        MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(m_pIsMouseOverProperty)));
    return pValue != nullptr && pValue->GetValue();
}

CXTPMarkupObject* CXTPMarkupInputElement::GetToolTip() const
{
    return GetValue(m_pToolTipProperty);
}
