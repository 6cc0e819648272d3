#pragma once
#include <windows.h>

class CXTPDpiHelper;

// The context markup elements live in: the host window, the default font
// and text colour new text starts with, and an optional DPI scaler bound to
// the host. Reference-counted: Release deletes it at zero. So far the state
// the free functions of DAVMarkup.h keep; the rest of the engine (parsing,
// element tree, mouse relay, scripts) comes with the markup subsystem.
class CXTPMarkupContext
{
public:
    explicit CXTPMarkupContext(HWND hwndHost = nullptr, BOOL bDpiAware = FALSE);

    CXTPMarkupContext(const CXTPMarkupContext&) = delete;
    CXTPMarkupContext& operator=(const CXTPMarkupContext&) = delete;

    DWORD AddRef();
    DWORD Release();

    HWND GetHostWindow() const { return m_hwndHost; }
    COLORREF GetDefaultTextColor() const { return m_clrDefaultText; }
    void SetDefaultTextColor(COLORREF clr) { m_clrDefaultText = clr; }
    const LOGFONT& GetDefaultFont() const { return m_logFont; }
    void SetDefaultFont(const LOGFONT& lf) { m_logFont = lf; }
    // Null when the context is not DPI aware.
    CXTPDpiHelper* GetDpiHelper() const { return m_pDpiHelper; }

protected:
    virtual ~CXTPMarkupContext();

private:
    HWND m_hwndHost;
    COLORREF m_clrDefaultText = 0;
    LOGFONT m_logFont = {};
    LONG m_nRef = 1;
    CXTPDpiHelper* m_pDpiHelper = nullptr;
};
