/*
 * Stores a menu bar's per-template menus into bytes and loads them into a second bar, to see which
 * menus are written and which controls win on loading.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MemoryArchive.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenuInfo.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

// Builds a menu of nControls buttons with ids from 100 up and hands it to the bar's table under
// nId; the tests do not delete it.
CXTPMenuBarMDIMenuInfo* AddMenu(CXTPMenuBar& bar, UINT nId, int nControls)
{
    auto* pInfo = new CXTPMenuBarMDIMenuInfo(nullptr, nId);
    for (int i = 0; i < nControls; i++)
        pInfo->m_pControls->Add(CXTPControl::xtpControlButton, 100 + i);
    bar.GetMDIMenus()->SetMenuInfo(nId, pInfo);
    return pInfo;
}

} // namespace

// Customized per-template menus travel with the menu bar's record; a menu
// the loading bar already knows keeps its own controls.
TEST(CXTPMenuBarStateTest, PerTemplateMenusRoundTrip)
{
    CXTPMenuBar source;
    AddMenu(source, 700, 2);
    AddMenu(source, 701, 3)->m_pControls->CreateOriginalControls(); // not customized
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        // The schema comes first on storing and loading alike, since the archive is read in the
        // order it was written.
        px.ExchangeSchema();
        source.ExchangeBarState(&px);
    });

    struct Case
    {
        bool bKnown;
        int nExpected;
    };
    // Menu 700 was stored with 2 controls: an empty target ends with those 2, one that already has
    // 5 stays at 5.
    for (const Case& c : {Case{false, 2}, Case{true, 5}}) {
        CXTPMenuBar target;
        if (c.bKnown)
            AddMenu(target, 700, 5);
        LoadBytes(bytes, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            px.ExchangeSchema();
            target.ExchangeBarState(&px);
        });
        CXTPMenuBarMDIMenuInfo* pInfo = target.GetMDIMenus()->LookupMenu(700);
        ASSERT_NE(nullptr, pInfo);
        EXPECT_EQ(c.nExpected, pInfo->m_pControls->GetCount());
        EXPECT_EQ(nullptr, target.GetMDIMenus()->LookupMenu(701));
    }
}
