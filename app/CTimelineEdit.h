#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

class CPaneTimelie;

// The steps every editing command of the Timeline follows after its change:
// the animation checkpoint when it changed something, the objects'
// visibility when a hide setting changed, the canvas at the cursor frame,
// the strip's message line, one repaint of the strip and the flash of the
// keyframes it marked, always in that order and each once. The pane runs a
// command's body only while it shows a document through its view (see
// CPaneTimelie::Edit); one lives for the run of one command.
class CTimelineEdit
{
public:
    // What the canvas does besides showing the cursor frame.
    enum FrameStep : unsigned {
        kStopPlayback = 1,
        kSelectObject = 2, // the current track's object, as it was when asked
        kShowColorWheel = 4,
    };

    explicit CTimelineEdit(CPaneTimelie& pane);
    ~CTimelineEdit();
    CTimelineEdit(const CTimelineEdit&) = delete;
    CTimelineEdit& operator=(const CTimelineEdit&) = delete;

    // The animation changed: a checkpoint at the end (none when bChanged is
    // FALSE, so that Undo does not take the change before with it).
    void Changed(BOOL bChanged = TRUE);
    // A hide setting changed: the checkpoint, the objects' visibility made
    // again and the cursor frame shown.
    void ChangedVisibility();
    // The canvas goes to the cursor frame, with the steps of FrameStep asked.
    void ShowFrame(unsigned steps = 0);
    // Shown after the checkpoint, which may re-attach the strip.
    void ShowMessage(LPCTSTR lpszText);
    // The keyframes the command marked flash.
    void Flash();

private:
    CPaneTimelie& m_pane;
    BOOL m_bChanged = FALSE;
    BOOL m_bVisibility = FALSE;
    BOOL m_bShowFrame = FALSE;
    unsigned m_frameSteps = 0;
    int m_nSelectObject = 0;
    BOOL m_bMessage = FALSE;
    CString m_message;
    BOOL m_bFlash = FALSE;
};
