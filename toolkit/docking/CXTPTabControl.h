#pragma once
#include <windows.h>

#include "platform/classlib/COleDropTarget.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPTabManager.h"

class CXTPImageManager;
class CXTPTabPaintManager;
class CXTPToolTipContext;

// A stand-alone tab strip window for dialogs ("DAVTabControl"): a window
// that is also a tab manager, with its own tab paint manager, image manager
// (tab icons by image index), tooltip context and drop target. Each tab may
// carry a child window that is shown while the tab is selected; the owner
// learns of selection changes through WM_NOTIFY (TCN_SELCHANGING may
// refuse). A drag resting over a tab selects it, never drops.
class CXTPTabControl : public CWnd, public CXTPTabManager
{
    DECLARE_DYNAMIC(CXTPTabControl)
public:
    // Selects the tab under a drag by the paint manager's drag-over mode;
    // accepts nothing.
    class CTabControlDropTarget : public COleDropTarget
    {
    public:
        explicit CTabControlDropTarget(CXTPTabControl* pControl) : m_pControl(pControl) {}

        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;

        // When the drag came to rest over the strip; -1 once the delay has passed.
        DWORD m_dwRestTick = 0;
        CPoint m_ptLast{-1, -1};

    private:
        CXTPTabControl* m_pControl;
    };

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
    // A close button deletes its item (the header's: the selected one) when closable.
    void OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton) override;

    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CTabControlDropTarget* GetDropTarget() const { return m_pDropTarget; }

    static constexpr LPCWSTR kClassName = L"DAVTabControl";

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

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
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnDestroy();

    HWND m_hwndClient = nullptr;
    CXTPTabPaintManager* m_pPaintManager;
    CXTPImageManager* m_pImageManager;
    CTabControlDropTarget* m_pDropTarget;
    CXTPToolTipContext* m_pToolTipContext;

    DECLARE_MESSAGE_MAP()
};
