/*
 * Turns text from markup into typed property values. Most converters are just a table of words and
 * numbers handed to LookupWord, which wraps the number of the matching word in an enum object.
 * ConvertLength instead parses a number with a unit and scales it through the builder's context,
 * and ConvertContent builds elements around a string. All share one signature so that properties
 * can hold them as function pointers, which is why many ignore the builder and the property.
 */
#include "toolkit/markup/CXTPMarkupConverter.h"

#include <cwchar>
#include <cwctype>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

// One row of a converter's table. Several words may carry the same number, which makes them
// synonyms.
struct WordValue
{
    LPCWSTR lpszWord;
    int nValue;
};

// The returned buffer belongs to the string object, so it must not be freed or used after that
// object is gone. Null means the object is not a string.
LPCWSTR StringText(CXTPMarkupObject* pObject)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    return pString != nullptr ? pString->GetBuffer() : nullptr;
}

// Taking the table by reference lets the compiler deduce N, so rows can be added without keeping a
// count. The search is linear and the first match wins.
template <size_t N>
CXTPMarkupObject* LookupWord(CXTPMarkupObject* pObject, const WordValue (&words)[N], BOOL bEnum = TRUE)
{
    LPCWSTR lpszText = StringText(pObject);
    if (lpszText == nullptr)
        return nullptr;
    for (const WordValue& word : words) {
        // The whole text has to match: "left" finds L"Left", but "Left " with a trailing space
        // finds nothing and ends in null. The cast gives both branches a common pointer type.
        if (_wcsicmp(word.lpszWord, lpszText) == 0)
            return bEnum ? static_cast<CXTPMarkupObject*>(CXTPMarkupEnum::FromInt(word.nValue))
                         : new CXTPMarkupInt(word.nValue);
    }
    return nullptr;
}

// Without a builder, or with a builder that has no context, the object is still made, but with a
// null context.
CXTPMarkupObject* CreateInContext(CXTPMarkupBuilder* pBuilder, CXTPMarkupType* pType)
{
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    return pContext != nullptr ? pContext->CreateMarkupObject(pType) : pType->CreateObject(nullptr);
}

} // namespace

CXTPMarkupObject* CXTPMarkupConverter::ConvertHorizontalAlignment(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                                  CXTPMarkupDependencyProperty*)
{
    // The number is what the property ends up holding, so it must stay in step with the code that
    // reads the property.
    static const WordValue words[] = {{L"Left", 0}, {L"Center", 1}, {L"Right", 2}, {L"Stretch", 3}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertVerticalAlignment(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                                CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"Top", 0}, {L"Center", 1}, {L"Bottom", 2}, {L"Stretch", 3}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertVisibility(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                         CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"Visible", 0}, {L"Hidden", 1}, {L"Collapsed", 2}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertBaselineAlignment(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                                CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"Top", 0},     {L"Center", 1},     {L"Bottom", 2},    {L"Baseline", 3},
                                      {L"TextTop", 4}, {L"TextBottom", 5}, {L"Subscript", 6}, {L"Superscript", 7}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertFontQuality(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                          CXTPMarkupDependencyProperty*)
{
    // ClearType is the one word known here; its number is the GDI quality constant. Other text
    // gives null.
    static const WordValue words[] = {{L"ClearType", CLEARTYPE_QUALITY}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertFontStyle(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                        CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"Normal", 0}, {L"Italic", 1}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertFontWeight(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                         CXTPMarkupDependencyProperty*)
{
    // The numbers follow the GDI font weight scale, with synonyms such as Normal and Regular both
    // at 400. Only words are matched, so the text "700" gives null.
    static const WordValue words[] = {
        {L"Thin", 100},      {L"ExtraLight", 200}, {L"Light", 300},    {L"Normal", 400},     {L"Regular", 400},
        {L"Medium", 500},    {L"SemiBold", 600},   {L"DemiBold", 600}, {L"Bold", 700},       {L"ExtraBold", 800},
        {L"UltraBold", 800}, {L"Black", 900},      {L"Heavy", 900},    {L"ExtraBlack", 950},
    };
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertOrientation(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                          CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"Horizontal", 0}, {L"Vertical", 1}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertScrollBarVisibility(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                                  CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"Disabled", 0}, {L"Auto", 1}, {L"Visible", 2}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertStretch(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                      CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"None", 0}, {L"Fill", 1}, {L"Uniform", 2}, {L"UniformToFill", 3}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertTextAlignment(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                            CXTPMarkupDependencyProperty*)
{
    // Right is 1 and Center is 2 here, the reverse of the horizontal alignment table, so the two
    // cannot share one table.
    static const WordValue words[] = {{L"Left", 0}, {L"Right", 1}, {L"Center", 2}, {L"Justify", 3}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertTextDecorations(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                              CXTPMarkupDependencyProperty*)
{
    // One word selects one decoration: text that lists both matches no row and gives null.
    static const WordValue words[] = {{L"Underline", 1}, {L"Strikethrough", 2}, {L"", 0}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertTextTrimming(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                           CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"None", 0}, {L"CharacterEllipsis", 1}, {L"WordEllipsis", 2}};
    return LookupWord(pObject, words);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertTextWrapping(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                           CXTPMarkupDependencyProperty*)
{
    static const WordValue words[] = {{L"NoWrap", 0}, {L"Wrap", 1}, {L"WrapWithOverflow", 2}};
    return LookupWord(pObject, words);
}

// Works in three steps: leading integer, unit to 96-per-inch pixels, then DPI scaling. "12pt"
// reads as 12, becomes 12 * 96 / 72 = 16, and is then scaled if the property asks for it. Parsing
// stops at the first character that is not a digit, so "1.5in" counts as 1 inch, or 96.
CXTPMarkupObject* CXTPMarkupConverter::ConvertLength(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                     CXTPMarkupDependencyProperty* pProperty)
{
    LPCWSTR lpszText = StringText(pObject);
    if (lpszText == nullptr)
        return nullptr;
    // Returned before any arithmetic, so the largest int reaches the property exactly and is
    // neither multiplied nor scaled.
    if (_wcsicmp(lpszText, L"Auto") == 0)
        return new CXTPMarkupInt(0x7FFFFFFF);
    int nValue = static_cast<int>(wcstol(lpszText, nullptr, 10));
    // Zero is the same in every unit and at every DPI. wcstol also yields 0 for text without a
    // leading number, so such text becomes a length of 0, not null.
    if (nValue == 0)
        return new CXTPMarkupInt(0);
    const size_t nLength = wcslen(lpszText);
    // The unit is the last two characters, and the length check leaves at least one character
    // before it. Any other ending, "px" included, leaves the number as pixels.
    if (nLength > 2) {
        LPCWSTR lpszUnit = lpszText + nLength - 2;
        // MulDiv rounds to the nearest integer, so 11pt gives 15 (14.67), whereas the casts for cm
        // and mm cut the fraction off: 1cm gives 37 (37.795), and so does 10mm.
        if (_wcsicmp(lpszUnit, L"pt") == 0)
            nValue = ::MulDiv(nValue, 96, 72);
        else if (_wcsicmp(lpszUnit, L"in") == 0)
            nValue *= 96;
        else if (_wcsicmp(lpszUnit, L"cm") == 0)
            nValue = static_cast<int>(nValue * 37.79528);
        else if (_wcsicmp(lpszUnit, L"mm") == 0)
            nValue = static_cast<int>(nValue * 3.779528);
    }
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    const DWORD dwFlags = pProperty != nullptr ? pProperty->GetFlags() : 0;
    // Scaling comes last because it applies to pixels, whatever unit the text used. With no
    // context or no DPI flag the value stays as it is, and if both flags are set only the
    // horizontal scale is applied.
    if (pContext != nullptr) {
        if (dwFlags & CXTPMarkupPropertyMetadata::flagHorzDpiSensible)
            nValue = pContext->ScaleX(nValue);
        else if (dwFlags & CXTPMarkupPropertyMetadata::flagVertDpiSensible)
            nValue = pContext->ScaleY(nValue);
    }
    return new CXTPMarkupInt(nValue);
}

CXTPMarkupObject* CXTPMarkupConverter::ConvertContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                      CXTPMarkupDependencyProperty*)
{
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        // The added reference gives the caller one to own, just as a newly built text block does,
        // so it can release the result the same way in both cases.
        pObject->AddRef();
        return pObject;
    }
    auto* pRun = static_cast<CXTPMarkupRun*>(CreateInContext(pBuilder, CXTPMarkupRun::s_pMarkupType));
    // SetText takes over a reference, so one is added first to leave the caller's own untouched.
    pObject->AddRef();
    pRun->SetText(pObject);
    auto* pTextBlock = static_cast<CXTPMarkupTextBlock*>(CreateInContext(pBuilder, CXTPMarkupTextBlock::s_pMarkupType));
    // No Release follows for the run: its creation reference goes to the inline collection, and
    // the text block's goes to the caller.
    pTextBlock->GetInlines()->Add(pRun);
    return pTextBlock;
}
