/*
 * Checks that the options page shows the command bars options, writes changes back to them at once
 * and enables dependent boxes to match. The options object belongs to the frame's command bars and
 * is shared by page and test, so a test sets it up before showing the page and reads it after a
 * click. Another test covers the confirmation before usage data is cleared. The last one draws a
 * group line into a bitmap and counts pixels to find the side its rule is on.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPCustomizeOptionsPage.h"
#include "toolkit/commandbars/CXTPGroupLine.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

using Page = CXTPCustomizeOptionsPage;

BOOL IsChecked(CWnd* pPage, int nId)
{
    return pPage->GetDlgItem(nId)->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

// BM_CLICK lets the button toggle its own check mark and notify its parent, so box and option
// change together as with a real click.
void Click(CWnd* pPage, int nId)
{
    pPage->GetDlgItem(nId)->SendMessage(BM_CLICK);
}

// Non-white pixels of the middle row of a group line drawn 200 x 16, in
// its left and right halves.
std::pair<int, int> RuleHalves(CXTPGroupLine& line)
{
    CDC dc;
    CWnd* pScreen = CWnd::GetDesktopWindow();
    CDC* pScreenDC = pScreen->GetDC();
    dc.CreateCompatibleDC(pScreenDC);
    CBitmap bitmap;
    // Made from the screen DC because a fresh memory DC holds a monochrome bitmap and would yield
    // another of that kind.
    bitmap.CreateCompatibleBitmap(pScreenDC, 200, 16);
    pScreen->ReleaseDC(pScreenDC);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // On a white ground, whatever the line draws in another colour counts as drawn.
    dc.FillSolidRect(0, 0, 200, 16, RGB(255, 255, 255));
    line.DrawGroupLine(&dc);
    std::pair<int, int> halves(0, 0);
    for (int x = 0; x < 200; x++) {
        if (dc.GetPixel(x, 8) != RGB(255, 255, 255))
            (x < 100 ? halves.first : halves.second)++;
    }
    // The bitmap is destroyed before dc, being declared later, and GDI does not delete a bitmap
    // that is still selected.
    dc.SelectObject(pOld);
    return halves;
}

} // namespace

TEST(CXTPCustomizeOptionsPageTest, ClicksWriteTheOptionsAndTheirDependents)
{
    FrameScope frame;
    CXTPCommandBarsOptions* pOptions = frame.Bars()->GetCommandBarsOptions();
    // Set before the page is shown, because the page takes its state from here. Full menus on
    // makes the delay box start disabled; screen tips on makes the shortcut box start enabled.
    pOptions->bAlwaysShowFullMenus = TRUE;
    pOptions->bShowFullAfterDelay = FALSE;
    pOptions->bToolBarScreenTips = TRUE;
    pOptions->bToolBarAccelTips = TRUE;
    pOptions->bLargeIcons = FALSE;
    pOptions->animationType = 2;
    SheetScope sheet(frame);
    Page page(&sheet.Get());
    sheet->AddPage(&page);
    ASSERT_TRUE(sheet.Show(&page));

    // The page starts from the options.
    EXPECT_TRUE(IsChecked(&page, Page::kIdFullMenus));
    EXPECT_FALSE(page.GetDlgItem(Page::kIdAfterDelay)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(Page::kIdShortcuts)->IsWindowEnabled());
    // The list index is the animationType value itself, with the system default at 0.
    EXPECT_EQ(6, page.m_comboAnimation.GetCount());
    EXPECT_EQ(2, page.m_comboAnimation.GetCurSel());
    CString strFirst;
    page.m_comboAnimation.GetLBText(0, strFirst);
    EXPECT_STREQ(L"(System default)", strFirst);
    // FromHandlePermanent finds only windows attached to a lasting object, so this shows that the
    // page has put a CXTPGroupLine on the control.
    EXPECT_TRUE(CWnd::FromHandlePermanent(page.GetDlgItem(Page::kIdGroupOther)->m_hWnd)
                    ->IsKindOf(RUNTIME_CLASS(CXTPGroupLine)));

    struct Step
    {
        int nClick;
        BOOL CXTPCommandBarsOptions::*pField;
        BOOL bValue;
        int nDependent;
        BOOL bDependentEnabled;
    };
    // The steps build on each other. The delay box is clicked only after full menus were turned
    // off, since it is disabled before that. Rows that name the clicked box as its own dependent
    // check that it stays enabled.
    const Step steps[] = {
        {Page::kIdFullMenus, &CXTPCommandBarsOptions::bAlwaysShowFullMenus, FALSE, Page::kIdAfterDelay, TRUE},
        {Page::kIdAfterDelay, &CXTPCommandBarsOptions::bShowFullAfterDelay, TRUE, Page::kIdAfterDelay, TRUE},
        {Page::kIdFullMenus, &CXTPCommandBarsOptions::bAlwaysShowFullMenus, TRUE, Page::kIdAfterDelay, FALSE},
        // Turning screen tips off disables the shortcut box but keeps its value.
        {Page::kIdScreenTips, &CXTPCommandBarsOptions::bToolBarScreenTips, FALSE, Page::kIdShortcuts, FALSE},
        {Page::kIdScreenTips, &CXTPCommandBarsOptions::bToolBarScreenTips, TRUE, Page::kIdShortcuts, TRUE},
        {Page::kIdShortcuts, &CXTPCommandBarsOptions::bToolBarAccelTips, FALSE, Page::kIdShortcuts, TRUE},
        {Page::kIdLargeIcons, &CXTPCommandBarsOptions::bLargeIcons, TRUE, Page::kIdLargeIcons, TRUE},
    };
    for (const Step& step : steps) {
        Click(&page, step.nClick);
        EXPECT_EQ(step.bValue, pOptions->*step.pField) << step.nClick;
        EXPECT_EQ(step.bDependentEnabled, page.GetDlgItem(step.nDependent)->IsWindowEnabled()) << step.nClick;
        // Holds for both screen tips steps, because the shortcut box is cleared only by a later
        // step.
        if (step.nClick == Page::kIdScreenTips) {
            EXPECT_TRUE(IsChecked(&page, Page::kIdShortcuts));
        }
    }

    // Setting the selection by code sends no notification, so the page is told by hand.
    page.m_comboAnimation.SetCurSel(4);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kIdAnimation, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.m_comboAnimation.m_hWnd));
    EXPECT_EQ(4, pOptions->animationType);
}

TEST(CXTPCustomizeOptionsPageTest, ResettingUsageDataAsksFirst)
{
    FrameScope frame;
    SheetScope sheet(frame);
    Page page(&sheet.Get());
    sheet->AddPage(&page);
    ASSERT_TRUE(sheet.Show(&page));
    CXTPCommandBarsOptions* pOptions = frame.Bars()->GetCommandBarsOptions();
    const CString strQuestion = DAVGetResourceManager()->LoadString(Page::kIdsConfirmResetData);
    // Find returns -1 when the text is missing; this makes sure the question was really loaded
    // before it is compared below.
    EXPECT_NE(-1, strQuestion.Find(L"customizations.   Are you sure"));

    struct Case
    {
        int nAnswer;
        INT_PTR nUsedAfter;
    };
    for (const Case& c : {Case{IDNO, 1}, Case{IDYES, 0}}) {
        // Set up afresh in each pass: one used command and a clean flag, so that a yes shows as 0
        // commands and dirty, a no as 1 and still clean.
        pOptions->m_mapUsedCommands.RemoveAll();
        pOptions->m_mapUsedCommands.SetAt(ID_TEST_OPEN, TRUE);
        pOptions->bDirtyState = FALSE;
        PromptRecorder prompts(c.nAnswer);
        Click(&page, Page::kIdResetData);
        ASSERT_EQ(1u, prompts.m_texts.size());
        EXPECT_STREQ(strQuestion, prompts.m_texts[0]);
        EXPECT_EQ(0x134u, prompts.m_types[0]);
        EXPECT_EQ(c.nUsedAfter, pOptions->m_mapUsedCommands.GetCount()) << c.nAnswer;
        EXPECT_EQ(c.nAnswer == IDYES, pOptions->bDirtyState) << c.nAnswer;
    }
}

TEST(CXTPCustomizeOptionsPageTest, AGroupLineDrawsItsRuleAfterTheText)
{
    FrameScope frame;
    struct Case
    {
        DWORD dwExStyle;
        bool bRuleLeft;
    };
    // The rule fills the half away from the text, so all 100 pixels there are drawn. The text's
    // half has gaps and stays below 100. WS_EX_RTLREADING swaps the two.
    for (const Case& c : {Case{0, false}, Case{WS_EX_RTLREADING, true}}) {
        CXTPGroupLine line;
        ASSERT_TRUE(line.Create(L"Other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 16), frame.Get(), 0xffff));
        line.ModifyStyleEx(0, c.dwExStyle);
        const std::pair<int, int> halves = RuleHalves(line);
        if (c.bRuleLeft) {
            EXPECT_EQ(100, halves.first);
            EXPECT_LT(halves.second, 100);
        } else {
            EXPECT_LT(halves.first, 100);
            EXPECT_EQ(100, halves.second);
        }
        line.DestroyWindow();
    }
}
