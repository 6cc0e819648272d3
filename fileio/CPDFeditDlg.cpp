/*
 * Lets the user look through, reorder and delete the collected pages. The list box mirrors m_pages
 * entry by entry, so a list box index is also an array index, which needs a list box that does not
 * sort. Each change to the array is followed by a full refill to keep the two in step.
 */
#include "fileio/CPDFeditDlg.h"

#include "core/CUserPrompt.h"

BEGIN_MESSAGE_MAP(CPDFeditDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_PAGES, OnSelChangePages)
    ON_BN_CLICKED(IDC_DELETE_PAGE, OnDeletePage)
    ON_BN_CLICKED(IDC_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_MOVE_DOWN, OnMoveDown)
END_MESSAGE_MAP()

CPDFeditDlg::CPDFeditDlg(CStringArray& pages, CWnd* pParent) : CDialog(IDD, pParent), m_nSelected(-1), m_pages(pages) {}

CString CPDFeditDlg::DisplayName(const CString& path)
{
    // A path C:\a.psd has its backslash at 2 and shows a.psd; \a.psd has it at 0 and is shown
    // whole.
    const int slash = path.ReverseFind(L'\\');
    return slash >= 2 ? path.Mid(slash + 1) : path;
}

void CPDFeditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_LBIndex(pDX, IDC_PAGES, m_nSelected);
}

BOOL CPDFeditDlg::OnInitDialog()
{
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    FillList();
    // The list must be filled by now, because this call's data exchange applies m_nSelected to it.
    CDialog::OnInitDialog();
    return TRUE;
}

void CPDFeditDlg::FillList()
{
    SendDlgItemMessage(IDC_PAGES, LB_RESETCONTENT);
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) {
        const CString name = DisplayName(m_pages[i]);
        SendDlgItemMessage(IDC_PAGES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(name)));
    }
}

void CPDFeditDlg::OnSelChangePages()
{
    UpdateData(TRUE);
    if (m_nSelected >= 0 && m_nSelected < m_pages.GetSize()) {
        m_strPath = m_pages[m_nSelected];
        m_preview.LoadPreview(m_strPath);
    }
}

void CPDFeditDlg::OnDeletePage()
{
    UpdateData(TRUE);
    if (m_nSelected < 0 || m_nSelected >= m_pages.GetSize())
        return;
    // Copied out, since RemoveAt takes the entry away and the path is still needed to delete the
    // file.
    const CString path = m_pages[m_nSelected];
    if (CUserPrompt::Ask(L"Delete page: " + DisplayName(path) + L" from PDF file?", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    m_pages.RemoveAt(m_nSelected);
    // A file that is already gone still leaves the list.
    ::DeleteFileW(path);
    m_strPath.Empty();
    FillList();
    m_nSelected = -1;
    m_preview.ClearPreview();
    Invalidate();
}

void CPDFeditDlg::Swap(int first, int second)
{
    const CString kept = m_pages[first];
    m_pages[first] = m_pages[second];
    m_pages[second] = kept;
    FillList();
    // The refill dropped the selection, so it is set again at the moved page's new place; the
    // preview stays, as the page is the same.
    m_nSelected = second;
    UpdateData(FALSE);
}

void CPDFeditDlg::OnMoveDown()
{
    UpdateData(TRUE);
    if (m_nSelected >= 0 && m_nSelected + 1 < m_pages.GetSize())
        Swap(m_nSelected, m_nSelected + 1);
}

void CPDFeditDlg::OnMoveUp()
{
    UpdateData(TRUE);
    if (m_nSelected > 0 && m_nSelected < m_pages.GetSize())
        Swap(m_nSelected, m_nSelected - 1);
}
