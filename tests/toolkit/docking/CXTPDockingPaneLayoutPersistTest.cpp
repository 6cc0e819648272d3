/*
 * Checks how docking layouts are saved to the registry or an archive and read back. Most tests
 * save the live layout as "Probe", may then edit single registry values, and load the result into
 * a new layout whose description is compared with the live one. Saved nodes are numbered sections
 * that refer to each other by number, so changing one number is enough to break a link. The tests
 * share one key under HKEY_CURRENT_USER, which is wiped before and after each test, so two runs at
 * the same time would disturb each other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CWinApp.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

// The root of what the tests write; SetUp and TearDown delete it with everything below it.
constexpr const wchar_t* kAppKey = L"Software\\PantelloLayoutTests";
// This path has to agree with the string given to SetRegistryKey, the application name in
// LayoutApp and the name passed to Save. If one changes, the helpers below look in the wrong
// place.
constexpr const wchar_t* kLayoutKey = L"Software\\PantelloLayoutTests\\LayoutProbe\\DockingPaneLayouts\\Probe";

class LayoutApp : public CWinApp
{
public:
    // The application name becomes the path part right below the registry key.
    LayoutApp() : CWinApp(L"LayoutProbe") {}
};

class CXTPDockingPaneLayoutPersistTest : public DockingLayoutFixture
{
protected:
    // Data left by a run that broke off is deleted first, so that checks for missing keys start
    // from nothing. The registry key is set before the fixture builds its manager.
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kAppKey);
        m_app.SetRegistryKey(L"PantelloLayoutTests");
        DockingLayoutFixture::SetUp();
    }
    // The fixture goes down first and the key last, so anything written during teardown is deleted
    // as well.
    void TearDown() override
    {
        DockingLayoutFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kAppKey);
    }

    // Null or an empty string gives the layout's own key with no trailing backslash; L"Summary"
    // gives that key followed by \Summary.
    static std::wstring Key(const wchar_t* pszSub)
    {
        return std::wstring(kLayoutKey) + (pszSub && *pszSub ? L"\\" : L"") + (pszSub ? pszSub : L"");
    }
    static bool HasKey(const wchar_t* pszSub)
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Key(pszSub).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }
    // The DWORD value, or -999 when it is missing.
    static int Dword(const wchar_t* pszSub, const wchar_t* pszName)
    {
        // A value of another type also counts as missing, because only REG_DWORD is accepted.
        DWORD dw = 0, cb = sizeof(dw);
        if (::RegGetValueW(HKEY_CURRENT_USER, Key(pszSub).c_str(), pszName, RRF_RT_REG_DWORD, nullptr, &dw, &cb) !=
            ERROR_SUCCESS)
            return -999;
        // The cast brings negative numbers back: a stored 0xFFFFFFFF is returned as -1.
        return static_cast<int>(dw);
    }
    static std::wstring Text(const wchar_t* pszSub, const wchar_t* pszName)
    {
        // A missing value leaves this text in place, so it can be told from a stored empty string.
        wchar_t sz[256] = L"<missing>";
        DWORD cb = sizeof(sz);
        ::RegGetValueW(HKEY_CURRENT_USER, Key(pszSub).c_str(), pszName, RRF_RT_REG_SZ, nullptr, sz, &cb);
        return sz;
    }
    static void SetDword(const wchar_t* pszSub, const wchar_t* pszName, int n)
    {
        // Negative numbers keep their bits, so -4 is stored as 0xFFFFFFFC.
        DWORD dw = static_cast<DWORD>(n);
        ::RegSetKeyValueW(HKEY_CURRENT_USER, Key(pszSub).c_str(), pszName, REG_DWORD, &dw, sizeof(dw));
    }
    static void DeleteValue(const wchar_t* pszSub, const wchar_t* pszName)
    {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, Key(pszSub).c_str(), pszName);
    }
    // Removes the section with all its subkeys; an empty name removes the whole saved layout.
    static void DeleteKey(const wchar_t* pszSub) { ::RegDeleteTreeW(HKEY_CURRENT_USER, Key(pszSub).c_str()); }

    // The live layout saved as "Probe" (saving normalises it first).
    void SaveLive() { Layout()->Save(L"Probe"); }
    // Loads "Probe" into a new layout; its description, or "failed".
    std::wstring LoadProbe(CXTPDockingPaneLayout** ppKeep = nullptr)
    {
        // The new layout comes with a reference. It passes to the caller through ppKeep, even when
        // the load failed, and the caller must then call InternalRelease; otherwise it is released
        // here.
        CXTPDockingPaneLayout* pLayout = m_pManager->CreateLayout();
        std::wstring str = pLayout->Load(L"Probe") ? DescribeLayout(pLayout) : L"failed";
        if (ppKeep)
            *ppKeep = pLayout;
        else
            pLayout->InternalRelease();
        return str;
    }

    // Built before SetUp runs and destroyed after TearDown, so the key set in SetUp holds for
    // every save and load.
    LayoutApp m_app;
};

} // namespace

TEST_F(CXTPDockingPaneLayoutPersistTest, FiveNodeLayoutValueByValue)
{
    // The ID lies above 32767, so a trip through a signed 16-bit number would turn it into -32450
    // and fail the check below.
    CXTPDockingPane* pPane = Create(33086, DockSideBottom);
    pPane->SetTitle(L"Timeline");
    pPane->SetOptions(0x10);
    pPane->SetDockingSize(CSize(200, 150));
    Layout()->Save(L"Probe");

    // 1 the pane, then in node-list order: 2 client, 3 old top, 4 tab group, 5 new top.
    EXPECT_EQ(Dword(L"", L"Schema"), -999); // 42, the default, is left out
    // The count covers all nodes and not just panes: one docked pane gives five. The next two
    // values are section numbers.
    EXPECT_EQ(Dword(L"Summary", L"Panes"), 5);
    EXPECT_EQ(Dword(L"Summary", L"TopContainer"), 5);
    EXPECT_EQ(Dword(L"Summary", L"Client"), 2);
    struct TypeCase
    {
        const wchar_t* pszSection;
        int nType;
    } types[] = {{L"Pane-1", 0}, {L"Pane-2", 4}, {L"Pane-3", 2}, {L"Pane-4", 1}, {L"Pane-5", 2}};
    // The type numbers are 0 for a pane, 1 for a tab group, 2 for a splitter and 4 for the client.
    for (const TypeCase& c : types)
        EXPECT_EQ(Dword(c.pszSection, L"Type"), c.nType) << c.pszSection;
    EXPECT_FALSE(HasKey(L"Pane-6"));

    // One string holds title, tab caption and tooltip, parted by line breaks. Only the title was
    // set, so the other two parts are empty.
    EXPECT_EQ(Text(L"Pane-1", L"Title"), L"Timeline\n\n");
    struct ValueCase
    {
        const wchar_t* pszSection;
        const wchar_t* pszName;
        int nValue; // -999: left out as default
    } values[] = {
        {L"Pane-1", L"ID", 33086},
        {L"Pane-1", L"IconID", -999},
        {L"Pane-1", L"Options", 0x10},
        {L"Pane-1", L"DockingHolder", 4},
        {L"Pane-1", L"FloatingHolder", -999},
        {L"Pane-1", L"LastHolder", 4},
        {L"Pane-1", L"DockingCX", 200},
        {L"Pane-1", L"DockingCY", 150},
        {L"Pane-1", L"MaxTrackX", -999},
        {L"Pane-1", L"TabColor", -999},
        {L"Pane-3", L"Horiz", 1},
        {L"Pane-3", L"Panes", 1},
        {L"Pane-3", L"Pane-1", 2},
        {L"Pane-4", L"Panes", 1},
        {L"Pane-4", L"Selected", 1},
        {L"Pane-4", L"Pane-1", 1},
        {L"Pane-5", L"Horiz", -999},
        {L"Pane-5", L"Panes", 2},
        {L"Pane-5", L"Pane-1", 3},
        {L"Pane-5", L"Pane-2", 4},
    };
    // Inside a container section the name Pane-n means the n-th child, and its value is the
    // child's section number. From the top, section 5 lists 3 and 4, section 3 lists the client 2,
    // and section 4 lists pane 1.
    for (const ValueCase& c : values)
        EXPECT_EQ(Dword(c.pszSection, c.pszName), c.nValue) << c.pszSection << " " << c.pszName;
}

TEST_F(CXTPDockingPaneLayoutPersistTest, RegistryRoundTripAndSetLayout)
{
    // The panes cover docked, split, tabbed, closed, hidden and floating states, so one round trip
    // exercises them all.
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    Create(2, DockSideBottom, pA);
    m_pManager->AttachPane(Create(3, DockSideRight), pA->GetContainer());
    CXTPDockingPane* pClosed = Create(4, DockSideTop);
    m_pManager->ClosePane(pClosed);
    CXTPDockingPane* pHidden = Create(5, DockSideRight);
    m_pManager->HidePane(pHidden);
    CXTPDockingPane* pFloating = Create(6, DockSideRight);
    m_pManager->FloatPane(pFloating, CRect(300, 200, 500, 400));
    pA->SetTitle(L"Alpha\nA");
    pA->SetTitleToolTip(L"Tip of alpha");
    pA->SetTabColor(RGB(10, 20, 30));
    pA->SetHelpID(77);
    pA->SetTag(0x1234);
    pA->SetMinTrackSize(CSize(30, 40));
    SaveLive();
    // Taken after the save, because saving normalises the tree and an earlier description could
    // differ from what was written.
    std::wstring strLive = DescribeLayout(Layout());

    CXTPDockingPaneLayout* pLoaded = nullptr;
    EXPECT_EQ(LoadProbe(&pLoaded), strLive);
    CXTPDockingPane* pLoadedA = pLoaded->FindPane(1);
    ASSERT_NE(pLoadedA, nullptr);
    // The line break in the title given above splits it into the title "Alpha" and the tab caption
    // "A".
    EXPECT_EQ(pLoadedA->GetTitle(), L"Alpha");
    EXPECT_EQ(pLoadedA->GetTabCaption(), L"A");
    EXPECT_EQ(pLoadedA->GetTitleToolTip(), L"Tip of alpha");
    EXPECT_EQ(pLoadedA->GetTabColor(), RGB(10, 20, 30));
    EXPECT_EQ(pLoadedA->GetHelpID(), 77);
    EXPECT_EQ(pLoadedA->GetTag(), 0x1234u);
    EXPECT_EQ(pLoadedA->GetMinTrackSize(), CPoint(30, 40));
    // Loading restores the pane's data but gives it no child window.
    EXPECT_FALSE(pLoadedA->HasChildWindow());
    // Three steps lead up from the floating pane: its tab group, the splitter, then the floating
    // frame.
    CXTPDockingPaneBase* pFrameNode = pLoaded->FindPane(6)->GetContainer()->GetContainer()->GetContainer();
    ASSERT_NE(pFrameNode, nullptr);
    EXPECT_EQ(pFrameNode->GetType(), NodeTypeFloatingFrame);
    EXPECT_FALSE(pFrameNode->GetWindowRect().IsRectEmpty());

    // The live layout is replaced by what was loaded.
    m_pManager->ClosePane(pA);
    // The live layout must differ first, or the match after SetLayout would prove nothing.
    EXPECT_NE(DescribeLayout(Layout()), strLive);
    m_pManager->SetLayout(pLoaded);
    // The test gives up its own reference before comparing, so the live layout has to do without
    // it.
    pLoaded->InternalRelease();
    EXPECT_EQ(DescribeLayout(Layout()), strLive);
    RecalcLayout();
    EXPECT_FALSE(m_pManager->FindPane(2)->GetWindowRect().IsRectEmpty());
}

TEST_F(CXTPDockingPaneLayoutPersistTest, ArchiveRoundTrip)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    Create(2, DockSideTop, pA);
    Create(3, DockSideRight);
    pA->SetTitle(L"Alpha\nA");
    std::wstring strLive = DescribeLayout(Layout());

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        Layout()->Serialize(ar);
        // Closing flushes the archive's buffer into the file, whose length is checked next.
        ar.Close();
    }
    ASSERT_GT(file.GetLength(), 0u);
    // Writing left the position at the end, so loading needs it back at the start.
    file.SeekToBegin();
    CXTPDockingPaneLayout* pLoaded = m_pManager->CreateLayout();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    EXPECT_TRUE(pLoaded->IsValid());
    EXPECT_EQ(DescribeLayout(pLoaded), strLive);
    EXPECT_EQ(pLoaded->FindPane(1)->GetTabCaption(), L"A");

    // A cut archive fails and leaves the layout as it was.
    CMemFile cut;
    file.SeekToBegin();
    // At most the first 40 bytes are copied, so the data breaks off early; nRead is the number
    // really read.
    BYTE buffer[40];
    UINT nRead = file.Read(buffer, sizeof(buffer));
    cut.Write(buffer, nRead);
    cut.SeekToBegin();
    {
        CArchive ar(&cut, CArchive::load);
        // DoPropExchange is called directly because its result reports the failure. The exchange
        // object works on the archive, so it is released before the archive goes out of scope.
        CXTPPropExchangeArchive* pPX = new CXTPPropExchangeArchive(ar);
        EXPECT_FALSE(pLoaded->DoPropExchange(pPX));
        pPX->InternalRelease();
    }
    EXPECT_EQ(DescribeLayout(pLoaded), strLive);
    // The old tree is kept, yet this separate layout now reports itself invalid. The live layout
    // behaves differently: it stays valid after a failed load, as the damage test checks.
    EXPECT_FALSE(pLoaded->IsValid());
    // A copy of a sound layout makes it sound again.
    m_pManager->GetLayout(pLoaded);
    EXPECT_TRUE(pLoaded->IsValid());
    pLoaded->InternalRelease();
}

TEST_F(CXTPDockingPaneLayoutPersistTest, SchemaDecidesWhichEntriesAreRead)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    pA->SetTabColor(RGB(1, 2, 3));
    pA->SetHelpID(9);
    pA->SetTag(5);
    SaveLive();
    struct Case
    {
        // Tab colour, help ID and tag are read from schema 10 on. At 9 they take their defaults,
        // and the default colour 0x1000001 lies above 0xFFFFFF, the largest RGB value.
        int nSchema;
        COLORREF clrTab;
        int nHelpId;
        DWORD_PTR dwTag;
    } cases[] = {{42, RGB(1, 2, 3), 9, 5}, {10, RGB(1, 2, 3), 9, 5}, {9, 0x1000001, 0, 0}};
    for (const Case& c : cases) {
        // Only the schema number changes between cases. The saved values stay in the registry, so
        // a difference can come only from the reader.
        SetDword(L"", L"Schema", c.nSchema);
        CXTPDockingPaneLayout* pLoaded = nullptr;
        ASSERT_NE(LoadProbe(&pLoaded), L"failed");
        CXTPDockingPane* pPane = pLoaded->FindPane(1);
        EXPECT_EQ(pPane->GetTabColor(), c.clrTab) << c.nSchema;
        EXPECT_EQ(pPane->GetHelpID(), c.nHelpId) << c.nSchema;
        EXPECT_EQ(pPane->GetTag(), c.dwTag) << c.nSchema;
        pLoaded->InternalRelease();
    }
}

TEST_F(CXTPDockingPaneLayoutPersistTest, TitleWithoutBreaksAndSmallerSaveOverLarger)
{
    Create(1, DockSideLeft);
    Create(2, DockSideRight);
    Create(3, DockSideTop);
    SaveLive();
    // Three panes, their three tab groups, the client and two splitters make nine sections.
    EXPECT_TRUE(HasKey(L"Pane-9"));
    CXTPDockingPaneLayout* pSmall = m_pManager->CreateLayout();
    // A layout without panes is saved under the same name, so sections left from the larger save
    // must be removed.
    pSmall->Save(L"Probe");
    pSmall->InternalRelease();
    // What remains is the client and the top container.
    EXPECT_EQ(Dword(L"Summary", L"Panes"), 2);
    EXPECT_TRUE(HasKey(L"Pane-2"));
    EXPECT_FALSE(HasKey(L"Pane-3"));
    EXPECT_FALSE(HasKey(L"Pane-9"));

    // The title saved here is then overwritten with one that has no line breaks; its 12 bytes are
    // five characters and the terminator at two bytes each.
    SaveLive();
    ::RegSetKeyValueW(HKEY_CURRENT_USER, Key(L"Pane-1").c_str(), L"Title", REG_SZ, L"Tools", 12);
    CXTPDockingPaneLayout* pLoaded = nullptr;
    ASSERT_NE(LoadProbe(&pLoaded), L"failed");
    CXTPDockingPane* pPane = pLoaded->FindPane(1);
    EXPECT_EQ(pPane->GetTitle(), L"Tools");
    // With no line break the caption falls back to the title, and the tooltip is empty.
    EXPECT_EQ(pPane->GetTabCaption(), L"Tools");
    EXPECT_EQ(pPane->GetTitleToolTip(), L"");
    pLoaded->InternalRelease();
}

TEST_F(CXTPDockingPaneLayoutPersistTest, DamagedLayoutsFailAndLeaveTheLayoutAsItWas)
{
    // 1 pane A, 2 pane B, 3 client, 4 old top H(5, 3), 5 group A, 6 group B, 7 new top V(4, 6)
    Create(1, DockSideLeft);
    Create(2, DockSideBottom);
    SaveLive();
    // These checks pin the numbering described above, because the cases below name sections by
    // number. If the save order changes, they fail before the damage lands in the wrong node.
    ASSERT_EQ(Dword(L"Summary", L"Panes"), 7);
    ASSERT_EQ(Dword(L"Pane-4", L"Type"), 2);
    ASSERT_EQ(Dword(L"Pane-5", L"Type"), 1);
    ASSERT_EQ(Dword(L"Pane-7", L"Panes"), 2);

    struct Case
    {
        const char* pszName;
        // Runs on freshly saved data and spoils one aspect of it. The last case, for example, cuts
        // the list of section 4 from (5, 3) to (5), which leaves client 3 in no container.
        std::function<void()> damage;
    } cases[] = {
        {"missing layout", [] { DeleteKey(L""); }},
        {"missing summary", [] { DeleteKey(L"Summary"); }},
        {"one node", [] { SetDword(L"Summary", L"Panes", 1); }},
        {"absurd count", [] { SetDword(L"Summary", L"Panes", 0x7FFFFFFF); }},
        {"more nodes than sections", [] { SetDword(L"Summary", L"Panes", 9); }},
        {"bad type", [] { SetDword(L"Pane-3", L"Type", 7); }},
        {"negative type", [] { SetDword(L"Pane-3", L"Type", -1); }},
        {"missing node section", [] { DeleteKey(L"Pane-6"); }},
        {"pane id 0", [] { SetDword(L"Pane-1", L"ID", 0); }},
        {"pane id negative", [] { SetDword(L"Pane-2", L"ID", -4); }},
        {"missing top", [] { DeleteValue(L"Summary", L"TopContainer"); }},
        {"top of wrong type", [] { SetDword(L"Summary", L"TopContainer", 5); }},
        {"top not a root", [] { SetDword(L"Summary", L"TopContainer", 4); }},
        {"client of wrong type", [] { SetDword(L"Summary", L"Client", 1); }},
        {"client missing", [] { SetDword(L"Summary", L"Client", 42); }},
        {"group lists a splitter", [] { SetDword(L"Pane-5", L"Pane-1", 4); }},
        {"group lists a missing node", [] { SetDword(L"Pane-5", L"Pane-1", 0); }},
        {"splitter lists a missing node", [] { SetDword(L"Pane-7", L"Pane-2", 99); }},
        {"splitter lists a pane", [] { SetDword(L"Pane-7", L"Pane-2", 2); }},
        {"node in two containers",
         [] {
             // Node 3 already sits in splitter 4, so listing it here gives it two parents. The
             // count has to grow as well for the third entry to be read.
             SetDword(L"Pane-7", L"Pane-3", 3);
             SetDword(L"Pane-7", L"Panes", 3);
         }},
        {"pane in two groups", [] { SetDword(L"Pane-6", L"Pane-1", 1); }},
        {"cycle",
         [] {
             SetDword(L"Pane-4", L"Panes", 2);
             // Section 7 already contains section 4, so the links now run 7, 4, 7 without end. The
             // entry replaces the client, which was the second child.
             SetDword(L"Pane-4", L"Pane-2", 7);
         }},
        {"splitter contains itself", [] { SetDword(L"Pane-4", L"Pane-1", 4); }},
        {"absurd child count", [] { SetDword(L"Pane-7", L"Panes", 0x7FFFFFFF); }},
        {"holder not a tab group", [] { SetDword(L"Pane-1", L"LastHolder", 3); }},
        {"client outside the tree", [] { SetDword(L"Pane-4", L"Panes", 1); }},
    };
    std::wstring strLive = DescribeLayout(Layout());
    for (const Case& c : cases) {
        // Saving again undoes the damage of the case before, so each case fails for its own
        // reason.
        SaveLive();
        c.damage();
        EXPECT_EQ(LoadProbe(), L"failed") << c.pszName;
        // A new layout whose load failed is not installed: the panes stay.
        CXTPDockingPaneLayout* pFailed = m_pManager->CreateLayout();
        EXPECT_FALSE(pFailed->Load(L"Probe")) << c.pszName;
        EXPECT_FALSE(pFailed->IsValid()) << c.pszName;
        // An invalid layout handed to SetLayout must leave the live tree unchanged.
        m_pManager->SetLayout(pFailed);
        pFailed->InternalRelease();
        EXPECT_EQ(DescribeLayout(Layout()), strLive) << c.pszName;
        // The same data is now loaded straight into the live layout, which must keep both its tree
        // and its validity.
        EXPECT_FALSE(Layout()->Load(L"Probe")) << c.pszName;
        EXPECT_EQ(DescribeLayout(Layout()), strLive) << c.pszName;
        EXPECT_TRUE(Layout()->IsValid()) << c.pszName;
    }
    // The undamaged data loads; a holder that names no node is no holder.
    SaveLive();
    EXPECT_EQ(LoadProbe(), strLive);
    // There are only 7 nodes, so 55 names nothing and the load still succeeds. A holder that names
    // an existing node of the wrong type, like LastHolder 3 above, makes the load fail.
    SetDword(L"Pane-1", L"FloatingHolder", 55);
    CXTPDockingPaneLayout* pLoaded = nullptr;
    EXPECT_EQ(LoadProbe(&pLoaded), strLive);
    EXPECT_EQ(pLoaded->FindPaneInfo(pLoaded->FindPane(1))->pFloatingHolder, nullptr);
    // The bad floating holder must not disturb the docking holder of the same pane.
    EXPECT_NE(pLoaded->FindPaneInfo(pLoaded->FindPane(1))->pDockingHolder, nullptr);
    pLoaded->InternalRelease();
}

TEST_F(CXTPDockingPaneLayoutPersistTest, MaximizedIsWrittenAlwaysButReadFromSchema33)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    static_cast<CXTPDockingPaneTabbedContainer*>(pA->GetContainer())->SetMaximized(TRUE);
    SaveLive();
    // One docked pane gives pane 1, client 2, old top 3 and group 4; the two checks make sure that
    // section 4 is the group read below.
    ASSERT_EQ(Dword(L"Pane-2", L"Type"), 4);
    ASSERT_EQ(Dword(L"Pane-4", L"Type"), 1);
    EXPECT_EQ(Dword(L"Pane-4", L"Maximized"), 1);
    struct Case
    {
        // The saved value stays 1 throughout: schema 32 ignores it, 33 and above use it.
        int nSchema;
        BOOL bMaximized;
    } cases[] = {{32, FALSE}, {33, TRUE}, {42, TRUE}};
    for (const Case& c : cases) {
        SetDword(L"", L"Schema", c.nSchema);
        CXTPDockingPaneLayout* pLoaded = nullptr;
        ASSERT_NE(LoadProbe(&pLoaded), L"failed");
        auto* pGroup = static_cast<CXTPDockingPaneTabbedContainer*>(pLoaded->FindPane(1)->GetContainer());
        EXPECT_EQ(pGroup->IsMaximized(), c.bMaximized) << c.nSchema;
        pLoaded->InternalRelease();
    }
}

TEST_F(CXTPDockingPaneLayoutPersistTest, SidePanelAndFloatingFrameEntries)
{
    CXTPDockingPane* pSide = Create(1, DockSideLeft);
    ASSERT_NE(m_pManager->DockSidePanel(pSide, DockSideRight, CRect(10, 20, 110, 220)), nullptr);
    CXTPDockingPane* pFloating = Create(2, DockSideLeft);
    ASSERT_NE(m_pManager->FloatPane(pFloating, CRect(300, 200, 500, 420)), nullptr);
    SaveLive();
    std::wstring strLive = DescribeLayout(Layout());
    // In the description the side panel appears as S(T[P1]), with pane 1 in its group, and the
    // floating frame starts with F{.
    EXPECT_NE(strLive.find(L"S(T[P1])"), std::wstring::npos) << strLive;
    EXPECT_NE(strLive.find(L"F{"), std::wstring::npos) << strLive;

    // Find the two sections by type.
    int nSide = 0, nFrame = 0;
    // Sections count from 1 up to and including the saved number of nodes. The search goes by
    // type, so the test does not depend on where the two nodes land in the save order.
    for (int i = 1; i <= Dword(L"Summary", L"Panes"); i++) {
        std::wstring sec = L"Pane-" + std::to_wstring(i);
        int nType = Dword(sec.c_str(), L"Type");
        if (nType == NodeTypeSidePanel)
            nSide = i;
        else if (nType == NodeTypeFloatingFrame)
            nFrame = i;
    }
    ASSERT_NE(nSide, 0);
    ASSERT_NE(nFrame, 0);
    std::wstring strSide = L"Pane-" + std::to_wstring(nSide);
    std::wstring strFrame = L"Pane-" + std::to_wstring(nFrame);
    EXPECT_EQ(Dword(strSide.c_str(), L"Direction"), DockSideRight);
    EXPECT_EQ(Dword(L"Pane-1", L"Type"), 0);
    // The entry is stored under the name TopContaner, and only that exact spelling finds it;
    // another would read as -999.
    int nGroup = Dword(strSide.c_str(), L"TopContaner");
    EXPECT_EQ(Dword((L"Pane-" + std::to_wstring(nGroup)).c_str(), L"Type"), NodeTypeTabbedContainer);
    // A side panel holds its tab group directly, while a floating frame holds a splitter. The
    // damage cases below swap these two links.
    int nSplitter = Dword(strFrame.c_str(), L"TopContaner");
    EXPECT_EQ(Dword((L"Pane-" + std::to_wstring(nSplitter)).c_str(), L"Type"), NodeTypeSplitterContainer);
    // The exact edge does not matter here, only that the frame's rectangle was written.
    EXPECT_NE(Dword(strFrame.c_str(), L"WindowRectRightPos"), -999);

    CXTPDockingPaneLayout* pLoaded = nullptr;
    EXPECT_EQ(LoadProbe(&pLoaded), strLive);
    pLoaded->InternalRelease();

    struct Case
    {
        const char* pszName;
        const wchar_t* pszValue;
        int nValue;
        // Picks the section to damage: the floating frame if true, the side panel if false.
        bool bFrame;
    } cases[] = {
        {"side panel without group", L"TopContaner", 0, false},
        {"side panel holding a splitter", L"TopContaner", nSplitter, false},
        {"side panel direction", L"Direction", 4, false},
        {"frame without splitter", L"TopContaner", 0, true},
        {"frame holding a tab group", L"TopContaner", nGroup, true},
    };
    for (const Case& c : cases) {
        // The live layout has not changed, so a new save repairs the last damage and puts the
        // nodes back under the section numbers found above.
        SaveLive();
        SetDword((c.bFrame ? strFrame : strSide).c_str(), c.pszValue, c.nValue);
        EXPECT_EQ(LoadProbe(), L"failed") << c.pszName;
    }
}
