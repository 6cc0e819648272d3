/*
 * Creates the toolbar when the dialog starts, then LayoutToolbar measures the room the bar takes,
 * shifts the child windows and resizes the dialog. The offset and growth of the last layout are
 * kept, so a later call with another alignment applies just the difference. Idle messages from the
 * modal loop are passed down to refresh the buttons, and tooltip requests are answered from the
 * string resource with the button's ID.
 */
#include "controls/CToolbarDialog.h"

#include "controls/CSmartToolbar.h"
#include "platform/classlib/AfxResources.h"

namespace {

// RepositionBars treats children with IDs in this range as bars; AFX_IDW_TOOLBAR lies in it.
const UINT kFirstBarId = 0xE800;
const UINT kLastBarId = 0xE8FF;
// The size of szText in both tooltip structures, terminator included.
const int kTipChars = 80;

// The tip of a command string: the text between its first line break and
// the next one (or the end); empty without a line break.
CString TipPart(const CString& strCommand)
{
    // "Open a file\nOpen" gives "Open".
    const int nStart = strCommand.Find(L'\n');
    if (nStart < 0)
        return CString();
    const int nEnd = strCommand.Find(L'\n', nStart + 1);
    return nEnd < 0 ? strCommand.Mid(nStart + 1) : strCommand.Mid(nStart + 1, nEnd - nStart - 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CToolbarDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CToolbarDialog::CToolbarDialog(UINT nIDTemplate, CWnd* pParent, UINT nToolbarId, int nAlignment)
    : CDialog(nIDTemplate, pParent), m_pToolbar(new CSmartToolbar), m_nToolbarId(nToolbarId), m_nAlignment(nAlignment)
{}

CToolbarDialog::~CToolbarDialog()
{
    delete m_pToolbar;
}

BOOL CToolbarDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Alignments 0 and 1 carry no CBRS_ALIGN_ bits, so the bar is created along the top and
    // LayoutToolbar then hides or restyles it.
    DWORD dwAlign = static_cast<DWORD>(m_nAlignment) & CBRS_ALIGN_ANY;
    if (dwAlign == 0)
        dwAlign = CBRS_ALIGN_TOP;
    if (m_pToolbar->CreateEx(this, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | dwAlign,
                             CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
        m_pToolbar->LoadToolBar(m_nToolbarId);
    m_pToolbar->m_pOwnerDialog = this;
    LayoutToolbar(m_nAlignment);
    return TRUE;
}

void CToolbarDialog::LayoutToolbar(int nAlignment)
{
    // The bar object exists from the constructor on, but its window does not before OnInitDialog
    // or when creation failed.
    if (m_pToolbar->m_hWnd == nullptr)
        return;
    m_pToolbar->SetParent(this);
    m_pToolbar->SetAlignment(nAlignment);
    CPoint offset(0, 0);
    CSize growth(0, 0);
    // For 0 and 1 both values stay zero, which takes back the shift and growth of an earlier
    // docked layout.
    if (static_cast<DWORD>(nAlignment) & CBRS_ALIGN_ANY) {
        CRect rcClient, rcRest;
        GetClientRect(&rcClient);
        // reposQuery only computes the rectangle the bars leave free. A 28-pixel bar along the top
        // of a 300 by 200 client area leaves (0, 28, 300, 200), so offset and growth are both (0,
        // 28); along the bottom the offset is zero and only the growth is 28.
        RepositionBars(kFirstBarId, kLastBarId, 0, reposQuery, &rcRest, &rcClient);
        offset = CPoint(rcRest.left - rcClient.left, rcRest.top - rcClient.top);
        growth = CSize(rcClient.Width() - rcRest.Width(), rcClient.Height() - rcRest.Height());
    }
    if (offset != m_ptLastOffset) {
        // Going from a 28-pixel top bar to a 30-pixel left bar moves the controls by (30, -28).
        const CSize delta = offset - m_ptLastOffset;
        for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            CRect rc;
            ::GetWindowRect(hChild, &rc);
            ScreenToClient(&rc);
            ::SetWindowPos(hChild, nullptr, rc.left + delta.cx, rc.top + delta.cy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (growth != m_sizeLastGrowth) {
        CRect rc;
        GetWindowRect(&rc);
        SetWindowPos(nullptr, 0, 0, rc.Width() + growth.cx - m_sizeLastGrowth.cx,
                     rc.Height() + growth.cy - m_sizeLastGrowth.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RedrawWindow();
    }
    m_ptLastOffset = offset;
    m_sizeLastGrowth = growth;
    // The loop above moved the bar together with the other children; this puts it back on its
    // edge, fitted to the new client size.
    RepositionBars(kFirstBarId, kLastBarId, 0);
}

BOOL CToolbarDialog::OnToolbarCommand(UINT)
{
    return FALSE;
}

BOOL CToolbarDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For a command from a control, lParam is that control's window. The result of
    // OnToolbarCommand is not used, so the ordinary routing follows in either case.
    if (m_pToolbar->m_hWnd != nullptr && reinterpret_cast<HWND>(lParam) == m_pToolbar->m_hWnd)
        OnToolbarCommand(static_cast<UINT>(wParam));
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CToolbarDialog::OnKickIdle(WPARAM, LPARAM)
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, TRUE, TRUE);
    return 0;
}

BOOL CToolbarDialog::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    const bool bAnsi = pNMHDR->code == TTN_NEEDTEXTA;
    auto* pTipA = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    auto* pTipW = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    const UINT uFlags = bAnsi ? pTipA->uFlags : pTipW->uFlags;
    // With this flag idFrom holds a window handle, which must be turned into a control ID before
    // the string lookup.
    if (uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    CString command;
    if (nID == 0 || nID > 0xFFFF || !AfxLoadString(static_cast<UINT>(nID), command))
        return FALSE;
    if (command.GetLength() > 255)
        command = command.Left(255);
    const CString tip = TipPart(command);
    if (bAnsi) {
        const int n = ::WideCharToMultiByte(CP_ACP, 0, tip, -1, pTipA->szText, kTipChars, nullptr, nullptr);
        // The conversion returns 0 when the text does not fit, and may then leave the buffer
        // without a terminator.
        if (n == 0)
            pTipA->szText[kTipChars - 1] = 0;
        pTipA->lpszText = pTipA->szText;
    } else {
        ::lstrcpynW(pTipW->szText, tip, kTipChars);
        pTipW->lpszText = pTipW->szText;
    }
    if (pResult != nullptr)
        *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}
