#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"

class CWnd;

// A control that hosts a child window of the program's own (a slider, a
// combo box) in a bar (type 7). It reserves the window's size plus borders,
// re-parents the window into the bar, moves, shows, hides and enables it
// with the control, and hands mouse moves over the window to the bar so
// hot tracking keeps working. Without a window, or while the window is
// hidden, it is a plain button.
//
// Saved form: the button's values, then "Borders" (rectangle, 96-DPI units,
// empty), "ControlSize" (point, 96-DPI units), "VerticalOptions" (0) and,
// for schema > 5, "ControlId" (0). The window itself is not saved: after a
// load a non-zero control id finds it again among the site frame's children,
// then among each command bar's children.
class CXTPControlCustom : public CXTPControlButton, public CXTPHookManagerHookAble
{
    DECLARE_SERIAL(CXTPControlCustom)
public:
    // Behaviour in a vertically docked bar.
    enum { davVerticalHide = 0, davVerticalKeep = 1, davVerticalButton = 2 };

    CXTPControlCustom();
    ~CXTPControlCustom() override;

    // The hosted window (null: none); its dialog id becomes the control id
    // and an empty control size takes the window's size.
    void SetControl(CWnd* pWnd);
    CWnd* GetControl() const;
    HWND GetControlHwnd() const { return m_hwndControl; }
    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
    CRect GetBorders() const { return m_rcBorders; }
    void SetControlSize(CSize size);
    CSize GetControlSize() const { return m_szControl; }
    void SetVerticalPositionOption(int nOption) { m_nVerticalOptions = nOption; }
    int GetVerticalPositionOption() const { return m_nVerticalOptions; }
    void SetControlID(int nId) { m_nControlId = nId; }
    int GetControlID() const { return m_nControlId; }
    BOOL IsWindowShown() const { return m_bShown; }

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void SetRect(CRect rc) override;
    void SetHideFlags(DWORD dwHideFlags) override;
    void OnEnabledChanged() override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void OnActionChanged(int nProperty) override;
    void OnRemoved() override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;

    int BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

protected:
    void AttachWindow(HWND hWnd);
    void ShowHideWindow();
    BOOL IsWindowVisibleStyle() const;
    HWND FindWindowById(CXTPCommandBars* pCommandBars) const;

    HWND m_hwndControl = nullptr;
    CRect m_rcBorders;
    BOOL m_bShown = TRUE;
    CSize m_szControl;
    int m_nVerticalOptions = davVerticalHide;
    int m_nControlId = 0;
};
