#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CMap.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"
#include "toolkit/foundation/CXTPRecursiveSpinLock.h"

// Lets several clients watch one window's messages (through one subclassing
// per window, clients asked from the last attached to the first) or one
// thread's Windows hook of a type. The subclassing ends with the last
// client, WM_NCDESTROY or the manager's end; a manager that subclassed
// earlier than another hands its previous procedure over to the later one
// through WM_HOOKMANAGER_SINKREMOVED instead of breaking its chain.
//
// Each manager has a window procedure and hook procedures of its own (one
// of kMaxManagers slots), as if every manager lived in a module of its own.
// A sink whose last client goes while its messages are being routed is
// taken out of the maps at once and deleted when the routing ends.
class CXTPHookManager
{
public:
    enum { kMaxManagers = 4, kHookTypes = 15 };

    class CHookSink : public CArray<CXTPHookManagerHookAble*, CXTPHookManagerHookAble*>
    {
    public:
        // Subclasses the window.
        CHookSink(CXTPHookManager* pManager, HWND hWnd);
        CHookSink(CXTPHookManager* pManager, int nHookType, HHOOK hHook, DWORD dwThreadId);
        ~CHookSink() override;

        // TRUE when a client handled the message (lResult is its result).
        BOOL RouteBefore(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);
        BOOL RouteAfter(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);
        void RemoveHookAble(CXTPHookManagerHookAble* pHook);
        void Unsubclass();
        INT_PTR Find(CXTPHookManagerHookAble* pHook) const;

        int m_nHookType = 0;
        HHOOK m_hHook = nullptr;
        DWORD m_dwThreadId = 0;
        WNDPROC m_pOldWndProc = nullptr;
        HWND m_hWnd = nullptr;
        BOOL m_bUnicode = FALSE;
        BOOL m_bDestroying = FALSE;

    private:
        friend class CXTPHookManager;
        using PFNHOOKPROC = int (CXTPHookManagerHookAble::*)(HWND, UINT, WPARAM&, LPARAM&, LRESULT&);

        // Keeps a sink alive while a message is routed through it; the last
        // hold on a released sink deletes it. Routing happens only under a hold.
        class CRoutingHold
        {
        public:
            explicit CRoutingHold(CHookSink* pSink);
            ~CRoutingHold();
            CRoutingHold(const CRoutingHold&) = delete;
            CRoutingHold& operator=(const CRoutingHold&) = delete;

        private:
            CHookSink* m_pSink;
        };

        // Deletes the sink now, or when the last routing hold ends.
        void Release();
        // Offers the message to the clients, the last added first, until one handles it or stops the routing.
        BOOL Route(PFNHOOKPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);

        CXTPHookManager* m_pManager;
        int m_nRouting = 0;
        BOOL m_bReleased = FALSE;
    };

    CXTPHookManager();
    ~CXTPHookManager();

    CXTPHookManager(const CXTPHookManager&) = delete;
    CXTPHookManager& operator=(const CXTPHookManager&) = delete;

    void SetHook(HWND hWnd, CXTPHookManagerHookAble* pHook);
    void Remove(HWND hWnd, CXTPHookManagerHookAble* pHook);
    void RemoveAll(CXTPHookManagerHookAble* pHook);
    // Types WH_MSGFILTER, WH_KEYBOARD, WH_GETMESSAGE, WH_CALLWNDPROC, WH_CBT,
    // WH_MOUSE, WH_HARDWARE, WH_DEBUG, WH_SHELL, WH_FOREGROUNDIDLE and
    // WH_CALLWNDPROCRET; thread 0 is the calling thread.
    BOOL AddThreadHook(int nHookType, CXTPHookManagerHookAble* pHook, DWORD dwThreadId = 0);

    LRESULT CallPrevWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The previous procedure with the thread's current message.
    LRESULT Default();
    LRESULT Default(WPARAM wParam, LPARAM lParam);

    CHookSink* FindSink(HWND hWnd);
    CHookSink* FindThreadSink(int nHookType, DWORD dwThreadId);
    // This manager's window procedure.
    WNDPROC GetHookWndProc() const { return m_pfnHookWndProc; }
    BOOL IsValid() const { return m_nSlot >= 0; }

    // Called by the procedures of this manager's slot.
    LRESULT HookWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    LRESULT DispatchThreadHook(int nHookType, int nCode, WPARAM wParam, LPARAM lParam);

private:
    using CSinkMap = CMap<HWND, HWND, CHookSink*, CHookSink*>;
    using CThreadSinkMap = CMap<DWORD, DWORD, CHookSink*, CHookSink*>;

    static int HookTypeIndex(int nHookType) { return nHookType + 1; }
    static HOOKPROC GetHookProc(int nSlot, int nHookType);
    void RemoveDestroyedWindow(HWND hWnd, CHookSink* pSink);
    void ForgetSink(CHookSink* pSink);

    CXTPRecursiveSpinLock* m_pLock;
    CSinkMap m_mapSinks;
    CThreadSinkMap* m_pThreadSinks[kHookTypes];
    int m_nSlot = -1;
    WNDPROC m_pfnHookWndProc = nullptr;
};

// The process's hook manager, made on first use.
CXTPHookManager* DAVGetHookManager();

// Registered at start-up: wParam a window procedure that leaves a window,
// lParam the procedure it had before; a later subclasser whose previous
// procedure is wParam takes lParam over and answers 1.
extern const UINT WM_HOOKMANAGER_SINKREMOVED;
