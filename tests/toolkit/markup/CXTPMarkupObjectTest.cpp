/*
 * Checks the object model beneath the markup elements: the property store with its defaults,
 * inheritance and change notices, reference counts, text conversions, collections and access
 * through IDispatch. A new object starts with one reference that belongs to its creator. SetValue,
 * Add, Insert and AddChild take that reference over, while AddContent adds its own, so a test that
 * looks at an object after handing it over calls AddRef first. The tests use Level, an inherited
 * property with default 5, and Plain, which is not inherited. SetUp initialises the markup types,
 * on whose static type and property pointers the tests depend.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/classlib/CException.h"
#include "platform/classlib/COleException.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupCollection.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupProperties.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

class MarkupObjectTest : public ::testing::Test
{
protected:
    // Runs before every test in the same process, so InitAllMarkupTypes has to tolerate being
    // called again.
    void SetUp() override { InitAllMarkupTypes(); }

    // A new node (one reference, the test's).
    static TestMarkupNode* NewNode() { return new TestMarkupNode(); }
    // Returns the effective level: the node's own value, else an inherited one, else the default
    // 5. GetValue is not null for this property, so the result can be dereferenced.
    static int Level(const CXTPMarkupObject* pObject)
    {
        return *static_cast<const CXTPMarkupInt*>(pObject->GetValue(TestMarkupNode::m_pLevelProperty));
    }
};

// The message of a builder exception thrown by fn, or "" when none is thrown.
template <class Fn>
std::wstring BuildErrorOf(Fn fn)
{
    try {
        // fn is expected to throw synchronously; an exception of another type passes through to
        // the test framework.
        fn();
    } catch (CXTPMarkupBuilderException* pException) {
        WCHAR szMessage[256] = {};
        // The text is copied out before Delete, because the exception object owns it and is gone
        // afterwards.
        pException->GetErrorMessage(szMessage, 256);
        // These exceptions are thrown as pointers, so the handler that ends their journey has to
        // delete them.
        pException->Delete();
        return szMessage;
    }
    return L"";
}

// An IDispatch of nobody's command target.
class ForeignDispatch : public IDispatch
{
public:
    virtual ~ForeignDispatch() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Answers for the two basic interfaces only, so nothing can recognise the object as one of
        // the toolkit's own.
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = this;
            // No AddRef is needed before returning, as the count is fixed.
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the test's stack. A constant count keeps it from ever deleting itself.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Neither names nor calls are supported; the object serves only to be identified and refused.
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

} // namespace

// A change is counted when the effective value differs before and after, not whenever the store is
// written.
TEST_F(MarkupObjectTest, SetValueNotifiesOnlyRealChanges)
{
    struct Case
    {
        const char* name;
        int nBefore; // -1: no own value
        int nSet; // -1: null
        int nExpectedChanges;
        int nExpectedLevel;
    };
    // Setting 5 on a node without its own value gives no notice, because the default was 5
    // already. Removing an own 7 gives one, because the level falls back from 7 to 5.
    const Case cases[] = {
        {"new value", -1, 7, 1, 7}, {"equal to the default", -1, 5, 0, 5},     {"equal to the own value", 7, 7, 0, 7},
        {"removed", 7, -1, 1, 5},   {"null on an empty object", -1, -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMarkupNode* pNode = NewNode();
        if (c.nBefore >= 0)
            pNode->SetValue(TestMarkupNode::m_pLevelProperty, new CXTPMarkupInt(c.nBefore));
        // Storing nBefore counts as a change itself, so the counter starts again here.
        pNode->m_nChanges = 0;
        pNode->SetValue(TestMarkupNode::m_pLevelProperty, c.nSet >= 0 ? new CXTPMarkupInt(c.nSet) : nullptr);
        EXPECT_EQ(c.nExpectedChanges, pNode->m_nChanges);
        EXPECT_EQ(c.nExpectedLevel, Level(pNode));
        // Removing a value from an object that has none must not create a property store.
        if (c.nBefore < 0 && c.nSet < 0) {
            EXPECT_EQ(nullptr, pNode->GetProperties());
        }
        pNode->Release();
    }
}

// A value of the wrong type is refused without an error, yet SetValue still consumes the reference
// it was given. A caller that released the value after a refusal would release it twice.
TEST_F(MarkupObjectTest, WrongTypeChangesNothingAndDropsTheReference)
{
    TestMarkupNode* pNode = NewNode();
    auto* pText = new CXTPMarkupString(L"7");
    // With this second reference the text survives the refusal and its count can be read: 2 before
    // the call, 1 after it.
    pText->AddRef();
    pNode->SetValue(TestMarkupNode::m_pLevelProperty, pText);
    EXPECT_EQ(1, pText->GetRefCount());
    EXPECT_EQ(0, pNode->m_nChanges);
    EXPECT_EQ(nullptr, pNode->GetProperties());
    pText->Release();
    pNode->Release();
}

// A new value at the root has to travel down through objects that do not know the property.
TEST_F(MarkupObjectTest, InheritedChangesReachEveryDescendantOfTheOwnerType)
{
    // root > other > (leaf, leafWithOwn)
    TestMarkupNode* pRoot = NewNode();
    // Not a node, so Level does not belong to its type: it is not told of the change itself but
    // must still pass it on to its children.
    auto* pOther = new TestMarkupOther();
    TestMarkupNode* pLeaf = NewNode();
    TestMarkupNode* pLeafWithOwn = NewNode();
    // An own value hides the inherited one, so this leaf keeps 9 whatever the root is set to.
    pLeafWithOwn->SetValue(TestMarkupNode::m_pLevelProperty, new CXTPMarkupInt(9));
    pOther->AddChild(pLeaf);
    pOther->AddChild(pLeafWithOwn);
    pRoot->AddChild(pOther);
    // Storing the 9 above has already been counted, here and in the static callback counter, so
    // both are cleared before the change under test.
    pLeafWithOwn->m_nChanges = 0;
    TestMarkupNode::s_nCallbackChanges = 0;

    pRoot->SetValue(TestMarkupNode::m_pLevelProperty, new CXTPMarkupInt(3));
    EXPECT_EQ(1, pRoot->m_nChanges);
    EXPECT_EQ(0, pOther->m_nChanges);
    EXPECT_EQ(1, pLeaf->m_nChanges);
    // A descendant with its own value is told as well, although its level does not change.
    EXPECT_EQ(1, pLeafWithOwn->m_nChanges);
    // Root and the two leaves make three calls; the object in between adds none.
    EXPECT_EQ(3, TestMarkupNode::s_nCallbackChanges);
    EXPECT_EQ(3, Level(pLeaf));
    EXPECT_EQ(9, Level(pLeafWithOwn));
    // The lookup returns the object that holds the value, not the value: the root for the plain
    // leaf, the leaf itself where it has its own, and null for Plain, which is set nowhere.
    EXPECT_EQ(pRoot, pLeaf->LookupValueOrInherited(TestMarkupNode::m_pLevelProperty));
    EXPECT_EQ(pLeafWithOwn, pLeafWithOwn->LookupValueOrInherited(TestMarkupNode::m_pLevelProperty));
    EXPECT_EQ(nullptr, pLeaf->LookupValueOrInherited(TestMarkupNode::m_pPlainProperty));
    // Frees the whole tree, since each parent took over the references of its children.
    pRoot->Release();
}

TEST_F(MarkupObjectTest, OldValueLivesUntilTheChangeIsTold)
{
    // The callback reads the old value after the store dropped it.
    TestMarkupNode* pNode = NewNode();
    auto* pOld = new CXTPMarkupInt(11);
    pNode->SetValue(TestMarkupNode::m_pLevelProperty, pOld);
    // One reference is the store's and this one is the test's, which gives the 2 expected next and
    // allows reading pOld after it was replaced.
    pOld->AddRef();
    EXPECT_EQ(2, pOld->GetRefCount());
    pNode->SetValue(TestMarkupNode::m_pLevelProperty, new CXTPMarkupInt(12));
    EXPECT_EQ(1, pOld->GetRefCount());
    // A value that leaves the store also loses its logical parent, so it does not keep pointing to
    // a node that may be gone.
    EXPECT_EQ(nullptr, pOld->GetLogicalParent());
    pOld->Release();
    pNode->Release();
}

// Copying a store shares the value objects and does not clone them, so only their reference counts
// change.
TEST_F(MarkupObjectTest, StoreCopiesAndParents)
{
    TestMarkupNode* pFirst = NewNode();
    TestMarkupNode* pSecond = NewNode();
    auto* pValue = new CXTPMarkupInt(4);
    pFirst->SetValue(TestMarkupNode::m_pPlainProperty, pValue);
    // Storing a value makes the node its logical parent.
    EXPECT_EQ(pFirst, pValue->GetLogicalParent());
    pSecond->SetValue(TestMarkupNode::m_pLevelProperty, new CXTPMarkupInt(8));

    // The source has no Level, so the copy leaves the target's own 8 alone. It adds Plain, which
    // is why the value now has two owners.
    pSecond->GetProperties()->CopyFrom(pFirst->GetProperties());
    EXPECT_EQ(2, pValue->GetRefCount());
    EXPECT_EQ(8, Level(pSecond));
    // Copying a store onto itself must neither release nor add references.
    pSecond->GetProperties()->CopyFrom(pSecond->GetProperties());
    EXPECT_EQ(2, pValue->GetRefCount());
    pSecond->Release();
    // The second node gave back only its share; the first still holds the value.
    EXPECT_EQ(1, pValue->GetRefCount());
    pFirst->Release();
}

// Slots are addressed by the property's index. A store created earlier can therefore meet an index
// beyond its end, which has to be handled both on reading and on writing.
TEST_F(MarkupObjectTest, PropertyRegisteredAfterTheStoreGrowsIt)
{
    TestMarkupNode* pNode = NewNode();
    pNode->SetValue(TestMarkupNode::m_pPlainProperty, new CXTPMarkupInt(1));
    // Taken before the late registration, as the size that the new index has to reach or exceed.
    const int nSlots = pNode->GetProperties()->GetSlotCount();
    static LPCWSTR const lpszName = L"LateProperty";
    CXTPMarkupDependencyProperty* pLate =
        CXTPMarkupDependencyProperty::Register(lpszName, CXTPMarkupInt::s_pMarkupType, TestMarkupNode::s_pMarkupType);
    EXPECT_GE(pLate->GetIndex(), nSlots);
    // Reading a slot that does not exist yet gives null, as the property was registered without a
    // default.
    EXPECT_EQ(nullptr, pNode->GetValue(pLate));
    // Writing is what enlarges the store, and the values already in it must come through, as the
    // last check shows for Plain.
    pNode->SetValue(pLate, new CXTPMarkupInt(2));
    EXPECT_EQ(2, *static_cast<CXTPMarkupInt*>(pNode->GetValue(pLate)));
    EXPECT_EQ(1, *static_cast<CXTPMarkupInt*>(pNode->GetValue(TestMarkupNode::m_pPlainProperty)));
    pNode->Release();
}

TEST_F(MarkupObjectTest, ColourTexts)
{
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bParses;
        // Held as 0xAABBGGRR: the alpha byte on top of a COLORREF, whose lowest byte is red. The
        // texts give alpha, red, green and blue in that order.
        COLORREF clr;
    };
    // "#00ff7f" has red 00, green FF and blue 7F and becomes 0xFF7FFF00, with full alpha because
    // only six digits were given. Exactly six or eight digits are accepted, so the three-digit
    // form fails, and names have to match as a whole, in any case.
    const Case cases[] = {
        {L"#FF0000", TRUE, 0xFF0000FF},
        {L"#80FF0000", TRUE, 0x800000FF},
        {L"#00ff7f", TRUE, 0xFF7FFF00},
        {L"Red", TRUE, 0xFF0000FF},
        {L"navy", TRUE, 0xFF800000},
        {L"Tan", TRUE, 0xFF8CB4D2},
        {L"Transparent", TRUE, 0x00FFFFFF},
        {L"LightGoldenrodYellow", TRUE, 0xFFD2FAFA},
        {L"#F00", FALSE, 0},
        {L"#FF00000", FALSE, 0},
        {L"#GG0000", FALSE, 0},
        {L"Red1", FALSE, 0},
        {L"1Red", FALSE, 0},
        {L"", FALSE, 0},
        {L"grey", FALSE, 0},
        {L"#", FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << static_cast<int>(wcslen(c.lpszText)));
        // A start value that no row expects, so a parse that reports success without writing the
        // colour is noticed.
        COLORREF clr = 0x12345678;
        EXPECT_EQ(c.bParses, CXTPMarkupColor::Parse(c.lpszText, &clr)) << static_cast<const void*>(c.lpszText);
        if (c.bParses) {
            EXPECT_EQ(c.clr, clr);
        }

        // The same text also goes through the object conversion, which has to agree with Parse on
        // both success and value.
        CXTPMarkupColor prototype;
        CXTPMarkupString text(c.lpszText);
        // The pointer takes over the reference that ConvertFrom returns and releases it at the end
        // of each round.
        CXTPMarkupAutoPtr converted(prototype.ConvertFrom(nullptr, &text));
        EXPECT_EQ(c.bParses, converted != nullptr);
        if (converted != nullptr) {
            EXPECT_EQ(c.clr, static_cast<CXTPMarkupColor*>(static_cast<CXTPMarkupObject*>(converted))->GetARGB());
        }
    }
    // The one-argument constructor adds full alpha. The two-argument one replaces the top byte, so
    // the FF already in the colour gives way to 80.
    EXPECT_EQ(0xFF030201u, CXTPMarkupColor(RGB(1, 2, 3)).GetARGB());
    EXPECT_EQ(0x80030201u, CXTPMarkupColor(0x80, 0xFF000000 | RGB(1, 2, 3)).GetARGB());
}

TEST_F(MarkupObjectTest, ColourContentAndItsBuildError)
{
    CXTPMarkupColor color;
    CXTPMarkupString red(L"Red");
    // Content text is converted and the result is written into this same object.
    color.AddContent(nullptr, &red);
    EXPECT_EQ(0xFF0000FFu, color.GetARGB());
    // Two different failures follow: a string that names no colour is quoted in the message, while
    // an object that is no string at all is refused by type.
    CXTPMarkupString bad(L"Reddish");
    EXPECT_EQ(L"Cannot convert the string 'Reddish' into a 'CXTPMarkupColor' object",
              BuildErrorOf([&] { color.AddContent(nullptr, &bad); }));
    CXTPMarkupInt number(3);
    EXPECT_EQ(L"Cannot add content to an object of type 'CXTPMarkupColor'",
              BuildErrorOf([&] { color.AddContent(nullptr, &number); }));
}

TEST_F(MarkupObjectTest, NumberListTexts)
{
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bParses;
        std::vector<float> values;
    };
    // Numbers are separated by a comma or by spaces, and several spaces count as one separator.
    // Two commas in a row fail because a number is missing between them. Exponents and a leading
    // plus are refused, but an empty text is a valid list without numbers.
    const Case cases[] = {
        {L"1, 2.5,3", TRUE, {1.0f, 2.5f, 3.0f}},
        {L"-0.5", TRUE, {-0.5f}},
        {L"", TRUE, {}},
        {L"4 5  6", TRUE, {4.0f, 5.0f, 6.0f}},
        {L"1,,2", FALSE, {}},
        {L"1e3", FALSE, {}},
        {L"+1", FALSE, {}},
        {L"1.2.3", FALSE, {}},
        {L"-", FALSE, {}},
    };
    for (const Case& c : cases) {
        CXTPMarkupDoubleCollection::CDoubleArray arr;
        ASSERT_EQ(c.bParses, CXTPMarkupDoubleCollection::ParseNumberList(c.lpszText, arr))
            << static_cast<int>(&c - cases);
        // What a failed parse leaves in the array is not checked.
        if (!c.bParses)
            continue;
        ASSERT_EQ(static_cast<INT_PTR>(c.values.size()), arr.GetSize());
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_FLOAT_EQ(c.values[i], arr[static_cast<INT_PTR>(i)]);
    }
    CXTPMarkupDoubleCollection::CDoubleArray arr;
    // Null is refused, unlike the empty text above.
    EXPECT_FALSE(CXTPMarkupDoubleCollection::ParseNumberList(nullptr, arr));

    // A long list.
    std::wstring strLong;
    // The separator alternates between space and comma. The last index, 9999, is odd, so the text
    // ends with a comma, which is accepted and adds no number.
    for (int i = 0; i < 10000; ++i)
        strLong += std::to_wstring(i % 100) + (i % 2 ? L"," : L" ");
    EXPECT_TRUE(CXTPMarkupDoubleCollection::ParseNumberList(strLong.c_str(), arr));
    EXPECT_EQ(10000, arr.GetSize());
    // The last number is 9999 % 100 = 99.
    EXPECT_FLOAT_EQ(99.0f, arr[9999]);
}

// The three conversions differ in strictness: Bool takes only the words true and false in any
// case, Int takes whatever leading number it finds, and Double wants the whole text to be a
// number.
TEST_F(MarkupObjectTest, BoolIntAndDoubleTexts)
{
    struct Case
    {
        LPCWSTR lpszText;
        int nBool; // -1: no conversion
        int nInt;
        BOOL bDouble;
        double dDouble;
    };
    // "-12px" gives -12 as an integer but no double. "1e3" gives 1 as an integer, which stops at
    // the letter, and is refused as a double. " 2.5 " is cut to 2 as an integer and is valid as a
    // double, since spaces around the number are allowed.
    const Case cases[] = {
        {L"true", 1, 0, FALSE, 0},    {L"TRUE", 1, 0, FALSE, 0}, {L"False", 0, 0, FALSE, 0},
        {L"1", -1, 1, TRUE, 1.0},     {L"yes", -1, 0, FALSE, 0}, {L"-12px", -1, -12, FALSE, 0},
        {L" 2.5 ", -1, 2, TRUE, 2.5}, {L"+4", -1, 4, TRUE, 4.0}, {L"1e3", -1, 1, FALSE, 0},
        {L"", -1, 0, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        CXTPMarkupString text(c.lpszText);
        CXTPMarkupAutoPtr b(CXTPMarkupBool().ConvertFrom(nullptr, &text));
        EXPECT_EQ(c.nBool >= 0, b != nullptr);
        if (b != nullptr) {
            EXPECT_EQ(c.nBool, static_cast<CXTPMarkupBool*>(static_cast<CXTPMarkupObject*>(b))->GetValue());
        }
        CXTPMarkupAutoPtr n(CXTPMarkupInt().ConvertFrom(nullptr, &text));
        // The integer conversion returns an object for every text, with 0 where no digits lead.
        // The check is fatal because the next line dereferences the result.
        ASSERT_NE(nullptr, static_cast<CXTPMarkupObject*>(n));
        EXPECT_EQ(c.nInt, static_cast<CXTPMarkupInt*>(static_cast<CXTPMarkupObject*>(n))->GetValue());
        CXTPMarkupAutoPtr d(CXTPMarkupDouble().ConvertFrom(nullptr, &text));
        EXPECT_EQ(c.bDouble, d != nullptr);
        if (d != nullptr) {
            EXPECT_DOUBLE_EQ(c.dDouble, static_cast<CXTPMarkupDouble*>(static_cast<CXTPMarkupObject*>(d))->GetValue());
        }
    }
    // Equality compares the values and takes no shortcut for the same object, so a NaN is not
    // equal even to itself.
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    CXTPMarkupDouble nan1(dNaN);
    EXPECT_FALSE(nan1.IsEqual(&nan1));
    EXPECT_TRUE(CXTPMarkupDouble(2.0).IsEqual(CXTPMarkupAutoPtr(new CXTPMarkupDouble(2.0))));
    // The types have to agree too: an integer 2 is not an enum 2. The temporary pointer frees the
    // right-hand object.
    EXPECT_FALSE(CXTPMarkupInt(2).IsEqual(CXTPMarkupAutoPtr(new CXTPMarkupEnum(2))));
}

TEST_F(MarkupObjectTest, SharedBoolAndEnumObjectsCountTheirReferences)
{
    CXTPMarkupBool* pTrue = CXTPMarkupBool::GetTrue();
    // Already includes the reference that GetTrue has just added for pTrue.
    const LONG nBefore = pTrue->GetRefCount();
    // Any number but 0 gives the shared true object, with another reference for the caller.
    CXTPMarkupBool* pAgain = CXTPMarkupBool::FromInt(7);
    EXPECT_EQ(pTrue, pAgain);
    EXPECT_EQ(nBefore + 1, pTrue->GetRefCount());
    // GetFalse adds a reference as well, which the temporary pointer gives back.
    EXPECT_NE(pTrue, CXTPMarkupAutoPtr(CXTPMarkupBool::GetFalse()));
    EXPECT_EQ(1u, pTrue->HashValue());
    pAgain->Release();
    pTrue->Release();
    // Both references taken here are returned, which leaves one less than nBefore. The object
    // itself stays alive because it is shared.
    EXPECT_EQ(nBefore - 1, pTrue->GetRefCount());

    // Enum objects are cached by number: 42 twice gives one object, 43 another.
    CXTPMarkupEnum* pEnum = CXTPMarkupEnum::FromInt(42);
    CXTPMarkupEnum* pSame = CXTPMarkupEnum::FromInt(42);
    EXPECT_EQ(pEnum, pSame);
    EXPECT_EQ(3, pEnum->GetRefCount()); // the cache's and ours
    CXTPMarkupAutoPtr other(CXTPMarkupEnum::FromInt(43));
    EXPECT_NE(pEnum, other);
    pSame->Release();
    pEnum->Release();
    // Reading the count after our last release is valid only because the cache still holds the
    // object.
    EXPECT_EQ(1, pEnum->GetRefCount());

    // A shared value stored in a node and taken out again.
    TestMarkupNode* pNode = NewNode();
    CXTPMarkupBool* pShared = CXTPMarkupBool::GetTrue();
    const LONG nShared = pShared->GetRefCount();
    static LPCWSTR const lpszFlag = L"Flag";
    CXTPMarkupDependencyProperty* pFlag =
        CXTPMarkupDependencyProperty::Register(lpszFlag, CXTPMarkupBool::s_pMarkupType, TestMarkupNode::s_pMarkupType);
    // The store takes over the reference that GetTrue adds, so the count rises by exactly one and
    // falls again when the node is released.
    pNode->SetValue(pFlag, CXTPMarkupBool::GetTrue());
    EXPECT_EQ(nShared + 1, pShared->GetRefCount());
    pNode->Release();
    EXPECT_EQ(nShared, pShared->GetRefCount());
    pShared->Release();
}

TEST_F(MarkupObjectTest, CollectionsKeepOneReferencePerItem)
{
    auto* pCollection = new CXTPMarkupCollection(CXTPMarkupInt::s_pMarkupType);
    auto* pFirst = new CXTPMarkupInt(1);
    auto* pSecond = new CXTPMarkupInt(2);
    // Extra references for the test, so that both items can be examined after the collection has
    // let them go.
    pFirst->AddRef();
    pSecond->AddRef();
    pCollection->Add(pFirst);
    // Inserting at 0 moves the first item back, so the order is now pSecond, pFirst.
    pCollection->Insert(0, pSecond);
    pCollection->Insert(-5, new CXTPMarkupString(L"not an int")); // ignored
    pCollection->Add(nullptr);
    ASSERT_EQ(2, pCollection->GetCount());
    EXPECT_EQ(pSecond, pCollection->GetItem(0));
    EXPECT_EQ(pCollection, pFirst->GetLogicalParent());
    // One reference for the collection and one for the test: Add took over the original and added
    // none.
    EXPECT_EQ(2, pFirst->GetRefCount());
    EXPECT_TRUE(pCollection->HasContent());
    EXPECT_EQ(2, pCollection->GetChildCount());
    // The exception is a pointer that has to be deleted, which EXPECT_THROW would not do. The
    // inner handler deletes it and throws an int, which is the type the macro waits for.
    EXPECT_THROW(
        {
            try {
                // Valid indexes are 0 and 1, so the count itself is already out of range here,
                // whereas RemoveAt accepts it and does nothing.
                pCollection->GetChild(2);
            } catch (CInvalidArgException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);

    pCollection->RemoveAt(2); // at the count: nothing
    EXPECT_EQ(2, pCollection->GetCount());
    EXPECT_THROW(
        {
            try {
                // Below 0 RemoveAt throws, unlike at the count.
                pCollection->RemoveAt(-1);
            } catch (CInvalidArgException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    // Index 0 is pSecond. Its removal drops the collection's reference and clears the logical
    // parent.
    pCollection->RemoveAt(0);
    EXPECT_EQ(1, pSecond->GetRefCount());
    EXPECT_EQ(nullptr, pSecond->GetLogicalParent());

    // AddContent reports an item of the wrong type with an exception, where Add and Insert
    // silently ignore it.
    CXTPMarkupString text(L"x");
    EXPECT_EQ(
        L"'CXTPMarkupString' object cannot be added to 'CXTPMarkupCollection'. Object cannot be converted to "
        L"type 'CXTPMarkupInt'",
        BuildErrorOf([&] { pCollection->AddContent(nullptr, &text); }));
    pCollection->AddContent(nullptr, pSecond); // adds a reference
    EXPECT_EQ(2, pSecond->GetRefCount());
    // Both items go back to the test's single reference, which the releases at the end give up.
    pCollection->RemoveAll();
    EXPECT_EQ(0, pCollection->GetCount());
    EXPECT_FALSE(pCollection->HasContent());
    EXPECT_EQ(1, pFirst->GetRefCount());
    EXPECT_EQ(1, pSecond->GetRefCount());
    pCollection->Release();
    pFirst->Release();
    pSecond->Release();
}

TEST_F(MarkupObjectTest, AutoPtrAndRelease)
{
    auto* pFirst = new CXTPMarkupInt(1);
    pFirst->AddRef();
    {
        // Construction takes the reference over and does not add one, so the count stays at 2.
        CXTPMarkupAutoPtr ptr(pFirst);
        EXPECT_EQ(2, pFirst->GetRefCount());
        // Assignment releases the first object and takes over the new one, which is then freed at
        // the end of the block.
        ptr = new CXTPMarkupInt(2);
        EXPECT_EQ(1, pFirst->GetRefCount());
    }
    EXPECT_EQ(1, pFirst->GetRefCount());
    pFirst->Release();

    // Release at 0 does nothing: the stack object stays intact.
    CXTPMarkupInt onStack(3);
    // The count starts at 1 and goes to 2, and Release returns what is left, 1. An object on the
    // stack must never see its last reference released.
    onStack.AddRef();
    EXPECT_EQ(1u, onStack.Release());
}

// Two objects bear the same name, so the result shows the order of the search: the whole subtree
// of pChild comes before pSecondChild, although the latter is nearer to the root.
TEST_F(MarkupObjectTest, FindNameSearchesDepthFirst)
{
    TestMarkupNode* pRoot = NewNode();
    TestMarkupNode* pChild = NewNode();
    TestMarkupNode* pGrandChild = NewNode();
    TestMarkupNode* pSecondChild = NewNode();
    pGrandChild->SetValue(CXTPMarkupObject::m_pNameProperty, new CXTPMarkupString(L"target"));
    pSecondChild->SetValue(CXTPMarkupObject::m_pNameProperty, new CXTPMarkupString(L"target"));
    pChild->AddChild(pGrandChild);
    pRoot->AddChild(pChild);
    pRoot->AddChild(pSecondChild);
    EXPECT_EQ(pGrandChild, pRoot->FindName(L"target"));
    // Names are compared with case, and a null name finds nothing.
    EXPECT_EQ(nullptr, pRoot->FindName(L"Target"));
    EXPECT_EQ(nullptr, pRoot->FindName(nullptr));
    pRoot->SetTagText(L"Border");
    EXPECT_STREQ(L"Border", pRoot->GetTagText());
    pRoot->Release();
}

// Goes through the raw IDispatch functions, so the ids, the argument order, the result types and
// the error codes are all visible.
TEST_F(MarkupObjectTest, DoubleCollectionThroughIDispatch)
{
    auto* pNumbers = new CXTPMarkupDoubleCollection();
    IDispatch* pDispatch = pNumbers->GetIDispatch(FALSE);
    ASSERT_NE(nullptr, pDispatch);

    // A failed lookup is recorded but does not stop the test; the caller then gets DISPID_UNKNOWN.
    auto dispid = [&](LPCWSTR lpszName) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR name = const_cast<LPOLESTR>(lpszName);
        EXPECT_EQ(S_OK, pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << static_cast<const void*>(lpszName);
        return id;
    };
    auto call = [&](LPCWSTR lpszName, WORD wFlags, std::vector<VARIANT> args, VARIANT* pResult,
                    EXCEPINFO* pExcep = nullptr) {
        // DISPPARAMS holds the arguments last to first. The vector is passed by value, so only the
        // copy is reversed.
        std::reverse(args.begin(), args.end());
        DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        return pDispatch->Invoke(dispid(lpszName), IID_NULL, 0, wFlags, &params, pResult, pExcep, nullptr);
    };
    auto number = [](double d) {
        VARIANT v;
        v.vt = VT_R8;
        v.dblVal = d;
        return v;
    };
    auto index = [](int n) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    };

    // Names ignore case. Id 0 is DISPID_VALUE, which makes Item the default member that a script
    // reaches by indexing the object.
    EXPECT_EQ(0, dispid(L"item"));
    EXPECT_EQ(1, dispid(L"Count"));
    EXPECT_EQ(2, dispid(L"Add"));
    EXPECT_EQ(4, dispid(L"Clear"));
    EXPECT_EQ(5, dispid(L"RemoveAt"));
    LPOLESTR unknown = const_cast<LPOLESTR>(L"Push");
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, pDispatch->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id));

    VARIANT result;
    ::VariantInit(&result);
    for (double d : {1.5, 2.0, 3.25})
        EXPECT_EQ(S_OK, call(L"Add", DISPATCH_METHOD, {number(d)}, nullptr));
    EXPECT_EQ(S_OK, call(L"Count", DISPATCH_PROPERTYGET, {}, &result));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(3, result.lVal);
    // Both flags are passed, as automation clients do when their syntax cannot tell a method call
    // from an indexed property read.
    EXPECT_EQ(S_OK, call(L"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {index(2)}, &result));
    EXPECT_EQ(VT_R8, result.vt);
    EXPECT_DOUBLE_EQ(3.25, result.dblVal);
    EXPECT_EQ(S_OK, call(L"RemoveAt", DISPATCH_METHOD, {index(0)}, nullptr));
    // Removing 1.5 moves 2.0 to the front. The items are stored as float, though Item returns them
    // as VT_R8.
    EXPECT_FLOAT_EQ(2.0f, pNumbers->GetItems()[0]);

    EXCEPINFO excep = {};
    // An exception inside the member does not cross the COM boundary: Invoke returns
    // DISP_E_EXCEPTION and puts the real code in scode. The caller owns the description string and
    // has to free it.
    EXPECT_EQ(DISP_E_EXCEPTION, call(L"Item", DISPATCH_METHOD, {index(5)}, &result, &excep));
    EXPECT_EQ(E_INVALIDARG, excep.scode);
    ::SysFreeString(excep.bstrDescription);
    // Cleared so that the string freed above cannot be freed a second time.
    excep = EXCEPINFO{};
    EXPECT_EQ(DISP_E_EXCEPTION, call(L"RemoveAt", DISPATCH_METHOD, {index(-1)}, nullptr, &excep));
    EXPECT_EQ(E_INVALIDARG, excep.scode);
    ::SysFreeString(excep.bstrDescription);
    // A missing argument is reported by the return value of Invoke, without any exception
    // information.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, call(L"Add", DISPATCH_METHOD, {}, nullptr));

    EXPECT_EQ(S_OK, call(L"Clear", DISPATCH_METHOD, {}, nullptr));
    EXPECT_EQ(0, pNumbers->GetCount());
    // The calls left no reference behind.
    EXPECT_EQ(1, pNumbers->GetRefCount());
    pNumbers->Release();
}

// Finds the markup object behind an IDispatch. The second argument decides whether the caller
// receives a reference of its own; null is accepted and gives null.
TEST_F(MarkupObjectTest, MarkupObjectFromDispatch)
{
    auto* pValue = new CXTPMarkupInt(1);
    EXPECT_EQ(nullptr, MarkupObjectFromDispatch(nullptr, TRUE));
    EXPECT_EQ(pValue, MarkupObjectFromDispatch(pValue->GetIDispatch(FALSE), FALSE));
    EXPECT_EQ(1, pValue->GetRefCount());
    EXPECT_EQ(pValue, MarkupObjectFromDispatch(pValue->GetIDispatch(FALSE), TRUE));
    // TRUE added a reference, which is why pValue is released twice in this test.
    EXPECT_EQ(2, pValue->GetRefCount());
    pValue->Release();

    // A command target that is no markup object, then a foreign IDispatch.
    auto* pTarget = new CXTPCmdTarget();
    // A plain command target has to switch automation on before it can give out an IDispatch.
    pTarget->EnableAutomation();
    ForeignDispatch foreign;
    for (IDispatch* pDispatch : {pTarget->GetIDispatch(FALSE), static_cast<IDispatch*>(&foreign)}) {
        // Starts as S_OK, so the check below also fails when nothing is thrown.
        SCODE sc = S_OK;
        try {
            MarkupObjectFromDispatch(pDispatch, TRUE);
        } catch (COleException* pException) {
            // The code is copied before the exception is deleted.
            sc = pException->m_sc;
            pException->Delete();
        }
        EXPECT_EQ(E_INVALIDARG, sc);
    }
    pTarget->InternalRelease();
    pValue->Release();
}
