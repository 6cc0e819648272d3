/*
 * Checks the colour sets that themes use for menus, ribbons, toolbars, check marks, check boxes
 * and combo boxes. A set starts with its colours at none, and RefreshColors fills them from the
 * loaded style or, without one, from built-in defaults. The tests follow that path: the state
 * before a refresh, the defaults, the values of a test style, and finally the choice of colour by
 * control state. The loaded style is shared by the whole process, so the fixture unloads it around
 * each test.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "toolkit/themes/CXTPColorSetStateCheckBox.h"
#include "toolkit/themes/CXTPColorSetStateCheckMark.h"
#include "toolkit/themes/CXTPColorSetStateComboBox.h"
#include "toolkit/themes/CXTPColorSetStateMenu.h"
#include "toolkit/themes/CXTPColorSetStateRibbon.h"
#include "toolkit/themes/CXTPColorSetStateToolbar.h"

namespace {

// All 32 bits set. RGB leaves the top byte at zero, so no colour made with it can equal this
// value.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// Every colour set of a theme, refreshed together.
struct ColorSets
{
    void Refresh()
    {
        menu.RefreshColors();
        ribbon.RefreshColors();
        toolbar.RefreshColors();
        checkMark.RefreshColors();
        checkBox.RefreshColors();
        comboBox.RefreshColors();
    }

    CXTPColorSetStateMenu menu;
    CXTPColorSetStateRibbon ribbon;
    CXTPColorSetStateToolbar toolbar;
    CXTPColorSetStateCheckMark checkMark;
    CXTPColorSetStateCheckBox checkBox;
    CXTPColorSetStateComboBox comboBox;
};

} // namespace

class ColorSetStateTest : public ::testing::Test
{
protected:
    // Unloading before the test guards against a style left by another one, and unloading
    // afterwards keeps this test's style from reaching the next.
    void SetUp() override { TestStyleModule::Unload(); }
    void TearDown() override { TestStyleModule::Unload(); }

    TestStyleModule m_style;
    // The fixture object is made anew for each test, so the sets begin without colours every time.
    ColorSets m_sets;
};

TEST_F(ColorSetStateTest, ColoursStartAsNone)
{
    // The members are colour objects rather than plain numbers; the conversion yields the colour
    // in effect.
    EXPECT_EQ(kNone, COLORREF(m_sets.menu.m_clrButtonText));
    EXPECT_EQ(kNone, COLORREF(m_sets.toolbar.m_grcSeparator.clrSecond));
    EXPECT_EQ(kNone, COLORREF(m_sets.comboBox.m_clrDropDownMarker[3]));
    EXPECT_TRUE(m_sets.menu.IsKindOf(RUNTIME_CLASS(CXTPColorSetStateButton)));
    EXPECT_EQ(RUNTIME_CLASS(CXTPColorSetStateRibbon), m_sets.ribbon.GetRuntimeClass());
}

TEST_F(ColorSetStateTest, DefaultsWithoutAStyle)
{
    m_sets.Refresh();
    const CXTPColorSetStateComboBox& combo = m_sets.comboBox;
    struct Case
    {
        const char* pszMember;
        COLORREF clrActual;
        COLORREF clrExpected;
    };
    // The actual colours are copied as this table is built, so the refresh has to come before it.
    // The combo box arrays are indexed by state: 0 is normal, 2 dropped and 3 disabled.
    const Case cases[] = {
        {"menu text", m_sets.menu.m_clrButtonText, RGB(68, 68, 68)},
        {"menu text disabled", m_sets.menu.m_clrButtonTextDisabled, RGB(177, 177, 177)},
        {"menu back checked hot", m_sets.menu.m_clrButtonBackCheckedHighlight, RGB(194, 213, 242)},
        {"menu border checked hot", m_sets.menu.m_clrButtonBorderCheckedHighlight, RGB(194, 213, 242)},
        {"menu border disabled", m_sets.menu.m_clrButtonBorderDisabled, RGB(192, 193, 194)},
        {"menu border", m_sets.menu.m_clrBorder, RGB(212, 212, 212)},
        {"menu separator light", m_sets.menu.m_grcSeparator.clrFirst, RGB(255, 255, 255)},
        {"menu separator dark", m_sets.menu.m_grcSeparator.clrSecond, RGB(225, 225, 225)},
        {"ribbon back checked hot", m_sets.ribbon.m_clrButtonBackCheckedHighlight, RGB(213, 225, 242)},
        {"ribbon border checked hot", m_sets.ribbon.m_clrButtonBorderCheckedHighlight, RGB(163, 189, 227)},
        {"ribbon inactive tab text", m_sets.ribbon.m_clrTabTextInactive, RGB(68, 68, 68)},
        {"toolbar back pushed", m_sets.toolbar.m_clrButtonBackPushed, RGB(163, 189, 227)},
        {"toolbar edit border", m_sets.toolbar.m_clrBorderEdit, RGB(166, 172, 181)},
        {"toolbar disabled icon", m_sets.toolbar.m_clrDisabledIcon, RGB(212, 212, 212)},
        {"check mark disabled", m_sets.checkMark.m_clrMarkDisabled, RGB(177, 177, 177)},
        {"check mark back hot", m_sets.checkMark.m_clrBackHighlight, RGB(213, 225, 242)},
        {"check box mark", m_sets.checkBox.m_clrMark, RGB(139, 139, 139)},
        {"check box mark pushed", m_sets.checkBox.m_clrMarkPushed, RGB(15, 20, 24)},
        {"check box back disabled", m_sets.checkBox.m_clrBackDisabled, RGB(253, 253, 253)},
        {"check box border disabled", m_sets.checkBox.m_clrBorderDisabled, RGB(225, 225, 225)},
        {"combo border", combo.m_clrBorder[0], RGB(171, 171, 171)},
        {"combo border dropped", combo.m_clrBorder[2], RGB(163, 189, 227)},
        {"drop-down back disabled", combo.m_clrDropDownBack[3], RGB(253, 253, 253)},
        {"drop-down border disabled", combo.m_clrDropDownBorder[3], RGB(255, 255, 255)},
        {"drop-down marker", combo.m_clrDropDownMarker[0], RGB(119, 119, 119)},
        {"drop-down marker dropped", combo.m_clrDropDownMarker[2], RGB(68, 68, 68)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clrExpected, c.clrActual) << c.pszMember;
}

// "-1" is none, two numbers are black, a missing key keeps its default,
// and a custom colour survives the refresh.
TEST_F(ColorSetStateTest, StyleValuesAndCustomColours)
{
    ASSERT_TRUE(m_style.Load(L"TESTSTYLE.INI"));
    // Set before the refresh on purpose, so that the refresh has the chance to overwrite it.
    m_sets.menu.m_clrButtonBack.SetCustomValue(RGB(7, 8, 9));
    m_sets.Refresh();
    // The default for this colour is RGB(212, 212, 212), so finding none shows that the style's
    // "-1" was read and not passed over.
    EXPECT_EQ(kNone, COLORREF(m_sets.menu.m_clrBorder));
    EXPECT_EQ(RGB(0, 0, 0), COLORREF(m_sets.menu.m_clrButtonText));
    EXPECT_EQ(RGB(1, 2, 3), COLORREF(m_sets.menu.m_clrBack));
    // The refresh still stores the style's white as the standard colour; the custom one merely
    // takes precedence when the colour is read, as the next line shows.
    EXPECT_EQ(RGB(255, 255, 255), m_sets.menu.m_clrButtonBack.GetStandardColor());
    EXPECT_EQ(RGB(7, 8, 9), COLORREF(m_sets.menu.m_clrButtonBack));
    EXPECT_EQ(RGB(4, 5, 6), COLORREF(m_sets.checkBox.m_clrMark));
    // The same value as in the test without a style, since this key is not in the file.
    EXPECT_EQ(RGB(177, 177, 177), COLORREF(m_sets.menu.m_clrButtonTextDisabled));
    // Sections are apart: the toolbar's "Border" keeps its default.
    EXPECT_EQ(RGB(225, 225, 225), COLORREF(m_sets.toolbar.m_clrBorder));
}

TEST_F(ColorSetStateTest, StateSelection)
{
    // Without this the colours would all still be none, and the comparisons below could not tell
    // one state from another.
    m_sets.Refresh();
    const CXTPColorSetStateCheckBox& box = m_sets.checkBox;
    struct BoxCase
    {
        BOOL bEnabled, bHighlighted, bPushed;
        COLORREF clrMark;
    };
    // Highlighted or pushed alone both give the highlight colour, and the two together give the
    // pushed one. Disabled outranks them: the last case has both flags set and still expects the
    // disabled mark.
    const BoxCase boxCases[] = {
        {TRUE, FALSE, FALSE, box.m_clrMark},         {TRUE, TRUE, FALSE, box.m_clrMarkHighlight},
        {TRUE, FALSE, TRUE, box.m_clrMarkHighlight}, {TRUE, TRUE, TRUE, box.m_clrMarkPushed},
        {FALSE, TRUE, TRUE, box.m_clrMarkDisabled},
    };
    for (const BoxCase& c : boxCases)
        EXPECT_EQ(c.clrMark, box.GetStateColors(c.bEnabled, c.bHighlighted, c.bPushed).clrMark)
            << c.bEnabled << c.bHighlighted << c.bPushed;
    // The border and the back are chosen by the same rule as the mark, checked here at its two
    // ends, pushed and disabled.
    EXPECT_EQ(COLORREF(box.m_clrBorderPushed), box.GetStateColors(TRUE, TRUE, TRUE).clrBorder);
    EXPECT_EQ(COLORREF(box.m_clrBackDisabled), box.GetStateColors(FALSE, FALSE, FALSE).clrBack);

    using Combo = CXTPColorSetStateComboBox;
    struct ComboCase
    {
        BOOL bEnabled, bDropped, bHighlighted;
        int nState;
    };
    // Disabled goes before dropped, and dropped before highlighted: with all three flags TRUE the
    // state is dropped, and clearing bEnabled alone turns it into disabled.
    const ComboCase comboCases[] = {
        {TRUE, FALSE, FALSE, Combo::xtpStateNormal},
        {TRUE, FALSE, TRUE, Combo::xtpStateHighlighted},
        {TRUE, TRUE, TRUE, Combo::xtpStateDropped},
        {FALSE, TRUE, TRUE, Combo::xtpStateDisabled},
    };
    // GetState is static and works from the flags alone, so no colour set is involved.
    for (const ComboCase& c : comboCases)
        EXPECT_EQ(c.nState, Combo::GetState(c.bEnabled, c.bDropped, c.bHighlighted))
            << c.bEnabled << c.bDropped << c.bHighlighted;
}
