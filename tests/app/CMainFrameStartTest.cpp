// The main frame as each start builds it: what an earlier run left in the
// settings, the panes' sizes and the commands nobody handles.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "resources/Resource.h"
#include "tests/app/MainFrameTestSupport.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

using namespace MainFrameTesting;

namespace {

// Stores REG_BINARY whatever type the reader of the value expects, which lets a test plant a value
// of the wrong type or size. RegSetKeyValueW creates the subkey when it is absent, so sections
// need no preparation.
void WriteBytes(const std::wstring& section, LPCWSTR lpszValue, const std::vector<BYTE>& bytes)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, Key(section.c_str()).c_str(), lpszValue, REG_BINARY, bytes.data(),
                      static_cast<DWORD>(bytes.size()));
}

// The number of entries of the main accelerator table.
int DefaultShortcutCount()
{
    HACCEL hTable = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    const int nCount = ::CopyAcceleratorTableW(hTable, nullptr, 0);
    ::DestroyAcceleratorTable(hTable);
    return nCount;
}

// Adds the checks that a start must pass whatever the registry held. ExpectStartArrangement reads
// the live frame, the saved layout and the shortcut manager, so it needs a successful Open first.
// An ASSERT in it ends only the helper, not the test that called it.
class MainFrameStartTest : public MainFrameTest
{
protected:
    // The arrangement every start shows, whatever an earlier run saved.
    void ExpectStartArrangement()
    {
        CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
        ASSERT_EQ(4, pBars->GetCount());
        CXTPToolBar* pStandard = pBars->GetToolBar(128);
        ASSERT_NE(nullptr, pStandard);
        EXPECT_TRUE(pStandard->IsVisible());
        EXPECT_EQ(CXTPCommandBar::xtpBarTop, pStandard->GetPosition());
        EXPECT_FALSE(pBars->GetToolBar(742)->IsVisible());
        EXPECT_FALSE(pBars->GetToolBar(147)->IsVisible());
        // A hidden bar still has its place: 147 shares the dock bar of the standard bar although
        // it is not shown.
        EXPECT_EQ(pStandard->GetDockBar(), pBars->GetToolBar(147)->GetDockBar());
        EXPECT_FALSE(m_pFrame->IsPaneClosed(CMainFrame::kPaneTimeline));
        EXPECT_FALSE(m_pFrame->IsPaneClosed(CMainFrame::kPaneProperties));
        EXPECT_TRUE(m_pFrame->IsPaneClosed(CMainFrame::kPaneQuickPalette));
        // "DefaultLayout" is this start's, with the Quick Palette open in it.
        CXTPDockingPaneLayout* pLayout = m_pFrame->GetPaneManager().CreateLayout();
        // Loading into a separate layout object reads the saved form without applying it to the
        // frame. The palette is closed in the frame but must have a container in the layout, so
        // the two are expected to differ.
        EXPECT_TRUE(pLayout->Load(L"DefaultLayout"));
        CXTPDockingPane* pSaved = pLayout->FindPane(CMainFrame::kPaneQuickPalette);
        EXPECT_TRUE(pSaved != nullptr && pSaved->GetContainer() != nullptr);
        pLayout->InternalRelease();
        // The shortcut manager holds the frame's accelerators as its
        // defaults from the start and alone translates them.
        CXTPShortcutManager* pShortcuts = pBars->GetShortcutManager();
        EXPECT_TRUE(pShortcuts->HasOriginalAccelerators());
        EXPECT_EQ(DefaultShortcutCount(), pShortcuts->GetCount());
        EXPECT_EQ(nullptr, m_pFrame->m_hAccelTable);
        CString strShortcut;
        EXPECT_TRUE(pShortcuts->FindShortcutText(ID_FILE_OPEN, strShortcut));
        EXPECT_EQ(L"Ctrl+O", strShortcut);
    }
};

} // namespace

// Damage of several kinds is planted before Open, since the frame could meet the settings while it
// is built: wrong types, odd lengths and huge counts. The start must neither fail nor take over
// any of the arrangement from them.
TEST_F(MainFrameStartTest, DamagedSectionsOfAnEarlierRunGiveTheDefaults)
{
    const std::vector<BYTE> garbage = {0xFF, 0x01, 0x7F, 0x80, 0x00, 0xFE, 0x33, 0x21, 0x10, 0x00, 0xAA, 0x55, 0x99};
    // Shortcuts: one record and a byte over.
    WriteBytes(L"CommandBars", L"Accelerators", garbage);
    WriteDword(L"CommandBars", L"AcceleratorsVersion", 1);
    // Bars' state.
    WriteText(L"CommandBars2-Summary", L"Bars", L"many");
    WriteBytes(L"CommandBars2-Summary", L"ScreenCX", {1, 2, 3});
    WriteDword(L"CommandBars2-Bar0", L"BarID", 128);
    WriteDword(L"CommandBars2-Bar0", L"Visible", 0);
    WriteDword(L"CommandBars2-Bar0", L"XPos", 0x80000000u);
    WriteText(L"CommandBars2-Bar1", L"BarID", L"742");
    WriteDword(L"CommandBars2-DockBar0", L"Bars", 100000);
    WriteText(L"CommandBars2-DockBar0", L"Bar#0", L"x");
    WriteBytes(L"CommandBars2-Controls", L"Controls", garbage);
    WriteDword(L"CommandBars2-Controls", L"LoadFromFile", 0);
    // Pane layouts.
    for (LPCWSTR lpszLayout : {L"DefaultLayout", L"NormalLayout"}) {
        const std::wstring layout = std::wstring(L"DockingPaneLayouts\\") + lpszLayout;
        // INT_MAX panes are announced while three are written, each with a damaged Type, so
        // neither the count nor the entries can be relied on.
        WriteDword((layout + L"\\Summary").c_str(), L"Panes", 0x7FFFFFFF);
        WriteBytes(layout + L"\\Pane-1", L"Type", garbage);
        WriteText((layout + L"\\Pane-2").c_str(), L"Type", L"pane");
        WriteDword((layout + L"\\Pane-3").c_str(), L"Type", 0xFFFFFFFFu);
    }

    ASSERT_NE(nullptr, Open());
    ExpectStartArrangement();
    // The planted count was 2147483647. A count between 1 and 99 shows that the start wrote its
    // own DefaultLayout over the damaged one.
    EXPECT_GT(ReadDword(L"DockingPaneLayouts\\DefaultLayout\\Summary", L"Panes"), 0);
    EXPECT_LT(ReadDword(L"DockingPaneLayouts\\DefaultLayout\\Summary", L"Panes"), 100);
}

// The first run leaves the standard bar hidden and the properties pane closed, both contrary to
// what ExpectStartArrangement demands, and ends through WM_CLOSE so that the frame saves its
// state. The second Open then has something real to ignore.
TEST_F(MainFrameStartTest, WhatTheLastRunSavedIsNotReadAtStart)
{
    ASSERT_NE(nullptr, Open());
    m_pFrame->GetCommandBars()->GetToolBar(128)->SetVisible(FALSE);
    m_pFrame->ShowToolBars(TRUE);
    m_pFrame->ShowPane(CMainFrame::kPaneProperties, FALSE);
    const HWND hWnd = m_pFrame->m_hWnd;
    ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    ASSERT_FALSE(::IsWindow(hWnd));
    m_pFrame = nullptr;
    // The hidden bar was saved as hidden.
    int nSavedVisible = -100;
    // The number in the section name need not follow the bar's ID, so the four sections are
    // searched for BarID 128. The -100 stays if none matches, and then the ASSERT below fails
    // instead of taking a missing bar for a hidden one.
    for (int i = 0; i < 4; i++) {
        const std::wstring section = L"CommandBars2-Bar" + std::to_wstring(i);
        if (ReadDword(section.c_str(), L"BarID") == 128)
            nSavedVisible = ReadDword(section.c_str(), L"Visible");
    }
    ASSERT_EQ(0, nSavedVisible);

    ASSERT_NE(nullptr, Open());
    ExpectStartArrangement();
}

TEST_F(MainFrameStartTest, StoredShortcutsReplaceTheDefaultsUnlessTheValueIsDamaged)
{
    // One record: Ctrl+Shift+Q for About.
    DAV_SHORTCUTMANAGER_ACCEL record;
    record.cmd = ID_APP_ABOUT;
    record.key[0].fVirt = FVIRTKEY | FCONTROL | FSHIFT;
    record.key[0].key = 'Q';
    std::vector<BYTE> stored(sizeof(record));
    memcpy(stored.data(), &record, sizeof(record));
    // The older form is a bare ACCEL of 6 bytes with a single key, stored with version 0.
    const ACCEL old = {FVIRTKEY | FCONTROL, 'Q', ID_APP_ABOUT};
    std::vector<BYTE> oldForm(sizeof(old));
    memcpy(oldForm.data(), &old, sizeof(old));
    // Usable data replaces the whole default table, so the count is 1 and Ctrl+O is gone. Empty
    // data or a length that is not a whole number of records gives the defaults: 7 bytes at
    // version 0 are one 6-byte ACCEL and a byte over.
    struct Case
    {
        std::vector<BYTE> bytes;
        DWORD nVersion;
        int nCount; // -1: the defaults
        const wchar_t* pszAbout;
    } cases[] = {
        {stored, 1, 1, L"Ctrl+Shift+Q"},
        {oldForm, 0, 1, L"Ctrl+Q"},
        {{}, 1, -1, L""},
        {{1, 2, 3, 4, 5}, 1, -1, L""},
        {std::vector<BYTE>(13, 1), 1, -1, L""},
        {std::vector<BYTE>(7, 1), 0, -1, L""},
    };
    for (const Case& c : cases) {
        WriteBytes(L"CommandBars", L"Accelerators", c.bytes);
        WriteDword(L"CommandBars", L"AcceleratorsVersion", c.nVersion);
        ASSERT_NE(nullptr, Open());
        CXTPShortcutManager* pShortcuts = m_pFrame->GetCommandBars()->GetShortcutManager();
        EXPECT_EQ(c.nCount >= 0 ? c.nCount : DefaultShortcutCount(), pShortcuts->GetCount()) << c.bytes.size();
        CString strShortcut;
        pShortcuts->FindShortcutText(ID_APP_ABOUT, strShortcut);
        EXPECT_EQ(c.pszAbout, strShortcut) << c.bytes.size();
        // The string is used again: in the first case it still holds Ctrl+Shift+Q, and the check
        // wants it empty, so a lookup that finds nothing has to clear it.
        pShortcuts->FindShortcutText(ID_FILE_OPEN, strShortcut);
        EXPECT_EQ(c.nCount >= 0 ? L"" : L"Ctrl+O", strShortcut) << c.bytes.size();
        // Closing comes first, so that anything the frame may write on its way out is removed too
        // and the next case starts from its own values.
        Close();
        CleanSettings();
    }
}

TEST_F(MainFrameStartTest, TheTimelineCannotBeClosed)
{
    ASSERT_NE(nullptr, Open());
    CXTPDockingPaneManager& manager = m_pFrame->GetPaneManager();
    struct Case
    {
        int nPane;
        bool bClosable;
    };
    for (const Case& c : {Case{CMainFrame::kPaneTimeline, false}, Case{CMainFrame::kPaneProperties, true}}) {
        CXTPDockingPane* pPane = manager.FindPane(c.nPane);
        ASSERT_NE(nullptr, pPane);
        ASSERT_NE(nullptr, pPane->GetContainer());
        ASSERT_EQ(NodeTypeTabbedContainer, pPane->GetContainer()->GetType());
        auto* pContainer = static_cast<CXTPDockingPaneTabbedContainer*>(pPane->GetContainer());
        // The close button belongs to the container and not to one pane, so the pane is selected
        // before the button's visibility is read.
        pContainer->SelectPane(pPane, FALSE);
        CXTPDockingPaneCaptionButton* pClose = pContainer->FindCaptionButton(CaptionButtonClose);
        ASSERT_NE(nullptr, pClose);
        EXPECT_EQ(c.bClosable, pContainer->IsCaptionButtonVisible(pClose) != FALSE) << c.nPane;
        // The user's Close: the caption button, the tab's middle click and Ctrl+F4 all end here.
        pContainer->ClosePane(pPane);
        EXPECT_EQ(c.bClosable, m_pFrame->IsPaneClosed(c.nPane) != FALSE) << c.nPane;
    }
}

TEST_F(MainFrameStartTest, CommandsWithoutAHandlerShowDisabled)
{
    ASSERT_NE(nullptr, Open());
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    const int nImageExport = ID_FILE_IMAGE_EXPORT; // File > Image Export..., on Standard Tools too
    const int nExit = ID_FILE_EXIT; // File > Exit, handled by the frame

    // Tool bar: the idle update every visible bar gets.
    CXTPToolBar* pStandard = pBars->GetToolBar(128);
    CXTPControl* pButton = pStandard->GetControls()->FindControl(nImageExport);
    ASSERT_NE(nullptr, pButton);
    // Enabled by hand first, so that the check sees the update turn it off and not a state it had
    // before.
    pButton->SetEnabled(TRUE);
    pStandard->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(pButton->GetEnabled());

    // Menu: the update a popup runs as it opens.
    CXTPControls* pMenu = pBars->GetMenuBar()->GetControls();
    for (int nId : {nImageExport, nExit}) {
        CXTPControl* pItem = pMenu->FindControl(0, nId, FALSE, TRUE);
        ASSERT_NE(nullptr, pItem) << nId;
        ASSERT_NE(nullptr, pItem->GetParent()) << nId;
        // Each item starts in the state opposite to the expected one, so an update that does
        // nothing fails for both.
        pItem->SetEnabled(nId == nExit ? FALSE : TRUE);
        pItem->GetParent()->UpdateCommandUI();
        EXPECT_EQ(nId == nExit, pItem->GetEnabled() != FALSE) << nId;
    }
}

TEST_F(MainFrameStartTest, PaneSizesFollowTheScreenResolution)
{
    // The helper is process-wide: its resolution goes back whatever happens here.
    struct DpiRestore
    {
        // Members are initialised in the order they are declared, so pDpi has to stay above the
        // two values read through it.
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        int nDpiX = pDpi->GetDpiX();
        int nDpiY = pDpi->GetDpiY();
        ~DpiRestore() { pDpi->RefreshDpi(nDpiX, nDpiY, TRUE); }
    } restore;
    CXTPDpiHelper* pDpi = restore.pDpi;
    struct Case
    {
        int nDpi;
        CSize timeline;
        CSize properties;
        CSize palette;
    };
    // 144 is 1.5 times 96, and the sizes grow alike: 800 x 250 becomes 1200 x 375.
    const Case cases[] = {
        {96, CSize(800, 250), CSize(228, 230), CSize(160, 600)},
        {144, CSize(1200, 375), CSize(342, 345), CSize(240, 900)},
    };
    for (const Case& c : cases) {
        pDpi->RefreshDpi(c.nDpi, c.nDpi, TRUE);
        ASSERT_NE(nullptr, Open());
        CXTPDockingPaneManager& manager = m_pFrame->GetPaneManager();
        EXPECT_EQ(c.timeline, manager.FindPane(CMainFrame::kPaneTimeline)->GetDockingSize()) << c.nDpi;
        EXPECT_EQ(c.properties, manager.FindPane(CMainFrame::kPaneProperties)->GetDockingSize()) << c.nDpi;
        EXPECT_EQ(c.palette, manager.FindPane(CMainFrame::kPaneQuickPalette)->GetDockingSize()) << c.nDpi;
        Close();
    }
}

namespace {

// A frame whose client area cannot be made, so that its window is created and
// destroyed again inside LoadFrame; it counts its deletions.
class FrameFailingToLoad : public CMainFrame
{
public:
    explicit FrameFailingToLoad(int& nDeleted) : m_nDeleted(nDeleted) {}
    ~FrameFailingToLoad() override { m_nDeleted++; }
    bool m_bWindowMade = false;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        // OnCreateClient runs while WM_CREATE is handled, so the flag proves that a window existed
        // before the failure.
        m_bWindowMade = true;
        return FALSE;
    }

private:
    int& m_nDeleted;
};

} // namespace

TEST_F(MainFrameStartTest, AFrameThatFailsToLoadIsLeftToItsMakerToDeleteOnce)
{
    int nDeleted = 0;
    auto* pFrame = new FrameFailingToLoad(nDeleted);
    EXPECT_FALSE(pFrame->LoadFrame(IDR_MAINFRAME));
    // ASSERT is needed here: had the frame deleted itself with its window, the lines below would
    // use freed memory and delete it twice.
    ASSERT_EQ(0, nDeleted);
    EXPECT_TRUE(pFrame->m_bWindowMade);
    EXPECT_EQ(nullptr, pFrame->GetSafeHwnd());
    delete pFrame;
    EXPECT_EQ(1, nDeleted);
}
