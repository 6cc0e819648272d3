#pragma once

// Placement rectangle of a drawable object: the edges as doubles (exact across
// repeated moves and resizes) and as integers (read by drawing and hit-testing),
// plus a border around the box. The outer rectangle is the box grown by the
// border on every side.
class C2DBox
{
public:
    C2DBox();
    virtual ~C2DBox();

    void SetFromRect(int left, int top, int right, int bottom, int border);
    void SetCorners(double left, double top, double right, double bottom, int border);
    void SetOuter(int x, int y, int w, int h, int border);
    void Offset(double dx, double dy);
    void OffsetInt(int dx, int dy);
    void Grow(double dw, double dh);
    void GrowInt(int dw, int dh);
    void SetBorder(int newBorder);

    // Halves round up: 2.5 gives 3, -2.5 gives -2.
    static int RoundEdge(double value);

    int m_border;
    int m_border2;
    double m_bottom;
    double m_height;
    double m_left;
    double m_right;
    double m_top;
    double m_width;
    int m_bottomInt;
    int m_heightInt;
    int m_leftInt;
    int m_rightInt;
    int m_topInt;
    int m_widthInt;

private:
    void DeriveIntEdges();
    static double SettleEdge(double value, int edge);
    // After a whole-pixel step: each double edge rounds to its integer edge.
    void SettleDoubleEdges();
};
