#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CRect.h"

class CDC;
class CPaintDC;
class CXTPCommandBar;

// The redraw helper every bar owns. It keeps a picture of the whole client
// area so that a repaint is one bitmap copy, and cross-fades an animated
// redraw from the old picture to the new one in six steps (timer 707907,
// 50 ms). The cache and every picture are 32-bit top-down DIB sections, so
// a fade can compare and blend the two pictures byte for byte.
//
// Lifecycle: the cache is made by the first paint and dropped by a full
// redraw, a change of client size, a paint with animation and the cache
// setting both off, and the window's destruction. Fades live from the
// redraw that starts them until their last step; the timer runs only while
// fades exist.
class CXTPCommandBarAnimation
{
public:
    static constexpr UINT_PTR kTimerId = 707907;
    static constexpr UINT kTimerElapse = 50;
    static constexpr int kSteps = 6;

    // One running fade; deleting it deletes both pictures.
    class CAnimateInfo
    {
    public:
        CAnimateInfo() = default;
        ~CAnimateInfo();
        CAnimateInfo(const CAnimateInfo&) = delete;
        CAnimateInfo& operator=(const CAnimateInfo&) = delete;

        HBITMAP hbmpNew = nullptr;
        LPBYTE pBitsNew = nullptr;
        HBITMAP hbmpOld = nullptr;
        LPBYTE pBitsOld = nullptr;
        CRect rc;
        int nStep = 1;
        CArray<CRect, const CRect&> arrExclude; // claimed by later redraws
    };

    explicit CXTPCommandBarAnimation(CXTPCommandBar* pCommandBar) : m_pCommandBar(pCommandBar) {}
    ~CXTPCommandBarAnimation();
    CXTPCommandBarAnimation(const CXTPCommandBarAnimation&) = delete;
    CXTPCommandBarAnimation& operator=(const CXTPCommandBarAnimation&) = delete;

    // rc null: the whole bar again. With a cache and animation on, a given
    // rectangle is drawn into the cache at once (faded when bAnimate).
    void RedrawBar(const RECT* rc, BOOL bAnimate);
    void OnPaint(CPaintDC& dc);
    // One step of every fade.
    void OnAnimate();
    void OnDestroy();
    void RemoveAll();

    BOOL IsAnimationEnabled() const { return m_bAnimation; }
    void SetAnimationEnabled(BOOL bEnable) { m_bAnimation = bEnable; }
    BOOL IsCacheAlways() const { return m_bCacheAlways; }
    void SetCacheAlways(BOOL bCache) { m_bCacheAlways = bCache; }
    // The bar's own switch or its paint manager's.
    BOOL IsAnimationOn() const;

    // State for callers that need to know what the next paint does.
    BOOL HasCache() const { return m_bmpCache.GetSafeHandle() != nullptr; }
    CSize GetCacheSize() const;
    int GetAnimateCount() const { return static_cast<int>(m_arrAnimate.GetSize()); }
    CAnimateInfo* GetAnimateInfo(int nIndex) const { return m_arrAnimate[nIndex]; }
    BOOL IsTimerRunning() const { return m_nTimer != 0; }

private:
    void DeleteCache();
    BOOL CreateCache(int cx, int cy);
    void DeleteAnimate(int nIndex);
    // Fades wholly inside rc go; with bExclude the others meeting rc leave it alone.
    void RemoveCovered(const CRect& rc, BOOL bExclude);
    void PaintStep(CDC* pDC, CAnimateInfo* pInfo);
    void StartTimer();
    void KillTimer();

    CXTPCommandBar* m_pCommandBar;
    CBitmap m_bmpCache;
    BOOL m_bInvalidated = FALSE;
    UINT_PTR m_nTimer = 0;
    BOOL m_bAnimation = FALSE;
    BOOL m_bCacheAlways = FALSE;
    CArray<CAnimateInfo*, CAnimateInfo*> m_arrAnimate;
};
