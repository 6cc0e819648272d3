#include <gtest/gtest.h>

#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/TextControlTestSupport.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPControlComboBoxList.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/DAVRichEditInfo.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

const wchar_t* const kZoomItems[] = { L"50%", L"80%", L"100%", L"200%", L"300%", L"400%", L"600%", L"800%" };

// The zoom combo as the main frame makes it.
CXTPControlComboBox* AddZoomCombo(TextControlScope& scope, BOOL bDropDown = TRUE)
{
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    pCombo->SetDropDown(bDropDown);
    for (const wchar_t* pszItem : kZoomItems)
        pCombo->AddString(pszItem);
    pCombo->SetWidth(55);
    scope.Add(pCombo, TextControlSite::kZoomId);
    return pCombo;
}

HWND EditWindow(CXTPControlComboBox* pCombo)
{
    return pCombo->GetEditCtrl() != nullptr ? pCombo->GetEditCtrl()->GetSafeHwnd() : nullptr;
}

CString WindowText(HWND hWnd)
{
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
    wc.cbSize = sizeof(wc);
    EXPECT_TRUE(::GetClassInfoExW(nullptr, pInfo->lpszClassName, &wc));
    EXPECT_TRUE(pInfo->bRichEdit2);
    EXPECT_EQ(pInfo, DAVGetRichEditInfo());
}

TEST(CXTPControlComboBoxTest, ControlsTableMakesComboAndEdit)
{
    CXTPControls controls;
    EXPECT_TRUE(controls.Add(CXTPControl::xtpControlComboBox, 1)->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
    EXPECT_TRUE(controls.Add(CXTPControl::xtpControlEdit, 2)->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
    CXTPControlComboBox combo;
    EXPECT_EQ(CXTPControl::xtpControlComboBox, combo.GetType());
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
    const Case cases[] = { { 4, 1, L"300%" }, { 4, 0, L"300%" }, { 0, 1, L"50%" }, { -1, 1, L"" } };
    for (const Case& c : cases) {
        scope.Site()->m_codes.clear();
        pCombo->SetCurSel(c.nIndex);
        EXPECT_EQ(c.nSelChanges, scope.Site()->CountCode(CBN_SELCHANGE)) << c.nIndex;
        EXPECT_EQ(c.nIndex, pCombo->GetCurSel());
        EXPECT_STREQ(c.pszText, pCombo->GetEditText());
        EXPECT_STREQ(c.pszText, WindowText(EditWindow(pCombo)));
    }
}

TEST(CXTPControlComboBoxTest, HintIsNoTextAndLeavesWhenTheWindowTakesTheFocus)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    pCombo->SetEditHint(L"Zoom");
    EXPECT_STREQ(L"Zoom", WindowText(EditWindow(pCombo)));
    EXPECT_STREQ(L"", pCombo->GetEditText());
    EXPECT_EQ(static_cast<COLORREF>(::GetSysColor(COLOR_GRAYTEXT)), pCombo->GetEditCharFormat().crTextColor);
    ::SetFocus(EditWindow(pCombo));
    PumpPending();
    EXPECT_STREQ(L"", WindowText(EditWindow(pCombo)));
    EXPECT_TRUE(pCombo->IsFocused());
    EXPECT_FALSE(pCombo->GetPopuped());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SETFOCUS));
    ::SetFocus(scope.Site()->m_hWnd);
    PumpPending();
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
    pCombo->OnHookKeyDown('1', 0);
    ::SendMessageW(hEdit, WM_CHAR, L'1', 0);
    EXPECT_STREQ(L"100%", pCombo->GetEditText());
    DWORD nStart = 0;
    DWORD nEnd = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    EXPECT_EQ(1u, nStart);
    EXPECT_EQ(4u, nEnd);
    EXPECT_EQ(2, pCombo->GetCurSel());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_EDITCHANGE));
    // Backspace removes the completion without completing again.
    pCombo->OnHookKeyDown(VK_BACK, 0);
    ::SendMessageW(hEdit, WM_CHAR, VK_BACK, 0);
    EXPECT_STREQ(L"1", pCombo->GetEditText());
}

TEST(CXTPControlComboBoxTest, EscapeRestoresSelectionAndTextOfTheFocusTime)
{
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    pCombo->SetCurSel(3);
    HWND hEdit = EditWindow(pCombo);
    ::SetFocus(hEdit);
    PumpPending();
    pCombo->SetCurSel(6);
    ::SetWindowTextW(hEdit, L"123");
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
    ASSERT_NE(-1, nEdit);
    ASSERT_NE(-1, nSel);
    EXPECT_LT(nEdit, nSel);
    EXPECT_STREQ(L"400%", pCombo->GetEditText());
}

TEST(CXTPControlComboBoxTest, ClosedDropDownListTypesAhead)
{
    TextControlScope scope;
    auto* pCombo = new CXTPControlComboBox(scope.Site()->GetCommandBars());
    for (const wchar_t* pszItem : { L"Apple", L"Banana", L"Cherry" })
        pCombo->AddString(pszItem);
    scope.Add(pCombo, 500);
    pCombo->SetCurSel(0);
    pCombo->SetFocused(TRUE);
    scope.Site()->m_codes.clear();
    EXPECT_EQ(1, pCombo->OnHookKeyDown('C', 0x002E0001));
    EXPECT_EQ(2, pCombo->GetCurSel());
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SELCHANGE));
    EXPECT_STREQ(L"Cherry", pCombo->GetListBoxText());
    EXPECT_TRUE(pCombo->IsFocused());
    EXPECT_FALSE(pCombo->GetPopuped());
    // Losing the focus without a commit goes back.
    pCombo->SetFocused(FALSE);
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
    const Case cases[] = { { 3, 12, 3 }, { 20, 12, 12 }, { 20, 5, 5 } };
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
        auto* pList = static_cast<CXTPControlComboBoxList*>(pCombo->GetListBox());
        scope.Site()->m_codes.clear();
        ASSERT_TRUE(pCombo->OnSetPopup(TRUE)) << c.nItems;
        CRect rc;
        pList->GetWindowRect(&rc);
        EXPECT_EQ(pList->GetPopupHeight(c.nRows), rc.Height()) << c.nItems;
        EXPECT_TRUE((pList->GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(1, scope.Site()->CountCode(CBN_DROPDOWN));
        pCombo->OnSetPopup(FALSE);
        EXPECT_FALSE((pList->GetStyle() & WS_VISIBLE) != 0);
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
    const Case cases[] = { { L"200%", 200 }, { L"20", 50 }, { L"5000 %% ", 800 }, { L"abc", 50 }, { L"75%", 75 } };
    TextControlScope scope;
    CXTPControlComboBox* pCombo = AddZoomCombo(scope);
    for (const Case& c : cases) {
        pCombo->SetEditText(c.pszText);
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
    auto* pCopy = static_cast<CXTPControlComboBox*>(source.Clone());
    EXPECT_TRUE(pCopy->GetDropDown());
    EXPECT_STREQ(L"Hint", pCopy->GetEditHint());
    EXPECT_EQ(4, pCopy->GetDropDownItemCount());
    EXPECT_TRUE(pCopy->IsAutoCompletion());
    EXPECT_EQ(2, pCopy->GetCount());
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
    DAV_BARS_STATE_PARAM param;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        controls.DoPropExchange(&px);
    });

    CXTPControls loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        loaded.DoPropExchange(&px);
    });
    ASSERT_EQ(2, loaded.GetCount());
    ASSERT_TRUE(loaded.GetAt(0)->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
    auto* pLoadedCombo = static_cast<CXTPControlComboBox*>(loaded.GetAt(0));
    EXPECT_TRUE(pLoadedCombo->GetDropDown());
    EXPECT_STREQ(L"Zoom", pLoadedCombo->GetEditHint());
    EXPECT_EQ(5, pLoadedCombo->GetDropDownItemCount());
    EXPECT_TRUE(pLoadedCombo->IsAutoCompletion());
    ASSERT_EQ(2, pLoadedCombo->GetCount());
    EXPECT_EQ(1, pLoadedCombo->FindString(-1, L"100"));
    ASSERT_TRUE(loaded.GetAt(1)->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
    auto* pLoadedEdit = static_cast<CXTPControlEdit*>(loaded.GetAt(1));
    EXPECT_TRUE(pLoadedEdit->IsSpinButtonsVisible());
    EXPECT_TRUE(pLoadedEdit->GetReadOnly());
    EXPECT_EQ(77, pLoadedEdit->GetBuddyButtonId());
    EXPECT_STREQ(L"Size", pLoadedEdit->GetEditHint());
}
