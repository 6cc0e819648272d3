#pragma once
#include <windows.h>

// Shows the hourglass for the lifetime of the object. Wait cursors nest: the
// arrow comes back when the outermost one ends.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the hourglass again after something (a prompt) replaced it.
    void Restore();
};

// nCode 1: begin, -1: end, 0: show again. The application framework takes
// this count over later; until then it is kept here.
void AfxDoWaitCursor(int nCode);
int AfxGetWaitCursorCount();
