#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

class CDC;

// The frame size dialog's live preview: a frame of the chosen aspect, as
// large as fits, on which a square bounces from left to right once a second
// of animation, coloured from blue to red along the way. Timer 0 steps the
// frame counter from 0 to the frame rate inclusive.
class CAnimSizeWnd : public CWnd
{
public:
    enum { kControlId = 1234567, timerStep = 0, kStartInterval = 66 };

    CAnimSizeWnd() = default;
    ~CAnimSizeWnd() override;

    BOOL CreateOverPlaceholder(CWnd* pParent, CWnd* pPlaceholder);
    void SetFrameSize(int nWidth, int nHeight);
    // Follows a new rate: two ticks a frame, the cycle starting again.
    void SetFramesPerSecond(int nFps);
    // (Re)starts timer 0; the interval is kept for whoever asks.
    void StartTimer(UINT nInterval);
    UINT GetTimerInterval() const { return m_nInterval; }

    // Where the frame and the square go in a client rectangle, for painting
    // and for anyone checking the picture.
    struct Geometry
    {
        CRect frame;
        CRect square;
        COLORREF color = 0;
    };
    Geometry Layout(const CRect& rcClient) const;
    // The whole picture, as painted into the window's buffer.
    void Draw(CDC* pDC, const CRect& rcClient) const;

    // The bounce-out curve of Penner's easing equations, single precision.
    static float EaseOutBounce(float t, float start, float change, float duration);

    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    int m_nFrame = 0;
    int m_nFps = 30;

protected:
    UINT m_nInterval = 0;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
