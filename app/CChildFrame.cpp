/*
 * Builds and titles the window of one document and remembers whether document windows are
 * maximised. LoadFrame creates the frame and puts an only window into the stored state, and OnSize
 * records later changes in the settings. All child frames share g_bTrackMaximize, which keeps
 * sizes caused by loading or closing from being recorded. MarkedTitle supplies both the window
 * text and the answer to the tab client's caption query.
 */
#include "app/CChildFrame.h"

#include "app/CZelkoraApp.h"
#include "platform/classlib/CDocument.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/docking/DAVTabClientMessages.h"

int g_bTrackMaximize = 1;

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(DAV_WM_GETTABCAPTION, OnGetTabCaption)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() : m_wndRulerH(1), m_wndRulerV(1)
{
    m_wndRulerH.m_companion = &m_wndRulerV;
}

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CChildFrame::PreTranslateMessage(MSG* pMsg)
{
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

BOOL CChildFrame::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    return CMDIChildWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}

BOOL CChildFrame::LoadFrame(UINT, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    UINT resource = IDR_DOCUMENT_FRAME;
    // Both pointers must be set for the window to be a package editor's. The ruler's mode is set
    // first because the rulers are created in OnCreateClient, during the base LoadFrame call.
    if (CZelkoraApp::m_pPackageSourceView != nullptr && CZelkoraApp::m_pPackageObject != nullptr) {
        m_wndRulerH.SetPackageEditor();
        resource = IDR_PACKAGE_EDITOR_FRAME;
    }
    // Creating and maximising the frame send WM_SIZE to OnSize, which would otherwise overwrite
    // the stored setting before it is read below.
    g_bTrackMaximize = 0;
    const BOOL result = CMDIChildWnd::LoadFrame(resource, dwDefaultStyle, pParentWnd, pContext);
    // The main frame's shortcut manager translates the shortcuts; the
    // template's copy of the table would run the defaults ahead of it.
    if (auto* pMain = dynamic_cast<CXTPMDIFrameWnd*>(pParentWnd)) {
        CXTPCommandBars* pBars = pMain->GetCommandBars();
        if (pBars != nullptr && pBars->GetShortcutManager()->HasOriginalAccelerators())
            m_hAccelTable = nullptr;
    }
    const int maximize = CZelkoraApp::GetSettingInt(L"Window", L"Maximize", 1);
    if (m_hWnd != nullptr) {
        const HWND client = ::GetParent(m_hWnd);
        // When the first and the last sibling are the same window, this is the only child of the
        // MDI client.
        const bool onlyChild = ::GetWindow(m_hWnd, GW_HWNDFIRST) == ::GetWindow(m_hWnd, GW_HWNDLAST);
        if (client != nullptr && onlyChild) {
            // Hidden meanwhile, so that the window does not flicker through both states.
            ::ShowWindow(client, SW_HIDE);
            ::SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
            if (maximize != 1)
                ::SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
            ::ShowWindow(client, SW_SHOW);
        }
    }
    g_bTrackMaximize = 1;
    return result;
}

BOOL CChildFrame::DestroyWindow()
{
    // The former value is put back rather than 1, so that a window destroyed while another is
    // loading does not switch tracking on early.
    const int tracking = g_bTrackMaximize;
    g_bTrackMaximize = 0;
    const BOOL result = CMDIChildWnd::DestroyWindow();
    g_bTrackMaximize = tracking;
    return result;
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // Returning FALSE for either ruler makes the creation of the whole frame fail, so no window
    // opens without its rulers.
    if (!m_wndRulerH.Create(this, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE, ID_VIEW_RULER_HORZ))
        return FALSE;
    if (!m_wndRulerV.Create(this, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_HIDE_INPLACE, ID_VIEW_RULER_VERT))
        return FALSE;
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    return CMDIChildWnd::OnCreate(lpcs);
}

void CChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (g_bTrackMaximize != 1)
        return;
    // Minimising matches neither case and leaves the stored state alone.
    if (nType == SIZE_MAXIMIZED)
        CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", 1);
    else if (nType == SIZE_RESTORED)
        CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", 0);
}

CString CChildFrame::MarkedTitle(CDocument* pDocument)
{
    if (pDocument == nullptr)
        return CString();
    CString strTitle = pDocument->GetTitle();
    if (pDocument->IsModified())
        strTitle += L"*";
    return strTitle;
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The main frame's title is refreshed even when the test below leaves this window's own text
    // unchanged.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if (!(GetStyle() & FWS_ADDTOTITLE) || !bAddToTitle)
        return;
    CDocument* pDocument = GetActiveDocument();
    CString strText = pDocument != nullptr ? MarkedTitle(pDocument) : m_strTitle;
    // The number tells several windows of one document apart and follows the mark: a modified
    // "Map" in window 2 reads "Map*:2".
    if (m_nWindow > 0) {
        CString strNumber;
        strNumber.Format(L":%d", m_nWindow);
        strText += strNumber;
    }
    CString strCurrent;
    GetWindowText(strCurrent);
    if (strCurrent != strText)
        SetWindowText(strText);
}

LRESULT CChildFrame::OnGetTabCaption(WPARAM, LPARAM)
{
    // The reply is a pointer into this string, so it has to be a member; a local one would be gone
    // before the tab client reads it. The pointer holds until the next query to this frame.
    // Without a document or a title the answer is 0.
    m_strTabCaption = MarkedTitle(GetActiveDocument());
    return m_strTabCaption.IsEmpty() ? 0 : reinterpret_cast<LRESULT>(m_strTabCaption.GetString());
}
