#pragma once
#include "platform/classlib/classlib.h"

class CView;

// The Extras plug-ins (".xtr" libraries in the folder "Extras" beside the
// program). Least form: the list stays empty and no plug-in runs; scanning
// the folder and running a plug-in come with the bitmap effects subsystem.
class CAEPlugin : public CObject
{
public:
    CAEPlugin() = default;
    ~CAEPlugin() override = default;

    int GetCount() const { return 0; }
    BOOL Rescan() { return TRUE; }
    // Runs a plug-in on 24-bit bottom-up pixels; FALSE, nothing is loaded yet.
    BOOL RunPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view);
};
