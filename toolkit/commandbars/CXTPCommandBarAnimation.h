#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CPaintDC;
class CXTPCommandBar;

// The redraw helper every bar owns. So far its settings and the plain path:
// a redraw invalidates the rectangle and a paint draws the bar through a
// memory DC; the cached picture and the cross-fades come with the bar
// animation issue.
class CXTPCommandBarAnimation
{
public:
    static constexpr UINT_PTR kTimerId = 707907;

    explicit CXTPCommandBarAnimation(CXTPCommandBar* pCommandBar) : m_pCommandBar(pCommandBar) {}
    CXTPCommandBarAnimation(const CXTPCommandBarAnimation&) = delete;
    CXTPCommandBarAnimation& operator=(const CXTPCommandBarAnimation&) = delete;

    // Invalidates rc (null: the whole bar) without erasing.
    void RedrawBar(const RECT* rc, BOOL bAnimate);
    void OnPaint(CPaintDC& dc);
    void OnDestroy() { m_bInvalidated = FALSE; }
    void RemoveAll() {}

    BOOL IsAnimationEnabled() const { return m_bAnimation; }
    void SetAnimationEnabled(BOOL bEnable) { m_bAnimation = bEnable; }
    BOOL IsCacheAlways() const { return m_bCacheAlways; }
    void SetCacheAlways(BOOL bCache) { m_bCacheAlways = bCache; }

private:
    CXTPCommandBar* m_pCommandBar;
    BOOL m_bInvalidated = FALSE;
    UINT_PTR m_nTimer = 0;
    BOOL m_bAnimation = FALSE;
    BOOL m_bCacheAlways = FALSE;
};
