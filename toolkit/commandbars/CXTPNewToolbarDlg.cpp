/*
 * Runs a modal prompt for a toolbar name and, for a new bar, picks its id. The constructor loads
 * the template, OnInitDialog fills m_strToolbar with the current title or ProposeName's result,
 * and OnOK reads the field back, checks it against the existing bars and only then ends the dialog
 * with IDOK. The caller takes the result from m_strToolbar and, for a new bar, m_nNewID; no bar is
 * created or renamed here.
 */
#include "toolkit/commandbars/CXTPNewToolbarDlg.h"

#include "platform/classlib/CEdit.h"
#include "platform/classlib/DDX.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {
constexpr int kIdName = 100;
}

CXTPNewToolbarDlg::CXTPNewToolbarDlg(CWnd* pParentWnd, CXTPCommandBars* pCommandBars, CXTPCommandBar* pBar)
    : m_pCommandBar(pBar), m_pCommandBars(pCommandBars)
{
    // From the resource manager, so that a translated template can replace it.
    LPCDLGTEMPLATE lpTemplate = DAVGetResourceManager()->LoadDialogTemplate(IDD);
    if (lpTemplate != nullptr)
        InitModalIndirect(lpTemplate, pParentWnd);
}

void CXTPNewToolbarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdName, m_strToolbar);
}

CString CXTPNewToolbarDlg::ProposeName() const
{
    const CString strFormat = DAVGetResourceManager()->LoadString(XTP_IDS_CUSTOM_BAR);
    // Ends without an upper bound because the bars can use up only so many names: with "Custom 1"
    // and "Custom 3" taken, n stops at 2.
    for (int n = 1;; n++) {
        CString strName;
        strName.Format(strFormat, n);
        BOOL bUsed = FALSE;
        for (int i = 0; m_pCommandBars != nullptr && i < m_pCommandBars->GetCount() && !bUsed; i++)
            bUsed = m_pCommandBars->GetAt(i)->GetTitle() == strName;
        if (!bUsed)
            return strName;
    }
}

BOOL CXTPNewToolbarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pCommandBar != nullptr) {
        m_strToolbar = m_pCommandBar->GetTitle();
        SetWindowText(DAVGetResourceManager()->LoadString(XTP_IDS_RENAMETOOLBAR));
    } else {
        m_strToolbar = ProposeName();
    }
    // The base OnInitDialog ran before m_strToolbar was set, so the edit field needs this second
    // transfer.
    UpdateData(FALSE);
    CWnd* pEdit = GetDlgItem(kIdName);
    if (pEdit != nullptr)
        pEdit->SendMessage(EM_LIMITTEXT, 255, 0);
    return TRUE;
}

void CXTPNewToolbarDlg::OnOK()
{
    UpdateData(TRUE);
    CXTPResourceManager* pResources = DAVGetResourceManager();
    if (m_strToolbar.IsEmpty()) {
        pResources->ShowMessageBox(XTP_IDS_ERROR_BLANKNAME, MB_ICONERROR);
        return;
    }
    if (m_pCommandBar == nullptr)
        m_nNewID = kFirstCustomBarId;
    const int nCount = m_pCommandBars != nullptr ? m_pCommandBars->GetCount() : 0;
    for (int i = 0; i < nCount; i++) {
        CXTPToolBar* pBar = m_pCommandBars->GetAt(i);
        if (m_pCommandBar == nullptr && static_cast<int>(pBar->GetBarID()) == m_nNewID) {
            m_nNewID++;
            if (m_nNewID == kCustomBarIdEnd) {
                pResources->ShowMessageBox(XTP_IDS_ERROR_LIMIT, MB_ICONERROR);
                EndDialog(IDCANCEL);
                return;
            }
            // The raised id may belong to a bar already passed, so the scan restarts; i++ turns -1
            // into 0. With ids 0xE801 and 0xE800 in that order, the second bar raises the id to
            // 0xE801, the restarted scan meets the first, and the result is 0xE802.
            i = -1;
            continue;
        }
        if (pBar != m_pCommandBar && pBar->GetTitle() == m_strToolbar) {
            CString strMessage;
            strMessage.Format(pResources->LoadString(XTP_IDS_ERROR_EXISTS), static_cast<LPCTSTR>(m_strToolbar));
            pResources->ShowMessageBox(strMessage, MB_ICONERROR);
            return;
        }
    }
    EndDialog(IDOK);
}
