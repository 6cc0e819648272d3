#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPFramePainter.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerFont.h"

class CDC;
class CXTPCommandBarsFrameHook;
class CXTPFrameShadow;
class CXTPPaintManager;

// The base of the frame themes that skin frame windows for the command
// bars' frame hook; owned by a command-bar paint manager. It answers the
// frame metrics (border thickness, caption band, caption and button
// sizes), lays the caption buttons out and draws the caption's icon,
// buttons and text; the themes give the window region and the frame
// drawing. Everything about the frame comes in through the hook per call.
class CXTPFramePaintManager : public CXTPFramePainter
{
public:
    // Colour slots: caption background active/inactive, caption text
    // active/inactive, application title active, then the three
    // backstage-shown variants.
    enum { xtpColorCount = 8 };

    explicit CXTPFramePaintManager(CXTPPaintManager* pPaintManager);
    ~CXTPFramePaintManager() override;

    CXTPFramePaintManager(const CXTPFramePaintManager&) = delete;
    CXTPFramePaintManager& operator=(const CXTPFramePaintManager&) = delete;

    CRect GetCaptionBandRect(CXTPCommandBarsFrameHook* pHook) override;
    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    void OnCaptionButtonsPlaced(CXTPCommandBarsFrameHook* /*pHook*/) override {}
    virtual void DrawFrameIcon(CDC* pDC, CXTPCommandBarsFrameHook* pHook, CRect& rc);
    virtual void DrawCaptionButtons(CDC* pDC, CXTPCommandBarsFrameHook* pHook, CRect& rc);
    virtual void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive) = 0;
    CSize GetCaptionButtonSize(int nId, HWND hwndFrame) override;
    virtual CSize GetCaptionButtonSizeDefault() { return m_szCaptionButton; }
    virtual CRect GetCaptionButtonMargin() { return m_rcCaptionButtonMargin; }
    int GetCaptionHeight() override { return m_nCaptionHeight; }
    void RefreshMetrics() override;
    virtual void DrawCaptionText(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive);
    virtual void FillCaptionBackground(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive);
    CXTPFrameShadow* CreateFrameShadow(HWND /*hwndFrame*/) override { return nullptr; }
    void OnFrameActivate(BOOL /*bActive*/, HWND /*hwndFrame*/, CXTPFrameShadow* /*pShadow*/) override {}

    BOOL IsFrameStatusBar() const override { return m_bFrameStatusBar; }

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // The small icon a frame shows in its caption, or null.
    static HICON GetFrameSmallIcon(HWND hWnd);
    // The big icon of a frame (its own, else its class's), or null.
    static HICON GetFrameLargeIcon(HWND hWnd);
    // The window rectangle moved to (0, 0) and the client rectangle in the
    // same coordinates.
    static void GetFrameRects(HWND hWnd, CRect& rcWindow, CRect& rcClient);

    // Set when the theme draws the status bar as part of the frame.
    int m_bFrameStatusBar = 0;
    int m_bRoundedBottom = 0;
    CXTPPaintManagerFont m_fontFrameCaption;
    int m_nCaptionHeight;

protected:
    CXTPPaintManager* m_pPaintManager;

public:
    int m_bFlatFrame = 0;
    int m_bCaptionCentered = 0;
    HICON m_hFrameIcon = nullptr;
    CSize m_szFrameIcon;
    CRect m_rcIconMargin;
    CRect m_rcCaptionButtonMargin;
    CSize m_szCaptionButton;
    CSize m_szChildCaptionButton;
    CXTPPaintManagerColor m_clrFrameCaption[xtpColorCount];
};
