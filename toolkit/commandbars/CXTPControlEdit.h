#pragma once
#include <windows.h>
#include <richedit.h>

#include "toolkit/commandbars/CXTPControl.h"

class CXTPControlComboBoxAutoCompleteWnd;
class CXTPControlEditCtrl;

// An edit box on a bar (control type 6): optional label, a child edit
// window of the bar, and optional spin buttons (step the whole number at
// the start of the text) and a buddy button. The text is cached as in the
// combo box. Selected/pressed sub-states: 1 selected, 4 upper spin button,
// 5 lower spin button, 6 buddy button.
class CXTPControlEdit : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlEdit)
public:
    // Site notifications of the spin and buddy buttons.
    enum { davNotifySpinUp = 0x1008, davNotifySpinDown = 0x1009, davNotifyBuddy = 0x100A };
    static constexpr UINT_PTR kSpinTimer = 435;
    static constexpr UINT kSpinFirstDelay = 530;
    static constexpr UINT kSpinRepeatDelay = 100;

    CXTPControlEdit();
    ~CXTPControlEdit() override;

    // Text and hint.
    CString GetEditWindowText();
    void SetEditWindowText(const CString& strText);
    CString GetEditText();
    void SetEditText(const CString& strText);
    CString GetEditHint() const { return m_strEditHint; }
    void SetEditHint(LPCTSTR lpszHint);
    void MarkTextStale() { m_bTextStale = TRUE; }

    void SetReadOnly(BOOL bReadOnly);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    void EnableShellAutoComplete(int nFlags);
    int GetShellAutoCompleteFlags() const { return m_nShellAutoCompleteFlags; }
    BOOL IsSpinButtonsVisible() const { return m_bShowSpinButtons; }
    void ShowSpinButtons(BOOL bShow) { m_bShowSpinButtons = bShow; }
    int GetBuddyButtonId() const { return m_nBuddyButtonId; }
    void SetBuddyButtonId(int nId) { m_nBuddyButtonId = nId; }
    BOOL GetHasLabel() const { return m_bHasLabel; }
    void SetHasLabel(BOOL bHasLabel) { m_bHasLabel = bHasLabel; }
    int GetTextLimit() const { return m_nTextLimit; }
    void SetTextLimit(int nLimit) { m_nTextLimit = nLimit; }
    int GetEditIconId() const { return m_nEditIconId; }
    void SetEditIconId(int nId) { m_nEditIconId = nId; }
    int GetEditStyle() const { return m_dwEditStyle; }
    void SetEditStyle(int dwStyle) { m_dwEditStyle = dwStyle; }
    CXTPControlEditCtrl* GetEditCtrl() const { return m_pEdit; }

    CRect GetSpinButtonsRect() const;
    CRect GetBuddyButtonRect() const;
    // Modal loops of the buttons (from OnClick).
    void TrackSpinButton(CPoint point);
    void TrackBuddyButton();
    // Acceleration of a held spin button after nElapsed ms.
    static int GetSpinStep(DWORD nElapsed);

    // Control overrides.
    void OnEnabledChanged() override;
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    void SetRect(CRect rc) override;
    BOOL IsCaptionVisible() const override;
    BOOL Compare(CXTPControl* pOther) override;
    void SetHideFlags(DWORD dwHideFlags) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void OnUnderlineActivate() override { SetFocused(TRUE); }
    void OnThemeChanged() override { m_bForceLayout = TRUE; }
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL IsFocusable() const override { return m_pEdit != nullptr; }
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void SetParent(CXTPCommandBar* pParent) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL SetSelected(int nSelected) override;
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    int GetCustomizeMinWidth() const override { return m_nLabelWidth + 10; }
    void OnRemoved() override;
    void OnActionChanged(int nProperty) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;

    // Slots.
    virtual CXTPControlEditCtrl* CreateEditControl();
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus();
    virtual void AdjustEditRect(CRect& /*rc*/) {}
    virtual void OnEditChanged();
    virtual CHARFORMAT2W GetEditCharFormat();
    virtual void OnSpin(int nStep, int nDirection);

    void ShowHideEditControl();

protected:
    void DestroyEditWindow();
    void RedrawControl();

    CXTPControlEditCtrl* m_pEdit = nullptr;
    BOOL m_bHasLabel = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bForceLayout = FALSE;
    CString m_strEditHint;
    BOOL m_bFocused = FALSE;
    CString m_strSavedText;
    CString m_strEditText;
    BOOL m_bTextStale = TRUE;
    CXTPControlComboBoxAutoCompleteWnd* m_pAutoComplete = nullptr;
    int m_nShellAutoCompleteFlags = 0;
    int m_dwEditStyle = 0;
    BOOL m_bShowSpinButtons = FALSE;
    int m_nEditIconId = 0;
    int m_nTextLimit = 0;
    int m_nBuddyButtonId = 0;
};
