/*
 * Checks the property sheet as a whole: creation and its failures, the button row, page changes by
 * call, key and mnemonic, applying, saved placement and font. Modeless tests call Create and
 * destroy the sheet themselves or let it close. Modal tests hand RunModal a lambda that works on
 * the sheet while it is open and ends by posting a button command. The TestPage objects count the
 * notifications they get and can be told to refuse them, which shows what the sheet asked of which
 * page.
 */
#include <gtest/gtest.h>

#include "PropertySheetTestSupport.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPPropertyPageNavigator.h"

namespace {

struct ButtonInfo
{
    UINT nId;
    CString strText;
    CRect rc;
};

// Copies the id, text and rectangle of each button, in the sheet's own order. The copies stay
// usable after the sheet has closed and its button windows are gone.
std::vector<ButtonInfo> ButtonsOf(CXTPPropertySheet& sheet)
{
    std::vector<ButtonInfo> buttons;
    for (INT_PTR i = 0; i < sheet.GetButtonCount(); i++) {
        CButton* pButton = sheet.GetButton(i);
        ButtonInfo info;
        info.nId = static_cast<UINT>(pButton->GetDlgCtrlID());
        pButton->GetWindowText(info.strText);
        info.rc = ClientRectOf(pButton->m_hWnd, sheet.m_hWnd);
        buttons.push_back(info);
    }
    return buttons;
}

// Works out the expected width of a button: ten capital X in the sheet's font plus 3 horizontal
// dialog units. The font object must be made before the text is measured, or the extent would be
// that of the device context's default font.
int MinimumButtonWidth(CXTPPropertySheet& sheet)
{
    CClientDC dc(&sheet);
    CXTPFontDC font(&dc, CFont::FromHandle(static_cast<HFONT>(sheet.GetSheetFont().GetSafeHandle())));
    return dc.GetTextExtent(CString(L"XXXXXXXXXX")).cx + CXTPDrawHelpers::DlgUnitsToPixels(3, 5).cx;
}

// An application object that gives the placement test a place in the registry for its profile
// data.
class SheetApp : public CWinApp
{
public:
    SheetApp() : CWinApp(L"SheetProbe") {}
};

} // namespace

TEST(CXTPPropertySheetTest, SheetWithoutPagesIsNotCreated)
{
    CXTPPropertySheet sheet(L"Empty");
    EXPECT_FALSE(sheet.Create());
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}

TEST(CXTPPropertySheetTest, PageWithoutTemplateFailsTheSheet)
{
    TestPage good(L"Good");
    CXTPPropertyPage missing(30999); // no such dialog resource
    CXTPPropertySheet sheet(L"Missing");
    sheet.AddPage(&good);
    sheet.AddPage(&missing);
    // The good page is the start page, yet Create still fails. A missing template counts even for
    // a page that would not be shown at first.
    EXPECT_FALSE(sheet.Create());
}

TEST(CXTPPropertySheetTest, ModalButtonsAreRightAlignedWithEqualWidths)
{
    struct ButtonsCase
    {
        DWORD dwFlags;
        std::vector<UINT> ids;
        std::vector<CString> texts;
    };
    const ButtonsCase cases[] = {
        {PSH_NOAPPLYNOW, {IDOK, IDCANCEL}, {L"OK", L"Cancel"}},
        {0, {IDOK, IDCANCEL, ID_APPLY_NOW}, {L"OK", L"Cancel", L"&Apply"}},
    };
    for (const ButtonsCase& c : cases) {
        TestPage page(L"Page");
        CXTPPropertySheet sheet(L"Modal");
        sheet.m_psh.dwFlags |= c.dwFlags;
        sheet.AddPage(&page);
        std::vector<ButtonInfo> buttons;
        int nWidth = 0;
        CRect rcClient;
        // Everything to be compared is copied out inside the lambda, because the windows no longer
        // exist once RunModal returns. Cancel is posted, so the lambda can finish before the sheet
        // acts on it.
        const INT_PTR nResult = RunModal(sheet, [&] {
            buttons = ButtonsOf(sheet);
            nWidth = MinimumButtonWidth(sheet);
            sheet.GetClientRect(&rcClient);
            sheet.PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(IDCANCEL, nResult);
        // Cancel reaches the page as one reset.
        EXPECT_EQ(1, page.m_nReset);
        ASSERT_EQ(c.ids.size(), buttons.size());
        const int nGap = CXTPDrawHelpers::DlgUnitsToPixels(3, 3).cx;
        for (size_t i = 0; i < buttons.size(); i++) {
            EXPECT_EQ(c.ids[i], buttons[i].nId);
            EXPECT_EQ(c.texts[i], buttons[i].strText);
            EXPECT_EQ(nWidth, buttons[i].rc.Width()) << i;
            EXPECT_EQ(buttons[0].rc.top, buttons[i].rc.top);
            if (i > 0) {
                // The buttons stand 3 dialog units apart, and the last one ends the same distance
                // from the right and bottom edges of the client area.
                EXPECT_EQ(buttons[i - 1].rc.right + nGap, buttons[i].rc.left);
            }
        }
        EXPECT_EQ(rcClient.right - nGap, buttons.back().rc.right);
        EXPECT_EQ(rcClient.bottom - CXTPDrawHelpers::DlgUnitsToPixels(3, 3).cy, buttons.back().rc.bottom);
    }
}

TEST(CXTPPropertySheetTest, ModelessSheetHasNoButtonsAndClosesOnOk)
{
    TestPage page(L"Page");
    CXTPPropertySheet sheet(L"Modeless");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(0, sheet.GetButtonCount());
    EXPECT_EQ(CSize(0, 0), sheet.GetButtonArea());
    // OK on a modeless sheet first applies the page and then destroys the window, so no
    // DestroyWindow is needed here.
    EXPECT_TRUE(sheet.PressButton(IDOK));
    EXPECT_EQ(1, page.m_nApply);
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}

TEST(CXTPPropertySheetTest, StartPageChosenBeforeCreation)
{
    struct StartCase
    {
        int nStart;
        int nActive;
    };
    // Index 2 is valid and is used. Index 7 is past the three pages: SetActivePage still returns
    // TRUE before creation, and Create falls back to page 0.
    for (const StartCase& c : {StartCase{2, 2}, StartCase{7, 0}}) {
        TestPage pages[3] = {TestPage(L"One"), TestPage(L"Two"), TestPage(L"Three")};
        CXTPPropertySheet sheet(L"Start");
        for (TestPage& page : pages)
            sheet.AddPage(&page);
        EXPECT_TRUE(sheet.SetActivePage(c.nStart));
        ASSERT_TRUE(sheet.Create());
        EXPECT_EQ(&pages[c.nActive], sheet.GetActivePage()) << c.nStart;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(i == c.nActive, pages[i].m_hWnd != nullptr) << "only the start page is created";
        EXPECT_TRUE(pages[c.nActive].IsWindowVisible());
        sheet.DestroyWindow();
    }
}

TEST(CXTPPropertySheetTest, CtrlPageKeysCycleThroughThePages)
{
    // Wine's X11 driver resets the physical key state from the X keyboard,
    // so the test holds the keys through the sheet's key-state query.
    class KeySheet : public CXTPPropertySheet
    {
    public:
        using CXTPPropertySheet::CXTPPropertySheet;
        BOOL m_bShift = FALSE;

    protected:
        BOOL IsKeyPressed(int nVirtKey) const override
        {
            return nVirtKey == VK_CONTROL || (nVirtKey == VK_SHIFT && m_bShift);
        }
    };
    TestPage pages[4] = {TestPage(L"One"), TestPage(L"Two"), TestPage(L"Three"), TestPage(L"Four")};
    KeySheet sheet(L"Keys");
    for (TestPage& page : pages)
        sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    struct KeyCase
    {
        WPARAM nKey;
        BOOL bShift;
        int nActive;
    };
    // The cases build on each other, starting from page 0. Ctrl+PageUp wraps to 3, Ctrl+PageDown
    // wraps back to 0 and goes on to 1, Ctrl+Tab goes to 2, and Ctrl+Shift+Tab returns to 1.
    // Changing their order changes the expected pages.
    const KeyCase cases[] = {
        {VK_PRIOR, FALSE, 3}, {VK_NEXT, FALSE, 0}, {VK_NEXT, FALSE, 1}, {VK_TAB, FALSE, 2}, {VK_TAB, TRUE, 1}};
    for (const KeyCase& c : cases) {
        sheet.m_bShift = c.bShift;
        // The message is aimed at the first page's window, which exists from the start, so the
        // keys work although the sheet itself is not the target.
        MSG msg = {pages[0].m_hWnd, WM_KEYDOWN, c.nKey, 0, 0, {0, 0}};
        EXPECT_TRUE(sheet.PreTranslateMessage(&msg));
        EXPECT_EQ(&pages[c.nActive], sheet.GetActivePage()) << c.nKey;
    }
    sheet.DestroyWindow();
}

TEST(CXTPPropertySheetTest, AltMnemonicActivatesThePage)
{
    TestPage pages[3] = {TestPage(L"&General"), TestPage(L"&Keyboard"), TestPage(L"&Settings")};
    CXTPPropertySheet sheet(L"Mnemonics");
    for (TestPage& page : pages)
        sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    // The letter matches the character after the ampersand in a page's caption, so S finds
    // "&Settings", the third page.
    MSG msg = {sheet.m_hWnd, WM_SYSKEYDOWN, 'S', 0, 0, {0, 0}};
    EXPECT_TRUE(sheet.PreTranslateMessage(&msg));
    EXPECT_EQ(&pages[2], sheet.GetActivePage());
    msg.wParam = 'K';
    EXPECT_TRUE(sheet.PreTranslateMessage(&msg));
    EXPECT_EQ(&pages[1], sheet.GetActivePage());
    // Alt+F4 (whose key code is a lower-case 's') closes the sheet instead.
    msg.wParam = VK_F4;
    // Sets bit 29 of lParam, which marks Alt as held. The system's default handling needs it to
    // treat F4 as a close command.
    msg.lParam = static_cast<LPARAM>(KF_ALTDOWN) << 16;
    sheet.PreTranslateMessage(&msg);
    EXPECT_EQ(&pages[1], sheet.GetActivePage());
    // The close arrives through the message queue, so the window is gone only after pumping.
    PumpPending(true);
    EXPECT_EQ(nullptr, sheet.m_hWnd) << "closed by the system's Alt+F4";
}

TEST(CXTPPropertySheetTest, RefusedPageChangesKeepTheActivePage)
{
    TestPage pages[3] = {TestPage(L"One"), TestPage(L"Two"), TestPage(L"Three")};
    CXTPPropertySheet sheet(L"Refusals");
    for (TestPage& page : pages)
        sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());

    // First refusal: the active page will not be left, so the change stops there.
    pages[0].m_bAllowDeactivate = FALSE;
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(&pages[0], sheet.GetActivePage());

    pages[0].m_bAllowDeactivate = TRUE;
    pages[2].m_bAllowActivate = FALSE;
    // Page 0 was already activated when the sheet was created, so the count is compared with its
    // value just before the attempt.
    const int nSetActiveBefore = pages[0].m_nSetActive;
    // Second refusal: page 0 agrees to be left, but page 2 will not become active. The sheet then
    // goes back to page 0 and activates it once more, so the count rises by one.
    EXPECT_FALSE(sheet.SetActivePage(2));
    EXPECT_EQ(&pages[0], sheet.GetActivePage());
    EXPECT_EQ(nSetActiveBefore + 1, pages[0].m_nSetActive) << "the previous page is told it is active again";
    sheet.DestroyWindow();
}

TEST(CXTPPropertySheetTest, ApplyFollowsModifiedPagesAndApplies)
{
    TestPage pages[3] = {TestPage(L"One"), TestPage(L"Two"), TestPage(L"Never shown")};
    CXTPPropertySheet sheet(L"Apply");
    for (TestPage& page : pages)
        sheet.AddPage(&page);
    RunModal(sheet, [&] {
        // Creates the second page's window. The third page is never activated and so never gets
        // one.
        sheet.SetActivePage(1);
        CWnd* pApply = sheet.GetDlgItem(ID_APPLY_NOW);
        EXPECT_FALSE(pApply->IsWindowEnabled());
        pages[1].SetModified(TRUE);
        EXPECT_TRUE(pApply->IsWindowEnabled());
        pages[1].SetModified(FALSE);
        EXPECT_FALSE(pApply->IsWindowEnabled());
        pages[1].SetModified(TRUE);

        // A page that rejects the apply keeps the sheet open; its answer
        // (invalid, no page change) leaves the active page.
        pages[0].m_bAcceptApply = FALSE;
        // Page 0 is asked first and refuses, so page 1 is not asked at all and its modified mark,
        // and with it the enabled Apply button, stays.
        EXPECT_FALSE(sheet.PressButton(ID_APPLY_NOW));
        EXPECT_EQ(&pages[1], sheet.GetActivePage());
        EXPECT_TRUE(pApply->IsWindowEnabled());
        pages[0].m_bAcceptApply = TRUE;
        // The message does the same as the button. It returns 1 when the pages have accepted, and
        // then the modified marks are cleared and Apply is disabled again.
        EXPECT_EQ(1, static_cast<int>(sheet.SendMessage(PSM_APPLY)));
        EXPECT_FALSE(pApply->IsWindowEnabled());
        EXPECT_FALSE(pages[1].IsModified());
        sheet.PostMessage(WM_COMMAND, IDOK, 0);
    });
    // Page 0 was asked three times: the refused Apply, PSM_APPLY and the final OK. Page 1 was
    // asked twice, since the refused round never got to it.
    EXPECT_EQ(3, pages[0].m_nApply);
    EXPECT_EQ(2, pages[1].m_nApply);
    EXPECT_EQ(0, pages[2].m_nApply) << "a page never made has no say";
}

TEST(CXTPPropertySheetTest, SavedPlacementOfTheWrongSizeIsIgnored)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloSheetTests");
    SheetApp app;
    app.SetRegistryKey(L"PantelloSheetTests");
    // Ten bytes are too few for a WINDOWPLACEMENT, so the sheet must discard the stored value and
    // not use it in part.
    const BYTE shortData[10] = {};
    app.WriteProfileBinary(L"Sheet", L"WindowPlacement", const_cast<LPBYTE>(shortData), sizeof(shortData));

    // Position of a sheet that has no placement section. The sheet with the broken entry has to
    // open at exactly this place.
    CRect rcPlain;
    {
        TestPage page(L"Page");
        CXTPPropertySheet sheet(L"Placement");
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
        sheet.GetWindowRect(&rcPlain);
    }
    CRect rcCentred;
    {
        TestPage page(L"Page");
        CXTPPropertySheet sheet(L"Placement");
        // The section must be set before Create, which is when a stored placement is looked up.
        sheet.SetPlacementSection(L"Sheet");
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
        sheet.GetWindowRect(&rcCentred);
        EXPECT_EQ(rcPlain, rcCentred);
        sheet.MoveWindow(rcCentred.left + 40, rcCentred.top + 30, rcCentred.Width(), rcCentred.Height());
        sheet.DestroyWindow(); // saves the placement
    }
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    // The ten bytes have been replaced by a full structure.
    ASSERT_TRUE(app.GetProfileBinary(L"Sheet", L"WindowPlacement", &pData, &nBytes));
    EXPECT_EQ(sizeof(WINDOWPLACEMENT), nBytes);
    // GetProfileBinary allocates the buffer, and the caller has to free it.
    delete[] pData;
    {
        TestPage page(L"Page");
        CXTPPropertySheet sheet(L"Placement");
        sheet.SetPlacementSection(L"Sheet");
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
        CRect rc;
        sheet.GetWindowRect(&rc);
        // The third sheet opens 40 pixels right of and 30 below the second one's first position,
        // which is where that one was moved before it closed.
        EXPECT_EQ(rcCentred.left + 40, rc.left);
        EXPECT_EQ(rcCentred.top + 30, rc.top);
        sheet.DestroyWindow();
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloSheetTests");
}

TEST(CXTPPropertySheetTest, SheetFontComesFromTheStartPage)
{
    TestPage page(L"Page");
    CXTPPropertySheet sheet(L"Font");
    sheet.AddPage(&page);
    RunModal(sheet, [&] {
        LOGFONT lfSheet = {};
        LOGFONT lfPage = {};
        sheet.GetSheetFont().GetLogFont(&lfSheet);
        ::GetObjectW(reinterpret_cast<HFONT>(page.SendMessage(WM_GETFONT)), sizeof(lfPage), &lfPage);
        // Face names are compared without regard to case.
        EXPECT_EQ(0, _wcsicmp(lfPage.lfFaceName, lfSheet.lfFaceName));
        EXPECT_EQ(lfPage.lfHeight, lfSheet.lfHeight);
        // The button uses the sheet's own font handle, not a copy, so that font must live as long
        // as the buttons.
        EXPECT_EQ(sheet.GetSheetFont().GetSafeHandle(),
                  reinterpret_cast<HGDIOBJ>(sheet.GetButton(0)->SendMessage(WM_GETFONT)));
        sheet.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
}
