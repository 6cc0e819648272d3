#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"
#include "toolkit/foundation/CXTPObservable.h"
#include "toolkit/foundation/IXTPFrameShadowManagerEvents.h"

class CXTPFrameShadow;
class CXTPRecursiveSpinLock;

// Gives top-level frames a soft shadow all around (CXTPFrameShadow, a
// layered window just below each frame). One per process: it keeps the
// frame -> shadow map, the default shadow parameters, a state that can hide
// the shadows or make them click-through (in remote sessions for one), one
// thread hook (WH_CALLWNDPROCRET, through the hook manager) per thread that
// has shadowed frames, a hidden window listening for session connect and
// disconnect events, and its observers. The map, the enabling and the
// updates are guarded by a recursive lock, so calls that come back on the
// same thread do not block.
class CXTPFrameShadowManager : public CXTPCmdTarget,
                               public CXTPObservable<CXTPFrameShadowManager, IXTPFrameShadowManagerEvents>
{
public:
    // Flags.
    enum {
        xtpFlagDisableShadows = 0x01,
        xtpFlagInvisible = 0x02,
        xtpFlagNotResizable = 0x04,
        xtpFlagRemoteInvisibleNotResizable = 0x08,
        xtpFlagRemoteInvisible = 0x10,
    };
    // State bits.
    enum { xtpStateDisabled = 0x01, xtpStateInvisible = 0x02, xtpStateNotResizable = 0x04 };

    // Counts the shadows of one thread and relays its windows' messages.
    class CFrameShadowHook : public CXTPHookManagerHookAble
    {
    public:
        explicit CFrameShadowHook(CXTPFrameShadowManager* pManager) : m_pManager(pManager) { m_bDeleteOnRemove = TRUE; }
        int BeforeWindowProc(HWND hWnd, UINT nCode, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

        CXTPFrameShadowManager* m_pManager;
        int m_nShadowCount = 1;
    };

    // The hidden window that hears of session connects and disconnects.
    class CWtsEventListener : public CWnd
    {
    public:
        explicit CWtsEventListener(CXTPFrameShadowManager* pManager);
        ~CWtsEventListener() override;
        // Creates the window once and registers it for this session's events.
        void Start();
        void Stop();
        BOOL IsRegistered() const { return m_bRegistered; }

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

        using PFNREGISTER = BOOL(WINAPI*)(HWND, DWORD);
        using PFNUNREGISTER = BOOL(WINAPI*)(HWND);

        CXTPFrameShadowManager* m_pManager;
        HMODULE m_hWtsApi = nullptr;
        PFNREGISTER m_pfnRegister = nullptr;
        PFNUNREGISTER m_pfnUnregister = nullptr;
        BOOL m_bRegistered = FALSE;
    };

    CXTPFrameShadowManager();
    ~CXTPFrameShadowManager() override;

    // Null when layered windows are missing, shadows are disabled or the
    // window cannot be made; an existing shadow is returned unchanged.
    // Colour -1, size 0, inset 0, an offset with no positive part and
    // transparency 0 take the manager's defaults.
    CXTPFrameShadow* EnableShadow(CWnd* pFrame, COLORREF clr = COLORREF(-1), int nSize = 0, int nInset = 0,
                                  CPoint ptOffset = CPoint(0, 0), BYTE nTransparency = 0);
    void DisableShadow(CWnd* pFrame);
    void DisableShadow(HWND hWndFrame);
    CXTPFrameShadow* GetShadow(CWnd* pFrame);
    CXTPFrameShadow* FindShadow(HWND hWndFrame);

    void SetFlags(DWORD dwFlags);
    DWORD GetFlags() const { return m_dwFlags; }
    DWORD GetState() const { return m_dwState; }
    void SetRemoteSession(BOOL bRemote, BOOL bUpdate);
    BOOL IsRemoteSession() const { return m_bRemoteSession; }
    void UpdateShadows(BOOL bRedraw);

    void SetDefaultShadow(COLORREF clr, int nSize, int nInset, CPoint ptOffset, BYTE nTransparency);

    // Every message a window of a counted thread has processed.
    void OnFrameMessage(const CWPRETSTRUCT* pMessage);

    // The number of shadows whose windows belong to a thread (0: no hook).
    int GetThreadShadowCount(DWORD dwThreadId) const;
    INT_PTR GetShadowCount() const { return m_mapShadows.GetCount(); }
    CWtsEventListener* GetSessionListener() const { return m_pListener; }

    static BOOL IsLayeredWindowSupported();
    // UpdateLayeredWindow with ULW_ALPHA; FALSE without it.
    static BOOL UpdateLayered(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                              BLENDFUNCTION* pBlend);

protected:
    void ApplyState(DWORD dwState);
    DWORD ComputeState() const;
    void CountShadow(HWND hWndShadow, int nDelta);

    DWORD m_dwFlags = xtpFlagRemoteInvisibleNotResizable;
    DWORD m_dwState = 0;
    BOOL m_bRemoteSession;
    CWtsEventListener* m_pListener;
    CMap<HWND, HWND, CXTPFrameShadow*, CXTPFrameShadow*> m_mapShadows;
    int m_nDefaultSize = 0;
    int m_nDefaultInset = 0;
    CPoint m_ptDefaultOffset;
    COLORREF m_clrDefault = 0;
    BYTE m_nDefaultTransparency = 0;
    CXTPRecursiveSpinLock* m_pLock;
    CMap<DWORD, DWORD, CFrameShadowHook*, CFrameShadowHook*> m_mapThreadHooks;
    BOOL m_bUpdating = FALSE;
};

// The process's frame shadow manager, made on first use.
CXTPFrameShadowManager* DAVGetFrameShadowManager();
