/*
 * Checks how styles, setters, triggers and resource dictionaries give a markup element its
 * property values. Small helpers build setters and read results back as plain integers, so the
 * tests compare numbers and error texts. A style is filled first, then sealed, then looked up;
 * trigger values lie over the style's setters and under local values. References follow a pattern:
 * SetValue and the Add of the setter and trigger collections take over the reference they get,
 * while AddContent and the dictionary's Add leave the caller's in place. An object that keeps
 * another owner therefore gets an AddRef before SetValue.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupSetterCollection.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupTriggerCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// The caller owns the returned reference: it goes into an auto pointer, or into a SetValue or
// setter that takes it over.
CXTPMarkupString* Str(LPCWSTR lpszText)
{
    return CXTPMarkupString::CreateString(lpszText);
}

// The build error message of pfn, or "" when it does not throw.
template <class F>
std::wstring BuildError(F pfn)
{
    // The exception arrives as a pointer and has to be freed with Delete, so its message is copied
    // into a local buffer first. An exception with an empty message would look the same as no
    // exception.
    try {
        pfn();
    } catch (CXTPMarkupBuilderException* pException) {
        wchar_t szMessage[256] = {};
        pException->GetErrorMessage(szMessage, 256);
        pException->Delete();
        return szMessage;
    }
    return L"";
}

// A setter as markup makes it: Property still a name, Value still a text.
CXTPMarkupSetter* TextSetter(LPCWSTR lpszProperty, LPCWSTR lpszValue)
{
    // A null argument leaves that property unset, which is how the cases with a missing Property
    // or Value are made.
    auto* pSetter = new CXTPMarkupSetter();
    if (lpszProperty != nullptr)
        pSetter->SetValue(CXTPMarkupSetter::m_pPropertyProperty, Str(lpszProperty));
    if (lpszValue != nullptr)
        pSetter->SetValue(CXTPMarkupSetter::m_pValueProperty, Str(lpszValue));
    return pSetter;
}

// Gives -1 both for null and for an object that is not an integer, so one comparison catches a
// missing value and a wrong type. The tests store positive numbers, which keeps -1 free for this
// meaning.
int IntOf(const CXTPMarkupObject* pObject)
{
    const auto* pInt = dynamic_cast<const CXTPMarkupInt*>(pObject);
    return pInt != nullptr ? pInt->GetValue() : -1;
}

// Counts the changes of the Cursor property it is told of.
class CursorWatcher : public CXTPMarkupFrameworkElement
{
public:
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override
    {
        // An unset side of the change is stored as -1, so going from no value to 3 is recorded as
        // the pair -1, 3. Changes of other properties are passed on without a record.
        if (pProperty == CXTPMarkupInputElement::m_pCursorProperty)
            m_changes.push_back({IntOf(pOldValue), IntOf(pNewValue)});
        CXTPMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    }
    std::vector<std::pair<int, int>> m_changes;
};

// Holds a context without a host window and a builder on it, fresh for each test. That is enough
// for styles and dictionaries; the test that relays mouse messages makes its own context with a
// window.
class MarkupStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
        m_pBuilder = new CXTPMarkupBuilder(m_pContext);
        m_pLevel = TestMarkupNode::m_pLevelProperty;
    }
    void TearDown() override
    {
        // The builder was made on the context, so it goes before the context is released.
        delete m_pBuilder;
        DAVMarkupReleaseContext(&m_pContext);
    }

    CXTPMarkupContext* m_pContext = nullptr;
    CXTPMarkupBuilder* m_pBuilder = nullptr;
    CXTPMarkupDependencyProperty* m_pLevel = nullptr;
};

} // namespace

// Creates each text twice and compares addresses: common short texts come back as one shared
// object, others as a new object per call. The second half fixes the hash formula and that
// equality goes by content and case.
TEST(MarkupStringTest, SharedStringsAndHash)
{
    struct Case
    {
        LPCWSTR lpszText;
        // A length of -1 takes the whole text. A given length cuts it first: " x" with length 1
        // becomes a single space and so yields the shared space object.
        int nLength;
        LPCWSTR lpszShared; // the shared text it gives, or null for a new string
    };
    const Case cases[] = {
        {nullptr, -1, L""}, {L"", -1, L""},   {L"abc", 0, L""},    {L" ", -1, L" "},
        {L"\n", -1, L"\n"}, {L" x", 1, L" "}, {L"x", -1, nullptr}, {L"  ", -1, nullptr},
    };
    for (const Case& c : cases) {
        // Both strings are alive when their addresses are compared. Were the first one released
        // earlier, the second could get the same address by chance and look shared.
        CXTPMarkupAutoPtr first(CXTPMarkupString::CreateString(c.lpszText, c.nLength));
        CXTPMarkupAutoPtr second(CXTPMarkupString::CreateString(c.lpszText, c.nLength));
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the case number for the failure message. A copy would break this.
        const int nIndex = static_cast<int>(&c - cases);
        EXPECT_EQ(c.lpszShared != nullptr, first.operator->() == second.operator->()) << nIndex;
        if (c.lpszShared != nullptr) {
            EXPECT_STREQ(c.lpszShared, static_cast<CXTPMarkupString*>(first.operator->())->GetBuffer()) << nIndex;
        }
    }
    CXTPMarkupAutoPtr ab(Str(L"ab"));
    // The hash starts at zero and for each character multiplies by 33 and adds the code: 97 for
    // 'a', then 97 * 33 + 98 = 3299.
    EXPECT_EQ(97u * 33u + 98u, ab->HashValue());
    CXTPMarkupAutoPtr ab2(Str(L"ab"));
    CXTPMarkupAutoPtr AB(Str(L"AB"));
    EXPECT_TRUE(ab->IsEqual(ab2.operator->()));
    EXPECT_FALSE(ab->IsEqual(AB.operator->()));
}

// First adds setters to a style by name and text, as the builder would, and checks the lookup, the
// conversion and the errors. Then it follows the values through a base style and a derived one
// when they are sealed.
TEST_F(MarkupStyleTest, SetterValidationAndSealing)
{
    // The property names, with and without a target type.
    struct Case
    {
        // A bare name such as "Level" needs the style's target type to be found in;
        // "TestNode.Level" names its type itself and resolves without one.
        BOOL bTargetType;
        LPCWSTR lpszProperty;
        LPCWSTR lpszValue;
        LPCWSTR lpszError;
    };
    const Case cases[] = {
        {FALSE, L"Level", L"7", L"Cannot find the Style Property 'Level'"},
        {FALSE, L"TestNode.Level", L"7", L""},
        {TRUE, L"Level", L"7", L""},
        {TRUE, L"Missing", L"7", L"Cannot find the Style Property 'Missing'"},
        {TRUE, nullptr, L"7", L"Must specify both Property and Value for Setter."},
        {TRUE, L"Level", nullptr, L"Must specify both Property and Value for Setter."},
    };
    for (const Case& c : cases) {
        CXTPMarkupAutoPtr style(new CXTPMarkupStyle());
        auto* pStyle = static_cast<CXTPMarkupStyle*>(style.operator->());
        if (c.bTargetType) {
            // SetValue takes over a reference, and the type object is shared, so the style gets
            // one of its own.
            TestMarkupNode::s_pMarkupType->AddRef();
            pStyle->SetValue(CXTPMarkupStyle::m_pTargetTypeProperty, TestMarkupNode::s_pMarkupType);
        }
        CXTPMarkupAutoPtr setter(TextSetter(c.lpszProperty, c.lpszValue));
        // AddContent resolves the property name and converts the value inside the setter itself.
        // The auto pointer still holds the setter afterwards, so the result can be read from it,
        // and it is released when the add fails too.
        const std::wstring strError = BuildError([&] { pStyle->AddContent(m_pBuilder, setter.operator->()); });
        const int nIndex = static_cast<int>(&c - cases);
        EXPECT_EQ(std::wstring(c.lpszError), strError) << nIndex;
        if (strError.empty()) {
            // The setter now holds the property object in place of the name, and the text "7" has
            // become the integer 7.
            const auto* pSetter = static_cast<CXTPMarkupSetter*>(setter.operator->());
            EXPECT_EQ(m_pLevel, pSetter->GetSetterProperty()) << nIndex;
            EXPECT_EQ(7, IntOf(pSetter->GetSetterValue())) << nIndex; // converted
            EXPECT_EQ(1, pStyle->GetSetters()->GetCount()) << nIndex;
        }
    }

    // Sealing: base first, a later setter wins, setters after sealing do nothing.
    CXTPMarkupAutoPtr base(new CXTPMarkupStyle());
    auto* pBase = static_cast<CXTPMarkupStyle*>(base.operator->());
    // The collection takes over the new setter, and the setter its new value, so nothing here is
    // released by hand.
    pBase->GetSetters()->Add(new CXTPMarkupSetter(m_pLevel, new CXTPMarkupInt(1)));
    pBase->GetSetters()->Add(new CXTPMarkupSetter(TestMarkupNode::m_pPlainProperty, new CXTPMarkupInt(10)));
    CXTPMarkupAutoPtr derived(new CXTPMarkupStyle());
    auto* pDerived = static_cast<CXTPMarkupStyle*>(derived.operator->());
    // The base style stays owned by its auto pointer as well, so the derived style needs a
    // reference of its own.
    pBase->AddRef();
    pDerived->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pBase);
    pDerived->GetSetters()->Add(new CXTPMarkupSetter(m_pLevel, new CXTPMarkupInt(2)));
    pDerived->GetSetters()->Add(new CXTPMarkupSetter(m_pLevel, new CXTPMarkupInt(3)));
    // Setters are not consulted until sealing has gathered them, so a lookup on an unsealed style
    // finds nothing.
    EXPECT_EQ(nullptr, CXTPMarkupStyle::GetStyleValue(pDerived, m_pLevel)); // not sealed yet
    pDerived->Seal();
    // This setter comes too late: the second Seal does not gather again, and the lookup below
    // still gives 3, not 4.
    pDerived->GetSetters()->Add(new CXTPMarkupSetter(m_pLevel, new CXTPMarkupInt(4)));
    pDerived->Seal();
    EXPECT_TRUE(pBase->IsSealed());
    // For this property the setters apply in the order 1 from the base, then 2, then 3, and the
    // last one stays. The other property has no setter in the derived style and comes from the
    // base as 10. The base keeps its own 1.
    EXPECT_EQ(3, IntOf(CXTPMarkupStyle::GetStyleValue(pDerived, m_pLevel)));
    EXPECT_EQ(10, IntOf(CXTPMarkupStyle::GetStyleValue(pDerived, TestMarkupNode::m_pPlainProperty)));
    EXPECT_EQ(1, IntOf(CXTPMarkupStyle::GetStyleValue(pBase, m_pLevel)));
}

// Fills a dictionary through AddContent with good and bad keys, then uses it as the resources of a
// parent element to check the order in which FindResource looks.
TEST_F(MarkupStyleTest, DictionaryKeysAndResourceSearch)
{
    CXTPMarkupAutoPtr dictionary(new CXTPMarkupResourceDictionary());
    auto* pDictionary = static_cast<CXTPMarkupResourceDictionary*>(dictionary.operator->());
    // Returns an integer object with its key attribute set; the caller owns the one reference.
    auto keyed = [](LPCWSTR lpszKey, int nValue) {
        auto* pValue = new CXTPMarkupInt(nValue);
        pValue->SetValue(CXTPMarkupObject::m_pKeyProperty, Str(lpszKey));
        return pValue;
    };
    struct Case
    {
        CXTPMarkupObject* pChild;
        LPCWSTR lpszError;
    };
    // Made ahead of the table so that the test can compare this very object with what the lookup
    // by type returns.
    auto* pStyle = new CXTPMarkupStyle();
    TestMarkupNode::s_pMarkupType->AddRef();
    pStyle->SetValue(CXTPMarkupStyle::m_pTargetTypeProperty, TestMarkupNode::s_pMarkupType);
    const Case cases[] = {
        {keyed(L"Brush", 1), L""},
        {keyed(L"brush", 2), L""}, // keys compare with case
        {keyed(L"Brush", 3), L"Dictionary key is already used. Key attributes must be unique."},
        {keyed(L"Brush ", 4), L""},
        {new CXTPMarkupInt(5),
         L"Objects added to Dictionary must have Key attribute or some other type of associated Key"},
        {new CXTPMarkupStyle(),
         L"Objects added to Dictionary must have Key attribute or some other type of associated Key"},
        {pStyle, L""}, // keyed by its target type
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(c.lpszError), BuildError([&] { pDictionary->AddContent(m_pBuilder, c.pChild); }))
            << &c - cases;
        // The dictionary holds its own reference to an accepted child, so pStyle stays valid
        // below; a refused child is freed here.
        c.pChild->Release();
    }
    // Of seven children three are refused: the second "Brush" and the two without a key. The
    // trailing space makes "Brush " a key of its own.
    EXPECT_EQ(4, pDictionary->GetCount());
    CXTPMarkupAutoPtr key(Str(L"Brush"));
    // Still 1, not 3: the refused duplicate has not replaced the first entry.
    EXPECT_EQ(1, IntOf(pDictionary->Lookup(key.operator->())));
    CXTPMarkupAutoPtr lower(Str(L"brush"));
    EXPECT_EQ(2, IntOf(pDictionary->Lookup(lower.operator->())));
    EXPECT_EQ(pStyle, pDictionary->Lookup(TestMarkupNode::s_pMarkupType));
    EXPECT_EQ(nullptr, pDictionary->Lookup(TestMarkupOther::s_pMarkupType));

    // The search: the dictionary itself, an element's own resources, its
    // style's resources, then the logical parents'.
    CXTPMarkupAutoPtr outer(m_pContext->CreateMarkupObject(CXTPMarkupFrameworkElement::s_pMarkupType));
    CXTPMarkupAutoPtr inner(m_pContext->CreateMarkupObject(CXTPMarkupFrameworkElement::s_pMarkupType));
    // The outer element is what the search reaches when the inner one has no match of its own.
    inner->SetLogicalParent(outer.operator->());
    pDictionary->AddRef();
    outer->SetValue(CXTPMarkupInputElement::m_pResourcesProperty, pDictionary);
    auto* pInnerStyle = new CXTPMarkupStyle();
    auto* pStyleResources = new CXTPMarkupResourceDictionary();
    // The temporary auto pointer drops its reference at the end of this statement, and the key is
    // used again below. Both work because this Add takes references of its own.
    pStyleResources->Add(key.operator->(), CXTPMarkupAutoPtr(new CXTPMarkupInt(9)).operator->());
    pInnerStyle->SetValue(CXTPMarkupStyle::m_pResourcesProperty, pStyleResources);
    // The inner element has neither resources nor a style yet, so the value comes from the outer
    // element's dictionary.
    EXPECT_EQ(1, IntOf(CXTPMarkupResourceDictionary::FindResource(inner.operator->(), key.operator->())));
    inner->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pInnerStyle);
    // The style's 9 now hides the outer 1. "brush" is missing from the style's resources, so that
    // search goes on to the parent and gives 2.
    EXPECT_EQ(9, IntOf(CXTPMarkupResourceDictionary::FindResource(inner.operator->(), key.operator->())));
    EXPECT_EQ(2, IntOf(CXTPMarkupResourceDictionary::FindResource(inner.operator->(), lower.operator->())));
    EXPECT_EQ(2, IntOf(CXTPMarkupResourceDictionary::FindResource(pDictionary, lower.operator->())));
    CXTPMarkupAutoPtr none(Str(L"None"));
    EXPECT_EQ(nullptr, CXTPMarkupResourceDictionary::FindResource(inner.operator->(), none.operator->()));
    // Undoes the link while both elements are alive; the auto pointers then release the inner
    // element before the outer one.
    inner->SetLogicalParent(nullptr);
}

// Runs the whole path from a relayed mouse message over the context and IsMouseOver to the
// triggers and the resulting values, with the style found through the element's resources.
TEST(MarkupTriggerTest, MouseOverTriggersThroughTheContext)
{
    // The context routes mouse input only for a host window.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PantelloMarkupTriggerHost";
    ::RegisterClassW(&wc);
    // The window is not shown; the messages are handed to the context directly, so it has none of
    // its own to handle.
    HWND hWnd = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(hWnd, FALSE);
    CXTPMarkupBuilder builder(pContext);
    CXTPMarkupBuilder* m_pBuilder = &builder;
    CXTPMarkupDependencyProperty* pCursor = CXTPMarkupInputElement::m_pCursorProperty;
    CXTPMarkupDependencyProperty* pTag = CXTPMarkupFrameworkElement::m_pTagProperty;
    CXTPMarkupDependencyProperty* pOver = CXTPMarkupInputElement::m_pIsMouseOverProperty;
    auto* pStyle = new CXTPMarkupStyle();
    pStyle->GetSetters()->Add(new CXTPMarkupSetter(pCursor, new CXTPMarkupInt(1)));
    auto* pTriggers = new CXTPMarkupTriggerCollection();
    // Both triggers wait for the same condition and set the same property, so the result shows
    // which one wins. The Tag is set by the second one alone.
    auto* pFirst = new CXTPMarkupTrigger(pOver, CXTPMarkupBool::GetTrue());
    pFirst->GetOrCreateSetters()->Add(new CXTPMarkupSetter(pCursor, new CXTPMarkupInt(2)));
    auto* pSecond = new CXTPMarkupTrigger(pOver, CXTPMarkupBool::GetTrue());
    pSecond->GetOrCreateSetters()->Add(new CXTPMarkupSetter(pCursor, new CXTPMarkupInt(3)));
    pSecond->GetOrCreateSetters()->Add(new CXTPMarkupSetter(pTag, Str(L"over")));
    pTriggers->Add(pFirst);
    pTriggers->Add(pSecond);
    pStyle->SetValue(CXTPMarkupStyle::m_pTriggersProperty, pTriggers);

    // A keyless style in the root's resources is the implicit style of the
    // exact type it targets.
    auto* pResources = new CXTPMarkupResourceDictionary();
    CXTPMarkupFrameworkElement::s_pMarkupType->AddRef();
    pStyle->SetValue(CXTPMarkupStyle::m_pTargetTypeProperty, CXTPMarkupFrameworkElement::s_pMarkupType);
    pResources->AddContent(m_pBuilder, pStyle);
    // A style for another type with a value of 50: if the search accepted it for the root, the
    // first step below would read 50 instead of 1.
    auto* pUIStyle = new CXTPMarkupStyle();
    CXTPMarkupUIElement::s_pMarkupType->AddRef();
    pUIStyle->SetValue(CXTPMarkupStyle::m_pTargetTypeProperty, CXTPMarkupUIElement::s_pMarkupType);
    pUIStyle->GetSetters()->Add(new CXTPMarkupSetter(pCursor, new CXTPMarkupInt(50)));
    pResources->AddContent(m_pBuilder, pUIStyle);
    pUIStyle->Release();

    auto* pRoot = static_cast<CXTPMarkupFrameworkElement*>(
        pContext->CreateMarkupObject(CXTPMarkupFrameworkElement::s_pMarkupType));
    pRoot->SetValue(CXTPMarkupInputElement::m_pResourcesProperty, pResources);
    pRoot->SetWidth(100);
    pRoot->SetHeight(100);
    // Finds the implicit style in the element's own resources and seals it. pStyle is kept until
    // here so that its address can be compared.
    pRoot->ApplyStyle();
    EXPECT_EQ(pStyle, pRoot->GetAppliedStyle());
    EXPECT_TRUE(pStyle->IsSealed());
    pStyle->Release();
    // The element needs its place before mouse input: arranged at 0, 0 with 100 by 100, it
    // contains the point 50, 50 that the steps use.
    DAVMarkupMeasureElement(pRoot, 200, 200);
    pRoot->Arrange(CRect(0, 0, 100, 100));

    struct Step
    {
        UINT message;
        int nCursor;
        LPCWSTR lpszTag;
    };
    // The first step sends nothing and reads the plain setter value. The last one repeats the move
    // to show that the triggers can start again after they stopped.
    const Step steps[] = {
        {0, 1, nullptr},
        {WM_MOUSEMOVE, 3, L"over"}, // the later active trigger wins
        {WM_MOUSELEAVE, 1, nullptr},
        {WM_MOUSEMOVE, 3, L"over"},
    };
    for (const Step& step : steps) {
        LRESULT lResult = 0;
        if (step.message != 0)
            DAVMarkupRelayMessage(pRoot, step.message, 0, MAKELPARAM(50, 50), &lResult);
        const int nIndex = static_cast<int>(&step - steps);
        EXPECT_EQ(step.nCursor, IntOf(pRoot->GetValue(pCursor))) << nIndex;
        const auto* pTagText = dynamic_cast<const CXTPMarkupString*>(pRoot->GetTag());
        // EXPECT_STREQ takes two null pointers as equal, so a null text in the table means that
        // the Tag is unset.
        EXPECT_STREQ(step.lpszTag, pTagText != nullptr ? pTagText->GetBuffer() : nullptr) << nIndex;
    }
    // Local values beat trigger values.
    pRoot->SetValue(pCursor, new CXTPMarkupInt(7));
    EXPECT_EQ(7, IntOf(pRoot->GetValue(pCursor)));
    pRoot->SetValue(pCursor, nullptr);
    EXPECT_EQ(3, IntOf(pRoot->GetValue(pCursor)));
    LRESULT lResult = 0;
    DAVMarkupRelayMessage(pRoot, WM_MOUSELEAVE, 0, 0, &lResult);
    EXPECT_EQ(1, IntOf(pRoot->GetValue(pCursor)));
    // Releases in the reverse order of creation: the element, its context, then the window the
    // context was made for.
    DAVMarkupReleaseElement(reinterpret_cast<CXTPMarkupUIElement**>(&pRoot));
    DAVMarkupReleaseContext(&pContext);
    ::DestroyWindow(hWnd);
}

// Sets IsMouseOver directly on a recording element, without a context's mouse handling, to count
// the change notices that two triggers on one property cause.
TEST_F(MarkupStyleTest, TriggerChangesAreToldOnce)
{
    CXTPMarkupDependencyProperty* pCursor = CXTPMarkupInputElement::m_pCursorProperty;
    CXTPMarkupDependencyProperty* pOver = CXTPMarkupInputElement::m_pIsMouseOverProperty;
    auto* pStyle = new CXTPMarkupStyle();
    auto* pTriggers = new CXTPMarkupTriggerCollection();
    for (int nCursor : {2, 3}) {
        auto* pTrigger = new CXTPMarkupTrigger(pOver, CXTPMarkupBool::GetTrue());
        pTrigger->GetOrCreateSetters()->Add(new CXTPMarkupSetter(pCursor, new CXTPMarkupInt(nCursor)));
        pTriggers->Add(pTrigger);
    }
    pStyle->SetValue(CXTPMarkupStyle::m_pTriggersProperty, pTriggers);

    CXTPMarkupAutoPtr element(new CursorWatcher());
    auto* pElement = static_cast<CursorWatcher*>(element.operator->());
    // Setting the style seals it at once, before ApplyStyle is called.
    pElement->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    EXPECT_TRUE(pStyle->IsSealed());
    pElement->ApplyStyle(); // nothing holds yet
    EXPECT_TRUE(pElement->m_changes.empty());

    // Both triggers start and stop together: one change each way, from the
    // value before to the value after (the later trigger's).
    pElement->SetValue(pOver, CXTPMarkupBool::GetTrue());
    pElement->SetValue(pOver, nullptr);
    // The -1 stands for no value. The 2 of the first trigger must not appear, not even as a step
    // on the way to 3 or back.
    const std::vector<std::pair<int, int>> expected = {{-1, 3}, {3, -1}};
    EXPECT_EQ(expected, pElement->m_changes);
    EXPECT_EQ(-1, IntOf(pElement->GetValue(pCursor)));

    // Evaluating every trigger again (as a new style does) counts none twice.
    pElement->SetValue(pOver, CXTPMarkupBool::GetTrue());
    // Evaluates the triggers while they are already active. If each were counted a second time,
    // one stop would not undo two starts, and the cursor would remain 3 below.
    pElement->ApplyStyle();
    pElement->SetValue(pOver, nullptr);
    EXPECT_EQ(-1, IntOf(pElement->GetValue(pCursor)));
}
