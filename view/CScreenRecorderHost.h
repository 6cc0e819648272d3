#pragma once
#include "core/CHostInterface.h"
#include "core/HostAnswer.h"
#include "platform/classlib/classlib.h"

class CViewRecorder;
class CWnd;

// The animation export's screen recorder, which the canvas view starts and
// whose frames it inserts as a frame-by-frame object.
class CScreenRecorderHost : public CHostInterface<CScreenRecorderHost>
{
public:
    virtual ~CScreenRecorderHost() = default;

    // A new screen recorder, owned by the caller; none when there is none.
    virtual CViewRecorder* NewScreenRecorder() = 0;
    // "Create FBF Animation File" over recorded frames: the written file's
    // path when Done.
    virtual HostAnswer SaveRecordedFrames(CWnd* parent, const CStringArray& frames, int projectRate, int captureRate,
                                          CString& resultPath) = 0;
};

template <>
CHostSlot<CScreenRecorderHost>& CHostInterface<CScreenRecorderHost>::Slot();
