/*
 * Shows progress in a window whose range can be set before it exists: the bounds are kept in
 * members, and OnInitDialog sends them to the bar while Create builds the window. A new position
 * reaches the bar by message, from SetPos or from a scroll message, and both then call
 * UpdatePercent, which works out the text from the bar's own position. m_bOwnerDisabled records
 * whether this object disabled the owner, so EnableOwner can be called from several ways out and
 * acts only once.
 */
#include "controls/CProgressDlg.h"

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(UINT nCaptionId) : m_nCaptionId(nCaptionId != 0 ? nCaptionId : IDS_PROGRESS_LOADING) {}

CProgressDlg::~CProgressDlg()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    EnableOwner();
}

void CProgressDlg::EnableOwner()
{
    if (m_bOwnerDisabled && ::IsWindow(m_hWndOwner))
        ::EnableWindow(m_hWndOwner, TRUE);
    m_bOwnerDisabled = FALSE;
}

BOOL CProgressDlg::Create(CWnd* pParent)
{
    CWnd* pOwner = CWnd::GetSafeOwner(pParent);
    m_hWndOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    if (m_hWndOwner != nullptr && ::IsWindowEnabled(m_hWndOwner)) {
        ::EnableWindow(m_hWndOwner, FALSE);
        m_bOwnerDisabled = TRUE;
    }
    AfxInitCommonControls(ICC_PROGRESS_CLASS);
    if (!CDialog::Create(IDD_PROGRESS, pOwner)) {
        EnableOwner();
        return FALSE;
    }
    // OnInitDialog has already run inside CDialog::Create and set the resource title, so this has
    // to come after it.
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    return TRUE;
}

BOOL CProgressDlg::DestroyWindow()
{
    // The owner is enabled before the window goes, because Windows cannot activate a disabled
    // window and would give the activation to some other one.
    EnableOwner();
    return CDialog::DestroyWindow();
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_BAR, m_bar);
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // PBM_SETRANGE carries both bounds as 16-bit halves of one value, so they have to fit in that.
    m_bar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(m_nLower, m_nUpper));
    m_bar.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(m_nStep));
    m_bar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(m_nLower));
    m_bar.SetColor(RGB(0, 0, 255));
    CString strTitle;
    strTitle.LoadString(m_nCaptionId);
    SetWindowText(strTitle);
    return TRUE;
}

void CProgressDlg::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    if (m_bar.m_hWnd != nullptr)
        m_bar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

int CProgressDlg::SetPos(int nPos)
{
    if (m_bar.m_hWnd == nullptr)
        return 0;
    const int nPrevious = static_cast<int>(m_bar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
    UpdatePercent();
    return nPrevious;
}

void CProgressDlg::UpdatePercent()
{
    // Equal bounds would divide by zero below.
    if (m_nUpper == m_nLower || m_hWnd == nullptr)
        return;
    // Whole percent, rounded down: in a range of 10 to 30, position 15 gives 5 * 100 / 20 = 25.
    const int nPercent = (m_bar.GetPos() - m_nLower) * 100 / (m_nUpper - m_nLower);
    CString strText;
    strText.Format(L"%d%c", nPercent == 100 ? nPercent : nPercent % 100, L'%');
    CString strCurrent;
    GetDlgItemText(IDC_PROGRESS_PERCENT, strCurrent);
    // Only a change is written: the text would flicker otherwise.
    if (strCurrent != strText)
        SetDlgItemText(IDC_PROGRESS_PERCENT, strText);
}

void CProgressDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    m_bar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos));
    UpdatePercent();
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}
