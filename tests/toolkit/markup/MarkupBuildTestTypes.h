#pragma once
#include <string>
#include <vector>

#include "toolkit/markup/CXTPMarkupCollection.h"
#include "toolkit/markup/CXTPMarkupExtension.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

// A container element the builder tests load ("BuildBox"): UI elements as
// children, text content recorded ("com-error" fails as a COM call would),
// and properties that use the converters: Length (Int, length, horizontal
// DPI), Weight (font weight), Align
// (horizontal alignment), Content (UIElement, content), Tint (Color),
// Label (String), Kind (any object), Items (a collection of UI elements)
// and the attached Row (Int).
class TestBuildBox : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    ~TestBuildBox() override;

    int GetChildCount() const override { return static_cast<int>(m_children.size()); }
    CXTPMarkupObject* GetChild(int nIndex) const override { return m_children[static_cast<size_t>(nIndex)]; }
    BOOL HasContent() const override { return TRUE; }
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    std::vector<CXTPMarkupUIElement*> m_children;
    std::vector<std::wstring> m_texts;

    static CXTPMarkupDependencyProperty* m_pLengthProperty;
    static CXTPMarkupDependencyProperty* m_pWeightProperty;
    static CXTPMarkupDependencyProperty* m_pAlignProperty;
    static CXTPMarkupDependencyProperty* m_pContentProperty;
    static CXTPMarkupDependencyProperty* m_pTintProperty;
    static CXTPMarkupDependencyProperty* m_pLabelProperty;
    static CXTPMarkupDependencyProperty* m_pKindProperty;
    static CXTPMarkupDependencyProperty* m_pItemsProperty;
    static CXTPMarkupDependencyProperty* m_pRowProperty;
};

// The same container keeping white-space-only text ("BuildPara").
class TestBuildPara : public TestBuildBox
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    BOOL KeepsWhitespace() const override { return TRUE; }
};

// A collection of UI elements, made by the builder for an Items property
// element.
class TestBuildItems : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    TestBuildItems() : CXTPMarkupCollection(CXTPMarkupUIElement::s_pMarkupType) {}
};

// An extension element ("BuildNote") that counts its live instances.
class TestBuildNote : public CXTPMarkupExtension
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    TestBuildNote() { ++s_nLive; }
    ~TestBuildNote() override { --s_nLive; }
    static int s_nLive;
};
