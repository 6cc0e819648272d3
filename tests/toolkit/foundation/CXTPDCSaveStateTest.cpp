/*
 * Checks that device context helpers restore background mode, pen and font when their scope ends,
 * and that a null DC is accepted.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CFont.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPDCSaveState.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPPenDC.h"

TEST(CXTPDCSaveStateTest, NestedScopesUnwindInReverseOrder)
{
    MemoryPicture pic(8, 8);
    CFont font;
    font.CreatePointFont(90, L"DejaVu Sans");
    HGDIOBJ hPenBefore = ::GetCurrentObject(pic.m_dc, OBJ_PEN);
    HGDIOBJ hFontBefore = ::GetCurrentObject(pic.m_dc, OBJ_FONT);
    pic.m_dc.SetBkMode(OPAQUE);
    {
        // Destruction runs backwards: the font and pen helpers put their objects back first, and
        // state, declared first, restores the context last.
        CXTPDCSaveState state(&pic.m_dc);
        pic.m_dc.SetBkMode(TRANSPARENT);
        CXTPPenDC pen(pic.m_dc, RGB(1, 1, 1));
        CXTPFontDC fontDC(&pic.m_dc, &font);
        EXPECT_EQ(::GetCurrentObject(pic.m_dc, OBJ_FONT), font.GetSafeHandle());
    }
    EXPECT_EQ(pic.m_dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(::GetCurrentObject(pic.m_dc, OBJ_PEN), hPenBefore);
    EXPECT_EQ(::GetCurrentObject(pic.m_dc, OBJ_FONT), hFontBefore);
}

TEST(CXTPDCSaveStateTest, NullDCDoesNothing)
{
    CXTPDCSaveState state(nullptr);
    SUCCEED();
}
