/*
 * Runs a dialog whose content is built while WM_CREATE is handled: OnCreate calls CreateClient,
 * which measures the pages, creates the start page, the font, the buttons and the navigator, and
 * then lays everything out. Layout runs in two directions that share m_rcPage, m_szButton and
 * m_szWindow: RecalcLayout goes from a page size out to the window size, and OnSize goes from a
 * new window size in to the page. Page changes from keys, the navigator or a refused apply meet in
 * SetActivePage, and button commands meet in PressButton. Page size, resizability and navigator
 * must be set before the window exists.
 */
#include "toolkit/foundation/CXTPPropertySheet.h"

#include <algorithm>

#include <cstdlib>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPPropertyPage.h"
#include "toolkit/foundation/CXTPPropertyPageTabNavigator.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNAMIC(CXTPPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CXTPPropertySheet, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Texts of the standard buttons in the string table.
enum : UINT { kIdsOk = 9432, kIdsCancel = 9436, kIdsApplyNow = 9440, kIdsHelp = 9441 };

const DWORD kModalStyle =
    WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | DS_NOIDLEMSG | DS_MODALFRAME | DS_3DLOOK;
// Unlike the modal style this one has WS_VISIBLE, because no modal loop shows the window later.
const DWORD kModelessStyle =
    WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;
// The zeroed bytes matter: a zero item count means no controls, and the zero words after the
// header read as no menu, the default dialog class and an empty title.
const size_t kTemplateBytes = 50;

// With a non-null info argument OnCmdMsg only reports whether a handler for ID_HELP exists and
// does not run it. The main window is asked first, then the application.
BOOL HasHelpHandler()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    AFX_CMDHANDLERINFO info = {};
    CWnd* pMainWnd = pApp->m_pMainWnd;
    if (pMainWnd != nullptr && pMainWnd->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, &info))
        return TRUE;
    return pApp->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, &info);
}

// The extent of a text in a font.
CSize TextExtent(HWND hWnd, const CXTPFont& font, const CString& str)
{
    CClientDC dc(CWnd::FromHandle(hWnd));
    // Declared after dc and so destroyed before it, which keeps the device context alive for as
    // long as the font object refers to it.
    CXTPFontDC fontDC(&dc, CFont::FromHandle(static_cast<HFONT>(font.GetSafeHandle())));
    return dc.GetTextExtent(str);
}

} // namespace

CXTPPropertySheet::CXTPPropertySheet()
{
    CommonConstruct(nullptr, 0);
}

CXTPPropertySheet::CXTPPropertySheet(LPCTSTR lpszCaption, CWnd* pParentWnd, UINT nSelectPage)
    : m_strCaption(lpszCaption)
{
    CommonConstruct(pParentWnd, nSelectPage);
}

// The navigator and the template made here belong to the sheet until its destructor. The template
// pointer is handed to InitModalIndirect but stays in m_pTemplate, so Create and DoModal can still
// change the styles before the window is made.
void CXTPPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT nSelectPage)
{
    m_rcPage.SetRectEmpty();
    m_pNavigator = new CXTPPropertyPageTabNavigator;
    m_pNavigator->SetPropertySheet(this);

    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE | (HasHelpHandler() ? PSH_HASHELP : 0);
    // Points into the buffer of m_strCaption, so it has to be set again whenever that string
    // changes, as SetTitle does.
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = nSelectPage;

    m_pTemplate = static_cast<LPDLGTEMPLATE>(std::calloc(1, kTemplateBytes));
    if (m_pTemplate == nullptr)
        AfxThrowMemoryException();
    m_pTemplate->style = kModalStyle | (m_bResizable ? WS_THICKFRAME : 0);
    m_pTemplate->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    InitModalIndirect(m_pTemplate, pParentWnd);
}

CXTPPropertySheet::~CXTPPropertySheet()
{
    // The window goes first, while the object is still a CXTPPropertySheet, so that OnDestroy can
    // still run with its members intact. OnDestroy empties the button array, which leaves
    // DeleteButtons below with nothing to do in that case.
    if (m_hWnd != nullptr)
        DestroyWindow();
    DeleteButtons();
    std::free(m_pTemplate);
    delete m_pNavigator;
}

void CXTPPropertySheet::SetNavigator(CXTPPropertyPageNavigator* pNavigator)
{
    // A rejected navigator is not taken over; it remains the caller's to delete.
    if (pNavigator == nullptr || m_hWnd != nullptr)
        return;
    delete m_pNavigator;
    m_pNavigator = pNavigator;
    m_pNavigator->SetPropertySheet(this);
}

BOOL CXTPPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = kModelessStyle;
    if (m_bResizable)
        dwStyle |= WS_THICKFRAME;
    m_pTemplate->style = dwStyle;
    m_pTemplate->dwExtendedStyle = dwExStyle;
    m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    // Must be set before CreateDlgIndirect, because CreateButtons reads it while the window is
    // being created.
    m_bModeless = TRUE;
    // A null parent keeps the one given to the constructor.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(m_pTemplate, m_pParentWnd, AfxGetResourceHandle());
}

INT_PTR CXTPPropertySheet::DoModal()
{
    // Written anew each time, since SetResizable may have been called after construction and an
    // earlier Create may have left a modeless style in the template.
    m_pTemplate->style = kModalStyle | (m_bResizable ? WS_THICKFRAME : 0);
    m_bModeless = FALSE;
    return CDialog::DoModal();
}

// Pages.

CXTPPropertyPage* CXTPPropertySheet::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? m_arrPages[nIndex] : nullptr;
}

int CXTPPropertySheet::GetPageIndex(CXTPPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); i++) {
        if (m_arrPages[i] == pPage)
            return i;
    }
    return -1;
}

CXTPPropertyPage* CXTPPropertySheet::GetActivePage() const
{
    if (m_hWnd != nullptr)
        return m_pActivePage;
    // Without a window there is no active page yet, so the answer is the page that would start; it
    // is null when the stored index fits no page.
    return GetPage(static_cast<int>(m_psh.nStartPage));
}

// Without a window the page is just recorded and CreateClient does the rest. On a live sheet the
// page window is created at once rather than at its first showing, and the sheet is laid out again
// around the present page size without being moved.
void CXTPPropertySheet::InsertPage(int nIndex, CXTPPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    // Any index outside 0 to the page count appends: with 3 pages, -1 and 7 both become 3.
    if (nIndex < 0 || nIndex > GetPageCount())
        nIndex = GetPageCount();
    m_arrPages.InsertAt(nIndex, pPage);
    pPage->SetPropertySheet(this);
    if (m_hWnd == nullptr)
        return;

    // Its caption is read with its template, as for the pages given before.
    pPage->LoadTemplateInfo();
    CreatePage(pPage);
    m_pNavigator->UpdatePages();
    m_pNavigator->SetSelectedPage(m_pActivePage);
    const CSize szPage = m_rcPage.Size();
    RecalcLayout(&szPage, FALSE);
}

BOOL CXTPPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == nullptr) {
        // Stored unchecked, so a start page can be named before it is added. If the index still
        // fits no page at creation, CreateClient takes the first page.
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    CXTPPropertyPage* pPage = GetPage(nPage);
    return pPage != nullptr && SetActivePage(pPage);
}

// Changes pages in steps that can be refused. The old page may veto through OnKillActive, then the
// new one is created and may refuse in OnSetActive. Until both have agreed, m_pActivePage and the
// navigator stay as they were.
BOOL CXTPPropertySheet::SetActivePage(CXTPPropertyPage* pPage)
{
    if (pPage == nullptr)
        return FALSE;
    if (pPage == m_pActivePage)
        return TRUE;
    const int nIndex = GetPageIndex(pPage);
    if (nIndex < 0)
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nIndex);
        return TRUE;
    }
    if (m_pActivePage != nullptr && !m_pActivePage->OnKillActive())
        return FALSE;
    if (!CreatePage(pPage) || !pPage->OnSetActive()) {
        // The old page has already agreed to be deactivated, so it is activated again to undo
        // that.
        if (m_pActivePage != nullptr)
            m_pActivePage->OnSetActive();
        return FALSE;
    }

    CXTPPropertyPage* pPrevious = m_pActivePage;
    // Set before the navigator is told: should the navigator call back into SetActivePage for this
    // page, the call returns TRUE at once instead of starting a second change.
    m_pActivePage = pPage;
    m_pNavigator->SetSelectedPage(pPage);
    // The new page is shown on top before the old one is hidden, so the page area is not left bare
    // in between.
    pPage->SetWindowPos(&CWnd::wndTop, m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height(),
                        SWP_SHOWWINDOW);
    if (pPrevious != nullptr && pPrevious->m_hWnd != nullptr)
        pPrevious->ShowWindow(SW_HIDE);
    // Focus stays on the navigator if it is there, so a user moving along the tabs by keyboard can
    // go on; otherwise it goes to the page's first tab stop.
    if (::GetFocus() != m_pNavigator->GetNavigatorWindow()) {
        HWND hWndFirst = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE);
        if (hWndFirst != nullptr)
            ::SetFocus(hWndFirst);
    }
    return TRUE;
}

void CXTPPropertySheet::SetTitle(LPCTSTR lpszTitle)
{
    m_strCaption = lpszTitle;
    // The assignment above may have moved the string's buffer, which would leave the old pointer
    // dangling.
    m_psh.pszCaption = m_strCaption;
    if (m_hWnd != nullptr)
        SetWindowText(m_strCaption);
}

BOOL CXTPPropertySheet::CreatePage(CXTPPropertyPage* pPage)
{
    return pPage->CreatePageWindow(this);
}

// Buttons.

CButton* CXTPPropertySheet::CreateButton()
{
    return new CButton;
}

// Creates the button with an empty rectangle, as RepositionButtons gives it its place. The sheet
// font must exist by now, so CreateClient makes it before the buttons. On success the array owns
// the button.
BOOL CXTPPropertySheet::AddButton(UINT nIDText, UINT nID)
{
    CButton* pButton = CreateButton();
    const CString strText = DAVGetResourceManager()->LoadString(nIDText);
    if (!pButton->Create(strText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, nID)) {
        delete pButton;
        return FALSE;
    }
    pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()));
    m_arrButtons.Add(pButton);
    return TRUE;
}

// The order of the calls is the order on screen from left to right. A modeless sheet gets no
// buttons, which leaves m_szButton at zero and the button row out of the layout.
BOOL CXTPPropertySheet::CreateButtons()
{
    if (m_bModeless)
        return TRUE;
    if (!AddButton(kIdsOk, IDOK) || !AddButton(kIdsCancel, IDCANCEL))
        return FALSE;
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW) && !AddButton(kIdsApplyNow, ID_APPLY_NOW))
        return FALSE;
    if ((m_psh.dwFlags & PSH_HASHELP) && !AddButton(kIdsHelp, IDHELP))
        return FALSE;
    return TRUE;
}

void CXTPPropertySheet::DeleteButtons()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        // When called from OnDestroy the child windows still exist, since Windows destroys them
        // after the parent's WM_DESTROY, so each is destroyed before its object is deleted.
        if (m_arrButtons[i]->m_hWnd != nullptr)
            m_arrButtons[i]->DestroyWindow();
        delete m_arrButtons[i];
    }
    m_arrButtons.RemoveAll();
}

// Places the buttons under the area szClient, which excludes the button row, and records the row
// height in m_szButton. Heights and the minimum width come from the sheet font, so they follow its
// size.
void CXTPPropertySheet::RepositionButtons(HDWP& hdwp, CSize szClient)
{
    const CSize szPad = CXTPDrawHelpers::DlgUnitsToPixels(3, 5);
    const CSize szMin = TextExtent(m_hWnd, m_font, L"XXXXXXXXXX");
    const int nHeight = szMin.cy + szPad.cy;
    const CRect& rcMargins = m_pNavigator->m_rcButtonMargins;
    int x = szClient.cx - rcMargins.right;
    const int y = szClient.cy + rcMargins.top;
    // Runs from the last button leftwards, with the left margin as the gap. With a width of 400,
    // margins of 8 and buttons 75 wide, the last one starts at 400 - 8 - 75 = 317 and the one
    // before it at 317 - 8 - 75 = 234.
    for (INT_PTR i = m_arrButtons.GetSize() - 1; i >= 0; i--) {
        CButton* pButton = m_arrButtons[i];
        CString strText;
        pButton->GetWindowText(strText);
        const int nWidth =
            std::max(static_cast<int>(TextExtent(m_hWnd, m_font, strText).cx), static_cast<int>(szMin.cx)) + szPad.cx;
        if (hdwp != nullptr)
            hdwp = ::DeferWindowPos(hdwp, pButton->m_hWnd, nullptr, x - nWidth, y, nWidth, nHeight,
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        x -= nWidth + rcMargins.left;
    }
    m_szButton = CSize(szMin.cx, nHeight);
}

// Creation and layout.

int CXTPPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetWindowText(m_strCaption);
    // Returning -1 makes window creation fail, so at least one page must be added before Create or
    // DoModal.
    if (GetPageCount() == 0 || !CreateClient())
        return -1;
    return 0;
}

BOOL CXTPPropertySheet::CreateClient()
{
    CSize szPage(0, 0);
    for (int i = 0; i < GetPageCount(); i++) {
        CXTPPropertyPage* pPage = m_arrPages[i];
        if (!pPage->LoadTemplateInfo())
            return FALSE;
        // Width and height are maximised separately: pages of 200x100 and 150x180 give 200x180,
        // which may be the size of neither.
        szPage.cx = std::max(szPage.cx, pPage->GetTotalSize().cx);
        szPage.cy = std::max(szPage.cy, pPage->GetTotalSize().cy);
    }
    CXTPPropertyPage* pStartPage = GetPage(static_cast<int>(m_psh.nStartPage));
    if (pStartPage == nullptr)
        pStartPage = m_arrPages[0];
    // The start page is created ahead of the other parts because its window supplies both the font
    // and the dialog units used below.
    if (!CreatePage(pStartPage))
        return FALSE;

    LOGFONT lf = {};
    HFONT hFont = reinterpret_cast<HFONT>(pStartPage->SendMessage(WM_GETFONT));
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        CXTPDrawHelpers::GetIconLogFont(&lf);
    // The sheet can be created more than once, so a font from an earlier creation is released
    // first.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()));

    // At this point m_rcPage still holds the size from SetPageSize in dialog units, which the
    // start page converts to pixels by its own font. It replaces the largest page size.
    if (!m_rcPage.IsRectEmpty()) {
        CRect rc = m_rcPage;
        pStartPage->MapDialogRect(&rc);
        szPage = rc.Size();
    }
    if (m_bResizable) {
        m_scSizeIcon.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, CRect(0, 0, 0, 0), this, kSizeGripId);
    }
    if (!CreateButtons() || !m_pNavigator->Create())
        return FALSE;

    // From here on m_rcPage is the page's place in client pixels. It starts empty, so
    // SetActivePage shows the page with no size until RecalcLayout places it.
    m_rcPage.SetRectEmpty();
    SetActivePage(pStartPage);
    UpdateApplyButton();

    // The border enlarges the area asked of the navigator: 200x180 becomes 204x184 with a frame,
    // or 200x182 with a bottom line.
    if (m_nPageBorderStyle == xtpPageBorderFrame)
        szPage += CSize(4, 4);
    else if (m_nPageBorderStyle == xtpPageBorderBottomLine)
        szPage += CSize(0, 2);
    RecalcLayout(&szPage, TRUE);
    return TRUE;
}

// Works outwards from the wanted page size, or from the current one if null. The navigator turns
// it into a page rectangle and a client size, the button row is added below, and CenterSheet fits
// the window around the result.
void CXTPPropertySheet::RecalcLayout(const CSize* pPageSize, BOOL bMove)
{
    if (m_hWnd == nullptr)
        return;
    // The count is just a starting size that the system enlarges when needed. A failed call yields
    // null, hence the checks before each later use.
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrButtons.GetSize()) + 3);
    const CSize szPage = pPageSize != nullptr ? *pPageSize : m_rcPage.Size();
    CRect rcPage;
    CSize szClient;
    m_pNavigator->CalcSheetLayout(hdwp, szPage, rcPage, szClient);
    if (m_arrButtons.GetSize() == 0) {
        m_szButton = CSize(0, 0);
    } else {
        RepositionButtons(hdwp, szClient);
        // Needs the row height that RepositionButtons has just stored. A client height of 300 with
        // margins of 6 and 6 and buttons 23 high becomes 335.
        szClient.cy += m_pNavigator->m_rcButtonMargins.top + m_pNavigator->m_rcButtonMargins.bottom + m_szButton.cy;
    }
    m_rcPage = rcPage;
    if (m_pActivePage != nullptr && hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, m_pActivePage->m_hWnd, nullptr, rcPage.left, rcPage.top, rcPage.Width(),
                                rcPage.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_scSizeIcon.m_hWnd != nullptr && hdwp != nullptr) {
        const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
        const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
        hdwp = ::DeferWindowPos(hdwp, m_scSizeIcon.m_hWnd, nullptr, szClient.cx - cx, szClient.cy - cy, cx, cy,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    CenterSheet(szClient, bMove);
}

// Turns a client size into a window size and, if bMove is set, centres the window on its parent,
// or on the monitor's work area when the parent has no window.
void CXTPPropertySheet::CenterSheet(CSize szClient, BOOL bMove)
{
    CRect rcReference;
    if (m_pParentWnd != nullptr && m_pParentWnd->m_hWnd != nullptr)
        m_pParentWnd->GetWindowRect(&rcReference);
    else
        rcReference = DAVGetMultiMonitor()->GetWorkAreaFromWnd(m_pParentWnd);

    CRect rc;
    // For a parent from 100 to 900 and a client width of 400 this gives (100 + 900 - 400) / 2 - 3
    // = 297, before the frame is added around it.
    rc.left = (rcReference.left + rcReference.right - szClient.cx) / 2 - 3;
    rc.top = (rcReference.top + rcReference.bottom - szClient.cy) / 2 - 12;
    rc.right = rc.left + szClient.cx;
    rc.bottom = rc.top + szClient.cy;
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    // Must be stored before the window is resized: OnSize compares the new size with it and so
    // does not repeat a layout that RecalcLayout has already done.
    m_szWindow = rc.Size();
    if (bMove)
        MoveWindow(&rc, TRUE);
    else
        SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

// Works inwards after the user or a restored placement has changed the window size. It skips sizes
// set by CenterSheet, fixed-size sheets and the time before a page is active.
void CXTPPropertySheet::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (rcWindow.Size() == m_szWindow || !m_bResizable || m_pActivePage == nullptr)
        return;

    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrButtons.GetSize()) + 3);
    if (m_scSizeIcon.m_hWnd != nullptr && hdwp != nullptr) {
        const int cxGrip = ::GetSystemMetrics(SM_CXVSCROLL);
        const int cyGrip = ::GetSystemMetrics(SM_CYHSCROLL);
        hdwp = ::DeferWindowPos(hdwp, m_scSizeIcon.m_hWnd, nullptr, cx - cxGrip, cy - cyGrip, cxGrip, cyGrip,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CSize szNavigator(cx, cy);
    if (m_szButton.cy != 0) {
        // The reverse of the sum in RecalcLayout: a client height of 335 less 6, 6 and 23 leaves
        // 300 for the navigator and the page.
        szNavigator.cy =
            cy - m_pNavigator->m_rcButtonMargins.top - m_pNavigator->m_rcButtonMargins.bottom - m_szButton.cy;
        RepositionButtons(hdwp, szNavigator);
    }
    CRect rcPage;
    m_pNavigator->LayoutInClient(hdwp, szNavigator, rcPage);
    m_rcPage = rcPage;
    if (hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, m_pActivePage->m_hWnd, nullptr, rcPage.left, rcPage.top, rcPage.Width(),
                                rcPage.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    m_szWindow = rcWindow.Size();
}

BOOL CXTPPropertySheet::OnInitDialog()
{
    HWND hWndFirst = m_pActivePage != nullptr ? ::GetNextDlgTabItem(m_pActivePage->m_hWnd, nullptr, FALSE) : nullptr;
    if (hWndFirst != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWndFirst), TRUE);
    // Restored after the layout, so a stored placement overrides the centred one. A different size
    // then reaches the children through OnSize if the sheet is resizable.
    if (!m_strPlacementSection.IsEmpty())
        LoadWindowPlacement(m_strPlacementSection);
    // FALSE tells the dialog manager that the focus has been set here, so it does not move it.
    return FALSE;
}

void CXTPPropertySheet::OnDestroy()
{
    // Saved first, while the window still exists to be asked for its placement.
    if (!m_strPlacementSection.IsEmpty())
        SaveWindowPlacement(m_strPlacementSection);
    CDialog::OnDestroy();
    DeleteButtons();
    // Clears the state of this window so that the sheet can be created again. A size from
    // SetPageSize does not outlast it and has to be set again for another creation.
    m_rcPage.SetRectEmpty();
    m_pActivePage = nullptr;
}

void CXTPPropertySheet::OnClose()
{
    m_nModalResult = IDCANCEL;
    if (m_bModeless)
        DestroyWindow();
    else
        CDialog::OnClose();
}

void CXTPPropertySheet::OnSysCommand(UINT nID, LPARAM lParam)
{
    m_nModalResult = IDCANCEL;
    // The low four bits of a system command are used by Windows itself, so they are masked off:
    // 0xF063 becomes 0xF060, which is SC_CLOSE.
    if ((nID & 0xFFF0) == SC_CLOSE && m_bModeless) {
        SendMessage(WM_CLOSE);
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

LRESULT CXTPPropertySheet::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    return m_pActivePage != nullptr ? m_pActivePage->SendMessage(WM_COMMANDHELP, wParam, lParam) : 0;
}

void CXTPPropertySheet::OnPaint()
{
    // Everything visible is drawn by the children.
    ValidateRect(nullptr);
}

// Placement.

void CXTPPropertySheet::LoadWindowPlacement(LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (pApp->GetProfileBinary(lpszSection, L"WindowPlacement", &pData, &nBytes) && nBytes == sizeof(WINDOWPLACEMENT)) {
        WINDOWPLACEMENT wp;
        memcpy(&wp, pData, sizeof(wp));
        // The stored length is not relied on; SetWindowPlacement needs this field to hold the
        // structure's size.
        wp.length = sizeof(wp);
        SetWindowPlacement(&wp);
    }
    // GetProfileBinary leaves its buffer to the caller. If there was no value, pData is still null
    // and the delete does nothing.
    delete[] pData;
}

void CXTPPropertySheet::SaveWindowPlacement(LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement requires the length to be filled in before the call.
    wp.length = sizeof(wp);
    if (pApp != nullptr && GetWindowPlacement(&wp))
        pApp->WriteProfileBinary(lpszSection, L"WindowPlacement", reinterpret_cast<LPBYTE>(&wp), sizeof(wp));
}

// The property-sheet protocol.

LRESULT CXTPPropertySheet::SendPageNotify(CXTPPropertyPage* pPage, UINT nCode, LPARAM lParam)
{
    // A page never shown has no window and counts as answering 0, so it vetoes nothing and
    // PressButton passes over it.
    if (pPage == nullptr || pPage->m_hWnd == nullptr)
        return 0;
    PSHNOTIFY notify = {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = nCode;
    notify.lParam = lParam;
    return pPage->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

// Apply is enabled as soon as one page is modified. Sheets without that button, such as modeless
// ones, leave here early.
void CXTPPropertySheet::UpdateApplyButton()
{
    CWnd* pApply = GetDlgItem(ID_APPLY_NOW);
    if (!m_bManageApply || pApply == nullptr)
        return;
    BOOL bModified = FALSE;
    for (int i = 0; i < GetPageCount() && !bModified; i++)
        bModified = m_arrPages[i]->IsModified();
    pApply->EnableWindow(bModified);
}

// Carries out OK, Apply, Cancel or Close by notifying the pages in order. It returns FALSE when a
// page refuses, and the sheet then stays open.
BOOL CXTPPropertySheet::PressButton(int nButton)
{
    UINT nCode = 0;
    LPARAM lParam = 0;
    switch (nButton) {
    case IDOK:
    case ID_APPLY_NOW:
        if (SendPageNotify(m_pActivePage, PSN_KILLACTIVE) != 0)
            return FALSE;
        nCode = PSN_APPLY;
        // PSN_APPLY carries TRUE for OK and FALSE for Apply, so a page can tell whether the sheet
        // is about to close.
        lParam = nButton == IDOK;
        break;
    case IDCANCEL:
        nCode = PSN_RESET;
        lParam = FALSE;
        break;
    case IDCLOSE:
        nCode = PSN_RESET;
        lParam = TRUE;
        break;
    default:
        return FALSE;
    }
    for (int i = 0; i < GetPageCount(); i++) {
        CXTPPropertyPage* pPage = m_arrPages[i];
        const LRESULT lResult = SendPageNotify(pPage, nCode, lParam);
        // The first refusal ends the round. If the second of three pages returns PSNRET_INVALID,
        // the first has already applied and lost its modified flag, the second is brought to the
        // front, and the third is not asked.
        if (lResult != 0) {
            if (lResult != PSNRET_INVALID_NOCHANGEPAGE)
                SetActivePage(pPage);
            return FALSE;
        }
        pPage->SetModifiedFlag(FALSE);
    }
    if (nButton == ID_APPLY_NOW) {
        if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW))
            pApply->EnableWindow(FALSE);
    } else {
        EndDialog(nButton);
    }
    return TRUE;
}

// Ends the modal loop if one is running. A modeless sheet is destroyed here, while a modal window
// is left for CDialog::DoModal to destroy after its loop.
void CXTPPropertySheet::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    if (m_bModeless)
        DestroyWindow();
    else
        PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

BOOL CXTPPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (nCode == BN_CLICKED && hWndCtrl != nullptr) {
        const LRESULT lCode = ::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0);
        // The type check keeps check boxes, radio buttons and group boxes from being recorded as
        // the modal result.
        const UINT nType = static_cast<UINT>(::GetWindowLongPtrW(hWndCtrl, GWL_STYLE) & BS_TYPEMASK);
        if ((lCode & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON)) &&
            (nType == BS_PUSHBUTTON || nType == BS_DEFPUSHBUTTON || nType == BS_USERBUTTON || nType == BS_OWNERDRAW))
            m_nModalResult = static_cast<int>(nID);
    }
    // Standard IDs count just for the sheet's own children and for commands without a control,
    // such as those from keys. A button with the ID IDOK inside a page has the page as its parent
    // and does not close the sheet.
    if (hWndCtrl == nullptr || ::GetParent(hWndCtrl) == m_hWnd) {
        switch (nID) {
        case IDCANCEL:
        case IDCLOSE:
            // A nonzero answer from the active page keeps the sheet open; the command still counts
            // as handled.
            if (SendPageNotify(m_pActivePage, PSN_QUERYCANCEL) != 0)
                return TRUE;
            PressButton(static_cast<int>(nID));
            return TRUE;
        case IDOK:
        case ID_APPLY_NOW:
            PressButton(static_cast<int>(nID));
            return TRUE;
        case IDHELP:
            SendPageNotify(m_pActivePage, PSN_HELP);
            return TRUE;
        default:
            break;
        }
    }
    // What the sheet does not handle itself goes to the active page first, and to the base class
    // if the page declines.
    if (m_pActivePage != nullptr && m_pActivePage->m_hWnd != nullptr && m_pActivePage->OnCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CXTPPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        for (int i = 0; i < GetPageCount(); i++) {
            // The message names the page by its window handle in wParam.
            if (m_arrPages[i]->m_hWnd == reinterpret_cast<HWND>(wParam))
                m_arrPages[i]->SetModifiedFlag(message == PSM_CHANGED);
        }
        UpdateApplyButton();
        return 1;
    case PSM_QUERYSIBLINGS:
        // Asks the pages in order and stops at the first nonzero answer. Pages without a window
        // are skipped.
        for (int i = 0; i < GetPageCount(); i++) {
            if (m_arrPages[i]->m_hWnd == nullptr)
                continue;
            const LRESULT lResult = m_arrPages[i]->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam);
            if (lResult != 0)
                return lResult;
        }
        return 0;
    case PSM_APPLY:
        return PressButton(ID_APPLY_NOW);
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CXTPPropertySheet::SelectPageByOffset(int nOffset)
{
    const int nCount = GetPageCount();
    if (nCount == 0)
        return;
    const int nIndex = GetPageIndex(m_pActivePage);
    // Adding nCount keeps the dividend from going negative at the first page: with 4 pages, one
    // step back from page 0 gives (0 - 1 + 4) % 4 = 3, and one step on from page 3 gives 4 + 4 =
    // 8, so 0.
    SetActivePage(m_arrPages[(nIndex + nOffset + nCount) % nCount]);
}

BOOL CXTPPropertySheet::IsKeyPressed(int nVirtKey) const
{
    // The high bit tells whether the key is down at this moment; the remaining bits are ignored.
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

// Handles page keys before the dialog's own keyboard handling: Ctrl+Tab and Ctrl+Page Down go
// forward, Ctrl+Shift+Tab and Ctrl+Page Up go back, and Alt with a caption's mnemonic picks that
// page. These keys are consumed even if the page change is refused.
BOOL CXTPPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsKeyPressed(VK_CONTROL)) {
        const BOOL bShift = IsKeyPressed(VK_SHIFT);
        int nOffset = 0;
        if ((pMsg->wParam == VK_TAB && !bShift) || pMsg->wParam == VK_NEXT)
            nOffset = 1;
        else if ((pMsg->wParam == VK_TAB && bShift) || pMsg->wParam == VK_PRIOR)
            nOffset = -1;
        if (nOffset != 0) {
            // Makes focus rectangles and underlined mnemonics visible, since the user is now
            // working by keyboard.
            SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL));
            SelectPageByOffset(nOffset);
            return TRUE;
        }
    }
    // Only letters and digits: Alt with a function key (Alt+F4) is no mnemonic.
    const BOOL bAlnumKey = (pMsg->wParam >= '0' && pMsg->wParam <= '9') || (pMsg->wParam >= 'A' && pMsg->wParam <= 'Z');
    if (pMsg->message == WM_SYSKEYDOWN && bAlnumKey) {
        // For letters and digits the virtual key equals the character code, so it can be compared
        // as text. Other keys would mislead: F4 is 0x73, which is also the code of 's'.
        WCHAR szKey[2] = {static_cast<WCHAR>(pMsg->wParam), 0};
        ::CharUpperW(szKey);
        for (int i = 0; i < GetPageCount(); i++) {
            const CString strCaption = m_arrPages[i]->GetCaption();
            // The character after the last ampersand is the mnemonic, so "&General" answers to
            // Alt+G. Captions with no ampersand, or with one at the very end, are skipped, and the
            // first matching page wins.
            const int nAmp = strCaption.ReverseFind(L'&');
            if (nAmp < 0 || nAmp + 1 >= strCaption.GetLength())
                continue;
            WCHAR szChar[2] = {strCaption[nAmp + 1], 0};
            ::CharUpperW(szChar);
            if (szChar[0] == szKey[0]) {
                SetActivePage(m_arrPages[i]);
                return TRUE;
            }
        }
    }
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return CDialog::PreTranslateMessage(pMsg);

    if (!CDialog::PreTranslateMessage(pMsg))
        return FALSE;
    // Keep the control the keyboard moved to in view.
    HWND hWndFocus = ::GetFocus();
    if (m_pActivePage != nullptr && m_pActivePage->m_hWnd != nullptr && ::IsChild(m_pActivePage->m_hWnd, hWndFocus) &&
        m_pActivePage->HasScrollBar()) {
        CRect rc;
        ::GetWindowRect(hWndFocus, &rc);
        // ScrollToChild is given the control's rectangle in the page's client coordinates, not in
        // screen ones.
        m_pActivePage->ScreenToClient(&rc);
        m_pActivePage->ScrollToChild(rc);
    }
    return TRUE;
}
