/*
 * Stores a ribbon's tabs and groups, loads them into a second ribbon that already has a tab, and
 * compares the result, through a byte archive and through the registry. Fill builds the source and
 * ExpectFilled checks the target, so a change to one needs the same change in the other. Both
 * directions run DoPropExchange on the ribbon's tab control, and the exchange object decides
 * whether it stores or loads. The last test damages the stored bytes and expects an archive
 * exception that leaves the first tab in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/classlib/CArchiveException.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

using Bytes = std::vector<BYTE>;

class RibbonStateTest : public ::testing::Test
{
protected:
    // Registration has to come before a load, because the stored bytes name classes such as
    // CXTPRibbonGroup and the objects are created from those names.
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    // Two tabs: "Home" with groups "Clipboard" (2 buttons) and "Font" (1), and
    // "Picture" of a context, selected and with no groups.
    static void Fill(CXTPRibbonBar* pRibbon)
    {
        CXTPRibbonTab* pHome = pRibbon->AddTab(L"Home");
        pHome->SetId(7);
        CXTPRibbonGroup* pClipboard = pHome->AddGroup(L"Clipboard", 50);
        pClipboard->Add(CXTPControl::xtpControlButton, 101)->SetCaption(L"Paste");
        pClipboard->Add(CXTPControl::xtpControlButton, 102);
        pClipboard->SetControlsCentering(TRUE);
        CXTPRibbonGroup* pFont = pHome->AddGroup(L"Font", 51);
        pFont->Add(CXTPControl::xtpControlButton, 103);
        pFont->SetControlsGrouping(TRUE);
        pFont->ShowOptionButton(TRUE);
        pFont->SetVisible(FALSE);
        pFont->GetControlGroupOption()->SetTooltip(L"Font settings");
        CXTPRibbonTab* pPicture = pRibbon->AddTab(L"Picture");
        pPicture->SetContext(3, L"Tools");
        pPicture->SetCustomizeCaption(L"Picture tools");
        // Selects Picture, the second tab, so a load that fell back to the first tab would fail
        // the GetSelectedTab check.
        pRibbon->SetCurSel(1);
    }

    // What Fill made, read back into a ribbon that had nBaseControls controls.
    static void ExpectFilled(CXTPRibbonBar* pRibbon, int nBaseControls)
    {
        ASSERT_EQ(2, pRibbon->GetTabCount());
        CXTPRibbonTab* pHome = pRibbon->GetTab(0);
        CXTPRibbonTab* pPicture = pRibbon->GetTab(1);
        EXPECT_STREQ(L"Home", pHome->GetCaption());
        EXPECT_EQ(7, pHome->GetId());
        EXPECT_EQ(pPicture, pRibbon->GetSelectedTab());
        EXPECT_EQ(3, pPicture->GetContextColor());
        EXPECT_STREQ(L"Tools", pPicture->GetContextCaption());
        EXPECT_STREQ(L"Picture tools", pPicture->GetCustomizeCaption());
        EXPECT_EQ(pRibbon, pHome->GetRibbonBar());

        ASSERT_EQ(2, pHome->GetGroups()->GetCount());
        CXTPRibbonGroup* pClipboard = pHome->GetGroups()->GetAt(0);
        EXPECT_STREQ(L"Clipboard", pClipboard->GetCaption());
        EXPECT_EQ(50, pClipboard->GetID());
        EXPECT_TRUE(pClipboard->IsControlsCentering());
        ASSERT_EQ(2, pClipboard->GetCount());
        EXPECT_STREQ(L"Paste", pClipboard->GetAt(0)->GetCaption());
        EXPECT_EQ(pClipboard, pClipboard->GetAt(0)->GetRibbonGroup());
        EXPECT_EQ(pRibbon, pClipboard->GetAt(0)->GetParent());
        // Three controls and each group's option and popup buttons.
        EXPECT_EQ(nBaseControls + 7, pRibbon->GetControls()->GetCount());
        EXPECT_EQ(pClipboard, pRibbon->FindGroup(50));
        CXTPRibbonGroup* pFont = pHome->GetGroups()->GetAt(1);
        EXPECT_TRUE(pFont->IsControlsGrouping());
        EXPECT_TRUE(pFont->IsOptionButtonVisible());
        EXPECT_FALSE(pFont->GetVisibleFlag());
        EXPECT_STREQ(L"Font settings", pFont->GetControlGroupOption()->GetTooltip());
    }

    static Bytes Store(CXTPRibbonBar* pRibbon)
    {
        // The exchange object lives inside the callback, so it is gone before StoreBytes returns
        // the bytes.
        return StoreBytes([&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            pRibbon->GetControlTab()->DoPropExchange(&px);
        });
    }

    // TRUE when loading threw an archive exception.
    static BOOL LoadFails(CXTPRibbonBar* pRibbon, const Bytes& bytes)
    {
        // An archive exception counts as a failed load; another kind passes through and fails the
        // test. The exception is thrown by pointer, so the handler releases it with Delete.
        try {
            LoadBytes(bytes, [&](CArchive& ar) {
                CXTPPropExchangeArchive px(ar);
                pRibbon->GetControlTab()->DoPropExchange(&px);
            });
        } catch (CArchiveException* e) {
            e->Delete();
            return TRUE;
        }
        return FALSE;
    }

    // Overwrites the first match of pszFrom in place. The copy reads strlen(pszFrom) bytes from
    // pszTo, so both strings need the same length, which also keeps the later bytes at their
    // offsets. When nothing matches, the assertion fails the test and returns before the copy.
    static void Replace(Bytes& bytes, const char* pszFrom, const char* pszTo)
    {
        const size_t n = std::strlen(pszFrom);
        auto it = std::search(bytes.begin(), bytes.end(), pszFrom, pszFrom + n);
        ASSERT_NE(bytes.end(), it) << pszFrom;
        std::copy(pszTo, pszTo + n, it);
    }
};

} // namespace

TEST_F(RibbonStateTest, TabsAndGroupsRoundTripThroughAnArchive)
{
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    Fill(source.Ribbon());
    const Bytes bytes = Store(source.Ribbon());

    RibbonScope target;
    CXTPRibbonBar* pRibbon = target.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    // Loading has to remove this tab: ExpectFilled wants 2 tabs, and appending would give 3.
    pRibbon->AddTab(L"Old");
    const int nBaseControls = pRibbon->GetControls()->GetCount();
    ASSERT_FALSE(LoadFails(pRibbon, bytes));
    ExpectFilled(pRibbon, nBaseControls);
}

TEST_F(RibbonStateTest, TabsAndGroupsRoundTripThroughTheRegistry)
{
    // The key is deleted first so that values left by an aborted run cannot be loaded, and again
    // once the target has been read.
    static const wchar_t kKey[] = L"Software\\PantelloTests\\RibbonState";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    Fill(source.Ribbon());
    {
        // FALSE stores and TRUE, further down, loads. The block destroys the exchange object
        // before the key is read back.
        CXTPPropExchangeRegistry px(FALSE, HKEY_CURRENT_USER, kKey);
        source.Ribbon()->GetControlTab()->DoPropExchange(&px);
    }

    RibbonScope target;
    CXTPRibbonBar* pRibbon = target.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Old");
    const int nBaseControls = pRibbon->GetControls()->GetCount();
    {
        CXTPPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, kKey);
        pRibbon->GetControlTab()->DoPropExchange(&px);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    ExpectFilled(pRibbon, nBaseControls);
}

TEST_F(RibbonStateTest, ADamagedStateFailsCleanlyKeepingWhatWasRead)
{
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    Fill(source.Ribbon());
    const Bytes bytes = Store(source.Ribbon());

    Bytes unknownGroup = bytes;
    // One letter changes, so the stream keeps its length and layout and just the class name is
    // wrong.
    Replace(unknownGroup, "CXTPRibbonGroup", "CXTPRibbonGroux");
    Bytes badControl = bytes;
    Replace(badControl, "CXTPControlButton", "CXTPControlButtoX");
    const struct
    {
        const char* pszName;
        Bytes bytes;
    } cases[] = {
        {"truncated", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))},
        {"unknown group class", unknownGroup},
        {"control class that cannot be created", badControl},
    };
    for (const auto& c : cases) {
        RibbonScope target;
        CXTPRibbonBar* pRibbon = target.Ribbon();
        ASSERT_NE(nullptr, pRibbon);
        EXPECT_TRUE(LoadFails(pRibbon, c.bytes)) << c.pszName;
        // No tab was added to this target, so Home can only come from the load: it is read before
        // the damage is met and is not rolled back.
        EXPECT_GE(pRibbon->GetTabCount(), 1) << c.pszName;
        EXPECT_STREQ(L"Home", pRibbon->GetTab(0)->GetCaption()) << c.pszName;
    }
}
