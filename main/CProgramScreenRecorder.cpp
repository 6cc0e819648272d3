/*
 * Supplies the screen recorder and, once frames are recorded, the dialog that saves them. The
 * dialog works on its own copy of the frame list, and the result path is written only after OK.
 */
#include "main/CProgramScreenRecorder.h"

#include "animexport/CRecordDlg.h"
#include "animexport/CRecordFinishDlg.h"

CViewRecorder* CProgramScreenRecorder::NewScreenRecorder()
{
    return new CRecordDlg;
}

HostAnswer CProgramScreenRecorder::SaveRecordedFrames(CWnd* parent, const CStringArray& frames, int projectRate,
                                                      int captureRate, CString& resultPath)
{
    CRecordFinishDlg dialog(parent);
    dialog.m_frames.Copy(frames);
    dialog.m_projectRate = projectRate;
    dialog.m_captureRate = captureRate;
    if (dialog.DoModal() != IDOK)
        return HostAnswer::Cancelled;
    resultPath = dialog.m_resultPath;
    return HostAnswer::Done;
}
