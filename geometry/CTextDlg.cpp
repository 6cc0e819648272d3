/*
 * Carries the caller's fields into the controls when the dialog opens and back out as the user
 * works. The bold, italic, alignment and reset handlers follow one pattern: read every control
 * into the fields, change what they own, write the fields back, then update the image buttons,
 * which the exchange does not cover. The font stands outside that exchange: it is selected by name
 * at opening and read back only on an accepted OK. Editing the size box updates the real size
 * display alone, and the character map and key buttons act directly on the text box.
 */
#include "geometry/CTextDlg.h"

#include <cwchar>

#include "core/CUserPrompt.h"
#include "geometry/CFontMap.h"
#include "resources/Resource.h"

namespace {

// The image buttons: control object, normal, pressed and disabled image,
// tooltip, and the value that shows the pressed image (-1: only while held).
struct ImageButton
{
    // A pointer to member, so one constant table serves whichever dialog instance applies it
    // through this->*.
    CButtonEx CTextDlg::*button;
    UINT normal;
    UINT pressed;
    // 0 for the buttons that have no disabled image; the reset button is the only one of the six
    // this dialog disables.
    UINT disabled;
    const wchar_t* tooltip;
    int pressedValue;
};

// The values 0, 1 and 2 of the last three entries must stay equal to the alignments their click
// handlers set, or the wrong button looks pressed.
const ImageButton kImageButtons[6] = {
    {&CTextDlg::m_resetButton, IDB_TEXT_RESET, IDB_TEXT_RESET_DOWN, IDB_TEXT_RESET_OFF, L"Reset to original Size", -1},
    {&CTextDlg::m_boldButton, IDB_TEXT_BOLD, IDB_TEXT_BOLD_DOWN, 0, L"Bold", 1},
    {&CTextDlg::m_italicButton, IDB_TEXT_ITALIC, IDB_TEXT_ITALIC_DOWN, 0, L"Italic", 1},
    {&CTextDlg::m_leftButton, IDB_TEXT_LEFT, IDB_TEXT_LEFT_DOWN, 0, L"Left", 0},
    {&CTextDlg::m_centerButton, IDB_TEXT_CENTER, IDB_TEXT_CENTER_DOWN, 0, L"Center", 1},
    {&CTextDlg::m_rightButton, IDB_TEXT_RIGHT, IDB_TEXT_RIGHT_DOWN, 0, L"Right", 2},
};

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
    : CDialog(IDD, pParent), m_italic(0), m_size(0), m_bold(0), m_alignment(-1), m_globalNPR(0), m_font{}, m_scaleX(0),
      m_scaleY(0), m_reset(0), m_globalNPRAvailable(0), m_textFont(nullptr)
{}

CTextDlg::~CTextDlg()
{
    // WM_SETFONT does not hand the font over to the text box, so the dialog deletes it. It is
    // still null if the dialog was never opened.
    if (m_textFont != nullptr)
        ::DeleteObject(m_textFont);
}

CString CTextDlg::FormatRealSize(double value)
{
    // 12.79 gives whole 12 and tenth 7, shown as "12.7"; for -12.79 the tenth comes out as -7 and
    // loses its sign below, giving "-12.7".
    const int whole = static_cast<int>(value);
    const int tenth = static_cast<int>((value - whole) * 10);
    CString text;
    text.Format(L"%d.%d", whole, tenth < 0 ? -tenth : tenth);
    return text;
}

void CTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The control members are attached to their windows on the first exchange, so they cannot be
    // used before CDialog::OnInitDialog has run.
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
    // Text that is no number makes the exchange fail, and UpdateData(TRUE) then returns FALSE; the
    // handlers stop there with their own change not made.
    DDX_Text(pDX, IDC_TEXT_SIZE, m_size);
    DDX_Check(pDX, IDC_TEXT_BOLD, m_bold);
    DDX_Radio(pDX, IDC_TEXT_ALIGN_LEFT, m_alignment);
    // Read back like the rest, so what OnSizeChanged put in the control is picked up by the next
    // read and survives the write that follows.
    DDX_Text(pDX, IDC_TEXT_REAL_SIZE, m_realSize);
    DDX_Check(pDX, IDC_TEXT_GLOBAL_NPR, m_globalNPR);
}

BOOL CTextDlg::OnInitDialog()
{
    // Must come before the base call, which writes the fields to the controls.
    m_realSize = FormatRealSize(m_size * m_scaleY);
    CDialog::OnInitDialog();
    // A subclassed box gets no WM_CREATE: it is filled here.
    m_fontList.SubclassDlgItem(IDC_TEXT_FONT, this);
    m_fontList.Initialize();
    SetUpButtons();
    m_resetButton.EnableWindow(!(m_scaleX == 1.0 && m_scaleY == 1.0));
    m_sizeSlider.SetBuddyRange(&m_sizeBox, 10, 100, TRUE);

    const int found = m_fontList.FindStringExact(-1, m_font.lfFaceName);
    if (found != CB_ERR) {
        m_fontList.SetCurSel(found);
    } else {
        m_fontList.SetCurSel(0);
        CUserPrompt::Ask(CString(L"This Object was originally designed with the '") + m_font.lfFaceName +
                         L"' font.\nThis font doesn't exist on your system, please select other font or press Cancel.");
    }

    // The text box keeps its own face and style and only the height is replaced. WM_GETFONT
    // returns null while a control uses the system font, hence the fallback.
    LOGFONTW font = {};
    HFONT current = reinterpret_cast<HFONT>(m_textBox.SendMessage(WM_GETFONT));
    if (current == nullptr || ::GetObjectW(current, sizeof(font), &font) == 0) {
        font = LOGFONTW{};
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        wcscpy(font.lfFaceName, L"MS UI Gothic");
    }
    // Negative means character height rather than cell height: 20 pixels, whatever size the text
    // object has.
    font.lfHeight = -20;
    m_textFont = ::CreateFontIndirectW(&font);
    m_textBox.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_textFont), TRUE);

    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXT_GLOBAL_NPR), m_globalNPRAvailable != 0);
    // What is typed first is the text, not a font name.
    GotoDlgCtrl(&m_textBox);
    // FALSE keeps the focus set just above; TRUE would let the system move it to the first
    // control.
    return FALSE;
}

void CTextDlg::SetUpButtons()
{
    for (const ImageButton& entry : kImageButtons) {
        CButtonEx& button = this->*entry.button;
        button.m_bHoverTracking = FALSE;
        button.LoadBitmaps(entry.normal, entry.pressed, entry.disabled, L"", L"", L"");
        button.CreateTooltip(entry.tooltip);
        if (entry.pressedValue >= 0)
            button.SetGroupValue(entry.pressedValue);
    }
    m_boldButton.SetChecked(m_bold);
    m_italicButton.SetChecked(m_italic);
    // All three get the same value and each compares it with its own: 1 presses only the centre
    // button, and -1 presses none.
    for (CButtonEx* button : {&m_leftButton, &m_centerButton, &m_rightButton})
        button->SetChecked(m_alignment);

    // Magenta is the transparent colour of the character map picture.
    m_charMapButton.LoadBitmap(IDB_CHARACTER_MAP, TRUE, RGB(255, 0, 255));
    m_charMapButton.SetTrackLook(FALSE);
    m_charMapButton.SetToolTip(TRUE);
    m_charMapButton.SetToolTipText(L"Character Map");
}

void CTextDlg::OnBold()
{
    ToggleStyle(m_bold, m_boldButton);
}

void CTextDlg::OnItalic()
{
    ToggleStyle(m_italic, m_italicButton);
}

void CTextDlg::ToggleStyle(int& style, CButtonEx& button)
{
    // Reading first keeps text and size typed since the last exchange, which the write below would
    // otherwise overwrite with old values. It also refreshes style itself, as style refers to one
    // of the exchanged fields.
    if (!UpdateData(TRUE))
        return;
    style = !style;
    UpdateData(FALSE);
    button.SetChecked(style);
}

void CTextDlg::SetAlignment(int alignment)
{
    if (!UpdateData(TRUE))
        return;
    m_alignment = alignment;
    UpdateData(FALSE);
    for (CButtonEx* button : {&m_leftButton, &m_centerButton, &m_rightButton})
        button->SetChecked(m_alignment);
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
    // The font size stays as typed; only the scales go back to 1. Size 24 at a vertical scale of
    // 1.5 showed 36.0 and now shows 24.0.
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_reset = 1;
    m_realSize = FormatRealSize(m_size * m_scaleY);
    UpdateData(FALSE);
    m_resetButton.EnableWindow(FALSE);
    m_resetButton.Invalidate();
}

void CTextDlg::OnSizeChanged()
{
    // The box is read directly because a full exchange would reject half-typed input. An empty box
    // counts as 0, and "24" at a scale of 1.5 shows 36.0.
    CString text;
    m_sizeBox.GetWindowText(text);
    // Only the whole number at the start counts for this display.
    const int whole = static_cast<int>(std::wcstol(text, nullptr, 10));
    SetDlgItemText(IDC_TEXT_REAL_SIZE, FormatRealSize(whole * m_scaleY));
}

void CTextDlg::OnCharacterMap()
{
    CFontMap map;
    m_fontList.GetSelectedLogFont(map.m_font);
    // Replaces the selected text, or inserts at the caret when nothing is selected; TRUE lets the
    // user undo it.
    if (map.DoModal() == IDOK)
        m_textBox.ReplaceSel(map.m_chosenText, TRUE);
}

void CTextDlg::SendToTextBox(UINT message, WPARAM key)
{
    // The click moved the focus to the button; giving it back lets the user go on typing.
    m_textBox.SetFocus();
    m_textBox.SendMessage(message, key, 0);
}

void CTextDlg::OnDelete()
{
    // Delete produces no character, so it is sent as a key press, while the two handlers below
    // send characters.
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
    // Tested before the size limits, so an empty text closes as a cancel even with a size they
    // would refuse.
    if (m_text.IsEmpty()) {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_size >= 4000) {
        CUserPrompt::Ask(L"Please, please put the font size smaller.");
        return;
    }
    if (m_size < 1) {
        CUserPrompt::Ask(L"Please put size bigger than 1");
        return;
    }
    // Sizes from 1 to 400 pass silently; those above 400 and below 4000 need a Yes.
    if (m_size > 400 &&
        CUserPrompt::Ask(L"Are you sure that the font size you specified is correct?", MB_YESNO) != IDYES)
        return;
    // m_font changes only here. The style and alignment fields may already have changed when the
    // user cancels, so they count only after IDOK.
    m_fontList.GetSelectedLogFont(m_font);
    EndDialog(IDOK);
}
