#pragma once

// The slide-out window of an auto-hide panel. So far only the class-wide
// slide timing, which floating frames and side panels share; the window
// itself comes with the auto-hide issue.
class CXTPDockingPaneAutoHideWnd
{
public:
    // Milliseconds between two slide steps, and of a whole slide
    // (max(1, duration / interval) steps).
    static inline int AnimationInterval = 16;
    static inline int AnimationDuration = 128;

    static int GetStepCount()
    {
        const int nSteps = AnimationInterval > 0 ? AnimationDuration / AnimationInterval : 1;
        return nSteps > 1 ? nSteps : 1;
    }
};
