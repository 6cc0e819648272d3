#pragma once
#include <windows.h>
#include <richedit.h>

#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlTextEntry.h"

class CXTPControlComboBoxAutoCompleteWnd;
class CXTPControlEditCtrl;

// An edit box on a bar (control type 6): optional label, a child edit
// window of the bar, and optional spin buttons (step the whole number at
// the start of the text) and a buddy button. Text, hint and settings of
// the edit window: CXTPControlTextEntry. Selected/pressed sub-states:
// 1 selected, 4 upper spin button, 5 lower spin button, 6 buddy button.
class CXTPControlEdit : public CXTPControl, public CXTPControlTextEntry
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

    void SetReadOnly(BOOL bReadOnly);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    BOOL IsSpinButtonsVisible() const { return m_bShowSpinButtons; }
    void ShowSpinButtons(BOOL bShow) { m_bShowSpinButtons = bShow; }
    int GetBuddyButtonId() const { return m_nBuddyButtonId; }
    void SetBuddyButtonId(int nId) { m_nBuddyButtonId = nId; }
    BOOL GetHasLabel() const { return m_bHasLabel; }
    void SetHasLabel(BOOL bHasLabel) { m_bHasLabel = bHasLabel; }
    CXTPControlEditCtrl* GetEditCtrl() const { return m_pEdit; }
    CXTPControlBarEditCtrl* GetEditWindow() const override;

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
    void OnUnderlineActivate() override;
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
    void OnActionChanging(int nProperty) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;

    // Slots.
    virtual CXTPControlEditCtrl* CreateEditControl();
    // The edit icon at the left edge of rc, called by the paint manager.
    virtual void DrawEditIcon(CDC* pDC, CRect rc);
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus() override;
    void AdjustEditRect(CRect& rc) override;
    void OnEditChanged() override;
    virtual void OnSpin(int nStep, int nDirection);

protected:
    void OnPlaceEditWindow() override;
    void RedrawControl();
    // Icons follow the DPI only when the bar's paint manager scales them.
    BOOL IsEditIconScaled() const;

    CXTPControlEditCtrl* m_pEdit = nullptr;
    BOOL m_bHasLabel = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bShowSpinButtons = FALSE;
    int m_nBuddyButtonId = 0;
};
