/*
 * Paints a bar from an off-screen copy of its client area and fades changed parts in. RedrawBar
 * draws the changed rectangle into a scratch bitmap, brings the cache up to date at once and
 * queues a fade holding the old and new pixels; OnAnimate then advances the queued fades, and
 * OnPaint serves the window from the cache. Without a cache, or with animation off, RedrawBar only
 * sets m_bInvalidated and leaves the drawing to OnPaint. A bitmap can be selected into one DC at a
 * time, so each CSelectedBitmapDC scope has to close before its bitmap is selected elsewhere or
 * deleted.
 */
#include "toolkit/commandbars/CXTPCommandBarAnimation.h"

#include <cstring>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace {

// A 32-bit top-down DIB section; null when it cannot be made.
HBITMAP CreateDib(int cx, int cy, LPBYTE* ppBits)
{
    *ppBits = nullptr;
    // An empty size fails here, so callers treat a bar with no client area like a lack of memory.
    if (cx <= 0 || cy <= 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height puts the top row first in memory. At 32 bits a pixel the rows need no
    // padding, so a picture is exactly cx * cy * 4 bytes, which the compare in RedrawBar and the
    // blend in PaintStep count on.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    *ppBits = static_cast<LPBYTE>(pBits);
    return hBitmap;
}

// A memory DC holding one bitmap for as long as it lives.
class CSelectedBitmapDC : public CDC
{
public:
    explicit CSelectedBitmapDC(HBITMAP hBitmap)
    {
        Attach(::CreateCompatibleDC(nullptr));
        if (m_hDC != nullptr)
            m_hOld = ::SelectObject(m_hDC, hBitmap);
    }
    ~CSelectedBitmapDC() override
    {
        // Runs before the CDC base destructor, so the bitmap leaves the DC while the DC still
        // exists. GDI does not delete a bitmap that is still selected.
        if (m_hDC != nullptr && m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
    }

private:
    HGDIOBJ m_hOld = nullptr;
};

// Copies rc of the source into a bitmap of rc's size at its origin.
void CopyOut(HBITMAP hSource, const CRect& rc, HBITMAP hTarget)
{
    CSelectedBitmapDC src(hSource);
    CSelectedBitmapDC dst(hTarget);
    ::BitBlt(dst.m_hDC, 0, 0, rc.Width(), rc.Height(), src.m_hDC, rc.left, rc.top, SRCCOPY);
}

BOOL Contains(const CRect& rcOuter, const CRect& rcInner)
{
    return rcInner.left >= rcOuter.left && rcInner.top >= rcOuter.top && rcInner.right <= rcOuter.right &&
           rcInner.bottom <= rcOuter.bottom;
}

} // namespace

CXTPCommandBarAnimation::CAnimateInfo::~CAnimateInfo()
{
    if (hbmpNew != nullptr)
        ::DeleteObject(hbmpNew);
    if (hbmpOld != nullptr)
        ::DeleteObject(hbmpOld);
}

CXTPCommandBarAnimation::~CXTPCommandBarAnimation()
{
    for (INT_PTR i = 0; i < m_arrAnimate.GetSize(); i++)
        delete m_arrAnimate[i];
    m_arrAnimate.RemoveAll();
}

BOOL CXTPCommandBarAnimation::IsAnimationOn() const
{
    if (m_bAnimation)
        return TRUE;
    CXTPPaintManager* pPaintManager = m_pCommandBar->GetPaintManager();
    return pPaintManager != nullptr && pPaintManager->m_bEnableAnimation;
}

CSize CXTPCommandBarAnimation::GetCacheSize() const
{
    BITMAP bm = {};
    if (!HasCache() || m_bmpCache.GetBitmap(&bm) == 0)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

void CXTPCommandBarAnimation::DeleteCache()
{
    m_bmpCache.DeleteObject();
}

BOOL CXTPCommandBarAnimation::CreateCache(int cx, int cy)
{
    DeleteCache();
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CreateDib(cx, cy, &pBits);
    return hBitmap != nullptr && m_bmpCache.Attach(hBitmap);
}

void CXTPCommandBarAnimation::StartTimer()
{
    // A further fade joins the timer that already runs. If SetTimer fails, m_nTimer stays 0 and
    // the next fade tries again.
    if (m_nTimer == 0 && m_pCommandBar->GetSafeHwnd() != nullptr)
        m_nTimer = ::SetTimer(m_pCommandBar->GetSafeHwnd(), kTimerId, kTimerElapse, nullptr);
}

void CXTPCommandBarAnimation::KillTimer()
{
    if (m_nTimer != 0 && m_pCommandBar->GetSafeHwnd() != nullptr)
        ::KillTimer(m_pCommandBar->GetSafeHwnd(), kTimerId);
    m_nTimer = 0;
}

// Leaves the timer alone; once the list is empty, the end of OnAnimate stops it.
void CXTPCommandBarAnimation::DeleteAnimate(int nIndex)
{
    delete m_arrAnimate[nIndex];
    m_arrAnimate.RemoveAt(nIndex);
}

void CXTPCommandBarAnimation::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrAnimate.GetSize(); i++)
        delete m_arrAnimate[i];
    m_arrAnimate.RemoveAll();
    KillTimer();
}

void CXTPCommandBarAnimation::RemoveCovered(const CRect& rc, BOOL bExclude)
{
    // Goes backwards because DeleteAnimate shifts the later entries down. With rc (0,0,50,20), a
    // fade at (10,0,30,20) is deleted, while one at (40,0,80,20) stays and, if bExclude is set, no
    // longer paints inside rc.
    for (int i = GetAnimateCount() - 1; i >= 0; i--) {
        CAnimateInfo* pInfo = m_arrAnimate[i];
        CRect rcMeet;
        if (Contains(rc, pInfo->rc))
            DeleteAnimate(i);
        else if (bExclude && rcMeet.IntersectRect(&rc, &pInfo->rc))
            pInfo->arrExclude.Add(rc);
    }
}

void CXTPCommandBarAnimation::RedrawBar(const RECT* rc, BOOL bAnimate)
{
    HWND hWnd = m_pCommandBar->GetSafeHwnd();
    if (rc == nullptr)
        DeleteCache();
    else if (HasCache() && IsAnimationOn() && hWnd != nullptr) {
        CRect rcClient;
        ::GetClientRect(hWnd, &rcClient);
        CRect rcRedraw;
        if (!rcRedraw.IntersectRect(rc, &rcClient))
            return;
        LPBYTE pFreshBits = nullptr;
        // The scratch picture spans the whole client area so that DrawCommandBar can use client
        // coordinates. The clip keeps drawing inside rcRedraw, and only that part is copied out
        // below.
        HBITMAP hFresh = CreateDib(rcClient.Width(), rcClient.Height(), &pFreshBits);
        if (hFresh == nullptr) {
            // No memory for the picture: the plain path still shows the change.
            m_bInvalidated = TRUE;
            ::InvalidateRect(hWnd, &rcRedraw, FALSE);
            return;
        }
        {
            CSelectedBitmapDC dc(hFresh);
            dc.IntersectClipRect(&rcRedraw);
            m_pCommandBar->DrawCommandBar(&dc, rcRedraw);
        }
        HBITMAP hCache = static_cast<HBITMAP>(m_bmpCache.GetSafeHandle());
        if (bAnimate) {
            CAnimateInfo* pInfo = new CAnimateInfo;
            pInfo->rc = rcRedraw;
            pInfo->hbmpNew = CreateDib(rcRedraw.Width(), rcRedraw.Height(), &pInfo->pBitsNew);
            pInfo->hbmpOld = CreateDib(rcRedraw.Width(), rcRedraw.Height(), &pInfo->pBitsOld);
            if (pInfo->hbmpNew == nullptr || pInfo->hbmpOld == nullptr) {
                // No fade, but the change must still reach the screen.
                delete pInfo;
                ::DeleteObject(hFresh);
                // The cache still shows the old state here. Without the flag OnPaint would just
                // copy it and the change would not appear.
                m_bInvalidated = TRUE;
                ::InvalidateRect(hWnd, &rcRedraw, FALSE);
                return;
            }
            // Both pictures are taken before the cache is overwritten; after that the old pixels
            // survive only in hbmpOld.
            CopyOut(hFresh, rcRedraw, pInfo->hbmpNew);
            CopyOut(hCache, rcRedraw, pInfo->hbmpOld);
            ::GdiFlush();
            {
                CSelectedBitmapDC src(hFresh);
                CSelectedBitmapDC dst(hCache);
                ::BitBlt(dst.m_hDC, rcRedraw.left, rcRedraw.top, rcRedraw.Width(), rcRedraw.Height(), src.m_hDC,
                         rcRedraw.left, rcRedraw.top, SRCCOPY);
            }
            ::DeleteObject(hFresh);
            ::GdiFlush();
            // GDI may batch its work, hence the GdiFlush before the bytes are read directly. A
            // rectangle of 100 by 20 compares 8000 bytes, and equal pictures need no fade.
            const size_t cb = static_cast<size_t>(rcRedraw.Width()) * rcRedraw.Height() * 4;
            if (std::memcmp(pInfo->pBitsNew, pInfo->pBitsOld, cb) == 0) {
                delete pInfo;
                return;
            }
            // Older fades that only overlap this one keep running without an exclusion: the new
            // fade goes to the end of the list, so OnAnimate paints it over them.
            RemoveCovered(rcRedraw, FALSE);
            m_arrAnimate.Add(pInfo);
            StartTimer();
            CClientDC dc(m_pCommandBar);
            PaintStep(&dc, pInfo);
        } else {
            // The final pixels go straight to the screen below, so a fade still running there
            // would cover them with a blend of older pictures at its next tick.
            RemoveCovered(rcRedraw, TRUE);
            {
                CSelectedBitmapDC src(hFresh);
                CSelectedBitmapDC dst(hCache);
                ::BitBlt(dst.m_hDC, rcRedraw.left, rcRedraw.top, rcRedraw.Width(), rcRedraw.Height(), src.m_hDC,
                         rcRedraw.left, rcRedraw.top, SRCCOPY);
                CClientDC dc(m_pCommandBar);
                ::BitBlt(dc.m_hDC, rcRedraw.left, rcRedraw.top, rcRedraw.Width(), rcRedraw.Height(), src.m_hDC,
                         rcRedraw.left, rcRedraw.top, SRCCOPY);
            }
            ::DeleteObject(hFresh);
        }
        return;
    }
    m_bInvalidated = TRUE;
    if (hWnd != nullptr)
        ::InvalidateRect(hWnd, rc, FALSE);
}

void CXTPCommandBarAnimation::PaintStep(CDC* pDC, CAnimateInfo* pInfo)
{
    const CRect& rc = pInfo->rc;
    // The last step copies the cache instead of blending, so the fade ends on the exact pixels and
    // not on rounded ones.
    if (pInfo->nStep >= kSteps) {
        CSelectedBitmapDC src(static_cast<HBITMAP>(m_bmpCache.GetSafeHandle()));
        ::BitBlt(pDC->m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), src.m_hDC, rc.left, rc.top, SRCCOPY);
    } else {
        LPBYTE pBits = nullptr;
        HBITMAP hBlend = CreateDib(rc.Width(), rc.Height(), &pBits);
        if (hBlend != nullptr) {
            // The weight of the new picture runs from 42 at step 1 to 212 at step 5. A byte going
            // from 100 to 200 shows (200 * 42 + 100 * 213) >> 8 = 116 at step 1 and 182 at step 5.
            const int a = pInfo->nStep * 255 / kSteps;
            const size_t cb = static_cast<size_t>(rc.Width()) * rc.Height() * 4;
            for (size_t i = 0; i < cb; i++)
                pBits[i] = static_cast<BYTE>((pInfo->pBitsNew[i] * a + pInfo->pBitsOld[i] * (255 - a)) >> 8);
            CSelectedBitmapDC src(hBlend);
            ::BitBlt(pDC->m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), src.m_hDC, 0, 0, SRCCOPY);
        }
        // Tested again outside the block above because src must release the bitmap before it can
        // be deleted.
        if (hBlend != nullptr)
            ::DeleteObject(hBlend);
    }
    // Counts even when no blend bitmap could be made, so a fade still ends on time.
    pInfo->nStep++;
}

void CXTPCommandBarAnimation::OnAnimate()
{
    if (m_pCommandBar->GetSafeHwnd() == nullptr || !HasCache()) {
        RemoveAll();
        return;
    }
    {
        CClientDC dc(m_pCommandBar);
        for (int i = 0; i < GetAnimateCount();) {
            CAnimateInfo* pInfo = m_arrAnimate[i];
            // The exclusions belong to this fade only; the clip region is reset after the step
            // because the next fade shares the DC.
            for (INT_PTR j = 0; j < pInfo->arrExclude.GetSize(); j++)
                dc.ExcludeClipRect(&pInfo->arrExclude[j]);
            PaintStep(&dc, pInfo);
            ::SelectClipRgn(dc.m_hDC, nullptr);
            // RedrawBar paints step 1 itself and the timer steps 2 to 6, about 250 ms in all.
            // After step 6 nStep is 7 and the fade goes; i then stays put, since the next fade has
            // moved into its slot.
            if (pInfo->nStep > kSteps)
                DeleteAnimate(i);
            else
                i++;
        }
    }
    if (m_arrAnimate.GetSize() == 0)
        KillTimer();
}

void CXTPCommandBarAnimation::OnPaint(CPaintDC& dc)
{
    CRect rcClient;
    m_pCommandBar->GetClientRect(&rcClient);
    if (HasCache() && GetCacheSize() != rcClient.Size())
        DeleteCache();
    CRect rcPaint(dc.m_ps.rcPaint);
    if (rcPaint.IsRectEmpty())
        rcPaint = rcClient;

    if (!m_bCacheAlways && !IsAnimationOn()) {
        DeleteCache();
        {
            CXTPBufferDC buffer(dc.GetSafeHdc(), rcPaint);
            m_pCommandBar->DrawCommandBar(&buffer, rcPaint);
        }
        RemoveAll();
    } else if (m_bInvalidated || !HasCache()) {
        // A new cache has no content yet, so the whole client area is drawn. An existing one only
        // needs rcPaint drawn again.
        if (!HasCache()) {
            rcPaint = rcClient;
            if (!CreateCache(rcClient.Width(), rcClient.Height())) {
                // Too large or empty: draw plainly this time.
                CXTPBufferDC buffer(dc.GetSafeHdc(), rcPaint);
                m_pCommandBar->DrawCommandBar(&buffer, rcPaint);
                m_bInvalidated = FALSE;
                RemoveAll();
                return;
            }
        }
        CSelectedBitmapDC cache(static_cast<HBITMAP>(m_bmpCache.GetSafeHandle()));
        cache.IntersectClipRect(&rcPaint);
        m_pCommandBar->DrawCommandBar(&cache, rcPaint);
        ::SelectClipRgn(cache.m_hDC, nullptr);
        ::BitBlt(dc.m_hDC, rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(), cache.m_hDC, rcPaint.left,
                 rcPaint.top, SRCCOPY);
        // The screen now shows the current picture, and the remaining fades would bring older
        // pixels back.
        RemoveAll();
    } else {
        // The cache is current, so fades keep running and their next step paints over this copy.
        CSelectedBitmapDC cache(static_cast<HBITMAP>(m_bmpCache.GetSafeHandle()));
        ::BitBlt(dc.m_hDC, 0, 0, rcClient.Width(), rcClient.Height(), cache.m_hDC, 0, 0, SRCCOPY);
    }
    m_bInvalidated = FALSE;
}

void CXTPCommandBarAnimation::OnDestroy()
{
    DeleteCache();
    // Also stops the timer, which needs the window handle to be still there.
    RemoveAll();
    m_bInvalidated = FALSE;
}
