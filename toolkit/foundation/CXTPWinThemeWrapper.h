#pragma once
#include <windows.h>
#include <uxtheme.h>

#include <cmath>

// One visual-style (UxTheme) theme handle and the UxTheme calls made with it.
// UXTHEME.DLL is never linked: every entry point is looked up by name on
// first use, in one of two process-wide tables that are never freed, and a
// missing module or function gives the documented fallback. A wrapper made
// with bFollow set notices when another UXTHEME.DLL has been loaded since
// (checked on OpenThemeData, GetCurrentThemeName and IsThemeActive) and binds
// every function again in it; the others keep the module they loaded.
class CXTPWinThemeWrapper
{
public:
    explicit CXTPWinThemeWrapper(BOOL bFollow);
    virtual ~CXTPWinThemeWrapper();

    CXTPWinThemeWrapper(const CXTPWinThemeWrapper&) = delete;
    CXTPWinThemeWrapper& operator=(const CXTPWinThemeWrapper&) = delete;

    void OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
    void CloseThemeData();
    HTHEME GetThemeHandle() const { return m_hTheme; }

    BOOL IsAppThemed();
    BOOL IsThemeActive();
    // Themed and a theme is open.
    BOOL IsAppThemeReady();
    // Styles active, application themed and common controls 6 or later.
    BOOL IsAppThemeActive();

    HRESULT DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect);
    HRESULT DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText, DWORD dwTextFlags,
                            LPRECT pRect, const DTTOPTS* pOptions);
    HRESULT GetThemeBackgroundContentRect(HDC hDC, int iPartId, int iStateId, const RECT* pBoundingRect,
                                          RECT* pContentRect);
    HRESULT GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor);
    HRESULT GetThemePartSize(HDC hDC, int iPartId, int iStateId, RECT* pRect, THEMESIZE eSize, SIZE* pSize);
    BOOL GetThemeSysBool(int iBoolId);
    COLORREF GetThemeSysColor(int iColorId);
    HRESULT GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff, int cchMaxColorChars,
                                LPWSTR pszSizeBuff, int cchMaxSizeChars);
    HPAINTBUFFER BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                    BP_PAINTPARAMS* pPaintParams, HDC* phdc);
    void EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget);

    // The class list the open handle was made for; empty when none is open.
    LPCWSTR GetClassList() const { return m_szClassList; }

    // Test seam: while a recorder is set, every DrawThemeBackground call is
    // reported to it before it is made, whether or not it then draws.
    class IDrawRecorder
    {
    public:
        virtual ~IDrawRecorder() = default;
        virtual void OnDrawThemeBackground(LPCWSTR pszClassList, int iPartId, int iStateId, const RECT& rc) = 0;
    };
    static void SetDrawRecorder(IDrawRecorder* pRecorder) { s_pDrawRecorder = pRecorder; }

protected:
    enum {
        slotOpenThemeData,
        slotCloseThemeData,
        slotDrawThemeBackground,
        slotDrawThemeTextEx,
        slotGetThemeBackgroundContentRect,
        slotGetThemeColor,
        slotGetThemePartSize,
        slotGetThemeSysBool,
        slotGetThemeSysColor,
        slotGetCurrentThemeName,
        slotIsAppThemed,
        slotIsThemeActive,
        slotBeginBufferedPaint,
        slotEndBufferedPaint,
        slotCount
    };

    // The entry points of one UXTHEME module; slots are filled on first use.
    struct CThemeTable
    {
        HMODULE hModule = nullptr;
        DWORD dwComCtlVersion = 0; // (major << 16) | minor
        void* pfn[slotCount] = {};
    };

    static CThemeTable& GetThemeTable(BOOL bFollow);
    CThemeTable& GetTable() const { return GetThemeTable(m_bFollow); }
    // The following table drops its entry points when UXTHEME.DLL changed.
    void CheckModule();
    void* Bind(int nSlot);

    template <class Fn, class R, class... Args>
    R Forward(int nSlot, R fallback, Args... args)
    {
        Fn pfn = reinterpret_cast<Fn>(Bind(nSlot));
        if (pfn == nullptr)
            return fallback;
        try {
            return static_cast<R>(pfn(args...));
        } catch (...) {
            return fallback;
        }
    }

    HTHEME m_hTheme = nullptr;
    BOOL m_bFollow;
    WCHAR m_szClassList[64] = {};

private:
    inline static IDrawRecorder* s_pDrawRecorder = nullptr;
};

// Nearest integer, halves away from zero.
inline int DAVRoundToInt(double dValue)
{
    return static_cast<int>(dValue < 0 ? std::ceil(dValue - 0.5) : std::floor(dValue + 0.5));
}
