/*
 * Runs the input-mask logic of an edit control by calling its character, key and clipboard
 * handlers directly, so no keyboard messages are needed. A small subclass over CEdit exposes those
 * handlers and counts refused input. A test applies a mask together with its prompt text, feeds
 * input from a known caret position and compares the window text, where underscores mark free
 * positions. The copy and paste checks use the real system clipboard.
 */
#include "toolkit/propertygrid/CXTPMaskEditT.h"

#include <gtest/gtest.h>

#include "platform/classlib/CEdit.h"
#include "tests/toolkit/propertygrid/GridTestHost.h"

namespace {

// A masked edit whose handlers the test calls directly; counts the beeps.
class CTestMaskEdit : public CXTPMaskEditT<CEdit>
{
public:
    explicit CTestMaskEdit(CWnd* pParent)
    {
        CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 20, pParent->GetSafeHwnd(),
                 nullptr);
    }
    // Destroying the window here, while the derived object is still whole, lets messages sent
    // during destruction reach its overrides.
    ~CTestMaskEdit() override { DestroyWindow(); }

    // Each character goes in at the caret position the previous one left behind.
    void Type(LPCWSTR lpsz)
    {
        for (; *lpsz != 0; ++lpsz)
            MaskOnChar(*lpsz);
    }
    void Key(UINT nChar) { MaskOnKeyDown(nChar, 1, 0); }
    void Caret(int n) { SetSel(n, n); }
    // The start of the selection, which is the caret only while nothing is selected.
    int CaretPos() const
    {
        int nStart = 0;
        int nEnd = 0;
        GetSel(nStart, nEnd);
        return nStart;
    }
    CString Text() const
    {
        CString str;
        GetWindowText(str);
        return str;
    }
    void Copy() { MaskOnCopy(); }
    void Paste() { MaskOnPaste(); }

    // A bad position means there is no free place left at the caret; a bad character means the
    // mask refused what was typed.
    void SignalBadPosition() override { ++m_nBadPositions; }
    void SignalBadCharacter(WCHAR, WCHAR) override { ++m_nBadCharacters; }

    int m_nBadPositions = 0;
    int m_nBadCharacters = 0;
};

CString ClipboardText()
{
    CString str;
    if (!::OpenClipboard(nullptr))
        return str;
    // The clipboard owns this handle, so it is unlocked but not freed, and the text is copied
    // before the clipboard closes.
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
        str = static_cast<LPCWSTR>(::GlobalLock(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return str;
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void SetClipboardText(LPCWSTR lpsz)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const SIZE_T cb = (::wcslen(lpsz) + 1) * sizeof(WCHAR);
    // The clipboard takes only movable memory and owns it once set, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    ::CopyMemory(::GlobalLock(h), lpsz, cb);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
}

} // namespace

TEST(CXTPMaskEditTTest, TypingFillsFreePositionsAndSkipsLiterals)
{
    struct Case
    {
        LPCWSTR lpszTyped;
        LPCWSTR lpszText;
        int nCaret;
        int nBadCharacters;
    };
    // For "123", the digits 1 and 2 fill positions 0 and 1, the slash at 2 is stepped over, and 3
    // lands at position 3, leaving the caret at 4. A refused letter moves nothing.
    const Case cases[] = {
        {L"", L"__/__/____", 0, 0},  {L"1", L"1_/__/____", 1, 0},         {L"123", L"12/3_/____", 4, 0},
        {L"a", L"__/__/____", 0, 1}, {L"12345678", L"12/34/5678", 10, 0},
    };
    CGridHost host;
    for (const Case& c : cases) {
        CTestMaskEdit edit(&host);
        ASSERT_TRUE(edit.ApplyMask(L"00/00/0000", L"__/__/____"));
        edit.Caret(0);
        edit.Type(c.lpszTyped);
        EXPECT_EQ(edit.Text(), CString(c.lpszText)) << c.lpszTyped;
        EXPECT_EQ(edit.CaretPos(), c.nCaret) << c.lpszTyped;
        EXPECT_EQ(edit.m_nBadCharacters, c.nBadCharacters) << c.lpszTyped;
    }
    CTestMaskEdit edit(&host);
    edit.ApplyMask(L"00/00/0000", L"__/__/____");
    edit.Caret(0);
    edit.Type(L"12345678");
    // The caret already stands at 10, behind the last position, so a ninth digit counts as a bad
    // position and not as a bad character.
    edit.Type(L"9");
    EXPECT_EQ(edit.m_nBadPositions, 1);
    EXPECT_EQ(edit.Text(), CString(L"12/34/5678"));
}

TEST(CXTPMaskEditTTest, BackspaceShiftsInInsertModeAndRestoresInOverwriteMode)
{
    struct Case
    {
        BOOL bOverwrite;
        int nCaret;
        LPCWSTR lpszText;
        int nCaretAfter;
    };
    // All rows start from "12/3_/____". With the caret at 3 the slash before it is skipped and the
    // 2 at position 1 is deleted: insert mode pulls the 3 across the slash, overwrite mode only
    // puts the underscore back and leaves the 3 in place.
    const Case cases[] = {
        {FALSE, 4, L"12/__/____", 3},
        {FALSE, 3, L"13/__/____", 1},
        {TRUE, 4, L"12/__/____", 3},
        {TRUE, 3, L"1_/3_/____", 1},
    };
    CGridHost host;
    for (const Case& c : cases) {
        CTestMaskEdit edit(&host);
        edit.ApplyMask(L"00/00/0000", L"__/__/____");
        edit.Caret(0);
        edit.Type(L"123");
        if (c.bOverwrite)
            edit.Key(VK_INSERT);
        EXPECT_EQ(edit.IsOverwriteMode(), c.bOverwrite);
        edit.Caret(c.nCaret);
        edit.Key(VK_BACK);
        EXPECT_EQ(edit.Text(), CString(c.lpszText)) << c.bOverwrite << " " << c.nCaret;
        EXPECT_EQ(edit.CaretPos(), c.nCaretAfter) << c.bOverwrite << " " << c.nCaret;
    }
}

TEST(CXTPMaskEditTTest, CopyLeavesLiteralsOutAndPasteSkipsRefusedCharacters)
{
    CGridHost host;
    CTestMaskEdit date(&host);
    date.ApplyMask(L"00/00/0000", L"__/__/____");
    date.Caret(0);
    date.Type(L"123");
    date.SetSel(0, -1);
    date.Copy();
    // The two slashes are dropped but the prompts stay: ten characters become three digits and
    // five underscores.
    EXPECT_EQ(ClipboardText(), CString(L"123_____"));

    CTestMaskEdit digits(&host);
    digits.ApplyMask(L"0000", L"____");
    SetClipboardText(L"12ab34");
    digits.Caret(0);
    digits.Paste();
    // The refused a and b are passed over without ending the paste, so the digits after them still
    // go in.
    EXPECT_EQ(digits.Text(), CString(L"1234"));
}

TEST(CXTPMaskEditTTest, CaseMasksConvertLettersAndRefuseDigits)
{
    struct Case
    {
        LPCWSTR lpszMask;
        WCHAR chTyped;
        LPCWSTR lpszText;
    };
    const Case cases[] = {
        {L">", L'q', L"Q"}, {L"<", L'Q', L"q"}, {L">", L'5', L"_"}, {L"<", L'5', L"_"}, {L"L", L'x', L"x"},
    };
    CGridHost host;
    for (const Case& c : cases) {
        CTestMaskEdit edit(&host);
        edit.ApplyMask(c.lpszMask, L"_");
        edit.Caret(0);
        const WCHAR sz[2] = {c.chTyped, 0};
        edit.Type(sz);
        EXPECT_EQ(edit.Text(), CString(c.lpszText)) << c.lpszMask;
    }
}

TEST(CXTPMaskEditTTest, DefaultTextIsTakenUncheckedOnlyAtFullLength)
{
    struct Case
    {
        LPCWSTR lpszDefault;
        LPCWSTR lpszText;
    };
    // The first default is as long as the mask and goes in as it is, letters in digit positions
    // included. The shorter one is fitted to the free positions, so "1234" flows around the first
    // slash.
    const Case cases[] = {{L"ab/cd/efgh", L"ab/cd/efgh"}, {L"1234", L"12/34/____"}};
    CGridHost host;
    for (const Case& c : cases) {
        CTestMaskEdit edit(&host);
        EXPECT_TRUE(edit.ApplyMask(L"00/00/0000", L"__/__/____", c.lpszDefault));
        EXPECT_EQ(edit.Text(), CString(c.lpszText)) << c.lpszDefault;
    }
    CTestMaskEdit edit(&host);
    // Mask and prompt text must have the same length; three against two is refused.
    EXPECT_FALSE(edit.ApplyMask(L"000", L"__"));
}
