/*
 * Runs the magnification page, keeping its members, the size text and the name boxes in step. Each
 * change handler first pulls the controls into the members and then refreshes what depends on
 * them, so the refresh code reads members only.
 */
#include "fileio/CMegaresizeDlg.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMegaresizeDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_FACTOR, OnFactorChange)
    ON_BN_CLICKED(IDC_TEXTURE_ORIGINAL, OnModeClick)
    ON_BN_CLICKED(IDC_TEXTURE_ALL, OnModeClick)
    ON_BN_CLICKED(IDC_TEXTURE_LABELS, OnModeClick)
    ON_BN_CLICKED(IDC_TRANSP_ORIGINAL, OnModeClick)
    ON_BN_CLICKED(IDC_TRANSP_ALL, OnModeClick)
    ON_BN_CLICKED(IDC_TRANSP_LABELS, OnModeClick)
END_MESSAGE_MAP()

namespace {

const int kFirstFactor = 2;
const int kLastFactor = 10;

} // namespace

CMegaresizeDlg::CMegaresizeDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nMagnification(0), m_nTextureMode(-1), m_nTranspMode(-1), m_nCanvasWidth(0),
      m_nCanvasHeight(0)
{}

BOOL CMegaresizeDlg::Create(CWnd* pParent)
{
    if (!CDialog::Create(IDD, pParent))
        return FALSE;
    // The template is also run on its own; as a page it loses its frame.
    ModifyStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_CHILD);
    // Comes after the style change because SetParent does not itself turn a popup into a child
    // window.
    SetParent(pParent);
    return TRUE;
}

CString CMegaresizeDlg::FinalSizeText() const
{
    // An index of -1, as when nothing is selected, counts as 0 and gives factor 2. Index 3 gives
    // 5, so an 800 by 600 canvas shows "4000 x 3000".
    const int factor = std::clamp(m_nMagnification, 0, kLastFactor - kFirstFactor) + kFirstFactor;
    CString text;
    text.Format(L"%d x %d", factor * m_nCanvasWidth, factor * m_nCanvasHeight);
    return text;
}

void CMegaresizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_FACTOR, m_nMagnification);
    // Only the first button of the group is named; the member is the position within the group,
    // with -1 for none checked.
    DDX_Radio(pDX, IDC_TEXTURE_ORIGINAL, m_nTextureMode);
    DDX_Radio(pDX, IDC_TRANSP_ORIGINAL, m_nTranspMode);
    DDX_Text(pDX, IDC_TEXTURE_NAMES, m_strTextureNames);
    DDX_Text(pDX, IDC_TRANSP_NAMES, m_strTranspNames);
}

BOOL CMegaresizeDlg::OnInitDialog()
{
    // The factors are the page's own list.
    for (int factor = kFirstFactor; factor <= kLastFactor; ++factor) {
        CString item;
        item.Format(L"%d x", factor);
        SendDlgItemMessage(IDC_FACTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
    }
    // Brought into the list's range, 0 to 8, before the base call selects that entry.
    m_nMagnification = std::clamp(m_nMagnification, 0, kLastFactor - kFirstFactor);
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_FINAL_SIZE, FinalSizeText());
    EnableNameEdits();
    return TRUE;
}

void CMegaresizeDlg::OnFactorChange()
{
    UpdateData(TRUE);
    SetDlgItemText(IDC_FINAL_SIZE, FinalSizeText());
}

void CMegaresizeDlg::OnModeClick()
{
    UpdateData(TRUE);
    EnableNameEdits();
}

void CMegaresizeDlg::EnableNameEdits()
{
    // Names matter only in mode 2, so the box is greyed for the other modes and while none is
    // chosen.
    if (CWnd* edit = GetDlgItem(IDC_TEXTURE_NAMES))
        edit->EnableWindow(m_nTextureMode == 2);
    if (CWnd* edit = GetDlgItem(IDC_TRANSP_NAMES))
        edit->EnableWindow(m_nTranspMode == 2);
}
