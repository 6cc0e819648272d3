#pragma once
#include <windows.h>

// The process's binding to GDI+, which is loaded only while a markup
// context exists. Functions are looked up by name on first use; every start
// request begins a new generation, after which each function is looked up
// again at its next use.
class CXTPMarkupGdiPlus
{
public:
    // The functions the engine calls; the list grows with the GDI+ device.
    enum FunctionId {
        fnGdipCreateFromHDC,
        fnGdipDeleteGraphics,
        fnGdipSetSmoothingMode,
        fnGdipCreateMatrix,
        fnGdipDeleteMatrix,
        fnGdipCloneMatrix,
        fnGdipTranslateMatrix,
        fnGdipTransformMatrixPoints,
        fnCount
    };

    static CXTPMarkupGdiPlus* Instance();

    CXTPMarkupGdiPlus();
    ~CXTPMarkupGdiPlus();

    CXTPMarkupGdiPlus(const CXTPMarkupGdiPlus&) = delete;
    CXTPMarkupGdiPlus& operator=(const CXTPMarkupGdiPlus&) = delete;

    // TRUE takes a reference (the first loads and starts GDI+), FALSE drops
    // one (the last shuts GDI+ down and unloads it).
    void Start(BOOL bStart);

    // The function's address in the loaded module, looked up again when a
    // start request came since; null without GDI+ or the export.
    FARPROC GetFunction(FunctionId id);
    template <class F>
    F Function(FunctionId id)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetFunction(id)));
    }

    HMODULE GetModule() const { return m_hModule; }
    int GetReferenceCount() const { return m_nRef; }
    int GetGeneration() const { return m_nGeneration; }
    int GetFunctionGeneration(FunctionId id) const { return m_entries[id].nGeneration; }
    BOOL IsStarted() const { return m_token != 0; }

private:
    struct Entry
    {
        FARPROC pfn;
        int nGeneration;
    };

    int m_nGeneration = -1;
    HMODULE m_hModule = nullptr;
    ULONG_PTR m_token = 0;
    ULONG_PTR m_hookToken = 0;
    void(WINAPI* m_pfnNotificationUnhook)(ULONG_PTR token) = nullptr;
    int m_nRef = 0;
    Entry m_entries[fnCount];
};
