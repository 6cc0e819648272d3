#pragma once
#include <windows.h>

// Desktop Window Manager calls bound by name at run time from dwmapi.dll (one
// process-wide table, never freed); a missing module or function answers
// E_FAIL, or FALSE for the composition state.
class CXTPWinDwmWrapper
{
public:
    CXTPWinDwmWrapper() = default;

    // DwmDefWindowProc's answer; E_FAIL (and *plResult 0) when missing.
    HRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
    BOOL IsCompositionEnabled();
    HRESULT ExtendFrameIntoClientArea(HWND hWnd, int cxLeftWidth, int cyTopHeight, int cxRightWidth,
                                      int cyBottomHeight);

protected:
    enum { slotDefWindowProc, slotIsCompositionEnabled, slotExtendFrameIntoClientArea, slotCount };

    struct CDwmTable
    {
        HMODULE hModule = nullptr;
        void* pfn[slotCount] = {};
    };

    static CDwmTable& GetDwmTable();
    static void* Bind(int nSlot);
};
