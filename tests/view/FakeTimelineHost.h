/*
 * Sends each timeline call to the function a test has set, or else to the replaced host, so a test
 * can take over one call and leave the others as they were. Only the frame query adds something of
 * its own: it turns the test's plain number into a success result and an output value.
 */
#pragma once
#include <functional>

#include "tests/support/FakeHost.h"
#include "view/CTimelineHost.h"

// The main frame's timeline strip for a test: each member answers through its On... function when the test sets one,
// else as the replaced host does.
class FakeTimelineHost : public FakeHost<CTimelineHost>
{
public:
    std::function<bool()> OnDeleteFromTimeline;
    std::function<int()> OnGetTimelineFrame;
    // The text arrives as a bare pointer, so a test that keeps it should copy it into a string.
    std::function<void(LPCTSTR text)> OnSetTimelineMessage;
    std::function<void(int marker, int frame)> OnSetTimelinePlayMarkers;
    std::function<void(int start, int end)> OnSetTimelinePlayRange;
    std::function<void(CDrawObject* object)> OnSelectTrackByObject;
    std::function<bool(UINT flags, short delta, POINT screen)> OnRouteWheel;

    bool DeleteFromTimeline() override
    {
        return OnDeleteFromTimeline ? OnDeleteFromTimeline() : m_replaced.DeleteFromTimeline();
    }
    bool GetTimelineFrame(int& frame) override
    {
        // A set function always counts as success: it returns just the frame and cannot report
        // false. To get the replaced host's answer, leave it unset.
        if (!OnGetTimelineFrame)
            return m_replaced.GetTimelineFrame(frame);
        frame = OnGetTimelineFrame();
        return true;
    }
    void SetTimelineMessage(LPCTSTR text) override
    {
        OnSetTimelineMessage ? OnSetTimelineMessage(text) : m_replaced.SetTimelineMessage(text);
    }
    void SetTimelinePlayMarkers(int marker, int frame) override
    {
        OnSetTimelinePlayMarkers ? OnSetTimelinePlayMarkers(marker, frame)
                                 : m_replaced.SetTimelinePlayMarkers(marker, frame);
    }
    void SetTimelinePlayRange(int start, int end) override
    {
        OnSetTimelinePlayRange ? OnSetTimelinePlayRange(start, end) : m_replaced.SetTimelinePlayRange(start, end);
    }
    void SelectTrackByObject(CDrawObject* object) override
    {
        OnSelectTrackByObject ? OnSelectTrackByObject(object) : m_replaced.SelectTrackByObject(object);
    }
    bool RouteWheel(UINT flags, short delta, POINT screen) override
    {
        return OnRouteWheel ? OnRouteWheel(flags, delta, screen) : m_replaced.RouteWheel(flags, delta, screen);
    }
};
