/*
 * Turns keys, mouse messages, timers and drops into searching, selecting, scrolling, reordering
 * and dragging out. A left press saves the old selection, notes what was hit and captures the
 * mouse; OnMouseMove then decides from the distance moved and the options whether it becomes a
 * reorder, a drag-out or a pan, and OnLButtonUp reports the item or restores the old selection.
 * The gestures share m_nCurrent and a set of flags, and m_nCurrent = -1 during a press marks a
 * pan. Search bar, grip and scroll bar are hit-tested against rectangles of the last paint.
 */
#include "controls/CMultipleSelector.h"

#include <algorithm>
#include <cstdlib>

#include "controls/ControlMessages.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CMenu.h"

namespace {

void ArrowCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace

// Keyboard: type-ahead search takes every key while the selector has the
// focus, so no key reaches the dialog's navigation.

BOOL CMultipleSelector::PreTranslateMessage(MSG* pMsg)
{
    // GetKeyState is negative while a key is down, so combinations with Ctrl or Alt skip the
    // search and take the normal route.
    if (pMsg->message == WM_KEYDOWN && m_bTypeAhead && IsWindowEnabled() && ::GetFocus() == m_hWnd &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
        // After a click on the list the first key starts a new search instead of extending the old
        // one.
        if (m_bReplaceSearch) {
            m_strSearch.Empty();
            m_bReplaceSearch = FALSE;
        }
        const WPARAM nKey = pMsg->wParam;
        if (nKey == VK_BACK) {
            if (!m_strSearch.IsEmpty())
                m_strSearch = m_strSearch.Left(m_strSearch.GetLength() - 1);
        } else if (nKey == VK_ESCAPE) {
            m_strSearch.Empty();
        } else if (((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9')) && m_strSearch.GetLength() < 10) {
            // For letters and digits the virtual key code equals the character code, with letters
            // as capitals; ApplySearchFilter lowers them. The text stops growing at ten
            // characters.
            m_strSearch += static_cast<wchar_t>(nKey);
        }
        ApplySearchFilter();
        RepaintNow();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Dragging items out.

BOOL CMultipleSelector::StartDragOut()
{
    // Each failure below returns before the drag flags are set, so the caller can carry on as if
    // no drag had been tried.
    const int nItem = ItemOfVisible(m_nCurrent);
    if (nItem < 0 || m_items[nItem] == nullptr)
        return FALSE;
    // The image list of an earlier drag is kept until here and has to go before a new one is
    // created.
    m_dragImage.DeleteImageList();
    CISImageEx thumb;
    if (thumb.CopyFrom(m_items[nItem]->thumbnail) != 0 || !thumb.HasPixels())
        return FALSE;
    CBitmap bitmap;
    if (thumb.ToHBITMAP(&bitmap, nullptr, RGB(255, 255, 255)) != 0)
        return FALSE;
    if (!m_dragImage.Create(thumb.m_width, thumb.m_height, ILC_COLOR24, 1, 0))
        return FALSE;
    if (m_dragImage.Add(&bitmap, static_cast<CBitmap*>(nullptr)) < 0) {
        m_dragImage.DeleteImageList();
        return FALSE;
    }
    ::ImageList_BeginDrag(m_dragImage.GetSafeHandle(), 0, thumb.m_width / 2, thumb.m_height / 2);
    ::ImageList_DragEnter(::GetDesktopWindow(), m_ptDragScreen.x, m_ptDragScreen.y);
    ::ImageList_DragShowNolock(TRUE);
    m_bDragImageShown = TRUE;
    // Reached only when the drag image is up, so the parent never hears of a drag that failed to
    // start.
    Notify(TB_THUMBTRACK, nItem);
    m_bDragOutActive = TRUE;
    return TRUE;
}

void CMultipleSelector::EndDragOut()
{
    // OnLButtonUp has already released the capture when it calls this, while OnRButtonDown has
    // not.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::ImageList_DragLeave(::GetDesktopWindow());
    ::ImageList_EndDrag();
    m_bDragImageShown = FALSE;
    m_bDragOutActive = FALSE;
}

// Mouse.

void CMultipleSelector::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    m_bFolderArrow = FALSE;
    m_bSuppressHot = FALSE;
    SetFocus();
    const Layout layout = GetLayout();
    m_bThumbDrag = FALSE;
    m_nGrabOffset = 0;
    m_nGripState = gripNone;
    // RestorePrevious returns to this selection if the press ends as a pan, a scroll bar drag or a
    // click past the last item.
    m_nPrevious = m_nCurrent;
    // The results of the last reorder stay readable until this point and must not leak into the
    // new press.
    m_nReorderSource = m_nReorderInsert = -1;
    m_bReorderActive = m_bRemove = FALSE;

    if (SearchBarShown() && m_rcClearSearch.PtInRect(point)) {
        m_strSearch.Empty();
        m_bReplaceSearch = FALSE;
        ApplySearchFilter();
        Repaint();
        // Leaves before the capture and m_bButtonDown are set, so the click only clears the search
        // and chooses no item.
        return;
    }
    // A negative m_nMinOffset means that the content is taller than the view; only then can it be
    // scrolled.
    if (m_nMinOffset < 0 && m_rcScrollBar.PtInRect(point)) {
        m_bBarHover = m_bThumbDrag = TRUE;
        if (m_rcThumb.PtInRect(point)) {
            // Remembers how far the pointer is from the thumb's centre, so that the thumb does not
            // jump when the drag begins.
            m_nGrabOffset = m_rcThumb.CenterPoint().y - point.y;
        } else {
            const int nBarHeight = m_rcScrollBar.Height();
            // A press beside the thumb centres it on the pointer. With a bar of 200 and
            // m_nMinOffset -100 the thumb is 100 long and can travel 100; a press 100 below the
            // content top gives (100 - 50) / 100 * -100 = -50.
            const int nLength = std::max(16, nBarHeight + m_nMinOffset);
            if (nBarHeight - nLength > 0) {
                m_nOffset = static_cast<int>(static_cast<double>(point.y - nLength / 2 - layout.content.top) /
                                             (nBarHeight - nLength) * m_nMinOffset);
                m_nOffset = std::clamp(m_nOffset, m_nMinOffset, 0);
            }
        }
        ArrowCursor();
        m_bButtonDown = TRUE;
    } else if (m_nExpandHeight > 0 && m_rcGrip.PtInRect(point)) {
        // The grip only shows as pressed here; ToggleExpand runs at the release.
        m_nGripState = gripPressed;
    } else {
        const int nHit = HitTest(point);
        const int nShown = m_strSearch.IsEmpty() ? GetCount() : static_cast<int>(m_filtered.GetSize());
        // HitTest can return a position past the last item. The saved name and path are then left
        // alone, and the release puts the old selection back.
        if (nHit >= 0 && nHit < nShown) {
            RefreshCurrentCopies(nHit);
            const int nItem = ItemOfVisible(nHit);
            // In the folder look, a press within the right 28 pixels of an item of kind 10 or 20
            // counts as one on its arrow.
            if (m_bFolderLook && nItem >= 0 && (m_items[nItem]->kind == 10 || m_items[nItem]->kind == 20) &&
                point.x >= layout.content.right - 28)
                m_bFolderArrow = TRUE;
        }
        if (nHit != m_nCurrent)
            m_nPopStep = 0;
        m_nCurrent = nHit;
        m_bButtonDown = TRUE;
        m_bReplaceSearch = TRUE;
        if (m_bSearchBarAlways && m_strSearch.IsEmpty()) {
            // A press on the empty search bar is meant for typing. It keeps the old selection,
            // turns hot tracking off until the next press, and clears m_bButtonDown so that the
            // release reports nothing.
            if (m_rcSearchBar.PtInRect(point)) {
                SetFocus();
                RestorePrevious();
                m_nPopStep = m_nPopOutMargin;
                m_bSuppressHot = TRUE;
                m_nHot = -1;
                m_bButtonDown = FALSE;
            } else {
                m_bReplaceSearch = FALSE;
            }
        }
    }
    m_ptDown = point;
    m_nLastPanY = point.y;
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    SetCapture();
    RepaintNow();
}

void CMultipleSelector::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    m_bBarHover = FALSE;
    // Saved because the flag is cleared now but still decides below whether the selection is
    // restored.
    const BOOL bThumbDragged = m_bThumbDrag;
    m_bThumbDrag = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bReorderActive = FALSE;

    if (m_bDragOutActive) {
        // Takes the drag image off the screen before the target handles the drop.
        EndDragOut();
        CPoint screen(point);
        ClientToScreen(&screen);
        HWND hTarget = ::WindowFromPoint(screen);
        const int nItem = ItemOfVisible(m_nCurrent);
        // Control runs on after the drop, so the parent also gets TB_ENDTRACK for the dragged
        // item.
        m_strDragPath = GetItemPathAt(nItem);
        if (hTarget != nullptr && hTarget != m_hWnd)
            ::SendMessageW(hTarget, WM_THUMBS_DROPPED, static_cast<WPARAM>(GetItemDataAt(nItem)),
                           reinterpret_cast<LPARAM>(&m_strDragPath));
    }
    if (m_nGripState == gripPressed) {
        m_nGripState = gripNone;
        RepaintNow();
        ToggleExpand();
        return;
    }
    if (m_bButtonDown) {
        // A pan has set m_nCurrent to -1. Like a scroll bar drag it gives back the old selection
        // and is not reported.
        if (m_nCurrent < 0 || bThumbDragged) {
            m_bButtonDown = FALSE;
            RestorePrevious();
            ArrowCursor();
            RepaintNow();
            return;
        }
        const int nShown = m_strSearch.IsEmpty() ? GetCount() : static_cast<int>(m_filtered.GetSize());
        // After a click past the last item the earlier selection is current again and is the one
        // reported below, if there was one.
        if (m_nCurrent >= nShown) {
            m_bButtonDown = FALSE;
            RestorePrevious();
        }
        EnsureVisible();
        RepaintNow();
        const int nItem = ItemOfVisible(m_nCurrent);
        if (nItem != -1)
            Notify(TB_ENDTRACK, nItem);
    }
    m_bButtonDown = FALSE;
}

void CMultipleSelector::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    if (m_bDragOutActive) {
        CPoint screen(point);
        ClientToScreen(&screen);
        m_ptDragScreen = screen;
        ::ImageList_DragMove(screen.x, screen.y);
        ::ImageList_DragShowNolock(TRUE);
        m_bDragImageShown = TRUE;
        HWND hUnder = ::WindowFromPoint(screen);
        // The partner is told when the pointer is over it and also when it is over some other
        // window, so it can follow both. The next move shows the drag image again.
        if (m_pDragPartner != nullptr && hUnder != nullptr && hUnder != m_hWnd) {
            HWND hPartner = m_pDragPartner->GetSafeHwnd();
            const int nItem = ItemOfVisible(m_nCurrent);
            if (hUnder == hPartner) {
                m_strDragPath = GetItemPathAt(nItem);
                ::SendMessageW(hPartner, WM_THUMBS_DRAG_OVER, static_cast<WPARAM>(GetItemDataAt(nItem)),
                               reinterpret_cast<LPARAM>(&m_strDragPath));
                // The partner shows the drag its own way while it is over it.
                ::ImageList_DragShowNolock(FALSE);
                m_bDragImageShown = FALSE;
            } else if (::IsWindow(hPartner)) {
                ::SendMessageW(hPartner, WM_THUMBS_DRAG_ELSEWHERE, 0, 0);
            }
        }
        return;
    }
    if (m_bReorderActive && m_bReorder && m_bListMode) {
        m_ptDrag = point;
        // Dragging more than 120 pixels to the right of where the reorder began means removal;
        // moving back cancels it.
        m_bRemove = point.x - m_ptDragStart.x > 120;
        // Half a row is added so that the nearest gap is chosen. With rows of 30 from the top, y =
        // 40 becomes 55 and inserts before row 1, while y = 50 becomes 65 and inserts before row
        // 2.
        int nInsert = HitTest(CPoint(point.x, point.y + m_nItemSize / 2));
        const int nShown = m_strSearch.IsEmpty() ? GetCount() : static_cast<int>(m_filtered.GetSize());
        // Dropping row 3 before row 3 or before row 4 would change nothing, so neither counts as
        // an insert position.
        if (nInsert == m_nReorderSource || nInsert == m_nReorderSource + 1)
            nInsert = -1;
        else if (nInsert >= nShown)
            nInsert = nShown;
        m_nReorderInsert = nInsert;
        RepaintNow();
        return;
    }
    m_bBarHover = FALSE;
    const Layout layout = GetLayout();
    if (!m_bButtonDown) {
        m_nGripState = gripNone;
        // A leave request is used up by one WM_MOUSELEAVE; OnMouseLeave clears the flag so that
        // the next move asks again.
        if (!m_bTrackingLeave) {
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            m_bTrackingLeave = ::TrackMouseEvent(&tme);
        }
        if (point.x >= std::max(1, m_nColumns) * layout.columnWidth && m_nMinOffset < 0 &&
            m_rcScrollBar.PtInRect(point)) {
            m_bBarHover = TRUE;
            m_nHot = -1;
            RepaintNow();
            return;
        }
        if (m_nExpandHeight > 0 && m_rcGrip.PtInRect(point)) {
            m_nGripState = gripHover;
            RepaintNow();
            return;
        }
        int nHot = m_bSuppressHot ? -1 : HitTest(point);
        // Above the content HitTest answers with the current item, which must not be reported as
        // hovered.
        if (m_bHoverNotify && point.y < layout.content.top)
            nHot = -1;
        if (nHot != m_nHot) {
            m_nHot = nHot;
            // Adding one turns "no item" into 0, which fits the unsigned high word.
            if (m_bHoverNotify)
                Notify(TB_THUMBPOSITION, nHot + 1);
            if (m_bFocusOnHover && ::GetFocus() != m_hWnd)
                SetFocus();
            RepaintNow();
        }
        return;
    }
    if (!m_bThumbDrag) {
        const int dx = point.x - m_ptDown.x;
        const int dy = point.y - m_ptDown.y;
        const bool bCounts = std::abs(dx) > 5 || std::abs(dy) > 4;
        const int nShown = m_strSearch.IsEmpty() ? GetCount() : static_cast<int>(m_filtered.GetSize());
        const bool bOnItem = m_nCurrent >= 0 && m_nCurrent < nShown;
        // Reordering is tested before dragging out and so wins where both are enabled.
        if (m_bReorder && m_bListMode && bCounts && bOnItem && !m_bReorderActive) {
            m_nReorderSource = m_nCurrent;
            m_nReorderInsert = -1;
            m_ptDrag = m_ptDragStart = point;
            m_bRemove = FALSE;
            m_bReorderActive = TRUE;
            RepaintNow();
            return;
        }
        bool bDragFailed = false;
        if (m_bDragOut && bCounts && bOnItem && !m_bDragOutActive) {
            CPoint screen(point);
            ClientToScreen(&screen);
            m_ptDragScreen = screen;
            if (StartDragOut())
                return;
            // If the drag cannot start, the move goes on to the vertical test below.
            bDragFailed = true;
        }
        if (std::abs(dy) < 5 || (m_bDragOut && !bDragFailed))
            return;
        // m_nLastPanY still holds the press position at the first step, so the distance used up by
        // the threshold is not lost: from 200 to 206 the list moves 6. The offset may run past its
        // limits here; the spring timer step pulls it back.
        m_nOffset += point.y - m_nLastPanY;
        m_nLastPanY = point.y;
        // Marks the press as a pan for OnLButtonUp and OnSetCursor.
        m_nCurrent = -1;
        ::SetCursor(m_hPanCursor);
        RepaintNow();
        return;
    }
    const int nBarHeight = m_rcScrollBar.Height();
    const int nLength = std::max(16, nBarHeight + m_nMinOffset);
    if (nBarHeight - nLength > 0) {
        // Reverses the thumb mapping. With a bar of 200, m_nMinOffset -100 and a grab offset of
        // 10, a pointer 70 below the content top gives (10 + 70 - 50) / 100 * 100 = 30, so the
        // offset is -30.
        m_nOffset = -static_cast<int>(static_cast<double>(m_nGrabOffset + point.y - nLength / 2 - layout.content.top) /
                                      (nBarHeight - nLength) * -m_nMinOffset);
        // std::clamp needs its lower bound not to exceed the upper one, hence the min with 0.
        m_nOffset = std::clamp(m_nOffset, std::min(m_nMinOffset, 0), 0);
    }
    m_nLastPanY = point.y;
    RepaintNow();
}

void CMultipleSelector::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!IsWindowEnabled())
        return;
    if (m_nCurrent < 0) {
        m_bButtonDown = FALSE;
        RepaintNow();
        return;
    }
    const int nItem = ItemOfVisible(m_nCurrent);
    if (nItem >= 0)
        Notify(TB_ENDTRACK, nItem);
    // The second press of a double click arrives here instead of in OnLButtonDown. With the flag
    // cleared, the release that follows does not report the item once more.
    m_bButtonDown = FALSE;
}

void CMultipleSelector::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    // A drag-out ends here with its image, so none is left on the desktop.
    if (m_bDragOutActive)
        EndDragOut();
    m_bReorderActive = FALSE;
    m_bRemove = FALSE;
    if (m_nContextMenu == 0)
        return;
    // A right click selects like a left one, so it also needs the old selection to fall back on.
    m_nPrevious = m_nCurrent;
    const Layout layout = GetLayout();
    if (point.x >= std::max(1, m_nColumns) * layout.columnWidth)
        return;
    const int nHit = HitTest(point);
    const int nShown = m_strSearch.IsEmpty() ? GetCount() : static_cast<int>(m_filtered.GetSize());
    if (nHit >= 0 && nHit < nShown)
        RefreshCurrentCopies(nHit);
    if (nHit != m_nCurrent)
        m_nPopStep = 0;
    m_nCurrent = nHit;
    if (m_nCurrent >= nShown)
        RestorePrevious();
    const int nItem = ItemOfVisible(m_nCurrent);
    if (nItem >= 0)
        Notify(TB_ENDTRACK, nItem);
    // Paints the new selection now, since the menu below holds up this handler until it closes.
    RepaintNow();
    // The two differ when the click was past the last item and the old selection was restored; no
    // menu opens then.
    if (nHit != m_nCurrent || nItem < 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(m_nContextMenu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0)) {
        CPoint screen(point);
        ClientToScreen(&screen);
        // The parent owns the menu and receives its commands. The selection was posted earlier, so
        // it is queued ahead of them.
        pPopup->TrackPopupMenu(0, screen.x, screen.y, GetParent());
    }
}

BOOL CMultipleSelector::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    if (m_bButtonDown && m_nCurrent < 0) {
        ::SetCursor(m_hPanCursor);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CMultipleSelector::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    m_bHasFocus = TRUE;
    if (m_bReplaceSearch)
        Repaint();
}

void CMultipleSelector::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    m_bHasFocus = FALSE;
    if (m_bReplaceSearch)
        Repaint();
}

void CMultipleSelector::OnMouseLeave()
{
    m_bTrackingLeave = FALSE;
    m_bBarHover = FALSE;
    m_nGripState = gripNone;
    // Reports 0 for no hot item; without the hover option the last hot item stays set.
    if (m_bHoverNotify) {
        Notify(TB_THUMBPOSITION, 0);
        m_nHot = -1;
    }
    Repaint();
}

// Timers; each fires once and is started again by whoever needs it.

void CMultipleSelector::OnTimer(UINT_PTR nIDEvent)
{
    // Windows timers repeat until killed, so this makes each one fire once.
    KillTimer(nIDEvent);
    switch (nIDEvent) {
    case timerSpring:
        // Past the lower end the offset covers a fifth of the remaining way per step, and the last
        // few pixels at once: with a limit of -100, -150 becomes -140. Past the top it is divided
        // by 1.4, so 40 becomes 28, and 4 or less becomes 0.
        if (m_nOffset < 0 && m_nOffset < m_nMinOffset) {
            const int nTarget = std::min(m_nMinOffset, 0);
            if (std::abs(nTarget - m_nOffset) < 5)
                m_nOffset = nTarget;
            else
                m_nOffset = static_cast<int>((nTarget - m_nOffset) / 5.0 + m_nOffset);
        } else if (m_nOffset > 0) {
            m_nOffset = static_cast<int>(m_nOffset / 1.4);
            if (m_nOffset <= 4)
                m_nOffset = 0;
        }
        Repaint();
        break;
    case timerPopOut:
        ++m_nPopStep;
        RepaintNow();
        break;
    case timerBubble:
        // The minimum step of 5 makes sure that the value ends below zero: 30, 20, 14, 9, 4, -1,
        // after which the timer is not set again.
        m_nBubble -= std::max(5, m_nBubble / 3);
        if (m_nBubble >= 0)
            SetTimer(timerBubble, 60);
        Repaint();
        break;
    case timerShake:
        --m_nShakeCount;
        // This only invalidates, so after the last step the painting happens with m_nShakeItem
        // already reset to -1.
        Repaint();
        if (m_nShakeCount > 0)
            SetTimer(timerShake, 60);
        else
            m_nShakeItem = -1;
        break;
    default:
        break;
    }
}

// Drops from other selectors.

LRESULT CMultipleSelector::OnThumbsDropped(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!m_bAcceptDrops)
        return 0;
    // Keeps the full value, as the message carries only its low 16 bits: 70000 arrives at the
    // parent as 4464.
    m_nLastDropped = static_cast<int>(wParam);
    Notify(TB_PAGEUP, m_nLastDropped);
    return 1;
}

LRESULT CMultipleSelector::OnThumbsDragOver(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!m_bAcceptDrops)
        return 0;
    // Only records what is being dragged; the parent is not told until the drop.
    m_nLastDropped = static_cast<int>(wParam);
    return 1;
}
