#include "toolkit/markup/CXTPMarkupGdiPlus.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

// GDI+'s startup records, as its flat API takes them.
struct GdiplusStartupInputRecord
{
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

struct GdiplusStartupOutputRecord
{
    int(WINAPI* NotificationHook)(ULONG_PTR* token);
    void(WINAPI* NotificationUnhook)(ULONG_PTR token);
};

using PFNGDIPLUSSTARTUP = int(WINAPI*)(ULONG_PTR* token, const GdiplusStartupInputRecord* input,
                                       GdiplusStartupOutputRecord* output);
using PFNGDIPLUSSHUTDOWN = void(WINAPI*)(ULONG_PTR token);

const char* const g_functionNames[CXTPMarkupGdiPlus::fnCount] = {
    "GdipCreateFromHDC", "GdipDeleteGraphics", "GdipSetSmoothingMode", "GdipCreateMatrix",
    "GdipDeleteMatrix",  "GdipCloneMatrix",    "GdipTranslateMatrix",  "GdipTransformMatrixPoints",
};

template <class F>
F ProcAs(FARPROC pfn)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(pfn));
}

} // namespace

CXTPMarkupGdiPlus* CXTPMarkupGdiPlus::Instance()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPMarkupGdiPlus>());
    return static_cast<CXTPMarkupGdiPlus*>(holder.GetInstance());
}

CXTPMarkupGdiPlus::CXTPMarkupGdiPlus()
{
    for (Entry& entry : m_entries)
        entry = Entry{nullptr, -1};
}

CXTPMarkupGdiPlus::~CXTPMarkupGdiPlus()
{
    // A context left alive at exit: GDI+ goes with the process.
}

void CXTPMarkupGdiPlus::Start(BOOL bStart)
{
    if (bStart) {
        ++m_nGeneration;
        if (++m_nRef != 1)
            return;
        m_hModule = ::LoadLibraryW(L"GdiPlus.dll");
        if (m_hModule == nullptr)
            return;
        auto pfnStartup = ProcAs<PFNGDIPLUSSTARTUP>(::GetProcAddress(m_hModule, "GdiplusStartup"));
        if (pfnStartup == nullptr)
            return;
        const GdiplusStartupInputRecord input = {1, nullptr, TRUE, FALSE};
        GdiplusStartupOutputRecord output = {nullptr, nullptr};
        if (pfnStartup(&m_token, &input, &output) != 0) {
            m_token = 0;
            return;
        }
        // The hook's token is its own: shutting down needs the startup token.
        if (output.NotificationHook != nullptr && output.NotificationHook(&m_hookToken) == 0)
            m_pfnNotificationUnhook = output.NotificationUnhook;
        return;
    }
    if (m_nRef == 0 || --m_nRef != 0 || m_hModule == nullptr)
        return;
    if (m_pfnNotificationUnhook != nullptr)
        m_pfnNotificationUnhook(m_hookToken);
    auto pfnShutdown = ProcAs<PFNGDIPLUSSHUTDOWN>(::GetProcAddress(m_hModule, "GdiplusShutdown"));
    if (pfnShutdown != nullptr && m_token != 0)
        pfnShutdown(m_token);
    ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_token = 0;
    m_hookToken = 0;
    m_pfnNotificationUnhook = nullptr;
}

FARPROC CXTPMarkupGdiPlus::GetFunction(FunctionId id)
{
    if (id < 0 || id >= fnCount)
        return nullptr;
    // Nothing of an unloaded module may be called.
    if (m_hModule == nullptr)
        return nullptr;
    Entry& entry = m_entries[id];
    if (entry.nGeneration != m_nGeneration) {
        entry.pfn = ::GetProcAddress(m_hModule, g_functionNames[id]);
        entry.nGeneration = m_nGeneration;
    }
    return entry.pfn;
}
