#include "toolkit/markup/CXTPMarkupToggleButton.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

// "True", "False", and the empty text for indeterminate.
CXTPMarkupObject* ConvertIsChecked(CXTPMarkupBuilder*, CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty*)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    LPCWSTR lpszText = pString->GetBuffer();
    if (_wcsicmp(lpszText, L"True") == 0)
        return CXTPMarkupEnum::FromInt(CXTPMarkupToggleButton::checkedTrue);
    if (_wcsicmp(lpszText, L"False") == 0)
        return CXTPMarkupEnum::FromInt(CXTPMarkupToggleButton::checkedFalse);
    if (*lpszText == L'\0')
        return CXTPMarkupEnum::FromInt(CXTPMarkupToggleButton::checkedIndeterminate);
    return nullptr;
}

} // namespace

CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pCheckedEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pUncheckedEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pIndeterminateEvent = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupToggleButton::m_pIsCheckedProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupToggleButton::m_pIsThreeStateProperty = nullptr;

CXTPMarkupType* const CXTPMarkupToggleButton::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupToggleButton", &MarkupCreateObject<CXTPMarkupToggleButton>,
    [] { return CXTPMarkupButtonBase::s_pMarkupType; }, &CXTPMarkupToggleButton::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupToggleButton, CXTPMarkupButtonBase)
    DISP_PROPERTY_GET_ID(L"IsChecked", 800, OleGetIsChecked)
    DISP_PROPERTY_PUT_ID(L"IsChecked", 800, OleSetIsChecked)
    DISP_PROPERTY_GET_ID(L"IsThreeState", 801, OleGetIsThreeState)
    DISP_PROPERTY_PUT_ID(L"IsThreeState", 801, OleSetIsThreeState)
    DISP_PROPERTY_GET_ID(L"CheckedEvent", 802, OleGetCheckedEvent)
    DISP_PROPERTY_GET_ID(L"IndeterminateEvent", 803, OleGetIndeterminateEvent)
    DISP_PROPERTY_GET_ID(L"UncheckedEvent", 804, OleGetUncheckedEvent)
END_DISPATCH_MAP()

void CXTPMarkupToggleButton::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    m_pCheckedEvent = CXTPMarkupRoutedEvent::Register(L"Checked", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
    m_pUncheckedEvent =
        CXTPMarkupRoutedEvent::Register(L"Unchecked", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
    m_pIndeterminateEvent =
        CXTPMarkupRoutedEvent::Register(L"Indeterminate", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
    m_pIsCheckedProperty =
        CXTPMarkupDependencyProperty::Register(L"IsChecked", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
                                               new Metadata(CXTPMarkupEnum::FromInt(checkedFalse), &ConvertIsChecked,
                                                            &OnIsCheckedChanged, Metadata::flagAffectsRender));
    m_pIsThreeStateProperty = CXTPMarkupDependencyProperty::Register(
        L"IsThreeState", CXTPMarkupBool::s_pMarkupType, s_pMarkupType,
        new Metadata(CXTPMarkupBool::FromInt(FALSE), Metadata::flagAffectsRender));
}

CXTPMarkupType* CXTPMarkupToggleButton::GetType() const
{
    return s_pMarkupType;
}

int CXTPMarkupToggleButton::GetChecked() const
{
    const auto* pValue = static_cast<const CXTPMarkupEnum*>(
        MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pIsCheckedProperty)));
    return pValue != nullptr ? pValue->GetValue() : checkedFalse;
}

void CXTPMarkupToggleButton::SetChecked(int nChecked)
{
    SetValue(m_pIsCheckedProperty, CXTPMarkupEnum::FromInt(nChecked));
}

BOOL CXTPMarkupToggleButton::IsThreeState() const
{
    const auto* pValue = static_cast<const CXTPMarkupBool*>(
        MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(m_pIsThreeStateProperty)));
    return pValue != nullptr && pValue->GetValue();
}

void CXTPMarkupToggleButton::SetThreeState(BOOL bThreeState)
{
    SetValue(m_pIsThreeStateProperty, CXTPMarkupBool::FromInt(bThreeState));
}

void CXTPMarkupToggleButton::OnClick()
{
    OnToggle();
    CXTPMarkupButtonBase::OnClick();
}

void CXTPMarkupToggleButton::OnToggle()
{
    switch (GetChecked()) {
    case checkedTrue:
        SetChecked(IsThreeState() ? checkedIndeterminate : checkedFalse);
        break;
    case checkedIndeterminate:
        SetChecked(checkedFalse);
        break;
    default:
        SetChecked(checkedTrue);
        break;
    }
}

void CXTPMarkupToggleButton::OnChecked(CXTPMarkupRoutedEventArgs* e)
{
    RaiseEvent(e);
}

void CXTPMarkupToggleButton::OnUnchecked(CXTPMarkupRoutedEventArgs* e)
{
    RaiseEvent(e);
}

void CXTPMarkupToggleButton::OnIndeterminate(CXTPMarkupRoutedEventArgs* e)
{
    RaiseEvent(e);
}

void CXTPMarkupToggleButton::OnIsCheckedChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs)
{
    auto* pButton = static_cast<CXTPMarkupToggleButton*>(MarkupDynamicCast(s_pMarkupType, pObject));
    if (pButton == nullptr)
        return;
    const auto* pValue =
        static_cast<const CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, pArgs->m_pNewValue));
    const int nChecked = pValue != nullptr ? pValue->GetValue() : checkedFalse;
    CXTPMarkupRoutedEventArgs* pEventArgs = nullptr;
    if (nChecked == checkedTrue) {
        pEventArgs = new CXTPMarkupRoutedEventArgs(m_pCheckedEvent, pButton);
        pButton->OnChecked(pEventArgs);
    } else if (nChecked != checkedFalse) {
        pEventArgs = new CXTPMarkupRoutedEventArgs(m_pIndeterminateEvent, pButton);
        pButton->OnIndeterminate(pEventArgs);
    } else {
        pEventArgs = new CXTPMarkupRoutedEventArgs(m_pUncheckedEvent, pButton);
        pButton->OnUnchecked(pEventArgs);
    }
    pEventArgs->Release();
}

LPDISPATCH CXTPMarkupToggleButton::OleGetCheckedEvent()
{
    return m_pCheckedEvent->GetIDispatch(TRUE);
}

LPDISPATCH CXTPMarkupToggleButton::OleGetIndeterminateEvent()
{
    return m_pIndeterminateEvent->GetIDispatch(TRUE);
}

LPDISPATCH CXTPMarkupToggleButton::OleGetUncheckedEvent()
{
    return m_pUncheckedEvent->GetIDispatch(TRUE);
}

SIZE CXTPMarkupToggleButton::MeasureBesideGlyph(CXTPMarkupDrawingContext* pDC, SIZE szAvailable, BOOL bMinHeight)
{
    OpenButtonTheme();
    const CXTPMarkupThickness* pPadding = GetPadding();
    const int nHorizontal = pPadding->GetLeft() + pPadding->GetRight() + ScaleX(16);
    const int nVertical = pPadding->GetTop() + pPadding->GetBottom();
    CXTPMarkupUIElement* pContent = GetContent();
    if (pContent == nullptr)
        return SIZE{nHorizontal, bMinHeight ? std::max(nVertical, ScaleY(13)) : nVertical};
    pContent->Measure(pDC, SIZE{std::max(0L, szAvailable.cx - nHorizontal), std::max(0L, szAvailable.cy - nVertical)});
    const SIZE sz = pContent->GetDesiredSize();
    return SIZE{nHorizontal + sz.cx, std::max(nVertical + sz.cy, static_cast<LONG>(ScaleY(13)))};
}

void CXTPMarkupToggleButton::ArrangeBesideGlyph(SIZE szFinal)
{
    CXTPMarkupUIElement* pContent = GetContent();
    if (pContent == nullptr)
        return;
    const CXTPMarkupThickness* pPadding = GetPadding();
    CRect rc(0, 0, szFinal.cx, szFinal.cy);
    rc.DeflateRect(pPadding->GetLeft(), pPadding->GetTop(), pPadding->GetRight(), pPadding->GetBottom());
    rc.left += ScaleX(16);
    pContent->Arrange(rc);
}

CRect CXTPMarkupToggleButton::GetGlyphRect() const
{
    const int nMiddle = GetRenderSize().cy / 2;
    return CRect(0, nMiddle - ScaleY(6), ScaleX(13), nMiddle + ScaleY(7));
}

void CXTPMarkupToggleButton::RenderGlyphFocus(CXTPMarkupDrawingContext* pDC)
{
    if (GetContent() == nullptr)
        return;
    const SIZE sz = GetRenderSize();
    DrawFocusRect(pDC, CRect(ScaleX(15), 0, sz.cx, sz.cy));
}
