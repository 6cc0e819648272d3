#pragma once
#include <windows.h>

#include "platform/classlib/CButton.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CImageList.h"
#include "platform/classlib/CPalette.h"
#include "platform/classlib/CToolTipCtrl.h"

class CDC;

// An owner-drawn push button that shows a picture from its own three-image
// list (0 normal, 1 grey, 2 disabled) with an optional caption, a tooltip
// from its window text ("caption\ntip"), and an optional track look: flat,
// the grey picture and no frame until the mouse is over it.
//
// LoadBitmap reads a bitmap resource as a device-independent bitmap (40-byte
// or larger header, colour table, pixels). Bitmaps of 8 or fewer bits per
// pixel get a palette from their colour table, and their grey picture maps
// each table entry by luminance to one of four greys (the mask colour
// stays); deeper bitmaps get no palette and a grey picture equal to the
// normal one. A bitmap whose header, colour table or pixels do not fit its
// data is refused and the old pictures stay.
class COXBitmapButton : public CButton
{
public:
    // Posted to itself when it lost the capture: look at the cursor again.
    enum { WM_RECHECK_HOVER = 0x80D5 };

    COXBitmapButton();
    ~COXBitmapButton() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual BOOL SizeToContent();
    virtual CSize GetFitSize();
    virtual void SelectPalette(CDC* pDC);
    virtual void DrawButton(CDC* pDC, UINT nState, const CRect& rcButton);
    virtual void DrawImage(CDC* pDC, UINT nState, const CRect& rcImage);
    virtual void DrawText(CDC* pDC, UINT nState, const CRect& rcText, const CString& strCaption);
    virtual void DrawFocusRect(CDC* pDC, UINT nState, const CRect& rcButton, const CRect& rcImage);
    virtual void RestorePalette(CDC* pDC);

    // clrMask: the transparent colour, or CLR_NONE for none.
    BOOL LoadBitmap(UINT nIDResource, BOOL bResize = TRUE, COLORREF clrMask = CLR_NONE);
    // The same from a packed device-independent bitmap in memory.
    BOOL LoadBitmapFromDib(const void* pDib, DWORD cbDib, BOOL bResize = TRUE, COLORREF clrMask = CLR_NONE);
    BOOL SetToolTip(BOOL bOn);
    // Text or a string resource number below 0x10000.
    void SetToolTipText(LPCTSTR lpszText);
    BOOL SetTrackLook(BOOL bTrackLook);

    // The caption (before the first newline) and the tip (after it).
    CString GetCaption() const;
    CString GetTipText() const;
    // The state DrawItem draws with: the disabled bit replaced by the
    // button's own enabled state.
    UINT EffectiveState(UINT nItemState) const;
    // Which image DrawImage shows for a state.
    int ImageIndexFor(UINT nState) const;

    int m_bFlat = 0;
    HWND m_hAnimation = nullptr;
    int m_bAnimationPlaying = 0;
    CImageList m_images;
    CPalette m_palette;
    COLORREF m_clrText = RGB(0, 0, 0);
    CFont m_font;
    CToolTipCtrl m_tooltip;
    int m_bTrackLook = 0;
    int m_bMouseOver = 0;
    int m_bPressed = 0;
    int m_bTransparent = 0;
    CImageList m_background;
    int m_bBackgroundCached = 0;
    HCURSOR m_hCursor = nullptr;
    HCURSOR m_hDisabledCursor = nullptr;
    int m_bPseudoDisabled = 0;
    int m_bPseudoEnabled = 1;
    COLORREF m_clrBackground;
    int m_bFrameless = 0;

    static constexpr SIZE kImageMargin = {-3, -3};
    static constexpr SIZE kTextMargin = {-5, -4};
    static constexpr SIZE kFocusInset = {-3, -3};
    static constexpr SIZE kPushedOffset = {1, 1};
    static SIZE s_focusEllipse;

protected:
    CSize ImageSize() const;
    CSize CaptionSize(CDC* pDC);
    void Layout(CDC* pDC, const CRect& rcButton, CRect& rcImage, CRect& rcText);
    void UpdateFont();
    void TrackMouse(CPoint ptScreen);
    void CaptureBackground();
    void ReshowForBackground();
    void CloseAnimation();
    void UpdateTool();

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT OnRecheckHover(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    HPALETTE m_hOldPalette = nullptr;
    LOGFONTW m_lfCaption = {};
};
