#pragma once
#include <windows.h>
#include "platform/classlib/CListBox.h"
#include "platform/classlib/CRect.h"

class CXTPPropertyGridItem;

// The drop-down list of an item's constraints: a fresh owner-drawn list
// box for every opening, made a top-most popup under (or above) the row,
// destroyed when it loses the focus. Enter, F4, Alt+Up/Down and a click
// inside commit the selected entry; Escape and a click outside cancel.
class CXTPPropertyGridInplaceList : public CListBox
{
    DECLARE_DYNAMIC(CXTPPropertyGridInplaceList)
public:
    CXTPPropertyGridInplaceList() = default;
    ~CXTPPropertyGridInplaceList() override;

    virtual void OpenForItem(CXTPPropertyGridItem* pItem, const CRect& rcRow);
    virtual void CloseList();
    virtual void CancelList();
    virtual void CommitSelection();

    CXTPPropertyGridItem* GetItem() const { return m_pItem; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;
    // Moves the focus to the owner (or the parent), which closes the list.
    void GiveFocusAway();
    void DestroyList();

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnNcPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CXTPPropertyGridItem* m_pItem = nullptr;
    BOOL m_bDestroying = FALSE;
};
