/*
 * Tests the toolbar combo box with its edit field and its drop-down list: selection, typing,
 * hints, focus, saving and drawing. Most tests place a combo on a test site, act on it through the
 * control or through window messages, and then check three views of the result: the control's
 * text, the text of the real edit window, and the notification codes recorded by the site. Codes
 * are cleared right before the step of interest, since placing and focusing send some too. The
 * drawing tests paint into bitmaps and look for known colours.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/TextControlTestSupport.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlActions.h"
#include "toolkit/commandbars/CXTPControlComboBoxList.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/DAVRichEditInfo.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// The tests select by index, so the order matters: 0 is 50%, 2 is 100%, 3 is 200%, 4 is 300%, 5 is
// 400% and 6 is 600%.
const wchar_t* const kZoomItems[] = {L"50%", L"80%", L"100%", L"200%", L"300%", L"400%", L"600%", L"800%"};

// The zoom combo as the main frame makes it.
CXTPControlComboBox* AddZoomCombo(TextControlScope& scope, BOOL bDropDown = TRUE)
{
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    pCombo->SetDropDown(bDropDown);
    for (const wchar_t* pszItem : kZoomItems)
        pCombo->AddString(pszItem);
    pCombo->SetWidth(55);
    // Placed under the zoom id, since the zoom value test expects the site to turn the executed
    // text into m_nZoom.
    scope.Add(pCombo, TextControlSite::kZoomId);
    return pCombo;
}

HWND EditWindow(CXTPControlComboBox* pCombo)
{
    // Gives null while there is no edit control, so a test can assert that the window exists
    // before sending messages to it.
    return pCombo->GetEditCtrl() != nullptr ? pCombo->GetEditCtrl()->GetSafeHwnd() : nullptr;
}

CString WindowText(HWND hWnd)
{
    // Reads the window itself, which also shows a hint; GetEditText() leaves the hint out. The
    // buffer holds up to 255 characters and the terminator.
    WCHAR sz[256] = {};
    ::GetWindowTextW(hWnd, sz, 256);
    return sz;
}

} // namespace

TEST(CXTPControlComboBoxTest, RichEditLoaderTakesAClassThatReallyRegisters)
{
    const DAV_RICHEDIT_INFO* pInfo = DAVGetRichEditInfo();
    ASSERT_NE(nullptr, pInfo->lpszClassName);
    WNDCLASSEXW wc = {};
    // The structure size must be set before the call.
    wc.cbSize = sizeof(wc);
    // A name alone would not be enough: the query fails unless the class is registered, and rich
    // edit classes are registered when their library is loaded.
    EXPECT_TRUE(::GetClassInfoExW(nullptr, pInfo->lpszClassName, &wc));
    EXPECT_TRUE(pInfo->bRichEdit2);
    // A second call must hand back the same record.
    EXPECT_EQ(pInfo, DAVGetRichEditInfo());
}

TEST(CXTPControlComboBoxTest, ControlsTableMakesComboAndEdit)
{
    CXTPControls controls;
    // The type constant decides which class is made. Tests that cast the result of Add() to a
    // combo or an edit depend on this mapping.
    EXPECT_TRUE(controls.Add(CXTPControl::xtpControlComboBox, 1)->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
    EXPECT_TRUE(controls.Add(CXTPControl::xtpControlEdit, 2)->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
    CXTPControlComboBox combo;
    EXPECT_EQ(CXTPControl::xtpControlComboBox, combo.GetType());
    // The default width is 100 before scaling, so the expected value has to be scaled for the
    // current DPI as well.
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(100), combo.GetWidth());
    EXPECT_EQ(12, combo.GetDropDownItemCount());
    // Items and texts work before the combo is placed.
    combo.AddString(L"one");
    combo.SetCurSel(0);
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_STREQ(L"one", combo.GetListBoxText());
}

TEST(CXTPControlComboBoxTest, SetCurSelNotifiesOnlyOnChangeAndReplacesTheText)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    ASSERT_NE(nullptr, EditWindow(pCombo));
    struct Case
    {
        int nIndex;
        int nSelChanges;
        const wchar_t* pszText;
    };
    // The cases build on each other. Selecting 4 the first time is a change and selecting it again
    // is none; going to 0 is a change, and so is -1, which also empties the text.
    const Case cases[] = {{4, 1, L"300%"}, {4, 0, L"300%"}, {0, 1, L"50%"}, {-1, 1, L""}};
    for (const Case& c : cases) {
        scope.Site()->m_codes.clear();
        pCombo->SetCurSel(c.nIndex);
        EXPECT_EQ(c.nSelChanges, scope.Site()->CountCode(CBN_SELCHANGE)) << c.nIndex;
        EXPECT_EQ(c.nIndex, pCombo->GetCurSel());
        EXPECT_STREQ(c.pszText, pCombo->GetEditText());
        // The control's text and the window's text are kept separately, so both must follow the
        // selection.
        EXPECT_STREQ(c.pszText, WindowText(EditWindow(pCombo)));
    }
}

TEST(CXTPControlComboBoxTest, HintIsNoTextAndLeavesWhenTheWindowTakesTheFocus)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    pCombo->SetEditHint(L"Zoom");
    // The hint is put into the window as its text, yet the control goes on reporting an empty
    // field.
    EXPECT_STREQ(L"Zoom", WindowText(EditWindow(pCombo)));
    EXPECT_STREQ(L"", pCombo->GetEditText());
    EXPECT_EQ(static_cast<COLORREF>(::GetSysColor(COLOR_GRAYTEXT)), pCombo->GetEditCharFormat().crTextColor);
    ::SetFocus(EditWindow(pCombo));
    // Lets messages left over from the focus change be handled before the result is checked.
    PumpPending();
    EXPECT_STREQ(L"", WindowText(EditWindow(pCombo)));
    EXPECT_TRUE(pCombo->IsFocused());
    // Taking the focus must not open the list.
    EXPECT_FALSE(pCombo->GetPopuped());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SETFOCUS));
    ::SetFocus(scope.Site()->m_hWnd);
    PumpPending();
    // The field is still empty when the focus leaves, so the hint comes back.
    EXPECT_STREQ(L"Zoom", WindowText(EditWindow(pCombo)));
    EXPECT_FALSE(pCombo->IsFocused());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_KILLFOCUS));
}

TEST(CXTPControlComboBoxTest, TypingCompletesFromTheListWithTheTailSelected)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    pCombo->EnableAutoCompletion(TRUE);
    HWND hEdit = EditWindow(pCombo);
    ::SetFocus(hEdit);
    PumpPending();
    ASSERT_EQ(hEdit, ::GetFocus());
    scope.Site()->m_codes.clear();
    // The key hook runs before the character arrives, as it would with a real key press. Both
    // halves are needed: the control learns from the hook which key is coming.
    pCombo->OnHookKeyDown('1', 0);
    ::SendMessageW(hEdit, WM_CHAR, L'1', 0);
    EXPECT_STREQ(L"100%", pCombo->GetEditText());
    DWORD nStart = 0;
    DWORD nEnd = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    // "1" is completed to "100%", the first item that begins with it. The selection runs from 1 to
    // 4 and covers "00%", so the next typed character replaces the completed tail.
    EXPECT_EQ(1u, nStart);
    EXPECT_EQ(4u, nEnd);
    // Completing also selects the matching item, index 2, and the site still hears of a single
    // edit change.
    EXPECT_EQ(2, pCombo->GetCurSel());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_EDITCHANGE));
    // Backspace removes the completion without completing again.
    pCombo->OnHookKeyDown(VK_BACK, 0);
    ::SendMessageW(hEdit, WM_CHAR, VK_BACK, 0);
    // Backspace deletes the selected "00%" and leaves "1". If completion ran again here, the user
    // could not get rid of the tail.
    EXPECT_STREQ(L"1", pCombo->GetEditText());
}

TEST(CXTPControlComboBoxTest, EscapeRestoresSelectionAndTextOfTheFocusTime)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    // Index 3, "200%", is the state at the time the field takes the focus, and so the one Escape
    // has to bring back.
    pCombo->SetCurSel(3);
    HWND hEdit = EditWindow(pCombo);
    ::SetFocus(hEdit);
    PumpPending();
    // Selection and text are both changed, and to values that do not belong together, so restoring
    // just one of them would show.
    pCombo->SetCurSel(6);
    ::SetWindowTextW(hEdit, L"123");
    // The answer is 0 although Escape was acted on: the key is not reported as consumed.
    EXPECT_EQ(0, pCombo->OnHookKeyDown(VK_ESCAPE, 0));
    EXPECT_EQ(3, pCombo->GetCurSel());
    EXPECT_STREQ(L"200%", pCombo->GetEditText());
    EXPECT_FALSE(pCombo->IsFocused());
}

TEST(CXTPControlComboBoxTest, FocusedListSelectionSendsEditChangeBeforeSelChange)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    ::SetFocus(EditWindow(pCombo));
    PumpPending();
    scope.Site()->m_codes.clear();
    pCombo->SetCurSel(5);
    const int nEdit = scope.Site()->IndexOf(CBN_EDITCHANGE);
    const int nSel = scope.Site()->IndexOf(CBN_SELCHANGE);
    // IndexOf gives -1 for a code that was not sent. Without these two checks, a missing edit
    // change would pass the order comparison, since -1 is less than a valid position.
    ASSERT_NE(-1, nEdit);
    ASSERT_NE(-1, nSel);
    EXPECT_LT(nEdit, nSel);
    EXPECT_STREQ(L"400%", pCombo->GetEditText());
}

TEST(CXTPControlComboBoxTest, ClosedDropDownListTypesAhead)
{
    TextControlScope scope;
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    for (const wchar_t* pszItem : {L"Apple", L"Banana", L"Cherry"})
        pCombo->AddString(pszItem);
    scope.Add(pCombo, 500);
    pCombo->SetCurSel(0);
    // This combo keeps the default list style, without an editable field, so the focus is set on
    // the control and not on an edit window.
    pCombo->SetFocused(TRUE);
    scope.Site()->m_codes.clear();
    // The letter moves the selection from Apple to Cherry, index 2, and notifies at once while the
    // list stays closed.
    EXPECT_EQ(1, pCombo->OnHookKeyDown('C', 0x002E0001));
    EXPECT_EQ(2, pCombo->GetCurSel());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SELCHANGE));
    EXPECT_STREQ(L"Cherry", pCombo->GetListBoxText());
    EXPECT_TRUE(pCombo->IsFocused());
    EXPECT_FALSE(pCombo->GetPopuped());
    // Losing the focus without a commit goes back.
    pCombo->SetFocused(FALSE);
    // Typing ahead is provisional: the selection returns from 2 to the 0 it had when the focus
    // came, and the site is told of a cancel.
    EXPECT_EQ(0, pCombo->GetCurSel());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SELENDCANCEL));
}

TEST(CXTPControlComboBoxTest, OpenListShowsAtMostDropDownItemCountRows)
{
    struct Case
    {
        int nItems;
        int nItemCount;
        int nRows;
    };
    // The number of rows is the smaller of the item count and the limit: 3 items with a limit of
    // 12 give 3 rows, 20 items with a limit of 5 give 5.
    const Case cases[] = {{3, 12, 3}, {20, 12, 12}, {20, 5, 5}};
    for (const Case& c : cases) {
        TextControlScope scope;
        auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
        pCombo->SetDropDown(TRUE);
        pCombo->SetDropDownItemCount(c.nItemCount);
        for (int i = 0; i < c.nItems; ++i) {
            CString strItem;
            strItem.Format(L"Item %d", i);
            pCombo->AddString(strItem);
        }
        scope.Add(pCombo, 501);
        // The cast holds for a combo with its own list; a combo given a gallery popup would return
        // another class here.
        auto* pList = static_cast<CXTPControlComboBoxList*>(pCombo->GetListBox());
        scope.Site()->m_codes.clear();
        ASSERT_TRUE(pCombo->OnSetPopup(TRUE)) << c.nItems;
        CRect rc;
        pList->GetWindowRect(&rc);
        // The list works out the expected height for that many rows, so the test does not depend
        // on font, row height or border.
        EXPECT_EQ(pList->GetPopupHeight(c.nRows), rc.Height()) << c.nItems;
        EXPECT_TRUE((pList->GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(1, scope.Site()->CountCode(CBN_DROPDOWN));
        pCombo->OnSetPopup(FALSE);
        EXPECT_FALSE((pList->GetStyle() & WS_VISIBLE) != 0);
        // Closing without a choice sends both the close-up and the cancel code.
        EXPECT_EQ(1, scope.Site()->CountCode(CBN_CLOSEUP));
        EXPECT_EQ(1, scope.Site()->CountCode(CBN_SELENDCANCEL));
    }
}

TEST(CXTPControlComboBoxTest, ZoomValueIsExecutedAndParsedByTheView)
{
    struct Case
    {
        const wchar_t* pszText;
        int nZoom;
    };
    // The number at the start is limited to the range 50 to 800: "20" becomes 50 and "5000 %% "
    // becomes 800. Text without a number ends at 50, and 75 is accepted although the list does not
    // offer it.
    const Case cases[] = {{L"200%", 200}, {L"20", 50}, {L"5000 %% ", 800}, {L"abc", 50}, {L"75%", 75}};
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    for (const Case& c : cases) {
        pCombo->SetEditText(c.pszText);
        // No case expects 0, so a value left from the previous case cannot pass for a new one.
        scope.Site()->m_nZoom = 0;
        pCombo->OnExecute();
        EXPECT_EQ(c.nZoom, scope.Site()->m_nZoom) << c.pszText;
    }
}

TEST(CXTPControlComboBoxTest, CopyTakesSettingsAndItems)
{
    CXTPControlComboBox source;
    source.SetDropDown(TRUE);
    source.SetEditHint(L"Hint");
    source.SetDropDownItemCount(4);
    source.EnableAutoCompletion(TRUE);
    source.AddString(L"a");
    source.AddString(L"b");
    // The clone comes with a reference of its own, which is released at the end.
    auto* pCopy = static_cast<CXTPControlComboBox*>(source.Clone());
    EXPECT_TRUE(pCopy->GetDropDown());
    EXPECT_STREQ(L"Hint", pCopy->GetEditHint());
    EXPECT_EQ(4, pCopy->GetDropDownItemCount());
    EXPECT_TRUE(pCopy->IsAutoCompletion());
    EXPECT_EQ(2, pCopy->GetCount());
    // The items are copied into a second list box; sharing one would let changes to the copy reach
    // the source.
    EXPECT_NE(source.GetListBox(), pCopy->GetListBox());
    pCopy->InternalRelease();
}

TEST(CXTPControlComboBoxTest, SettingsAndItemsAreSavedAndReadBack)
{
    CXTPControls controls;
    auto* pCombo = static_cast<CXTPControlComboBox*>(controls.Add(CXTPControl::xtpControlComboBox, 33084));
    pCombo->SetDropDown(TRUE);
    pCombo->SetEditHint(L"Zoom");
    pCombo->SetDropDownItemCount(5);
    pCombo->EnableAutoCompletion(TRUE);
    pCombo->AddString(L"50%");
    pCombo->AddString(L"100%");
    auto* pEdit = static_cast<CXTPControlEdit*>(controls.Add(CXTPControl::xtpControlEdit, 600));
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetReadOnly(TRUE);
    pEdit->SetBuddyButtonId(77);
    pEdit->SetEditHint(L"Size");
    // The same state parameter serves as context for writing and for reading.
    DAV_BARS_STATE_PARAM param;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        // One function handles both directions; the archive decides whether it stores or loads.
        // Here it writes the two controls, below it rebuilds them in an empty collection.
        controls.DoPropExchange(&px);
    });

    CXTPControls loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        loaded.DoPropExchange(&px);
    });
    // Stops the test here if a control is missing, because the indexes and casts below depend on
    // both being there in the stored order.
    ASSERT_EQ(2, loaded.GetCount());
    ASSERT_TRUE(loaded.GetAt(0)->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
    auto* pLoadedCombo = static_cast<CXTPControlComboBox*>(loaded.GetAt(0));
    EXPECT_TRUE(pLoadedCombo->GetDropDown());
    EXPECT_STREQ(L"Zoom", pLoadedCombo->GetEditHint());
    EXPECT_EQ(5, pLoadedCombo->GetDropDownItemCount());
    EXPECT_TRUE(pLoadedCombo->IsAutoCompletion());
    ASSERT_EQ(2, pLoadedCombo->GetCount());
    // Starting at -1 searches from the first item. The beginning "100" finds "100%" at index 1,
    // which shows that the items kept their order.
    EXPECT_EQ(1, pLoadedCombo->FindString(-1, L"100"));
    ASSERT_TRUE(loaded.GetAt(1)->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
    auto* pLoadedEdit = static_cast<CXTPControlEdit*>(loaded.GetAt(1));
    EXPECT_TRUE(pLoadedEdit->IsSpinButtonsVisible());
    EXPECT_TRUE(pLoadedEdit->GetReadOnly());
    EXPECT_EQ(77, pLoadedEdit->GetBuddyButtonId());
    EXPECT_STREQ(L"Size", pLoadedEdit->GetEditHint());
}

namespace {

// Edit-text colours of the process paint manager for one test.
class EditColorsScope
{
public:
    // Three clearly different colours, so a pixel count tells which of the settings a drawing
    // used.
    static constexpr COLORREF kNormal = RGB(200, 0, 0);
    static constexpr COLORREF kGray = RGB(0, 160, 0);
    static constexpr COLORREF kHighlight = RGB(0, 0, 210);

    explicit EditColorsScope(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager)
    {
        m_pPaintManager->m_clrEditTextNormal.SetCustomValue(kNormal);
        m_pPaintManager->m_clrEditTextDisabled.SetCustomValue(kGray);
        m_pPaintManager->m_clrEditTextHighlight.SetCustomValue(kHighlight);
    }
    // The paint manager outlives the test, so the custom colours are taken out again before other
    // tests draw with it.
    ~EditColorsScope()
    {
        m_pPaintManager->m_clrEditTextNormal.SetCustomValue(COLORREF(-1));
        m_pPaintManager->m_clrEditTextDisabled.SetCustomValue(COLORREF(-1));
        m_pPaintManager->m_clrEditTextHighlight.SetCustomValue(COLORREF(-1));
    }
    // Copying is ruled out because the destructor of a copy would reset the colours while the
    // first object still needs them.
    EditColorsScope(const EditColorsScope&) = delete;
    EditColorsScope& operator=(const EditColorsScope&) = delete;

private:
    // Borrowed, and used again in the destructor, so the paint manager must live longer than this
    // object.
    CXTPPaintManager* m_pPaintManager;
};

CXTPControlComboBox* AddDropDownList(TextControlScope& scope)
{
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    for (const wchar_t* pszItem : {L"Apple", L"Banana"})
        pCombo->AddString(pszItem);
    // Gives the cases without a selection something to draw.
    pCombo->SetEditHint(L"Pick");
    return scope.Add(pCombo, 502);
}

} // namespace

// A drop-down list draws its item (or hint) in the paint manager's colours.
TEST(CXTPControlComboBoxTest, DropDownListDrawsItsTextInThePaintManagersColours)
{
    struct Case
    {
        int nSel;
        BOOL bFocused;
        BOOL bEnabled;
        COLORREF clrText; // -1: nothing drawn
        bool bHighlightBack;
    };
    // A disabled item and the hint share the grey colour. With the focus but no selection the hint
    // disappears, so just the highlighted background is left.
    const Case cases[] = {
        {0, FALSE, TRUE, EditColorsScope::kNormal, false},
        {1, TRUE, TRUE, EditColorsScope::kHighlight, true},
        {0, FALSE, FALSE, EditColorsScope::kGray, false},
        {-1, FALSE, TRUE, EditColorsScope::kGray, false},
        {-1, TRUE, TRUE, COLORREF(-1), true},
    };
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddDropDownList(scope);
    // Declared after the scope and so destroyed before it, while the bar and its paint manager
    // still exist.
    EditColorsScope colors(scope.Bar()->GetPaintManager());
    const CRect rcText(2, 2, 198, 28);
    for (const Case& c : cases) {
        // The order matters: losing the focus without a commit restores the earlier selection, so
        // the focus is dropped before the new selection is set and given back last.
        pCombo->SetFocused(FALSE);
        pCombo->SetEnabled(c.bEnabled);
        pCombo->SetCurSel(c.nSel);
        pCombo->SetFocused(c.bFocused);
        // Each case starts from a white bitmap, which contains none of the three colours counted
        // below.
        TestDib dib(200, 30);
        ::PatBlt(dib.dc, 0, 0, 200, 30, WHITENESS);
        pCombo->DrawEditText(CDC::FromHandle(dib.dc), rcText);
        // The expected colour must occur and the other two must not. The value -1 equals none of
        // them, so that case demands that no text is drawn.
        for (COLORREF clr : {EditColorsScope::kNormal, EditColorsScope::kGray, EditColorsScope::kHighlight})
            EXPECT_EQ(clr == c.clrText, CountColor(dib, rcText, clr) > 0) << c.nSel << " " << c.bFocused;
        // The point lies near the right end, beyond these short texts, and so shows the
        // background.
        EXPECT_EQ(c.bHighlightBack, dib.At(190, 15) == ::GetSysColor(COLOR_HIGHLIGHT)) << c.nSel;
    }
    pCombo->SetFocused(FALSE);
    pCombo->SetEnabled(TRUE);

    // The edit icon comes first and the text follows it; the paint manager
    // draws the text part when it draws the control.
    AddSolidIcons(scope.Site()->GetCommandBars()->GetImageManager(), 7001, {RGB(250, 10, 10)});
    pCombo->SetEditIconId(7001);
    pCombo->SetCurSel(0);
    TestDib dib(200, 30);
    ::PatBlt(dib.dc, 0, 0, 200, 30, WHITENESS);
    pCombo->DrawEditText(CDC::FromHandle(dib.dc), rcText);
    const CSize szIcon(DAVGetDpiHelper()->ScaleX(16), DAVGetDpiHelper()->ScaleY(16));
    // The count equals the full icon area, 16 by 16 or 256 pixels without scaling, so the icon is
    // neither cut off nor covered by text.
    EXPECT_EQ(szIcon.cx * szIcon.cy, CountColor(dib, rcText, RGB(250, 10, 10)));
    // No text colour may appear in the columns of the icon: the text has to begin to its right.
    EXPECT_EQ(0, CountColor(dib, CRect(2, 2, 2 + szIcon.cx, 28), EditColorsScope::kNormal));
    EXPECT_GT(CountColor(dib, rcText, EditColorsScope::kNormal), 0);

    const CRect rcControl = pCombo->GetRect();
    // The control is drawn at its place on the bar, so the bitmap must reach past its right and
    // bottom edges.
    TestDib bar(rcControl.right + 10, rcControl.bottom + 10);
    ::PatBlt(bar.dc, 0, 0, bar.width, bar.height, WHITENESS);
    scope.Bar()->GetPaintManager()->DrawControl(CDC::FromHandle(bar.dc), pCombo, TRUE);
    EXPECT_GT(CountColor(bar, rcControl, EditColorsScope::kNormal), 0);
    EXPECT_EQ(szIcon.cx * szIcon.cy, CountColor(bar, rcControl, RGB(250, 10, 10)));
}

// An owner-drawn list draws icon (list icon id + item) and text of every
// item; its rows are as tall as the icons plus 4 px.
TEST(CXTPControlComboBoxTest, OwnerDrawnListShowsTheItemsIcons)
{
    const COLORREF icons[] = {RGB(240, 0, 0), RGB(0, 240, 0), RGB(0, 0, 240), RGB(240, 240, 0)};
    TextControlScope scope;
    AddSolidIcons(scope.Site()->GetCommandBars()->GetImageManager(), 10, {icons[0], icons[1], icons[2], icons[3]});
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    auto* pList = static_cast<CXTPControlComboBoxList*>(pCombo->GetListBox());
    // The owner-draw style has to be present when the list window is created, so the window is
    // destroyed, given the style and created again. The strings are added afterwards because they
    // live in the window.
    pList->DestroyWindow();
    pList->SetListBoxStyle(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    // The item index is added to this id, so items 0 to 3 use the icons 10 to 13 registered above.
    pList->SetListIconId(10);
    ASSERT_TRUE(pList->CreateListBox());
    for (const wchar_t* pszItem : {L"one", L"two", L"three", L"four"})
        pCombo->AddString(pszItem);
    scope.Add(pCombo, 503);
    // Without scaling this is 16 + 4 = 20 pixels. Both parts are scaled on their own, as rounding
    // their sum could give another result.
    EXPECT_EQ(DAVGetDpiHelper()->ScaleY(16) + DAVGetDpiHelper()->ScaleY(4), pList->GetItemHeight());
    ASSERT_TRUE(pCombo->OnSetPopup(TRUE));

    struct Case
    {
        UINT nItem;
        UINT nState;
    };
    // One selected and one plain item, the first and the last, so a wrong icon offset or a missing
    // highlight would show.
    const Case cases[] = {{0, ODS_SELECTED}, {3, 0}};
    for (const Case& c : cases) {
        TestDib dib(120, 24);
        ::PatBlt(dib.dc, 0, 0, 120, 24, BLACKNESS);
        // Filled by hand in place of a real paint request, so that the item is drawn into the test
        // bitmap.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = c.nItem;
        dis.itemState = c.nState;
        dis.hwndItem = pList->GetSafeHwnd();
        dis.hDC = dib.dc;
        dis.rcItem = CRect(0, 0, 120, 24);
        // The site reflects the list box's owner drawing back to the combo.
        scope.Site()->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        // The icon starts 2 scaled pixels from the left; the sample is taken 4 pixels further in
        // and at half the row height, well inside it.
        const int nIconLeft = DAVGetDpiHelper()->ScaleX(2);
        EXPECT_EQ(icons[c.nItem], dib.At(nIconLeft + 4, 12)) << c.nItem;
        // The point near the right edge is clear of the text. It has the window colour for the
        // plain item and another colour for the selected one.
        EXPECT_EQ(c.nState == 0, dib.At(115, 2) == ::GetSysColor(COLOR_WINDOW)) << c.nItem;
    }
    pCombo->OnSetPopup(FALSE);
}

// The open list paints through its buffer: the background, then the list
// box's own items with the selected one highlighted.
TEST(CXTPControlComboBoxTest, OpenListPaintsItsItems)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddDropDownList(scope);
    // With item 1 selected, the first row shows the normal background and the second the
    // highlight.
    pCombo->SetCurSel(1);
    ASSERT_TRUE(pCombo->OnSetPopup(TRUE));
    auto* pList = static_cast<CXTPControlComboBoxList*>(pCombo->GetListBox());
    // Forces the painting to happen now; otherwise the pixels could be read before the list has
    // been drawn.
    pList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpPending();
    const int nRow = pList->GetItemHeight();
    CRect rcClient;
    pList->GetClientRect(&rcClient);
    // Reads from the screen and not from a bitmap, so it sees what the window really shows. The
    // list must be open and visible at that moment.
    auto screenPixel = [&](int x, int y) {
        CPoint pt(x, y);
        pList->ClientToScreen(&pt);
        HDC hDC = ::GetDC(nullptr);
        const COLORREF clr = ::GetPixel(hDC, pt.x, pt.y);
        ::ReleaseDC(nullptr, hDC);
        return clr;
    };
    // Three pixels from the right edge keeps clear of the text. Half a row down is the middle of
    // item 0, and one and a half rows down the middle of item 1; with a row of 20 these are 10 and
    // 30.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), screenPixel(rcClient.right - 3, nRow / 2));
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), screenPixel(rcClient.right - 3, nRow + nRow / 2));
    pCombo->OnSetPopup(FALSE);
}

// An action's hint shows in the empty field and follows the action.
TEST(CXTPControlComboBoxTest, ActionsHintShowsInTheEmptyField)
{
    TextControlScope scope;
    CXTPControlAction* pAction = scope.Site()->GetCommandBars()->GetActions()->Add(504);
    pAction->SetEditHint(L"Zoom");
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    pCombo->SetDropDown(TRUE);
    scope.Add(pCombo, 504);
    pCombo->SetAction(pAction);
    // The field must be empty, because a hint is shown just in place of missing text.
    pCombo->SetEditText(L"");
    EXPECT_STREQ(L"Zoom", pCombo->GetEditHint());
    EXPECT_STREQ(L"Zoom", WindowText(EditWindow(pCombo)));
    EXPECT_STREQ(L"", pCombo->GetEditText());
    // A change of the action's hint reaches the window at once, without setting the text or
    // binding again.
    pAction->SetEditHint(L"Scale");
    EXPECT_STREQ(L"Scale", WindowText(EditWindow(pCombo)));
    pCombo->SetEditText(L"150%");
    // The field now holds text, so the changed hint must not replace "150%" in the window.
    pAction->SetEditHint(L"Other");
    EXPECT_STREQ(L"150%", WindowText(EditWindow(pCombo)));
    // The own hint wins.
    pCombo->SetEditText(L"");
    // The action's hint is "Other" by now, so seeing "Own" proves that the control's hint comes
    // first.
    pCombo->SetEditHint(L"Own");
    EXPECT_STREQ(L"Own", WindowText(EditWindow(pCombo)));
    pCombo->SetAction(nullptr);
}
