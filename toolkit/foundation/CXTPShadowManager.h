#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CList.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"

// Drop shadows right of and below popup windows: small borderless windows
// beside the popup, layered with a per-pixel alpha ramp where the system
// has UpdateLayeredWindow and blends layered windows on screen (else solid
// grey strips). Each shadow window follows its popup's visibility and
// destruction through the hook manager and holds a reference on the manager.
class CXTPShadowManager : public CXTPCmdTarget
{
public:
    enum { xtpShadowRight = 0, xtpShadowBottom = 1, xtpShadowCorner = 2 };
    // Flag bits.
    enum { xtpShadowAlwaysShow = 1, xtpShadowExcludeRect = 2 };

    class CShadowWnd : public CWnd, public CXTPHookManagerHookAble
    {
    public:
        explicit CShadowWnd(CXTPShadowManager* pManager);
        ~CShadowWnd() override;

        BOOL Create(int nKind, CRect rcOwner);
        void ExcludeRect(CRect rcScreen);
        // The layered picture of a shadow of that size, top row first,
        // pixels 0xAARRGGBB with the colour scaled as its alpha ramp says.
        std::vector<DWORD> BuildAlphaImage(CSize size) const;
        static std::vector<DWORD> BuildAlphaImage(int nKind, CSize size, COLORREF clrShadow, BOOL bHalfDark);

        int BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

        int m_nKind = xtpShadowRight;
        BOOL m_bRegionSet = FALSE;
        CWnd* m_pOwner = nullptr;
        int m_nGroupKey = 0;
        BOOL m_bControlShadow = FALSE;
        CXTPShadowManager* m_pManager;

    protected:
        afx_msg void OnSize(UINT nType, int cx, int cy);
        afx_msg void OnPaint();
        DECLARE_MESSAGE_MAP()

    private:
        void UpdateLayered(CSize size);
    };

    using CShadowList = CList<CShadowWnd*, CShadowWnd*>;
    using PFNUPDATELAYEREDWINDOW = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                 DWORD);

    // Asks whether layered windows blend with what lies below them.
    using PFNLAYEREDBLENDQUERY = BOOL (*)();

    CXTPShadowManager();
    ~CXTPShadowManager() override;

    // The system's answer: only under desktop composition. Without it (as
    // under Wine on a bare X server) per-pixel alpha is not blended and an
    // alpha ramp would show as an opaque black block.
    static BOOL LayeredWindowsBlend();
    // Replaces the query for managers made afterwards; null restores the
    // system's. A seam for tests.
    static void SetLayeredBlendQuery(PFNLAYEREDBLENDQUERY pfnQuery);

    void SetShadow(CWnd* pPopup, CRect rcExclude = CRect(0, 0, 0, 0), int nGroupKey = 0);
    void SetControlShadow(CRect rcControl, CWnd* pOwner);
    void RemoveShadows(CWnd* pPopup);
    void OffsetShadows(CWnd* pPopup, CSize szDelta);
    CShadowWnd* CreateShadow(int nKind, CRect rcOwner, CRect rcExclude, CWnd* pOwner, BOOL bControlShadow,
                             int nGroupKey);
    void DestroyShadow(CShadowWnd* pShadow);

    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    COLORREF GetShadowColor() const { return m_clrShadow; }
    void SetShadowColor(COLORREF clr) { m_clrShadow = clr; }
    BOOL IsAlphaShadow() const { return m_bAlphaShadow; }
    const CShadowList& GetShadows() const { return *m_pShadows; }
    // The strip thickness: 4 with alpha shadows, 2 without.
    int GetShadowSize() const { return m_bAlphaShadow ? 4 : 2; }

    BOOL m_bUseSaveBits = TRUE;

private:
    void AdjustShadow(CShadowWnd* pShadow);

    PFNUPDATELAYEREDWINDOW m_pfnUpdateLayeredWindow = nullptr;
    CShadowList* m_pShadows;
    BOOL m_bAlphaShadow = FALSE;
    DWORD m_dwFlags = 0;
    COLORREF m_clrShadow = 0;
};
