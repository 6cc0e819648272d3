#pragma once
#include "platform/classlib/classlib.h"

// The screen recorder a canvas view holds while one records for it: the view
// hands it the recorder's hot keys.
class CViewRecorder
{
public:
    virtual ~CViewRecorder() = default;

    // TRUE when the key was one of the recorder's and it acted on it.
    virtual BOOL OnHotKeyCommand(UINT id) = 0;
};
