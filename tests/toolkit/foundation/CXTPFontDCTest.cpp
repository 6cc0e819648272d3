/*
 * Selects fonts and text colours into a memory DC through a scoped object and reads the DC's own
 * state back, inside the scope and after its destructor has run.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CFont.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPFontDC.h"

namespace {
HGDIOBJ CurrentFont(CDC& dc)
{
    return ::GetCurrentObject(dc, OBJ_FONT);
}
} // namespace

TEST(CXTPFontDCTest, SetFontTwiceRestoresTheFontFoundBeforeTheScope)
{
    MemoryPicture pic(8, 8);
    // Both fonts outlive fontDC, so neither is deleted while it is still selected.
    CFont first, second;
    first.CreatePointFont(90, L"DejaVu Sans");
    second.CreatePointFont(120, L"DejaVu Sans");
    HGDIOBJ hBefore = CurrentFont(pic.m_dc);
    {
        CXTPFontDC fontDC(&pic.m_dc, &first);
        EXPECT_EQ(CurrentFont(pic.m_dc), first.GetSafeHandle());
        fontDC.SetFont(&second);
        EXPECT_EQ(CurrentFont(pic.m_dc), second.GetSafeHandle());
    }
    // Compared with hBefore, not with first: the second SetFont must not replace the remembered
    // font.
    EXPECT_EQ(CurrentFont(pic.m_dc), hBefore);
}

TEST(CXTPFontDCTest, TextColourComesBackAtTheEnd)
{
    MemoryPicture pic(8, 8);
    pic.m_dc.SetTextColor(RGB(1, 2, 3));
    {
        CXTPFontDC fontDC(&pic.m_dc, nullptr, RGB(200, 0, 0));
        EXPECT_EQ(pic.m_dc.GetTextColor(), RGB(200, 0, 0));
        fontDC.SetColor(RGB(0, 200, 0));
    }
    EXPECT_EQ(pic.m_dc.GetTextColor(), RGB(1, 2, 3));
}

TEST(CXTPFontDCTest, NullDCOrFontDoesNothing)
{
    CFont font;
    font.CreatePointFont(90, L"DejaVu Sans");
    // Covers the constructor, SetFont and, at the end of the test, the destructor without a DC.
    CXTPFontDC noDC(nullptr, &font);
    noDC.SetFont(&font);
    MemoryPicture pic(8, 8);
    HGDIOBJ hBefore = CurrentFont(pic.m_dc);
    {
        CXTPFontDC noFont(&pic.m_dc, nullptr);
        noFont.SetFont(nullptr);
        EXPECT_EQ(CurrentFont(pic.m_dc), hBefore);
    }
    EXPECT_EQ(CurrentFont(pic.m_dc), hBefore);
}
