#pragma once
#include <windows.h>
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CRect.h"

class CXTPPropertyGrid;
class CXTPPropertyGridItem;

// The one edit that shows the selected item's value. This is the least the
// item tree needs (show over an item, step through constraints, detach);
// masking, auto-completion and the full key handling come with the
// in-place edit issue.
class CXTPPropertyGridInplaceEdit : public CEdit
{
    DECLARE_DYNAMIC(CXTPPropertyGridInplaceEdit)
public:
    CXTPPropertyGridInplaceEdit() = default;
    ~CXTPPropertyGridInplaceEdit() override;

    // Creates the window on first use (a child of pParent), then shows the
    // item's value over rc.
    void ShowOverItem(CWnd* pParent, CXTPPropertyGridItem* pItem, const CRect& rc);
    void HideEdit();
    void DetachItem() { m_pItem = nullptr; }
    // Moves the text to the constraint after (or before) the one it names;
    // wraps at the ends when bWrap. FALSE when nothing changed.
    BOOL StepConstraint(BOOL bForward, BOOL bWrap);

    CXTPPropertyGridItem* GetItem() const { return m_pItem; }
    BOOL IsCancelled() const { return m_bCancel; }
    BOOL HasEditFocus() const { return m_bEditFocused; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CXTPPropertyGridItem* m_pItem = nullptr;
    BOOL m_bCancel = FALSE;
    BOOL m_bEditFocused = FALSE;
};
