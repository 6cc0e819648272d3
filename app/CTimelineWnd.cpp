/*
 * Keeps the timeline strip's state, such as the keyframe selection, cursor frame, scrolling, zoom,
 * play range, flash and message line. Setters change members first and touch the window only if it
 * exists, so the state can be set while there is none. Keyframes are held as plain pointers into
 * the animation manager's data, so SetAnimManager empties the selection on each call, and
 * ResetForNoDocument also clears the flash list, drag and view state.
 */
#include "app/CTimelineWnd.h"

#include <algorithm>
#include <cmath>

#include "document/CAnimManager.h"

BEGIN_MESSAGE_MAP(CTimelineWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(0x7F4, OnEndRename)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// Compares addresses, so two keys with equal contents are still different keys. Null is never
// found, even if the list holds one.
BOOL Contains(const CKeyFRArray& keys, const CKeyFR* pKey)
{
    if (pKey == nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i] == pKey)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CTimelineWnd::CTimelineWnd() = default;

CTimelineWnd::~CTimelineWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CTimelineWnd::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc must not reach the dialog-style translation of the pane.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return FALSE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CTimelineWnd::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // The strip takes no keys: it gets the focus only back from a closed
    // rename editor, and the pane passes it on to the canvas view.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

void CTimelineWnd::SetAnimManager(CAnimManager* pManager)
{
    m_pAnimManager = pManager;
    m_selection.RemoveAll();
    if (pManager == nullptr) {
        // The keyframes belong to the manager that went away.
        m_pCurrentKey = nullptr;
        m_pClickedKey = nullptr;
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::ResetForNoDocument()
{
    SetAnimManager(nullptr);
    if (m_hWnd != nullptr) {
        KillTimer(timerFlash);
        KillTimer(timerFlashStep);
    }
    m_flashActive = 0;
    m_flashKeys.RemoveAll();
    m_flashPhase = 0;
    m_movedInDrag = 0;
    m_lastDragMode = 0;
    m_firstFrame = 0;
    m_firstRow = 0;
    m_scrollY = 0;
    m_dragMode = dragNone;
    m_message.Empty();
    // From here on, -1 stands for none in frames and rows, as frame 0 is a real one.
    m_segStart = -1;
    m_segEnd = -1;
    m_currentFrame = 0;
    m_currentRow = -1;
    m_currentObject = 0;
    m_currentLaneRow = -1;
    m_currentLane = 0;
    m_playRangeStart = -1;
    m_playRangeEnd = -1;
    m_playbackMarker = -1;
    m_changedInDrag = 0;
    m_renameObject = 0;
    m_savedFrames.RemoveAll();
    m_grabbedFrame = -1;
    m_anchorFrame = -1;
    m_stretching = 0;
    m_grabbedIsAnchor = 0;
    m_locked = 0;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::SetMessageText(LPCTSTR lpszText)
{
    m_message = lpszText != nullptr ? lpszText : L"";
    if (m_hWnd != nullptr)
        Invalidate();
}

// Starting again during a flash rewinds the count, and SetTimer with the same id replaces the
// running timer. The first phase is painted before the timer starts; without a window only the
// state is set.
void CTimelineWnd::StartFlash(int nTicks)
{
    if (m_pAnimManager == nullptr)
        return;
    m_flashTicks = nTicks;
    m_flashActive = 1;
    m_flashTick = 0;
    m_flashPhase = 1;
    if (m_hWnd == nullptr)
        return;
    RedrawNow();
    SetTimer(timerFlash, 50, nullptr);
}

void CTimelineWnd::SetPlayRange(int nStart, int nEnd)
{
    if (m_pAnimManager == nullptr || !m_pAnimManager->HasViewWindow())
        return;
    m_playRangeEnd = nEnd;
    m_playRangeStart = nStart;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::ClearPlayRange()
{
    m_playRangeStart = -1;
    m_playRangeEnd = -1;
}

void CTimelineWnd::MarkColorSpan(int nLane, int nFallbackStart, int nFallbackEnd)
{
    if (m_pAnimManager == nullptr || !m_pAnimManager->HasViewWindow())
        return;
    CString name;
    m_currentObject = m_pAnimManager->GetTrackAt(m_currentRow, name);
    const CKeyFR* pAfter = m_pAnimManager->FindKeyframeAtOrAfter(m_currentFrame, m_currentObject, nLane);
    const CKeyFR* pBefore = m_pAnimManager->FindKeyframeBefore(m_currentFrame, m_currentObject, nLane);
    // With the searches returning keys at frames 20 and 5 the range is 5 to 20. Where a search
    // finds no key, the fallback for that end is used.
    m_playRangeEnd = pAfter != nullptr ? pAfter->Frame : nFallbackEnd;
    m_playRangeStart = pBefore != nullptr ? pBefore->Frame : nFallbackStart;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::ZoomAroundCursor()
{
    const double oldWidth = m_frameWidth;
    // The cursor's place in pixels, taken before the redraw can change m_frameWidth. With frame
    // 50, first frame 40, width 10 and ruler left 100 this is 200.
    const double oldX = (m_currentFrame - m_firstFrame) * oldWidth + m_rcRuler.left;
    if (m_hWnd != nullptr)
        RedrawNow();
    // A hidden strip is not painted: take the new width the paint would use.
    const double zoom = std::clamp(m_zoom, 0.01, 2.0);
    const double newWidth = m_rowHeight * zoom;
    // Written as a negation so that NaN is refused too, before the division.
    if (!(newWidth > 0.0))
        return;
    m_frameWidth = newWidth;
    // Solves for the first frame that puts the cursor back at oldX. Continuing with a new width of
    // 20: (1000 + 100 - 200) / 20 = 45, and (50 - 45) * 20 + 100 is 200 again.
    const double first = (m_currentFrame * newWidth + m_rcRuler.left - oldX) / newWidth;
    // A negative start is held at 0, so near the beginning the cursor does move. The cap keeps the
    // value within int.
    m_firstFrame = first > 0.0 ? static_cast<int>(std::min(first, 1e9)) : 0;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::SetCurrentFrame(int nFrame)
{
    m_currentFrame = std::max(0, nFrame);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::SetPlaybackMarker(int nFrame)
{
    m_playbackMarker = nFrame;
}

void CTimelineWnd::ClearSelection()
{
    m_selection.RemoveAll();
}

BOOL CTimelineWnd::IsSelected(const CKeyFR* pKey) const
{
    return Contains(m_selection, pKey);
}

BOOL CTimelineWnd::IsFlashing(const CKeyFR* pKey) const
{
    return m_flashActive != 0 && Contains(m_flashKeys, pKey);
}

void CTimelineWnd::SetLocked(int nLocked)
{
    m_locked = nLocked;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTimelineWnd::RedrawNow()
{
    // RDW_UPDATENOW paints before returning, so StartFlash shows its first phase at once;
    // Invalidate would leave the painting to a later message.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
