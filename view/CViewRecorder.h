#pragma once
#include "platform/classlib/classlib.h"

class CWnd;
class CZelkoraView;

// The screen recorder a canvas view holds while one records for it: the view
// opens it, hands it the recorder's hot keys and, when it closes, takes its
// frames and deletes it.
class CViewRecorder
{
public:
    virtual ~CViewRecorder() = default;

    // TRUE when the key was one of the recorder's and it acted on it.
    virtual BOOL OnHotKeyCommand(UINT id) = 0;
    // Opens the recorder's window for a view at the document's frame rate:
    // FALSE when the window could not be made.
    virtual BOOL OpenRecorder(CZelkoraView* owner, int projectRate) = 0;
    virtual CWnd* GetRecorderWindow() = 0;
    // The JPEG files saved, in order; read once the recorder has stopped.
    virtual const CStringArray& GetRecordedFrames() const = 0;
    virtual int GetCaptureRate() const = 0;
};
