/*
 * Keeps typed, pasted and deleted text inside a fixed pattern. A handler normally makes one round
 * trip: ReadSelection copies text and selection out of the window, the edit rebuilds the working
 * text through PlaceText, and UpdateMaskWindow writes it back with caret and undo state. The
 * window therefore holds the real text between messages, and the selection and working members are
 * scratch values that are stale until ReadSelection has run. An edit treats the characters at free
 * positions as one run that flows around the literals, so inserting or deleting moves characters
 * across a literal but never the literal itself.
 */
#pragma once
#include <windows.h>
#include <algorithm>
#include <cwctype>
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CString.h"

// An input mask over an edit control class. The mask holds one mask
// character per position (see MatchMaskChar); the template, as long as the
// mask, holds the prompt character at every free position and the literal
// shown at every other one. The logic builds a working text and writes it
// into the window. The handlers below (keys, characters, focus, clipboard
// and undo) take effect through the message map of the derived class,
// which calls them ahead of its own handling. While the mask is not active
// (switched off, no window, read-only, empty mask) everything falls back to
// the plain edit control.
template <class TBase>
class CXTPMaskEditT : public TBase
{
public:
    CXTPMaskEditT() = default;

    // Installs a mask and resets text and undo to the starting value. Mask and template must have
    // equal length, because both are indexed by the same position. A null default starts from the
    // bare template.
    virtual BOOL ApplyMask(LPCTSTR lpszMask, LPCTSTR lpszTemplate, LPCTSTR lpszDefault = nullptr)
    {
        m_strMask = lpszMask != nullptr ? lpszMask : L"";
        m_strTemplate = lpszTemplate != nullptr ? lpszTemplate : L"";
        if (m_strMask.GetLength() != m_strTemplate.GetLength())
            return FALSE;
        if (lpszDefault != nullptr) {
            m_strInitial = lpszDefault;
            // A default as long as the template is taken as it stands, literals included. One of
            // another length is treated as bare input and spread over the free positions: with
            // mask 00/00 and template __/__, the default 1225 becomes 12/25.
            if (m_strInitial.GetLength() != m_strTemplate.GetLength()) {
                m_strWork.Empty();
                PlaceText(0, m_strInitial);
                Fit();
                m_strInitial = m_strWork;
            }
        } else {
            m_strInitial = m_strTemplate;
        }
        m_bRedo = FALSE;
        m_strWork = m_strInitial;
        if (this->GetSafeHwnd() != nullptr)
            this->SetWindowText(m_strWork);
        m_strUndo = m_strWork;
        return TRUE;
    }

    // Decides whether ch may go in at nPos. Unprintable characters give TRUE so that MaskOnChar
    // can hand them to the edit control; callers that store the character have to tell the two
    // cases apart. ch is a reference because a case-converting mask character rewrites it.
    virtual BOOL AcceptsInput(WCHAR& ch, int nPos)
    {
        if (!IsMaskActive())
            return FALSE;
        if (!IsPrintableInput(ch))
            return TRUE;
        if (nPos < 0 || nPos >= m_strMask.GetLength() || !IsFree(nPos))
            return FALSE;
        return MatchMaskChar(ch, nPos);
    }

    // Tests ch against the mask character at nPos and may change its case. The position's template
    // character is not looked at here, so callers check IsFree first. A mask character without a
    // case below matches nothing.
    virtual BOOL MatchMaskChar(WCHAR& ch, int nPos)
    {
        if (nPos < 0 || nPos >= m_strMask.GetLength())
            return FALSE;
        switch (m_strMask[nPos]) {
        case L'0':
            return std::iswdigit(ch) != 0;
        case L'9':
            return std::iswdigit(ch) || std::iswspace(ch);
        case L'#':
            return std::iswdigit(ch) || std::iswspace(ch) || ch == L'+' || ch == L'-';
        case L'd':
            return std::iswdigit(ch) || std::iswspace(ch) || ch == L'+' || ch == L',' || ch == L'-' || ch == L'.';
        case L'L':
            return IsLetterInput(ch);
        case L'?':
            return IsLetterInput(ch) || std::iswspace(ch);
        case L'A':
            return std::iswalnum(ch) || IsLetterInput(ch);
        case L'a':
            return std::iswalnum(ch) || IsLetterInput(ch) || std::iswspace(ch);
        case L'&':
            return IsPrintableInput(ch);
        case L'H':
            return std::iswxdigit(ch) != 0;
        case L'X':
            return std::iswxdigit(ch) || std::iswspace(ch);
        // The two case-converting mask characters accept letters and change the caller's variable,
        // so the caller must store ch after the call, not the character it started with. For
        // example, an a typed at a > position is stored as A.
        case L'>':
            if (!IsLetterInput(ch))
                return FALSE;
            ch = ConvertCase(ch, TRUE);
            return TRUE;
        case L'<':
            if (!IsLetterInput(ch))
                return FALSE;
            ch = ConvertCase(ch, FALSE);
            return TRUE;
        default:
            return FALSE;
        }
    }

    virtual BOOL IsPrintableInput(WCHAR ch) { return std::iswprint(ch) || IsLetterInput(ch); }

    virtual BOOL IsLetterInput(WCHAR ch)
    {
        // iswalpha depends on the C locale, while ConvertCase asks Windows. A character that
        // changes under either conversion therefore counts as a letter even if the C runtime does
        // not class it as one.
        return std::iswalpha(ch) || ConvertCase(ch, TRUE) != ch || ConvertCase(ch, FALSE) != ch;
    }

    virtual void SignalBadPosition() { ::MessageBeep(0xFFFFFFFF); }
    virtual void SignalBadCharacter(WCHAR /*ch*/, WCHAR /*chMask*/) { ::MessageBeep(0xFFFFFFFF); }

    // Evaluated afresh by each handler, so switching the control to read-only or clearing the mask
    // takes effect with the next message.
    BOOL IsMaskActive() const
    {
        return m_bUseMask && this->GetSafeHwnd() != nullptr && (this->GetStyle() & ES_READONLY) == 0 &&
               !m_strMask.IsEmpty();
    }
    void SetUseMask(BOOL bUseMask) { m_bUseMask = bUseMask; }
    // IsFree compares the template with this character, so it has to be the prompt used in the
    // template passed to ApplyMask. Changing it alone changes which positions count as free.
    void SetPromptChar(WCHAR ch) { m_chPrompt = ch; }
    BOOL IsOverwriteMode() const { return m_bOverType; }
    CString GetMask() const { return m_strMask; }
    CString GetTemplate() const { return m_strTemplate; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        switch (LOWORD(wParam)) {
        case ID_EDIT_CLEAR:
            // The edit commands are sent to the control itself as window messages, so they take
            // the same path as messages arriving from elsewhere. Select all goes straight to
            // MaskSelectAll.
            this->SendMessage(WM_CLEAR);
            return TRUE;
        case ID_EDIT_COPY:
            this->SendMessage(WM_COPY);
            return TRUE;
        case ID_EDIT_CUT:
            this->SendMessage(WM_CUT);
            return TRUE;
        case ID_EDIT_PASTE:
            this->SendMessage(WM_PASTE);
            return TRUE;
        case ID_EDIT_SELECT_ALL:
            MaskSelectAll();
            return TRUE;
        case ID_EDIT_UNDO:
            this->SendMessage(WM_UNDO);
            return TRUE;
        default:
            return TBase::OnCommand(wParam, lParam);
        }
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (IsMaskActive() && pMsg->message == WM_KEYDOWN) {
            // The keypad signs are entered here. Returning TRUE ends the message before it is
            // translated, so no WM_CHAR follows that would enter the sign a second time.
            if (::GetKeyState(VK_SUBTRACT) < 0) {
                MaskOnChar(L'-');
                return TRUE;
            }
            if (::GetKeyState(VK_ADD) < 0) {
                MaskOnChar(L'+');
                return TRUE;
            }
            // The clipboard and undo shortcuts become messages to the control. Returning TRUE
            // keeps the key from being processed further after the command has run.
            if (::GetKeyState(VK_CONTROL) < 0) {
                switch (pMsg->wParam) {
                case 'C':
                    this->SendMessage(WM_COPY);
                    return TRUE;
                case 'V':
                    this->SendMessage(WM_PASTE);
                    return TRUE;
                case 'X':
                    this->SendMessage(WM_CUT);
                    return TRUE;
                case 'Z':
                    this->SendMessage(WM_UNDO);
                    return TRUE;
                default:
                    break;
                }
            }
        }
        return TBase::PreTranslateMessage(pMsg);
    }

protected:
    // Key-down handling of the mask.
    void MaskOnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        const LPARAM lParam = MAKELPARAM(nRepCnt, nFlags);
        if (!IsMaskActive()) {
            this->DefWindowProc(WM_KEYDOWN, nChar, lParam);
            return;
        }
        const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
        const BOOL bControl = ::GetKeyState(VK_CONTROL) < 0;
        switch (nChar) {
        case VK_BACK:
            // The raw selection is needed here: normalising would move a caret standing on a
            // literal forward, away from the character to be deleted.
            ReadSelection(FALSE);
            if ((m_nStart == 0 && m_nEnd == 0) || m_nStart > m_strTemplate.GetLength()) {
                SignalBadPosition();
                return;
            }
            if (m_nStart == m_nEnd) {
                // An empty selection is stretched back to the nearest free position, jumping
                // literals. In 12/34 with the caret at 3, the start becomes 1 and the end stays 3;
                // DeleteSelection then pulls 34 forward, giving 13/4_.
                m_nStart = SeekBackward(m_nStart - 1);
                // In overtype mode the starting character is put back in place. Collapsing the
                // selection makes the DeleteSelection below do nothing, so the following text does
                // not shift.
                if (m_bOverType && m_nStart < m_strWork.GetLength() && m_nStart < m_strInitial.GetLength()) {
                    m_strWork.SetAt(m_nStart, m_strInitial[m_nStart]);
                    m_nEnd = m_nStart;
                }
            }
            DeleteSelection();
            UpdateMaskWindow(TRUE);
            return;
        case VK_SPACE:
            // Space is entered on key-down, and MaskOnChar drops the WM_CHAR that follows.
            // Handling it in both places would enter it twice.
            ReadSelection(TRUE);
            if (!IsFree(m_nStart)) {
                SignalBadPosition();
                return;
            }
            {
                WCHAR ch = L' ';
                if (AcceptsInput(ch, m_nStart))
                    TypeChar(ch);
            }
            UpdateMaskWindow(TRUE);
            return;
        case VK_END:
        case VK_RIGHT:
        case VK_DOWN: {
            // The edit control moves the caret first, then the result is corrected. If no free
            // position follows, the caret is pulled back to just behind the last free one: with
            // template __ kg, End lands on 5 and is moved to 2. With Shift held only the end
            // moves, so the selection survives.
            this->DefWindowProc(WM_KEYDOWN, nChar, lParam);
            ReadSelection(FALSE);
            int nPos = 0;
            SeekForward(m_nEnd, nPos);
            if (nPos < m_nEnd) {
                m_nEnd = nPos;
                if (!bShift)
                    m_nStart = nPos;
            }
            UpdateMaskWindow(TRUE);
            return;
        }
        case VK_HOME:
        case VK_LEFT:
        case VK_UP: {
            this->DefWindowProc(WM_KEYDOWN, nChar, lParam);
            ReadSelection(FALSE);
            // SeekBackward gives a position above the start only when no free one lies at or
            // before it. The caret is then pushed to the first free position: with template (__),
            // Home lands on 0 and is moved to 1.
            const int nPos = SeekBackward(m_nStart);
            if (nPos > m_nStart) {
                m_nStart = nPos;
                if (!bShift)
                    m_nEnd = nPos;
            }
            UpdateMaskWindow(TRUE);
            return;
        }
        case VK_INSERT:
            if (bControl)
                this->SendMessage(WM_COPY);
            else if (bShift)
                this->SendMessage(WM_PASTE);
            else
                m_bOverType = !m_bOverType;
            return;
        case VK_DELETE:
            // Normalising first makes Delete on a literal act on the next free position: in 12/34
            // with the caret at 2, the range becomes 3 to 4 and the text 12/4_. Shift with a
            // selection copies before deleting, which makes it a cut.
            ReadSelection(TRUE);
            if (m_nStart == m_nEnd)
                m_nEnd = m_nStart + 1;
            else if (bShift)
                this->SendMessage(WM_COPY);
            DeleteSelection();
            UpdateMaskWindow(TRUE);
            return;
        default:
            this->DefWindowProc(WM_KEYDOWN, nChar, lParam);
            return;
        }
    }

    // Character handling of the mask.
    void MaskOnChar(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0)
    {
        if (!IsMaskActive()) {
            this->DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
            return;
        }
        // MaskOnKeyDown has already carried out both keys.
        if (nChar == VK_BACK || nChar == VK_SPACE)
            return;
        ReadSelection(TRUE);
        if (!IsFree(m_nStart)) {
            SignalBadPosition();
            return;
        }
        WCHAR ch = static_cast<WCHAR>(nChar);
        if (!AcceptsInput(ch, m_nStart)) {
            SignalBadCharacter(ch, m_strMask[m_nStart]);
        } else if (IsPrintableInput(ch)) {
            TypeChar(ch);
            UpdateMaskWindow(FALSE);
        } else if (nChar != 127) {
            this->DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
        }
    }

    void MaskOnSetFocus()
    {
        if (!IsMaskActive())
            return;
        ReadSelection(FALSE);
        int nPos = 0;
        // Moves the caret to the next free position, or just behind the last one. With no free
        // position SeekForward gives -1, and EM_SETSEL with a start of -1 removes the selection.
        SeekForward(m_nStart, nPos);
        m_nStart = m_nEnd = nPos;
        this->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_nStart), m_nEnd);
        this->SendMessage(EM_SCROLLCARET);
    }

    LRESULT MaskOnCopy()
    {
        if (!IsMaskActive())
            return this->DefWindowProc(WM_COPY, 0, 0);
        ReadSelection(TRUE);
        // Literals are left out, so copying all of 12/34 gives 1234. Prompt characters are kept,
        // and MaskOnPaste accepts them again, so gaps survive a copy and paste.
        const CString strText = EnteredText(m_nStart, m_nEnd);
        if (!::OpenClipboard(this->GetSafeHwnd()))
            return TRUE;
        ::EmptyClipboard();
        const SIZE_T cb = (static_cast<SIZE_T>(strText.GetLength()) + 1) * sizeof(WCHAR);
        HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, cb);
        if (hMem != nullptr) {
            auto* psz = static_cast<WCHAR*>(::GlobalLock(hMem));
            ::CopyMemory(psz, static_cast<LPCWSTR>(strText), cb);
            ::GlobalUnlock(hMem);
            // Once SetClipboardData succeeds the memory belongs to the system and must not be
            // freed here; it is still ours only after a failure.
            if (::SetClipboardData(CF_UNICODETEXT, hMem) == nullptr)
                ::GlobalFree(hMem);
        }
        ::CloseClipboard();
        return TRUE;
    }

    LRESULT MaskOnCut()
    {
        if (!IsMaskActive())
            return this->DefWindowProc(WM_CUT, 0, 0);
        // The copy has to come first, because MaskOnClear removes the selected characters from the
        // window.
        MaskOnCopy();
        MaskOnClear();
        return TRUE;
    }

    LRESULT MaskOnClear()
    {
        if (!IsMaskActive())
            return this->DefWindowProc(WM_CLEAR, 0, 0);
        ReadSelection(TRUE);
        DeleteSelection();
        UpdateMaskWindow(TRUE);
        return TRUE;
    }

    LRESULT MaskOnPaste()
    {
        if (!IsMaskActive())
            return this->DefWindowProc(WM_PASTE, 0, 0);
        ReadSelection(TRUE);
        if (!::OpenClipboard(this->GetSafeHwnd()))
            return FALSE;
        CString strPaste;
        if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
            if (auto* psz = static_cast<LPCWSTR>(::GlobalLock(hData))) {
                // The text is copied out so that the clipboard can be closed before editing
                // starts. The handle stays the clipboard's property: it is unlocked, not freed.
                strPaste = psz;
                ::GlobalUnlock(hData);
            }
        }
        ::CloseClipboard();
        if (strPaste.IsEmpty())
            return TRUE;
        DeleteSelection();
        int nPos = m_nStart;
        // A character that does not fit is skipped and the position stays, so pasting 12/34 into
        // __/__ works: after 12 the position is already 3, the slash fails against the digit mask
        // there, and 34 follows. Each insertion pushes later characters right, and those that pass
        // the end are lost.
        for (int i = 0; i < strPaste.GetLength() && nPos < m_strWork.GetLength(); ++i) {
            WCHAR ch = strPaste[i];
            if (ch != m_chPrompt && !AcceptsInput(ch, nPos))
                continue;
            InsertChar(nPos, ch);
            ++nPos;
            SeekForward(nPos, nPos);
        }
        int nCaret = 0;
        if (!SeekForward(nPos, nCaret))
            nCaret = LastFree(nPos) + 1;
        m_nStart = m_nEnd = nCaret;
        UpdateMaskWindow(TRUE);
        return TRUE;
    }

    LRESULT MaskOnUndo()
    {
        if (!IsMaskActive())
            return this->DefWindowProc(EM_UNDO, 0, 0);
        ReadSelection(FALSE);
        // Undo has one level and works as a switch: the first call saves the present text for redo
        // and restores the older one, the next call swaps back. A text change made through
        // UpdateMaskWindow clears m_bRedo, so an outdated redo text is not used.
        if (m_bRedo) {
            this->SetWindowText(m_strRedo);
        } else {
            this->GetWindowText(m_strRedo);
            this->SetWindowText(m_strUndo);
        }
        // Setting the window text resets the caret, so the selection start read beforehand is put
        // back as an empty selection.
        m_nEnd = m_nStart;
        m_bRedo = !m_bRedo;
        this->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_nStart), m_nEnd);
        this->SendMessage(EM_SCROLLCARET);
        return TRUE;
    }

    void MaskSelectAll()
    {
        if (IsMaskActive()) {
            int nFirst = 0;
            SeekForward(0, nFirst);
            this->SendMessage(EM_SETSEL, static_cast<WPARAM>(nFirst), -1);
        } else {
            this->SendMessage(EM_SETSEL, 0, -1);
        }
        this->SendMessage(EM_SCROLLCARET);
    }

    BOOL IsFree(int nPos) const
    {
        return nPos >= 0 && nPos < m_strTemplate.GetLength() && m_strTemplate[nPos] == m_chPrompt;
    }

    // From p on to a free position; FALSE when there is none (then just
    // after the last free one, -1 without any).
    BOOL SeekForward(int nFrom, int& nPos) const
    {
        for (int p = std::max(0, nFrom); p < m_strTemplate.GetLength(); ++p) {
            if (IsFree(p)) {
                nPos = p;
                return TRUE;
            }
        }
        nPos = LastFree(m_strTemplate.GetLength()) + 1;
        if (nPos == 0 && !IsFree(0))
            nPos = -1;
        return FALSE;
    }

    // Back from p to a free position; else the first free one (the
    // template's length without any).
    int SeekBackward(int nFrom) const
    {
        for (int p = std::min(nFrom, m_strTemplate.GetLength() - 1); p >= 0; --p) {
            if (IsFree(p))
                return p;
        }
        for (int p = 0; p < m_strTemplate.GetLength(); ++p) {
            if (IsFree(p))
                return p;
        }
        return m_strTemplate.GetLength();
    }

    // The last free position before nBefore, -1 when none.
    int LastFree(int nBefore) const
    {
        for (int p = std::min(nBefore, m_strTemplate.GetLength()) - 1; p >= 0; --p) {
            if (IsFree(p))
                return p;
        }
        return -1;
    }

    // Brings the working text to exactly the template's length, cutting the excess or filling up
    // from the template's tail. Code that indexes it by template position relies on this.
    void Fit()
    {
        const int nLength = m_strTemplate.GetLength();
        if (m_strWork.GetLength() > nLength)
            m_strWork = m_strWork.Left(nLength);
        else if (m_strWork.GetLength() < nLength)
            m_strWork += m_strTemplate.Mid(m_strWork.GetLength());
    }

    void ReadSelection(BOOL bNormalise)
    {
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        this->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        m_nStart = static_cast<int>(dwStart);
        m_nEnd = static_cast<int>(dwEnd);
        this->GetWindowText(m_strWork);
        Fit();
        // Moves both ends forward to free positions. This takes in no extra entered characters,
        // since only literals are passed: in 12/34 the selection 0 to 2 becomes 0 to 3, still
        // holding just 12.
        if (bNormalise) {
            SeekForward(m_nStart, m_nStart);
            SeekForward(m_nEnd, m_nEnd);
            if (m_nEnd < m_nStart)
                m_nEnd = m_nStart;
        }
    }

    // The working characters at the free positions of [a, b).
    CString EnteredText(int a, int b) const
    {
        if (b < 0 || b > m_strWork.GetLength())
            b = m_strWork.GetLength();
        CString str;
        for (int p = std::max(0, a); p < b; ++p) {
            if (IsFree(p))
                str += m_strWork[p];
        }
        return str;
    }

    // Rebuilds the working text from nPos on, keeping what lies before it. Literals are written
    // again from the template and use up none of strText. A character that does not match stays
    // waiting for the next free position: with mask 0L0 and template ___, the text 12 becomes 1_2.
    void PlaceText(int nPos, const CString& strText)
    {
        m_strWork = m_strWork.Left(std::max(0, nPos));
        int i = 0;
        for (int p = m_strWork.GetLength(); p < m_strTemplate.GetLength() && i < strText.GetLength(); ++p) {
            if (!IsFree(p)) {
                m_strWork += m_strTemplate[p];
                continue;
            }
            WCHAR ch = strText[i];
            if (ch == m_chPrompt || MatchMaskChar(ch, p)) {
                m_strWork += ch;
                ++i;
            } else {
                m_strWork += m_strTemplate[p];
            }
        }
        Fit();
    }

    // Inserts by putting ch ahead of the characters entered from nPos on and laying them all out
    // again. In 12/3_, inserting 9 at 1 lays out 923_ and gives 19/23; the surplus prompt falls
    // off the end.
    void InsertChar(int nPos, WCHAR ch)
    {
        if (nPos < 0 || nPos >= m_strTemplate.GetLength())
            return;
        CString strText(ch);
        strText += EnteredText(nPos, -1);
        PlaceText(nPos, strText);
    }

    // Closes the gap by laying out the characters behind the selection from its start, so they
    // must pass the mask at their new positions. Fit fills the freed end with prompts and
    // literals.
    void DeleteSelection()
    {
        if (m_nStart == m_nEnd)
            return;
        PlaceText(m_nStart, EnteredText(m_nEnd, -1));
        m_nEnd = m_nStart;
    }

    // Expects ch to have passed AcceptsInput. A selection is removed first so that typing replaces
    // it, in overtype mode too. Afterwards the caret jumps literals: typing at position 1 of __/__
    // leaves it at 3.
    void TypeChar(WCHAR ch)
    {
        const int nLength = m_strTemplate.GetLength();
        if (m_nStart >= nLength) {
            SignalBadPosition();
            return;
        }
        DeleteSelection();
        if (!IsFree(m_nStart) && !SeekForward(m_nStart, m_nStart))
            m_nStart = LastFree(nLength) + 1;
        if (m_nStart < 0 || m_nStart >= nLength)
            return;
        if (m_bOverType)
            m_strWork.SetAt(m_nStart, ch);
        else
            InsertChar(m_nStart, ch);
        if (m_nStart < nLength)
            ++m_nStart;
        SeekForward(m_nStart, m_nStart);
        m_nEnd = m_nStart;
    }

    void UpdateMaskWindow(BOOL bUndo)
    {
        if (this->GetSafeHwnd() == nullptr)
            return;
        // The window still shows the text from before the edit, which is what undo has to restore,
        // so it is read before being overwritten.
        CString strWindow;
        this->GetWindowText(strWindow);
        Fit();
        this->HideCaret();
        if (strWindow.Compare(m_strWork) != 0) {
            this->SetWindowText(m_strWork);
            m_bRedo = FALSE;
            // Typed characters pass FALSE and share one undo step. The first one after a call with
            // TRUE saves the old text and later ones leave it alone: typing 1, 2, 3 into ___ makes
            // undo return to ___. Caret keys pass TRUE as well and so end the run, even without
            // changing the text.
            if (bUndo || m_bLastUndo)
                m_strUndo = strWindow;
        }
        m_bLastUndo = bUndo;
        this->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_nStart), m_nEnd);
        this->SendMessage(EM_SCROLLCARET);
        this->ShowCaret();
    }

    static WCHAR ConvertCase(WCHAR ch, BOOL bUpper)
    {
        WCHAR sz[2] = {ch, 0};
        if (bUpper)
            ::CharUpperW(sz);
        else
            ::CharLowerW(sz);
        return sz[0];
    }

    int m_nStart = 0;
    int m_nEnd = 0;
    BOOL m_bUseMask = TRUE;
    BOOL m_bOverType = FALSE;
    BOOL m_bRedo = FALSE;
    WCHAR m_chPrompt = L'_';
    CString m_strMask;
    // The text ApplyMask started with; Backspace in overtype mode restores single characters from
    // it.
    CString m_strInitial;
    CString m_strUndo;
    CString m_strRedo;
    CString m_strWork;
    CString m_strTemplate;
    // Starts as TRUE so that the first typed character saves an undo text.
    BOOL m_bLastUndo = TRUE;
};
