/*
 * Runs real dialogs, controls and a property sheet to test data exchange, validation, modal loops
 * and subclassing. Creating a dialog calls OnInitDialog, which fills the lists and lets the base
 * class copy the members into the controls; UpdateData(TRUE) later copies them back and checks
 * them. Modal tests start a thread timer before DoModal, and its callback ends the dialog from
 * inside the modal loop. The callbacks act on the active window, so the dialog under test has to
 * be the active one when the timer fires. Other tests build a template in memory or put a class of
 * their own over an existing edit control.
 */
#include <gtest/gtest.h>
#include <cwctype>
#include <vector>
#include "WindowTestResource.h"
#include "WindowTestSupport.h"

namespace {

// The initial member values are what the first exchange writes into the controls, and the tests
// compare against them. Changing one means changing the expected texts too.
class CTestDlg : public CDialog
{
public:
    CTestDlg() : CDialog(IDD_TEST_DIALOG) {}

    int m_nInt = 7;
    CString m_strText = L"hello";
    double m_dValue = 2.5;
    UINT m_nUInt = 3;
    int m_nCheck = 1;
    int m_nRadio = 2;
    int m_nCombo = 1;
    int m_nList = 0;
    int m_nInitCount = 0;
    // Starts as TRUE so that the modal test sees FALSE only if OnInitDialog really found a
    // disabled owner.
    BOOL m_bParentEnabledDuringInit = TRUE;
    UINT_PTR m_endTimer = 0;

protected:
    // The same calls run in both directions, with pDX carrying the direction. Each DDV call
    // directly follows the DDX call for its field, because a failed check puts the focus on the
    // control exchanged last. A failure ends the pass: with "250" in the integer field, m_nInt
    // already holds 250, but the fields after it are not read.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_EDIT_INT, m_nInt);
        DDV_MinMaxInt(pDX, m_nInt, 1, 100);
        DDX_Text(pDX, IDC_EDIT_TEXT, m_strText);
        DDV_MaxChars(pDX, m_strText, 8);
        DDX_Text(pDX, IDC_EDIT_DOUBLE, m_dValue);
        DDV_MinMaxDouble(pDX, m_dValue, 0.5, 10.0);
        DDX_Text(pDX, IDC_EDIT_UINT, m_nUInt);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        // The member holds the zero-based position within the group, so 2 checks IDC_RADIO3.
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
        DDX_CBIndex(pDX, IDC_COMBO, m_nCombo);
        DDX_LBIndex(pDX, IDC_LIST, m_nList);
    }
    BOOL OnInitDialog() override
    {
        m_nInitCount++;
        CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
        CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        // The lists must have their items before the base OnInitDialog runs the exchange, which
        // selects by index; index 1 in an empty combo box would select nothing.
        for (const wchar_t* s : {L"zero", L"one", L"two"}) {
            ::SendMessageW(pCombo->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            ::SendMessageW(pList->m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        }
        if (GetParent() != nullptr)
            m_bParentEnabledDuringInit = GetParent()->IsWindowEnabled();
        return CDialog::OnInitDialog();
    }
};

class DialogTest : public ::testing::Test
{
protected:
    // Destroys a modeless dialog the test left open, while m_dlg still exists to handle its
    // messages. After a modal run the handle is already null and only the temporary wrappers are
    // cleared.
    void TearDown() override
    {
        if (m_dlg.m_hWnd != nullptr)
            m_dlg.DestroyWindow();
        AfxDeleteTempMaps();
    }
    CString Text(int nID) const
    {
        CString s;
        m_dlg.GetDlgItemText(nID, s);
        return s;
    }
    CTestDlg m_dlg;
};

TEST_F(DialogTest, DataExchangeFillsControlsAndReadsThemBack)
{
    ASSERT_TRUE(m_dlg.Create(IDD_TEST_DIALOG));
    EXPECT_EQ(m_dlg.m_nInitCount, 1);
    EXPECT_EQ(Text(IDC_EDIT_INT), L"7");
    EXPECT_EQ(Text(IDC_EDIT_TEXT), L"hello");
    EXPECT_EQ(Text(IDC_EDIT_DOUBLE), L"2.5");
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_CHECK), 1u);
    EXPECT_EQ(m_dlg.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO3);
    EXPECT_EQ(m_dlg.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL), 1);

    // Spaces around a number are accepted: " 42 " reads as 42.
    m_dlg.SetDlgItemText(IDC_EDIT_INT, L" 42 ");
    m_dlg.SetDlgItemText(IDC_EDIT_TEXT, L"changed");
    m_dlg.SetDlgItemText(IDC_EDIT_DOUBLE, L"7.25");
    // Larger than a signed 32-bit integer can hold (2147483647), so this passes only if the text
    // is parsed as unsigned.
    m_dlg.SetDlgItemText(IDC_EDIT_UINT, L"4000000000");
    m_dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    m_dlg.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
    m_dlg.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 2);
    m_dlg.SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, 1);

    PromptRecorder prompts;
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(m_dlg.m_nInt, 42);
    EXPECT_EQ(m_dlg.m_strText, L"changed");
    EXPECT_DOUBLE_EQ(m_dlg.m_dValue, 7.25);
    EXPECT_EQ(m_dlg.m_nUInt, 4000000000u);
    EXPECT_EQ(m_dlg.m_nCheck, 0);
    EXPECT_EQ(m_dlg.m_nRadio, 0);
    EXPECT_EQ(m_dlg.m_nCombo, 2);
    EXPECT_EQ(m_dlg.m_nList, 1);
}

TEST_F(DialogTest, ValidationFailurePromptsAndKeepsTheFocusOnTheControl)
{
    ASSERT_TRUE(m_dlg.Create(IDD_TEST_DIALOG));
    m_dlg.ShowWindow(SW_SHOW);
    struct Case
    {
        int nID;
        const wchar_t* text;
        const wchar_t* prompt;
    };
    // Text that is no number, or does not fit the type, gets the plain prompt, as 99999999999 does
    // for a 32-bit integer. A value that parses but breaks the limit gets the prompt that names
    // it: 250 is above 100, and "far too long" has 12 characters where 8 are allowed.
    const Case cases[] = {
        {IDC_EDIT_INT, L"abc", L"Please enter an integer."},
        {IDC_EDIT_INT, L"12x", L"Please enter an integer."},
        {IDC_EDIT_INT, L"", L"Please enter an integer."},
        {IDC_EDIT_INT, L"99999999999", L"Please enter an integer."},
        {IDC_EDIT_INT, L"250", L"Please enter an integer between 1 and 100."},
        {IDC_EDIT_INT, L"0", L"Please enter an integer between 1 and 100."},
        {IDC_EDIT_TEXT, L"far too long", L"Please enter no more than 8 characters."},
        {IDC_EDIT_DOUBLE, L"1.5.2", L"Please enter a number."},
        {IDC_EDIT_DOUBLE, L"12.5", L"Please enter a number between 0.5 and 10."},
        {IDC_EDIT_UINT, L"-1", L"Please enter a positive integer."},
    };
    for (const Case& c : cases) {
        // A failed pass leaves the members it already read; start each case afresh.
        m_dlg.m_nInt = 7;
        m_dlg.m_strText = L"hello";
        m_dlg.m_dValue = 2.5;
        m_dlg.m_nUInt = 3;
        // Puts valid values back into the controls, so that the field changed next is the only bad
        // one.
        ASSERT_TRUE(m_dlg.UpdateData(FALSE));
        m_dlg.SetDlgItemText(c.nID, c.text);
        // Moves the focus elsewhere first; otherwise the focus check at the end could pass without
        // UpdateData having moved it.
        m_dlg.GetDlgItem(IDC_BUTTON)->SetFocus();
        PromptRecorder prompts;
        EXPECT_FALSE(m_dlg.UpdateData(TRUE)) << c.text;
        // Exactly one prompt, because the pass stops at the first failure.
        ASSERT_EQ(prompts.Texts().size(), 1u) << c.text;
        EXPECT_STREQ(prompts.Texts()[0].GetString(), c.prompt);
        EXPECT_EQ(::GetFocus(), m_dlg.GetDlgItem(c.nID)->m_hWnd) << c.text;
    }
}

// Ends whatever dialog is active from a thread timer, as a person would.
int g_endCode = 0;
// The timer belongs to the thread, not to a window, so it fires only while a message loop is
// running, here the one inside DoModal. It kills itself first and therefore acts once. g_endCode
// has to be set before the timer starts.
void CALLBACK EndActiveDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(nullptr, idEvent);
    HWND hWnd = ::GetActiveWindow();
    // The permanent map yields the dialog's own object, or null if no object is attached to the
    // window. The cast is unchecked, so the active window must belong to a CDialog.
    CDialog* pDlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (pDlg != nullptr)
        pDlg->EndDialog(g_endCode);
}

// Posts the same WM_COMMAND a click on OK produces, so the normal OK handling runs, including the
// exchange. It works on the bare handle and so also serves the property sheet.
void CALLBACK PressOk(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(nullptr, idEvent);
    HWND hWnd = ::GetActiveWindow();
    ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, IDOK)));
}

TEST_F(DialogTest, ModalDialogEndedByATimerReturnsItsCode)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200,
                               nullptr, nullptr));
    // DoModal takes its owner from this member, so it is set before the call.
    m_dlg.m_pParentWnd = &owner;
    g_endCode = 77;
    ::SetTimer(nullptr, 0, 50, EndActiveDialog);
    EXPECT_EQ(m_dlg.DoModal(), 77);
    EXPECT_EQ(m_dlg.m_nInitCount, 1);
    EXPECT_FALSE(m_dlg.m_bParentEnabledDuringInit); // the owner is disabled while the dialog runs
    EXPECT_TRUE(owner.IsWindowEnabled()); // and enabled again afterwards
    EXPECT_EQ(m_dlg.m_hWnd, nullptr);
    owner.DestroyWindow();
}

TEST_F(DialogTest, ModalOkRunsTheExchange)
{
    // Set before DoModal: the opening exchange writes 55 into the edit, and OK reads it back.
    m_dlg.m_nInt = 55;
    ::SetTimer(nullptr, 0, 50, PressOk);
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_nInt, 55);
    EXPECT_EQ(m_dlg.m_strText, L"hello");
}

// Builds a dialog template in memory: one edit control.
std::vector<WORD> MakeTemplate()
{
    // The words must follow the order of a DLGTEMPLATE: styles, control count, position and size,
    // menu, class, title, then the font.
    std::vector<WORD> t;
    // Low word first, which is how a DWORD lies in memory on Windows.
    auto dword = [&t](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    auto text = [&t](const wchar_t* s) {
        for (; *s; ++s)
            t.push_back(static_cast<WORD>(*s));
        t.push_back(0);
    };
    dword(WS_POPUP | WS_CAPTION | DS_SETFONT);
    dword(0);
    t.push_back(1); // one control
    for (int v : {0, 0, 100, 50})
        t.push_back(static_cast<WORD>(v));
    t.push_back(0); // no menu
    t.push_back(0); // default class
    text(L"Memory");
    // DS_SETFONT in the style announces this point size and the face name after it. Without that
    // flag the two must go as well, or the item would be read from the wrong place.
    t.push_back(8);
    text(L"MS Shell Dlg");
    // The vector counts 16-bit words, so an odd size means the next item would start off a DWORD
    // boundary. The present texts give 32 words and need no padding; a title one letter longer
    // would.
    if (t.size() % 2)
        t.push_back(0); // items are DWORD aligned
    dword(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL);
    dword(0);
    for (int v : {5, 5, 80, 12})
        t.push_back(static_cast<WORD>(v));
    t.push_back(IDC_EDIT_INT);
    // 0xFFFF says that a predefined class number follows in place of a class name.
    t.push_back(0xFFFF);
    t.push_back(0x0081); // edit
    text(L"");
    // The item ends with the size of its creation data; zero means there is none.
    t.push_back(0);
    return t;
}

class CMemoryDlg : public CDialog
{
public:
    int m_value = 12;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_EDIT_INT, m_value); }
};

TEST(DialogTemplateTest, InMemoryTemplatesWorkModelessAndModal)
{
    std::vector<WORD> tmpl = MakeTemplate();
    // Only a view into tmpl, so the vector has to stay alive and unchanged until both dialogs have
    // been created.
    auto lpTemplate = reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data());

    CMemoryDlg modeless;
    ASSERT_TRUE(modeless.CreateIndirect(lpTemplate));
    CString s;
    modeless.GetDlgItemText(IDC_EDIT_INT, s);
    EXPECT_EQ(s, L"12");
    modeless.DestroyWindow();

    CMemoryDlg modal;
    modal.m_value = 31;
    ASSERT_TRUE(modal.InitModalIndirect(lpTemplate));
    ::SetTimer(nullptr, 0, 50, PressOk);
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(modal.m_value, 31);
}

// An edit subclassed into our own class keeps its behaviour and tells us of keys.
class CUpperEdit : public CEdit
{
public:
    int m_chars = 0;

protected:
    // Counts the key, then hands the upper-case character to the edit's original procedure. The
    // repeat count and flags are packed back into one lParam, as in the original message.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_chars++;
        // Default() would pass the original character on; send the changed one.
        DefWindowProc(WM_CHAR, ::towupper(static_cast<wint_t>(nChar)), MAKELPARAM(nRepCnt, nFlags));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpperEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(DialogTest, SubclassedControlFiltersItsMessages)
{
    ASSERT_TRUE(m_dlg.Create(IDD_TEST_DIALOG));
    CUpperEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT_TEXT, &m_dlg));
    // Subclassing makes this object the handle's permanent wrapper, so GetDlgItem returns it and
    // not a temporary.
    EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_EDIT_TEXT), &edit);
    edit.SetWindowText(L"");
    for (wchar_t ch : {L'a', L'b'})
        edit.SendMessage(WM_CHAR, ch, 1);
    EXPECT_EQ(edit.m_chars, 2);
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s.GetString(), L"AB"); // the edit's own procedure still inserts them

    // The handle is kept because the object lets go of it here. The control lives on, but the next
    // character no longer reaches OnChar and the counter stays at 0.
    HWND hWnd = edit.UnsubclassWindow();
    edit.m_chars = 0;
    ::SendMessageW(hWnd, WM_CHAR, L'c', 1);
    EXPECT_EQ(edit.m_chars, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// Counts the notifications a page gets and then lets the base class answer them, so the sheet
// behaves as it would with plain pages.
class CTestPage : public CPropertyPage
{
public:
    explicit CTestPage(UINT nID) : CPropertyPage(nID) {}
    int m_applies = 0;
    int m_activations = 0;

    BOOL OnSetActive() override
    {
        m_activations++;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override
    {
        m_applies++;
        return CPropertyPage::OnApply();
    }
};

TEST(PropertySheetTest, ModalSheetEndsWithOkAndAppliesCreatedPages)
{
    // Declared before the sheet, so the pages are destroyed after it.
    CTestPage page1(IDD_TEST_PAGE1);
    CTestPage page2(IDD_TEST_PAGE2);
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    // No window exists yet; this only chooses the page to open with. Index 1 is page2.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);

    ::SetTimer(nullptr, 0, 100, PressOk);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page2.m_activations, 1);
    EXPECT_EQ(page2.m_applies, 1);
    EXPECT_EQ(page1.m_activations, 0); // never shown, never created
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

} // namespace
