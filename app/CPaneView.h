#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

// The body window of the Properties pane. For now only its window; the
// page buttons and the property dialog come with the properties pane.
class CPaneView : public CWnd
{
public:
    CPaneView();
    ~CPaneView() override;

    // Creates the window (a child "STATIC", no caption, empty rectangle,
    // id 0) when there is none yet; returns this pane.
    CPaneView* CreatePaneWindow(CWnd* pParent);
};
