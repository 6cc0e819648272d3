#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CToolTipCtrl.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"

class CDC;
class CWnd;
class CXTPImageManager;

// What a tool carries besides its text when the context shows titles or
// images: passed in the lParam of a 64-byte TOOLINFOW. Description and title
// are heap copies (malloc) that the context frees.
struct DAV_TOOLINFO_EXTRA
{
    LPWSTR lpszDescription;
    LPWSTR lpszTitle;
    CXTPImageManager* pImageManager;
    RECT rcPlacement; // client coordinates of the tool's window; empty = none
};

// The tooltips of one toolkit window. The window passes every message it
// receives to FilterToolTipMessage; the context asks the window which tool
// lies under the cursor (its tool hit test), makes the tooltip window on the
// first mouse message and feeds it tools, titles, images and settings
// through the tooltip control's messages. Styles 0 and 1 use the system
// tooltip control, the others the toolkit's owner-drawn window
// (CXTPToolTipContextToolTip), which answers the same messages.
//
// Texts a hit test puts into the record (lpszText, unless it is
// LPSTR_TEXTCALLBACK or a string id) are heap copies (malloc); the context
// frees them after each message.
class CXTPToolTipContext : public CXTPCmdTarget
{
public:
    enum {
        xtpToolTipStandard = 0,
        xtpToolTipBalloon,
        xtpToolTipOwnerDrawn,
        xtpToolTipRTF,
        xtpToolTipLuna,
        xtpToolTipOffice,
        xtpToolTipHTML,
        xtpToolTipMarkup,
        xtpToolTipOffice2013
    };
    // The toolkit's bits in the tooltip window style.
    enum {
        xtpToolTipLightBorder = 0x1000,
        xtpToolTipNoShadow = 0x2000,
        xtpToolTipOfficeLook = 0x4000,
        xtpToolTipOffice2013Look = 0x8000
    };
    // A tool flag: shown even while the owner's application is inactive.
    static constexpr UINT kToolAlwaysShow = 0x40000000;
    // A child window answering 1 lets the tooltips see its parent instead.
    static constexpr UINT kMsgTransparentChild = 0x2A48;
    // The icon (CXTPImageManagerIcon*, lParam) an owner-drawn tip shows.
    static constexpr UINT kMsgSetImage = 0x2A49;

    // The system tooltip control, which also applies the transparent-child
    // rule when asked for the window under a point.
    class CStandardToolTip : public CToolTipCtrl
    {
    public:
        CStandardToolTip() = default;

    protected:
        afx_msg LRESULT OnWindowFromPoint(WPARAM wParam, LPARAM lParam);
        DECLARE_MESSAGE_MAP()
    };

    // The owner-drawn kinds beside the plain one (each in its own file).
    class CRichEditToolTip;
    class CLunaToolTip;
    class COfficeToolTip;
    class CHTMLToolTip;
    class CMarkupToolTip;
    class COffice2013ToolTip;

    CXTPToolTipContext();
    ~CXTPToolTipContext() override;

    virtual CWnd* CreateToolTip(CWnd* pParent);
    // The tool under a point of the owner's client area, or -1.
    virtual INT_PTR HitTestTool(CWnd* pOwner, CPoint point, TOOLINFOW* pToolInfo);

    void FilterToolTipMessage(CWnd* pOwner, UINT message, WPARAM wParam, LPARAM lParam);
    void CancelToolTips();

    int GetStyle() const { return m_nStyle; }
    void SetStyle(int nStyle);
    DWORD GetToolTipStyle() const { return m_dwToolTipStyle; }
    void ModifyToolTipStyle(DWORD dwRemove, DWORD dwAdd);
    BOOL IsBalloonStyleSupported() const { return m_dwComCtlVersion > 0x5004F; }

    void ShowTitleAndDescription(BOOL bShowTitle, int nTitleIcon = TTI_INFO);
    void ShowImage(BOOL bShowImages, int nIconIdOffset = 0, int nIconWidth = 1);
    BOOL IsShowTitleAndDescription() const { return m_bShowTitle; }
    BOOL IsShowImage() const { return m_bShowImages; }
    void SetScaleIcons(BOOL bScale) { m_bScaleIcons = bScale; }
    BOOL IsScaleIcons() const { return m_bScaleIcons; }
    void SetMaxTipWidth(int nWidth) { m_nMaxTipWidth = nWidth; }
    // The maximum width (-1: the screen width).
    int GetMaxTipWidth() const { return m_nMaxTipWidth; }
    void SetMargin(const RECT& rcMargin) { m_rcMargin = rcMargin; }
    CRect GetMargin() const { return m_rcMargin; }
    // TTDT_INITIAL, TTDT_RESHOW or TTDT_AUTOPOP; -1 keeps the window's own.
    void SetDelayTime(DWORD dwDuration, int nTime);
    void SetTipBkColor(COLORREF clr) { m_clrBack = clr; }
    void SetTipTextColor(COLORREF clr) { m_clrText = clr; }
    COLORREF GetTipBackColor() const;
    COLORREF GetTipTextColor() const;
    void SetStripEllipsis(BOOL bStrip) { m_bStripEllipsis = bStrip; }
    CFont* GetFont() const;
    CFont* GetBoldFont() const;
    CWnd* GetToolTip() const { return m_pToolTip; }

    // The context's background: a fill and a 3-D frame; sets the text colour.
    void DrawBackground(CDC* pDC, CRect rc);

    // Fill a tool record: window, id, rectangle and a heap copy of the text
    // (records of 56 bytes or more); the extended form also the title and
    // description (both or neither) and the image manager.
    static void FillInToolInfo(TOOLINFOW* pToolInfo, HWND hWndOwner, CRect rc, UINT_PTR nId, LPCWSTR lpszText);
    static void FillInToolInfoEx(TOOLINFOW* pToolInfo, HWND hWndOwner, CRect rc, UINT_PTR nId, LPCWSTR lpszText,
                                 LPCWSTR lpszTitle, LPCWSTR lpszDescription, CXTPImageManager* pImageManager);
    // Drops a trailing "..." of a text of four or more characters.
    static void StripEllipsis(LPWSTR lpsz);

protected:
    void DestroyToolTip();
    void SetUpToolTip();
    void RelayEvent(const MSG& msg);

    BOOL m_bShowTitle = FALSE;
    BOOL m_bShowImages = FALSE;
    int m_nIconWidth = 1;
    int m_nIconIdOffset = 0;
    BOOL m_bScaleIcons = TRUE;
    int m_nStyle = xtpToolTipStandard;
    DWORD m_dwComCtlVersion;
    int m_nTitleIcon = TTI_INFO;
    int m_nMaxTipWidth;
    DWORD m_dwToolTipStyle = TTS_NOPREFIX;
    CRect m_rcMargin;
    int m_nInitialDelay = -1;
    int m_nReshowDelay = -1;
    int m_nAutoPopDelay = -1;
    CWnd* m_pToolTip = nullptr;
    TOOLINFOW m_lastInfo = {};
    COLORREF m_clrBack = COLORREF(-1);
    COLORREF m_clrText = COLORREF(-1);
    BOOL m_bStripEllipsis = TRUE;
    CXTPFont m_fntNormal;
    CXTPFont m_fntBold;
};
