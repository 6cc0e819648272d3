#pragma once
#include <windows.h>
#include <functional>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"

class CDC;

// The model of a two-dimensional slider pad: a point (X, Y) in a range and
// the picture rendered behind it, a lit sphere whose light comes from the
// direction the point selects, or a flat field. The picture's base colours
// come from up to ten colour stops in the 0..255 square (inverse-distance
// weighting), else from the background colour. The window pad and the
// inline pad share it and differ only in where they draw and who drags.
class CBlackXYSliderModel
{
public:
    enum { kMaxStops = 10 };

    CBlackXYSliderModel() = default;
    virtual ~CBlackXYSliderModel();
    CBlackXYSliderModel(const CBlackXYSliderModel&) = delete;
    CBlackXYSliderModel& operator=(const CBlackXYSliderModel&) = delete;

    // An eleventh stop is ignored.
    void AddColorStop(int x, int y, COLORREF clr);

    // Colour mode 1: the light colour for a point, red from the bottom-left
    // corner, green from the top middle and blue from the bottom-right.
    static COLORREF TriangleColor(int x, int y);
    // The base colour plus the stops' colours weighted by how much nearer
    // each stop is than the farthest one.
    COLORREF StopColor(int x, int y, COLORREF clrBase);
    // The lit colour of a surface normal over a base colour.
    COLORREF Shade(double nx, double ny, double nz, COLORREF clrBase) const;
    // Renders the picture for a pad of that size (the picture is 12 pixels
    // smaller each way); nothing without the picture flag.
    void Render(int nWidth, int nHeight);

    // The point's fractions of the ranges (0.5 for an empty range).
    double FractionX() const;
    double FractionY() const;
    COLORREF PicturePixel(int x, int y) const; // top-down coordinates; black outside

    BOOL m_bSphere = TRUE;
    BOOL m_bPicture = TRUE;
    BOOL m_bCrossHair = TRUE;
    BOOL m_bSynchronous = FALSE;
    COLORREF m_clrLight = RGB(151, 70, 70);
    COLORREF m_clrHighlight = RGB(255, 255, 255);
    COLORREF m_clrBackground = RGB(16, 17, 20);
    CArray<COLORREF, COLORREF> m_arrStopColor;
    CArray<int, int> m_arrStopX;
    CArray<int, int> m_arrStopY;
    std::function<COLORREF(int x, int y)> m_colorCallback;
    int m_nColorMode = 0;
    int m_nXMin = 0;
    int m_nXMax = 255;
    int m_nYMin = 0;
    int m_nYMax = 255;
    int m_nX = 128;
    int m_nY = 128;
    double m_dX = 128.0;
    double m_dY = 128.0;
    BOOL m_bEnabled = TRUE;
    CRect m_rcPad;
    double m_dDiffuse = 0.6;
    double m_dHighlight = 0.7;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    BITMAPINFOHEADER* m_pHeader = nullptr;
    BYTE* m_pPixels = nullptr; // 4 bytes per pixel, B, G, R, 0, bottom-up
    BYTE* m_pStopTable = nullptr; // 3 bytes per pixel, R, G, B, top-down
    int m_nStopWidth = 0;
    int m_nStopHeight = 0;
    int m_stopDistances[kMaxStops] = {};

protected:
    // Clamps the point into the ranges, exact values included.
    void StoreXY(int x, int y);
    void BuildStopTable(int nWidth, int nHeight);
    // The frame and cross-hair of flat mode over the pad rectangle.
    void DrawCrossHair(CDC* pDC) const;
    void DrawPicture(CDC* pDC, int x, int y) const;
};
