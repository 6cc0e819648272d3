#pragma once
#include <windows.h>
#include <richedit.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"

class CDC;
class CWnd;
class CXTPControl;
class CXTPControlBarEditCtrl;
class CXTPControlComboBoxAutoCompleteWnd;
class CXTPImageManagerIcon;
class CXTPMouseManager;
class CXTPPaintManager;

// What the editable controls of a bar (the combo box and the edit box)
// share: the text cache of their edit window with the grey hint shown in
// place of an empty text, the shell auto-complete attachment, the placing
// of the edit window in the control, the edit icon, the text colours and
// the focus hand-over. The window may be destroyed and made again at any
// placement; the cache keeps the text meanwhile. All comparisons of a
// text with the hint are exact (case-sensitive).
class CXTPControlTextEntry
{
public:
    explicit CXTPControlTextEntry(CXTPControl* pControl) : m_pTextControl(pControl) {}
    virtual ~CXTPControlTextEntry();
    CXTPControlTextEntry(const CXTPControlTextEntry&) = delete;
    CXTPControlTextEntry& operator=(const CXTPControlTextEntry&) = delete;

    CXTPControl* GetTextControl() const { return m_pTextControl; }
    // The edit window object (null for a drop-down list).
    virtual CXTPControlBarEditCtrl* GetEditWindow() const = 0;

    // Text and hint.
    CString GetEditWindowText();
    void SetEditWindowText(const CString& strText);
    // The typed text: empty while the hint shows.
    CString GetEditText();
    void SetEditText(const CString& strText);
    // The own hint, else the attached action's.
    CString GetEditHint() const;
    void SetEditHint(LPCTSTR lpszHint);
    void MarkTextStale() { m_bTextStale = TRUE; }

    // Settings.
    void EnableShellAutoComplete(int nFlags);
    int GetShellAutoCompleteFlags() const { return m_nShellAutoCompleteFlags; }
    CXTPControlComboBoxAutoCompleteWnd* GetAutoCompleteWnd() const { return m_pAutoComplete; }
    int GetEditIconId() const { return m_nEditIconId; }
    void SetEditIconId(int nId) { m_nEditIconId = nId; }
    int GetTextLimit() const { return m_nTextLimit; }
    void SetTextLimit(int nLimit);
    int GetEditStyle() const { return m_dwEditStyle; }
    void SetEditStyle(int dwStyle) { m_dwEditStyle = dwStyle; }

    // Shows the window while the control is placed and visible on a bar.
    void ShowHideEditControl();

    // Colours of the bar's paint manager, else the system's.
    enum { davEditTextNormal, davEditTextGray, davEditTextHighlight };
    COLORREF GetEditTextColor(int nKind) const;
    CXTPPaintManager* GetTextPaintManager() const;

    // The edit icon ("EditIconId") when its image exists.
    CXTPImageManagerIcon* GetEditIcon() const;
    // Its size, scaled from 96 DPI when bScaled.
    CSize GetEditIconSize(BOOL bScaled) const;
    // Draws it at the left edge of rc, vertically centred; moves rc.left
    // past it plus 2 px. Nothing without an icon.
    void DrawEditIconAt(CDC* pDC, CRect& rc, BOOL bScaled) const;

    // Slots the edit window calls.
    virtual void OnSetFocus(CWnd* pOldWnd) = 0;
    virtual void OnKillFocus() = 0;
    virtual void OnEditChanged() = 0;
    // Text colour (grey for the hint and while disabled) and background.
    virtual CHARFORMAT2W GetEditCharFormat();

protected:
    // Before the window is placed (after it is made).
    virtual void OnPlaceEditWindow() {}
    // Moves the left edge of the window rectangle past the edit icon.
    virtual void AdjustEditRect(CRect& rc) = 0;

    void DestroyEditWindow();
    void ApplyCharFormat();
    BOOL IsShowingHint();
    // The shared part of SetRect: rcControl is the control's stored
    // rectangle, nRightInset what the buttons take at the right.
    void PlaceEditWindow(CRect& rcControl, const CRect& rc, int nRightInset);
    BOOL IsTextCaptionVisible(BOOL bLabel) const;
    void SetTextHideFlags(DWORD dwHideFlags);
    void OnTextCalcDynamicSize(DWORD dwMode);
    void OnTextEnabledChanged();
    void OnTextActionChanging(int nProperty);
    void OnTextActionChanged(int nProperty);
    // Focus: the hint leaves and the typed text is remembered for Escape.
    void ClearHintAndSaveText();
    void ShowHintIfEmpty();
    // Records where the focus goes back to; optionally closes the bar's popups.
    void RecordFocusReturn(CWnd* pOldWnd, BOOL bClosePopups);
    // Gives the focus back when the edit window holds it.
    void ReturnFocus();
    // The window takes the focus; the bar tracks with the control selected.
    void EnterFocus();
    // Escape: the text of the focus time comes back and the focus goes;
    // 1 (handled) only on popup bars.
    BOOL CancelEditing();
    // Alt+key without Ctrl offered to the bars' mnemonics; TRUE when taken.
    BOOL HandleMnemonic(UINT nChar);
    CXTPMouseManager* GetTextMouseManager() const;
    void CopyTextEntry(CXTPControlTextEntry* pSource);

    CXTPControl* m_pTextControl;
    BOOL m_bForceLayout = FALSE;
    CString m_strEditHint;
    BOOL m_bFocused = FALSE;
    CString m_strSavedText;
    CString m_strEditText;
    BOOL m_bTextStale = TRUE;
    CXTPControlComboBoxAutoCompleteWnd* m_pAutoComplete = nullptr;
    int m_nShellAutoCompleteFlags = 0;
    int m_dwEditStyle = 0;
    int m_nEditIconId = 0;
    int m_nTextLimit = 0;
};
