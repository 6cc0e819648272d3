/*
 * Covers both ends of a recording: making the recorder, and saving the frames it took.
 */
#pragma once
#include "view/CScreenRecorderHost.h"

// The program's screen recorder: the animation export's.
class CProgramScreenRecorder final : public CScreenRecorderHost
{
public:
    CViewRecorder* NewScreenRecorder() override;
    // On Cancelled, resultPath keeps its old value.
    HostAnswer SaveRecordedFrames(CWnd* parent, const CStringArray& frames, int projectRate, int captureRate,
                                  CString& resultPath) override;
};
