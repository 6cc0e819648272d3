/*
 * Compares the size and the drawn pixels of tips with values worked out from measured text. A
 * probe holds a context and its tip window; the tests set a title or icon, ask for the size, and
 * in the drawing tests paint the tip into a picture whose pixels are then searched by colour. The
 * icons are solid red and the text is dark, so the two can be told apart without knowing the font.
 * Frame, gaps and indents are fixed pixel counts added to the measured text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/foundation/ToolTipKindTestSupport.h"
#include "toolkit/foundation/CLunaToolTip.h"
#include "toolkit/foundation/CMarkupToolTip.h"
#include "toolkit/foundation/COfficeToolTip.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

// A solid red icon of a size.
class RedIcon
{
public:
    explicit RedIcon(int nSize) : m_pIcon(new CXTPImageManagerIcon(1, nSize, nSize))
    {
        m_pIcon->SetIcon(CXTPImageManagerIconImage(MakeSolidAlphaBitmap(nSize, nSize, {0, 0, 255, 255})));
    }
    // Gives back the one reference taken at construction; m_pIcon must not be used through this
    // object after it is gone.
    ~RedIcon() { m_pIcon->InternalRelease(); }
    CXTPImageManagerIcon* m_pIcon;
};

bool IsRed(COLORREF clr)
{
    return GetRValue(clr) > 200 && GetGValue(clr) < 60 && GetBValue(clr) < 60;
}

bool IsInk(COLORREF clr)
{
    // 384 is about half of the brightest sum, 765. Red must be ruled out separately, because its
    // sum of 255 would count as dark.
    return GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 384 && !IsRed(clr);
}

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

} // namespace

TEST(CXTPToolTipContextToolTipTest, PlainSizesWithTitleAndIcons)
{
    TipProbe probe(CXTPToolTipContext::xtpToolTipOwnerDrawn);
    ASSERT_NE(nullptr, probe.m_pTip);
    CFont* pFont = probe.m_context.GetFont();
    CFont* pBold = probe.m_context.GetBoldFont();
    const CSize szText = TipProbe::Measure(pFont, L"Word", DT_WORDBREAK, 1000);
    const CSize szTitle = TipProbe::Measure(pBold, L"A title", DT_SINGLELINE);
    const int cxTitle = szTitle.cx;
    const int nFrame = 6; // 3 on each side, no margins
    RedIcon large(32);
    RedIcon small(16);

    EXPECT_EQ(CSize(0, 0), probe.Size(L""));
    EXPECT_EQ(CSize(szText.cx + nFrame, szText.cy + nFrame), probe.Size(L"Word"));

    struct Case
    {
        LPCWSTR lpszTitle;
        CXTPImageManagerIcon* pIcon;
        CSize szExpected;
    };
    const int cyTitle = szTitle.cy + 20;
    // Take a text of 30 by 13 and a title 40 wide. With the large icon the width is max(44, 30 + 5
    // + 32 + 25) = 92 and the content is 32 high; with the small one it is max(61, 55) = 61 and 16
    // high. The title adds its own height and 20 pixels, and the frame 6 each way.
    const Case cases[] = {
        // A large icon stands beside the text, below the title.
        {L"A title", large.m_pIcon,
         CSize(std::max(cxTitle + 4, static_cast<int>(szText.cx) + 5 + 32 + 25),
               std::max(static_cast<int>(szText.cy), 32) + cyTitle)},
        // A small icon joins the title line.
        {L"A title", small.m_pIcon,
         CSize(std::max(cxTitle + 4 + 1 + 16, static_cast<int>(szText.cx) + 25),
               std::max(static_cast<int>(szText.cy), 16) + cyTitle)},
        // Without a title a small icon stands left of the text.
        {nullptr, small.m_pIcon, CSize(szText.cx + 3 + 16, std::max(static_cast<int>(szText.cy), 16))},
        {L"A title", nullptr, CSize(std::max(cxTitle + 4, static_cast<int>(szText.cx) + 25), szText.cy + cyTitle)},
    };
    for (const Case& c : cases) {
        probe.SetTitle(c.lpszTitle);
        probe.SetImage(c.pIcon);
        EXPECT_EQ(CSize(c.szExpected.cx + nFrame, c.szExpected.cy + nFrame), probe.Size(L"Word"))
            << (c.lpszTitle != nullptr) << " " << (c.pIcon != nullptr ? c.pIcon->GetHeight() : 0);
    }
    probe.SetImage(nullptr);

    // Long text wraps at the context's maximum width.
    probe.SetTitle(nullptr);
    probe.m_context.SetMaxTipWidth(120);
    const CSize sz = probe.Size(L"one two three four five six seven eight nine ten");
    // The limit of 120 includes the frame; more than twice the height of one line shows that the
    // text did wrap.
    EXPECT_LE(sz.cx, 120);
    EXPECT_GT(sz.cy, szText.cy * 2);
}

TEST(CXTPToolTipContextToolTipTest, IconsAndTextPlacement)
{
    RedIcon small(16);
    RedIcon large(32);
    for (BOOL bRTL : {FALSE, TRUE}) {
        TipProbe probe(CXTPToolTipContext::xtpToolTipOwnerDrawn, bRTL);
        // A small icon left of (RTL: right of) the text.
        probe.SetImage(small.m_pIcon);
        const CSize sz = probe.Size(L"Some words");
        TipPicture picture(sz.cx + 100, sz.cy);
        CFont* pOld = picture.m_dc.SelectObject(probe.m_context.GetFont());
        probe.m_pTip->DrawContent(&picture.m_dc, &probe.m_tool, CRect(CPoint(0, 0), sz));
        const CRect rc(0, 0, sz.cx, sz.cy);
        // Columns gives the first matching column in x and the last in y; an icon 16 wide that
        // starts at 3 gives (3, 18).
        const CPoint icon = picture.Columns(rc, IsRed);
        const CPoint ink = picture.Columns(rc, IsInk);
        picture.m_dc.SelectObject(pOld);
        // The same text alone from x = 0: the columns its own glyphs ink,
        // which differ from face to face.
        const CSize szWords = TipProbe::Measure(probe.m_context.GetFont(), L"Some words", DT_SINGLELINE);
        TipPicture words(szWords.cx + 20, szWords.cy);
        pOld = words.m_dc.SelectObject(probe.m_context.GetFont());
        CRect rcWords(0, 0, szWords.cx + 20, szWords.cy);
        words.m_dc.DrawText(L"Some words", &rcWords, DT_SINGLELINE | DT_NOPREFIX);
        words.m_dc.SelectObject(pOld);
        // own.x is the blank space before the first glyph's ink and own.y the last inked column,
        // both measured from the start of the text.
        const CPoint own = words.Columns(rcWords, IsInk);
        if (bRTL) {
            // With a tip 80 wide the icon takes columns 61 to 76, leaving the 3 pixels of frame on
            // the right.
            EXPECT_EQ(CPoint(sz.cx - 3 - 16, sz.cx - 3 - 1), icon);
            EXPECT_LT(ink.y, icon.x);
            // Right-aligned against the icon, 3 pixels from it.
            EXPECT_EQ(icon.x - 3 - szWords.cx + own.y, ink.y);
        } else {
            EXPECT_EQ(CPoint(3, 3 + 15), icon);
            EXPECT_GT(ink.x, icon.y);
            // The icon ends at column 18, so the text starts at 22 and its first ink is at 22 +
            // own.x.
            EXPECT_EQ(icon.y + 1 + 3 + own.x, ink.x);
        }

        // A title and a large icon: the icon sits below the title, beside the text.
        probe.SetTitle(L"Title");
        probe.SetImage(large.m_pIcon);
        const CSize sz2 = probe.Size(L"Text");
        TipPicture picture2(sz2.cx, sz2.cy);
        pOld = picture2.m_dc.SelectObject(probe.m_context.GetFont());
        probe.m_pTip->DrawContent(&picture2.m_dc, &probe.m_tool, CRect(CPoint(0, 0), sz2));
        picture2.m_dc.SelectObject(pOld);
        const CPoint iconRows = [&] {
            CPoint pt(-1, -1);
            // Column 14, or the fifteenth from the right in RTL, runs down through the icon, so
            // the red rows in it give the icon's top and bottom.
            const int x = bRTL ? sz2.cx - 3 - 10 - 2 : 3 + 10 + 1;
            for (int y = 0; y < sz2.cy; ++y)
                if (IsRed(picture2.Pixel(x, y))) {
                    if (pt.x < 0)
                        pt.x = y;
                    pt.y = y;
                }
            return pt;
        }();
        const int nTitleHeight = TipProbe::Measure(probe.m_context.GetBoldFont(), L"Title", DT_SINGLELINE).cy;
        // The title starts below the 3-pixel frame and the icon 12 pixels below the title; with 32
        // rows its last is 31 further on.
        EXPECT_EQ(3 + nTitleHeight + 12, iconRows.x) << bRTL;
        EXPECT_EQ(3 + nTitleHeight + 12 + 31, iconRows.y) << bRTL;
    }
}

TEST(CXTPToolTipContextToolTipTest, LunaAndOfficeBackgrounds)
{
    const CRect rc(0, 0, 60, 40);
    {
        TipProbe probe(CXTPToolTipContext::xtpToolTipLuna);
        ASSERT_NE(nullptr, probe.Tip<CXTPToolTipContext::CLunaToolTip>());
        TipPicture picture(rc.Width(), rc.Height());
        probe.m_pTip->DrawBackground(&picture.m_dc, &probe.m_tool, rc);
        const int nTheme = DAVGetColorManager()->GetCurrentSystemTheme();
        // Any theme value from Blue to Aero counts as a colour scheme; otherwise the tip's own
        // back colour runs down to white inside a black border.
        const bool bScheme =
            nTheme >= CXTPColorManager::xtpSystemThemeBlue && nTheme <= CXTPColorManager::xtpSystemThemeAero;
        const COLORREF clrTop = bScheme ? RGB(255, 212, 151) : probe.m_context.GetTipBackColor();
        const COLORREF clrBottom = bScheme ? RGB(255, 242, 200) : RGB(255, 255, 255);
        // Rows 1 and 38 lie just inside the outer rows, where the gradient may already be a step
        // away from its end colours, so an exact match cannot be expected.
        EXPECT_TRUE(Near(clrTop, picture.Pixel(30, 1), 12)) << std::hex << picture.Pixel(30, 1);
        EXPECT_TRUE(Near(clrBottom, picture.Pixel(30, 38), 12)) << std::hex << picture.Pixel(30, 38);
        if (!bScheme) {
            EXPECT_EQ(RGB(0, 0, 0), picture.Pixel(0, 20));
        }
    }
    if (DAVGetResourceImages()->IsValid())
        return; // a style loaded by another test brings its own colours
    TipProbe probe(CXTPToolTipContext::xtpToolTipOffice);
    ASSERT_NE(nullptr, probe.Tip<CXTPToolTipContext::COfficeToolTip>());
    TipPicture picture(rc.Width(), rc.Height());
    probe.m_pTip->DrawBackground(&picture.m_dc, &probe.m_tool, rc);
    EXPECT_TRUE(Near(RGB(255, 255, 255), picture.Pixel(30, 1), 8));
    EXPECT_TRUE(Near(RGB(201, 217, 239), picture.Pixel(30, 38), 8));
    for (const CPoint& pt : {CPoint(0, 20), CPoint(59, 20), CPoint(30, 0), CPoint(30, 39)})
        EXPECT_EQ(RGB(118, 118, 118), picture.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
}

TEST(CXTPToolTipContextToolTipTest, MarkupTipsWithoutTheMarkupLibraryArePlain)
{
    TipProbe plain(CXTPToolTipContext::xtpToolTipOwnerDrawn);
    TipProbe markup(CXTPToolTipContext::xtpToolTipMarkup);
    auto* pTip = markup.Tip<CXTPToolTipContext::CMarkupToolTip>();
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(nullptr, pTip->GetMarkupContext());
    for (TipProbe* pProbe : {&plain, &markup})
        pProbe->SetTitle(L"Title");
    const LPCWSTR lpszText = L"<TextBlock>Some <Bold>text</Bold></TextBlock>";
    // Without a markup context the tags are measured as ordinary characters, so both tips have to
    // come out the same size.
    EXPECT_EQ(plain.Size(lpszText), markup.Size(lpszText));
    EXPECT_EQ(nullptr, pTip->GetMarkupElement());
    EXPECT_EQ(CSize(0, 0), markup.Size(L""));
}
