/*
 * Runs CXTPNewToolbarDlg modally and checks which names it accepts, which id it hands out and what
 * it prompts. RunWithName is the shared path: while the dialog is open, a step reads the proposed
 * texts, types a name and sends the OK command. The tests put their bars on a FrameScope first,
 * because the proposal, the duplicate check and the free id are judged against those bars. A
 * PromptRecorder made before the dialog runs collects the message texts that are compared
 * afterwards.
 */
#include <gtest/gtest.h>

#include "tests/support/ModalStep.h"
#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "toolkit/commandbars/CXTPNewToolbarDlg.h"

namespace {

// Runs the dialog, types lpszName and presses OK; answers what is left open
// with Cancel. bStayedOpen tells whether OK kept it open.
INT_PTR RunWithName(CXTPNewToolbarDlg& dlg, LPCTSTR lpszName, bool& bStayedOpen, CString* pProposed = nullptr,
                    CString* pCaption = nullptr)
{
    INT_PTR nResult = 0;
    bStayedOpen = false;
    // DoModal blocks until the dialog ends, so whatever needs the live window happens in the
    // second lambda; nResult is set only once the loop is over.
    RunWithModalStep([&] { nResult = dlg.DoModal(); },
                     [&] {
                         // Read before typing, since SetDlgItemText replaces the text of the same
                         // control.
                         if (pProposed != nullptr)
                             dlg.GetDlgItemText(100, *pProposed);
                         if (pCaption != nullptr)
                             dlg.GetWindowText(*pCaption);
                         // Null leaves the proposal in place, so OK submits it; an empty string
                         // clears the field instead.
                         if (lpszName != nullptr)
                             dlg.SetDlgItemText(100, lpszName);
                         // SendMessage returns after the handler has run, so the outcome of OK is
                         // known on the next line.
                         dlg.SendMessage(WM_COMMAND, IDOK, 0);
                         // An accepted OK ends the modal loop while the window may still exist, so
                         // IsWindow alone would not tell the two outcomes apart.
                         if (::IsWindow(dlg.GetSafeHwnd()) && dlg.ContinueModal()) {
                             bStayedOpen = true;
                             // Without this a refused name would leave DoModal running and the
                             // test hanging.
                             dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
                         }
                     });
    return nResult;
}

} // namespace

TEST(CXTPNewToolbarDlgTest, ChecksTheNameAndTakesTheFirstFreeId)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    // "Custom 1", 0xE800 and 0xE801 are taken, which makes "Custom 2" and 0xE802 the first free
    // title and id.
    pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    pBars->AddCustomBar(L"Custom 1", 0xE800);
    pBars->AddCustomBar(L"Other", 0xE801);

    struct Case
    {
        LPCTSTR lpszName;
        bool bStayedOpen;
        const wchar_t* pszPrompt; // null: none
    };
    const Case cases[] = {
        {L"", true, L"The toolbar name cannot be blank. Type a name."},
        {L"Standard", true, L"A toolbar named 'Standard' already exists. Type another name."},
        {L"standard", false, nullptr}, // titles compare exactly
        {L"Mine", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name '" << CStringA(c.lpszName).GetString() << "'");
        PromptRecorder prompts(IDOK);
        CXTPNewToolbarDlg dlg(frame.Get(), pBars, nullptr);
        bool bStayedOpen = false;
        CString strProposed;
        const INT_PTR nResult = RunWithName(dlg, c.lpszName, bStayedOpen, &strProposed);
        EXPECT_EQ(CString(L"Custom 2"), strProposed);
        EXPECT_EQ(c.bStayedOpen, bStayedOpen);
        if (c.pszPrompt != nullptr) {
            // ASSERT, because the next lines index the first entry.
            ASSERT_EQ(1u, prompts.m_texts.size());
            EXPECT_EQ(CString(c.pszPrompt), prompts.m_texts[0]);
            // The mask leaves just the icon bits, so the prompt's buttons do not matter.
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), prompts.m_types[0] & MB_ICONMASK);
            EXPECT_EQ(IDCANCEL, nResult);
        } else {
            EXPECT_TRUE(prompts.m_texts.empty());
            EXPECT_EQ(IDOK, nResult);
            // The dialog reports the name and id but adds no bar, so 0xE802 is still free for the
            // next case.
            EXPECT_EQ(0xE802, dlg.m_nNewID);
            EXPECT_EQ(CString(c.lpszName), dlg.m_strToolbar);
        }
    }
}

TEST(CXTPNewToolbarDlgTest, RenameAcceptsTheBarsOwnTitle)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pBar = pBars->AddCustomBar(L"Mine", 0xE800);
    pBars->AddCustomBar(L"Yours", 0xE801);
    PromptRecorder prompts(IDOK);

    CXTPNewToolbarDlg dlg(frame.Get(), pBars, pBar);
    bool bStayedOpen = false;
    CString strProposed, strCaption;
    // The null name submits "Mine", which is among the bars; the bar being renamed must not count
    // as its own duplicate.
    EXPECT_EQ(IDOK, RunWithName(dlg, nullptr, bStayedOpen, &strProposed, &strCaption));
    EXPECT_EQ(CString(L"Mine"), strProposed);
    EXPECT_EQ(CString(L"Rename Toolbar"), strCaption);
    EXPECT_EQ(0, dlg.m_nNewID);

    CXTPNewToolbarDlg taken(frame.Get(), pBars, pBar);
    EXPECT_EQ(IDCANCEL, RunWithName(taken, L"Yours", bStayedOpen));
    EXPECT_TRUE(bStayedOpen);
    // The recorder serves both dialogs, so one entry also shows that the first run raised no
    // prompt.
    ASSERT_EQ(1u, prompts.m_texts.size());
    EXPECT_EQ(CString(L"A toolbar named 'Yours' already exists. Type another name."), prompts.m_texts[0]);
}

// 255 custom ids, 0xE800 to 0xE8FE; asking for one more ends as cancelled.
TEST(CXTPNewToolbarDlgTest, TheCustomIdsRunOut)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    // Floating bars: only their ids and titles count here.
    for (UINT nId = 0xE800; nId < 0xE8FE; nId++) {
        CString strTitle;
        strTitle.Format(L"Bar %u", nId);
        pBars->Add(strTitle, CXTPCommandBar::xtpBarFloating)->SetBarID(nId);
    }
    PromptRecorder prompts(IDOK);
    bool bStayedOpen = false;
    CXTPNewToolbarDlg last(frame.Get(), pBars, nullptr);
    EXPECT_EQ(IDOK, RunWithName(last, L"Last", bStayedOpen));
    EXPECT_EQ(0xE8FE, last.m_nNewID);
    // The bar has to be added by hand to use up the last id.
    pBars->Add(L"Last", CXTPCommandBar::xtpBarFloating)->SetBarID(static_cast<UINT>(last.m_nNewID));
    EXPECT_TRUE(prompts.m_texts.empty());

    CXTPNewToolbarDlg more(frame.Get(), pBars, nullptr);
    EXPECT_EQ(IDCANCEL, RunWithName(more, L"More", bStayedOpen));
    // False means the dialog ended itself; the IDCANCEL above did not come from the helper's
    // Cancel.
    EXPECT_FALSE(bStayedOpen);
    ASSERT_EQ(1u, prompts.m_texts.size());
    EXPECT_EQ(CString(L"Sorry you have reached your limit."), prompts.m_texts[0]);
}
