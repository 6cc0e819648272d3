/*
 * Exercises the plain functions that create a markup context, parse, measure and render elements,
 * and release both. A context carries the default font and text colour, and an element made from
 * it holds it alive. The release functions take the address of the caller's pointer and clear it,
 * so a second release through the same variable meets null.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

TEST(DAVMarkupTest, ContextKeepsFontAndColour)
{
    // TRUE gives the context a DPI helper; the FALSE context at the end of the test has none.
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, TRUE);
    ASSERT_NE(nullptr, pContext);
    EXPECT_NE(nullptr, pContext->GetDpiHelper());
    EXPECT_EQ(0u, pContext->GetDefaultTextColor());
    EXPECT_EQ(0, pContext->GetDefaultFont().lfWeight);

    LOGFONT lf = {};
    lf.lfHeight = -17;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    HFONT hFont = ::CreateFontIndirectW(&lf);
    DAVMarkupSetDefaultFont(pContext, hFont, RGB(1, 2, 3));
    EXPECT_EQ(-17, pContext->GetDefaultFont().lfHeight);
    EXPECT_STREQ(L"DejaVu Sans", pContext->GetDefaultFont().lfFaceName);
    EXPECT_EQ(RGB(1, 2, 3), pContext->GetDefaultTextColor());
    // No font and colour -1 keep what is there.
    DAVMarkupSetDefaultFont(pContext, nullptr, static_cast<COLORREF>(-1));
    EXPECT_EQ(-17, pContext->GetDefaultFont().lfHeight);
    EXPECT_EQ(RGB(1, 2, 3), pContext->GetDefaultTextColor());
    ::DeleteObject(hFont);

    // An element keeps its context alive past the creator's release.
    auto* pElement =
        static_cast<CXTPMarkupUIElement*>(pContext->CreateMarkupObject(CXTPMarkupUIElement::s_pMarkupType));
    DAVMarkupReleaseContext(&pContext);
    EXPECT_EQ(nullptr, pContext);
    // The creator's pointer is null by now, so the context is reached through the element, whose
    // release then gives up its hold.
    EXPECT_EQ(RGB(1, 2, 3), DAVMarkupElementContext(pElement)->GetDefaultTextColor());
    DAVMarkupReleaseElement(&pElement);
    EXPECT_EQ(nullptr, pElement);

    CXTPMarkupContext* pPlain = DAVMarkupCreateContext(nullptr, FALSE);
    EXPECT_EQ(nullptr, pPlain->GetDpiHelper());
    DAVMarkupReleaseContext(&pPlain);
}

TEST(DAVMarkupTest, TextParsesAndNullsAreSafe)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CXTPMarkupUIElement* pText = DAVMarkupParseText(pContext, L"<TextBlock>Hi</TextBlock>");
    EXPECT_NE(nullptr, pText);
    DAVMarkupReleaseElement(&pText);
    EXPECT_EQ(nullptr, DAVMarkupParseText(pContext, nullptr));
    EXPECT_EQ(nullptr, DAVMarkupParseText(nullptr, L"<TextBlock/>"));
    // Without an element there is nothing to measure, and the expected size is 0 x 0 whatever room
    // is offered.
    const SIZE sz = DAVMarkupMeasureElement(nullptr, 100, 100);
    EXPECT_EQ(0, sz.cx);
    EXPECT_EQ(0, sz.cy);
    RECT rc = {0, 0, 10, 10};
    DAVMarkupRenderElement(nullptr, nullptr, &rc);
    DAVMarkupSetDefaultFont(nullptr, nullptr, 0);
    CXTPMarkupUIElement* pElement = nullptr;
    // Two different cases: the address of a pointer that is null, then no address at all.
    DAVMarkupReleaseElement(&pElement);
    DAVMarkupReleaseElement(nullptr);
    DAVMarkupReleaseContext(&pContext);
    // The call before has cleared pContext, so this one must do nothing rather than release the
    // context twice.
    DAVMarkupReleaseContext(&pContext);
    DAVMarkupReleaseContext(nullptr);
}
