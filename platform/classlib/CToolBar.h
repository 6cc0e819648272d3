#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CControlBar.h"

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCEW(241)
#endif

// A bar of command buttons over the system's toolbar control. Its buttons
// come from a toolbar resource (RT_TOOLBAR: WORD version 1, WORD button
// width, WORD button height, WORD item count, then that many WORD command
// ids, 0 for a separator) and the bitmap of the same name, one image per
// non-zero id. The idle update enables and checks the buttons through the
// command routing. With CBRS_TOOLTIPS the buttons show tooltips, whose
// texts the bar's parent gives (TTN_NEEDTEXT, by command id).
class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // Buttons and images from the toolbar resource and its bitmap; FALSE
    // when either is missing or the toolbar resource is malformed.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEW(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
    BOOL SetBitmap(HBITMAP hbmImageWell);

    // Button size includes the 7 by 6 pixel frame around the image.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // One button per id, ID_SEPARATOR for a separator; images in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // TBSTATE_ bits of a button.
    UINT GetButtonState(int nIndex) const;
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The same through any command target, such as the dialog of a bar
    // that lives in a dialog.
    void UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // The button at an index; FALSE without a window or such a button.
    BOOL GetButton(int nIndex, TBBUTTON& button) const;

    CSize m_sizeButton = CSize(23, 22);
    CSize m_sizeImage = CSize(16, 15);
    HBITMAP m_hbmImageWell = nullptr;
};
