#pragma once
// Helpers for the colour-set tests: colour-manager entries, a forced system
// theme, and tables of expected colours read through small accessors.
#include <gtest/gtest.h>
#include <windows.h>

#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPColorManager.h"

inline COLORREF Entry(int nIndex)
{
    return DAVGetColorManager()->GetColor(nIndex);
}

// Makes the process colour manager report a system theme for the scope;
// the colour table follows at the next refresh and is rebuilt on exit.
class ForcedSystemTheme
{
public:
    explicit ForcedSystemTheme(int nTheme) : m_nOld(DAVGetColorManager()->*Setting())
    {
        DAVGetColorManager()->*Setting() = nTheme;
        DAVRefreshSystemColors(FALSE);
    }
    ~ForcedSystemTheme()
    {
        DAVGetColorManager()->*Setting() = m_nOld;
        DAVRefreshSystemColors(FALSE);
    }
    ForcedSystemTheme(const ForcedSystemTheme&) = delete;
    ForcedSystemTheme& operator=(const ForcedSystemTheme&) = delete;

private:
    struct Access : CXTPColorManager
    {
        using CXTPColorManager::m_nThemeSetting;
    };
    static int CXTPColorManager::*Setting() { return &Access::m_nThemeSetting; }
    int m_nOld;
};

// One expected colour slot of a set, and one expected gradient.
struct ExpectedColor
{
    const char* name;
    CXTPPaintManagerColor CXTPTabPaintManagerColorSet::*slot;
    COLORREF clr;
};
struct ExpectedGradient
{
    const char* name;
    CXTPPaintManagerColorGradient CXTPTabPaintManagerColorSet::*gradient;
    COLORREF clrFirst;
    COLORREF clrSecond;
};

inline void ExpectColors(const CXTPTabPaintManagerColorSet& c, std::initializer_list<ExpectedColor> colors,
                         std::initializer_list<ExpectedGradient> gradients = {})
{
    for (const ExpectedColor& e : colors)
        EXPECT_EQ(e.clr, COLORREF(c.*e.slot)) << e.name << std::hex << " got 0x" << COLORREF(c.*e.slot);
    for (const ExpectedGradient& e : gradients) {
        EXPECT_EQ(e.clrFirst, COLORREF((c.*e.gradient).clrFirst)) << e.name << " first";
        EXPECT_EQ(e.clrSecond, COLORREF((c.*e.gradient).clrSecond)) << e.name << " second";
    }
}

using Set = CXTPTabPaintManagerColorSet;
