/*
 * Exercises the registries of markup types and dependency properties: lookup by tag and by name,
 * derivation, one-time initialisation, owners, store indexes and the conversion of a tag to its
 * type. The fixture initialises the types before each test, since the static type and property
 * pointers are used throughout. Nothing registered here is taken back, so a property or owner
 * added by one test is still there for the tests that run after it in the same process.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupRegisteredTypes.h"
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

namespace {

class MarkupTypeTest : public ::testing::Test
{
protected:
    // This runs again for each test of the fixture, so repeating it has to be harmless;
    // StaticInitialisersRunBaseFirstAndOnce checks that.
    void SetUp() override { InitAllMarkupTypes(); }
};

} // namespace

TEST_F(MarkupTypeTest, RegisteredTagsAndClasses)
{
    struct Case
    {
        LPCWSTR lpszTag;
        CXTPMarkupType* pType;
    };
    // Tags match by exact case, and a class name is not a tag. Unknown, empty and null tags all
    // give null.
    const Case cases[] = {
        {L"Color", CXTPMarkupColor::s_pMarkupType},
        {L"DoubleCollection", CXTPMarkupDoubleCollection::s_pMarkupType},
        {L"TestNode", TestMarkupNode::s_pMarkupType},
        {L"Style", CXTPMarkupStyle::s_pMarkupType},
        {L"Setter", CXTPMarkupSetter::s_pMarkupType},
        {L"Trigger", CXTPMarkupTrigger::s_pMarkupType},
        {L"ResourceDictionary", CXTPMarkupResourceDictionary::s_pMarkupType},
        {L"FrameworkElement", CXTPMarkupFrameworkElement::s_pMarkupType},
        {L"FrameworkContentElement", CXTPMarkupFrameworkContentElement::s_pMarkupType},
        {L"color", nullptr},
        {L"CXTPMarkupColor", nullptr},
        {L"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pType, CXTPMarkupType::LookupTag(c.lpszTag)) << static_cast<int>(&c - cases);

    // Every type of the table is in the list of all types.
    const int nCount = CXTPMarkupRegisteredTypes::EnsureLinked();
    // The size of the table is fixed here, so adding or removing a registered type means changing
    // this number as well.
    EXPECT_EQ(96, nCount);
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupType* pRegistered = CXTPMarkupRegisteredTypes::GetAt(i);
        ASSERT_NE(nullptr, pRegistered);
        // The list of types is linked and has no index, so it is walked in full for each table
        // entry; the flag stays set once the entry has been met.
        BOOL bListed = FALSE;
        for (CXTPMarkupType* pType = CXTPMarkupType::GetFirstType(); pType != nullptr; pType = pType->GetNextType())
            bListed = bListed || pType == pRegistered;
        EXPECT_TRUE(bListed) << static_cast<const void*>(pRegistered->GetClassName());
        EXPECT_TRUE(pRegistered->IsStaticInitialized());
    }
    // The class name is the full C++ name, while the tag of the same type is the shorter "Color".
    EXPECT_STREQ(L"CXTPMarkupColor", CXTPMarkupColor::s_pMarkupType->GetClassName());
    // Type objects are markup objects themselves, and their own type is that of CXTPMarkupType.
    EXPECT_EQ(CXTPMarkupType::s_pMarkupType, CXTPMarkupColor::s_pMarkupType->GetType());
}

TEST_F(MarkupTypeTest, DerivationAndKinds)
{
    // A type counts as derived from itself. The relation does not hold from base to derived, and a
    // null type is derived from nothing.
    EXPECT_TRUE(CXTPMarkupType::IsDerivedFrom(TestMarkupDerived::s_pMarkupType, TestMarkupDerived::s_pMarkupType));
    EXPECT_TRUE(CXTPMarkupType::IsDerivedFrom(TestMarkupDerived::s_pMarkupType, CXTPMarkupObject::s_pMarkupType));
    EXPECT_FALSE(CXTPMarkupType::IsDerivedFrom(TestMarkupBase::s_pMarkupType, TestMarkupDerived::s_pMarkupType));
    EXPECT_FALSE(CXTPMarkupType::IsDerivedFrom(nullptr, CXTPMarkupObject::s_pMarkupType));
    // CXTPMarkupObject is the root, so a walk up the base types ends in null there.
    EXPECT_EQ(nullptr, CXTPMarkupObject::s_pMarkupType->GetBaseType());
    EXPECT_TRUE(CXTPMarkupUIElement::s_pMarkupType->IsDerivedFrom(CXTPMarkupInputElement::s_pMarkupType));

    CXTPMarkupAutoPtr derived(TestMarkupDerived::s_pMarkupType->CreateObject(nullptr));
    ASSERT_NE(nullptr, static_cast<CXTPMarkupObject*>(derived));
    EXPECT_EQ(TestMarkupDerived::s_pMarkupType, derived->GetType());
    EXPECT_TRUE(derived->IsMarkupKindOf(TestMarkupBase::s_pMarkupType));
    // A cast that succeeds gives back the same object; an unrelated type or a null object gives
    // null.
    EXPECT_EQ(derived, MarkupDynamicCast(TestMarkupBase::s_pMarkupType, derived));
    EXPECT_EQ(nullptr, MarkupDynamicCast(TestMarkupNode::s_pMarkupType, derived));
    EXPECT_EQ(nullptr, MarkupDynamicCast(TestMarkupNode::s_pMarkupType, nullptr));
}

TEST_F(MarkupTypeTest, StaticInitialisersRunBaseFirstAndOnce)
{
    // InitAllMarkupTypes ran in SetUp: the base's initialiser before the
    // derived one's, each once, whatever their order in the list.
    ASSERT_EQ(2u, TestMarkupBase::s_initOrder.size());
    EXPECT_EQ(1, TestMarkupBase::s_initOrder[0]);
    EXPECT_EQ(2, TestMarkupBase::s_initOrder[1]);
    // Asking again, for one type and then for all, must leave the record at two entries.
    CXTPMarkupType::EnsureStaticInit(TestMarkupDerived::s_pMarkupType);
    InitAllMarkupTypes();
    EXPECT_EQ(2u, TestMarkupBase::s_initOrder.size());
}

TEST_F(MarkupTypeTest, FindByNameWalksTheBaseTypes)
{
    struct Case
    {
        CXTPMarkupType* pType;
        LPCWSTR lpszName;
        CXTPMarkupDependencyProperty* pExpected;
    };
    // The nearest type wins: TestMarkupDerived finds its own Name, while TestMarkupBase goes on up
    // to the one of CXTPMarkupObject. "Name" and "x:Name" lead to the same property, and case
    // matters. The null expected for Level on TestMarkupBase holds only until
    // AddOwnerOffersTheSamePropertyUnderAnotherType has run, so this test has to come before it.
    const Case cases[] = {
        {TestMarkupNode::s_pMarkupType, L"Level", TestMarkupNode::m_pLevelProperty},
        {TestMarkupNode::s_pMarkupType, L"Name", CXTPMarkupObject::m_pNameProperty},
        {TestMarkupNode::s_pMarkupType, L"x:Name", CXTPMarkupObject::m_pNameProperty},
        {TestMarkupNode::s_pMarkupType, L"x:Key", CXTPMarkupObject::m_pKeyProperty},
        {TestMarkupNode::s_pMarkupType, L"level", nullptr},
        {TestMarkupDerived::s_pMarkupType, L"Name", TestMarkupDerived::m_pNameProperty},
        {TestMarkupBase::s_pMarkupType, L"Name", CXTPMarkupObject::m_pNameProperty},
        {TestMarkupBase::s_pMarkupType, L"Level", nullptr},
        {CXTPMarkupUIElement::s_pMarkupType, L"ToolTip", CXTPMarkupInputElement::m_pToolTipProperty},
        {nullptr, L"Name", nullptr},
        {TestMarkupNode::s_pMarkupType, nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pExpected, CXTPMarkupDependencyProperty::FindByName(c.pType, c.lpszName))
            << static_cast<int>(&c - cases);
    // Without this, the Name rows above could pass even if the derived type had no property of its
    // own.
    EXPECT_NE(TestMarkupDerived::m_pNameProperty, CXTPMarkupObject::m_pNameProperty);
}

TEST_F(MarkupTypeTest, AddOwnerOffersTheSamePropertyUnderAnotherType)
{
    CXTPMarkupDependencyProperty* pLevel = TestMarkupNode::m_pLevelProperty;
    const int nIndex = pLevel->GetIndex();
    const LONG nRef = pLevel->GetRefCount();
    // AddOwner makes no copy: it returns the same property with one more reference.
    EXPECT_EQ(pLevel, pLevel->AddOwner(TestMarkupBase::s_pMarkupType));
    EXPECT_EQ(nRef + 1, pLevel->GetRefCount());
    // Level was added to TestMarkupBase, and the lookup from TestMarkupDerived reaches it through
    // that base.
    EXPECT_EQ(pLevel, CXTPMarkupDependencyProperty::FindByName(TestMarkupDerived::s_pMarkupType, L"Level"));
    // The new owner changes neither the original owner type nor the store index, so values already
    // stored under that index stay reachable.
    EXPECT_EQ(TestMarkupNode::s_pMarkupType, pLevel->GetOwnerType());
    EXPECT_EQ(nIndex, pLevel->GetIndex());
}

TEST_F(MarkupTypeTest, RoutedEventsTakeNoStoreSlot)
{
    // One property is registered on each side of the event. If the event used up an index, the two
    // would differ by 2 and not by 1.
    const int nBefore =
        CXTPMarkupDependencyProperty::Register(L"Probe1", CXTPMarkupInt::s_pMarkupType, TestMarkupBase::s_pMarkupType)
            ->GetIndex();
    CXTPMarkupRoutedEvent* pEvent = CXTPMarkupRoutedEvent::Register(L"ProbeEvent", CXTPMarkupRoutedEvent::routingBubble,
                                                                    TestMarkupBase::s_pMarkupType);
    const int nAfter =
        CXTPMarkupDependencyProperty::Register(L"Probe2", CXTPMarkupInt::s_pMarkupType, TestMarkupBase::s_pMarkupType)
            ->GetIndex();
    // An index of -1 marks an entry with no place in the property store.
    EXPECT_EQ(-1, pEvent->GetIndex());
    EXPECT_TRUE(pEvent->IsEvent());
    // The bubbling event reports 1 in its flags, the mouse enter event 0.
    EXPECT_EQ(1u, pEvent->GetFlags());
    EXPECT_EQ(nBefore + 1, nAfter);
    EXPECT_EQ(-1, CXTPMarkupInputElement::m_pMouseEnterEvent->GetIndex());
    EXPECT_EQ(0u, CXTPMarkupInputElement::m_pMouseEnterEvent->GetFlags());
    // Events share the name lookup of the properties, including the walk up the base types.
    EXPECT_EQ(pEvent, CXTPMarkupDependencyProperty::FindByName(TestMarkupDerived::s_pMarkupType, L"ProbeEvent"));
}

TEST_F(MarkupTypeTest, TypeConvertsFromItsTag)
{
    CXTPMarkupString tag(L"TestNode");
    CXTPMarkupString className(L"TestMarkupNode");
    const LONG nRef = TestMarkupNode::s_pMarkupType->GetRefCount();
    // The result is the registered type object itself, not a new one, and it carries a reference
    // that the caller must release.
    CXTPMarkupObject* pType = CXTPMarkupType::s_pMarkupType->ConvertFrom(nullptr, &tag);
    EXPECT_EQ(TestMarkupNode::s_pMarkupType, pType);
    EXPECT_EQ(nRef + 1, TestMarkupNode::s_pMarkupType->GetRefCount());
    pType->Release();
    // A class name is not accepted in place of the tag, and the refusal is a plain null.
    EXPECT_EQ(nullptr, CXTPMarkupType::s_pMarkupType->ConvertFrom(nullptr, &className));
}
