#pragma once
#include "platform/classlib/classlib.h"

#include <vector>

#include "geometry/CBezierItem.h"

// Outline of the stock shapes and clicked or free paths: one chain of cubic
// segments in 0..1 of the owner's box. Every index divisible by 3 is an anchor;
// an open outline of n segments has 3n + 1 points, a closed one 3n (the last
// segment returns to point 0, which is not repeated).
class CBezier : public CObject
{
    DECLARE_DYNCREATE(CBezier)
public:
    CBezier();
    ~CBezier() override;

    void Serialize(CArchive& ar) override;

    void Copy(const CBezier& other);
    int IsEqual(const CBezier* other) const;
    int GetCount() const { return static_cast<int>(m_items.GetCount()); }
    void RemoveAll();
    void SetWidth(int width);
    int TakeGeometryChanged();

    // Stock shapes (closed).
    void MakeRectangle();
    void MakeEllipse();
    void MakeRoundRect(double radius, int width, int height);
    void MakeStar(int points, int depth);

    // Builders from the drawing tools' point lists; they append to the current
    // points and return the integer bounds in the input's coordinates.
    CRect SetFromFreehand(const CBezierItemList* list, int closed);
    CRect SetFromClicks(const CBezierItemList* list, int closed);
    CRect SetFromPoints(const POINT* points, int count, int closed);

    // Whole-outline geometry.
    void FitToBounds(double& x, double& y, double& width, double& height);
    CRect FitToAnchors(int x, int y, int width, int height);
    void Flip(int vertical);
    void Rotate(double& x, double& y, double& width, double& height, double pivotX, double pivotY, int degrees);
    void Skew(int topDx, int rightDy, int bottomDx, int leftDy, int width, int height);
    // The caller supplies room for GetCount() points.
    void GetDevicePoints(POINT* points, int x, int y, int width, int height) const;
    CPoint GetNodePoint(int index, int width, int height) const;
    int GetNodeCount() const;
    CRect GetPointBounds(int width, int height) const;
    CRect GetCurveBounds(int x, int y, int width, int height) const;

    // Drawing.
    CPoint Draw(HDC dc, int x, int y, int width, int height, int angle, double pivotX, double pivotY,
                int xorMode) const;
    void DrawMask(HDC dc, int x, int y, int width, int height, int inset) const;
    // The path bracket DrawMask fills, ended in dc for reading back; false
    // (nothing traced) for an open outline, which is stroked instead.
    bool TraceMask(HDC dc, int x, int y, int width, int height, int inset) const;

    // Node editing. Positions are canvas pixels; left, top, width, height the box.
    CBezierItem* GetItem(int index) const;
    void AddPoint(double x, double y);
    void InsertPoints(int index, double x1, double y1, double x2, double y2, double x3, double y3);
    int HitTestNode(POINT cursor, int left, int top, int width, int height, int controlsOnly) const;
    int InsertNode(POINT cursor, int left, int top, int width, int height);
    void MoveNode(int index, int dx, int dy, int width, int height);
    void MirrorControl(int index);
    void DeleteNode(int index);
    void SetNodeSharp(int index, int sharp);
    void OpenPath();
    void ClosePath();

    // Brush strokes. Bitmap pixels in the 32-bit layout (B, G, R, A, bottom row
    // first); the brush is L x N pixels of 3 grey bytes, top row first.
    void RenderBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top, int width, int height,
                            int inset, const BYTE* brush, int L, int N, int noDirectionFit, int startChannel);
    int StrokeWithBrush(BYTE* bits, int bitmapWidth, int bitmapHeight, const POINT* points, int count,
                        const BYTE* brush, int L, int N, int noDirectionFit, int startChannel);
    int StrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1, double y1,
                      int offset, const BYTE* brush, int L, int N, int noDirectionFit, int& channel);

    double m_lastStrokeAngle;
    int m_closed;
    int m_geometryChanged;
    int m_strokeWidth;
    CBezierItemList m_items;

private:
    void DeleteItems();
    void Append(double x, double y);
    void AppendNormalised(const POINT* points, int count, const CRect& bounds, double whenFlat);
    // Device points of the mask in the box, a closed outline's first repeated at the end.
    std::vector<POINT> MaskPoints(int x, int y, int width, int height, int inset) const;
};
