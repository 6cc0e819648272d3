#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/DAVGdiPlusFlat.h"

// GDI+ for one ribbon theme: started when made and shut down when
// destroyed, through the toolkit's flat GDI+ bindings, with the few calls that
// draw a flat context header. When GDI+ cannot start, IsStarted is FALSE
// and the theme draws with GDI.
class CXTPRibbonGdiPlus
{
public:
    using StartupInput = DAVGdiPlusFlat::StartupInput;
    using StartupOutput = DAVGdiPlusFlat::StartupOutput;
    using PFNStartup = int(WINAPI*)(ULONG_PTR* pToken, const StartupInput* pInput, StartupOutput* pOutput);

    // The start-up token of a GDI+ that did not start.
    static constexpr ULONG_PTR kNoToken = ULONG_PTR(-1);

    CXTPRibbonGdiPlus();
    ~CXTPRibbonGdiPlus();

    CXTPRibbonGdiPlus(const CXTPRibbonGdiPlus&) = delete;
    CXTPRibbonGdiPlus& operator=(const CXTPRibbonGdiPlus&) = delete;

    BOOL IsStarted() const { return m_token != kNoToken; }

    // The band and the body filled in their colours (replacing what is
    // there; -1: not filled), then the text in the font of lf, one line cut with an
    // ellipsis, vertically centred in rcText. FALSE when nothing could be
    // drawn.
    BOOL DrawHeader(HDC hDC, const CRect& rcBand, COLORREF clrBand, const CRect& rcBody, COLORREF clrBody,
                    LPCWSTR lpszText, const LOGFONTW& lf, const CRect& rcText, COLORREF clrText) const;

    // Tests: the function the next instances start GDI+ with in place of
    // GdiplusStartup; null goes back to it.
    static void SetStartupFunction(PFNStartup pfnStartup);

private:
    ULONG_PTR m_token = kNoToken;
    ULONG_PTR m_notificationToken = 0;
    StartupOutput m_output = {};
};
