#pragma once
#include "core/CHostInterface.h"
#include "document/StatusPane.h"
#include "platform/classlib/classlib.h"

class CDocument;
class CView;

// The main frame's status bar, timeline pane and tool bars, which the
// document and the canvas views both tell what they show.
class CFrameHost : public CHostInterface<CFrameHost>
{
public:
    virtual ~CFrameHost() = default;

    // A status pane's text, the panes' widths set again.
    virtual void SetStatusText(StatusPane pane, LPCTSTR text) = 0;
    virtual void ShowTimelinePane() = 0;
    // The Tools and Object Tools bars and the Quick Palette, shown while a
    // document is active.
    virtual void ShowToolBars(bool show) = 0;
    // The timeline shows a view's document (none detaches it) at a frame
    // (-1: its own); without a view, the active canvas view's.
    virtual void SetTimelineDocument(CView* view, CDocument* document, int frame) = 0;
};

template <>
CHostSlot<CFrameHost>& CHostInterface<CFrameHost>::Slot();
