#pragma once
#include <cstdlib>

#include "tests/program/ProgramScenario.h"

// A scenario that works the Timeline pane's strip: where its frames lie and
// keyframes added from its ruler's menu.
class TimelineScenario : public ProgramScenario
{
protected:
    // The timeline strip: its window and, from the layout the strip uses (a
    // name column of 100 pixels, frames as wide as a row, rows twice the
    // height of 0.8 times the menu font), where frame f lies.
    void FindStrip()
    {
        m_strip = nullptr;
        HWND container = Ui().Window(L"DAVDockingPaneTabbedContainer", L"Timeline");
        ASSERT_NE(nullptr, container);
        // The strip is the pane's largest window of the class library's own classes.
        m_strip = UiMap::LargestChild(container, L"Afx");
        ASSERT_NE(nullptr, m_strip) << Narrow(Ui().Describe());
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        const int fontHeight = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight * 0.8));
        m_rowHeight = 2 * fontHeight;
    }

    POINT RulerAt(int frame) const
    {
        RECT r;
        ::GetWindowRect(m_strip, &r);
        // Frame f starts at its mark; one pixel in reads as f whether the strip rounds or truncates.
        return {r.left + 100 + frame * m_rowHeight + 1, r.top + m_rowHeight / 2};
    }

    // Frame f on the first track's Motion row, the row under the ruler.
    POINT MotionRowAt(int frame) const
    {
        const POINT ruler = RulerAt(frame);
        return {ruler.x, ruler.y + m_rowHeight + 1};
    }

    // Add Keyframe from the ruler's menu at frame f, for the canvas's selection.
    void AddKeyframeAt(int frame)
    {
        XInput::Click(RulerAt(frame), 3);
        const UiElement add = WaitForControl(L"Add Keyframe");
        ASSERT_NE(nullptr, add.window) << Narrow(Ui().Describe());
        XInput::Click(add.Centre());
        Settle();
    }

    // At the frame the shape moves right by dx and a keyframe records it.
    void MoveAndKeyframeAt(int frame, const RECT& shape, LONG dx)
    {
        XInput::Click(RulerAt(frame));
        Settle();
        const POINT grab = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
        XInput::Drag(grab, {grab.x + dx, grab.y});
        Settle();
        AddKeyframeAt(frame);
    }

    // Plays from frame 0 with Space (the pointer out of the way): whether
    // that part of the screen changes while it plays. It goes on playing.
    bool ChangesWhilePlaying(const RECT& part)
    {
        XInput::Click(RulerAt(0));
        Settle();
        const RECT page = PageRect();
        XInput::MoveTo({page.right - 5, page.bottom - 5});
        XInput::Key("space");
        const ScreenPicture first = ScreenPicture::Take(part);
        return Waiting::Until([&] { return ScreenPicture::Take(part).CountDifferent(first) > 100; });
    }

    HWND m_strip = nullptr;
    int m_rowHeight = 0;
};
