#include "geometry/CTextDlg.h"

#include <cwchar>
#include <set>
#include <string>

#include "resources/Resource.h"

namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    // Vertical faces ("@...") are not offered.
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::set<std::wstring>*>(param)->insert(font->lfFaceName);
    return 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CTextDlg, CDialog)
    ON_BN_CLICKED(IDC_TEXT_BOLD_BUTTON, OnBold)
    ON_BN_CLICKED(IDC_TEXT_ITALIC_BUTTON, OnItalic)
    ON_BN_CLICKED(IDC_TEXT_LEFT_BUTTON, OnAlignLeft)
    ON_BN_CLICKED(IDC_TEXT_CENTER_BUTTON, OnAlignCenter)
    ON_BN_CLICKED(IDC_TEXT_RIGHT_BUTTON, OnAlignRight)
    ON_BN_CLICKED(IDC_TEXT_RESET, OnResetSize)
    ON_EN_CHANGE(IDC_TEXT_SIZE, OnSizeChanged)
    ON_BN_CLICKED(IDC_TEXT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TEXT_BACKSPACE, OnBackSpace)
    ON_BN_CLICKED(IDC_TEXT_ENTER, OnEnter)
END_MESSAGE_MAP()

CTextDlg::CTextDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_italic(0), m_size(0), m_bold(0), m_alignment(-1), m_globalNPR(0), m_font{},
      m_scaleX(0), m_scaleY(0), m_reset(0), m_globalNPRAvailable(0), m_textFont(nullptr)
{
}

CTextDlg::~CTextDlg()
{
    if (m_textFont != nullptr)
        ::DeleteObject(m_textFont);
}

CString CTextDlg::FormatRealSize(double value)
{
    const int whole = static_cast<int>(value);
    const int tenth = static_cast<int>((value - whole) * 10);
    CString text;
    text.Format(L"%d.%d", whole, tenth < 0 ? -tenth : tenth);
    return text;
}

void CTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT_TEXT, m_text);
    DDX_Check(pDX, IDC_TEXT_ITALIC, m_italic);
    DDX_Text(pDX, IDC_TEXT_SIZE, m_size);
    DDX_Check(pDX, IDC_TEXT_BOLD, m_bold);
    DDX_Radio(pDX, IDC_TEXT_ALIGN_LEFT, m_alignment);
    DDX_Text(pDX, IDC_TEXT_REAL_SIZE, m_realSize);
    DDX_Check(pDX, IDC_TEXT_GLOBAL_NPR, m_globalNPR);
}

BOOL CTextDlg::OnInitDialog()
{
    m_realSize = FormatRealSize(m_size * m_scaleY);
    CDialog::OnInitDialog();
    FillFontList();
    ShowButtonStates();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXT_RESET), !(m_scaleX == 1.0 && m_scaleY == 1.0));

    HWND list = ::GetDlgItem(m_hWnd, IDC_TEXT_FONT);
    const LRESULT found = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(m_font.lfFaceName));
    if (found != CB_ERR) {
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    } else {
        ::SendMessageW(list, CB_SETCURSEL, 0, 0);
        AfxMessageBox(CString(L"This Object was originally designed with the '") + m_font.lfFaceName +
                      L"' font.\nThis font doesn't exist on your system, please select other font or press Cancel.");
    }

    HWND textBox = ::GetDlgItem(m_hWnd, IDC_TEXT_TEXT);
    LOGFONTW font = {};
    HFONT current = reinterpret_cast<HFONT>(::SendMessageW(textBox, WM_GETFONT, 0, 0));
    if (current == nullptr || ::GetObjectW(current, sizeof(font), &font) == 0) {
        font = LOGFONTW{};
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        wcscpy(font.lfFaceName, L"MS UI Gothic");
    }
    font.lfHeight = -20;
    m_textFont = ::CreateFontIndirectW(&font);
    ::SendMessageW(textBox, WM_SETFONT, reinterpret_cast<WPARAM>(m_textFont), TRUE);

    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXT_GLOBAL_NPR), m_globalNPRAvailable != 0);
    return TRUE;
}

void CTextDlg::FillFontList()
{
    std::set<std::wstring> faces;
    LOGFONTW wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    HDC dc = ::GetDC(m_hWnd);
    ::EnumFontFamiliesExW(dc, &wanted, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ::ReleaseDC(m_hWnd, dc);
    HWND list = ::GetDlgItem(m_hWnd, IDC_TEXT_FONT);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& face : faces)
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
}

// The toggle buttons show their state pressed.
void CTextDlg::ShowButtonStates()
{
    auto show = [this](int id, bool pressed) {
        ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_SETCHECK, pressed ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    show(IDC_TEXT_BOLD_BUTTON, m_bold == 1);
    show(IDC_TEXT_ITALIC_BUTTON, m_italic == 1);
    show(IDC_TEXT_LEFT_BUTTON, m_alignment == 0);
    show(IDC_TEXT_CENTER_BUTTON, m_alignment == 1);
    show(IDC_TEXT_RIGHT_BUTTON, m_alignment == 2);
}

void CTextDlg::OnBold()
{
    if (!UpdateData(TRUE))
        return;
    m_bold = !m_bold;
    UpdateData(FALSE);
    ShowButtonStates();
}

void CTextDlg::OnItalic()
{
    if (!UpdateData(TRUE))
        return;
    m_italic = !m_italic;
    UpdateData(FALSE);
    ShowButtonStates();
}

void CTextDlg::SetAlignment(int alignment)
{
    if (!UpdateData(TRUE))
        return;
    m_alignment = alignment;
    UpdateData(FALSE);
    ShowButtonStates();
}

void CTextDlg::OnAlignLeft()
{
    SetAlignment(0);
}

void CTextDlg::OnAlignCenter()
{
    SetAlignment(1);
}

void CTextDlg::OnAlignRight()
{
    SetAlignment(2);
}

void CTextDlg::OnResetSize()
{
    if (!UpdateData(TRUE))
        return;
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_reset = 1;
    m_realSize = FormatRealSize(m_size * m_scaleY);
    UpdateData(FALSE);
    HWND button = ::GetDlgItem(m_hWnd, IDC_TEXT_RESET);
    ::EnableWindow(button, FALSE);
    ::InvalidateRect(button, nullptr, TRUE);
}

void CTextDlg::OnSizeChanged()
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_TEXT_SIZE, text, 64);
    // Only the whole number at the start counts for this display.
    const int whole = static_cast<int>(std::wcstol(text, nullptr, 10));
    ::SetDlgItemTextW(m_hWnd, IDC_TEXT_REAL_SIZE, FormatRealSize(whole * m_scaleY));
}

void CTextDlg::SendToTextBox(UINT message, WPARAM key)
{
    HWND textBox = ::GetDlgItem(m_hWnd, IDC_TEXT_TEXT);
    ::SetFocus(textBox);
    ::SendMessageW(textBox, message, key, 0);
}

void CTextDlg::OnDelete()
{
    SendToTextBox(WM_KEYDOWN, VK_DELETE);
}

void CTextDlg::OnBackSpace()
{
    SendToTextBox(WM_CHAR, 8);
}

void CTextDlg::OnEnter()
{
    SendToTextBox(WM_CHAR, 10);
}

void CTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_text.IsEmpty()) {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_size >= 4000) {
        AfxMessageBox(L"Please, please put the font size smaller.");
        return;
    }
    if (m_size < 1) {
        AfxMessageBox(L"Please put size bigger than 1");
        return;
    }
    if (m_size > 400 &&
        AfxMessageBox(L"Are you shure that the font size you specified is correct?", MB_YESNO) != IDYES)
        return;
    HWND list = ::GetDlgItem(m_hWnd, IDC_TEXT_FONT);
    const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    wchar_t face[LF_FACESIZE] = {};
    if (selected != CB_ERR && ::SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0) < LF_FACESIZE)
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(face));
    m_font = LOGFONTW{};
    m_font.lfHeight = 10;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = DEFAULT_CHARSET;
    wcscpy(m_font.lfFaceName, face);
    EndDialog(IDOK);
}
