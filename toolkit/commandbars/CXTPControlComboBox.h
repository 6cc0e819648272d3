#pragma once
#include <windows.h>
#include <richedit.h>

#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControlTextEntry.h"

class CXTPCommandBars;
class CXTPControlComboBoxAutoCompleteWnd;
class CXTPControlComboBoxEditCtrl;
class CXTPControlComboBoxList;
class CXTPControlComboBoxPopupBar;
class CXTPCommandBarEditCtrl;

// A combo box on a bar (control type 5): optional label, a text area and a
// drop-down button opening its list popup. With "DropDown" the text area is
// a child edit window of the bar, else the drawn text of the selected item.
// The texts are cached, so they can be set before the control is placed.
// Changes reach the bar's site as the standard CBN_* notifications.
class CXTPControlComboBox : public CXTPControlPopup, public CXTPControlTextEntry
{
    DECLARE_SERIAL(CXTPControlComboBox)
public:
    explicit CXTPControlComboBox(CXTPCommandBars* pCommandBars = nullptr);
    ~CXTPControlComboBox() override;

    // Text (text, hint and settings of the edit window: CXTPControlTextEntry).
    virtual CString GetListBoxText() const;
    virtual CString GetText() const { return GetListBoxText(); }

    // Selection and items.
    int GetCurSel() const;
    void SetCurSel(int nIndex);
    CXTPControlComboBoxPopupBar* GetListBox() const;
    int GetListIconId() const;
    int GetCount() const;
    int AddString(LPCTSTR lpszText);
    int FindString(int nStartAfter, LPCTSTR lpszText) const;
    // Scrolls the list to the edit text (exact match selected).
    void UpdatePopupSelection();

    // Modes and settings.
    void SetDropDown(BOOL bDropDown);
    BOOL GetDropDown() const { return m_pEdit != nullptr; }
    CXTPCommandBarEditCtrl* GetEditCtrl() const;
    CXTPControlBarEditCtrl* GetEditWindow() const override;
    int GetComboStyle() const { return m_nComboStyle; }
    void SetComboStyle(int nStyle) { m_nComboStyle = nStyle; }
    void EnableAutoCompletion(BOOL bEnable) { m_bAutoComplete = bEnable; }
    BOOL IsAutoCompletion() const { return m_bAutoComplete; }
    int GetDropDownItemCount() const { return m_nDropDownItemCount; }
    void SetDropDownItemCount(int nCount) { m_nDropDownItemCount = nCount; }
    BOOL IsSuppressCompletion() const { return m_bSuppressCompletion; }

    // Control overrides.
    BOOL IsFocused() const override { return m_bFocused; }
    void OnEnabledChanged() override;
    void SetFocused(BOOL bFocused) override;
    void SetRect(CRect rc) override;
    BOOL IsCaptionVisible() const override;
    BOOL Compare(CXTPControl* pOther) override;
    void SetHideFlags(DWORD dwHideFlags) override;
    void OnExecute() override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void OnUnderlineActivate() override;
    void OnThemeChanged() override { m_bForceLayout = TRUE; }
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL IsFocusable() const override { return TRUE; }
    // 0 not handled, 1 handled, 2 the focused window processes it.
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL OnHookMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void SetParent(CXTPCommandBar* pParent) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override {}
    BOOL SetSelected(int nSelected) override;
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    int GetCustomizeMinWidth() const override;
    void OnRemoved() override;
    void OnActionChanged(int nProperty) override;
    void OnActionChanging(int nProperty) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    // The list is the combo's own: it is saved with the control's items.
    void CollectPopupBars(UINT& /*nNextId*/, CXTPCommandBarList* /*pList*/,
                          const DAV_BARS_STATE_PARAM* /*pParam*/) override
    {}
    void RestorePopupBar(CXTPCommandBarList* /*pList*/) override {}

    // Slots the edit window, the list and the paint manager call.
    // The text part of a drop-down list (the edit icon, the selected
    // item's text or the hint) inside rc.
    virtual void DrawEditText(CDC* pDC, CRect rc);
    void OnEditChanged() override;
    virtual void OnSelChanged();
    virtual CXTPControlComboBoxEditCtrl* CreateEditControl();
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus() override;
    void AdjustEditRect(CRect& rc) override;
    // An owner-drawn list item: the item's icon of the list and its text.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/) {}

protected:
    void RestoreSavedSelection();

    CXTPControlComboBoxEditCtrl* m_pEdit = nullptr;
    BOOL m_bDropDown = FALSE;
    int m_nComboStyle = 0;
    int m_nSavedSel = -1;
    BOOL m_bAutoComplete = FALSE;
    BOOL m_bSuppressCompletion = FALSE;
    BOOL m_bSelEndOk = FALSE;
    int m_nDropDownItemCount = 12;
    int m_nCurSel = -1;
    BOOL m_bUpdatingFromList = FALSE;
};
