/*
 * Checks how a thickness is made from text, from integers and through automation, and how it
 * compares and deflates a rectangle. The text tests register a dependency property of the
 * thickness type and pass it to the builder, because the property's flags decide which edges are
 * scaled to the DPI. Convert turns a refused text into null, so one table can hold good and bad
 * texts side by side. Tests that need a context create their own and release it at the end.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupContextInternalDispatch.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A thickness property of the tests with the given flags.
CXTPMarkupDependencyProperty* ThicknessProperty(LPCWSTR lpszName, DWORD dwFlags)
{
    return CXTPMarkupDependencyProperty::Register(lpszName, CXTPMarkupThickness::s_pMarkupType,
                                                  TestMarkupNode::s_pMarkupType,
                                                  new CXTPMarkupPropertyMetadata(nullptr, dwFlags));
}

// The thickness the text converts to, or null.
CXTPMarkupThickness* Convert(CXTPMarkupBuilder& builder, CXTPMarkupDependencyProperty* pProperty, LPCWSTR lpszText)
{
    // The string object lives on the stack, so nothing may keep a pointer to it once this call has
    // returned.
    CXTPMarkupString text(lpszText);
    try {
        // The cast is unchecked and relies on the builder returning an object of the property's
        // own type.
        return static_cast<CXTPMarkupThickness*>(builder.ConvertValue(pProperty, &text));
    } catch (CXTPMarkupBuilderException* pException) {
        // The exception arrives by pointer, in the MFC manner, so the handler has to free it with
        // Delete before null reports the refused text.
        pException->Delete();
        return nullptr;
    }
}

} // namespace

TEST(MarkupThicknessTest, ConversionFromText)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    static LPCWSTR const lpszPlain = L"ProbeThickness";
    CXTPMarkupDependencyProperty* pProperty = ThicknessProperty(lpszPlain, 0);
    CXTPMarkupBuilder builder(pContext);
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bConverts;
        int l, t, r, b;
    };
    // Lengths come out at 96 units to the inch: 2in gives 192 and 3pt gives 3 * 96 / 72 = 4. A
    // single value drops the fraction (1cm is 37.8 and gives 37), while four values round (20pt is
    // 26.7 and gives 27). A lone "010" is decimal 10, but in a list it reads as octal 8, and 0x10
    // as 16. A list needs exactly four numbers with no space before a comma, and either all or
    // none carry pt; px is refused there.
    const Case cases[] = {
        {L"5", TRUE, 5, 5, 5, 5},
        {L"2in", TRUE, 192, 192, 192, 192},
        {L"3pt", TRUE, 4, 4, 4, 4},
        {L"1cm", TRUE, 37, 37, 37, 37},
        {L"10mm", TRUE, 37, 37, 37, 37},
        {L"5px", TRUE, 5, 5, 5, 5},
        {L"010", TRUE, 10, 10, 10, 10},
        {L"1,2,3,4", TRUE, 1, 2, 3, 4},
        {L"1, 2, 3, 4", TRUE, 1, 2, 3, 4},
        {L"10pt,20pt,30pt,40pt", TRUE, 13, 27, 40, 53},
        {L"010,1,1,1", TRUE, 8, 1, 1, 1},
        {L"0x10,1,1,1", TRUE, 16, 1, 1, 1},
        {L"1 ,2,3,4", FALSE, 0, 0, 0, 0},
        {L"1,2,3", FALSE, 0, 0, 0, 0},
        {L"10pt,20,30,40", FALSE, 0, 0, 0, 0},
        {L"10,20,30,40pt", FALSE, 0, 0, 0, 0},
        {L"1px,2px,3px,4px", FALSE, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The smart pointer holds the converted object for one round of the loop, so no row
        // releases it by hand.
        CXTPMarkupAutoPtr value(Convert(builder, pProperty, c.lpszText));
        const auto* pThickness = static_cast<CXTPMarkupThickness*>(static_cast<CXTPMarkupObject*>(value));
        if (!c.bConverts) {
            // The row index is printed with each failure, since all rows share the same lines.
            EXPECT_EQ(nullptr, pThickness) << static_cast<const void*>(c.lpszText) << " " << &c - cases;
            continue;
        }
        // This ends the test on null, because the lines below dereference the pointer.
        ASSERT_NE(nullptr, pThickness) << &c - cases;
        EXPECT_EQ(c.l, pThickness->GetLeft()) << &c - cases;
        EXPECT_EQ(c.t, pThickness->GetTop()) << &c - cases;
        EXPECT_EQ(c.r, pThickness->GetRight()) << &c - cases;
        EXPECT_EQ(c.b, pThickness->GetBottom()) << &c - cases;
    }
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupThicknessTest, DpiFlagsScaleTheirEdges)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, TRUE);
    ASSERT_NE(nullptr, pContext->GetDpiHelper());
    // 144 is one and a half times 96. It is set before the builder converts anything, because the
    // scaling becomes part of the converted value.
    pContext->GetDpiHelper()->RefreshDpi(144, 144, TRUE);
    static LPCWSTR const lpszHorz = L"ProbeHorzThickness";
    static LPCWSTR const lpszBoth = L"ProbeBothThickness";
    CXTPMarkupDependencyProperty* pHorz = ThicknessProperty(lpszHorz, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    CXTPMarkupDependencyProperty* pBoth = ThicknessProperty(
        lpszBoth, CXTPMarkupPropertyMetadata::flagHorzDpiSensible | CXTPMarkupPropertyMetadata::flagVertDpiSensible);
    CXTPMarkupBuilder builder(pContext);
    CXTPMarkupAutoPtr horz(Convert(builder, pHorz, L"10,20,30,40"));
    CXTPMarkupAutoPtr both(Convert(builder, pBoth, L"10"));
    // With the horizontal flag alone, left 10 becomes 15 and right 30 becomes 45, while top 20 and
    // bottom 40 stay as written.
    const CXTPMarkupThickness expectHorz(15, 20, 45, 40);
    const CXTPMarkupThickness expectBoth(15);
    EXPECT_TRUE(expectHorz.IsEqual(horz));
    EXPECT_TRUE(expectBoth.IsEqual(both));
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupThicknessTest, EqualityDeflateAndSharedZero)
{
    const CXTPMarkupThickness a(1, 2, 3, 4);
    const CXTPMarkupThickness b(1, 2, 3, 4);
    // Two arguments mean left and right first, then top and bottom.
    const CXTPMarkupThickness c(2, 1);
    const CXTPMarkupInt notThickness(1);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
    // Another markup type and null both compare as unequal; neither is an error.
    EXPECT_FALSE(a.IsEqual(&notThickness));
    EXPECT_FALSE(a.IsEqual(nullptr));
    EXPECT_EQ(2, c.GetLeft());
    EXPECT_EQ(1, c.GetBottom());

    // A null thickness leaves the rectangle as it is.
    EXPECT_EQ(CRect(10, 10, 20, 20), CXTPMarkupThickness::DeflateRect(CRect(10, 10, 20, 20), nullptr));
    EXPECT_EQ(CRect(11, 12, 27, 36), CXTPMarkupThickness::DeflateRect(CRect(10, 10, 30, 40), &a));
    // Never a negative size.
    EXPECT_EQ(CRect(11, 12, 11, 12), CXTPMarkupThickness::DeflateRect(CRect(10, 10, 12, 12), &a));

    CXTPMarkupThickness* pZero = CXTPMarkupThickness::GetSharedZeroThickness();
    // Each call adds a reference to the one shared object, hence the two releases below. The count
    // is compared with an earlier reading because others may hold the object too.
    const LONG nRefs = pZero->GetRefCount();
    CXTPMarkupThickness* pAgain = CXTPMarkupThickness::GetSharedZeroThickness();
    EXPECT_EQ(pZero, pAgain);
    EXPECT_EQ(nRefs + 1, pZero->GetRefCount());
    EXPECT_TRUE(CXTPMarkupThickness().IsEqual(pZero));
    pAgain->Release();
    pZero->Release();
}

TEST(MarkupThicknessTest, CreateThicknessThroughTheContextObject)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    IDispatch* pDispatch = pContext->GetAutomationObject()->GetIDispatch(FALSE);
    VARIANT args[4];
    for (int i = 0; i < 4; ++i) {
        // Automation passes arguments last to first, so the left edge goes into args[3].
        args[3 - i].vt = VT_I4;
        args[3 - i].lVal = i + 1; // left 1, top 2, right 3, bottom 4
    }
    VARIANT result;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"CreateThickness", DISPATCH_METHOD, args, 4, &result));
    ASSERT_EQ(VT_DISPATCH, result.vt);
    CXTPMarkupObject* pObject = MarkupObjectFromDispatch(result.pdispVal);
    EXPECT_TRUE(CXTPMarkupThickness(1, 2, 3, 4).IsEqual(pObject));
    // The one reference belongs to the result variant, and clearing that variant gives it up.
    EXPECT_EQ(1, pObject->GetRefCount());
    ::VariantClear(&result);
    DAVMarkupReleaseContext(&pContext);
}
