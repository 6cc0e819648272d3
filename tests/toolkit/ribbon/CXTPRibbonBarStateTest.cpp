/*
 * Stores ribbons and loads them back, through an archive or the registry, and checks what
 * survives. Ribbons are compared through a one-line text of their flags, system button, tabs and
 * quick-access list. Most loads follow two steps, reading a whole bar list and merging it into the
 * live ribbon only if the read succeeded, and the damage cases rely on that. Other tests call the
 * ribbon's own exchange directly, copy one ribbon to another, drop controls on it or reset it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/classlib/CArchiveException.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarList.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

using Bytes = std::vector<BYTE>;

// Given to source and target alike before a load through the bar list, so that the stored bar and
// the live ribbon carry the same id.
constexpr UINT kRibbonId = 0xE900;
// The registry tests share this key under the current user; the fixture deletes it with everything
// below it.
const wchar_t kKey[] = L"Software\\PantelloTests\\RibbonBarState";

// Offers the store, load and describe helpers as static functions; what passes between tests is
// limited to the registry key, which is cleared around each of them.
class RibbonBarStateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }
    // Deleting beforehand as well removes what an aborted run may have left. The result is
    // ignored, since the key is normally absent.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

    // A customisable ribbon: two tabs of groups, a system button "File" and
    // (when asked) the quick-access button 201, shown below.
    static void Fill(CXTPRibbonBar* pRibbon, BOOL bSystemButton, BOOL bQuickAccess)
    {
        pRibbon->SetBarID(kRibbonId);
        pRibbon->SetCustomizable(TRUE);
        pRibbon->SetQuickAccessBelow(TRUE);
        CXTPRibbonTab* pHome = pRibbon->AddTab(L"Home");
        CXTPRibbonGroup* pClipboard = pHome->AddGroup(L"Clipboard", 50);
        pClipboard->Add(CXTPControl::xtpControlButton, 101);
        pClipboard->Add(CXTPControl::xtpControlButton, 102);
        pHome->AddGroup(L"Font", 51)->Add(CXTPControl::xtpControlButton, 103);
        pRibbon->AddTab(L"View")->AddGroup(L"Zoom", 52)->Add(CXTPControl::xtpControlButton, 104);
        if (bSystemButton)
            AddSystemButton(pRibbon, L"File");
        if (bQuickAccess)
            pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 201)->SetCaption(L"Save");
    }

    // Adding the control is not enough: SetSystemButton is what makes the ribbon treat it as its
    // system button. The fixed id 9700 lets a test look for the control later.
    static void AddSystemButton(CXTPRibbonBar* pRibbon, LPCTSTR lpszCaption)
    {
        CXTPControl* pButton =
            pRibbon->GetControls()->Add(new CXTPRibbonControlSystemButton, 9700, nullptr, 0, FALSE);
        pButton->SetCaption(lpszCaption);
        pRibbon->SetSystemButton(pButton);
    }

    // What a user sees of a ribbon's saved parts, in one line.
    static std::string Describe(CXTPRibbonBar* pRibbon)
    {
        // Narrows each character by itself, which is enough for the plain ASCII captions used
        // here.
        auto text = [](const CString& str) {
            std::string s;
            for (int i = 0; i < str.GetLength(); i++)
                s += static_cast<char>(str[i]);
            return s;
        };
        std::string s = "customizable=" + std::to_string(pRibbon->IsCustomizable()) +
                        " below=" + std::to_string(pRibbon->IsQuickAccessBelow()) +
                        " minimized=" + std::to_string(pRibbon->IsMinimized()) + " system=";
        // Written as caption@index, such as File@0. Without a system button nothing follows
        // system=, so a missing button shows up in the comparison.
        if (CXTPControl* pButton = pRibbon->GetSystemButton())
            s += text(pButton->GetCaption()) + "@" + std::to_string(pButton->GetIndex());
        for (int i = 0; i < pRibbon->GetTabCount(); i++) {
            CXTPRibbonTab* pTab = pRibbon->GetTab(i);
            s += " " + text(pTab->GetCaption()) + "[";
            for (int g = 0; g < pTab->GetGroups()->GetCount(); g++) {
                CXTPRibbonGroup* pGroup = pTab->GetGroups()->GetAt(g);
                s += text(pGroup->GetCaption()) + "(";
                for (int c = 0; c < pGroup->GetCount(); c++)
                    s += std::to_string(pGroup->GetAt(c)->GetID()) + ",";
                s += ")";
            }
            s += "]";
        }
        s += " quick=";
        CXTPRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
        for (int i = 0; i < pQuickAccess->GetCount(); i++) {
            CXTPControl* pControl = pQuickAccess->GetAt(i);
            // A healthy entry reads 201q, with q for a control that knows it is on quick access
            // and a comma for one whose parent is this ribbon. An exclamation mark instead of the
            // comma makes a wrong parent fail the string comparison.
            s += std::to_string(pControl->GetID()) + (pControl->IsQuickAccess() ? "q" : "") +
                 (pControl->GetParent() == pRibbon ? "," : "!");
        }
        return s;
    }

    // The command bars' own state blob of the one ribbon.
    static void StoreList(CXTPRibbonBar* pRibbon, CXTPPropExchange* pPX)
    {
        // Sets the context on the exchange before anything is collected or stored. The function
        // returns void because a fatal assertion can only be used in such a function.
        DAV_BARS_STATE_PARAM param;
        param.pCommandBars = pRibbon->GetCommandBars();
        pPX->SetContext(&param);
        CXTPCommandBarList list(param.pCommandBars);
        UINT nNextId = 0x1000000;
        pRibbon->CollectForSave(nNextId, &list, &param);
        ASSERT_TRUE(param.pCommandBars->StoreBarList(pPX, &list));
    }

    // Gives the bytes of the whole bar list, ready to be loaded as they are or damaged first.
    static Bytes StoreArchive(CXTPRibbonBar* pRibbon)
    {
        return StoreBytes([&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            StoreList(pRibbon, &px);
        });
    }

    // As the state loader does: read the list, merge it only when all of it was read.
    static BOOL LoadList(CXTPRibbonBar* pRibbon, CXTPPropExchange* pPX)
    {
        DAV_BARS_STATE_PARAM param;
        param.pCommandBars = pRibbon->GetCommandBars();
        pPX->SetContext(&param);
        CXTPCommandBarList list(param.pCommandBars);
        // Returning here, before the merge, is what leaves the live ribbon untouched when a stored
        // state cannot be read.
        if (!param.pCommandBars->ReadBarList(pPX, &list))
            return FALSE;
        param.pCommandBars->MergeLoadedBars(&list, TRUE);
        return TRUE;
    }

    static BOOL LoadArchive(CXTPRibbonBar* pRibbon, const Bytes& bytes)
    {
        // Starts as FALSE, so a load that ends before the assignment below counts as failed.
        BOOL bRead = FALSE;
        LoadBytes(bytes, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            bRead = LoadList(pRibbon, &px);
        });
        return bRead;
    }

    // Overwrites the first match in place, so both strings must have the same length.
    // CXTPRibbonTab and CXTPStatusBar are both 13 characters long, which leaves all later bytes
    // where they were.
    static void Replace(Bytes& bytes, const char* pszFrom, const char* pszTo)
    {
        const size_t n = std::strlen(pszFrom);
        auto it = std::search(bytes.begin(), bytes.end(), pszFrom, pszFrom + n);
        // Without a match the bytes would stay intact and the damage case would test nothing, so
        // this stops the helper.
        ASSERT_NE(bytes.end(), it) << pszFrom;
        std::copy(pszTo, pszTo + n, it);
    }

    // Collects value names or subkey names of an open key into a set, which makes the comparison
    // independent of the order of enumeration.
    static std::set<std::wstring> Names(HKEY hKey, BOOL bSubKeys)
    {
        std::set<std::wstring> names;
        for (DWORD i = 0;; i++) {
            wchar_t szName[256];
            // Reset on each turn, because the call replaces the buffer size with the length of the
            // name it found.
            DWORD cch = 256;
            const LONG lResult = bSubKeys ? ::RegEnumKeyExW(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr)
                                          : ::RegEnumValueW(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr);
            // The end of the list and a real error both stop the loop; the names found so far are
            // returned.
            if (lResult != ERROR_SUCCESS)
                break;
            names.insert(szName);
        }
        return names;
    }
};

} // namespace

// Its flags and the quick-access list, nothing of the tabs.
TEST_F(RibbonBarStateTest, NonCustomisableRibbonWritesOnlyItsFlagsAndQuickAccessControls)
{
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    CXTPRibbonBar* pRibbon = source.Ribbon();
    pRibbon->AddTab(L"Home")->AddGroup(L"Clipboard", 50)->Add(CXTPControl::xtpControlButton, 101);
    pRibbon->SetQuickAccessBelow(TRUE);
    pRibbon->SetMinimized(TRUE);
    // Calls the ribbon's own exchange without a bar list around it, so the bytes are those of the
    // ribbon alone.
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        pRibbon->ExchangeBarState(&px);
    });
    // Below, minimised, customisable, the empty quick-access list (count,
    // no original controls, no customised controls).
    const Bytes expected = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The three flags take four bytes each with the low byte first. Ten bytes follow for the empty
    // list: two for the count and four for each of the two flags.
    EXPECT_EQ(expected, bytes);

    pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 201);
    {
        // The block ends the storing exchange before the key is opened and examined.
        CXTPPropExchangeRegistry px(FALSE, HKEY_CURRENT_USER, kKey);
        pRibbon->ExchangeBarState(&px);
    }
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey));
    // Customizable is missing although the archive had room for it: that flag is FALSE here, and
    // no value is written for it in the registry.
    EXPECT_EQ((std::set<std::wstring>{L"ShowQuickAccessBelow", L"Minimized"}), Names(hKey, FALSE));
    // The quick-access list is the sole subkey, so no tabs or groups were stored.
    EXPECT_EQ((std::set<std::wstring>{L"QuickAccessControls"}), Names(hKey, TRUE));
    ::RegCloseKey(hKey);

    // Its save list holds it once, with the bar id it had.
    CXTPCommandBarList list(pRibbon->GetCommandBars());
    UINT nNextId = 0x1000000;
    const UINT nBarId = pRibbon->GetBarID();
    // Collected twice on purpose: the list must still hold one entry, and the bar id read
    // beforehand must not have been replaced.
    pRibbon->CollectForSave(nNextId, &list, nullptr);
    pRibbon->CollectForSave(nNextId, &list, nullptr);
    EXPECT_EQ(1, list.GetCount());
    EXPECT_EQ(pRibbon, list.GetAt(0));
    EXPECT_EQ(nBarId, pRibbon->GetBarID());

    // Loading it leaves the tabs of a ribbon alone.
    RibbonScope target;
    CXTPRibbonBar* pTarget = target.Ribbon();
    pTarget->AddTab(L"Old");
    {
        // TRUE makes the exchange load; the one above stored with FALSE.
        CXTPPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, kKey);
        pTarget->ExchangeBarState(&px);
    }
    // Both flags and button 201 arrive while the tab Old stays, since the stored state of a
    // non-customisable ribbon says nothing about tabs.
    EXPECT_EQ("customizable=0 below=1 minimized=1 system= Old[] quick=201q,", Describe(pTarget));
}

// Through the command bars' own list, into a live ribbon with other parts.
TEST_F(RibbonBarStateTest, CustomisableRibbonComesBackThroughAnArchiveAndTheRegistry)
{
    // Both kinds of storage run through the same steps and must end in the same description.
    for (const BOOL bRegistry : {FALSE, TRUE}) {
        RibbonScope source;
        ASSERT_NE(nullptr, source.Ribbon());
        Fill(source.Ribbon(), TRUE, TRUE);
        const std::string strExpected = Describe(source.Ribbon());
        // The description is checked against literal text first; comparing source and target alone
        // would also pass if both were wrong in the same way.
        EXPECT_EQ(
            "customizable=1 below=1 minimized=0 system=File@0 Home[Clipboard(101,102,)Font(103,)] "
            "View[Zoom(104,)] quick=201q,",
            strExpected);
        Bytes bytes;
        if (bRegistry) {
            CXTPPropExchangeRegistry px(FALSE, HKEY_CURRENT_USER, kKey);
            StoreList(source.Ribbon(), &px);
        } else {
            bytes = StoreArchive(source.Ribbon());
        }

        RibbonScope target;
        CXTPRibbonBar* pRibbon = target.Ribbon();
        pRibbon->SetBarID(kRibbonId);
        // The target has a tab, a group, a system button and a quick-access control that the
        // source lacks, so anything not replaced by the load shows in the description.
        pRibbon->AddTab(L"Old")->AddGroup(L"Gone", 60)->Add(CXTPControl::xtpControlButton, 160);
        AddSystemButton(pRibbon, L"Old file");
        pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 260);
        BOOL bLoaded = FALSE;
        if (bRegistry) {
            CXTPPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, kKey);
            bLoaded = LoadList(pRibbon, &px);
        } else {
            bLoaded = LoadArchive(pRibbon, bytes);
        }
        EXPECT_TRUE(bLoaded) << bRegistry;
        EXPECT_EQ(strExpected, Describe(pRibbon)) << bRegistry;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
}

// Covers the case where the stored state lacks something the live ribbon has: the load must take
// the system button away, not keep it.
TEST_F(RibbonBarStateTest, RibbonSavedWithoutSystemButtonRestoresWithNone)
{
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    Fill(source.Ribbon(), FALSE, FALSE);
    const Bytes bytes = StoreArchive(source.Ribbon());

    RibbonScope target;
    CXTPRibbonBar* pRibbon = target.Ribbon();
    pRibbon->SetBarID(kRibbonId);
    AddSystemButton(pRibbon, L"File");
    ASSERT_TRUE(LoadArchive(pRibbon, bytes));
    EXPECT_EQ(nullptr, pRibbon->GetSystemButton());
    // Clearing the ribbon's pointer would not be enough; the control must also be gone from the
    // bar's controls.
    EXPECT_EQ(nullptr, pRibbon->GetControls()->FindControl(9700));
    EXPECT_EQ(Describe(source.Ribbon()), Describe(pRibbon));

    // Read straight into a ribbon that has one, too.
    AddSystemButton(pRibbon, L"File");
    // The inner call runs first and yields the source's bytes, which are then read into the
    // target. This goes past the bar list and its merge, so the exchange itself has to drop the
    // button.
    LoadBytes(StoreBytes([&](CArchive& ar) {
                  CXTPPropExchangeArchive px(ar);
                  source.Ribbon()->ExchangeBarState(&px);
              }),
              [&](CArchive& ar) {
                  CXTPPropExchangeArchive px(ar);
                  pRibbon->ExchangeBarState(&px);
              });
    EXPECT_EQ(nullptr, pRibbon->GetSystemButton());
}

// Clones a full ribbon, then copies a sparse one over it, to show which parts a copy replaces and
// which it leaves.
TEST_F(RibbonBarStateTest, CopiedRibbonEqualsItsSource)
{
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    Fill(source.Ribbon(), TRUE, TRUE);
    CXTPCommandBar* pClone = source.Ribbon()->Clone(FALSE);
    ASSERT_NE(nullptr, pClone);
    // Clone returns the base type, so the kind of bar is confirmed before the static cast below.
    ASSERT_TRUE(pClone->IsRibbonBar());
    auto* pCopy = static_cast<CXTPRibbonBar*>(pClone);
    EXPECT_EQ(Describe(source.Ribbon()), Describe(pCopy));
    // Equal descriptions are not enough here: the copy needs a system button object of its own.
    EXPECT_NE(source.Ribbon()->GetSystemButton(), pCopy->GetSystemButton());
    // The clone belongs to the caller and sits in no scope that would release it.
    pCopy->InternalRelease();

    // A minimised copy shows no tab; a source that is not customisable
    // gives only its flags and quick-access controls.
    RibbonScope other;
    CXTPRibbonBar* pOther = other.Ribbon();
    pOther->AddTab(L"Plain");
    pOther->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 202);
    pOther->SetMinimized(TRUE);
    // The placement, the minimised state and the quick-access list come from pOther, so 202
    // replaces 201 and below falls to 0. The customizable flag, the system button and both tabs
    // remain as they were.
    source.Ribbon()->Copy(pOther, FALSE);
    EXPECT_EQ(
        "customizable=1 below=0 minimized=1 system=File@0 Home[Clipboard(101,102,)Font(103,)] "
        "View[Zoom(104,)] quick=202q,",
        Describe(source.Ribbon()));
    EXPECT_EQ(nullptr, source.Ribbon()->GetSelectedTab());
}

// Each damage fails the whole load; the live ribbon keeps what it has.
TEST_F(RibbonBarStateTest, DamagedStatesFailTheLoadAsAWhole)
{
    // The ribbon whose state gets damaged. It is stored once, and the damaged variants are made
    // from those bytes, apart from the label and registry cases.
    RibbonScope source;
    ASSERT_NE(nullptr, source.Ribbon());
    Fill(source.Ribbon(), TRUE, FALSE);
    const Bytes bytes = StoreArchive(source.Ribbon());

    Bytes unknownClass = bytes;
    // The changed name matches no class, so the object cannot be created when it is read.
    Replace(unknownClass, "CXTPRibbonGroup", "CXTPRibbonGroux");
    Bytes wrongClass = bytes;
    // This name has the right length but is not that of a ribbon tab, so the reader has to check
    // the kind of object and not just whether it knows the name.
    Replace(wrongClass, "CXTPRibbonTab", "CXTPStatusBar");
    // A source whose system-button slot holds a plain label.
    RibbonScope labelSource;
    // The label is stored properly as a control, so the bytes are well formed and only the type in
    // the system-button slot is wrong.
    ASSERT_NE(nullptr, labelSource.Ribbon());
    Fill(labelSource.Ribbon(), FALSE, FALSE);
    labelSource.Ribbon()->SetSystemButton(
        labelSource.Ribbon()->GetControls()->Add(CXTPControl::xtpControlLabel, 9700, nullptr, 0, FALSE));
    const Bytes notASystemButton = StoreArchive(labelSource.Ribbon());
    // The quick-access list ends the record: its count, then two flags.
    Bytes absurdCount(bytes.begin(), bytes.end() - 10);
    // The last ten bytes, a two-byte count and two four-byte flags, were cut off above. Two bytes
    // of 0xFF now announce a long count, the next four give 0xFFFFFFFE with the low byte first,
    // and eight zero bytes stand for the flags.
    for (BYTE b : {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0})
        absurdCount.push_back(b);
    // Keeps the first two thirds, so 900 bytes would become 600 and the record breaks off before
    // its end.
    const Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 3));
    const struct
    {
        const char* pszName;
        const Bytes* pBytes; // null: the registry, with a value of the wrong type
    } cases[] = {
        {"unknown class name", &unknownClass},
        {"wrong class name", &wrongClass},
        {"no system button object", &notASystemButton},
        {"absurd enumeration count", &absurdCount},
        {"truncated archive", &truncated},
        {"registry value of the wrong type", nullptr},
    };
    for (const auto& c : cases) {
        // A new ribbon for each case, so an earlier damage cannot have changed the state compared
        // here.
        RibbonScope target;
        CXTPRibbonBar* pRibbon = target.Ribbon();
        ASSERT_NE(nullptr, pRibbon);
        pRibbon->SetBarID(kRibbonId);
        pRibbon->AddTab(L"Live")->AddGroup(L"Kept", 70)->Add(CXTPControl::xtpControlButton, 170);
        AddSystemButton(pRibbon, L"Mine");
        pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 270);
        const std::string strBefore = Describe(pRibbon);
        // Starts as TRUE, the opposite of the expected result, so the check cannot pass unless a
        // load has set it.
        BOOL bLoaded = TRUE;
        if (c.pBytes != nullptr) {
            bLoaded = LoadArchive(pRibbon, *c.pBytes);
        } else {
            {
                // Stores an intact state first; the block finishes it before one value is
                // overwritten.
                CXTPPropExchangeRegistry px(FALSE, HKEY_CURRENT_USER, kKey);
                StoreList(source.Ribbon(), &px);
            }
            const CString strSection = CString(kKey) + L"\\CommandBars\\CommandBar0\\SystemButton";
            const DWORD dwValue = 7;
            // Class is written as a number although the loader needs a class name there.
            // Everything else under the key stays as stored.
            ASSERT_EQ(ERROR_SUCCESS,
                      ::RegSetKeyValueW(HKEY_CURRENT_USER, strSection, L"Class", REG_DWORD, &dwValue, sizeof(dwValue)));
            CXTPPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, kKey);
            bLoaded = LoadList(pRibbon, &px);
        }
        EXPECT_FALSE(bLoaded) << c.pszName;
        // A failed load must change nothing at all: tabs, system button and quick-access control
        // are the same as before.
        EXPECT_EQ(strBefore, Describe(pRibbon)) << c.pszName;
    }
}

TEST_F(RibbonBarStateTest, OlderSchemaKeepsTheDefaultsOfMinimizedAndCustomizable)
{
    // Each pair is an index into names and the value to write, so {0, 18} sets Schema to 18 and
    // {2, 1} sets Minimized to 1.
    const DWORD values[][2] = {{0, 18}, {1, 1}, {2, 1}, {3, 1}};
    const wchar_t* names[] = {L"Schema", L"ShowQuickAccessBelow", L"Minimized", L"Customizable"};
    for (const auto& v : values)
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, names[v[0]], REG_DWORD, &v[1], sizeof(DWORD)));
    RibbonScope target;
    CXTPRibbonBar* pRibbon = target.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Old");
    CXTPPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, kKey);
    // Has to come before the ribbon's exchange, which then knows from the schema number which
    // values to expect.
    ASSERT_TRUE(px.ExchangeSchema());
    EXPECT_EQ(18u, px.GetSchema());
    pRibbon->ExchangeBarState(&px);
    // Minimized and Customizable were written as 1 but come back as 0, while the placement is
    // taken over: at schema 18 the first two are not read.
    EXPECT_EQ("customizable=0 below=1 minimized=0 system= Old[] quick=", Describe(pRibbon));
}

// Drops on a laid-out customisable ribbon: onto the dragged control itself
// and into the empty part of a group.
TEST_F(RibbonBarStateTest, CustomizeDropsOntoItselfAndIntoTheEmptyPartOfAGroup)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->SetCustomizable(TRUE);
    // The caption makes the group wider than its two buttons need, which leaves an empty part to
    // drop into later.
    CXTPRibbonGroup* pGroup =
        pRibbon->AddTab(L"Home")->AddGroup(L"A group whose caption is far wider than its buttons", 50);
    pGroup->Add(CXTPControl::xtpControlButton, 101);
    CXTPControl* pSecond = pGroup->Add(CXTPControl::xtpControlButton, 102);
    pRibbon->SetCurSel(0);
    // The bar's own layout, as every drop lays it out again.
    pRibbon->OnRecalcLayout();

    // In the third row the drop point is 2 right of the centre and the drag began 10 left of that,
    // 8 left of the centre; the button then begins a group. The first two rows move by 1 and leave
    // the flag as it was, whichever value it had.
    const struct
    {
        int dx; // drop point from the control's centre
        int nMoved; // drag start left of the drop point
        BOOL bBeginGroupBefore;
        BOOL bBeginGroupAfter;
    } cases[] = {
        {2, 1, FALSE, FALSE},
        {2, 1, TRUE, TRUE}, // a small move changes nothing
        {2, 10, FALSE, TRUE},
        {-2, 10, TRUE, FALSE}, // after its centre it begins a group, before it does not
    };
    for (const auto& c : cases) {
        pSecond->SetBeginGroup(c.bBeginGroupBefore);
        // Read again on each pass, because the previous drop laid the ribbon out anew and may have
        // shifted the button.
        const CRect rc = pSecond->GetRect();
        ASSERT_FALSE(rc.IsRectEmpty());
        const CPoint ptDrop(rc.CenterPoint().x + c.dx, rc.CenterPoint().y);
        DROPEFFECT effect = DROPEFFECT_MOVE;
        pRibbon->OnCustomizeDrop(pSecond, effect, ptDrop, CPoint(ptDrop.x - c.nMoved, ptDrop.y));
        EXPECT_EQ(c.bBeginGroupAfter, pSecond->GetBeginGroup()) << c.dx << " " << c.nMoved;
        // Dropping a control on itself must neither duplicate it nor take it out of the group.
        EXPECT_EQ(2, pGroup->GetCount());
    }

    // Below the buttons, inside the group: the marker stands at the group's
    // start and the copy goes there.
    const CRect rcGroup = pGroup->GetRect();
    const CPoint ptEmpty(rcGroup.right - 8, rcGroup.bottom - 4);
    // Belongs to no bar and lives on the stack, so the ribbon has to insert a copy; it could not
    // keep this object.
    CXTPControlButton dragged;
    dragged.SetID(300);
    CRect rcMarker;
    int nIndex = -1;
    // Starts as TRUE so that the FALSE expected below must have been set by the call.
    BOOL bAfter = TRUE;
    pRibbon->FindDropPosition(&dragged, ptEmpty, rcMarker, nIndex, bAfter);
    // The marker is 6 wide and 20 high, set 2 in from the group's corner. For a group at left 100
    // and top 50 that is 102, 52, 108, 72.
    EXPECT_EQ(CRect(rcGroup.left + 2, rcGroup.top + 2, rcGroup.left + 8, rcGroup.top + 22), rcMarker);
    EXPECT_FALSE(bAfter);
    DROPEFFECT effect = DROPEFFECT_COPY;
    // The copy effect is what makes this an insertion. The drag start is far from the drop point,
    // so the rule about small moves does not come into play.
    pRibbon->OnCustomizeDrop(&dragged, effect, ptEmpty, CPoint(0, 0));
    ASSERT_EQ(3, pGroup->GetCount());
    EXPECT_EQ(300, pGroup->GetAt(0)->GetID());
    EXPECT_EQ(101, pGroup->GetAt(1)->GetID());
    // The group's order and the bar's own order must agree: the new button sits directly before
    // 101 in the bar's controls as well.
    EXPECT_EQ(pGroup->GetAt(1)->GetIndex() - 1, pGroup->GetAt(0)->GetIndex());
}

// A reset is announced to the frame and otherwise leaves the ribbon's parts in place.
TEST_F(RibbonBarStateTest, ResetTellsTheSiteAndKeepsTheBar)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home")->AddGroup(L"Clipboard", 50)->Add(CXTPControl::xtpControlButton, 101);
    pRibbon->Reset(TRUE);
    // Compares the whole list, so a second notification or one for another bar would fail too.
    EXPECT_EQ(std::vector<LPARAM>{reinterpret_cast<LPARAM>(pRibbon)}, scope.Frame()->m_resetBars);
    EXPECT_EQ("customizable=0 below=0 minimized=0 system= Home[Clipboard(101,)] quick=", Describe(pRibbon));
}
