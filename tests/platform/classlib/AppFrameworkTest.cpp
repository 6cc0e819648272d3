/*
 * Runs a small MDI application on the class library inside the test process and checks startup,
 * command routing, idle updates, documents, DDE, recent files, scrolling and shutdown. The fixture
 * starts the application once, and the tests share its main frame and first document, so each one
 * has to put back what it changes and leave that document as the one open. Probe classes for each
 * station on the command route write their name to CallLog when they answer. DdeProbeClient plays
 * the shell against the main frame. The last test closes the main window and must stay last, as
 * the others need it.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>
#include <shellapi.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "AppTestResource.h"
#include "WindowTestSupport.h"
#include "platform/classlib/classlib_framework.h"

namespace {

// Who answered the last commands, in order.
std::vector<std::wstring>& CallLog()
{
    // A function-level static is built on first use and shared by the handlers of the view,
    // document, frames and application. SetUp empties it before each test.
    static std::vector<std::wstring> log;
    return log;
}

CString TempPath(LPCWSTR lpszName)
{
    WCHAR szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    // GetTempPathW ends its result with a backslash, so the name can follow directly.
    return CString(szDir) + lpszName;
}

class AppProbeDoc : public CDocument
{
    DECLARE_DYNCREATE(AppProbeDoc)
public:
    int m_nValue = 0;
    CString m_strText;

    void Serialize(CArchive& ar) override
    {
        // Reading must follow the order of writing. The number comes first, which the test with
        // the two-byte file relies on: loading fails at this first value, before the string is
        // reached.
        if (ar.IsStoring()) {
            ar << m_nValue;
            ar << m_strText;
        } else {
            ar >> m_nValue;
            ar >> m_strText;
        }
    }
    void DeleteContents() override
    {
        m_nValue = 0;
        m_strText.Empty();
    }
    void OnProbe(UINT) { CallLog().push_back(L"document"); }

    DECLARE_MESSAGE_MAP()
};

// A command range covers every id between its two ends. The document, both frames and the
// application start theirs at the shared id and end it at their own, so the numeric order of the
// ids in the resource header decides which classes could answer a command; the route then decides
// which of them does.
IMPLEMENT_DYNCREATE(AppProbeDoc, CDocument)

BEGIN_MESSAGE_MAP(AppProbeDoc, CDocument)
    ON_COMMAND_RANGE(ID_PROBE_SHARED, ID_PROBE_DOC_ONLY, OnProbe)
END_MESSAGE_MAP()

class AppProbeView : public CScrollView
{
    DECLARE_DYNCREATE(AppProbeView)
public:
    // With centring off, the viewport origin is simply the negated scroll position, which the
    // scroll test compares against. The using-declaration below makes the member public so that
    // the test can switch centring on for a while.
    AppProbeView() { m_bCenter = FALSE; }

    // Starts at -1 so that a hint of 0, as the initial update sends, can be told from no update at
    // all.
    LPARAM m_lastHint = -1;
    CObject* m_pLastHint = nullptr;
    int m_nUpdates = 0;
    int m_nActivations = 0;
    BOOL m_bChecked = FALSE;

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        // The sizes come first because the base class then runs the first update, with a mapping
        // mode and a total size already in place. That update arrives in OnUpdate and accounts for
        // the single update the startup test expects.
        SetScrollSizes(MM_TEXT, CSize(1000, 800));
        CScrollView::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        m_lastHint = lHint;
        m_pLastHint = pHint;
        ++m_nUpdates;
        CScrollView::OnUpdate(pSender, lHint, pHint);
    }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        if (bActivate)
            ++m_nActivations;
        CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    void OnProbe() { CallLog().push_back(L"view"); }
    void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bChecked ? 1 : 0); }

    using CScrollView::m_bCenter;

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(AppProbeView, CScrollView)

BEGIN_MESSAGE_MAP(AppProbeView, CScrollView)
    ON_COMMAND(ID_PROBE_SHARED, OnProbe)
    ON_UPDATE_COMMAND_UI(ID_PROBE_CHECK, OnUpdateCheck)
END_MESSAGE_MAP()

class AppProbeChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(AppProbeChild)
public:
    void OnProbe(UINT) { CallLog().push_back(L"child frame"); }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(AppProbeChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(AppProbeChild, CMDIChildWnd)
    ON_COMMAND_RANGE(ID_PROBE_SHARED, ID_PROBE_CHILD_ONLY, OnProbe)
END_MESSAGE_MAP()

// Reads the check state of one command at every idle update.
class AppProbeBar : public CControlBar
{
public:
    // The command whose state the bar asks for. Tests change it to probe another part of the route
    // and must set it back, since the bar lives as long as the main frame.
    UINT m_nId = ID_PROBE_CHECK;
    int m_nCheck = -1;
    int m_nUpdates = 0;

    BOOL Create(CWnd* pParent)
    {
        // Top alignment makes the frame's layout give the bar a strip along the upper edge. The
        // empty rectangle below is enough, because the layout sets the real position.
        m_dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
        return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, IDW_PROBE_BAR);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
        // A fixed height of 20 replaces the height from the base class, while the width is kept.
        // The layout test expects exactly this strip.
        size.cy = 20;
        return size;
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        // A command state with no menu item or control behind it. SetCheck writes to the bar
        // instead, and Enable just notes that the enabled state was decided, so neither reaches
        // for a control that does not exist.
        class Recorder : public CCmdUI
        {
        public:
            explicit Recorder(AppProbeBar* pBar) : m_pBar(pBar) {}
            void SetCheck(int nCheck) override { m_pBar->m_nCheck = nCheck; }
            void Enable(BOOL) override { m_bEnableChanged = TRUE; }
            AppProbeBar* m_pBar;
        } state(this);
        state.m_nID = m_nId;
        // Sends the question along the route that starts at the target frame. If no handler sets a
        // check, m_nCheck keeps its former value, so a test that wants proof of an answer resets
        // it to -1 first.
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        ++m_nUpdates;
    }
};

class AppProbeMain : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(AppProbeMain)
public:
    AppProbeBar m_wndBar;

    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class goes first, so the frame's own client window is made before the bar joins
        // it. Returning -1 from WM_CREATE makes the creation of the window fail, and LoadFrame
        // with it.
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        return m_wndBar.Create(this) ? 0 : -1;
    }
    void OnProbe(UINT) { CallLog().push_back(L"main frame"); }
    void OnUpdateMainOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(AppProbeMain, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(AppProbeMain, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_PROBE_SHARED, ID_PROBE_MAIN_ONLY, OnProbe)
    ON_UPDATE_COMMAND_UI(ID_PROBE_MAIN_ONLY, OnUpdateMainOnly)
END_MESSAGE_MAP()

class AppProbeApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        // Sends the profile to Software\PantelloTests under the current user, the key that
        // DeleteTestKey removes. The line and the profile name below must come before
        // LoadStdProfileSettings, which reads from that place.
        SetRegistryKey(L"PantelloTests");
        // The program's way of naming its own profile.
        free(const_cast<LPTSTR>(m_pszProfileName));
        // Allocated on the heap, as the framework frees this string itself; a literal here would
        // end in an invalid free.
        m_pszProfileName = _wcsdup(L"AppFramework");
        // Room for four recent files, the number the recent-file test counts on.
        LoadStdProfileSettings(4);
        EnableShellOpen();
        // The application takes over the template and deletes it at its end, so nothing here keeps
        // the pointer.
        AddDocTemplate(new CMultiDocTemplate(IDR_PROBE_DOCTYPE, RUNTIME_CLASS(AppProbeDoc),
                                             RUNTIME_CLASS(AppProbeChild), RUNTIME_CLASS(AppProbeView)));
        AppProbeMain* pMainFrame = new AppProbeMain;
        if (!pMainFrame->LoadFrame(IDR_PROBE_MAINFRAME))
            return FALSE;
        // Set before the shell command runs, because the child frame of the first document is
        // created inside the application's main window.
        m_pMainWnd = pMainFrame;
        pMainFrame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        CCommandLineInfo cmdInfo;
        // The command line is empty, which selects FileNew, so ProcessShellCommand makes the first
        // document, titled Probe1.
        ParseCommandLine(cmdInfo);
        return ProcessShellCommand(cmdInfo);
    }
    void OnProbe(UINT) { CallLog().push_back(L"application"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AppProbeApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND_RANGE(ID_PROBE_SHARED, ID_PROBE_APP_ONLY, OnProbe)
END_MESSAGE_MAP()

class AppFramework : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A run that broke off may have left the key behind; its recent files and settings would
        // otherwise be loaded at startup.
        DeleteTestKey();
        // The CWinApp constructor makes the object the current application, so it has to exist
        // before AfxWinInit looks for it.
        s_pApp = new AppProbeApp;
        PromptRecorder prompts(IDCANCEL);
        // Static, because the application keeps a pointer to the text and InitInstance parses it
        // later.
        static WCHAR szCmdLine[] = L"";
        ASSERT_TRUE(AfxWinInit(::GetModuleHandleW(nullptr), nullptr, szCmdLine, SW_HIDE));
        ASSERT_TRUE(s_pApp->InitApplication());
        // Kept rather than asserted here: SetUp asserts it, so after a failed start each test
        // fails at once instead of using a missing main window.
        s_bStarted = s_pApp->InitInstance();
        s_startupPrompts = prompts.Texts().size();
        // Shown without activation, so that idle updates reach it.
        if (s_pApp->m_pMainWnd != nullptr)
            s_pApp->m_pMainWnd->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        PromptRecorder prompts(IDNO);
        // After the closing test the pointer is already null. The branch matters when that test
        // was filtered out or stopped early: the window then has to go while its application
        // object still exists.
        if (s_pApp->m_pMainWnd != nullptr && s_pApp->m_pMainWnd->m_hWnd != nullptr)
            s_pApp->m_pMainWnd->DestroyWindow();
        PumpPending();
        delete s_pApp;
        s_pApp = nullptr;
        DeleteTestKey();
    }
    static void DeleteTestKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloTests"); }

    void SetUp() override
    {
        ASSERT_TRUE(s_bStarted);
        CallLog().clear();
    }

    static AppProbeMain* MainFrame() { return static_cast<AppProbeMain*>(s_pApp->m_pMainWnd); }
    static CMultiDocTemplate* Template()
    {
        // InitInstance adds a single template, so the first one is the one wanted.
        POSITION pos = s_pApp->GetFirstDocTemplatePosition();
        return static_cast<CMultiDocTemplate*>(s_pApp->GetNextDocTemplate(pos));
    }
    static AppProbeView* ActiveView()
    {
        // Null when no child is active. Tests that depend on a view assert this once; the casts
        // rest on the template creating no other view or document class.
        CMDIChildWnd* pChild = MainFrame()->MDIGetActive();
        return pChild != nullptr ? static_cast<AppProbeView*>(pChild->GetActiveView()) : nullptr;
    }
    static AppProbeDoc* ActiveDoc()
    {
        AppProbeView* pView = ActiveView();
        return pView != nullptr ? static_cast<AppProbeDoc*>(pView->GetDocument()) : nullptr;
    }
    // Finds the popup directly under the menu bar that holds the command. Bar items without a
    // popup give a null handle, which the inner condition skips, and deeper submenus are not
    // searched. Returns null when the command is nowhere.
    static HMENU PopupWith(HMENU hMenuBar, UINT nID)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenuBar); i++) {
            HMENU hPopup = ::GetSubMenu(hMenuBar, i);
            for (int j = 0; hPopup != nullptr && j < ::GetMenuItemCount(hPopup); j++) {
                if (::GetMenuItemID(hPopup, j) == nID)
                    return hPopup;
            }
        }
        return nullptr;
    }

    static AppProbeApp* s_pApp;
    static BOOL s_bStarted;
    static size_t s_startupPrompts;
};

AppProbeApp* AppFramework::s_pApp = nullptr;
BOOL AppFramework::s_bStarted = FALSE;
size_t AppFramework::s_startupPrompts = 0;

TEST_F(AppFramework, StartsWithOneNewDocumentInItsChildFrame)
{
    EXPECT_EQ(s_startupPrompts, 0u);
    EXPECT_EQ(AfxGetApp(), s_pApp);
    EXPECT_EQ(AfxGetMainWnd(), MainFrame());
    EXPECT_STREQ(AfxGetAppName(), L"AppProbe");
    EXPECT_EQ(AfxMessageBoxCaption(), L"AppProbe");
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);

    ASSERT_NE(ActiveView(), nullptr);
    AppProbeDoc* pDoc = ActiveDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetDocTemplate(), Template());
    EXPECT_EQ(pDoc->GetTitle(), L"Probe1");
    EXPECT_EQ(ActiveView()->m_nUpdates, 1); // the initial update

    CString strTitle;
    MainFrame()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, L"AppProbe - Probe1");
    // The child's template menu is on the main window while it is active.
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), Template()->m_hMenuShared);
}

TEST_F(AppFramework, CommandsReachTheFirstHandlerOnTheRoute)
{
    struct Case
    {
        UINT nID;
        LPCWSTR lpszHandler;
    };
    // The shared command has a handler in all five classes, the others have one at their own
    // station. Exactly one log entry per command shows that the route goes view, document, child
    // frame, main frame, application and stops at the first handler.
    const Case cases[] = {
        {ID_PROBE_SHARED, L"view"},          {ID_PROBE_DOC_ONLY, L"document"},    {ID_PROBE_CHILD_ONLY, L"child frame"},
        {ID_PROBE_MAIN_ONLY, L"main frame"}, {ID_PROBE_APP_ONLY, L"application"},
    };
    for (const Case& c : cases) {
        CallLog().clear();
        MainFrame()->SendMessage(WM_COMMAND, c.nID, 0);
        ASSERT_EQ(CallLog().size(), 1u) << c.nID;
        EXPECT_EQ(CallLog()[0], c.lpszHandler) << c.nID;
    }
    // A command without any handler is nobody's.
    CallLog().clear();
    MainFrame()->SendMessage(WM_COMMAND, ID_PROBE_NOHANDLER, 0);
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(AppFramework, ShortcutOfTheTemplateReachesTheView)
{
    // Built by hand and passed straight to the translation step, since no real keyboard input
    // exists here. TRUE from AfxPreTranslateMessage means the key was taken as a shortcut; the
    // template's table must turn F7 into the shared command, which the view answers.
    MSG msg = {ActiveView()->m_hWnd, WM_KEYDOWN, VK_F7, 0x00410001, 0, {0, 0}};
    ASSERT_TRUE(AfxPreTranslateMessage(&msg));
    PumpPending();
    ASSERT_EQ(CallLog().size(), 1u);
    EXPECT_EQ(CallLog()[0], L"view");
}

TEST_F(AppFramework, MenuItemsAreUpdatedBeforeTheyShow)
{
    HMENU hPopup = PopupWith(::GetMenu(MainFrame()->m_hWnd), ID_PROBE_CHECK);
    ASSERT_NE(hPopup, nullptr);
    // Checked first and then unchecked, so the second round shows that an old check mark is also
    // taken away.
    for (BOOL bChecked : {TRUE, FALSE}) {
        ActiveView()->m_bChecked = bChecked;
        // The message Windows sends before a popup opens. The low word is the popup's position and
        // FALSE in the high word says it is not the window menu.
        MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(1, FALSE));
        EXPECT_EQ((::GetMenuState(hPopup, ID_PROBE_CHECK, MF_BYCOMMAND) & MF_CHECKED) != 0, bChecked != FALSE);
    }
    // An item without a command handler is greyed by the update. One that has a command handler
    // but no update handler stays enabled.
    EXPECT_TRUE(::GetMenuState(hPopup, ID_PROBE_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hPopup, ID_PROBE_APP_ONLY, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(AppFramework, IdleTimeUpdatesTheBarsAndLaysThemOut)
{
    AppProbeBar& bar = MainFrame()->m_wndBar;
    for (BOOL bChecked : {TRUE, FALSE}) {
        ActiveView()->m_bChecked = bChecked;
        int nBefore = bar.m_nUpdates;
        // The first idle call updates the bar once and asks to be called again; the call with
        // count 1 below reports that nothing is left.
        EXPECT_TRUE(s_pApp->OnIdle(0)); // more idle work to come
        EXPECT_EQ(bar.m_nUpdates, nBefore + 1);
        EXPECT_EQ(bar.m_nCheck, bChecked ? 1 : 0);
    }
    EXPECT_FALSE(s_pApp->OnIdle(1));

    // The bar takes its strip at the top; the MDI client gets the rest.
    CRect rectClient;
    // The rectangles are compared in the main frame's client coordinates, hence the conversions
    // from screen coordinates. In a client area of 700 x 500 the bar would be (0, 0, 700, 20) and
    // the MDI client (0, 20, 700, 500).
    MainFrame()->GetClientRect(&rectClient);
    CRect rectBar;
    bar.GetWindowRect(&rectBar);
    MainFrame()->ScreenToClient(&rectBar);
    CRect rectMDI;
    ::GetWindowRect(MainFrame()->m_hWndMDIClient, &rectMDI);
    MainFrame()->ScreenToClient(&rectMDI);
    EXPECT_EQ(rectBar, CRect(0, 0, rectClient.right, 20));
    EXPECT_EQ(rectMDI, CRect(0, 20, rectClient.right, rectClient.bottom));
}

TEST_F(AppFramework, TheMainFramesBarsAreUpdatedThroughTheMainFrame)
{
    // With a child active, the main frame's own update handler is reached
    // too: the route runs through the child and on to the main frame.
    ASSERT_NE(nullptr, MainFrame()->MDIGetActive());
    AppProbeBar& bar = MainFrame()->m_wndBar;
    bar.m_nId = ID_PROBE_MAIN_ONLY;
    // Reset so that the 1 expected below must come from OnUpdateMainOnly in this idle call.
    bar.m_nCheck = -1;
    s_pApp->OnIdle(0);
    EXPECT_EQ(1, bar.m_nCheck);
    // The view still comes first.
    bar.m_nId = ID_PROBE_CHECK;
    ActiveView()->m_bChecked = TRUE;
    s_pApp->OnIdle(0);
    EXPECT_EQ(1, bar.m_nCheck);
    // The view is shared with the tests that follow, so its check state goes back to the default.
    ActiveView()->m_bChecked = FALSE;
}

TEST_F(AppFramework, HintsOfUpdateAllViewsReachTheOtherViews)
{
    AppProbeDoc* pDoc = ActiveDoc();
    AppProbeView* pView = ActiveView();
    CObject* pHint = pDoc; // any object will do
    // A null sender means that no view is left out, so the one view receives the hint and the
    // object unchanged.
    pDoc->UpdateAllViews(nullptr, 42, pHint);
    EXPECT_EQ(pView->m_lastHint, 42);
    EXPECT_EQ(pView->m_pLastHint, pHint);
    // The sender is not told of its own change.
    int nUpdates = pView->m_nUpdates;
    // The view is the sender and also the only view, so its count must stay as it was.
    pDoc->UpdateAllViews(pView, 7, nullptr);
    EXPECT_EQ(pView->m_nUpdates, nUpdates);
}

TEST_F(AppFramework, FileNewAndOpenMakeDocumentsThroughTheTemplate)
{
    PromptRecorder prompts(IDNO);
    const CString strPath = TempPath(L"AppFrameworkProbe.prb");
    AppProbeDoc* pFirst = ActiveDoc();
    pFirst->m_nValue = 1234;
    pFirst->m_strText = L"round trip";
    // Writes the file without giving the first document that path. Opening the file later
    // therefore makes a new document; a document that already had the path would be brought
    // forward instead.
    ASSERT_TRUE(pFirst->OnSaveDocument(strPath));

    // No probe handles this command, so it travels to the application's map and OnFileNew.
    // Counting on from Probe1, the new document is called Probe2, and it starts with its own empty
    // value.
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    ASSERT_EQ(s_pApp->GetOpenDocumentCount(), 2);
    AppProbeDoc* pNew = ActiveDoc();
    ASSERT_NE(pNew, pFirst);
    EXPECT_EQ(pNew->GetTitle(), L"Probe2");
    EXPECT_EQ(pNew->m_nValue, 0);

    AppProbeDoc* pOpened = static_cast<AppProbeDoc*>(s_pApp->OpenDocumentFile(strPath));
    ASSERT_NE(pOpened, nullptr);
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 3);
    EXPECT_EQ(pOpened->m_nValue, 1234);
    EXPECT_EQ(pOpened->m_strText, L"round trip");
    EXPECT_EQ(pOpened->GetPathName().CompareNoCase(strPath), 0);
    EXPECT_EQ(pOpened->GetTitle(), L"AppFrameworkProbe.prb");
    EXPECT_FALSE(pOpened->IsModified());
    EXPECT_EQ(ActiveDoc(), pOpened);
    EXPECT_EQ((*s_pApp->m_pRecentFileList)[0].CompareNoCase(strPath), 0);

    // Closes what the test opened, the newest first, which leaves the first document open and
    // active for the next test.
    pOpened->OnCloseDocument();
    pNew->OnCloseDocument();
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);
    EXPECT_EQ(ActiveDoc(), pFirst);
    EXPECT_TRUE(prompts.Texts().empty());
    ::DeleteFileW(strPath);
}

TEST_F(AppFramework, FilesThatCannotBeReadOpenNoDocument)
{
    const CString strShort = TempPath(L"AppFrameworkShort.prb");
    {
        // The inner block closes the file before the application tries to open it.
        CFile file(strShort, CFile::modeCreate | CFile::modeWrite);
        BYTE two[2] = {1, 2}; // an int needs four
        file.Write(two, 2);
    }
    struct Case
    {
        CString strPath;
        LPCWSTR lpszPrompt;
    };
    const Case cases[] = {
        {strShort, L"Unexpected file format."},
        {TempPath(L"AppFrameworkMissing.prb"), L"Cannot find this file."},
    };
    for (const Case& c : cases) {
        PromptRecorder prompts(IDOK);
        EXPECT_EQ(s_pApp->OpenDocumentFile(c.strPath), nullptr);
        EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);
        ASSERT_EQ(prompts.Texts().size(), 1u);
        // Searched for rather than compared whole, because the prompt may hold more than this
        // sentence. The count above shows that the half-made document was removed again.
        EXPECT_GE(prompts.Texts()[0].Find(c.lpszPrompt), 0) << static_cast<LPCWSTR>(prompts.Texts()[0]);
    }
    ::DeleteFileW(strShort);
}

// The first document saved with that value, for the shell to open; its path.
CString SaveFirstDocument(AppProbeDoc* pFirst, LPCWSTR lpszName, int nValue)
{
    const CString strPath = TempPath(lpszName);
    pFirst->m_nValue = nValue;
    // An empty path reports a failed save. The document itself does not take the path, so the
    // shell's request opens a second document instead of finding this one.
    return pFirst->OnSaveDocument(strPath) ? strPath : CString();
}

// Whether the file opened as a second document beside the first, which it closes.
bool OpenedBeside(CWinApp* pApp, AppProbeDoc* pFirst, AppProbeDoc* pActive, const CString& strPath, int nValue)
{
    if (pApp->GetOpenDocumentCount() != 2 || pActive == nullptr || pActive == pFirst)
        return false;
    // Compared before closing, since OnCloseDocument destroys the document. When the count or the
    // active document is wrong, the function has already returned without closing anything.
    const bool bSame = pActive->m_nValue == nValue && pActive->GetPathName().CompareNoCase(strPath) == 0;
    pActive->OnCloseDocument();
    return bSame;
}

// A DDE client as the shell is one: raw messages, the command in global
// memory, the acknowledgements recorded.
class DdeProbeClient
{
public:
    struct Ack
    {
        HWND hWndServer;
        UINT nStatus;
        HGLOBAL hCommand;
    };

    DdeProbeClient()
    {
        // The result of the registration is not looked at: a second client in the same process
        // finds the class name taken, and CreateWindowExW uses the class already there.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PantelloDdeProbeClient";
        ::RegisterClassW(&wc);
        m_hWnd =
            ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~DdeProbeClient() { ::DestroyWindow(m_hWnd); }

    // The windows that answered, as the shell asks: sent to every top-level window.
    std::vector<HWND> Initiate(LPCWSTR lpszApplication, LPCWSTR lpszTopic)
    {
        m_servers.clear();
        // Null becomes atom 0, which in DDE asks for any application or any topic.
        ATOM atomApplication = lpszApplication != nullptr ? ::GlobalAddAtomW(lpszApplication) : 0;
        ATOM atomTopic = lpszTopic != nullptr ? ::GlobalAddAtomW(lpszTopic) : 0;
        DWORD_PTR result = 0;
        // Servers answer WM_DDE_INITIATE with an acknowledgement sent during this broadcast. The
        // flag tells WndProc to read its lParam as two atoms; outside the broadcast the same
        // message carries a status and a memory handle.
        m_bInitiating = true;
        ::SendMessageTimeoutW(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(m_hWnd),
                              MAKELPARAM(atomApplication, atomTopic), SMTO_ABORTIFHUNG, 5000, &result);
        m_bInitiating = false;
        if (atomApplication != 0)
            ::GlobalDeleteAtom(atomApplication);
        if (atomTopic != 0)
            ::GlobalDeleteAtom(atomTopic);
        return m_servers;
    }
    // The acknowledgement's status, or -1 when the server did not answer.
    int Execute(HWND hWndServer, const void* pData, size_t nBytes)
    {
        // The memory belongs to this client throughout and is freed after the server had its
        // chance to read it. The size is given exactly, so a command can also be sent without its
        // terminator.
        HGLOBAL hCommand = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
        memcpy(::GlobalLock(hCommand), pData, nBytes);
        ::GlobalUnlock(hCommand);
        m_acks.clear();
        ::PostMessageW(hWndServer, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(m_hWnd),
                       reinterpret_cast<LPARAM>(hCommand));
        // The server window and this client live on the same thread, so one pump delivers the
        // command and then the acknowledgement posted back.
        PumpPending();
        ::GlobalFree(hCommand);
        // Exactly one answer counts, from the window addressed and naming the same memory. The
        // handle is already freed here and is compared merely as a number.
        if (m_acks.size() != 1 || m_acks[0].hWndServer != hWndServer || m_acks[0].hCommand != hCommand)
            return -1;
        return static_cast<int>(m_acks[0].nStatus);
    }
    int Execute(HWND hWndServer, const std::wstring& strCommand)
    {
        // One more character for the terminator: "[x]" is sent as 4 characters, 8 bytes.
        return Execute(hWndServer, strCommand.c_str(), (strCommand.size() + 1) * sizeof(WCHAR));
    }
    // Whether the server answered the terminate with its own.
    bool Terminate(HWND hWndServer)
    {
        m_terminatedBy.clear();
        ::PostMessageW(hWndServer, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
        PumpPending();
        return m_terminatedBy.size() == 1 && m_terminatedBy[0] == hWndServer;
    }

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* pClient = reinterpret_cast<DdeProbeClient*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // Messages that arrive while the window is being created come before the constructor has
        // stored the object pointer, so they get the default treatment.
        if (pClient == nullptr)
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        if (message == WM_DDE_ACK && pClient->m_bInitiating) {
            // The answer to the initiate carries atoms of the server's.
            pClient->m_servers.push_back(reinterpret_cast<HWND>(wParam));
            ::GlobalDeleteAtom(LOWORD(lParam));
            ::GlobalDeleteAtom(HIWORD(lParam));
            return 0;
        }
        if (message == WM_DDE_ACK) {
            // A posted acknowledgement packs status and handle into lParam. The receiver unpacks
            // it and then frees the packing; the command memory stays with Execute.
            UINT_PTR nStatus = 0;
            UINT_PTR hCommand = 0;
            ::UnpackDDElParam(WM_DDE_ACK, lParam, &nStatus, &hCommand);
            ::FreeDDElParam(WM_DDE_ACK, lParam);
            pClient->m_acks.push_back(
                {reinterpret_cast<HWND>(wParam), static_cast<UINT>(nStatus), reinterpret_cast<HGLOBAL>(hCommand)});
            return 0;
        }
        if (message == WM_DDE_TERMINATE) {
            pClient->m_terminatedBy.push_back(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    bool m_bInitiating = false;
    std::vector<HWND> m_servers;
    std::vector<Ack> m_acks;
    std::vector<HWND> m_terminatedBy;
};

TEST_F(AppFramework, ShellOpenRegistersTheOpenVerbForDde)
{
    s_pApp->RegisterShellFileTypes(TRUE);
    auto Value = [](LPCWSTR lpszKey) {
        WCHAR szValue[MAX_PATH * 2] = {};
        DWORD nBytes = sizeof(szValue);
        CString strKey = CString(L"Software\\Classes\\") + lpszKey;
        if (::RegGetValueW(HKEY_CURRENT_USER, strKey, nullptr, RRF_RT_REG_SZ, nullptr, szValue, &nBytes) !=
            ERROR_SUCCESS)
            return std::wstring(L"<none>");
        return std::wstring(szValue);
    };
    EXPECT_EQ(Value(L".prb"), L"AppProbe.Document");
    EXPECT_EQ(Value(L"AppProbe.Document\\shell\\open\\ddeexec"), L"[open(\"%1\")]");
    const std::wstring strCommand = Value(L"AppProbe.Document\\shell\\open\\command");
    // Guards the subtraction below. The ending looked for, quote, space and "/dde", is six
    // characters long.
    ASSERT_GT(strCommand.size(), 6u);
    EXPECT_EQ(strCommand.substr(strCommand.size() - 6), L"\" /dde");
    EXPECT_NE(strCommand.find(std::wstring(s_pApp->m_pszExeName) + L".exe\""), std::wstring::npos);
    EXPECT_NE(Value(L"AppProbe.Document\\shell\\print\\command"), L"<none>");
    s_pApp->UnregisterShellFileTypes();
    EXPECT_EQ(Value(L".prb"), L"<none>");
    EXPECT_EQ(Value(L"AppProbe.Document\\shell\\open\\ddeexec"), L"<none>");
}

TEST_F(AppFramework, OnlyTheMainFrameAnswersTheShellOnTheProgramsNames)
{
    DdeProbeClient client;
    CString strExe = s_pApp->m_pszExeName;
    std::vector<HWND> servers = client.Initiate(strExe, L"System");
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0], MainFrame()->m_hWnd);
    // Names do not tell case apart.
    EXPECT_EQ(client.Initiate(strExe.MakeUpper(), L"SYSTEM").size(), 1u);
    // MakeUpper above changed strExe itself, so these rows use the application's own pointer. They
    // show that the display name, a wrong topic and the open-ended requests with atom 0 get no
    // answer.
    const LPCWSTR names[][2] = {{L"AppProbe", L"System"},
                                {s_pApp->m_pszExeName, L"Topic"},
                                {nullptr, L"System"},
                                {s_pApp->m_pszExeName, nullptr},
                                {nullptr, nullptr}};
    for (const auto& name : names)
        EXPECT_TRUE(client.Initiate(name[0], name[1]).empty())
            << (name[0] ? name[0] : L"-") << " " << (name[1] ? name[1] : L"-");
    EXPECT_TRUE(client.Terminate(MainFrame()->m_hWnd));
    // Only once: the conversation is over.
    EXPECT_FALSE(client.Terminate(MainFrame()->m_hWnd));
}

TEST_F(AppFramework, TheShellsOpenCommandOpensTheFileInTheRunningProgram)
{
    PromptRecorder prompts(IDOK);
    AppProbeDoc* pFirst = ActiveDoc();
    const CString strPath = SaveFirstDocument(pFirst, L"AppFrameworkShellOpen.prb", 77);
    ASSERT_FALSE(strPath.IsEmpty());
    const std::wstring strOpen = L"[open(\"" + std::wstring(strPath) + L"\")]";
    // Narrows character by character, which is right for a path of plain ASCII characters.
    const std::string strOpenAnsi(strOpen.begin(), strOpen.end());

    DdeProbeClient client;
    HWND hWndServer = MainFrame()->m_hWnd;
    // A window that never asked for a conversation gets no answer.
    EXPECT_EQ(client.Execute(hWndServer, strOpen), -1);
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);
    ASSERT_EQ(client.Initiate(s_pApp->m_pszExeName, L"System").size(), 1u);

    struct Case
    {
        const void* pData;
        size_t nBytes;
    };
    // The same command once as UTF-16 and once in single bytes, each with its terminator. The
    // server has to recognise the form from the data and open the same file.
    const Case opens[] = {
        {strOpen.c_str(), (strOpen.size() + 1) * sizeof(WCHAR)},
        {strOpenAnsi.c_str(), strOpenAnsi.size() + 1},
    };
    for (const Case& c : opens) {
        EXPECT_EQ(client.Execute(hWndServer, c.pData, c.nBytes), 0x8000);
        EXPECT_TRUE(OpenedBeside(s_pApp, pFirst, ActiveDoc(), strPath, 77));
        // OpenedBeside has closed the second document, so the next form starts from one document
        // again.
        ASSERT_EQ(s_pApp->GetOpenDocumentCount(), 1);
    }

    const std::wstring strPathText(strPath);
    // Each row breaks the accepted form in one respect: another verb, missing quotes, two
    // commands, a space after or before, a line break in the path, no path, no end, a path far too
    // long, no text. The server must answer 0 and neither open a document nor show a prompt.
    const std::wstring refused[] = {
        L"[print(\"" + strPathText + L"\")]",
        L"[open(" + strPathText + L")]",
        L"[open(\"" + strPathText + L"\")][open(\"" + strPathText + L"\")]",
        L"[open(\"" + strPathText + L"\")] ",
        L" [open(\"" + strPathText + L"\")]",
        L"[open(\"" + strPathText + L"\nx\")]",
        L"[open(\"\")]",
        L"[open(\"" + strPathText + L"\"",
        L"[open(\"C:\\" + std::wstring(9000, L'a') + L".prb\")]",
        L"",
    };
    for (const std::wstring& strCommand : refused) {
        // Cut to 80 characters so that the row with the 9000-character path does not flood a
        // failure message.
        EXPECT_EQ(client.Execute(hWndServer, strCommand), 0) << strCommand.substr(0, 80);
        EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);
    }
    // Memory without a terminator is not read past its end.
    EXPECT_EQ(client.Execute(hWndServer, strOpen.c_str(), strOpen.size() * sizeof(WCHAR)), 0);
    EXPECT_TRUE(prompts.Texts().empty());

    // A file that cannot be opened is said so, and the shell is told.
    EXPECT_EQ(client.Execute(hWndServer, L"[open(\"" + std::wstring(TempPath(L"AppFrameworkNone.prb")) + L"\")]"), 0);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_GE(prompts.Texts()[0].Find(L"Cannot find this file."), 0);

    // Behind a modal window nothing opens; the shell hears the server is busy.
    MainFrame()->EnableWindow(FALSE);
    EXPECT_EQ(client.Execute(hWndServer, strOpen), 0x4000);
    // Enabled again straight after the attempt, as the later tests use the same main frame.
    MainFrame()->EnableWindow(TRUE);
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);

    EXPECT_TRUE(client.Terminate(hWndServer));
    EXPECT_EQ(client.Execute(hWndServer, strOpen), -1);
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);
    EXPECT_EQ(ActiveDoc(), pFirst);
    ::DeleteFileW(strPath);
}

// The system's own shell, on another thread, opening a file of the type: it
// finds the running program by DDE instead of starting another.
TEST_F(AppFramework, TheShellOpensTheFileInTheRunningProgram)
{
    PromptRecorder prompts(IDOK);
    AppProbeDoc* pFirst = ActiveDoc();
    const CString strPath = SaveFirstDocument(pFirst, L"AppFrameworkShell.prb", 99);
    ASSERT_FALSE(strPath.IsEmpty());
    s_pApp->RegisterShellFileTypes(TRUE);
    // Windows shows the user's classes in HKEY_CLASSES_ROOT; Wine 8 does not,
    // so they are copied there. Should the shell not find the program, it
    // would start a harmless command instead of a second test run; the
    // application name it asks for is then given, as it no longer follows
    // from the command.
    const LPCWSTR keys[] = {L"Software\\Classes\\.prb", L"Software\\Classes\\AppProbe.Document"};
    for (LPCWSTR key : keys) {
        HKEY hSource = nullptr;
        HKEY hTarget = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &hSource), ERROR_SUCCESS);
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hTarget, nullptr),
                  ERROR_SUCCESS);
        // Copies the whole tree, including the verbs and their ddeexec keys, so the shell reads
        // the same registration as the user's.
        EXPECT_EQ(::RegCopyTreeW(hSource, nullptr, hTarget), ERROR_SUCCESS);
        ::RegCloseKey(hSource);
        ::RegCloseKey(hTarget);
    }
    // An array rather than a pointer, so that sizeof gives the bytes to store: 15 characters and
    // the terminator, 32 bytes.
    const WCHAR szHarmless[] = L"cmd.exe /c exit";
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\AppProbe.Document\\shell\\open\\command", nullptr,
                      REG_SZ, szHarmless, sizeof(szHarmless));
    const CString strExe = s_pApp->m_pszExeName;
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\AppProbe.Document\\shell\\open\\ddeexec\\application",
                      nullptr, REG_SZ, static_cast<LPCWSTR>(strExe), (strExe.GetLength() + 1) * sizeof(WCHAR));

    // Set last by the shell thread and polled by the loop below. bExecuted needs no atomic,
    // because it is read after the join.
    std::atomic<bool> bDone = false;
    BOOL bExecuted = FALSE;
    std::thread shell([&] {
        SHELLEXECUTEINFOW info = {};
        info.cbSize = sizeof(info);
        // No error boxes, which nobody could answer here, and no return before the DDE exchange
        // has finished, as the thread ends right after the call.
        info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
        info.lpVerb = L"open";
        info.lpFile = strPath;
        info.nShow = SW_SHOWNORMAL;
        bExecuted = ::ShellExecuteExW(&info);
        bDone = true;
    });
    // The main frame answers on this thread while the shell waits.
    for (int nRound = 0; nRound < 1200 && !bDone; nRound++) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        // The shell's DDE messages go to the main frame on this thread, so without pumping here
        // the shell would wait in vain. The wait wakes on a message or after 50 ms; 1200 rounds
        // therefore bound the loop at about a minute of waiting.
        PumpPending();
    }
    shell.join();
    // Handles whatever was still queued when the shell returned, so that the document is there to
    // be checked.
    PumpPending();
    // The registration is removed before the checks, whatever they turn out to be.
    for (LPCWSTR key : keys)
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
    s_pApp->UnregisterShellFileTypes();

    EXPECT_TRUE(bExecuted);
    EXPECT_TRUE(OpenedBeside(s_pApp, pFirst, ActiveDoc(), strPath, 99));
    EXPECT_TRUE(prompts.Texts().empty());
    ::DeleteFileW(strPath);
}

TEST_F(AppFramework, TheSaveQuestionDecidesWhetherTheDocumentMayClose)
{
    const CString strPath = TempPath(L"AppFrameworkSave.prb");
    struct Case
    {
        int nAnswer;
        BOOL bMayClose;
        BOOL bWritten;
    };
    const Case cases[] = {
        {IDYES, TRUE, TRUE},
        {IDNO, TRUE, FALSE},
        {IDCANCEL, FALSE, FALSE},
    };
    AppProbeDoc* pDoc = ActiveDoc();
    for (const Case& c : cases) {
        ::DeleteFileW(strPath);
        // An existing file, so that Save writes it without asking for a name.
        ::CloseHandle(::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        // FALSE keeps the path out of the recent files.
        pDoc->SetPathName(strPath, FALSE);
        pDoc->m_nValue = 77;
        pDoc->SetModifiedFlag();
        PromptRecorder prompts(c.nAnswer);
        EXPECT_EQ(pDoc->SaveModified(), c.bMayClose) << c.nAnswer;
        ASSERT_EQ(prompts.Texts().size(), 1u);
        EXPECT_EQ(prompts.Texts()[0], L"Save changes to " + pDoc->GetPathName() + L"?");
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExW(strPath, GetFileExInfoStandard, &data);
        // The file was made empty again for this row, so any size above zero means SaveModified
        // wrote to it. Should the attributes be unreadable, the zeroed data counts as not written.
        EXPECT_EQ(data.nFileSizeLow != 0, c.bWritten) << c.nAnswer;
        // A save clears the flag. Answering No lets the document close but leaves it modified, as
        // does Cancel.
        EXPECT_EQ(pDoc->IsModified(), !c.bWritten) << c.nAnswer;
    }
    // Closing the frame asks the same question; Cancel keeps it open.
    pDoc->SetModifiedFlag();
    {
        PromptRecorder prompts(IDCANCEL);
        MainFrame()->MDIGetActive()->SendMessage(WM_CLOSE);
        EXPECT_EQ(prompts.Texts().size(), 1u);
    }
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 1);
    EXPECT_EQ(ActiveDoc(), pDoc);
    // Left modified, the document would bring up the save question again when a later test closes
    // it.
    pDoc->SetModifiedFlag(FALSE);
    pDoc->ClearPathName();
    ::DeleteFileW(strPath);
}

TEST_F(AppFramework, RecentFilesKeepTheNewestFirst)
{
    CRecentFileList& list = *s_pApp->m_pRecentFileList;
    // Earlier tests opened files through the application, which left entries in the list.
    for (int i = 0; i < list.GetSize(); i++)
        list[i].Empty();
    const CString a = TempPath(L"a.prb");
    const CString b = TempPath(L"b.prb");
    const CString c = TempPath(L"c.prb");
    const CString d = TempPath(L"d.prb");
    const CString e = TempPath(L"e.prb");
    struct Case
    {
        std::vector<CString> added;
        std::vector<CString> expected;
    };
    // The rows build on one another. After c, b, a, adding a gives a, c, b; then d and e give e,
    // d, a, c, and b drops out because four is the limit.
    const Case cases[] = {
        {{a, b, c}, {c, b, a, L""}},
        {{a}, {a, c, b, L""}}, // an entry moves up, nothing doubles
        {{d, e}, {e, d, a, c}}, // the oldest falls off
        {{e}, {e, d, a, c}},
    };
    for (const Case& cs : cases) {
        for (const CString& path : cs.added)
            s_pApp->AddToRecentFileList(path);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(list[i].CompareNoCase(cs.expected[static_cast<size_t>(i)]), 0) << i;
    }

    // The File menu lists them under the recent-file commands.
    HMENU hFile = PopupWith(::GetMenu(MainFrame()->m_hWnd), ID_FILE_MRU_FILE1);
    ASSERT_NE(hFile, nullptr);
    // The entries are put into the menu by the update that runs when the popup opens, so the
    // message stands in for a user opening it. The first item gets the prefix "&1 " and the fourth
    // is c.
    MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    WCHAR szText[MAX_PATH];
    ::GetMenuStringW(hFile, ID_FILE_MRU_FILE1, szText, MAX_PATH, MF_BYCOMMAND);
    EXPECT_EQ(CString(szText).Left(3), L"&1 ");
    ::GetMenuStringW(hFile, ID_FILE_MRU_FILE4, szText, MAX_PATH, MF_BYCOMMAND);
    EXPECT_EQ(CString(szText).Right(5), L"c.prb");
    // Once: a second update does not add the entries again.
    int nItems = ::GetMenuItemCount(hFile);
    MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_EQ(::GetMenuItemCount(hFile), nItems);

    // The list survives in the profile.
    s_pApp->SaveStdProfileSettings();
    // Uses the section and entry names under which the application's list is stored, so ReadList
    // finds what was just saved.
    CRecentFileList reread(0, L"Recent File List", L"File%d", 4);
    reread.ReadList();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(reread[i].CompareNoCase(list[i]), 0) << i;
}

TEST_F(AppFramework, ScrollViewScrollsWithinItsTotalSize)
{
    CMDIChildWnd* pChild = MainFrame()->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    // A maximised child fills the client area, so it is restored before it gets a size well below
    // the document's 1000 x 800.
    pChild->MDIRestore();
    pChild->SetWindowPos(nullptr, 0, 0, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    AppProbeView* pView = ActiveView();
    pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    CRect rect;
    pView->GetClientRect(&rect);
    ASSERT_LT(rect.Width(), 1000);
    ASSERT_GT(rect.Width(), 0);
    EXPECT_EQ(pView->GetTotalSize(), CSize(1000, 800));

    struct Case
    {
        CPoint ptAsked;
        CPoint ptExpected;
    };
    // Positions are held between zero and the total size less the client size. With a client area
    // of 300 x 200, asking for (5000, 5000) would give (700, 600).
    const Case cases[] = {
        {CPoint(300, 200), CPoint(300, 200)},
        {CPoint(-50, 10), CPoint(0, 10)},
        {CPoint(5000, 5000), CPoint(1000 - rect.Width(), 800 - rect.Height())},
    };
    for (const Case& c : cases) {
        pView->ScrollToPosition(c.ptAsked);
        EXPECT_EQ(pView->GetScrollPosition(), c.ptExpected);
        CClientDC dc(pView);
        // Preparing the device context moves the origin back by the scroll position, so that
        // document point lands in the window's top left corner.
        pView->OnPrepareDC(&dc);
        EXPECT_EQ(dc.GetViewportOrg(), -c.ptExpected);
    }

    // A document smaller than the window has no scroll range and sits in the
    // middle when centring is on.
    pView->m_bCenter = TRUE;
    pView->SetScrollSizes(MM_TEXT, CSize(100, 50));
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    // Read again, because the client area grew when the scroll bars went away. At 300 x 200 the
    // 100 x 50 document would start at (100, 75).
    pView->GetClientRect(&rect);
    {
        CClientDC dc(pView);
        pView->OnPrepareDC(&dc);
        EXPECT_EQ(dc.GetViewportOrg(), CPoint((rect.Width() - 100) / 2, (rect.Height() - 50) / 2));
    }
    // Centring and the total size return to what OnInitialUpdate set up, as the view stays in use.
    pView->m_bCenter = FALSE;
    pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
}

TEST_F(AppFramework, ClosingTheMainWindowEndsTheMessageLoop)
{
    PromptRecorder prompts(IDNO);
    // Posted, not sent, so that the message waits in the queue and is handled inside Run.
    // Destroying the main window then ends the loop with exit code 0.
    MainFrame()->PostMessage(WM_CLOSE);
    int nExitCode = s_pApp->Run();
    EXPECT_EQ(nExitCode, 0);
    EXPECT_EQ(s_pApp->m_pMainWnd, nullptr);
    EXPECT_EQ(s_pApp->GetOpenDocumentCount(), 0);
    // No question may appear, which relies on earlier tests leaving the document unmodified.
    EXPECT_TRUE(prompts.Texts().empty());
}

} // namespace
