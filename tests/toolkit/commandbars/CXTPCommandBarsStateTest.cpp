/*
 * Tests how the layout and the customized controls of command bars are saved to the profile and
 * loaded again. Typically a test builds a frame with three toolbars, changes it, saves it under
 * the name P and loads that into a second frame built the same way, because loading works on bars
 * that the program has already made. Some tests inspect or damage the stored entries in between: a
 * summary, a section for each bar and each used dock bar, and one blob of controls that moves to a
 * file when it is large.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CWinApp.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsContextMenus.h"
#include "toolkit/commandbars/CXTPCommandBarsLayoutState.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

constexpr wchar_t kRoot[] = L"Software\\PantelloCommandBarsStateTests";
constexpr UINT kUserBarId = 3000;

// The registry key has to match the last part of kRoot, since the fixture clears the saved state
// by deleting that tree.
class StateApp : public CWinApp
{
public:
    StateApp() : CWinApp(L"StateProbe") { SetRegistryKey(L"PantelloCommandBarsStateTests"); }
};

// Answers every message box with a fixed answer and counts the questions.
class BoxAnswer
{
public:
    explicit BoxAnswer(int nAnswer)
    {
        // The hook captures this, so the object must stay where it is until the destructor puts
        // the previous hook back. The value returned here stands for the button the user would
        // have pressed.
        m_previous = AfxSetMessageBoxHook([this, nAnswer](const CString& text, UINT type) {
            m_texts.push_back(text);
            m_types.push_back(type);
            return nAnswer;
        });
    }
    ~BoxAnswer() { AfxSetMessageBoxHook(m_previous); }
    std::vector<CString> m_texts;
    std::vector<UINT> m_types;

private:
    AfxMessageBoxHook m_previous;
};

class CXTPCommandBarsStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
        wchar_t szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        m_strFile.Format(L"%sPantelloBarsState%lu.bin", szTemp, ::GetCurrentProcessId());
        ::SetFileAttributesW(m_strFile, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(m_strFile);
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
        ::SetFileAttributesW(m_strFile, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(m_strFile);
    }

    // Two built-in toolbars from resources in the top row and a third one
    // below, as a program builds them at start.
    static void Build(FrameScope& frame)
    {
        CXTPCommandBars* pBars = frame.Bars();
        pBars->SetCustomizable(TRUE);
        pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop)->LoadToolBar(IDR_TEST_TOOLBAR16);
        pBars->Add(L"Large", CXTPCommandBar::xtpBarTop)->LoadToolBar(IDR_TEST_TOOLBAR24);
        CXTPToolBar* pThird = pBars->Add(L"Third", CXTPCommandBar::xtpBarTop);
        // This bar comes from no resource, so it needs an id by hand; the loader matches a saved
        // record to a bar by its id.
        pThird->SetBarID(2500);
        pThird->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
        // Records the present controls as the originals that later changes are measured against.
        // It has to follow the Add above, or the button would be missing from them.
        pThird->GetControls()->CreateOriginalControls();
    }

    int Int(LPCWSTR lpszSection, LPCWSTR lpszEntry) const
    {
        // INT_MIN marks a missing entry, which keeps a stored 0 apart from no entry at all; Has
        // relies on it.
        return static_cast<int>(m_app.GetProfileInt(lpszSection, lpszEntry, INT_MIN));
    }
    bool Has(LPCWSTR lpszSection, LPCWSTR lpszEntry) const { return Int(lpszSection, lpszEntry) != INT_MIN; }
    void Put(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue)
    {
        m_app.WriteProfileInt(lpszSection, lpszEntry, nValue);
    }

    mutable StateApp m_app;
    CString m_strFile;
};

// The bar's own controls, without the temporary ones its layout adds.
std::vector<CXTPControl*> Saved(CXTPCommandBar* pBar)
{
    std::vector<CXTPControl*> controls;
    for (int i = 0; i < pBar->GetControlCount(); i++) {
        if (!pBar->GetControl(i)->IsTemporary())
            controls.push_back(pBar->GetControl(i));
    }
    return controls;
}

std::vector<int> Ids(CXTPCommandBar* pBar)
{
    std::vector<int> ids;
    for (CXTPControl* pControl : Saved(pBar))
        ids.push_back(pControl->GetID());
    return ids;
}

} // namespace

TEST_F(CXTPCommandBarsStateTest, DefaultsAreNotWrittenAndRowsAreListed)
{
    FrameScope frame;
    Build(frame);
    frame.Bars()->SaveBarState(L"P");

    EXPECT_EQ(3, Int(L"P-Summary", L"Bars"));
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), Int(L"P-Summary", L"ScreenCX"));
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), Int(L"P-Summary", L"ScreenCY"));
    EXPECT_EQ(IDR_TEST_TOOLBAR16, Int(L"P-Bar0", L"BarID"));
    EXPECT_EQ(2500, Int(L"P-Bar2", L"BarID"));
    for (LPCWSTR lpszAlways : {L"MRUDockID", L"MRUDockLeftPos", L"MRUDockBottomPos", L"MRUFloatXPos", L"DialogBar"})
        EXPECT_TRUE(Has(L"P-Bar0", lpszAlways)) << lpszAlways;
    for (LPCWSTR lpszDefault : {L"Visible", L"Floating", L"MRUWidth", L"DialogBarDockingClientCx"})
        EXPECT_FALSE(Has(L"P-Bar0", lpszDefault)) << lpszDefault;
    // One bar per row: break, bar, break, bar, break, bar, break.
    const int nRows = Int(L"P-DockBar0", L"Bars");
    ASSERT_EQ(7, nRows);
    // A 0 stands for a row break, and a row has one on both sides: three rows of one bar take 3
    // bars + 4 breaks = 7 entries. The numbers in between are bar ids.
    const int expected[] = {0, IDR_TEST_TOOLBAR16, 0, IDR_TEST_TOOLBAR24, 0, 2500, 0};
    for (int j = 0; j < nRows; j++) {
        CString strEntry;
        strEntry.Format(L"Bar#%d", j);
        EXPECT_EQ(expected[j], Int(L"P-DockBar0", strEntry)) << j;
    }
    EXPECT_FALSE(Has(L"P-DockBar1", L"Bars"));
    // Nothing customized: the blob holds no bar but is still written.
    EXPECT_EQ(0, Int(L"P-Controls", L"LoadFromFile"));
}

TEST_F(CXTPCommandBarsStateTest, RoundTripOfPlacementVisibilityRowsAndControls)
{
    {
        FrameScope frame;
        Build(frame);
        CXTPCommandBars* pBars = frame.Bars();
        pBars->GetToolBar(IDR_TEST_TOOLBAR24)->SetVisible(FALSE);
        pBars->FloatCommandBar(pBars->GetToolBar(2500));
        CXTPToolBar* pStandard = pBars->GetToolBar(IDR_TEST_TOOLBAR16);
        // Removing a control makes the bar differ from its originals, so its controls go into the
        // blob; an unchanged bar isn't stored there.
        pStandard->GetControls()->RemoveAt(0);
        CXTPToolBar* pMine = pBars->AddCustomBar(L"Mine", kUserBarId);
        ASSERT_NE(nullptr, pMine);
        pMine->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_SAVE)->SetCaption(L"Keep me");
        pBars->SaveBarState(L"P");
    }
    // A hidden bar must have an explicit 0. A missing entry reads as INT_MIN and fails the check
    // too.
    EXPECT_EQ(1, Int(L"P-Bar1", L"Visible") == 0);
    EXPECT_EQ(1, Int(L"P-Bar2", L"Floating"));

    FrameScope frame;
    // The three program bars must exist before the load. The bar Mine isn't built here, since
    // loading has to create it from the saved state.
    Build(frame);
    CXTPCommandBars* pBars = frame.Bars();
    const std::vector<int> resourceIds = Ids(pBars->GetToolBar(IDR_TEST_TOOLBAR16));
    pBars->LoadBarState(L"P");

    CXTPToolBar* pStandard = pBars->GetToolBar(IDR_TEST_TOOLBAR16);
    EXPECT_EQ(std::vector<int>(resourceIds.begin() + 1, resourceIds.end()), Ids(pStandard));
    EXPECT_TRUE(pStandard->IsVisible());
    EXPECT_FALSE(pBars->GetToolBar(IDR_TEST_TOOLBAR24)->IsVisible());
    EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pBars->GetToolBar(2500)->GetPosition());
    CXTPToolBar* pMine = pBars->GetToolBar(kUserBarId);
    ASSERT_NE(nullptr, pMine);
    EXPECT_FALSE(pMine->IsBuiltIn());
    ASSERT_EQ(1u, Saved(pMine).size());
    EXPECT_STREQ(L"Keep me", Saved(pMine)[0]->GetCaption());
    EXPECT_EQ(pBars->GetDockBar(0), pMine->GetDockBar());
    // The loaded rows: the standard bar first, the user bar in the top dock too.
    CXTPDockBar* pTop = pBars->GetDockBar(0);
    EXPECT_EQ(nullptr, pTop->GetAt(0));
    EXPECT_EQ(pStandard, pTop->GetAt(1));
    EXPECT_GE(pTop->FindToolBar(pMine), 1);
    EXPECT_EQ(-1, pTop->FindToolBar(pBars->GetToolBar(2500)));
    EXPECT_FALSE(pBars->GetCommandBarsOptions()->bDirtyState);
}

TEST_F(CXTPCommandBarsStateTest, PopupBarsWithoutIdsGetIdsAndComeBack)
{
    {
        FrameScope frame;
        Build(frame);
        CXTPToolBar* pMine = frame.Bars()->AddCustomBar(L"Mine", kUserBarId);
        for (LPCWSTR lpszCaption : {L"First", L"Second"}) {
            auto* pPopup = static_cast<CXTPControlPopup*>(pMine->GetControls()->Add(CXTPControl::xtpControlPopup, 0));
            pPopup->SetCaption(lpszCaption);
            CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(frame.Bars());
            // The inner button carries the caption of its popup. After loading, equal captions
            // prove that each popup got its own bar back and not its neighbour's.
            pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN)->SetCaption(lpszCaption);
            pPopup->SetCommandBar(pBar);
        }
        frame.Bars()->SaveBarState(L"P");
        // Saving gives these bars ids on the live objects, counting up from 0x1000000 in control
        // order. Without ids the two couldn't be told apart by id in the saved state.
        EXPECT_EQ(0x1000000u, Saved(pMine)[0]->GetCommandBar()->GetBarID());
        EXPECT_EQ(0x1000001u, Saved(pMine)[1]->GetCommandBar()->GetBarID());
    }
    FrameScope frame;
    Build(frame);
    frame.Bars()->LoadBarState(L"P");
    CXTPToolBar* pMine = frame.Bars()->GetToolBar(kUserBarId);
    ASSERT_NE(nullptr, pMine);
    const std::vector<CXTPControl*> controls = Saved(pMine);
    ASSERT_EQ(2u, controls.size());
    for (int i = 0; i < 2; i++) {
        CXTPCommandBar* pPopupBar = controls[i]->GetCommandBar();
        ASSERT_NE(nullptr, pPopupBar) << i;
        ASSERT_EQ(1u, Saved(pPopupBar).size());
        EXPECT_STREQ(controls[i]->GetCaption(), Saved(pPopupBar)[0]->GetCaption());
    }
}

TEST_F(CXTPCommandBarsStateTest, LargeBlobGoesToTheHiddenFile)
{
    struct Case
    {
        int nControls;
        int nFromFile;
    };
    // The caption has 51 characters, or 102 bytes: two controls stay far below the limit of 16000
    // bytes, while 400 need over 40000 for the captions alone.
    for (const Case& c : {Case{2, 0}, Case{400, 1}}) {
        SCOPED_TRACE(c.nControls);
        {
            FrameScope frame;
            Build(frame);
            frame.Bars()->SetStateFilePath(m_strFile);
            CXTPToolBar* pMine = frame.Bars()->AddCustomBar(L"Mine", kUserBarId);
            for (int i = 0; i < c.nControls; i++)
                pMine->GetControls()
                    ->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN)
                    ->SetCaption(L"A caption long enough to make the blob grow quickly");
            frame.Bars()->SaveBarState(L"P");
        }
        EXPECT_EQ(c.nFromFile, Int(L"P-Controls", L"LoadFromFile"));
        const DWORD dwAttributes = ::GetFileAttributesW(m_strFile);
        if (c.nFromFile) {
            ASSERT_NE(INVALID_FILE_ATTRIBUTES, dwAttributes);
            EXPECT_TRUE(dwAttributes & FILE_ATTRIBUTE_HIDDEN);
            // With LoadFromFile set, the Controls entry holds the file's path as a string in place
            // of the binary blob.
            EXPECT_STREQ(m_strFile, m_app.GetProfileString(L"P-Controls", L"Controls", L""));
        }
        FrameScope frame;
        Build(frame);
        // No state file path is set on this frame, so the loader has to take the path from the
        // profile.
        frame.Bars()->LoadBarState(L"P");
        CXTPToolBar* pMine = frame.Bars()->GetToolBar(kUserBarId);
        ASSERT_NE(nullptr, pMine);
        EXPECT_EQ(static_cast<size_t>(c.nControls), Saved(pMine).size());
    }
}

TEST_F(CXTPCommandBarsStateTest, ChangedResourceAsksOnce)
{
    // Saved: the 16-pixel bar's resource, customized. Loaded into a bar of
    // the same id whose resource now holds other commands.
    {
        FrameScope frame;
        Build(frame);
        // The removal makes the bar customized; without it the blob would hold no controls for
        // this bar that could conflict with the new resource.
        frame.Bars()->GetToolBar(IDR_TEST_TOOLBAR16)->GetControls()->RemoveAt(0);
        frame.Bars()->SaveBarState(L"P");
    }
    struct Case
    {
        int nAnswer;
        BOOL bSilent;
        BOOL bSilentUpdate;
        BOOL bUpdateAnswer;
        int nAsked;
        bool bUserBar;
    };
    // Yes gives up the user's version and No keeps it. A silent load asks nothing and takes the
    // new resource even though the hook would say No. With silent update on, bUpdateAnswer
    // replaces the box: FALSE keeps the user's bar although the hook would say Yes, and TRUE
    // resets it.
    const Case cases[] = {
        {IDYES, FALSE, FALSE, FALSE, 1, false}, {IDNO, FALSE, FALSE, FALSE, 1, true},
        {IDNO, TRUE, FALSE, FALSE, 0, false},   {IDYES, FALSE, TRUE, FALSE, 0, true},
        {IDNO, FALSE, TRUE, TRUE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAnswer * 100 + c.bSilent * 10 + c.bSilentUpdate);
        FrameScope frame;
        CXTPCommandBars* pBars = frame.Bars();
        pBars->SetCustomizable(TRUE);
        CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
        pBar->LoadToolBar(IDR_TEST_TOOLBAR24);
        // The id has to be set after LoadToolBar, which gives the bar the id of its resource. Bar
        // and saved record then share an id while their commands differ, as after a program
        // update.
        pBar->SetBarID(IDR_TEST_TOOLBAR16);
        const std::vector<int> newIds = Ids(pBar);
        pBars->SetSilentUpdate(c.bSilentUpdate, c.bUpdateAnswer);
        BoxAnswer box(c.nAnswer);
        pBars->LoadBarState(L"P", c.bSilent);
        ASSERT_EQ(static_cast<size_t>(c.nAsked), box.m_texts.size());
        if (c.nAsked) {
            EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), box.m_types[0]);
            EXPECT_STREQ(
                L"Due to a software update the toolbar 'Standard' has changed. Would you like to reset "
                L"your customized toolbar and load the new one?",
                box.m_texts[0]);
        }
        EXPECT_EQ(c.bUserBar, Ids(pBar) != newIds);
        // A later reset gives the new resource's commands either way.
        ASSERT_NE(nullptr, pBar->GetControls()->GetOriginalControls());
        std::vector<int> original;
        for (int i = 0; i < pBar->GetControls()->GetOriginalControls()->GetCount(); i++)
            original.push_back(pBar->GetControls()->GetOriginalControls()->GetAt(i)->GetID());
        EXPECT_EQ(newIds, original);
    }
}

TEST_F(CXTPCommandBarsStateTest, DamagedStateKeepsTheBars)
{
    {
        FrameScope frame;
        Build(frame);
        frame.Bars()->GetToolBar(IDR_TEST_TOOLBAR16)->GetControls()->RemoveAt(0);
        frame.Bars()->SaveBarState(L"P");
    }
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(m_app.GetProfileBinary(L"P-Controls", L"Controls", &pData, &nBytes));
    // GetProfileBinary returns an array allocated with new[], so it is copied and freed at once.
    // The copy is the intact blob that the cases start from.
    const std::vector<BYTE> blob(pData, pData + nBytes);
    delete[] pData;

    struct Case
    {
        const char* name;
        std::function<void()> damage;
        bool bBlobApplies;
    };
    // Each damage function runs after the entries have been put right again, so it can assume an
    // intact state. The first three hit the layout sections, the rest mainly the blob or the way
    // it is found.
    const Case cases[] = {
        {"absurd bar count", [&] { Put(L"P-Summary", L"Bars", 0x7FFFFFFF); }, true},
        {"unknown bar id", [&] { Put(L"P-Bar0", L"BarID", 4242); }, true},
        {"rows of missing bars",
         [&] {
             Put(L"P-DockBar0", L"Bars", 1000000);
             Put(L"P-DockBar0", L"Bar#1", 4242);
             Put(L"P-DockBar2", L"Bars", 3);
             Put(L"P-DockBar2", L"Bar#0", 7777);
         },
         true},
        {"truncated blob",
         [&] {
             m_app.WriteProfileBinary(L"P-Controls", L"Controls", const_cast<BYTE*>(blob.data()),
                                      static_cast<UINT>(blob.size() / 2));
         },
         false},
        {"unknown class",
         [&] {
             std::vector<BYTE> bad(blob);
             // The bound keeps the 11-byte comparison inside the blob. Writing Q over the fifth
             // letter turns the name into CXTPQoolBar, an unknown class; the length is unchanged,
             // so the rest of the stream keeps its offsets.
             for (size_t i = 0; i + 11 < bad.size(); i++) {
                 if (memcmp(&bad[i], "CXTPToolBar", 11) == 0)
                     bad[i + 4] = 'Q';
             }
             m_app.WriteProfileBinary(L"P-Controls", L"Controls", bad.data(), static_cast<UINT>(bad.size()));
         },
         false},
        {"garbage blob",
         [&] {
             BYTE bad[64];
             memset(bad, 0xFF, sizeof(bad));
             m_app.WriteProfileBinary(L"P-Controls", L"Controls", bad, sizeof(bad));
         },
         false},
        {"missing blob file",
         [&] {
             Put(L"P-Controls", L"LoadFromFile", 1);
             m_app.WriteProfileString(L"P-Controls", L"Controls", L"C:\\no\\such\\file.bin");
         },
         false},
        {"wrong kind of value",
         [&] {
             m_app.WriteProfileString(L"P-Controls", L"Controls", L"not a blob");
             m_app.WriteProfileString(L"P-Bar1", L"MRUWidth", L"wide");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile outlives each case, so the entries that an earlier case changed are written
        // back first. Otherwise a failure could come from the case before.
        m_app.WriteProfileBinary(L"P-Controls", L"Controls", const_cast<BYTE*>(blob.data()),
                                 static_cast<UINT>(blob.size()));
        Put(L"P-Controls", L"LoadFromFile", 0);
        Put(L"P-Summary", L"Bars", 3);
        Put(L"P-Bar0", L"BarID", IDR_TEST_TOOLBAR16);
        // A null entry name deletes the whole section. The intact state has none for this dock
        // bar, as no bar is docked there.
        m_app.WriteProfileString(L"P-DockBar2", nullptr, nullptr);
        Put(L"P-DockBar0", L"Bars", 7);
        Put(L"P-DockBar0", L"Bar#1", IDR_TEST_TOOLBAR16);
        // Hides the second bar in its own record, outside the blob. It gives each case something
        // that must still load when the blob is unusable.
        Put(L"P-Bar1", L"Visible", 0);
        c.damage();

        FrameScope frame;
        Build(frame);
        CXTPCommandBars* pBars = frame.Bars();
        const size_t nResourceCount = Ids(pBars->GetToolBar(IDR_TEST_TOOLBAR16)).size();
        pBars->LoadBarState(L"P");
        EXPECT_EQ(3, pBars->GetCount());
        // The blob holds the bar with one control removed. If it applies, one command is missing;
        // if it is rejected, the bar keeps the complete set from its resource.
        EXPECT_EQ(c.bBlobApplies ? nResourceCount - 1 : nResourceCount,
                  Ids(pBars->GetToolBar(IDR_TEST_TOOLBAR16)).size());
        // The sound record of the second bar still applies.
        EXPECT_FALSE(pBars->GetToolBar(IDR_TEST_TOOLBAR24)->IsVisible());
        for (int i = 0; i < 4; i++) {
            CXTPDockBar* pDock = pBars->GetDockBar(i);
            ASSERT_GE(pDock->GetCount(), 1);
            EXPECT_EQ(nullptr, pDock->GetAt(0));
            // Rows must stay well formed: a break first, and no two breaks side by side, which
            // would be an empty row. An empty dock bar is left with its single break.
            for (int j = 1; j < pDock->GetCount(); j++)
                EXPECT_FALSE(pDock->GetAt(j) == nullptr && pDock->GetAt(j - 1) == nullptr) << i << "," << j;
        }
        EXPECT_EQ(pBars->GetDockBar(0), pBars->GetToolBar(IDR_TEST_TOOLBAR16)->GetDockBar());
    }
}

TEST_F(CXTPCommandBarsStateTest, PositionsFromALargerScreenAreScaledIntoTheWorkArea)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    RECT rcWork = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    struct Case
    {
        int nSavedCx;
        int nSavedCy;
        CPoint ptSaved;
        CPoint ptExpected;
    };
    // In the first case the saved screen was twice as large, so 200 * cx / (2 * cx) = 100 and 100
    // becomes 50. On an equal screen nothing changes. The last point lies far outside and is
    // pulled back until one icon's width and height fit inside the work area.
    const Case cases[] = {
        {cx * 2, cy * 2, CPoint(200, 100), CPoint(100, 50)},
        {cx, cy, CPoint(200, 100), CPoint(200, 100)},
        {cx, cy, CPoint(100000, 100000),
         CPoint(rcWork.right - ::GetSystemMetrics(SM_CXICON), rcWork.bottom - ::GetSystemMetrics(SM_CYICON))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ptSaved.x);
        Put(L"P-Summary", L"Bars", 1);
        Put(L"P-Summary", L"ScreenCX", c.nSavedCx);
        Put(L"P-Summary", L"ScreenCY", c.nSavedCy);
        Put(L"P-Bar0", L"BarID", 2500);
        Put(L"P-Bar0", L"XPos", c.ptSaved.x);
        Put(L"P-Bar0", L"YPos", c.ptSaved.y);
        Put(L"P-Bar0", L"MRUDockLeftPos", c.ptSaved.x);
        Put(L"P-Bar0", L"MRUDockTopPos", 0);
        // The rectangle is 10 wide. Scaling both edges of 200 to 210 by half, as in the first
        // case, would give 100 to 105, so a width of 10 after the load shows that the size is
        // kept.
        Put(L"P-Bar0", L"MRUDockRightPos", c.ptSaved.x + 10);
        Put(L"P-Bar0", L"MRUDockBottomPos", 10);
        CXTPCommandBarsLayoutState layout;
        layout.LoadState(L"P");
        ASSERT_EQ(1, layout.GetCount());
        EXPECT_EQ(c.ptExpected, layout.GetAt(0)->m_pointPos);
        // The docked rectangle keeps its size and its left edge on the work area.
        EXPECT_EQ(10, layout.GetAt(0)->m_rectMRUDockPos.Width());
        EXPECT_LE(layout.GetAt(0)->m_rectMRUDockPos.left, rcWork.right);
    }
}

TEST_F(CXTPCommandBarsStateTest, SixteenThousandBytesStayInTheProfile)
{
    // The size of the saved blob, and whether it went to the file, for a
    // user bar whose last caption is nLength characters long.
    auto save = [&](int nLength) {
        FrameScope frame;
        Build(frame);
        frame.Bars()->SetStateFilePath(m_strFile);
        CXTPToolBar* pMine = frame.Bars()->AddCustomBar(L"Mine", kUserBarId);
        for (int i = 0; i < 100; i++)
            pMine->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN)->SetCaption(L"Caption");
        pMine->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_SAVE)->SetCaption(CString(L'x', nLength));
        frame.Bars()->SaveBarState(L"P");
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        if (Int(L"P-Controls", L"LoadFromFile") == 0 &&
            m_app.GetProfileBinary(L"P-Controls", L"Controls", &pData, &nBytes)) {
            delete[] pData;
            return std::make_pair(false, static_cast<int>(nBytes));
        }
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExW(m_strFile, GetFileExInfoStandard, &data);
        return std::make_pair(true, static_cast<int>(data.nFileSizeLow));
    };
    // MFC archives use a longer length prefix for strings of 255 characters or more. Starting at
    // 300 keeps the prefix the same, so the blob grows by two bytes a character from here.
    const auto base = save(300);
    ASSERT_FALSE(base.first);
    // Fills the gap up to the limit. If the first blob had 15000 bytes, 1000 would be left, or 500
    // characters, giving a caption of 800.
    const int nLength = 300 + (16000 - base.second) / 2;
    const auto exact = save(nLength);
    ASSERT_EQ(16000, exact.second) << "captions grow the blob by two bytes a character";
    EXPECT_FALSE(exact.first);
    const auto above = save(nLength + 1);
    // One character more is two bytes more, which is the smallest step past 16000; the limit
    // itself still belongs to the profile.
    EXPECT_EQ(16002, above.second);
    EXPECT_TRUE(above.first);
}

TEST_F(CXTPCommandBarsStateTest, CustomizedContextMenusComeBackOverTheirOriginals)
{
    auto makeMenu = [](FrameScope& frame) {
        CXTPPopupBar* pMenu = CXTPPopupBar::CreatePopupBar(frame.Bars());
        pMenu->SetBarID(700);
        for (int nId : {ID_TEST_OPEN, ID_TEST_SAVE, ID_TEST_RED})
            pMenu->GetControls()->Add(CXTPControl::xtpControlButton, nId);
        // Must come before the menu is changed: the three commands become the originals, and the
        // removal in the first frame then counts as a customization.
        pMenu->GetControls()->CreateOriginalControls();
        frame.Bars()->GetContextMenus()->Add(pMenu);
        return pMenu;
    };
    {
        FrameScope frame;
        Build(frame);
        makeMenu(frame)->GetControls()->RemoveAt(1);
        frame.Bars()->SaveBarState(L"P");
    }
    struct Case
    {
        bool bRegistered;
    };
    // A registered menu is updated in place. For an unregistered one the load has to create the
    // menu, so commands and originals both come from the saved state.
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.bRegistered);
        FrameScope frame;
        Build(frame);
        CXTPPopupBar* pMenu = c.bRegistered ? makeMenu(frame) : nullptr;
        frame.Bars()->LoadBarState(L"P");
        CXTPCommandBar* pLoaded = frame.Bars()->GetContextMenus()->FindCommandBar(700);
        ASSERT_NE(nullptr, pLoaded);
        if (c.bRegistered) {
            EXPECT_EQ(pMenu, pLoaded);
        }
        EXPECT_EQ((std::vector<int>{ID_TEST_OPEN, ID_TEST_RED}), Ids(pLoaded));
        // The originals stay the three commands, so a reset brings them back.
        ASSERT_NE(nullptr, pLoaded->GetControls()->GetOriginalControls());
        EXPECT_EQ(3, pLoaded->GetControls()->GetOriginalControls()->GetCount());
    }
}

// Whether the toolbars context menu and the customize dialog offer a bar
// travels with its record.
TEST(CXTPToolBarStateTest, MenuAndDialogPresenceRoundTrip)
{
    // The two flags get opposite values, and the target starts with both reversed. A flag that is
    // skipped, or swapped with the other, then fails in both passes.
    for (const BOOL bPresent : {FALSE, TRUE}) {
        CXTPToolBar source;
        source.SetContextMenuPresent(bPresent);
        source.SetCustomizeDialogPresent(!bPresent);
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            px.ExchangeSchema();
            source.ExchangeBarState(&px);
        });
        CXTPToolBar target;
        target.SetContextMenuPresent(!bPresent);
        target.SetCustomizeDialogPresent(bPresent);
        LoadBytes(bytes, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            px.ExchangeSchema();
            target.ExchangeBarState(&px);
        });
        EXPECT_EQ(bPresent, target.IsContextMenuPresent());
        EXPECT_EQ(!bPresent, target.IsCustomizeDialogPresent());
    }
}
