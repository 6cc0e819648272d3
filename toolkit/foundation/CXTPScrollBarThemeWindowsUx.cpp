/*
 * Paints the arrows, track, thumb and size box of a scroll bar from rectangles worked out
 * beforehand and passed in as parts. The Horz and Vert overrides only add a direction flag and
 * forward to one shared routine per part, which asks the scroll base what is pressed or hot. Each
 * shared routine takes the visual style path while a style is active and falls back to plain GDI
 * drawing otherwise. In the fallback the track routine paints the thumb as well, so track and
 * thumb calls belong together. Within this class the theme handle is opened only by
 * RefreshMetrics, which therefore has to run before themed drawing and again after a style change.
 */
#include "toolkit/foundation/CXTPScrollBarThemeWindowsUx.h"

#include <vssym32.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

// 1 normal, 2 hot, 3 pressed, 4 disabled.
int PartState(const CXTPScrollBase* pScroll, int nHit, BOOL bEnabled)
{
    // The order of the tests is the priority: disabled hides a press, and a press hides hot. While
    // the mouse loop runs no part counts as hot, so an arrow the pointer has slid off shows as
    // normal.
    if (!bEnabled)
        return 4;
    if (pScroll->IsPartPressed(nHit))
        return 3;
    if (pScroll->IsPartHot(nHit))
        return 2;
    return 1;
}

} // namespace

CXTPScrollBarThemeWindowsUx::CXTPScrollBarThemeWindowsUx() : m_pThemeScrollBar(new CXTPWinThemeWrapper(TRUE)) {}

CXTPScrollBarThemeWindowsUx::~CXTPScrollBarThemeWindowsUx()
{
    delete m_pThemeScrollBar;
}

void CXTPScrollBarThemeWindowsUx::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    // The old handle is closed before a new one is opened, so a changed style is picked up and no
    // handle is left behind.
    m_pThemeScrollBar->CloseThemeData();
    m_pThemeScrollBar->OpenThemeData(nullptr, L"SCROLLBAR");
}

void CXTPScrollBarThemeWindowsUx::DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    DrawArrowButtons(pDC, pScroll, parts, FALSE);
}

void CXTPScrollBarThemeWindowsUx::DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    DrawArrowButtons(pDC, pScroll, parts, TRUE);
}

void CXTPScrollBarThemeWindowsUx::DrawTrackHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    DrawTrack(pDC, pScroll, parts, FALSE);
}

void CXTPScrollBarThemeWindowsUx::DrawTrackVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    DrawTrack(pDC, pScroll, parts, TRUE);
}

void CXTPScrollBarThemeWindowsUx::DrawThumbHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    DrawThumb(pDC, pScroll, parts, FALSE);
}

void CXTPScrollBarThemeWindowsUx::DrawThumbVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    DrawThumb(pDC, pScroll, parts, TRUE);
}

void CXTPScrollBarThemeWindowsUx::DrawArrowButtons(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts, BOOL bVert)
{
    const BOOL bPressedUp = pScroll->IsPartPressed(CXTPScrollBase::xtpHitUpArrow);
    const BOOL bPressedDown = pScroll->IsPartPressed(CXTPScrollBase::xtpHitDownArrow);
    if (!m_pThemeScrollBar->IsAppThemeActive()) {
        // Pushed and inactive are flags added to the direction, so an arrow can carry both here;
        // the themed path shows one state only.
        const UINT nInactive = parts.bEnabled ? 0 : DFCS_INACTIVE;
        pDC->DrawFrameControl(CRect(parts.rcArrowUp), DFC_SCROLL,
                              (bVert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | nInactive | (bPressedUp ? DFCS_PUSHED : 0));
        pDC->DrawFrameControl(
            CRect(parts.rcArrowDown), DFC_SCROLL,
            (bVert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | nInactive | (bPressedDown ? DFCS_PUSHED : 0));
        return;
    }
    // Four states per arrow: vertical 1..4 and 5..8, horizontal 9..12 and 13..16.
    const int nFirst = bVert ? 1 : 9;
    // PartState counts from 1, hence the -1. A hot left arrow gives 9 + 2 - 1 = 10, and a pressed
    // down arrow gives 1 + 4 + 3 - 1 = 7.
    const int nUp = nFirst + PartState(pScroll, CXTPScrollBase::xtpHitUpArrow, parts.bEnabled) - 1;
    const int nDown = nFirst + 4 + PartState(pScroll, CXTPScrollBase::xtpHitDownArrow, parts.bEnabled) - 1;
    m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, SBP_ARROWBTN, nUp, &parts.rcArrowUp, nullptr);
    m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, SBP_ARROWBTN, nDown, &parts.rcArrowDown, nullptr);
}

void CXTPScrollBarThemeWindowsUx::DrawTrack(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts, BOOL bVert)
{
    const BOOL bPressedUp = pScroll->IsPartPressed(CXTPScrollBase::xtpHitPageUp);
    const BOOL bPressedDown = pScroll->IsPartPressed(CXTPScrollBase::xtpHitPageDown);
    if (!m_pThemeScrollBar->IsAppThemeActive()) {
        CWnd* pOwner = pScroll->GetOwnerWindow();
        const HWND hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
        // Calling DefWindowProcW directly yields the system's default scroll bar brush without
        // sending the message to the owner's own handler. The brush belongs to the system and is
        // not deleted here.
        HBRUSH hBrush = reinterpret_cast<HBRUSH>(::DefWindowProcW(
            hOwner, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(pDC->m_hDC), reinterpret_cast<LPARAM>(hOwner)));
        if (hBrush == nullptr)
            hBrush = ::GetSysColorBrush(COLOR_SCROLLBAR);
        ::FillRect(pDC->m_hDC, &parts.rcTrack, hBrush);
        // Inversion works on the pixels already there, so it has to follow the track fill.
        if (bPressedUp && !parts.rcPageUp.IsRectEmpty())
            pDC->InvertRect(CRect(parts.rcPageUp));
        if (bPressedDown && !parts.rcPageDown.IsRectEmpty())
            pDC->InvertRect(CRect(parts.rcPageDown));
        // DrawThumb returns at once when no style is active, so this is the only place where the
        // classic thumb gets painted.
        if (parts.bHasThumb) {
            // A copy is needed because BF_ADJUST makes DrawEdge shrink the rectangle it is given,
            // and parts is const.
            CRect rcThumb = parts.rcThumb;
            pDC->FillSolidRect(rcThumb, DAVGetColorManager()->GetColor(COLOR_BTNFACE));
            pDC->DrawEdge(rcThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
        }
        return;
    }
    const int nPartUp = bVert ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ;
    const int nPartDown = bVert ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ;
    // A page area is empty when the thumb touches that arrow; the part is then skipped.
    if (!parts.rcPageUp.IsRectEmpty())
        m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, nPartUp,
                                               PartState(pScroll, CXTPScrollBase::xtpHitPageUp, parts.bEnabled),
                                               &parts.rcPageUp, nullptr);
    if (!parts.rcPageDown.IsRectEmpty())
        m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, nPartDown,
                                               PartState(pScroll, CXTPScrollBase::xtpHitPageDown, parts.bEnabled),
                                               &parts.rcPageDown, nullptr);
}

void CXTPScrollBarThemeWindowsUx::DrawThumb(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts, BOOL bVert)
{
    // Without a style the thumb was already painted by DrawTrack.
    if (!m_pThemeScrollBar->IsAppThemeActive() || !parts.bHasThumb)
        return;
    const int nState = PartState(pScroll, CXTPScrollBase::xtpHitThumb, parts.bEnabled);
    m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, bVert ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, nState,
                                           &parts.rcThumb, nullptr);
    // The grip is drawn over the thumb only if the thumb is longer than the scaled limit. With a
    // scaled value of 13, a thumb of 13 pixels stays plain and one of 14 gets the grip. Both
    // directions use the horizontal scale.
    const int nLength = bVert ? parts.rcThumb.Height() : parts.rcThumb.Width();
    if (nLength > DAVGetDpiHelper()->ScaleX(13))
        m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, bVert ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, nState,
                                               &parts.rcThumb, nullptr);
}

void CXTPScrollBarThemeWindowsUx::DrawSizeBox(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CRect& rc)
{
    if (!m_pThemeScrollBar->IsAppThemeActive()) {
        CRect rcBox = rc;
        pDC->DrawFrameControl(rcBox, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        return;
    }
    // The face colour goes down first, since filling after the themed part would cover it.
    pDC->FillSolidRect(rc, m_pThemeScrollBar->GetThemeSysColor(COLOR_BTNFACE));
    m_pThemeScrollBar->DrawThemeBackground(pDC->m_hDC, SBP_SIZEBOX, 0, &rc, nullptr);
}
