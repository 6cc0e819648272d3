#include "geometry/CTextDlg.h"

#include <cwchar>
#include <set>
#include <string>

#include "geometry/CFontMap.h"
#include "resources/Resource.h"

namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    // Vertical faces ("@...") are not offered.
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::set<std::wstring>*>(param)->insert(font->lfFaceName);
    return 1;
}

// The image buttons: control, normal, pressed and disabled image, tooltip.
// The toggles show their pressed image while their state is on.
struct ImageButton
{
    int control;
    UINT normal;
    UINT pressed;
    UINT disabled;
    const wchar_t* tooltip;
};

const ImageButton kImageButtons[6] = {
    {IDC_TEXT_RESET, IDB_TEXT_RESET, IDB_TEXT_RESET_DOWN, IDB_TEXT_RESET_OFF, L"Reset to original Size"},
    {IDC_TEXT_BOLD_BUTTON, IDB_TEXT_BOLD, IDB_TEXT_BOLD_DOWN, 0, L"Bold"},
    {IDC_TEXT_ITALIC_BUTTON, IDB_TEXT_ITALIC, IDB_TEXT_ITALIC_DOWN, 0, L"Italic"},
    {IDC_TEXT_LEFT_BUTTON, IDB_TEXT_LEFT, IDB_TEXT_LEFT_DOWN, 0, L"Left"},
    {IDC_TEXT_CENTER_BUTTON, IDB_TEXT_CENTER, IDB_TEXT_CENTER_DOWN, 0, L"Center"},
    {IDC_TEXT_RIGHT_BUTTON, IDB_TEXT_RIGHT, IDB_TEXT_RIGHT_DOWN, 0, L"Right"},
};

// The character map button's image: 24 pixels square on magenta.
const int kCharMapImageSize = 24;

HBITMAP LoadBitmapResource(UINT id)
{
    return id == 0 ? nullptr
                   : static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0,
                                                       0, LR_DEFAULTCOLOR));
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
    ON_BN_CLICKED(IDC_TEXT_CHARACTER_MAP, OnCharacterMap)
    ON_BN_CLICKED(IDC_TEXT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TEXT_BACKSPACE, OnBackSpace)
    ON_BN_CLICKED(IDC_TEXT_ENTER, OnEnter)
END_MESSAGE_MAP()

CTextDlg::CTextDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_italic(0), m_size(0), m_bold(0), m_alignment(-1), m_globalNPR(0), m_font{},
      m_scaleX(0), m_scaleY(0), m_reset(0), m_globalNPRAvailable(0), m_textFont(nullptr), m_images{},
      m_charMapIcon(nullptr)
{
}

CTextDlg::~CTextDlg()
{
    if (m_textFont != nullptr)
        ::DeleteObject(m_textFont);
    for (auto& images : m_images)
        for (HBITMAP image : images)
            if (image != nullptr)
                ::DeleteObject(image);
    if (m_charMapIcon != nullptr)
        ::DestroyIcon(m_charMapIcon);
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
    DDX_Control(pDX, IDC_TEXT_RESET, m_resetButton);
    DDX_Control(pDX, IDC_TEXT_RIGHT_BUTTON, m_rightButton);
    DDX_Control(pDX, IDC_TEXT_CENTER_BUTTON, m_centerButton);
    DDX_Control(pDX, IDC_TEXT_LEFT_BUTTON, m_leftButton);
    DDX_Control(pDX, IDC_TEXT_ITALIC_BUTTON, m_italicButton);
    DDX_Control(pDX, IDC_TEXT_BOLD_BUTTON, m_boldButton);
    DDX_Control(pDX, IDC_TEXT_SIZE_SLIDER, m_sizeSlider);
    DDX_Control(pDX, IDC_TEXT_SIZE, m_sizeBox);
    DDX_Control(pDX, IDC_TEXT_CHARACTER_MAP, m_charMapButton);
    DDX_Control(pDX, IDC_TEXT_TEXT, m_textBox);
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
    m_fontList.SubclassDlgItem(IDC_TEXT_FONT, this);
    FillFontList();
    SetUpButtons();
    m_resetButton.EnableWindow(!(m_scaleX == 1.0 && m_scaleY == 1.0));
    ShowButtonStates();
    m_sizeSlider.SetBuddyRange(&m_sizeBox, 10, 100, TRUE);

    const int found = m_fontList.FindStringExact(-1, m_font.lfFaceName);
    if (found != CB_ERR) {
        m_fontList.SetCurSel(found);
    } else {
        m_fontList.SetCurSel(0);
        AfxMessageBox(CString(L"This Object was originally designed with the '") + m_font.lfFaceName +
                      L"' font.\nThis font doesn't exist on your system, please select other font or press Cancel.");
    }

    LOGFONTW font = {};
    HFONT current = reinterpret_cast<HFONT>(m_textBox.SendMessage(WM_GETFONT));
    if (current == nullptr || ::GetObjectW(current, sizeof(font), &font) == 0) {
        font = LOGFONTW{};
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        wcscpy(font.lfFaceName, L"MS UI Gothic");
    }
    font.lfHeight = -20;
    m_textFont = ::CreateFontIndirectW(&font);
    m_textBox.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_textFont), TRUE);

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
    m_fontList.ResetContent();
    for (const std::wstring& face : faces)
        m_fontList.AddString(face.c_str());
}

void CTextDlg::SetUpButtons()
{
    m_tooltips.Create(this);
    for (int i = 0; i < 6; ++i) {
        const ImageButton& button = kImageButtons[i];
        m_images[i][0] = LoadBitmapResource(button.normal);
        m_images[i][1] = LoadBitmapResource(button.pressed);
        m_images[i][2] = LoadBitmapResource(button.disabled);
        m_tooltips.AddTool(GetDlgItem(button.control), button.tooltip);
    }
    // Magenta is the transparent colour of the character map image.
    HIMAGELIST list = ::ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_CHARACTER_MAP),
                                             kCharMapImageSize, 0, RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (list != nullptr) {
        m_charMapIcon = ::ImageList_GetIcon(list, 0, ILD_TRANSPARENT);
        ::ImageList_Destroy(list);
        m_charMapButton.SetIcon(m_charMapIcon);
    }
    m_tooltips.AddTool(&m_charMapButton, L"Character Map");
    m_tooltips.Activate(TRUE);
}

// The toggles show their state pressed; the reset button its disabled image.
void CTextDlg::ShowButtonStates()
{
    const bool pressed[6] = {false,          m_bold == 1,      m_italic == 1,
                             m_alignment == 0, m_alignment == 1, m_alignment == 2};
    for (int i = 0; i < 6; ++i) {
        CButton* button = static_cast<CButton*>(GetDlgItem(kImageButtons[i].control));
        if (i == 0) {
            button->SetBitmap(button->IsWindowEnabled() || m_images[0][2] == nullptr ? m_images[0][0] : m_images[0][2]);
            continue;
        }
        button->SetCheck(pressed[i] ? BST_CHECKED : BST_UNCHECKED);
        button->SetBitmap(m_images[i][pressed[i] ? 1 : 0]);
    }
}

int CTextDlg::GetSelectedLogFont(LOGFONTW& font) const
{
    const int selected = m_fontList.GetCurSel();
    if (selected == CB_ERR || m_fontList.GetLBTextLen(selected) >= LF_FACESIZE)
        return CB_ERR;
    font = LOGFONTW{};
    font.lfHeight = 10;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    m_fontList.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(font.lfFaceName));
    return selected;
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
    m_resetButton.EnableWindow(FALSE);
    ShowButtonStates();
    m_resetButton.Invalidate();
}

void CTextDlg::OnSizeChanged()
{
    CString text;
    m_sizeBox.GetWindowText(text);
    // Only the whole number at the start counts for this display.
    const int whole = static_cast<int>(std::wcstol(text, nullptr, 10));
    SetDlgItemText(IDC_TEXT_REAL_SIZE, FormatRealSize(whole * m_scaleY));
}

void CTextDlg::OnCharacterMap()
{
    CFontMap map;
    GetSelectedLogFont(map.m_font);
    if (map.DoModal() == IDOK)
        m_textBox.ReplaceSel(map.m_chosenText, TRUE);
}

void CTextDlg::SendToTextBox(UINT message, WPARAM key)
{
    m_textBox.SetFocus();
    m_textBox.SendMessage(message, key, 0);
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
    GetSelectedLogFont(m_font);
    EndDialog(IDOK);
}
