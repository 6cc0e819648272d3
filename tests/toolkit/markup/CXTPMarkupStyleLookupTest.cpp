#include <gtest/gtest.h>

#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupProperties.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

// A panel whose trigger values and applied style the test sets.
class StyledPanel : public TestMarkupPanel
{
public:
    void SetTriggerValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
    {
        if (m_pTriggerProperties == nullptr)
            m_pTriggerProperties = new CXTPMarkupProperties(nullptr);
        m_pTriggerProperties->Set(pProperty, pValue);
    }
    void ApplyStyleForTest(CXTPMarkupStyle* pStyle) { m_pStyleCache = pStyle; }
};

int CursorOf(const CXTPMarkupObject* pElement)
{
    const auto* pValue =
        static_cast<const CXTPMarkupInt*>(pElement->LookupValue(CXTPMarkupInputElement::m_pCursorProperty));
    return pValue != nullptr ? static_cast<int>(*pValue) : -1;
}

// The element's own value wins, then the active triggers' values, then the
// applied style's, then the default style of the element's type; a style
// that is not sealed gives nothing.
TEST(MarkupStyleLookupTest, OwnThenTriggersThenAppliedStyleThenTheTypesDefaultStyle)
{
    // The first context initialises the markup types and their properties.
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CXTPMarkupDependencyProperty* const cursor = CXTPMarkupInputElement::m_pCursorProperty;
    ASSERT_NE(nullptr, cursor);
    auto* pPanel = new StyledPanel;
    auto* pApplied = new CXTPMarkupStyle;
    pApplied->GetSealedValues()->Set(cursor, new CXTPMarkupInt(3));
    auto* pDefault = new CXTPMarkupStyle;
    pDefault->GetSealedValues()->Set(cursor, new CXTPMarkupInt(4));
    EXPECT_EQ(-1, CursorOf(pPanel));

    TestMarkupPanel::s_pMarkupType->SetDefaultStyle(pDefault); // takes the reference and seals it
    EXPECT_TRUE(pDefault->IsSealed());
    EXPECT_EQ(4, CursorOf(pPanel));
    pPanel->ApplyStyleForTest(pApplied);
    EXPECT_EQ(4, CursorOf(pPanel)) << "an open style gives nothing";
    pApplied->Seal();
    EXPECT_EQ(3, CursorOf(pPanel));
    pPanel->SetTriggerValue(cursor, new CXTPMarkupInt(2));
    EXPECT_EQ(2, CursorOf(pPanel));
    pPanel->SetValue(cursor, new CXTPMarkupInt(1));
    EXPECT_EQ(1, CursorOf(pPanel));

    pPanel->SetValue(cursor, nullptr);
    pPanel->SetTriggerValue(cursor, nullptr);
    EXPECT_EQ(3, CursorOf(pPanel));
    TestMarkupPanel::s_pMarkupType->SetDefaultStyle(nullptr);
    pPanel->ApplyStyleForTest(nullptr);
    EXPECT_EQ(-1, CursorOf(pPanel));
    pApplied->Release();
    pPanel->Release();
    DAVMarkupReleaseContext(&pContext);
}

} // namespace
