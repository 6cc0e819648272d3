#pragma once
#include "toolkit/propertygrid/CXTPColorSelectorCtrl.h"

class CXTPShadowManager;

// A colour selector in a top-level popup below (or, at the bottom of the
// work area, above) an anchor rectangle, owned by the window that opened
// it. It closes when a choice ends, when it loses the focus or activation
// and on a click outside it; the owner hears 0x272A when it opens and
// 0x272B when its window goes (wParam the current colour, lParam the owner
// data). In mode 1 the object deletes itself after its window is gone.
class CXTPColorPopup : public CXTPColorSelectorCtrl
{
    DECLARE_DYNAMIC(CXTPColorPopup)
public:
    enum { xtpPopupKeep = 0, xtpPopupSelfDelete = 1 };

    explicit CXTPColorPopup(int nMode = xtpPopupKeep, LPARAM lOwnerData = 0);
    ~CXTPColorPopup() override;

    // rcAnchor in screen coordinates. On failure a self-deleting popup is gone.
    BOOL Create(CRect rcAnchor, CWnd* pOwner, DWORD dwStyle, COLORREF clrCurrent,
                COLORREF clrDefault = 0xFF000000) override;
    void EndSelection(int nIndex) override;
    using CXTPColorSelectorCtrl::EndSelection;

    BOOL IsClosing() const { return m_bClosing; }
    CXTPShadowManager* GetShadowManager() const { return m_pShadowManager; }

    int m_nMode;
    BOOL m_bShadow = TRUE;

protected:
    void PostNcDestroy() override;
    void NotifyOwner(UINT nMessage);
    BOOL IsFlatPopup() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

    CRect m_rcAnchor;
    BOOL m_bClosing = TRUE;
    LPARAM m_lOwnerData;
    CXTPShadowManager* m_pShadowManager;
    BOOL* m_pbDestroyed = nullptr;
};
