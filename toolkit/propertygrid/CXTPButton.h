#pragma once
#include <windows.h>

#include "platform/classlib/CButton.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTargetProvider.h"

class CDC;
class CXTPButtonTheme;
class CXTPImageManagerIcon;
class CXTPImageManagerIconImage;
class CXTPToolTipContext;

// The toolkit's button: a system button (clicks, keys, check and radio
// logic, dialog navigation stay the system's) that paints every kind itself
// through an exchangeable theme, with an image beside the caption, hot
// tracking, a flat look, drop-down and split push buttons that tell their
// parent (WM_COMMAND, code 7), double-buffered painting and a tooltip.
// While the system changes the state or the text of a visible button its
// WS_VISIBLE bit is taken off, so that only the theme paints the face.
class CXTPButton : public CButton
{
    DECLARE_DYNAMIC(CXTPButton)
public:
    // Pushed states.
    enum { xtpPushUp = 0, xtpPushDown = 1, xtpPushDropDown = 2 };
    // Drop-down styles.
    enum {
        xtpDropDownNone = 0,
        xtpDropDownArrow = 1,
        xtpDropDownArrowRight = 2,
        xtpDropDownSplit = 3,
        xtpDropDownNoArrow = 4
    };
    // Image-text relations.
    enum {
        xtpImageOverlay = 0,
        xtpImageAboveText = 1,
        xtpImageBelowText = 2,
        xtpImageBeforeText = 3,
        xtpImageAfterText = 4
    };
    // The notification code of a drop-down click.
    static constexpr UINT kDropDownCode = 7;

    CXTPButton();
    ~CXTPButton() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    virtual int GetPressedState() const;
    virtual BOOL IsHot() const;
    virtual int GetCheckState() const;
    virtual DWORD GetCaptionAlignment() const;
    virtual DWORD GetImagePlacement() const;
    virtual CSize GetImageExtent() const;
    virtual BOOL IsDpiImageScalingEnabled() const;
    virtual void EnableDpiImageScaling(BOOL bEnable);
    virtual void PaintImage(CDC* pDC, const CRect& rc);
    virtual void SetTheme(CXTPButtonTheme* pTheme);
    virtual BOOL SetTheme(int nTheme);
    virtual CRect GetFaceRect() const;
    // The images are copied; the hot one only when it is not empty.
    virtual BOOL AssignIcon(CSize size, const CXTPImageManagerIconImage& imgNormal,
                            const CXTPImageManagerIconImage& imgHot, BOOL bRedraw = TRUE);
    // Icon resources loaded at the size; a null hot name means none.
    virtual BOOL AssignIcon(CSize size, LPCTSTR lpszNormal, LPCTSTR lpszHot, BOOL bRedraw = TRUE);
    // Numeric icon resources (low 16 bits); a hot id of 0 means none.
    virtual BOOL AssignIcon(CSize size, UINT nNormalID, UINT nHotID, BOOL bRedraw = TRUE);
    // The handles pass to the button, which destroys them.
    virtual BOOL AssignIcon(CSize size, HICON hNormal, HICON hHot, BOOL bRedraw = TRUE);
    virtual BOOL AssignBitmap(CSize size, UINT nBitmapID, BOOL bRedraw = TRUE);
    virtual CString GetCaptionText() const;
    virtual COLORREF GetOwnTextColor() const;
    virtual COLORREF GetFaceColor() const;
    virtual void OnCaptionChanged();
    virtual void NotifyDropDown();
    virtual void PaintInto(CDC* pDC);
    virtual void RefreshMetrics();
    virtual void DrawThroughTheme(CDC* pDC);

    // Kinds the system keeps checked get BM_SETCHECK; push-like ones keep it here.
    void SetChecked(int nState);
    CSize GetGlyphSize(BOOL bCheckBox) const;
    BOOL IsPushLike() const;
    // The BS_ type of the style (low four bits).
    UINT GetButtonKind() const { return GetStyle() & 0x0F; }
    void RunDropDown();

    CXTPButtonTheme* GetTheme() const { return m_pTheme; }
    CXTPImageManagerIcon* GetIcon() const { return m_pImage; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

    void SetHot(BOOL bHot) { m_bHot = bHot; }
    BOOL IsFlatStyle() const { return m_bFlat; }
    void SetFlatStyle(BOOL bFlat) { m_bFlat = bFlat; }
    BOOL GetUseVisualStyle() const { return m_bUseVisualStyle; }
    void SetUseVisualStyle(BOOL bUse) { m_bUseVisualStyle = bUse; }
    void SetImageAlignment(DWORD dwAlignment) { m_dwImageAlignment = dwAlignment; }
    int GetBorderGap() const { return m_nBorderGap; }
    void SetBorderGap(int nGap) { m_nBorderGap = nGap; }
    int GetDropDownStyle() const { return m_nDropDownStyle; }
    void SetDropDownStyle(int nStyle) { m_nDropDownStyle = nStyle; }
    int GetImageGap() const { return m_nImageGap; }
    void SetImageGap(int nGap) { m_nImageGap = nGap; }
    int GetTextImageRelation() const { return m_nTextImageRelation; }
    void SetTextImageRelation(int nRelation) { m_nTextImageRelation = nRelation; }
    int GetGroupBoxStyle() const { return m_nGroupBoxStyle; }
    void SetGroupBoxStyle(int nStyle) { m_nGroupBoxStyle = nStyle; }
    BOOL IsShowFocus() const { return m_bShowFocus; }
    void SetShowFocus(BOOL bShow) { m_bShowFocus = bShow; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
    const CString& GetTooltip() const { return m_strTooltip; }

protected:
    // Takes the image (or none), deletes the previous one.
    void ReplaceImage(CXTPImageManagerIcon* pImage, BOOL bRedraw);
    // Hot from a point of the client area (-1, -1 is outside).
    void TrackHot(CPoint point);
    BOOL IsDropDownKey(UINT nChar, BOOL bChar) const;
    // The system's own message with WS_VISIBLE taken off around it.
    LRESULT DefWindowProcHidden(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnGetDlgCodeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateUIState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlTheme(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Leads from the button's interfaces back to it.
    CXTPCmdTargetProvider m_xCmdTargetProvider{this};
    DECLARE_INTERFACE_MAP()

protected:
    int m_nPushedState = xtpPushUp;
    BOOL m_bHot = FALSE;
    CXTPButtonTheme* m_pTheme = nullptr;
    int m_nOwnCheck = 0;
    BOOL m_bFlat = FALSE;
    BOOL m_bUseVisualStyle = TRUE;
    DWORD m_dwImageAlignment = BS_CENTER | BS_VCENTER;
    int m_nBorderGap;
    int m_nDropDownStyle = xtpDropDownNone;
    int m_nReserved = 0;
    int m_nImageGap;
    int m_nTextImageRelation = xtpImageBeforeText;
    CXTPImageManagerIcon* m_pImage = nullptr;
    int m_nGroupBoxStyle = 0;
    BOOL m_bShowFocus = TRUE;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    CString m_strTooltip;
    BOOL m_bDpiImageScaling = FALSE;
};
