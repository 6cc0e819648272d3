/*
 * Defines the markup types that builder tests load by tag name and registers the properties of the
 * box type. A type object ties a tag to a factory, to a base type and, where there is one, to a
 * function that registers properties. The builder hands parsed content to AddContent, which
 * records strings, adopts UI elements as children and leaves the rest to the base class. Children
 * are reference counted: the box takes a reference when it adopts one and gives it back in its
 * destructor.
 */
#include "MarkupBuildTestTypes.h"

#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The property pointers stay null until RegisterProperties has run, so they cannot be used before
// the type's properties are registered.
CXTPMarkupDependencyProperty* TestBuildBox::m_pLengthProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pWeightProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pAlignProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pContentProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pTintProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pLabelProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pKindProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pItemsProperty = nullptr;
CXTPMarkupDependencyProperty* TestBuildBox::m_pRowProperty = nullptr;

// The base type comes from a lambda, not as a value: it lives in another source file, and C++ does
// not fix the order in which statics of different files are initialised. Reading the pointer at
// the time of the call avoids picking up a null.
CXTPMarkupType* const TestBuildBox::s_pMarkupType = new CXTPMarkupType(
    L"BuildBox", L"TestBuildBox", &MarkupCreateObject<TestBuildBox>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &TestBuildBox::RegisterProperties);

// Passes no registration function, as it adds no properties to those of the box.
CXTPMarkupType* const TestBuildPara::s_pMarkupType = new CXTPMarkupType(
    L"BuildPara", L"TestBuildPara", &MarkupCreateObject<TestBuildPara>, [] { return TestBuildBox::s_pMarkupType; },
    nullptr);

// Has no tag name, unlike the other types here.
CXTPMarkupType* const TestBuildItems::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"TestBuildItems", &MarkupCreateObject<TestBuildItems>, [] { return CXTPMarkupCollection::s_pMarkupType; },
    nullptr);

// Raised by the constructor and lowered by the destructor, so a test can tell whether notes were
// left behind. It is shared by all tests in the process.
int TestBuildNote::s_nLive = 0;

CXTPMarkupType* const TestBuildNote::s_pMarkupType = new CXTPMarkupType(
    L"BuildNote", L"TestBuildNote", &MarkupCreateObject<TestBuildNote>,
    [] { return CXTPMarkupExtension::s_pMarkupType; }, nullptr);

CXTPMarkupType* TestBuildNote::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* TestBuildBox::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* TestBuildPara::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* TestBuildItems::GetType() const
{
    return s_pMarkupType;
}

// Needs s_pMarkupType to be set already, since the owner of each property is read from it.
// Properties whose text needs a conversion of their own pass metadata with a converter; Tint,
// Label, Kind and Items pass none.
void TestBuildBox::RegisterProperties()
{
    using Meta = CXTPMarkupPropertyMetadata;
    CXTPMarkupType* pOwner = s_pMarkupType;
    m_pLengthProperty = CXTPMarkupDependencyProperty::Register(
        L"Length", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Meta(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, Meta::flagHorzDpiSensible));
    m_pWeightProperty =
        CXTPMarkupDependencyProperty::Register(L"Weight", CXTPMarkupEnum::s_pMarkupType, pOwner,
                                               new Meta(nullptr, &CXTPMarkupConverter::ConvertFontWeight, nullptr));
    m_pAlignProperty = CXTPMarkupDependencyProperty::Register(
        L"Align", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Meta(nullptr, &CXTPMarkupConverter::ConvertHorizontalAlignment, nullptr));
    m_pContentProperty =
        CXTPMarkupDependencyProperty::Register(L"Content", CXTPMarkupUIElement::s_pMarkupType, pOwner,
                                               new Meta(nullptr, &CXTPMarkupConverter::ConvertContent, nullptr));
    m_pTintProperty = CXTPMarkupDependencyProperty::Register(L"Tint", CXTPMarkupColor::s_pMarkupType, pOwner);
    m_pLabelProperty = CXTPMarkupDependencyProperty::Register(L"Label", CXTPMarkupString::s_pMarkupType, pOwner);
    m_pKindProperty = CXTPMarkupDependencyProperty::Register(L"Kind", CXTPMarkupObject::s_pMarkupType, pOwner);
    m_pItemsProperty = CXTPMarkupDependencyProperty::Register(L"Items", TestBuildItems::s_pMarkupType, pOwner);
    // Attached, so that it can be set on elements other than a box, as Grid.Row is on the children
    // of a grid.
    m_pRowProperty = CXTPMarkupDependencyProperty::RegisterAttached(L"Row", CXTPMarkupInt::s_pMarkupType, pOwner);
}

TestBuildBox::~TestBuildBox()
{
    for (CXTPMarkupUIElement* pChild : m_children)
        pChild->Release();
}

// Sorts content by its kind. Strings are tested first and do not become children; what is neither
// a string nor a UI element goes to the base class.
void TestBuildBox::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        // Recorded before the check for the failing text, so that text is in m_texts even when the
        // exception leaves this function.
        m_texts.emplace_back(static_cast<CXTPMarkupString*>(pContent)->GetBuffer());
        // Stands for a failing call on a COM interface while building.
        if (m_texts.back() == L"com-error")
            AfxThrowOleException(E_NOINTERFACE);
        return;
    }
    if (!pContent->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType)) {
        CXTPMarkupFrameworkElement::AddContent(pBuilder, pContent);
        return;
    }
    // The box's own reference, matched by the Release in the destructor. Without it the destructor
    // would give back a reference the box never took.
    pContent->AddRef();
    pContent->SetLogicalParent(this);
    // The cast holds because the kind was checked above.
    m_children.push_back(static_cast<CXTPMarkupUIElement*>(pContent));
}
