/*
 * Checks how a framework element measures, arranges and clips its content, and how property
 * changes, automation calls, styles and triggers reach it. SizedElement stands in for real
 * content: it asks for a fixed size, records the space offered and counts its layouts, so tests
 * can compare exact numbers without looking at pixels. Each test gets its own markup context from
 * the fixture. Layout runs as Measure with a drawing context and then Arrange, and the change
 * tests need that first pass before they count new ones. Elements created in code are released by
 * hand or through an auto pointer; the tree parsed from markup is released by its root.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A framework element with a content of a set size that records what it is
// offered and how often it lays out; it may hold one child element.
class SizedElement : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override { return s_pMarkupType; }

    SIZE m_szContent = {0, 0};
    // Starts at -1, a size that layout would not offer, so an element that was not measured stands
    // out.
    SIZE m_szConstraint = {-1, -1};
    int m_nMeasures = 0;
    int m_nArranges = 0;

protected:
    // Returns the wanted size even when it is larger than the offer. The clipping cases depend on
    // this, because limiting it to the available space is left to the base class.
    SIZE MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szConstraint) override
    {
        ++m_nMeasures;
        m_szConstraint = szConstraint;
        return m_szContent;
    }
    SIZE ArrangeOverride(SIZE szFinal) override
    {
        ++m_nArranges;
        return szFinal;
    }
};

// The base type is given through a function and not as a pointer: the order of static
// initialization across source files is not fixed, so a pointer copied here could still be null.
CXTPMarkupType* const SizedElement::s_pMarkupType = new CXTPMarkupType(
    L"TestSized", L"SizedElement", &MarkupCreateObject<SizedElement>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, nullptr);

// The largest int serves both as an unbounded size offered to an element and as the stored form of
// a width of "Auto".
constexpr int kAuto = 0x7FFFFFFF;
// Marks a case field whose setter is not called at all, which differs from setting a value of 0.
constexpr int kUnset = -1;

class MarkupFrameworkElementTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    // The caller owns the returned reference. The cast is unchecked but sound, because the type
    // passed in creates a SizedElement.
    SizedElement* NewElement()
    {
        return static_cast<SizedElement*>(m_pContext->CreateMarkupObject(SizedElement::s_pMarkupType));
    }

    CXTPMarkupContext* m_pContext = nullptr;
};

} // namespace

TEST_F(MarkupFrameworkElementTest, LayoutEdgeCases)
{
    struct Case
    {
        int nMargin;
        int nWidth, nMinWidth, nMaxWidth;
        // 0 is left, 1 centre, 2 right and 3 stretch, as the expected offsets show.
        int nAlign;
        SIZE szContent;
        SIZE szAvailable;
        SIZE szConstraint; // offered to the content
        SIZE szDesired;
        RECT rcArrange;
        LONG nOffsetX;
        LONG nRenderWidth;
        BOOL bClip;
    };
    // A height that plays no part in the width cases; it comes back unchanged as the height
    // offered to the content.
    const LONG H = 40;
    // Centring 30 in 101 gives (101 - 30) / 2 = 35.5, cut to 35, and right alignment gives 101 -
    // 30 = 71. When 150 wide content is stretched into 100, centring would put it at -25; it is
    // placed at 0 and clipped instead. An unbounded width stays unbounded after the margin is
    // taken off, so the offer is still kAuto and not kAuto - 10.
    const Case cases[] = {
        // Margin 10 inside 100 x 50 offers 80 x 30; 30 x 20 of content wants 50 x 40.
        {10, kUnset, kUnset, kUnset, 3, {30, 20}, {100, 50}, {80, 30}, {50, 40}, {0, 0, 100, 50}, 10, 80, FALSE},
        // Width 50 with MinWidth 80 is 80 wide; MaxWidth 40 with MinWidth 80 too.
        {0, 50, 80, kUnset, 0, {0, 0}, {200, H}, {80, H}, {80, 0}, {0, 0, 200, H}, 0, 80, FALSE},
        {0, kUnset, 80, 40, 0, {0, 0}, {200, H}, {80, H}, {80, 0}, {0, 0, 200, H}, 0, 80, FALSE},
        // Wider content than the space: clipped to the client area.
        {0, kUnset, kUnset, kUnset, 3, {150, 10}, {100, H}, {100, H}, {100, 10}, {0, 0, 100, H}, 0, 150, TRUE},
        // Alignment of 30 pixels in 101: Center 35, Right 71, Left 0.
        {0, 30, kUnset, kUnset, 1, {0, 0}, {101, H}, {30, H}, {30, 0}, {0, 0, 101, H}, 35, 30, FALSE},
        {0, 30, kUnset, kUnset, 2, {0, 0}, {101, H}, {30, H}, {30, 0}, {0, 0, 101, H}, 71, 30, FALSE},
        {0, 30, kUnset, kUnset, 0, {0, 0}, {101, H}, {30, H}, {30, 0}, {0, 0, 101, H}, 0, 30, FALSE},
        // Stretch with content wider than the client area sits at the left.
        {0, kUnset, kUnset, kUnset, 3, {150, 0}, {kAuto, H}, {kAuto, H}, {150, 0}, {0, 0, 100, H}, 0, 150, TRUE},
        // An unbounded width gives content plus margin.
        {5, kUnset, kUnset, kUnset, 3, {30, 0}, {kAuto, kAuto}, {kAuto, kAuto}, {40, 10}, {0, 0, 40, 10}, 5, 30, FALSE},
        // Width "Auto" is no width.
        {0, kAuto, kUnset, kUnset, 3, {30, 0}, {100, H}, {100, H}, {30, 0}, {0, 0, 100, H}, 0, 100, FALSE},
    };
    for (const Case& c : cases) {
        const int nIndex = static_cast<int>(&c - cases);
        // A fresh element per case, so that no property or earlier layout carries over.
        SizedElement* pElement = NewElement();
        if (c.nMargin != 0)
            pElement->SetMargin(new CXTPMarkupThickness(c.nMargin));
        if (c.nWidth != kUnset)
            pElement->SetWidth(c.nWidth);
        if (c.nMinWidth != kUnset)
            pElement->SetMinWidth(c.nMinWidth);
        if (c.nMaxWidth != kUnset)
            pElement->SetMaxWidth(c.nMaxWidth);
        pElement->SetHorizontalAlignment(c.nAlign);
        pElement->m_szContent = c.szContent;
        CXTPMarkupDrawingContext dc(m_pContext);
        // Must come before Arrange: a render width of 150 in a space of 100 can only come from the
        // content size found here.
        pElement->Measure(&dc, c.szAvailable);
        EXPECT_EQ(c.szConstraint.cx, pElement->m_szConstraint.cx) << nIndex;
        EXPECT_EQ(c.szConstraint.cy, pElement->m_szConstraint.cy) << nIndex;
        EXPECT_EQ(c.szDesired.cx, pElement->GetDesiredSize().cx) << nIndex;
        EXPECT_EQ(c.szDesired.cy, pElement->GetDesiredSize().cy) << nIndex;
        pElement->Arrange(c.rcArrange);
        EXPECT_EQ(c.nOffsetX, pElement->GetVisualOffset().x) << nIndex;
        EXPECT_EQ(c.nRenderWidth, pElement->GetRenderSize().cx) << nIndex;
        CRect rcClip;
        EXPECT_EQ(c.bClip, pElement->GetLayoutClip(rcClip)) << nIndex;
        if (c.bClip) {
            const CRect rcArrange(c.rcArrange);
            // The clip starts at (0, 0) and has the size of the arranged space, not that of the
            // wider content.
            EXPECT_EQ(CRect(0, 0, rcArrange.Width(), rcArrange.Height()), rcClip) << nIndex;
        }
        pElement->Release();
    }

    // Read-back defaults.
    CXTPMarkupAutoPtr fresh(NewElement());
    auto* pFresh = static_cast<SizedElement*>(fresh.operator->());
    EXPECT_EQ(3, pFresh->GetHorizontalAlignment());
    EXPECT_EQ(3, pFresh->GetVerticalAlignment());
    // An unset width reads as 0 and an unset maximum as unbounded. The margin can be read without
    // a null check, although none was set.
    EXPECT_EQ(0, pFresh->GetWidth());
    EXPECT_EQ(kAuto, pFresh->GetMaxHeight());
    EXPECT_EQ(0, pFresh->GetMargin()->GetLeft());
}

TEST_F(MarkupFrameworkElementTest, PropertyChangesLayOutAgain)
{
    SizedElement* pElement = NewElement();
    pElement->m_szContent = SIZE{20, 20};
    CXTPMarkupDrawingContext dc(m_pContext);
    pElement->Measure(&dc, SIZE{100, 100});
    // Completes a first layout, so that the counts below show only what each property change
    // causes.
    pElement->Arrange(CRect(0, 0, 100, 100));

    struct Case
    {
        CXTPMarkupDependencyProperty* pProperty;
        // A function and not a finished object, so each value is created just when its case runs
        // and is passed directly to SetValue. The lambdas capture nothing, which lets them convert
        // to this pointer type.
        CXTPMarkupObject* (*pfnValue)();
        int nMeasures; // new measurements
    };
    const Case cases[] = {
        {CXTPMarkupUIElement::m_pVisibilityProperty,
         [] { return static_cast<CXTPMarkupObject*>(CXTPMarkupEnum::FromInt(1)); }, 1},
        {CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty,
         [] { return static_cast<CXTPMarkupObject*>(CXTPMarkupBool::GetTrue()); }, 1},
        {CXTPMarkupFrameworkElement::m_pHorizontalAlignmentProperty,
         [] { return static_cast<CXTPMarkupObject*>(CXTPMarkupEnum::FromInt(0)); }, 1},
        {CXTPMarkupFrameworkElement::m_pTagProperty,
         [] { return static_cast<CXTPMarkupObject*>(CXTPMarkupString::CreateString(L"t")); }, 0},
    };
    for (const Case& c : cases) {
        // The cases share one element and its counter keeps growing, so only the difference
        // belongs to the current change. It is read directly after SetValue: the new layout has
        // already run by then.
        const int nBefore = pElement->m_nMeasures;
        pElement->SetValue(c.pProperty, c.pfnValue());
        EXPECT_EQ(c.nMeasures, pElement->m_nMeasures - nBefore) << &c - cases;
    }

    // Content elements tell the framework element holding them.
    static CXTPMarkupDependencyProperty* s_pWeight = CXTPMarkupDependencyProperty::Register(
        L"TestWeight", CXTPMarkupInt::s_pMarkupType, CXTPMarkupFrameworkContentElement::s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
    CXTPMarkupAutoPtr run(m_pContext->CreateMarkupObject(CXTPMarkupFrameworkContentElement::s_pMarkupType));
    auto* pRun = static_cast<CXTPMarkupFrameworkContentElement*>(run.operator->());
    EXPECT_EQ(nullptr, pRun->GetHostElement());
    pRun->SetValue(s_pWeight, new CXTPMarkupInt(1)); // no host: nothing to lay out
    pRun->SetLogicalParent(pElement);
    EXPECT_EQ(pElement, pRun->GetHostElement());
    int nBefore = pElement->m_nMeasures;
    // Differs from the stored 1, so this is a real change, and the measurement it calls for is
    // carried out by the host element.
    pRun->SetValue(s_pWeight, new CXTPMarkupInt(2));
    EXPECT_EQ(1, pElement->m_nMeasures - nBefore);
    nBefore = pElement->m_nMeasures;
    pRun->SetValue(CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty, CXTPMarkupBool::GetTrue());
    EXPECT_EQ(0, pElement->m_nMeasures - nBefore); // render only: a repaint
    // The run is held until the end of the test and so outlives the element released next;
    // unlinking first keeps it from pointing to a parent that has gone.
    pRun->SetLogicalParent(nullptr);
    pElement->Release();
}

TEST_F(MarkupFrameworkElementTest, MousePositionAndAutomation)
{
    SizedElement* pOuter = NewElement();
    SizedElement* pInner = NewElement();
    pInner->SetLogicalParent(pOuter);
    pOuter->SetVisualOffset(POINT{10, 20});
    pInner->SetVisualOffset(POINT{3, 4});
    CXTPMarkupMouseEventArgs args(nullptr, pInner, nullptr, POINT{50, 50});
    const POINT pt = args.GetPosition(pInner);
    // Both offsets on the way to the root are taken off: 50 - 10 - 3 = 37, and 50 - 20 - 4 = 26
    // for y.
    EXPECT_EQ(37, pt.x);
    EXPECT_EQ(26, pt.y);
    // Unlinked before its release, in the same order as the run in the test above.
    pInner->SetLogicalParent(nullptr);
    pInner->Release();

    IDispatch* pDispatch = pOuter->GetIDispatch(FALSE);
    // Wraps Invoke for a call with one argument or none. COM requires the new value of a property
    // put to be a named argument with the id DISPID_PROPERTYPUT; putId lives in the lambda, so its
    // address holds for the whole call.
    auto invoke = [&](DISPID id, WORD wFlags, VARIANT* pArg, VARIANT* pResult) {
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS params = {pArg, nullptr, pArg != nullptr ? 1u : 0u, 0};
        if (wFlags == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &putId;
            params.cNamedArgs = 1;
        }
        return pDispatch->Invoke(id, IID_NULL, 0, wFlags, &params, pResult, nullptr, nullptr);
    };
    // The six lengths and two alignments, written and read by id.
    for (DISPID id : {400, 401, 402, 403, 404, 405, 407, 408}) {
        VARIANT arg;
        arg.vt = VT_I4;
        // Gives each id its own value, 2 for 400 up to 10 for 408, so two ids that reach the same
        // property would be noticed.
        arg.lVal = static_cast<long>(id) - 398;
        EXPECT_EQ(S_OK, invoke(id, DISPATCH_PROPERTYPUT, &arg, nullptr)) << id;
        VARIANT result;
        ::VariantInit(&result);
        EXPECT_EQ(S_OK, invoke(id, DISPATCH_PROPERTYGET, nullptr, &result)) << id;
        EXPECT_EQ(static_cast<long>(id) - 398, result.lVal) << id;
    }
    // Reads through the C++ getters too, which ties 400 to MinWidth, 405 to MaxHeight and 408 to
    // VerticalAlignment; a put and get by the same wrong id would agree with each other.
    EXPECT_EQ(2, pOuter->GetMinWidth());
    EXPECT_EQ(7, pOuter->GetMaxHeight());
    EXPECT_EQ(10, pOuter->GetVerticalAlignment());

    // Tag: null when unset, a text copy, other variants ignored.
    VARIANT tag;
    ::VariantInit(&tag);
    EXPECT_EQ(S_OK, invoke(409, DISPATCH_PROPERTYGET, nullptr, &tag));
    EXPECT_EQ(VT_NULL, tag.vt);
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = ::SysAllocString(L"note");
    EXPECT_EQ(S_OK, invoke(409, DISPATCH_PROPERTYPUT, &text, nullptr));
    ::VariantClear(&text);
    VARIANT number;
    number.vt = VT_I4;
    number.lVal = 5;
    // The result is not checked; what counts is that the text stored before is still there. It
    // also outlived the caller's string, which was freed right after the put.
    invoke(409, DISPATCH_PROPERTYPUT, &number, nullptr);
    EXPECT_EQ(S_OK, invoke(409, DISPATCH_PROPERTYGET, nullptr, &tag));
    ASSERT_EQ(VT_BSTR, tag.vt);
    EXPECT_STREQ(L"note", tag.bstrVal);
    ::VariantClear(&tag);

    // Margin: a thickness is stored, another markup object is ignored, null clears.
    CXTPMarkupAutoPtr thickness(new CXTPMarkupThickness(4));
    VARIANT margin;
    margin.vt = VT_DISPATCH;
    // FALSE asks for the interface without an added reference. The variant therefore only borrows
    // it and must not go through VariantClear, unlike the one that receives the result below.
    margin.pdispVal = thickness->GetIDispatch(FALSE);
    EXPECT_EQ(S_OK, invoke(406, DISPATCH_PROPERTYPUT, &margin, nullptr));
    EXPECT_EQ(4, pOuter->GetMargin()->GetLeft());
    CXTPMarkupAutoPtr other(new CXTPMarkupInt(1));
    margin.pdispVal = other->GetIDispatch(FALSE);
    invoke(406, DISPATCH_PROPERTYPUT, &margin, nullptr);
    EXPECT_EQ(4, pOuter->GetMargin()->GetLeft());
    VARIANT read;
    ::VariantInit(&read);
    EXPECT_EQ(S_OK, invoke(406, DISPATCH_PROPERTYGET, nullptr, &read));
    ASSERT_EQ(VT_DISPATCH, read.vt);
    // The getter hands back the same thickness object that was put, not a copy with equal values.
    EXPECT_EQ(thickness.operator->(), MarkupObjectFromDispatch(read.pdispVal));
    ::VariantClear(&read);
    margin.pdispVal = nullptr;
    EXPECT_EQ(S_OK, invoke(406, DISPATCH_PROPERTYPUT, &margin, nullptr));
    // Back to the default margin of 0, and GetMargin still returns an object.
    EXPECT_EQ(0, pOuter->GetMargin()->GetLeft());
    pOuter->Release();
}

TEST_F(MarkupFrameworkElementTest, StylesAndLayoutFromMarkup)
{
    // A keyless style with a trigger in the root's resources styles the root
    // itself (its exact type); attributes convert through their converters.
    const wchar_t kMarkup[] =
        L"<FrameworkElement Width='Auto' MinWidth='72pt' HorizontalAlignment='center' "
        L"Margin='5' Cursor='Hand'>"
        L"<FrameworkElement.Resources>"
        L"<Style TargetType='FrameworkElement'>"
        L"<Setter Property='Height' Value='30'/>"
        L"<Setter Property='Height' Value='40'/>"
        L"<Setter Property='Tag' Value='styled'/>"
        L"<Style.Triggers>"
        L"<Trigger Property='IsMouseOver' Value='True'>"
        L"<Trigger.Setters><Setter Property='Tag' Value='over'/></Trigger.Setters>"
        L"</Trigger>"
        L"</Style.Triggers>"
        L"</Style>"
        L"</FrameworkElement.Resources>"
        L"</FrameworkElement>";
    // The parsed root is owned here and is given back at the end; pElement below is the same
    // object under another type and gets no release of its own.
    CXTPMarkupUIElement* pRoot = DAVMarkupParseText(m_pContext, kMarkup);
    ASSERT_NE(nullptr, pRoot);
    auto* pElement = dynamic_cast<CXTPMarkupFrameworkElement*>(pRoot);
    ASSERT_NE(nullptr, pElement);
    EXPECT_EQ(kAuto, pElement->GetWidth()); // "Auto" is stored, and counts as no width
    // 72 points are one inch, which is 96 pixels here.
    EXPECT_EQ(96, pElement->GetMinWidth());
    EXPECT_EQ(1, pElement->GetHorizontalAlignment());
    // The single number in Margin='5' sets every side; the top stands for the rest.
    EXPECT_EQ(5, pElement->GetMargin()->GetTop());
    EXPECT_EQ(40, pElement->GetHeight()); // the later setter
    const auto* pTag = dynamic_cast<const CXTPMarkupString*>(pElement->GetTag());
    ASSERT_NE(nullptr, pTag);
    EXPECT_STREQ(L"styled", pTag->GetBuffer());

    // The trigger applies while the mouse is over, and goes again.
    pElement->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::GetTrue());
    // The tag is fetched again after each change, because the trigger puts a different string
    // object in its place.
    pTag = dynamic_cast<const CXTPMarkupString*>(pElement->GetTag());
    EXPECT_STREQ(L"over", pTag != nullptr ? pTag->GetBuffer() : L"");
    // Null removes the value instead of storing False; the condition no longer holds and the tag
    // from the plain setter shows again.
    pElement->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, nullptr);
    pTag = dynamic_cast<const CXTPMarkupString*>(pElement->GetTag());
    EXPECT_STREQ(L"styled", pTag != nullptr ? pTag->GetBuffer() : L"");

    const SIZE szDesired = DAVMarkupMeasureElement(pRoot, 500, 500);
    EXPECT_EQ(106, szDesired.cx); // MinWidth 96 plus the margin
    // The styled height of 40 plus a margin of 5 above and below.
    EXPECT_EQ(50, szDesired.cy);
    DAVMarkupReleaseElement(&pRoot);
}
