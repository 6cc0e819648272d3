/*
 * Runs the dialog that sets a canvas size from two number fields, a preset list or a reset button.
 * UpdateData keeps the size members and the fields in step: a preset fills both members and pushes
 * them out, and OK pulls them in and checks them before closing. Both OK and the reset end with
 * IDOK, so the caller tells them apart by m_resetToDynamic.
 */
#include "document/CForceCanvasSize.h"

#include <algorithm>

#include "document/CCanvasSize.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

namespace {

// The entries of the preset list, with the widths that select them.
struct Preset
{
    const wchar_t* text;
    int width;
};

// The texts are parsed when chosen, so an entry must read as width, a lowercase x, height. Width 0
// marks the heading, which never matches a size.
const Preset kPresets[] = {
    {L"Presets...", 0}, {L"320 x 240", 320}, {L"480 x 480", 480}, {L"640 x 480", 640}, {L"800 x 600 ", 800},
};

// The leading decimal digits of a text with its blanks trimmed.
int ReadNumber(CString text)
{
    // Cutting "640 x 480" at the x leaves "640 " and " 480"; without the trim the second would
    // stop at its blank and give 0.
    text.Trim();
    int value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = value * 10 + (text[i] - L'0');
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CForceCanvasSize, CDialog)
    ON_CBN_SELCHANGE(IDC_CANVAS_PRESETS, OnSelChangePresets)
    ON_BN_CLICKED(IDC_CANVAS_RESET_DYNAMIC, OnResetToDynamic)
END_MESSAGE_MAP()

CForceCanvasSize::CForceCanvasSize(CWnd* pParent) : CDialog(IDD_FORCE_CANVAS_SIZE, pParent) {}

void CForceCanvasSize::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CANVAS_PRESETS, m_presets);
    DDX_Text(pDX, IDC_CANVAS_WIDTH, m_width);
    DDX_Text(pDX, IDC_CANVAS_HEIGHT, m_height);
}

BOOL CForceCanvasSize::OnInitDialog()
{
    CDialog::OnInitDialog();
    int selection = 0;
    for (int i = 0; i < static_cast<int>(sizeof(kPresets) / sizeof(kPresets[0])); ++i) {
        // The array index doubles as the list index, which holds only while the combo box keeps
        // insertion order.
        m_presets.AddString(kPresets[i].text);
        if (kPresets[i].width != 0 && kPresets[i].width == m_width)
            selection = i;
    }
    m_presets.SetCurSel(selection);
    return TRUE;
}

void CForceCanvasSize::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A side of 0 or below asks for the dynamic canvas; one above the range
    // would not survive the project file.
    if (!CCanvasSize::CheckOrTell(std::max(m_width, 1), std::max(m_height, 1))) {
        // If both sides are too large, the width field gets the focus first.
        if (CWnd* pField = GetDlgItem(m_width > CCanvasSize::kLargestSide ? IDC_CANVAS_WIDTH : IDC_CANVAS_HEIGHT))
            GotoDlgCtrl(pField);
        return;
    }
    EndDialog(IDOK);
}

void CForceCanvasSize::OnSelChangePresets()
{
    UpdateData(TRUE);
    const int selection = m_presets.GetCurSel();
    // Index 0 is the heading and a negative index means no selection; neither changes the size.
    if (selection <= 0)
        return;
    CString text;
    m_presets.GetLBText(selection, text);
    const int cross = text.Find(L'x');
    if (cross < 0)
        return;
    m_width = ReadNumber(text.Left(cross));
    m_height = ReadNumber(text.Mid(cross + 1));
    UpdateData(FALSE);
}

void CForceCanvasSize::OnResetToDynamic()
{
    m_resetToDynamic = 1;
    UpdateData(TRUE);
    EndDialog(IDOK);
}
