#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CDockPaneWnd.h"
#include "app/CMainFrame.h"
#include "app/CRenderProgressWnd.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CREATEBAR_REQUEST.h"
#include "toolkit/commandbars/DAV_CREATECONTROL_REQUEST.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "tests/app/MainFrameTestSupport.h"
#include "tests/toolkit/commandbars/ToolTipTestSupport.h"

using namespace MainFrameTesting;

namespace {

// Records the check mark an update handler gives a command.
class CheckProbe : public CCmdUI
{
public:
    int m_nCheck = -1;
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
};

int CheckOf(CMainFrame* pFrame, UINT nId)
{
    CheckProbe probe;
    probe.m_nID = nId;
    pFrame->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.m_nCheck;
}

} // namespace

TEST_F(MainFrameTest, BarsTitlesIdsAndPlaces)
{
    ASSERT_NE(nullptr, Open());
    CXTPCommandBars* pBars = Bars();
    ASSERT_NE(nullptr, pBars);
    ASSERT_EQ(4, pBars->GetCount());
    ASSERT_NE(nullptr, pBars->GetMenuBar());
    EXPECT_EQ(L"Menu Bar", pBars->GetMenuBar()->GetTitle());

    struct Case
    {
        int nIndex;
        const wchar_t* pszTitle;
        UINT nBarId;
        int nPosition;
    };
    const Case cases[] = {
        {1, L"Standard Tools", 128, CXTPCommandBar::xtpBarTop},
        {2, L"Tools", 742, CXTPCommandBar::xtpBarLeft},
        {3, L"Object Tools", 147, CXTPCommandBar::xtpBarTop},
    };
    for (const Case& c : cases) {
        CXTPToolBar* pBar = pBars->GetAt(c.nIndex);
        ASSERT_NE(nullptr, pBar) << c.nIndex;
        EXPECT_EQ(c.pszTitle, pBar->GetTitle());
        EXPECT_EQ(c.nBarId, pBar->GetBarID());
        EXPECT_EQ(c.nPosition, pBar->GetPosition());
    }
    // Object Tools shares the Standard Tools row, to its right.
    CXTPToolBar* pStandard = pBars->GetToolBar(128);
    CXTPToolBar* pObject = pBars->GetToolBar(147);
    EXPECT_EQ(pStandard->GetDockBar(), pObject->GetDockBar());
    m_pFrame->ShowToolBars(TRUE);
    m_pFrame->RecalcLayout();
    CRect rcStandard;
    CRect rcObject;
    pStandard->GetWindowRect(&rcStandard);
    pObject->GetWindowRect(&rcObject);
    EXPECT_GE(rcObject.left, rcStandard.right);
    EXPECT_EQ(rcObject.top, rcStandard.top);
}

TEST_F(MainFrameTest, MenuCommandsFindTheirPicturesFromTheStart)
{
    ASSERT_NE(nullptr, Open());
    // A command of each strip: Standard Tools, Object Tools and the menu-only pictures.
    for (UINT nCommand : {static_cast<UINT>(ID_FILE_OPEN), static_cast<UINT>(ID_OBJECT_GROUP),
                          static_cast<UINT>(ID_APP_ABOUT), static_cast<UINT>(ID_EDIT_CUT)})
        EXPECT_NE(nullptr, DAVGetImageManager()->GetImage(nCommand, 16)) << nCommand;
}

TEST_F(MainFrameTest, ToolsBarsAndQuickPaletteFollowShowToolBars)
{
    ASSERT_NE(nullptr, Open());
    CXTPToolBar* pTools = Bars()->GetToolBar(742);
    CXTPToolBar* pObject = Bars()->GetToolBar(147);
    ASSERT_NE(nullptr, pTools);
    ASSERT_NE(nullptr, pObject);
    EXPECT_FALSE(pTools->IsVisible());
    EXPECT_FALSE(pObject->IsVisible());
    EXPECT_TRUE(Bars()->GetToolBar(128)->IsVisible());
    EXPECT_TRUE(m_pFrame->IsPaneClosed(CMainFrame::kPaneQuickPalette));

    m_pFrame->ShowToolBars(TRUE);
    EXPECT_TRUE(pTools->IsVisible());
    EXPECT_TRUE(pObject->IsVisible());
    EXPECT_FALSE(m_pFrame->IsPaneClosed(CMainFrame::kPaneQuickPalette));

    m_pFrame->ShowToolBars(FALSE);
    EXPECT_FALSE(pTools->IsVisible());
    EXPECT_FALSE(pObject->IsVisible());
    EXPECT_TRUE(m_pFrame->IsPaneClosed(CMainFrame::kPaneQuickPalette));
}

TEST_F(MainFrameTest, StatusBarIndicatorsAndWidths)
{
    ASSERT_NE(nullptr, Open());
    CXTPStatusBar& bar = m_pFrame->GetStatusBar();
    EXPECT_EQ(AFX_IDW_STATUS_BAR, bar.GetDlgCtrlID());
    EXPECT_EQ(0x56000000u, static_cast<DWORD>(bar.GetStyle()) & 0xFFFF0000u);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), bar.GetBarStyle() & CBRS_ALIGN_ANY);
    const UINT ids[] = {0, 0, 0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, 108};
    ASSERT_EQ(8, bar.GetPaneCount());
    for (int i = 0; i < 8; i++) {
        UINT nId = 0;
        UINT nStyle = 0;
        int cx = 0;
        bar.GetPaneInfo(i, nId, nStyle, cx);
        EXPECT_EQ(ids[i], nId) << i;
    }
    EXPECT_EQ(L"Date", bar.GetPaneText(7));

    // SetStatusText puts panes 1 to 3 back to their widths whatever pane it writes.
    bar.SetPaneInfo(1, 0, SBPS_NOBORDERS, 5);
    bar.SetPaneInfo(3, 0, 0, 300);
    m_pFrame->SetStatusText(1, L"RGB (1,2,3)");
    const int widths[] = {140, 60, 60};
    for (int i = 1; i <= 3; i++) {
        UINT nId = 1;
        UINT nStyle = 1;
        int cx = 0;
        bar.GetPaneInfo(i, nId, nStyle, cx);
        EXPECT_EQ(0u, nId);
        EXPECT_EQ(0u, nStyle & ~SBPS_DISABLED);
        EXPECT_EQ(widths[i - 1], cx) << i;
    }
    EXPECT_EQ(L"RGB (1,2,3)", bar.GetPaneText(1));
    m_pFrame->SetStatusText(0, L"Ready to draw");
    EXPECT_EQ(L"Ready to draw", bar.GetPaneText(0));
}

TEST_F(MainFrameTest, MemoryPaneIsAsWideAsItsTextInsideItsMargins)
{
    ASSERT_NE(nullptr, Open());
    CXTPStatusBar& bar = m_pFrame->GetStatusBar();
    bar.OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_EQ(L"Mem:3000000 KB", bar.GetPaneText(7));
    CClientDC dc(&bar);
    CFont* pOld = dc.SelectObject(bar.GetFont());
    const CSize sz = dc.GetTextExtent(CString(L"Mem:3000000 KB"));
    dc.SelectObject(pOld);
    UINT nId = 0;
    UINT nStyle = 0;
    int cx = 0;
    bar.GetPaneInfo(7, nId, nStyle, cx);
    EXPECT_EQ(108u, nId);
    // The text is drawn inside the pane's inner margins and must fit there.
    const CXTPStatusBarPane* pPane = bar.GetPane(7);
    ASSERT_NE(nullptr, pPane);
    EXPECT_EQ(sz.cx + pPane->m_rcPadding.left + pPane->m_rcPadding.right, cx);
    CRect rcText = pPane->GetRect();
    rcText.DeflateRect(pPane->m_rcPadding.left, 0, pPane->m_rcPadding.right, 0);
    EXPECT_GE(rcText.Width(), sz.cx);
    EXPECT_EQ(0u, nStyle & SBPS_DISABLED);
    // The pane is refreshed at least once a minute.
    EXPECT_TRUE(::KillTimer(bar.m_hWnd, CMainFrame::kTimerMemory));
}

TEST_F(MainFrameTest, TimelineToolBarShowsTipsAndPromptsInTheStatusBar)
{
    ASSERT_NE(nullptr, Open());
    CWinApp* pApp = AfxGetApp();
    CWnd* pOldMain = pApp->m_pMainWnd;
    pApp->m_pMainWnd = m_pFrame;
    CXTPDockingPane* pPane = m_pFrame->GetPaneManager().FindPane(CMainFrame::kPaneTimeline);
    ASSERT_NE(nullptr, pPane);
    m_pFrame->SendMessage(DAV_DOCKINGPANE_NOTIFY, 1, reinterpret_cast<LPARAM>(pPane));
    CXTPToolBar& bar = m_pFrame->GetTimelinePane().GetToolBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    CXTPToolTipContext* pContext = bar.GetToolTipContext();
    ASSERT_NE(nullptr, pContext);

    // Over Add Keyframe: its tip, and its prompt in pane 0.
    const std::optional<TOOLINFOW> ti = HoverFirstControlTool(bar, *pContext);
    ASSERT_TRUE(ti.has_value());
    EXPECT_EQ(bar.GetSafeHwnd(), ti->hwnd);
    EXPECT_EQ(33231u, ti->uId);
    CXTPStatusBar& status = m_pFrame->GetStatusBar();
    EXPECT_EQ(L"Add Keyframe at the cursor for the selected objects", status.GetPaneText(0));

    // Taking the prompt back shows the idle message again.
    m_pFrame->GetTimelinePane().SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    EXPECT_EQ(L"Ready", status.GetPaneText(0));
    pApp->m_pMainWnd = pOldMain;
}

TEST_F(MainFrameTest, PanesIdsSizesAndTimelineWithoutClose)
{
    ASSERT_NE(nullptr, Open());
    CXTPDockingPaneManager& manager = m_pFrame->GetPaneManager();
    struct Case
    {
        int nId;
        CSize size;
        const wchar_t* pszTitle;
    };
    const Case cases[] = {
        {ID_PANE_TIMELINE, CSize(800, 250), L"Timeline"},
        {ID_PANE_PROPERTIES, CSize(228, 230), L"Properties"},
        {ID_PANE_QUICK_PALETTE, CSize(160, 600), L"Quick Palette"},
    };
    for (const Case& c : cases) {
        CXTPDockingPane* pPane = manager.FindPane(c.nId);
        ASSERT_NE(nullptr, pPane) << c.nId;
        EXPECT_EQ(c.pszTitle, pPane->GetTitle());
    }
    EXPECT_EQ(DockSideBottom, manager.GetPaneDirection(manager.FindPane(ID_PANE_TIMELINE)));
    EXPECT_EQ(DockSideRight, manager.GetPaneDirection(manager.FindPane(ID_PANE_PROPERTIES)));
    EXPECT_NE(0, manager.FindPane(ID_PANE_TIMELINE)->GetOptions() & davPaneNoCloseable);
    EXPECT_EQ(0, manager.FindPane(ID_PANE_PROPERTIES)->GetOptions() & davPaneNoCloseable);
    EXPECT_EQ(2, manager.GetCurrentTheme());
    // Bitmap 414's last image is the Quick Palette's icon.
    EXPECT_NE(nullptr, manager.GetPaneIcon(ID_PANE_QUICK_PALETTE, 16));
    EXPECT_EQ(1, ReadDword(L"Settings", L"LayoutSave"));
}

TEST_F(MainFrameTest, DefaultLayoutHoldsTheQuickPaletteOpen)
{
    ASSERT_NE(nullptr, Open());
    CXTPDockingPaneManager& manager = m_pFrame->GetPaneManager();
    EXPECT_TRUE(m_pFrame->IsPaneClosed(ID_PANE_QUICK_PALETTE));
    CXTPDockingPaneLayout* pLayout = manager.CreateLayout();
    ASSERT_TRUE(pLayout->Load(L"DefaultLayout"));
    CXTPDockingPane* pSaved = pLayout->FindPane(ID_PANE_QUICK_PALETTE);
    ASSERT_NE(nullptr, pSaved);
    EXPECT_NE(nullptr, pSaved->GetContainer());
    manager.SetLayout(pLayout);
    pLayout->InternalRelease();
    EXPECT_FALSE(m_pFrame->IsPaneClosed(ID_PANE_QUICK_PALETTE));
}

TEST_F(MainFrameTest, PaneWindowsAreMadeOnceOnDemand)
{
    ASSERT_NE(nullptr, Open());
    CXTPDockingPaneManager& manager = m_pFrame->GetPaneManager();
    for (int nId : {ID_PANE_TIMELINE, ID_PANE_PROPERTIES, ID_PANE_QUICK_PALETTE}) {
        CXTPDockingPane* pPane = manager.FindPane(nId);
        ASSERT_NE(nullptr, pPane);
        EXPECT_EQ(TRUE, m_pFrame->SendMessage(DAV_DOCKINGPANE_NOTIFY, 1, reinterpret_cast<LPARAM>(pPane)));
        EXPECT_NE(nullptr, pPane->GetChild()) << nId;
    }
    CPaneTimelie& timeline = m_pFrame->GetTimelinePane();
    EXPECT_EQ(12348, timeline.GetDlgCtrlID());
    EXPECT_EQ(0x46000000u, static_cast<DWORD>(timeline.GetStyle()) & 0xFFFF0000u & ~WS_VISIBLE);
    EXPECT_EQ(0, m_pFrame->GetPropertiesPane().GetDlgCtrlID());
    WCHAR szClass[32] = {};
    ::GetClassNameW(timeline.m_hWnd, szClass, 32);
    EXPECT_STREQ(L"Static", szClass);
    EXPECT_EQ(m_pFrame->GetQuickPalette()->m_hWnd, manager.FindPane(ID_PANE_QUICK_PALETTE)->GetChild());

    // A second request keeps the window; other codes are not answered.
    const HWND hTimeline = timeline.m_hWnd;
    m_pFrame->SendMessage(DAV_DOCKINGPANE_NOTIFY, 1, reinterpret_cast<LPARAM>(manager.FindPane(ID_PANE_TIMELINE)));
    EXPECT_EQ(hTimeline, timeline.m_hWnd);
    EXPECT_EQ(FALSE, m_pFrame->SendMessage(DAV_DOCKINGPANE_NOTIFY, 2, 0));
}

TEST_F(MainFrameTest, CreateCommandBarNotification)
{
    ASSERT_NE(nullptr, Open());
    struct Case
    {
        BOOL bPopup;
        const wchar_t* pszCaption;
        UINT nId;
        BOOL bMade;
        const wchar_t* pszTearOff;
        UINT nTearOffId;
        int nWidth;
        bool bToolBar;
    };
    const Case cases[] = {
        {TRUE, L"Boolean Combine", 0, TRUE, L"Boolean", 450, 400, false},
        {TRUE, L"Convert To", 0, TRUE, L"Convert", 451, 400, false},
        {TRUE, L"Anchor", 0, TRUE, L"Anchor", 456, 400, false},
        {TRUE, L"convert to", 0, FALSE, nullptr, 0, 0, false}, // captions are case-sensitive
        {TRUE, L"Convert To ", 0, FALSE, nullptr, 0, 0, false}, // and whole
        {FALSE, L"Grouping", 0, FALSE, nullptr, 0, 0, false}, // popups only
        {TRUE, L"Bitmap", ID_TOOL_ELLIPSE, TRUE, L"Bitmap", 452, 400, false}, // the caption row comes first
        {TRUE, L"", ID_TOOL_ELLIPSE, TRUE, L"Ellipse Tools", 373, 2 * 23 + 6, true},
        {TRUE, L"", ID_TOOL_RECTANGLE, TRUE, L"Rectangle Tools", 377, 3 * 23 + 6, true},
        {TRUE, L"", ID_TOOL_SPARKLE, TRUE, L"Effect Tools", 387, 3 * 23 + 6, true},
        {TRUE, L"", ID_TOOL_TEXT, FALSE, nullptr, 0, 0, false},
    };
    for (const Case& c : cases) {
        DAV_CREATEBAR_REQUEST request;
        request.bPopup = c.bPopup;
        request.lpcstrCaption = c.pszCaption;
        request.nID = c.nId;
        const LRESULT lResult = m_pFrame->SendMessage(DAV_WM_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_EQ(c.bMade, lResult) << c.pszCaption << " " << c.nId;
        if (!c.bMade) {
            EXPECT_EQ(nullptr, request.pCommandBar);
            continue;
        }
        ASSERT_NE(nullptr, request.pCommandBar);
        ASSERT_TRUE(request.pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)));
        CXTPPopupBar* pPopup = static_cast<CXTPPopupBar*>(request.pCommandBar);
        EXPECT_TRUE(pPopup->IsTearOffPopup());
        EXPECT_EQ(c.pszTearOff, pPopup->GetTearOffCaption());
        EXPECT_EQ(c.nTearOffId, pPopup->GetTearOffID());
        EXPECT_EQ(c.nWidth, pPopup->GetTearOffWidth());
        EXPECT_EQ(c.bToolBar, pPopup->IsKindOf(RUNTIME_CLASS(CXTPPopupToolBar)) != FALSE);
        if (c.bToolBar) {
            EXPECT_EQ(c.nWidth - 6, pPopup->GetMRUWidth());
            EXPECT_GT(pPopup->GetControlCount(), 0);
        }
        pPopup->InternalRelease();
    }
}

TEST_F(MainFrameTest, SplitButtonsOnlyOnTheToolsBar)
{
    ASSERT_NE(nullptr, Open());
    CXTPToolBar* pTools = Bars()->GetToolBar(742);
    ASSERT_NE(nullptr, pTools);
    int nSplit = 0;
    for (int i = 0; i < pTools->GetControlCount(); i++) {
        CXTPControl* pControl = pTools->GetControl(i);
        const UINT nId = static_cast<UINT>(pControl->GetID());
        const bool bTool = nId == ID_TOOL_RECTANGLE || nId == ID_TOOL_CURVE || nId == ID_TOOL_ELLIPSE ||
                           nId == ID_TOOL_ARROW_LINE || nId == ID_TOOL_PAINT_ON_OBJECT || nId == ID_TOOL_SPARKLE;
        EXPECT_EQ(bTool, pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup) << nId;
        nSplit += bTool;
    }
    EXPECT_GT(nSplit, 0);

    // The same command on another bar stays a plain button.
    DAV_CREATECONTROL_REQUEST request;
    request.nID = ID_TOOL_ELLIPSE;
    request.bToolBar = TRUE;
    request.pCommandBar = Bars()->GetToolBar(128);
    EXPECT_EQ(FALSE, m_pFrame->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)));
    EXPECT_EQ(CXTPControl::xtpControlButton, request.controlType);
    // Quick Tools is answered without change; other ids get the default.
    request.nID = ID_VIEW_QUICK_TOOLS;
    EXPECT_EQ(TRUE, m_pFrame->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)));
    EXPECT_EQ(nullptr, request.pControl);
    request.nID = ID_FILE_NEW;
    EXPECT_EQ(FALSE, m_pFrame->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)));
    request.nID = ID_VIEW_ZOOM_COMBO;
    request.bToolBar = FALSE;
    EXPECT_EQ(FALSE, m_pFrame->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)));
}

TEST_F(MainFrameTest, ZoomComboListAndUpdate)
{
    ASSERT_NE(nullptr, Open());
    CXTPControlComboBox* pCombo = FindZoomCombo(Bars());
    if (pCombo == nullptr) {
        // Not on a loaded bar: put the control the frame makes on Standard Tools.
        DAV_CREATECONTROL_REQUEST request;
        request.nID = CMainFrame::kIdZoomCombo;
        request.bToolBar = TRUE;
        request.pCommandBar = Bars()->GetToolBar(128);
        ASSERT_EQ(TRUE, m_pFrame->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)));
        ASSERT_NE(nullptr, request.pControl);
        Bars()->GetToolBar(128)->GetControls()->Add(request.pControl, CMainFrame::kIdZoomCombo);
        pCombo = FindZoomCombo(Bars());
    }
    ASSERT_NE(nullptr, pCombo);
    const wchar_t* const items[] = {L"50%", L"80%", L"100%", L"200%", L"300%", L"400%", L"600%", L"800%"};
    ASSERT_EQ(8, pCombo->GetCount());
    EXPECT_EQ(4, pCombo->GetCurSel());
    EXPECT_EQ(55, pCombo->GetWidth());
    EXPECT_TRUE(pCombo->GetDropDown());
    EXPECT_EQ(L"300%", pCombo->GetListBoxText());
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(i, pCombo->GetListBox()->FindStringExact(-1, items[i]));

    CWinApp* pApp = AfxGetApp();
    CWnd* pOldMain = pApp->m_pMainWnd;
    pApp->m_pMainWnd = m_pFrame;
    CZelkoraApp::UpdateZoomCombo(0.333);
    EXPECT_EQ(L"33%", pCombo->GetEditText());
    EXPECT_EQ(4, pCombo->GetCurSel());
    CZelkoraApp::UpdateZoomCombo(2.0);
    EXPECT_EQ(L"200%", pCombo->GetEditText());
    EXPECT_EQ(3, pCombo->GetCurSel());
    pApp->m_pMainWnd = pOldMain;
    // Without a main window nothing changes.
    CZelkoraApp::UpdateZoomCombo(8.0);
    EXPECT_EQ(L"200%", pCombo->GetEditText());
}

TEST_F(MainFrameTest, ThemeCommandsSetNumbersSettingsAndChecks)
{
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(2, DAVGetPaintManager()->m_nThemeId);
    EXPECT_EQ(1, CheckOf(m_pFrame, ID_THEME_OFFICE2003));
    EXPECT_EQ(0, CheckOf(m_pFrame, ID_THEME_OFFICE2000));
    struct Case
    {
        UINT nCommand;
        const wchar_t* pszValue;
        int nTheme;
    };
    const Case cases[] = {
        {ID_THEME_OFFICE2000, L"IntfTheme", 0},   {ID_THEME_OFFICEXP, L"IntfTheme", 1},
        {ID_THEME_NATIVEXP, L"IntfTheme", 3},     {ID_THEME_OFFICE2003, L"IntfTheme", 2},
        {ID_PANETHEME_DEFAULT, L"PaneTheme", 0},  {ID_PANETHEME_VISUALSTUDIO, L"PaneTheme", 1},
        {ID_PANETHEME_NATIVEXP, L"PaneTheme", 3}, {ID_PANETHEME_VISUALSTUDIO6, L"PaneTheme", 4},
        {ID_PANETHEME_VISIO, L"PaneTheme", 5},    {ID_PANETHEME_OFFICE2003, L"PaneTheme", 2},
    };
    for (const Case& c : cases) {
        m_pFrame->SendMessage(WM_COMMAND, c.nCommand);
        EXPECT_EQ(c.nTheme, ReadDword(L"Settings", c.pszValue)) << c.nCommand;
        const bool bPane = ::wcscmp(c.pszValue, L"PaneTheme") == 0;
        EXPECT_EQ(c.nTheme, bPane ? m_pFrame->GetPaneManager().GetCurrentTheme() : DAVGetPaintManager()->m_nThemeId);
        EXPECT_EQ(1, CheckOf(m_pFrame, c.nCommand)) << c.nCommand;
    }
    EXPECT_EQ(0, CheckOf(m_pFrame, ID_PANETHEME_VISIO));
    EXPECT_EQ(0, CheckOf(m_pFrame, ID_THEME_NATIVEXP));
}

TEST_F(MainFrameTest, SavedThemesOutsideTheirRangeGiveTheDefault)
{
    struct Case
    {
        int nIntf; // -1000: written as text
        int nPane;
        int nExpectedIntf;
        int nExpectedPane;
    };
    const Case cases[] = {
        {7, 9, 2, 2}, {-1, -1, 2, 2}, {-1000, 3, 2, 3}, {3, 5, 3, 5}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.nIntf == -1000)
            WriteText(L"Settings", L"IntfTheme", L"Office");
        else
            WriteDword(L"Settings", L"IntfTheme", static_cast<DWORD>(c.nIntf));
        WriteDword(L"Settings", L"PaneTheme", static_cast<DWORD>(c.nPane));
        ASSERT_NE(nullptr, Open());
        EXPECT_EQ(c.nExpectedIntf, DAVGetPaintManager()->m_nThemeId) << c.nIntf;
        EXPECT_EQ(c.nExpectedPane, m_pFrame->GetPaneManager().GetCurrentTheme()) << c.nPane;
        Close();
    }
}

TEST_F(MainFrameTest, PaneCommandsShowToggleAndCheck)
{
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(0, CheckOf(m_pFrame, ID_VIEW_SHOW_STYLES));
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_SHOW_STYLES);
    EXPECT_FALSE(m_pFrame->IsPaneClosed(ID_PANE_QUICK_PALETTE));
    EXPECT_EQ(1, CheckOf(m_pFrame, ID_VIEW_SHOW_STYLES));
    m_pFrame->TogglePane(ID_PANE_QUICK_PALETTE);
    EXPECT_TRUE(m_pFrame->IsPaneClosed(ID_PANE_QUICK_PALETTE));
    m_pFrame->TogglePane(ID_PANE_QUICK_PALETTE);
    EXPECT_FALSE(m_pFrame->IsPaneClosed(ID_PANE_QUICK_PALETTE));
    // Panes this program never makes: nothing happens, nothing is checked.
    for (UINT nCommand : {32802u, 32804u, 32945u, 32850u}) {
        m_pFrame->SendMessage(WM_COMMAND, nCommand);
        EXPECT_EQ(0, CheckOf(m_pFrame, nCommand)) << nCommand;
    }
    EXPECT_EQ(-1, CheckOf(m_pFrame, ID_VIEW_SHOW_PROPERTIES));
}

TEST_F(MainFrameTest, MenuPromptsBorrowPaneZeroWhileAMenuIsOpen)
{
    ASSERT_NE(nullptr, Open());
    CXTPStatusBar& bar = m_pFrame->GetStatusBar();
    UINT nId0 = 0;
    UINT nStyle0 = 0;
    int cx0 = 0;
    bar.GetPaneInfo(0, nId0, nStyle0, cx0);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_FILE_NEW, L"New");

    // Opening a popup without a preceding item selection changes nothing.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    EXPECT_FALSE(m_pFrame->IsPane0Saved());

    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_HILITE), reinterpret_cast<LPARAM>(hMenu));
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    EXPECT_TRUE(m_pFrame->IsPane0Saved());
    UINT nId = 0;
    UINT nStyle = 0;
    int cx = 0;
    bar.GetPaneInfo(0, nId, nStyle, cx);
    EXPECT_EQ(static_cast<UINT>(SBPS_STRETCH | SBPS_NOBORDERS), nStyle & (SBPS_STRETCH | SBPS_NOBORDERS));
    EXPECT_EQ(16384, cx);

    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(m_pFrame->IsPane0Saved());
    bar.GetPaneInfo(0, nId, nStyle, cx);
    EXPECT_EQ(nId0, nId);
    EXPECT_EQ(nStyle0, nStyle);
    EXPECT_EQ(cx0, cx);
    ::DestroyMenu(hMenu);
}

TEST_F(MainFrameTest, CaptureHotKeyWithoutAViewMakesADocumentLater)
{
    ASSERT_NE(nullptr, Open());
    // Recorder keys without a view are ignored.
    m_pFrame->SendMessage(WM_HOTKEY, ID_RECORDER_START);
    EXPECT_EQ(0, m_pFrame->GetPendingHotKey());
    // Making the new document may need to complain; nobody waits for that here.
    AfxMessageBoxHook old = AfxSetMessageBoxHook([](const CString&, UINT) { return IDOK; });
    m_pFrame->SendMessage(WM_HOTKEY, 1005);
    AfxSetMessageBoxHook(old);
    EXPECT_EQ(1005, m_pFrame->GetPendingHotKey());
    EXPECT_TRUE(::KillTimer(m_pFrame->m_hWnd, CMainFrame::kTimerHotKey));
    // The timer fires once and stops itself.
    ::SetTimer(m_pFrame->m_hWnd, CMainFrame::kTimerHotKey, 100000, nullptr);
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::kTimerHotKey);
    EXPECT_FALSE(::KillTimer(m_pFrame->m_hWnd, CMainFrame::kTimerHotKey));
}

TEST_F(MainFrameTest, ExitWritesRunningAndTheCloseBoxDoesNot)
{
    struct Case
    {
        UINT nCommand; // 0: the close box
        int nRunning;
    };
    const Case cases[] = {{0, 1}, {ID_FILE_EXIT, 0}, {ID_APP_EXIT, 0}, {ID_TRAY_EXIT, 0}};
    for (const Case& c : cases) {
        CleanSettings();
        WriteDword(L"Backup", L"Running", 1);
        ASSERT_NE(nullptr, Open());
        // A document window is open, as in the program.
        CMDIChildWnd* pChild = new CMDIChildWnd;
        ASSERT_TRUE(pChild->Create(nullptr, L"Drawing1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                                   CFrameWnd::rectDefault, m_pFrame));
        m_pFrame->ShowToolBars(TRUE);
        const HWND hWnd = m_pFrame->m_hWnd;
        if (c.nCommand == 0)
            ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
        else
            ::SendMessageW(hWnd, WM_COMMAND, c.nCommand, 0);
        EXPECT_FALSE(::IsWindow(hWnd)) << c.nCommand;
        m_pFrame = nullptr;
        EXPECT_EQ(c.nRunning, ReadDword(L"Backup", L"Running")) << c.nCommand;
        EXPECT_TRUE(KeyExists(L"DockingPaneLayouts\\NormalLayout")) << c.nCommand;
        EXPECT_TRUE(KeyExists(L"DockingPaneLayouts\\DefaultLayout")) << c.nCommand;
        EXPECT_TRUE(KeyExists(L"CommandBars2-Summary")) << c.nCommand;
    }
}

TEST_F(MainFrameTest, SpaceIsNeverTranslated)
{
    ASSERT_NE(nullptr, Open());
    const ACCEL accels[] = {{FVIRTKEY, VK_SPACE, ID_FILE_NEW}, {FVIRTKEY | FCONTROL, VK_SPACE, ID_FILE_NEW}};
    Bars()->GetShortcutManager()->SetAccelerators(accels, 2);
    BYTE keys[256] = {};
    for (BYTE bCtrl : {BYTE(0), BYTE(0x80)}) {
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = bCtrl;
        ::SetKeyboardState(keys);
        MSG msg = {m_pFrame->m_hWnd, WM_KEYDOWN, VK_SPACE, 0x00390001, 0, {0, 0}};
        EXPECT_FALSE(m_pFrame->PreTranslateMessage(&msg)) << int(bCtrl);
    }
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

TEST(CDockPaneWndTest, FramesItsClientAreaByOnePixel)
{
    CDockPaneWnd<CWnd> wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    CRect rcClient;
    wnd.GetClientRect(&rcClient);
    EXPECT_EQ(48, rcClient.Width());
    EXPECT_EQ(38, rcClient.Height());
    EXPECT_NE(nullptr, reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT)));
    wnd.DestroyWindow();
}

TEST(CRenderProgressWndTest, CountsTextsAndAbortOnGdiShortage)
{
    CRenderProgressWnd progress;
    ASSERT_TRUE(progress.Create(nullptr));
    progress.SetCount(12, L"Rendering", L"Object 3");
    EXPECT_EQ(L"12", progress.GetCountText());
    EXPECT_EQ(L"Rendering", progress.GetLine1());
    progress.SetSecondaryPos(5, L"Object 4");
    EXPECT_EQ(L"Object 4", progress.GetLine2());
    progress.SetSecondaryPos(6);
    EXPECT_EQ(L"Object 4", progress.GetLine2());
    EXPECT_FALSE(progress.IsAborted());

    for (int nAnswer : {IDNO, IDYES}) {
        CRenderProgressWnd other;
        CString strText;
        UINT nType = 0;
        AfxMessageBoxHook old = AfxSetMessageBoxHook([&](const CString& text, UINT type) {
            strText = text;
            nType = type;
            return nAnswer;
        });
        other.ReportOutOfGdi();
        AfxSetMessageBoxHook(old);
        EXPECT_EQ(L"Windows Says: There isn't enough GDI resources for this operation.\nAbort ?", strText);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), nType & 0xF);
        EXPECT_TRUE(other.IsAborted());
    }
}
