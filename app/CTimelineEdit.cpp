/*
 * Gathers what an editing command asks for as flags and carries it out in the destructor, so the
 * steps run in one fixed order however they were requested. The work goes through the pane, its
 * view and its strip; the pane is held by reference and must outlive the object.
 */
#include "app/CTimelineEdit.h"

#include "app/CPaneTimelie.h"
#include "view/CZelkoraView.h"

CTimelineEdit::CTimelineEdit(CPaneTimelie& pane) : m_pane(pane) {}

CTimelineEdit::~CTimelineEdit()
{
    // A modal step of the command may have closed the document.
    if (m_pane.IsAttached()) {
        if (m_bChanged)
            m_pane.SaveAnimationUndo();
        if (m_bVisibility)
            m_pane.m_pView->ResetAnimationVisibility();
        if (m_bShowFrame) {
            CZelkoraView* pView = m_pane.m_pView;
            if ((m_frameSteps & kStopPlayback) != 0)
                pView->StopPlayback();
            if ((m_frameSteps & kSelectObject) != 0)
                pView->SelectTrackObject(m_nSelectObject);
            pView->GoToFrame(m_pane.GetCurrentFrame(), 0);
            if ((m_frameSteps & kShowColorWheel) != 0)
                pView->ShowColorWheel(true);
        }
    }
    // The strip's own steps run even when the pane is detached; only the ones above need the view.
    if (m_bMessage)
        m_pane.m_wndTimeline.SetMessageText(m_message);
    m_pane.RepaintStrip();
    if (m_bFlash)
        m_pane.FlashMarkedKeyframes();
}

void CTimelineEdit::Changed(BOOL bChanged)
{
    if (bChanged)
        m_bChanged = TRUE;
}

void CTimelineEdit::ChangedVisibility()
{
    m_bChanged = TRUE;
    m_bVisibility = TRUE;
    ShowFrame();
}

void CTimelineEdit::ShowFrame(unsigned steps)
{
    m_bShowFrame = TRUE;
    // Steps add up over calls: kStopPlayback, then kShowColorWheel, gives 5.
    m_frameSteps |= steps;
    if ((steps & kSelectObject) != 0)
        m_nSelectObject = m_pane.m_wndTimeline.GetCurrentObject();
}

void CTimelineEdit::ShowMessage(LPCTSTR lpszText)
{
    m_bMessage = TRUE;
    m_message = lpszText;
}

void CTimelineEdit::Flash()
{
    m_bFlash = TRUE;
}
