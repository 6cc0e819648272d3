/*
 * Passes theme calls on to functions found in UXTHEME.DLL at run time, along with the one theme
 * handle that OpenThemeData sets and CloseThemeData or the destructor ends. A call goes through
 * Forward to Bind, which takes the address from the table picked by m_bFollow or looks it up by
 * name. The tables are shared between wrappers of the same mode, so a rebinding set off by one
 * wrapper also affects the others.
 */
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {

// Order matters: Bind uses one number to index both this list and the slots. slotDrawThemeTextEx
// is 3, for instance, and its name stands at index 3. A swapped pair would still compile, then
// call a function through the wrong signature.
const char* const g_lpszThemeFunctions[] = {
    "OpenThemeData", "CloseThemeData",   "DrawThemeBackground", "DrawThemeTextEx",  "GetThemeBackgroundContentRect",
    "GetThemeColor", "GetThemePartSize", "GetThemeSysBool",     "GetThemeSysColor", "GetCurrentThemeName",
    "IsAppThemed",   "IsThemeActive",    "BeginBufferedPaint",  "EndBufferedPaint",
};

} // namespace

CXTPWinThemeWrapper::CXTPWinThemeWrapper(BOOL bFollow) : m_bFollow(bFollow) {}

CXTPWinThemeWrapper::~CXTPWinThemeWrapper()
{
    CloseThemeData();
}

CXTPWinThemeWrapper::CThemeTable& CXTPWinThemeWrapper::GetThemeTable(BOOL bFollow)
{
    static_assert(sizeof(g_lpszThemeFunctions) / sizeof(g_lpszThemeFunctions[0]) == slotCount);
    auto make = [] {
        CThemeTable* pTable = new CThemeTable; // lives for the process
        pTable->dwComCtlVersion = DAVGetSystemVersion()->GetComCtlVersion();
        pTable->hModule = ::LoadLibraryW(L"UXTHEME.DLL");
        return pTable;
    };
    if (bFollow) {
        // Made on the first call for this mode and then kept, so a wrapper destroyed during
        // program exit can still reach CloseThemeData through it.
        static CThemeTable* pFollowing = make();
        return *pFollowing;
    }
    static CThemeTable* pFixed = make();
    return *pFixed;
}

void CXTPWinThemeWrapper::CheckModule()
{
    if (!m_bFollow)
        return;
    CThemeTable& table = GetTable();
    HMODULE hModule = ::GetModuleHandleA("UXTHEME.DLL");
    if (hModule != table.hModule) {
        table.hModule = hModule;
        // These addresses point into the module bound before; emptying them makes Bind look each
        // one up again in the new module.
        for (void*& pfn : table.pfn)
            pfn = nullptr;
    }
}

void* CXTPWinThemeWrapper::Bind(int nSlot)
{
    CThemeTable& table = GetTable();
    // A name the module does not export leaves the slot null, so Forward returns its fallback and
    // the next call looks again. DrawThemeTextEx, for example, is missing before Windows Vista.
    if (table.hModule != nullptr && table.pfn[nSlot] == nullptr)
        table.pfn[nSlot] = reinterpret_cast<void*>(::GetProcAddress(table.hModule, g_lpszThemeFunctions[nSlot]));
    return table.pfn[nSlot];
}

void CXTPWinThemeWrapper::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    CheckModule();
    CloseThemeData();
    using Fn = HTHEME(WINAPI*)(HWND, LPCWSTR);
    m_hTheme = Forward<Fn>(slotOpenThemeData, HTHEME(nullptr), hWnd, pszClassList);
    // The name is kept only for a handle that opened, cut to 63 characters plus terminator if
    // longer; after a failure it stays empty from the close above.
    if (m_hTheme != nullptr && pszClassList != nullptr)
        ::lstrcpynW(m_szClassList, pszClassList, static_cast<int>(sizeof(m_szClassList) / sizeof(m_szClassList[0])));
}

void CXTPWinThemeWrapper::CloseThemeData()
{
    if (m_hTheme != nullptr) {
        using Fn = HRESULT(WINAPI*)(HTHEME);
        Forward<Fn>(slotCloseThemeData, E_FAIL, m_hTheme);
    }
    // Cleared even when the call failed or could not be bound, so a second close does not release
    // the same handle again.
    m_hTheme = nullptr;
    m_szClassList[0] = L'\0';
}

BOOL CXTPWinThemeWrapper::IsAppThemed()
{
    using Fn = BOOL(WINAPI*)();
    return Forward<Fn>(slotIsAppThemed, BOOL(FALSE));
}

BOOL CXTPWinThemeWrapper::IsThemeActive()
{
    // With a theme open the module is not checked, so this query does not itself rebind the table
    // while the handle is in use.
    if (m_hTheme == nullptr)
        CheckModule();
    using Fn = BOOL(WINAPI*)();
    return Forward<Fn>(slotIsThemeActive, BOOL(FALSE));
}

BOOL CXTPWinThemeWrapper::IsAppThemeReady()
{
    return IsAppThemed() && m_hTheme != nullptr;
}

BOOL CXTPWinThemeWrapper::IsAppThemeActive()
{
    // The high word is the major version: 6.10 is stored as 0x0006000A and passes, 5.82 as
    // 0x00050052 and fails.
    return IsThemeActive() && IsAppThemed() && HIWORD(GetTable().dwComCtlVersion) >= 6;
}

HRESULT CXTPWinThemeWrapper::DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect,
                                                 const RECT* pClipRect)
{
    // Without an open theme the report carries an empty class list. A null pRect is not reported,
    // as the recorder takes a reference.
    if (s_pDrawRecorder != nullptr && pRect != nullptr)
        s_pDrawRecorder->OnDrawThemeBackground(m_szClassList, iPartId, iStateId, *pRect);
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    return Forward<Fn>(slotDrawThemeBackground, E_FAIL, m_hTheme, hDC, iPartId, iStateId, pRect, pClipRect);
}

HRESULT CXTPWinThemeWrapper::DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                                             DWORD dwTextFlags, LPRECT pRect, const DTTOPTS* pOptions)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*);
    return Forward<Fn>(slotDrawThemeTextEx, E_FAIL, m_hTheme, hDC, iPartId, iStateId, pszText, cchText, dwTextFlags,
                       pRect, pOptions);
}

HRESULT CXTPWinThemeWrapper::GetThemeBackgroundContentRect(HDC hDC, int iPartId, int iStateId,
                                                           const RECT* pBoundingRect, RECT* pContentRect)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, RECT*);
    return Forward<Fn>(slotGetThemeBackgroundContentRect, E_FAIL, m_hTheme, hDC, iPartId, iStateId, pBoundingRect,
                       pContentRect);
}

HRESULT CXTPWinThemeWrapper::GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);
    return Forward<Fn>(slotGetThemeColor, E_FAIL, m_hTheme, iPartId, iStateId, iPropId, pColor);
}

HRESULT CXTPWinThemeWrapper::GetThemePartSize(HDC hDC, int iPartId, int iStateId, RECT* pRect, THEMESIZE eSize,
                                              SIZE* pSize)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, RECT*, THEMESIZE, SIZE*);
    return Forward<Fn>(slotGetThemePartSize, E_FAIL, m_hTheme, hDC, iPartId, iStateId, pRect, eSize, pSize);
}

BOOL CXTPWinThemeWrapper::GetThemeSysBool(int iBoolId)
{
    using Fn = BOOL(WINAPI*)(HTHEME, int);
    return Forward<Fn>(slotGetThemeSysBool, BOOL(FALSE), m_hTheme, iBoolId);
}

COLORREF CXTPWinThemeWrapper::GetThemeSysColor(int iColorId)
{
    using Fn = COLORREF(WINAPI*)(HTHEME, int);
    // The fallback cannot be taken for a colour made with RGB, whose top byte is zero.
    return Forward<Fn>(slotGetThemeSysColor, COLORREF(0xFFFFFFFF), m_hTheme, iColorId);
}

HRESULT CXTPWinThemeWrapper::GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                                 int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars)
{
    CheckModule();
    using Fn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    return Forward<Fn>(slotGetCurrentThemeName, E_FAIL, pszThemeFileName, cchMaxNameChars, pszColorBuff,
                       cchMaxColorChars, pszSizeBuff, cchMaxSizeChars);
}

HPAINTBUFFER CXTPWinThemeWrapper::BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                                     BP_PAINTPARAMS* pPaintParams, HDC* phdc)
{
    using Fn = HPAINTBUFFER(WINAPI*)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC*);
    // If the function cannot be bound, null comes back and *phdc is not written, so test the
    // result before using the DC.
    return Forward<Fn>(slotBeginBufferedPaint, HPAINTBUFFER(nullptr), hdcTarget, prcTarget, dwFormat, pPaintParams,
                       phdc);
}

void CXTPWinThemeWrapper::EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget)
{
    using Fn = HRESULT(WINAPI*)(HPAINTBUFFER, BOOL);
    Forward<Fn>(slotEndBufferedPaint, E_FAIL, hBufferedPaint, fUpdateTarget);
}
