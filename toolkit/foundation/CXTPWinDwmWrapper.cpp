/*
 * Each public call gets its function's address from Bind, casts it to the real signature and calls
 * it, turning a null address or a C++ exception into a failure result. Objects hold no state; the
 * bindings are shared.
 */
#include "toolkit/foundation/CXTPWinDwmWrapper.h"

#include <uxtheme.h>

namespace {

// Indexed by the slot enumerators, so the order here must match theirs.
const char* const g_lpszDwmFunctions[] = {
    "DwmDefWindowProc",
    "DwmIsCompositionEnabled",
    "DwmExtendFrameIntoClientArea",
};

} // namespace

CXTPWinDwmWrapper::CDwmTable& CXTPWinDwmWrapper::GetDwmTable()
{
    static CDwmTable* pTable = [] {
        CDwmTable* p = new CDwmTable; // lives for the process
        p->hModule = ::LoadLibraryW(L"dwmapi.dll");
        return p;
    }();
    return *pTable;
}

void* CXTPWinDwmWrapper::Bind(int nSlot)
{
    CDwmTable& table = GetDwmTable();
    // A found address is kept; a failed lookup stays null and is tried again on the next call.
    if (table.hModule != nullptr && table.pfn[nSlot] == nullptr)
        table.pfn[nSlot] = reinterpret_cast<void*>(::GetProcAddress(table.hModule, g_lpszDwmFunctions[nSlot]));
    return table.pfn[nSlot];
}

HRESULT CXTPWinDwmWrapper::DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult)
{
    using Fn = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    Fn pfn = reinterpret_cast<Fn>(Bind(slotDefWindowProc));
    if (pfn != nullptr) {
        try {
            // The BOOL goes out unchanged as the HRESULT: nonzero when DWM handled the message, 0
            // when not, so SUCCEEDED cannot tell them apart.
            return pfn(hWnd, msg, wParam, lParam, plResult);
        } catch (...) {}
    }
    if (plResult != nullptr)
        *plResult = 0;
    return E_FAIL;
}

BOOL CXTPWinDwmWrapper::IsCompositionEnabled()
{
    using Fn = HRESULT(WINAPI*)(BOOL*);
    Fn pfn = reinterpret_cast<Fn>(Bind(slotIsCompositionEnabled));
    if (pfn == nullptr)
        return FALSE;
    BOOL bEnabled = FALSE;
    try {
        if (FAILED(pfn(&bEnabled)))
            return FALSE;
    } catch (...) {
        return FALSE;
    }
    return bEnabled;
}

HRESULT CXTPWinDwmWrapper::ExtendFrameIntoClientArea(HWND hWnd, int cxLeftWidth, int cyTopHeight, int cxRightWidth,
                                                     int cyBottomHeight)
{
    using Fn = HRESULT(WINAPI*)(HWND, const MARGINS*);
    Fn pfn = reinterpret_cast<Fn>(Bind(slotExtendFrameIntoClientArea));
    if (pfn == nullptr)
        return E_FAIL;
    // MARGINS orders its fields left, right, top, bottom, unlike the parameters: (1, 2, 3, 4)
    // becomes {1, 3, 2, 4}.
    const MARGINS margins = {cxLeftWidth, cxRightWidth, cyTopHeight, cyBottomHeight};
    try {
        return pfn(hWnd, &margins);
    } catch (...) {
        return E_FAIL;
    }
}
