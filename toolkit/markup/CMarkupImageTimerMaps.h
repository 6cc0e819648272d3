#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CMap.h"

class CXTPMarkupGdiPlusImage;

// The animated images of each thread by their thread-timer ids. A thread
// timer fires on the thread that started it, so each thread has a map of
// its own; the lock guards only the list of maps, which lives until the
// process ends.
class CMarkupImageTimerMaps
{
public:
    using TimerMap = CMap<UINT_PTR, UINT_PTR, CXTPMarkupGdiPlusImage*, CXTPMarkupGdiPlusImage*>;

    // The calling thread's map, made on first use; null when it cannot be made.
    static TimerMap* GetThreadMap();
    // The thread's image of that timer, or null.
    static CXTPMarkupGdiPlusImage* Lookup(UINT_PTR nTimerId);
    // Makes GetThreadMap fail for threads without a map, as when no
    // thread-local slot is left.
    static void SimulateNoThreadSlot(BOOL bFail);
    // The timer procedure that shows the next frame of the timer's image.
    static void CALLBACK OnTimer(HWND hWnd, UINT nMessage, UINT_PTR nTimerId, DWORD dwTime);

    CMarkupImageTimerMaps(const CMarkupImageTimerMaps&) = delete;
    CMarkupImageTimerMaps& operator=(const CMarkupImageTimerMaps&) = delete;

private:
    CMarkupImageTimerMaps();
    ~CMarkupImageTimerMaps();
    static CMarkupImageTimerMaps& Instance();

    CRITICAL_SECTION m_lock;
    DWORD m_nTlsIndex;
    CArray<TimerMap*, TimerMap*> m_maps;
    BOOL m_bFailSlot = FALSE;
};
