#pragma once
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// An appearance whose items are as long as the number in their caption, so
// that layouts can be checked with exact lengths; no header margins.
class FixedLengthAppearance : public CXTPTabPaintManagerTheme
{
public:
    int GetItemLength(CDC*, CXTPTabManagerItem* pItem) const override { return _wtoi(pItem->GetCaption()); }
};

// A small strip window made by the tests: a window that owns a tab manager
// (its whole client area is the strip) with its own paint manager, routes
// mouse and key messages to it and records the manager's callbacks.
class TestStripWnd : public CWnd, public CXTPTabManager
{
public:
    // A popup window of the size at (50, 50); dwExStyle adds e.g. WS_EX_LAYOUTRTL.
    explicit TestStripWnd(CSize sz = CSize(400, 100), DWORD dwExStyle = 0);
    ~TestStripWnd() override;

    // Items with these captions, appended.
    void AddItems(std::initializer_list<const wchar_t*> captions);
    // Installs the fixed-length appearance.
    void UseFixedLengths();
    void Resize(int cx, int cy);
    // Posts the messages, then clicks at pt (the modal loops read them).
    void ClickWithQueued(CPoint pt, const std::vector<MSG>& queued);
    MSG MakeMessage(UINT message, WPARAM wParam, CPoint pt) const;

    // Tab manager.
    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void Reposition() override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    void OnItemsSwapped(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther) override;
    void OnItemMoved(CXTPTabManagerItem* pItem, int nOldIndex, int nNewIndex) override;
    void OnNavigateButtonCommand(int nId) override;
    void OnScroll(BOOL bForward) override;

    CXTPTabPaintManager* m_pPaintManager;
    std::vector<std::pair<int, int>> m_swaps;
    std::vector<std::pair<int, int>> m_moves;
    std::vector<int> m_commands;
    int m_nScrolls = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};
