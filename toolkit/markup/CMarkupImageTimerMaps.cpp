/*
 * Finds the animated image that belongs to a fired thread timer and has it show its next frame.
 * OnTimer goes through Lookup to GetThreadMap, which keeps the calling thread's map in a
 * thread-local slot and makes it on first use. The single instance also lists the maps of all
 * threads, so that it can delete them when it is destroyed.
 */
#include "toolkit/markup/CMarkupImageTimerMaps.h"

#include "toolkit/markup/CXTPMarkupGdiPlusImage.h"

CMarkupImageTimerMaps::CMarkupImageTimerMaps() : m_nTlsIndex(::TlsAlloc())
{
    ::InitializeCriticalSection(&m_lock);
    m_maps.SetSize(0, 10);
}

CMarkupImageTimerMaps::~CMarkupImageTimerMaps()
{
    ::EnterCriticalSection(&m_lock);
    // Only the maps are deleted, not the images they point to.
    for (INT_PTR i = 0; i < m_maps.GetSize(); ++i)
        delete m_maps[i];
    m_maps.RemoveAll();
    ::LeaveCriticalSection(&m_lock);
    if (m_nTlsIndex != TLS_OUT_OF_INDEXES)
        ::TlsFree(m_nTlsIndex);
    ::DeleteCriticalSection(&m_lock);
}

CMarkupImageTimerMaps& CMarkupImageTimerMaps::Instance()
{
    static CMarkupImageTimerMaps maps;
    return maps;
}

void CMarkupImageTimerMaps::SimulateNoThreadSlot(BOOL bFail)
{
    Instance().m_bFailSlot = bFail;
}

CMarkupImageTimerMaps::TimerMap* CMarkupImageTimerMaps::GetThreadMap()
{
    CMarkupImageTimerMaps& self = Instance();
    if (self.m_nTlsIndex == TLS_OUT_OF_INDEXES)
        return nullptr;
    auto* pMap = static_cast<TimerMap*>(::TlsGetValue(self.m_nTlsIndex));
    if (pMap != nullptr)
        return pMap;
    // Tested after the slot, so a thread that already has its map keeps it while the failure is
    // simulated.
    if (self.m_bFailSlot)
        return nullptr;
    pMap = new TimerMap(10);
    pMap->InitHashTable(17);
    // Without the slot the thread could not find this map again, so it is dropped before it
    // reaches the list.
    if (!::TlsSetValue(self.m_nTlsIndex, pMap)) {
        delete pMap;
        return nullptr;
    }
    ::EnterCriticalSection(&self.m_lock);
    self.m_maps.Add(pMap);
    ::LeaveCriticalSection(&self.m_lock);
    return pMap;
}

CXTPMarkupGdiPlusImage* CMarkupImageTimerMaps::Lookup(UINT_PTR nTimerId)
{
    TimerMap* pMap = GetThreadMap();
    CXTPMarkupGdiPlusImage* pImage = nullptr;
    if (pMap == nullptr || !pMap->Lookup(nTimerId, pImage))
        return nullptr;
    return pImage;
}

void CALLBACK CMarkupImageTimerMaps::OnTimer(HWND /*hWnd*/, UINT /*nMessage*/, UINT_PTR nTimerId, DWORD /*dwTime*/)
{
    if (CXTPMarkupGdiPlusImage* pImage = Lookup(nTimerId))
        pImage->ShowNextFrame();
}
