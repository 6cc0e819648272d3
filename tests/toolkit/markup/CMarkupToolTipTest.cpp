/*
 * Checks that a markup tip whose text fails to parse is measured just like a plain owner-drawn tip
 * with the same title and text.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/ToolTipKindTestSupport.h"
#include "toolkit/foundation/CMarkupToolTip.h"
#include "toolkit/foundation/CXTPInstallScope.h"
#include "toolkit/markup/DAVMarkupEntryPoints.h"

TEST(CMarkupToolTipTest, MarkupTipsThatDoNotParseArePlain)
{
    // Declared before the probes, so it is destroyed after both of them.
    CXTPInstallScope<CXTPMarkupEntryPoints> markupInstalled(&DAVMarkupEntryPoints::Instance());
    TipProbe plain(CXTPToolTipContext::xtpToolTipOwnerDrawn);
    TipProbe markup(CXTPToolTipContext::xtpToolTipMarkup);
    auto* pTip = markup.Tip<CXTPToolTipContext::CMarkupToolTip>();
    ASSERT_NE(nullptr, pTip);
    EXPECT_NE(nullptr, pTip->GetMarkupContext());
    for (TipProbe* pProbe : {&plain, &markup})
        pProbe->SetTitle(L"Title");
    // The tags are balanced, so the failure has to come from the Blink element.
    const LPCWSTR lpszText = L"<TextBlock>Some <Blink>text</Blink></TextBlock>";
    EXPECT_EQ(plain.Size(lpszText), markup.Size(lpszText));
    EXPECT_EQ(nullptr, pTip->GetMarkupElement());
    EXPECT_EQ(CSize(0, 0), markup.Size(L""));
}
