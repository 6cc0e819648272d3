#pragma once
#include "platform/classlib/classlib.h"

#include "geometry/CPolynomeItem.h"

// One point of a path envelope, in 0..1 of the box.
struct CEnvelopePoint
{
    double x;
    double y;
};

// The editable path: points in 0..1000 of the owner's box, an eight-point
// envelope (two cubic rows, top P0..P3 and bottom P4..P7) that warps the path
// inside its box, and the settings used when the path is rendered as a stroke.
class CPolynome : public CObject
{
public:
    CPolynome();
    ~CPolynome() override;

    void Serialize(CArchive& ar) override;

    // Lifecycle and flags.
    CPolynome* Copy(const CPolynome& other);
    void CopyEnvelope(const CPolynome& other);
    int IsEqual(const CPolynome* other) const;
    void AddItem(double x, double y, int type);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    CPolynomeItem* GetItem(int index) const { return m_items.GetAt(index); }
    void SetStrokeOnly() { m_strokeOnly = 1; }
    void SetClosed() { m_strokeOnly = 0; }
    void SetStrokeWidth(int width);
    int TakeGeometryChanged();

    // Measuring, fitting and device coordinates.
    void FitToBounds(double& left, double& top, double& width, double& height);
    CRect GetDeviceBounds(int left, int top, int width, int height) const;
    CRect GetNodesRect(int width, int height) const;
    CPoint GetNodePoint(int index, int left, int top, int width, int height) const;
    int GetScaledPoints(CArray<CPoint, CPoint>& points, CByteArray& types, int left, int top, int width,
                        int height) const;

    // Building from other sources.
    CRect SetFromPoints(const CPolynomeItemList& source, int originX, int originY);
    void SetFromBezierPoints(const POINT* points, int count, int left, int top, int width, int height);
    CSize SetFromTextBox(HDC dc, LPCTSTR text, int alignment);
    CRect SetFromTextOut(HDC dc, LPCTSTR text, int x, int y, UINT alignFlags);
    CRect MakeArrow(POINT tip, POINT elbow, POINT end);

    // Whole-path changes.
    void Flip(int vertical);
    void Rotate(double& left, double& top, double& width, double& height, double pivotX, double pivotY, int degrees);
    void Skew(int topDx, int rightDy, int bottomDx, int leftDy, int width, int height);
    void SplitCurves();
    void AddOutline(int width, int height);
    int GetFigureCount() const;
    int KeepFigure(int figure);

    // Envelope.
    void ResetEnvelope();
    void FitEnvelopeToBounds(double& left, double& top, double& width, double& height);
    void RotateEnvelope(double& left, double& top, double& width, double& height, double pivotX, double pivotY,
                        int degrees);
    void FlipEnvelope(int vertical);
    void SkewEnvelope(int topDx, int rightDy, int bottomDx, int leftDy, int width, int height);
    void SkewEnvelopePoint(CEnvelopePoint& point, int topDx, int rightDy, int bottomDx, int leftDy, int width,
                           int height) const;
    void MoveEnvelopePoint(int point, int dx, int dy, int width, int height);
    int HitTestEnvelope(POINT point, int left, int top, int width, int height, int preferControls) const;
    CRect GetEnvelopeRect(int width, int height) const;
    void DrawEnvelopeHandles(HDC dc, int left, int top, int width, int height) const;
    void WarpPoints(POINT* points, int count, int left, int top, int width, int height) const;
    // Pixels in the 32-bit bitmap layout: B, G, R, A, bottom row first, rows of 4 x width bytes.
    void WarpBitmap(BYTE* dstBits, const BYTE* srcBits, int dstWidth, int dstHeight, int srcWidth, int srcHeight) const;
    // The same warp of the width x height picture enlarged `factor` times
    // (bilinear), each enlarged row made as it is splatted: a large picture
    // needs no enlarged copy.
    void WarpBitmapEnlarged(BYTE* dstBits, const BYTE* srcBits, int width, int height, int factor) const;
    void ApplyEnvelope();

    // Combined paths and masks.
    int GetPartCount() const;
    void AppendPart(int left, int top, int width, int height, const CPolynome& source, int srcLeft, int srcTop,
                    int srcWidth, int srcHeight, int mode, int open);
    int KeepPart(int part);
    void RenderMask(HDC dc, int left, int top, int width, int height, int inset, int fillMode);
    // The path bracket RenderMask fills, ended in dc for reading back; false
    // (nothing traced) for a stroke-only path.
    bool TraceMask(HDC dc, int left, int top, int width, int height, int inset);
    void TraceMaskShape(HDC dc, const POINT* points, const BYTE* types, int count) const;
    int RenderPartMask(HDC dc, int left, int top, int width, int height, int inset, int part);
    int DrawMaskShape(HDC dc, const POINT* points, const BYTE* types, int count, int open, int fillMode);
    void StrokeOutline(HDC dc, const POINT* points, const BYTE* types, int count, int extent) const;
    void TraceFillOutline(HDC dc, const POINT* points, const BYTE* types, int count, int extent) const;

    // Brush strokes. Bitmap pixels in the 32-bit layout (B, G, R, A, bottom row
    // first); the brush is L x N pixels of 3 grey bytes, top row first.
    void RenderBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top, int width, int height,
                            int inset, const BYTE* brush, int L, int N, int noDirectionFit, int startChannel);
    int RenderPartBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top, int width, int height,
                               int inset, const BYTE* brush, int L, int N, int noDirectionFit, int startChannel,
                               int part);
    int StrokeWithBrush(BYTE* bits, int bitmapWidth, int bitmapHeight, const POINT* points, const BYTE* types,
                        int count, const BYTE* brush, int L, int N, int noDirectionFit, int startChannel);
    int StrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1, double y1,
                      int offset, const BYTE* brush, int L, int N, int noDirectionFit, int& channel);

    // Node editing and display. Device positions use the box left, top, width, height.
    int AddNodeAtPoint(POINT point, int left, int top, int width, int height, int startNewFigure);
    void InsertCubicAfter(int index, double x1, double y1, double x2, double y2, double x3, double y3);
    void DeleteNode(int index);
    void BreakAtNode(int index);
    void SetNodeSharp(int index, int sharp);
    int MoveItem(int index, int dx, int dy, int width, int height);
    void MoveNode(int index, int dx, int dy, int width, int height);
    void MoveFigureClosure(int index, int dx, int dy, int width, int height);
    int HitTestNode(POINT point, int left, int top, int width, int height, int preferHandles) const;
    void Draw(HDC dc, int left, int top, int width, int height, int degrees, double pivotX, double pivotY,
              int xorMode) const;
    void DrawNodes(HDC dc, int left, int top, int width, int height, int selected, int selectedOnly) const;
    void DrawNodeHandles(HDC dc, const POINT* points, const BYTE* types, int count, int selected,
                         int selectedOnly) const;

    // Text outlines and bending along another path.
    void SetFromText(HDC dc, LPCTSTR text, int alignment);
    void FitAlongPath(const CPolynome& guide, int guideWidth, int guideHeight, int targetWidth, int targetHeight,
                      int mode, int singleCopy, double start);

    CTypedPtrArray<CObArray, CPolynomeItem*> m_items;
    double m_lastStrokeAngle;
    int m_strokeOnly;
    int m_drawExtent;
    int m_strokeWidth;
    CEnvelopePoint m_envelope[8];
    int m_hasEnvelope;
    int m_geometryChanged;

    // Set on the copies that the vector exports hand to their writers (never
    // saved or copied): the colour, the line width and the placement
    // rectangle in canvas pixels into which the 0..1000 items are mapped.
    COLORREF m_exportColor = 0;
    int m_exportLineWidth = 0;
    CRect m_exportRect;

private:
    void DeleteItems();
    void SampleEnvelopeRow(int row, int samples, int left, int top, int width, int height, POINT* out) const;
};
