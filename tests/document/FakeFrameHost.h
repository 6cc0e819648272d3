#pragma once
#include <functional>

#include "document/CFrameHost.h"
#include "tests/support/FakeHost.h"

// The main frame's status bar, timeline and tool bars for a test: each answers through its On... function when the
// test sets one, else as the replaced host does.
class FakeFrameHost : public FakeHost<CFrameHost>
{
public:
    std::function<void(StatusPane pane, LPCTSTR text)> OnSetStatusText;
    std::function<void()> OnShowTimelinePane;
    std::function<void(bool show)> OnShowToolBars;
    std::function<void(CView* view, CDocument* document, int frame)> OnSetTimelineDocument;

    void SetStatusText(StatusPane pane, LPCTSTR text) override
    {
        OnSetStatusText ? OnSetStatusText(pane, text) : m_replaced.SetStatusText(pane, text);
    }
    void ShowTimelinePane() override { OnShowTimelinePane ? OnShowTimelinePane() : m_replaced.ShowTimelinePane(); }
    void ShowToolBars(bool show) override { OnShowToolBars ? OnShowToolBars(show) : m_replaced.ShowToolBars(show); }
    void SetTimelineDocument(CView* view, CDocument* document, int frame) override
    {
        OnSetTimelineDocument ? OnSetTimelineDocument(view, document, frame)
                              : m_replaced.SetTimelineDocument(view, document, frame);
    }
};
