#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPFont.h"

class CXTPControl;
class CXTPRibbonControlSystemButton;
class CXTPRibbonBar;
class CXTPRibbonBackstagePaintManager;

// The full-window alternative to the system menu: opened by the ribbon's
// system button, it covers the frame's client area below the ribbon with a
// command column (commands, tabs, separators) and, beside it, the page of
// the active tab, an application window re-parented into the view. Frame
// children it hides while shown are shown again when it closes; the view
// object stays as the button's bar and is reused.
class CXTPRibbonBackstageView : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPRibbonBackstageView)
public:
    // The back button's command id; it closes the view.
    static constexpr int kBackButtonId = 9641;
    // Frame children with this id (the top dock bar) stay visible.
    static constexpr UINT kTopDockBarId = 59419;
    // Site notification of a tab becoming active.
    static constexpr UINT kTabActivated = 4352;

    CXTPRibbonBackstageView();
    ~CXTPRibbonBackstageView() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL Popup(CXTPControl* pControl, BOOL bSelectFirst = FALSE) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;
    virtual void Close();
    virtual void RecalcLayout();

    // 12 and 17 Office 2013 (17 with a back button), 16 Visual Studio 2015,
    // anything else the style-image look.
    void SetTheme(int nTheme);
    int GetTheme() const { return m_nTheme; }
    CXTPRibbonBackstagePaintManager* GetBackstagePaintManager() const { return m_pBackstagePaintManager; }

    CWnd* GetActivePane() const;
    CXTPControl* GetActiveTab() const { return m_pActiveTab; }
    CXTPControl* GetHotControl() const { return m_pHotControl; }
    CXTPControl* GetFocusedControl() const { return m_pFocusedControl; }
    BOOL IsActiveTab(const CXTPControl* pControl) const { return pControl != nullptr && pControl == m_pActiveTab; }
    BOOL IsHotControl(const CXTPControl* pControl) const { return pControl != nullptr && pControl == m_pHotControl; }
    BOOL IsFocusedControl(const CXTPControl* pControl) const
    {
        return pControl != nullptr && pControl == m_pFocusedControl;
    }
    static BOOL IsCommand(const CXTPControl* pControl);
    static BOOL IsSeparator(const CXTPControl* pControl);
    int IndexOf(const CXTPControl* pControl) const;
    CXTPControl* HitTest(CPoint point) const;

    void SetActiveTab(CXTPControl* pControl);
    void SetFocusedControl(CXTPControl* pControl);
    void ExecuteCommand(CXTPControl* pControl);
    void ShowInFrame();

    int GetMenuWidth() const { return m_nMenuWidth; }
    CFont* GetCommandFont() const { return CFont::FromHandle(static_cast<HFONT>(m_fntCommand.GetSafeHandle())); }
    CFont* GetTabFont() const { return CFont::FromHandle(static_cast<HFONT>(m_fntTab.GetSafeHandle())); }
    COLORREF GetPageTextColor() const { return m_clrPageText; }
    COLORREF GetPageBackgroundColor() const { return m_clrPageBackground; }
    // The windows ShowInFrame hid, shown again on close.
    const CArray<HWND, HWND>& GetHiddenWindows() const { return m_arrHiddenWindows; }

    // Frame window hook and keyboard-manager hook while shown.
    int BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancel();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int OnFrameHookMessage(UINT nMessage, WPARAM wParam);
    CXTPRibbonBar* GetRibbonBar() const;
    CWnd* GetSiteFrame() const;
    void CreateFonts();
    void MoveFocus(int nDirection);
    // SetActiveTab without asking the current page.
    void ChangeActiveTab(CXTPControl* pControl);
    void UpdateHotControl(CPoint point);

    int m_nMenuWidth = 0;
    CXTPFont m_fntCommand;
    CXTPFont m_fntTab;
    COLORREF m_clrPageText;
    COLORREF m_clrPageBackground;
    int m_nTheme = 0;
    CXTPRibbonBackstagePaintManager* m_pBackstagePaintManager = nullptr;
    CXTPRibbonControlSystemButton* m_pSystemButton = nullptr;
    CXTPControl* m_pActiveTab = nullptr;
    CXTPControl* m_pHotControl = nullptr;
    CXTPControl* m_pFocusedControl = nullptr;
    CArray<HWND, HWND> m_arrHiddenWindows;
    HWND m_hwndHookedFrame = nullptr;
};
