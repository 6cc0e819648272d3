#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPTabClientWnd.h"
#include "toolkit/docking/CXTPTabManager.h"

class CWnd;

// One tab group of the MDI tab client: a tab manager whose items stand for
// MDI child windows (each item carries its child's window handle). Its
// captions, icons, colours and tooltips come from the tab client; clicking a
// tab activates its child, a tab's close button closes it, and dragging a
// tab reorders the strip or, when the client groups, carries it out into
// another group. The optional new-window tab stays last and sends the
// client's new-window command instead.
class CXTPTabClientWnd::CWorkspace : public CXTPTabManager
{
    friend class CXTPTabClientWnd;

public:
    CWorkspace();
    ~CWorkspace() override;

    // Tab manager.
    void Reposition() override;
    HICON GetItemIcon(const CXTPTabManagerItem* pItem) const override;
    COLORREF GetItemColor(const CXTPTabManagerItem* pItem) const override;
    CString GetItemTooltip(const CXTPTabManagerItem* pItem) const override;
    // Selecting the new-window tab selects its left neighbour instead.
    void SetSelectedItem(CXTPTabManagerItem* pItem) override;
    CXTPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL IsAllowReorder() const override;
    void SetAllowReorder(BOOL bAllowReorder) override;
    BOOL IsDrawStaticFrame() const override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    BOOL DrawParentBackground(CDC* pDC, CRect rc) override;
    CXTPMarkupContext* GetMarkupContext() const override;
    void OnItemClick(CXTPTabManagerItem* pItem) override;
    // The drag of a tab: reorders live; out of the header (grouping) it
    // carries the tab to another group.
    void ReOrder(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem) override;
    void OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton) override;
    BOOL IsMouseLocked() const override;

    // The window the strip is drawn in: the strip window itself, or the MDI client.
    virtual CWnd* GetStripWindow() const;

    CXTPTabClientWnd* GetTabClient() const { return m_pTabClientWnd; }
    // The new-window tab sends the new-window command; another tab
    // activates its child and gives it the focus.
    void ActivateItem(CXTPTabManagerItem* pItem);
    // A tab for an MDI child (null for other windows) at the client's new-tab position.
    CXTPTabManagerItem* AddWindowItem(HWND hWnd);
    CXTPTabManagerItem* FindItem(HWND hWnd) const;
    CXTPTabManagerItem* GetNewWindowItem() const { return m_pNewWindowItem; }
    // The tabs apart from the new-window tab.
    int GetDocumentCount() const { return GetItemCount() - (m_pNewWindowItem != nullptr ? 1 : 0); }
    // Creates the new-window tab when there is none.
    void AddNewWindowItem();
    // Takes the item out, keeping it alive for AttachItem; its own colour.
    COLORREF DetachItem(CXTPTabManagerItem* pItem);
    // Puts a detached item in before the new-window tab (at the end without
    // one), with its colour; takes over the reference DetachItem kept.
    void AttachItem(CXTPTabManagerItem* pItem, COLORREF clrItem);

    CXTPTabClientWnd* m_pTabClientWnd = nullptr;
    double m_dSize; // share along the grouping direction
    CRect m_rcSplitter; // the bar after this group (empty for the last)
    CRect m_rcWorkspace; // the group's area in the tab window
    CXTPTabManagerItem* m_pNewWindowItem = nullptr;
};
