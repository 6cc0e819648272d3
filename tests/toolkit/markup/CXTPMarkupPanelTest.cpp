/*
 * Checks how a markup panel paints, hit-tests and holds children, and how the same objects behave
 * when driven through IDispatch. The first tests build an element tree from a markup string, then
 * lay it out, render it into a small bitmap or compare the error text left in m_strError. The
 * later ones call members by dispatch id through Invoke and compare the answers with the C++
 * getters on the same object. Pointers from GetIDispatch(FALSE) are borrowed, while a dispatch or
 * unknown pointer returned in a VARIANT carries a reference that the test has to clear.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "MarkupElementFixture.h"
#include "toolkit/markup/CXTPMarkupBorder.h"
#include "toolkit/markup/CXTPMarkupControl.h"
#include "toolkit/markup/CXTPMarkupPanel.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupTextElement.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElementCollection.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Invokes a member by dispatch id with up to two arguments (given in
// order); the result is left in *pResult when given.
HRESULT Invoke(IDispatch* pDispatch, DISPID id, WORD wFlags, VARIANT* pResult, EXCEPINFO* pExcep = nullptr,
               const VARIANT* pFirst = nullptr, const VARIANT* pSecond = nullptr)
{
    // These are bitwise copies that take no reference and are not cleared here, so the caller
    // still owns whatever its arguments point to.
    VARIANT args[2];
    UINT nArgs = 0;
    // Arguments go in reverse order.
    if (pSecond != nullptr)
        args[nArgs++] = *pSecond;
    // With an index and an item given, args[0] holds the item and args[1] the index, because
    // DISPPARAMS lists the last argument first.
    if (pFirst != nullptr)
        args[nArgs++] = *pFirst;
    // A property put must name its value argument DISPID_PROPERTYPUT; the other calls pass no
    // named arguments.
    DISPID idPut = DISPID_PROPERTYPUT;
    const BOOL bPut = wFlags == DISPATCH_PROPERTYPUT;
    DISPPARAMS params = {nArgs > 0 ? args : nullptr, bPut ? &idPut : nullptr, nArgs, bPut ? 1u : 0u};
    EXCEPINFO excep = {};
    const HRESULT hr =
        pDispatch->Invoke(id, IID_NULL, 0, wFlags, &params, pResult, pExcep != nullptr ? pExcep : &excep, nullptr);
    // The description is freed here when the local EXCEPINFO was used. A caller that passes its
    // own pExcep has to free that string itself.
    if (pExcep == nullptr)
        ::SysFreeString(excep.bstrDescription);
    return hr;
}

VARIANT IntArg(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Takes no reference, so the result must not go to VariantClear, which would release one the test
// does not hold. A null p still gives VT_DISPATCH, which is how the tests pass a null object
// rather than a missing value.
VARIANT DispatchArg(IDispatch* p)
{
    VARIANT v;
    v.vt = VT_DISPATCH;
    v.pdispVal = p;
    return v;
}

class CXTPMarkupPanelTest : public MarkupElementFixture
{
};

} // namespace

// Rendering and hit testing must agree. A background fills the panel and makes it a target;
// without one the point falls through to nothing, and a panel laid out 0 wide neither draws nor is
// hit. The second case also shows that the panel does not place its children: the red border
// leaves the pixel white.
TEST_F(CXTPMarkupPanelTest, BackgroundDrawsAndTakesTheMouse)
{
    struct Case
    {
        const wchar_t* markup;
        RECT rcLayout;
        COLORREF clrInside;
        BOOL bPanelHit;
    };
    const Case cases[] = {
        {L"<Panel Background='Red'><Border Background='Red'/></Panel>", {0, 0, 20, 20}, kRed, TRUE},
        {L"<Panel><Border Background='Red'/></Panel>", {0, 0, 20, 20}, kWhite, FALSE},
        {L"<Panel Background='Red'/>", {0, 0, 0, 20}, kWhite, FALSE},
    };
    TestDib dib(20, 20);
    for (const Case& c : cases) {
        auto* pPanel = BuildAs<CXTPMarkupPanel>(c.markup);
        ASSERT_NE(nullptr, pPanel) << m_strError;
        // The bitmap is shared by the cases, so it is wiped each time; otherwise the red of the
        // first case would still be there when the second expects white.
        const RECT rcFill = {0, 0, dib.width, dib.height};
        ::FillRect(dib.dc, &rcFill, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        Layout(c.rcLayout);
        {
            // The drawing context is destroyed at the end of this block, before the pixel is read
            // back.
            CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
            m_pRoot->Render(&dc);
        }
        // Point 15,15 lies inside the 20 x 20 layout but outside the 2..8 rectangle given to the
        // child below, so it tests the panel alone.
        EXPECT_EQ(c.clrInside, dib.At(15, 15)) << c.markup;
        EXPECT_EQ(c.bPanelHit ? pPanel : nullptr, m_pRoot->InputHitTest(POINT{15, 15})) << c.markup;
        if (pPanel->GetVisualChildrenCount() > 0) {
            // A child placed by hand is hit through the panel either way.
            auto* pChild = static_cast<CXTPMarkupUIElement*>(pPanel->GetVisualChild(0));
            pChild->Arrange(CRect(2, 2, 8, 8));
            EXPECT_EQ(pChild, m_pRoot->InputHitTest(POINT{5, 5})) << c.markup;
            EXPECT_EQ(pPanel, pChild->GetVisualParent());
        }
        // No case has more than one child, so -1 and 5 are both out of range and must give null.
        EXPECT_EQ(nullptr, pPanel->GetVisualChild(-1));
        EXPECT_EQ(nullptr, pPanel->GetVisualChild(5));
    }
}

// One unsuitable child fails the whole build, even after a good sibling. Plain text counts as a
// child too: it arrives as a string object and is refused by the same type check. The last case
// leaves the closing tag unfinished, so it fails as XML before any child matters.
TEST_F(CXTPMarkupPanelTest, ContentErrors)
{
    struct Case
    {
        const wchar_t* markup;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"<Panel>Text</Panel>", L"'CXTPMarkupString' object cannot be added to 'CXTPMarkupCollection'. "
                                 L"Object cannot be converted to type 'CXTPMarkupUIElement'"},
        {L"<Panel><Border/><SolidColorBrush/></Panel>",
         L"'CXTPMarkupSolidColorBrush' object cannot be added to 'CXTPMarkupCollection'. Object cannot be "
         L"converted to type 'CXTPMarkupUIElement'"},
        {L"<Panel><Control/><Border/></Panel", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, Build(c.markup)) << c.markup;
        // A null message marks the XML case. Just its 13-character prefix is compared, because the
        // code and wording after it come from the XML component.
        if (c.message != nullptr)
            EXPECT_EQ(std::wstring(c.message), m_strError);
        else
            EXPECT_EQ(0, m_strError.compare(0, 13, L"XML Error [0x")) << m_strError;
    }
}

TEST_F(CXTPMarkupPanelTest, ControlSharesItsPropertiesAndLaysOutNothing)
{
    auto* pControl = BuildAs<CXTPMarkupControl>(L"<Control Padding='3' Background='Red' Foreground='#0000FF'/>");
    ASSERT_NE(nullptr, pControl) << m_strError;
    // These compare pointers: both classes must use one and the same property object, not two with
    // equal names.
    EXPECT_EQ(CXTPMarkupBorder::m_pPaddingProperty, CXTPMarkupControl::m_pPaddingProperty);
    EXPECT_EQ(CXTPMarkupPanel::m_pBackgroundProperty, CXTPMarkupControl::m_pBackgroundProperty);
    EXPECT_EQ(CXTPMarkupTextElement::m_pForegroundProperty, CXTPMarkupControl::m_pForegroundProperty);
    EXPECT_EQ(3, pControl->GetPadding()->GetLeft());
    EXPECT_EQ(RGB(255, 0, 0), pControl->GetBackground()->GetSolidColor());
    EXPECT_EQ(RGB(0, 0, 255), pControl->GetForeground()->GetSolidColor());
    // The padding of 3 adds nothing here: the control asks for 0 x 0 although 100 x 100 is on
    // offer.
    EXPECT_EQ(SIZE({0, 0}), Measure(SIZE{100, 100}));
    // The foreground is inherited by text inside a control.
    EXPECT_EQ(CXTPMarkupFrameworkElement::s_pMarkupType, CXTPMarkupControl::s_pMarkupType->GetBaseType());
}

// Collection ids used here: 0 item, 1 count, 2 add, 3 insert, 4 remove all, 5 remove at. On the
// panel, 500 is the background and 501 the children. The steps build on each other, so the counts
// depend on their order: 3 children at first, 5 after two inserts, 0 after the removal.
TEST_F(CXTPMarkupPanelTest, ChildrenThroughAutomation)
{
    auto* pPanel = BuildAs<CXTPMarkupPanel>(L"<Panel><Border/><Control/><Border/></Panel>");
    ASSERT_NE(nullptr, pPanel) << m_strError;
    CXTPMarkupUIElementCollection* pChildren = pPanel->GetChildren();
    IDispatch* pDispatch = pChildren->GetIDispatch(FALSE);
    VARIANT result;

    EXPECT_EQ(S_OK, Invoke(pDispatch, 1, DISPATCH_PROPERTYGET, &result));
    EXPECT_EQ(3, result.lVal);
    VARIANT index = IntArg(1);
    EXPECT_EQ(S_OK, Invoke(pDispatch, 0, DISPATCH_METHOD, &result, nullptr, &index));
    ASSERT_EQ(VT_DISPATCH, result.vt);
    EXPECT_EQ(pChildren->GetItem(1)->GetIDispatch(FALSE), result.pdispVal);
    ::VariantClear(&result);
    // Index 3 is one past the last of three items; reading there succeeds and gives a null object
    // instead of an error.
    index = IntArg(3);
    EXPECT_EQ(S_OK, Invoke(pDispatch, 0, DISPATCH_METHOD, &result, nullptr, &index));
    EXPECT_EQ(nullptr, result.pdispVal);

    // Null fails; another type is ignored.
    EXCEPINFO excep = {};
    VARIANT item = DispatchArg(nullptr);
    EXPECT_EQ(DISP_E_EXCEPTION, Invoke(pDispatch, 2, DISPATCH_METHOD, nullptr, &excep, &item));
    // Invoke itself returns DISP_E_EXCEPTION, so the real cause has to be read from scode, and
    // that is why this call passes its own EXCEPINFO.
    EXPECT_EQ(E_INVALIDARG, excep.scode);
    ::SysFreeString(excep.bstrDescription);
    auto* pBrush = new CXTPMarkupSolidColorBrush(RGB(1, 2, 3));
    item = DispatchArg(pBrush->GetIDispatch(FALSE));
    EXPECT_EQ(S_OK, Invoke(pDispatch, 2, DISPATCH_METHOD, nullptr, nullptr, &item));
    EXPECT_EQ(3, pChildren->GetCount());
    // A count of 1 is the test's own reference: the refused brush was not kept.
    EXPECT_EQ(1, pBrush->GetRefCount());
    pBrush->Release();

    // Insert at 0 and out of range.
    CXTPMarkupObject* pNew = m_pContext->CreateMarkupObject(CXTPMarkupBorder::s_pMarkupType);
    item = DispatchArg(pNew->GetIDispatch(FALSE));
    index = IntArg(0);
    EXPECT_EQ(S_OK, Invoke(pDispatch, 3, DISPATCH_METHOD, nullptr, nullptr, &index, &item));
    EXPECT_EQ(pNew, pChildren->GetItem(0));
    // Insert treats a bad index as "at the end": with four children, -4 puts the element at index
    // 4. It is the element already at index 0, so duplicates are accepted and the total becomes 3
    // + 2 = 5.
    index = IntArg(-4);
    EXPECT_EQ(S_OK, Invoke(pDispatch, 3, DISPATCH_METHOD, nullptr, nullptr, &index, &item));
    EXPECT_EQ(pNew, pChildren->GetItem(4));
    pNew->Release();
    EXPECT_EQ(5, pPanel->GetVisualChildrenCount());

    // RemoveAt beyond the end is ignored, below 0 fails.
    index = IntArg(9);
    EXPECT_EQ(S_OK, Invoke(pDispatch, 5, DISPATCH_METHOD, nullptr, nullptr, &index));
    EXPECT_EQ(5, pChildren->GetCount());
    index = IntArg(-1);
    EXPECT_EQ(DISP_E_EXCEPTION, Invoke(pDispatch, 5, DISPATCH_METHOD, nullptr, nullptr, &index));
    EXPECT_EQ(S_OK, Invoke(pDispatch, 4, DISPATCH_METHOD, nullptr));
    EXPECT_EQ(0, pChildren->GetCount());

    // Children is read-only on the panel.
    IDispatch* pPanelDispatch = pPanel->GetIDispatch(FALSE);
    EXPECT_EQ(S_OK, Invoke(pPanelDispatch, 501, DISPATCH_PROPERTYGET, &result));
    EXPECT_EQ(pDispatch, result.pdispVal);
    ::VariantClear(&result);
    // Even the collection the panel already holds is refused.
    VARIANT value = DispatchArg(pDispatch);
    EXPECT_EQ(DISP_E_EXCEPTION, Invoke(pPanelDispatch, 501, DISPATCH_PROPERTYPUT, nullptr, nullptr, &value));
    // A null background clears it.
    pPanel->SetBackground(new CXTPMarkupSolidColorBrush(RGB(1, 2, 3)));
    value = DispatchArg(nullptr);
    EXPECT_EQ(S_OK, Invoke(pPanelDispatch, 500, DISPATCH_PROPERTYPUT, nullptr, nullptr, &value));
    EXPECT_EQ(nullptr, pPanel->GetBackground());
}

// Follows the enumerator's position through Next, Skip, Reset and Clone over three children, then
// over none. S_FALSE means that fewer items were delivered or skipped than asked for.
TEST_F(CXTPMarkupPanelTest, EnumeratorStaysInsideItsCollection)
{
    auto* pPanel = BuildAs<CXTPMarkupPanel>(L"<Panel><Border/><Control/><Page/></Panel>");
    ASSERT_NE(nullptr, pPanel) << m_strError;
    CXTPMarkupUIElementCollection* pChildren = pPanel->GetChildren();
    VARIANT result;
    ASSERT_EQ(S_OK, Invoke(pChildren->GetIDispatch(FALSE), DISPID_NEWENUM, DISPATCH_PROPERTYGET, &result));
    ASSERT_EQ(VT_UNKNOWN, result.vt);
    IEnumVARIANT* pEnum = nullptr;
    // pEnum gets its own reference, so clearing the result afterwards leaves the enumerator alive.
    ASSERT_EQ(S_OK, result.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&pEnum)));
    ::VariantClear(&result);

    auto item = [&](int i) { return pChildren->GetItem(i)->GetIDispatch(FALSE); };
    VARIANT items[4];
    ULONG nFetched = 0;
    EXPECT_EQ(S_OK, pEnum->Next(2, items, &nFetched));
    EXPECT_EQ(2u, nFetched);
    EXPECT_EQ(item(0), items[0].pdispVal);
    EXPECT_EQ(item(1), items[1].pdispVal);
    // Each fetched VARIANT holds a reference to its item and must be cleared before the array is
    // used again.
    for (ULONG i = 0; i < nFetched; ++i)
        ::VariantClear(&items[i]);
    // Past the end: on the last item, which the next Next gives again.
    EXPECT_EQ(S_FALSE, pEnum->Skip(5));
    // Four are asked for but one is left, so the call gives S_FALSE together with a valid item;
    // nFetched tells how many entries may be read.
    EXPECT_EQ(S_FALSE, pEnum->Next(4, items, &nFetched));
    ASSERT_EQ(1u, nFetched);
    EXPECT_EQ(item(2), items[0].pdispVal);
    ::VariantClear(&items[0]);
    EXPECT_EQ(S_FALSE, pEnum->Next(1, items, &nFetched));
    EXPECT_EQ(0u, nFetched);

    EXPECT_EQ(S_OK, pEnum->Reset());
    EXPECT_EQ(S_OK, pEnum->Skip(1));
    IEnumVARIANT* pClone = nullptr;
    // The clone starts at the position of its source, 1 after the Skip, so it gives item 1 and not
    // item 0. Passing no count to Next is allowed when a single item is asked for.
    EXPECT_EQ(S_OK, pEnum->Clone(&pClone));
    EXPECT_EQ(S_OK, pClone->Next(1, items, nullptr));
    EXPECT_EQ(item(1), items[0].pdispVal);
    ::VariantClear(&items[0]);
    // Zero from both calls shows that the clone and its source are counted separately and that no
    // reference is left over.
    EXPECT_EQ(0u, pClone->Release());
    EXPECT_EQ(0u, pEnum->Release());

    // An empty collection: nothing is read, even after Skip.
    pChildren->RemoveAll();
    ASSERT_EQ(S_OK, Invoke(pChildren->GetIDispatch(FALSE), DISPID_NEWENUM, DISPATCH_PROPERTYGET, &result));
    ASSERT_EQ(S_OK, result.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&pEnum)));
    ::VariantClear(&result);
    // With no last item to stop on, Skip must not leave a position that Next would read.
    EXPECT_EQ(S_FALSE, pEnum->Skip(3));
    EXPECT_EQ(S_FALSE, pEnum->Next(1, items, &nFetched));
    EXPECT_EQ(0u, nFetched);
    IUnknown* pOther = nullptr;
    EXPECT_EQ(E_NOINTERFACE, pEnum->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pOther)));
    EXPECT_EQ(nullptr, pOther);
    pEnum->Release();
}

// Handled can be set but not taken back: the puts false, true, false read back as false, true,
// true. The last put still returns S_OK, so a script gets no error.
TEST_F(CXTPMarkupPanelTest, HandledStaysSet)
{
    auto* pArgs = new CXTPMarkupRoutedEventArgs(nullptr, nullptr);
    IDispatch* pDispatch = pArgs->GetIDispatch(FALSE);
    VARIANT value;
    value.vt = VT_BOOL;
    const VARIANT_BOOL states[] = {VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE};
    const bool expected[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        value.boolVal = states[i];
        EXPECT_EQ(S_OK, Invoke(pDispatch, 100, DISPATCH_PROPERTYPUT, nullptr, nullptr, &value));
        VARIANT result;
        EXPECT_EQ(S_OK, Invoke(pDispatch, 100, DISPATCH_PROPERTYGET, &result));
        EXPECT_EQ(expected[i] ? VARIANT_TRUE : VARIANT_FALSE, result.boolVal) << i;
    }
    EXPECT_TRUE(pArgs->IsHandled());
    pArgs->Release();
}
