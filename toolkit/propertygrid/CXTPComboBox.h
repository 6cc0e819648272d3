#pragma once
#include <windows.h>

#include "platform/classlib/CComboBox.h"

class CDC;
class CXTPComboBoxEditCtrl;
class CXTPComboBoxTheme;

// The toolkit's combo box: the system paints the text part and the list,
// an exchangeable theme paints the frame and the drop-down button over it
// (unless the combo uses the system's visual style) and colours the edit
// and the list. It tracks hot and focus together with its edit child, and
// hands every key but Tab, Enter and Escape straight to its edit, so that
// dialog accelerators never take the user's typing.
class CXTPComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CXTPComboBox)
public:
    // The control id of the edit a drop-down combo makes.
    static constexpr int kEditID = 1001;

    CXTPComboBox();
    ~CXTPComboBox() override;

    virtual void SetTheme(CXTPComboBoxTheme* pTheme);
    virtual void SetCustomBackColor(COLORREF clr);
    virtual void SetCustomTextColor(COLORREF clr);
    virtual void InitControl();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    BOOL SetTheme(int nTheme);
    CXTPComboBoxTheme* GetTheme() const { return m_pTheme; }
    void RefreshMetrics();
    void SetHot(BOOL bHot);
    void RedrawFocusChange();
    // The parent's brush for the combo's background (static colours when
    // disabled or read-only), or the system's.
    HBRUSH GetParentBrush(CDC* pDC);

    BOOL IsHot() const { return m_bHot; }
    BOOL IsFocused() const { return m_bFocused; }
    BOOL GetUseVisualStyle() const { return m_bUseVisualStyle; }
    CXTPComboBoxEditCtrl* GetEditCtrl() const { return m_pEdit; }

    // Asks for WM_MOUSELEAVE of a window.
    static void TrackLeaveOf(HWND hWnd);

protected:
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnCloseUp();
    afx_msg LRESULT OnSetControlTheme(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The theme's colours on a DC; its background brush.
    HBRUSH ApplyThemeColors(CDC* pDC);

    friend class CXTPComboBoxEditCtrl;

    BOOL m_bInitOnSubclass = TRUE;
    BOOL m_bUseVisualStyle = TRUE;
    int m_nReserved = 0;
    BOOL m_bHot = FALSE;
    BOOL m_bFocused = FALSE;
    int m_nReserved2[2] = {};
    CXTPComboBoxTheme* m_pTheme = nullptr;
    CXTPComboBoxEditCtrl* m_pEdit;
};
