#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// Paints what the two rulers have in common, along either axis: the
// background by mode, the white outer edges, the highlight bar, the scale
// with its labels, the mouse mark and the dotted drag line. 'Along' is x on
// the horizontal ruler and y on the vertical one; 'across' is the other.
// The painter saves the device context's state and restores it when it goes,
// so a ruler can add its own drawing in between.
class RulerPainter
{
public:
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kGrey = 0x808080;

    // A ruler's state, in its client pixels unless said otherwise.
    struct Scene
    {
        RECT canvasRect; // origin in pixels; width and height in canvas units
        double zoom;
        RECT highlight; // canvas units
        COLORREF highlightColor;
        int mode;
        POINT mousePos;
        bool dragging;
        POINT dragPoint;
    };

    RulerPainter(CDC& dc, const RECT& client, bool horizontal);
    ~RulerPainter();
    RulerPainter(const RulerPainter&) = delete;
    RulerPainter& operator=(const RulerPainter&) = delete;

    // Leaves the label font selected.
    void Paint(const Scene& scene, CPen& pen, CFont& font);

    // Arial, 9 pixels; an escapement of 900 turns the labels to run upwards.
    static void CreateLabelFont(CFont& font, int escapement);
    // Made again after a system colour change.
    static void ResetTickPen(CPen& pen);

private:
    int Along(LONG x, LONG y) const { return m_horizontal ? x : y; }
    int Along(const POINT& point) const { return Along(point.x, point.y); }
    int Across(const POINT& point) const { return m_horizontal ? point.y : point.x; }
    CRect Box(int alongFrom, int acrossFrom, int alongTo, int acrossTo) const;
    void Line(int alongFrom, int acrossFrom, int alongTo, int acrossTo);
    void PaintBackground(const Scene& scene, int origin);
    void PaintScale(const Scene& scene, int origin);

    CDC& m_dc;
    const bool m_horizontal;
    const int m_length; // client pixels along
    const int m_thickness; // client pixels across
    const int m_saved;
    CPen m_dotted; // outlives its selection: freed after the restore
};
