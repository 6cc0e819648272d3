// The paint manager's popup animations: unfold, slide and fade, and the
// growing of newly shown rows when a personalised menu expands.
#include "toolkit/commandbars/CXTPPaintManager.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPClientRect.h"

namespace {

// A 32-bit top-down section selected into its own memory DC.
class CBits32
{
public:
    // Needs cx and cy above zero. If the section can't be made, m_pBits stays null and no bitmap
    // is selected, so callers must ask IsValid before touching the pixels.
    CBits32(HDC hDC, int cx, int cy)
    {
        m_hDC = ::CreateCompatibleDC(hDC);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the rows run top down, so byte 0 of m_pBits is the top left
        // pixel.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        if (m_hBitmap != nullptr)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~CBits32()
    {
        // The bitmap has to leave the DC before it is deleted, because GDI does not delete a
        // bitmap that is still selected.
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CBits32(const CBits32&) = delete;
    CBits32& operator=(const CBits32&) = delete;

    BOOL IsValid() const { return m_pBits != nullptr; }

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    BYTE* m_pBits = nullptr;
};

// A vertical band of the popup whose rows share one hidden state.
struct ROW_RUN
{
    int nTop;
    int nBottom;
    BOOL bHidden;
};

} // namespace

// Blocks the calling thread until the last step is shown. Unfold and slide end on the complete
// picture; fade stops one step short of it, so the final image is left to the caller.
void CXTPPaintManager::AnimatePopup(CDC* pDestDC, CDC* pSrcDC, CRect rc, int nKind)
{
    const int nSteps = m_nAnimationSteps;
    const int nTime = m_nAnimationTime;
    if (pDestDC == nullptr || pSrcDC == nullptr || nSteps <= 0 || rc.Width() <= 0 || rc.Height() <= 0)
        return;
    // With the default 100 ms and 10 steps each step lasts 10 ms. The check above keeps nSteps
    // from being zero here.
    const DWORD dwStepTime = static_cast<DWORD>(std::max(nTime, 0) / nSteps);
    const int cx = rc.Width();
    const int cy = rc.Height();
    HDC hDest = pDestDC->GetSafeHdc();
    HDC hSrc = pSrcDC->GetSafeHdc();

    switch (nKind) {
    case xtpAnimateUnfold:
        // The source's bottom right corner appears at the top left and grows. For a width of 200
        // and 10 steps, step 3 shows 60 pixels; the last step gives exactly cx by cy.
        for (int k = 1; k <= nSteps; ++k) {
            const int w = cx * k / nSteps;
            const int h = cy * k / nSteps;
            ::BitBlt(hDest, rc.left, rc.top, w, h, hSrc, rc.right - w, rc.bottom - h, SRCCOPY);
            ::Sleep(dwStepTime);
        }
        break;
    case xtpAnimateSlide:
        // The full width is shown from the start and only the height grows, with the source's
        // bottom rows coming in first.
        for (int k = 1; k <= nSteps; ++k) {
            const int h = cy * k / nSteps;
            ::BitBlt(hDest, rc.left, rc.top, cx, h, hSrc, rc.left, rc.bottom - h, SRCCOPY);
            ::Sleep(dwStepTime);
        }
        break;
    case xtpAnimateFade: {
        CBits32 source(hSrc, cx, cy);
        CBits32 destination(hDest, cx, cy);
        CBits32 frame(hDest, cx, cy);
        if (!source.IsValid() || !destination.IsValid() || !frame.IsValid())
            return;
        ::BitBlt(source.m_hDC, 0, 0, cx, cy, hSrc, rc.left, rc.top, SRCCOPY);
        ::BitBlt(destination.m_hDC, 0, 0, cx, cy, hDest, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        // Rows of 32-bit pixels need no padding, so the whole section can be blended as one run of
        // bytes.
        const size_t nBytes = static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4;
        for (int k = 1; k < nSteps; ++k) {
            const DWORD dwStart = ::GetTickCount();
            // The two weights add up to 255, so the sum divided by 256 fits a byte. At step 5 of
            // 10 a is 127.
            const int a = 255 * k / nSteps;
            for (size_t i = 0; i < nBytes; ++i)
                frame.m_pBits[i] =
                    static_cast<BYTE>((destination.m_pBits[i] * (255 - a) + source.m_pBits[i] * a) / 256);
            ::BitBlt(hDest, rc.left, rc.top, cx, cy, frame.m_hDC, 0, 0, SRCCOPY);
            // Blending a large popup takes time itself, so only the rest of the step is slept.
            const DWORD dwSpent = ::GetTickCount() - dwStart;
            if (dwSpent < dwStepTime)
                ::Sleep(dwStepTime - dwSpent);
        }
        break;
    }
    default:
        break;
    }
}

// pSrcDC must hold the fully expanded popup in the bar's client coordinates. Bands of rarely used
// controls are stretched from nothing to full height while the others keep their size and are
// pushed along.
int CXTPPaintManager::AnimateExpandingRows(CXTPCommandBar* pPopupBar, CDC* pDestDC, CDC* pSrcDC, BOOL bDownwards)
{
    const int nSteps = m_nAnimationSteps;
    if (pPopupBar == nullptr || pDestDC == nullptr || pSrcDC == nullptr || nSteps <= 0)
        return nSteps;

    std::vector<CXTPControl*> controls;
    for (int i = 0; i < pPopupBar->GetControlCount(); ++i) {
        CXTPControl* pControl = pPopupBar->GetControl(i);
        if (pControl != nullptr && pControl->IsVisible())
            controls.push_back(pControl);
    }
    CRect rcPopup = CXTPClientRect(pPopupBar);
    for (CXTPControl* pControl : controls)
        rcPopup.UnionRect(rcPopup, pControl->GetRect());
    if (controls.empty() || rcPopup.IsRectEmpty())
        return nSteps;

    // Bands from one change of state to the next; the rest of the popup
    // beyond the last boundary belongs to the last band.
    std::vector<ROW_RUN> runs;
    if (bDownwards) {
        int nTop = rcPopup.top;
        BOOL bHidden = controls.front()->IsRarelyUsed();
        for (CXTPControl* pControl : controls) {
            if (pControl->IsRarelyUsed() != bHidden) {
                runs.push_back(ROW_RUN{nTop, pControl->GetRect().top, bHidden});
                nTop = pControl->GetRect().top;
                bHidden = pControl->IsRarelyUsed();
            }
        }
        runs.push_back(ROW_RUN{nTop, rcPopup.bottom, bHidden});
    } else {
        // Growing upwards, the bands are collected from the bottom up, the order in which the loop
        // below places them.
        int nBottom = rcPopup.bottom;
        BOOL bHidden = controls.back()->IsRarelyUsed();
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            if ((*it)->IsRarelyUsed() != bHidden) {
                runs.push_back(ROW_RUN{(*it)->GetRect().bottom, nBottom, bHidden});
                nBottom = (*it)->GetRect().bottom;
                bHidden = (*it)->IsRarelyUsed();
            }
        }
        runs.push_back(ROW_RUN{rcPopup.top, nBottom, bHidden});
    }

    const DWORD dwStepTime = static_cast<DWORD>(std::max(m_nAnimationTime, 0) / nSteps);
    const int cx = rcPopup.Width();
    HDC hDest = pDestDC->GetSafeHdc();
    HDC hSrc = pSrcDC->GetSafeHdc();
    for (int k = 1; k <= nSteps; ++k) {
        int y = bDownwards ? rcPopup.top : rcPopup.bottom;
        for (const ROW_RUN& run : runs) {
            const int h = run.nBottom - run.nTop;
            // A hidden band 40 pixels high is 12 high at step 3 of 10 and reaches 40 at the last
            // step. A band that rounds to 0 is skipped.
            const int hDest2 = run.bHidden ? h * k / nSteps : h;
            if (hDest2 <= 0 || h <= 0)
                continue;
            // y is the band's top edge for the blit, so it moves before drawing when going up and
            // after drawing when going down.
            if (!bDownwards)
                y -= hDest2;
            ::StretchBlt(hDest, rcPopup.left, y, cx, hDest2, hSrc, rcPopup.left, run.nTop, cx, h, SRCCOPY);
            if (bDownwards)
                y += hDest2;
        }
        ::Sleep(dwStepTime);
    }
    return nSteps;
}
