#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPTabManager.h"

class CXTPTabPaintManager;

// A stand-alone tab strip window for dialogs: a window that is also a tab
// manager, with its own tab paint manager. Each tab may carry a child
// window that is shown while the tab is selected; the owner learns of
// selection changes through WM_NOTIFY (TCN_SELCHANGING may refuse). The
// image manager, tooltips and drag-over selection come with the docking
// panes.
class CXTPTabControl : public CWnd, public CXTPTabManager
{
    DECLARE_DYNAMIC(CXTPTabControl)
public:
    CXTPTabControl();
    ~CXTPTabControl() override;

    // FALSE when the window cannot be created.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // bLarger FALSE: lpRect (the control) becomes the page rectangle; TRUE:
    // lpRect (a page) becomes the control rectangle around it.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    // Installs a paint manager of the caller's (the control deletes it).
    void ReplacePaintManager(CXTPTabPaintManager* pPaintManager);

    // Tab manager.
    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void SetSelectedItem(CXTPTabManagerItem* pItem) override;
    void Reposition() override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    BOOL DrawParentBackground(CDC* pDC, CRect rc) override;
    BOOL NeedsFocusRect() const override;
    void OnItemClick(CXTPTabManagerItem* pItem) override;

protected:
    // Moves the focus into the selected item's window unless it is on this
    // control or already inside that window.
    void ActivateTab(CXTPTabManagerItem* pItem);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();

    HWND m_hwndClient = nullptr;
    CXTPTabPaintManager* m_pPaintManager;

    DECLARE_MESSAGE_MAP()
};
