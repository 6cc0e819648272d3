/*
 * Shared helpers for the theme tests: short names for bar positions and types, a table entry for
 * expected pixels, a fixture with the Office XP theme installed, and a maker of plain icons. Tests
 * list Expect entries and pass them with a drawn picture to Check.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

enum {
    kTop = CXTPCommandBar::xtpBarTop,
    kLeft = CXTPCommandBar::xtpBarLeft,
    kFloating = CXTPCommandBar::xtpBarFloating,
    kPopup = CXTPCommandBar::xtpBarPopup
};
enum {
    kMenuBar = CXTPCommandBar::xtpBarTypeMenuBar,
    kToolBar = CXTPCommandBar::xtpBarTypeNormal,
    kPopupBar = CXTPCommandBar::xtpBarTypePopup
};

// A pixel and the table colour expected there (-1: the sentinel).
struct Expect
{
    int x, y, nColor;
};

class OfficeXPThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = InstallTheme<CXTPCommandBarsOfficeXPTheme>(1);
        ASSERT_NE(nullptr, m_pTheme);
    }

    // Turns -1 into the sentinel, so a table can also demand that a pixel stays undrawn.
    COLORREF Color(int n) const { return n == -1 ? kSentinel : m_pTheme->GetColor(n); }

    // Goes on after a mismatch, so one run reports every wrong pixel with its case and position.
    void Check(const ThemePicture& picture, const std::vector<Expect>& expects, const char* pszCase) const
    {
        for (const Expect& e : expects)
            EXPECT_EQ(Color(e.nColor), picture.At(e.x, e.y)) << pszCase << " at " << e.x << "," << e.y;
    }

    CXTPCommandBarsOfficeXPTheme* m_pTheme = nullptr;
};

// A 16 x 16 icon of one colour, without alpha.
inline CXTPImageManagerIcon* SolidIcon(CXTPImageManager& manager, UINT nId, COLORREF clr)
{
    CXTPImageManagerIconImage image(MakeMaskedIcon(16, 16, [clr](int, int) { return clr; }), TRUE);
    // The icon must be set before GetImage can find it under the same id and size.
    manager.SetIcon(image, nId);
    return manager.GetImage(nId, 16);
}
