#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"
#include "toolkit/foundation/IXTPFrameShadowManagerEvents.h"
#include "toolkit/foundation/IXTPPaintManagerEvents.h"

class CDC;
class CWnd;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPFramePainter;
class CXTPFrameShadow;
class CXTPPaintManager;

// Skins a frame window's non-client area (border, caption, caption
// buttons) with the frame paint manager of the command bars' theme: it
// subclasses the frame through the hook manager and answers the
// non-client messages itself. Without desktop composition the frame gets
// the theme's window region; with it the frame is extended into the client
// area instead (a ribbon drawing the caption over the glass). Attached by
// EnableFrameTheme, detached by DisableFrameTheme or the command bars.
class CXTPCommandBarsFrameHook : public CXTPHookManagerHookAble,
                                 public IXTPPaintManagerEvents,
                                 public IXTPFrameShadowManagerEvents
{
public:
    static constexpr UINT_PTR kHoverTimer = 44209; // clears the hot caption button
    static constexpr UINT kHoverDelay = 50;
    static constexpr UINT_PTR kRefreshTimer = 44241; // re-lays the frame out after menus appear
    static constexpr UINT kRefreshDelay = 100;

    // Registered messages: sent to the frame on attach and detach; answered
    // with 1 while hooked; answered with the hook.
    static UINT WM_SKINFRAMEWORK_UPDATESTATE();
    static UINT WM_SKINFRAMEWORK_QUERYSTATE();
    static UINT WM_GETFRAMEHOOK();

    CXTPCommandBarsFrameHook();
    ~CXTPCommandBarsFrameHook() override;
    CXTPCommandBarsFrameHook(const CXTPCommandBarsFrameHook&) = delete;
    CXTPCommandBarsFrameHook& operator=(const CXTPCommandBarsFrameHook&) = delete;

    // Hooks the command bars' site frame; null detaches.
    void EnableFrameTheme(CXTPCommandBars* pCommandBars);
    void DisableFrameTheme();

    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    CWnd* GetSite() const { return m_pSite; }
    HWND GetSiteHwnd() const { return m_hwndSite; }
    BOOL IsHooked() const { return m_bHooked; }
    // Drawn as the active frame.
    BOOL IsFrameActive() const { return m_bActive; }
    // Desktop composition is on and used for this frame.
    BOOL IsDwmEnabled() const { return m_bDwmEnabled; }
    // The hook draws the caption itself (no ribbon draws it).
    BOOL IsCaptionVisible() const { return m_pRibbonBar == nullptr; }
    CXTPCommandBar* GetRibbonBar() const { return m_pRibbonBar; }
    CXTPFrameShadow* GetFrameShadow() const { return m_pShadow; }

    CXTPFramePainter* GetFramePaintManager() const;
    CRect CalcFrameBorder() const;
    int GetCaptionHeight() const;
    // The frame draws the status bar (id 59393) in its border; its height in pnHeight.
    BOOL HasStatusBar(int* pnHeight) const;
    DWORD GetFrameStyle() const;
    DWORD GetFrameExStyle() const;
    BOOL IsMDIMaximizedChild() const;
    void DrawRibbonCaption(CDC* pDC);
    // The ribbon painter's overlay on the frame, when a ribbon bar captions it.
    void DrawFrameOverlay(CDC* pDC);

    // The caption buttons in their order: close, restore, maximize, minimize.
    int GetCaptionButtonCount() const { return static_cast<int>(m_arrCaptionButtons.GetSize()); }
    CXTPControl* GetCaptionButton(int nIndex) const;
    CXTPControl* GetHotButton() const { return m_pHotButton; }
    CXTPControl* GetPressedButton() const { return m_pPressedButton; }
    // The visible caption button under a point in window coordinates.
    CXTPControl* HitTestCaptionButton(CPoint ptWindow) const;
    static UINT GetButtonHitCode(CXTPControl* pButton);
    static UINT GetButtonSysCommand(CXTPControl* pButton);

    // Window region, caption buttons and drawing of the non-client area.
    void UpdateFrameRegion();
    void LayoutCaptionButtons();
    void RedrawFrame();
    void RepositionFrame();

    int BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    void OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager) override;
    void OnShadowEnabled(CXTPFrameShadowManager* pManager, HWND hWndFrame, CXTPFrameShadow* pShadow) override;
    void OnShadowDisabled(CXTPFrameShadowManager* pManager, HWND hWndFrame, CXTPFrameShadow* pShadow) override;
    void OnStateChanged(CXTPFrameShadowManager* pManager, DWORD dwOldState, DWORD dwNewState) override;

protected:
    class CControlCaptionButton;
    class CStyleSink;

    LRESULT Default(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void OnNcCalcSize(BOOL bCalcValidRects, LPARAM lParam);
    LRESULT OnNcHitTest(CPoint ptScreen);
    void OnNcPaint();
    // Region, caption buttons and drawing after the frame changed.
    void RefreshFrame();
    void TrackCaptionButton(CXTPControl* pButton);
    void SetHotButton(CXTPControl* pButton);
    void UpdateCaptionButtonStates();
    void OnStyleLoaded();
    void OnObjectReorder();
    void ApplyDwmFrame();
    // Whether the frame draws on glass now; virtual so a frame can be tried both ways.
    virtual BOOL ReadComposition() const;
    static void CALLBACK WinEventProc(HWINEVENTHOOK hHook, DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild,
                                      DWORD dwThread, DWORD dwTime);

    HWND m_hwndSite = nullptr;
    CWnd* m_pSite = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPCommandBar* m_pRibbonBar = nullptr;
    CXTPPaintManager* m_pFallbackPaintManager = nullptr;
    CArray<CXTPControl*, CXTPControl*> m_arrCaptionButtons;
    CXTPControl* m_pHotButton = nullptr;
    CXTPControl* m_pPressedButton = nullptr;
    CSize m_szFrameLast;
    BOOL m_bActive = TRUE;
    BOOL m_bDwmEnabled = FALSE;
    BOOL m_bHooked = FALSE;
    BOOL m_bDestroying = FALSE;
    BOOL m_bPendingRefresh = FALSE;
    int m_nInUpdate = 0;
    int m_nInRegion = 0;
    // The system's paint of the frame while the hook repositions it, which
    // the hook draws itself right after.
    int m_nSkipNcPaint = 0;
    CXTPFrameShadow* m_pShadow = nullptr;
    CStyleSink* m_pStyleSink = nullptr;
};
