/*
 * Defines the text properties that can be attached to markup objects, such as brushes, font
 * settings and decorations, and the ways to read and write them. RegisterProperties creates the
 * property objects and keeps them in static pointers, which every accessor below then uses as its
 * key, so registration has to come first. The static "Of" helpers work on whatever object they are
 * given, and the member setters for the font family and the numeric settings call them with this
 * object. The Ole methods translate between automation types and the same stored values, so script
 * and C++ callers see one state.
 */
#include "toolkit/markup/CXTPMarkupTextElement.h"

#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

// These pointers stay null until RegisterProperties fills them. SetIntOf dereferences the one it
// is given, so setting a font size before registration would crash.
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pForegroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontSizeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontWeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontFamilyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontStyleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pTextDecorationsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontQualityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontCharsetProperty = nullptr;

// The base type is passed as a lambda, so its static pointer is read when the lambda is called and
// not while this initialiser runs; C++ leaves the order of static initialisation between source
// files unspecified. RegisterProperties reads s_pMarkupType itself, so it must not run until this
// assignment is complete.
CXTPMarkupType* const CXTPMarkupTextElement::s_pMarkupType = new CXTPMarkupType(
    L"TextElement", L"CXTPMarkupTextElement", &MarkupCreateObject<CXTPMarkupTextElement>,
    [] { return CXTPMarkupFrameworkContentElement::s_pMarkupType; }, &CXTPMarkupTextElement::RegisterProperties);

// Each property has a get and a put entry that share one name and one id, because automation picks
// between them by the kind of call. Keep both halves of a pair in step when changing an id. Font
// quality and charset have C++ setters but no entry in this map.
BEGIN_DISPATCH_MAP(CXTPMarkupTextElement, CXTPMarkupFrameworkContentElement)
    DISP_PROPERTY_GET_ID(L"Tag", 400, OleGetTag)
    DISP_PROPERTY_PUT_ID(L"Tag", 400, OleSetTag)
    DISP_PROPERTY_GET_ID(L"TextDecorations", 503, OleGetTextDecorations)
    DISP_PROPERTY_PUT_ID(L"TextDecorations", 503, OleSetTextDecorations)
    DISP_PROPERTY_GET_ID(L"FontSize", 504, OleGetFontSize)
    DISP_PROPERTY_PUT_ID(L"FontSize", 504, OleSetFontSize)
    DISP_PROPERTY_GET_ID(L"FontWeight", 505, OleGetFontWeight)
    DISP_PROPERTY_PUT_ID(L"FontWeight", 505, OleSetFontWeight)
    DISP_PROPERTY_GET_ID(L"FontFamily", 506, OleGetFontFamily)
    DISP_PROPERTY_PUT_ID(L"FontFamily", 506, OleSetFontFamily)
    DISP_PROPERTY_GET_ID(L"FontStyle", 507, OleGetFontStyle)
    DISP_PROPERTY_PUT_ID(L"FontStyle", 507, OleSetFontStyle)
    DISP_PROPERTY_GET_ID(L"Background", 510, OleGetBackground)
    DISP_PROPERTY_PUT_ID(L"Background", 510, OleSetBackground)
    DISP_PROPERTY_GET_ID(L"Foreground", 511, OleGetForeground)
    DISP_PROPERTY_PUT_ID(L"Foreground", 511, OleSetForeground)
END_DISPATCH_MAP()

void CXTPMarkupTextElement::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    CXTPMarkupType* pOwner = s_pMarkupType;
    // Both flag sets include inheritance, so the only choice made per property is what a change
    // invalidates. Size, weight, family and style can alter the extent of the text and ask for a
    // new measure; brushes, decorations, quality and charset ask only for a redraw.
    const DWORD dwRender = Metadata::flagInherited | Metadata::flagAffectsRender;
    const DWORD dwMeasure = Metadata::flagInherited | Metadata::flagAffectsMeasure;
    m_pBackgroundProperty = Property::RegisterAttached(L"Background", CXTPMarkupBrush::s_pMarkupType, pOwner,
                                                       new Metadata(nullptr, dwRender));
    m_pForegroundProperty = Property::RegisterAttached(L"Foreground", CXTPMarkupBrush::s_pMarkupType, pOwner,
                                                       new Metadata(nullptr, dwRender));
    // Of the properties registered here, only the size is also marked as sensitive to vertical
    // DPI.
    m_pFontSizeProperty = Property::RegisterAttached(
        L"FontSize", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwMeasure | Metadata::flagVertDpiSensible));
    m_pFontWeightProperty =
        Property::RegisterAttached(L"FontWeight", CXTPMarkupEnum::s_pMarkupType, pOwner,
                                   new Metadata(nullptr, &CXTPMarkupConverter::ConvertFontWeight, nullptr, dwMeasure));
    m_pFontFamilyProperty = Property::RegisterAttached(L"FontFamily", CXTPMarkupString::s_pMarkupType, pOwner,
                                                       new Metadata(nullptr, dwMeasure));
    m_pFontStyleProperty =
        Property::RegisterAttached(L"FontStyle", CXTPMarkupEnum::s_pMarkupType, pOwner,
                                   new Metadata(nullptr, &CXTPMarkupConverter::ConvertFontStyle, nullptr, dwMeasure));
    m_pTextDecorationsProperty = Property::RegisterAttached(
        L"TextDecorations", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertTextDecorations, nullptr, dwRender));
    m_pFontQualityProperty =
        Property::RegisterAttached(L"FontQuality", CXTPMarkupEnum::s_pMarkupType, pOwner,
                                   new Metadata(nullptr, &CXTPMarkupConverter::ConvertFontQuality, nullptr, dwRender));
    m_pFontCharsetProperty = Property::RegisterAttached(L"FontCharset", CXTPMarkupInt::s_pMarkupType, pOwner,
                                                        new Metadata(nullptr, dwRender));
}

CXTPMarkupType* CXTPMarkupTextElement::GetType() const
{
    return s_pMarkupType;
}

// A stored value that is not a brush reads as null, just like no value, so callers need a single
// null test.
CXTPMarkupBrush* CXTPMarkupTextElement::GetBackgroundOf(const CXTPMarkupObject* pObject)
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, pObject->GetValue(m_pBackgroundProperty)));
}

CXTPMarkupBrush* CXTPMarkupTextElement::GetForegroundOf(const CXTPMarkupObject* pObject)
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, pObject->GetValue(m_pForegroundProperty)));
}

// Numeric settings are stored either as an enum object or as an int object, so both are tried in
// turn. No value, or one of another type, gives 0. A caller that must tell an unset property from
// a stored 0 has to test GetValue first, as GetFontSizeOf and GetFontWeightOf do.
int CXTPMarkupTextElement::GetIntOf(const CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty)
{
    CXTPMarkupObject* pValue = pObject->GetValue(pProperty);
    if (const auto* pEnum = static_cast<const CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, pValue)))
        return pEnum->GetValue();
    if (const auto* pInt = static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, pValue)))
        return pInt->GetValue();
    return 0;
}

// The null test comes first because GetIntOf would turn an unset size into 0. Unset gives -12, a
// stored 20 gives 20, and a stored 0 stays 0.
int CXTPMarkupTextElement::GetFontSizeOf(const CXTPMarkupObject* pObject)
{
    return pObject->GetValue(m_pFontSizeProperty) != nullptr ? GetIntOf(pObject, m_pFontSizeProperty) : -12;
}

// Same pattern as the font size: unset gives 400, while a stored 700 gives 700.
int CXTPMarkupTextElement::GetFontWeightOf(const CXTPMarkupObject* pObject)
{
    return pObject->GetValue(m_pFontWeightProperty) != nullptr ? GetIntOf(pObject, m_pFontWeightProperty) : 400;
}

// Returns null when no family is set or the value is not a string, so the result needs a check
// before use, as in OleGetFontFamily.
LPCWSTR CXTPMarkupTextElement::GetFontFamilyOf(const CXTPMarkupObject* pObject)
{
    const auto* pString = static_cast<const CXTPMarkupString*>(
        MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject->GetValue(m_pFontFamilyProperty)));
    return pString != nullptr ? pString->GetBuffer() : nullptr;
}

// The registered type of the property decides which kind of object is stored. FontSize is
// registered as an int, so 20 becomes a new CXTPMarkupInt(20); FontWeight is registered as an
// enum, so 700 goes through CXTPMarkupEnum::FromInt. The object is handed straight to SetValue,
// and no reference to it is kept or released here.
void CXTPMarkupTextElement::SetIntOf(CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty, int nValue)
{
    if (pProperty->GetPropetyType() == CXTPMarkupInt::s_pMarkupType)
        pObject->SetValue(pProperty, new CXTPMarkupInt(nValue));
    else
        pObject->SetValue(pProperty, CXTPMarkupEnum::FromInt(nValue));
}

// A null family is passed on as a null value, not as an empty string object; an empty but non-null
// family does create a string object.
void CXTPMarkupTextElement::SetFontFamilyOf(CXTPMarkupObject* pObject, LPCWSTR lpszFamily)
{
    pObject->SetValue(m_pFontFamilyProperty, lpszFamily != nullptr ? CXTPMarkupString::CreateString(lpszFamily) : nullptr);
}

// No reference is added here: the brush goes to SetValue exactly as the caller supplied it.
void CXTPMarkupTextElement::SetBackground(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pBackgroundProperty, pBrush);
}

void CXTPMarkupTextElement::SetForeground(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pForegroundProperty, pBrush);
}

void CXTPMarkupTextElement::SetFontSize(int nSize)
{
    SetIntOf(this, m_pFontSizeProperty, nSize);
}

void CXTPMarkupTextElement::SetFontWeight(int nWeight)
{
    SetIntOf(this, m_pFontWeightProperty, nWeight);
}

void CXTPMarkupTextElement::SetFontStyle(int nStyle)
{
    SetIntOf(this, m_pFontStyleProperty, nStyle);
}

void CXTPMarkupTextElement::SetTextDecorations(int nDecorations)
{
    SetIntOf(this, m_pTextDecorationsProperty, nDecorations);
}

void CXTPMarkupTextElement::SetFontQuality(int nQuality)
{
    SetIntOf(this, m_pFontQualityProperty, nQuality);
}

void CXTPMarkupTextElement::SetFontCharset(int nCharset)
{
    SetIntOf(this, m_pFontCharsetProperty, nCharset);
}

void CXTPMarkupTextElement::SetFontFamily(LPCWSTR lpszFamily)
{
    SetFontFamilyOf(this, lpszFamily);
}

VARIANT CXTPMarkupTextElement::OleGetTag()
{
    return MarkupObjectToVariant(GetValue(m_pTagProperty));
}

// A null BSTR counts as an empty string by COM convention, so it is stored as empty text. The type
// must be exactly VT_BSTR: a number, or a string passed by reference, is ignored without an error.
void CXTPMarkupTextElement::OleSetTag(VARIANT* pTag)
{
    // Only a text is stored; other variants leave the Tag as it is.
    if (pTag != nullptr && pTag->vt == VT_BSTR)
        SetValue(m_pTagProperty, new CXTPMarkupString(pTag->bstrVal != nullptr ? pTag->bstrVal : L""));
}

// Returns a fresh copy that the caller must free with SysFreeString. The fallback to an empty
// string matters because SysAllocString returns null for a null argument.
BSTR CXTPMarkupTextElement::OleGetFontFamily()
{
    LPCWSTR lpszFamily = GetFontFamily();
    return ::SysAllocString(lpszFamily != nullptr ? lpszFamily : L"");
}

LPDISPATCH CXTPMarkupTextElement::OleGetBackground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBackgroundProperty));
}

// The brush arrives as an IDispatch pointer, so it goes through MarkupAutomation and not directly
// to SetValue as in SetBackground.
void CXTPMarkupTextElement::OleSetBackground(LPDISPATCH pBrush)
{
    MarkupAutomation::SetValueDispatch(this, m_pBackgroundProperty, pBrush);
}

LPDISPATCH CXTPMarkupTextElement::OleGetForeground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pForegroundProperty));
}

void CXTPMarkupTextElement::OleSetForeground(LPDISPATCH pBrush)
{
    MarkupAutomation::SetValueDispatch(this, m_pForegroundProperty, pBrush);
}
