/*
 * Calls enumeration converters directly with the words that markup uses and checks the number held
 * by the object that comes back. One table drives the test: a row pairs a converter with a text
 * and the value expected from it. After the table, an integer object stands in for the text to
 * show what converters do with input that is not a string. Converters hand out counted references,
 * so non-null results are released here as well as the inputs.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

TEST(CXTPMarkupConverterTest, WordsOfEveryEnumerationConverter)
{
    struct Case
    {
        CXTPMarkupConverter::PFNCONVERTER pfn;
        const WCHAR* text;
        int value; // -1: not known
    };
    using C = CXTPMarkupConverter;
    // Case does not matter, as "STRETCH" and "center" show, but blanks do: "Wrap " with its
    // trailing blank is unknown. An empty text is a value of its own for decorations and gives 0,
    // not null.
    const Case cases[] = {
        {&C::ConvertHorizontalAlignment, L"Left", 0},
        {&C::ConvertHorizontalAlignment, L"STRETCH", 3},
        {&C::ConvertHorizontalAlignment, L"Top", -1},
        {&C::ConvertVerticalAlignment, L"Top", 0},
        {&C::ConvertVerticalAlignment, L"center", 1},
        {&C::ConvertVerticalAlignment, L"Bottom", 2},
        {&C::ConvertVisibility, L"Collapsed", 2},
        {&C::ConvertVisibility, L"Hidden", 1},
        {&C::ConvertBaselineAlignment, L"Baseline", 3},
        {&C::ConvertBaselineAlignment, L"TextBottom", 5},
        {&C::ConvertBaselineAlignment, L"Superscript", 7},
        {&C::ConvertFontQuality, L"ClearType", 5},
        {&C::ConvertFontQuality, L"Antialiased", -1},
        {&C::ConvertFontStyle, L"Italic", 1},
        {&C::ConvertFontStyle, L"Oblique", -1},
        {&C::ConvertFontWeight, L"DemiBold", 600},
        {&C::ConvertFontWeight, L"ExtraLight", 200},
        {&C::ConvertFontWeight, L"Bolder", -1},
        {&C::ConvertOrientation, L"Vertical", 1},
        {&C::ConvertScrollBarVisibility, L"Auto", 1},
        {&C::ConvertScrollBarVisibility, L"Disabled", 0},
        {&C::ConvertStretch, L"UniformToFill", 3},
        {&C::ConvertStretch, L"Uniform", 2},
        {&C::ConvertTextAlignment, L"Justify", 3},
        {&C::ConvertTextAlignment, L"Right", 1},
        {&C::ConvertTextDecorations, L"Strikethrough", 2},
        {&C::ConvertTextDecorations, L"", 0},
        {&C::ConvertTextTrimming, L"WordEllipsis", 2},
        {&C::ConvertTextWrapping, L"WrapWithOverflow", 2},
        {&C::ConvertTextWrapping, L"Wrap ", -1},
    };
    for (const Case& c : cases) {
        CXTPMarkupString* pText = CXTPMarkupString::CreateString(c.text);
        CXTPMarkupObject* pValue = c.pfn(nullptr, pText, nullptr);
        if (c.value < 0) {
            EXPECT_EQ(nullptr, pValue) << c.text;
        } else {
            // The cast checks the run-time type, so an object of another kind stops the test here
            // instead of being read as an enumeration.
            auto* pEnum = static_cast<CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, pValue));
            ASSERT_NE(nullptr, pEnum) << c.text;
            EXPECT_EQ(c.value, pEnum->GetValue()) << c.text;
        }
        if (pValue != nullptr)
            pValue->Release();
        pText->Release();
    }

    // Only strings convert; the content converter passes other objects on.
    CXTPMarkupInt* pInt = new CXTPMarkupInt(4);
    EXPECT_EQ(nullptr, C::ConvertVisibility(nullptr, pInt, nullptr));
    EXPECT_EQ(nullptr, C::ConvertLength(nullptr, pInt, nullptr));
    // The same object comes back with a reference of its own. It is therefore released twice, once
    // as the result and once for its creation.
    CXTPMarkupObject* pSame = C::ConvertContent(nullptr, pInt, nullptr);
    EXPECT_EQ(pInt, pSame);
    pSame->Release();
    pInt->Release();
}
