#pragma once
#include <windows.h>

class CWnd;

// The skinning of a frame's non-client area by the command-bar theme. So
// far hooking and unhooking a frame and the queries of the command bars;
// the drawing comes with the frame-hook issue, so it never draws its
// caption through desktop composition yet.
class CXTPCommandBarsFrameHook
{
public:
    CXTPCommandBarsFrameHook() = default;
    virtual ~CXTPCommandBarsFrameHook() = default;
    CXTPCommandBarsFrameHook(const CXTPCommandBarsFrameHook&) = delete;
    CXTPCommandBarsFrameHook& operator=(const CXTPCommandBarsFrameHook&) = delete;

    virtual void EnableFrameHook(CWnd* pSite) { m_pSite = pSite; }
    virtual void DisableFrameHook() { m_pSite = nullptr; }
    CWnd* GetSite() const { return m_pSite; }
    BOOL IsActive() const { return m_pSite != nullptr; }
    virtual BOOL IsDwmEnabled() const { return FALSE; }
    // Whether the frame paint manager draws the frame's status bar in the
    // border (its height in pnHeight); never yet, the rest comes with the frame hook.
    virtual BOOL HasStatusBar(int* /*pnHeight*/) const { return FALSE; }

private:
    CWnd* m_pSite = nullptr;
};
