#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/CStringArray.h"
#include "platform/classlib/classlib_windows.h"

#include <climits>
#include <vector>

#include "fileio/CPenStroke.h"
#include "fileio/CWmfTransDlg.h"
#include "geometry/CPolynomeItem.h"
#include "objects/CDefaultFontScope.h"

class CDrawObject;
class CFile;
class CZelkoraDoc;
class CWmfCursor;

// Turns a foreign vector file into drawable objects of a document, one object
// per shape, mapped from file units onto the canvas. Objects are gathered in
// batches; every BatchSize + 1 objects the batch is collapsed into one package
// object (its members' records plus one rendering of them), so that files
// with thousands of shapes stay manageable. A modeless progress window counts
// along and its Cancel button stops the read between records; so does the
// bound on what one import may make, with a message.
//
// Lives on the caller's stack for one read; the objects belong to the
// document, the lists only point at them.
class CVectorFileReader
{
public:
    CVectorFileReader();
    ~CVectorFileReader();

    // Windows metafile (16-bit records, optional placeable header): 1 after
    // reading, 0 when the file cannot be opened or is no metafile.
    int ReadWMF(const CString& path, CZelkoraDoc* document, int targetWidth, CWnd* parent);
    // SVG read as plain text into shapes: 1 after reading (also when the XML
    // declaration is missing), 0 when the file cannot be opened. A list that
    // runs out of tokens throws CInvalidArgException*; the objects made so
    // far stay in the document.
    int ReadSVG(const CString& path, CZelkoraDoc* document, int targetWidth, CWnd* parent);

    // The canvas view's import: `width` pixels wide, BatchSize `packageSize`,
    // finished by PackageAll when asked; the loose objects and packages left
    // are appended to `made`. The number of shapes read, -1 when unreadable.
    static int ImportMetafile(CZelkoraDoc* document, CWnd* parent, const CString& path, int width, int packageSize,
                              bool packageAll, CObList& made);
    // As ImportMetafile, for an SVG file read as shapes. Memory running out
    // is an unreadable file (-1) and takes the objects made back out of the
    // document.
    static int ImportSvg(CZelkoraDoc* document, CWnd* parent, const CString& path, int width, int packageSize,
                         bool packageAll, CObList& made);
    // A metafile opened as a document 400 pixels wide: its scaled height.
    static bool OpenMetafile(CZelkoraDoc* document, const CString& path, int& height);

    // The last batch packaged, then all packages into one object.
    void PackageAll();
    void PackageBatch();
    int GetScaledHeight() const;

    // Shape operations, coordinates in file units.
    void AddLine(int x1, int y1, int x2, int y2);
    void AddEllipse(int left, int top, int right, int bottom, int filled);
    void AddRectangle(int left, int top, int right, int bottom, int filled);
    void AddPolygon(const POINT* points, int count);
    // The closed outline through the points drawn by the pen alone.
    void AddPolygonStroke(const POINT* points, int count);
    // Polygons filled as one shape, by the winding or the even-odd rule;
    // with `stroked`, only their edges drawn by the pen.
    void AddPolyPolygon(const std::vector<std::vector<POINT>>& polygons, bool winding, bool stroked = false);
    void AddPolyline(const POINT* points, int count);
    // The caller keeps the items and deletes them afterwards.
    void AddPath(const CPolynomeItemList& items);
    void AddText(int x, int y, const CString& text);
    void ApplyFillStyle(CDrawObject* object, int withOutline);

    // Shows the counts now; the window takes its messages a few times a second.
    void UpdateProgress(int objects, int packages, int bytes);
    // Whether the read ends before its next record or element: Cancel was
    // pressed, or the drawing reached what one import may make.
    bool Stopped() const { return ProgressDialog.Stop != 0 || Full; }

    // What one import may make, for the whole drawing: the pictures its
    // objects and packages keep at once (kMaxKeptBytes, or sixteen bytes a
    // pixel of the target width squared when that is more), the pixels it
    // renders in all (each object's and package's picture once; as many),
    // and the points and edges of its shapes. A batch whose pictures take
    // half of what may be kept is packaged at once; the read ends with a
    // message at the first shape past a bound, keeping the shapes read.
    static constexpr long long kMaxKeptBytes = 64ll << 20;
    static constexpr long long kMaxRenderedPixels = 64ll << 20;
    // Points of outlines and paths: one shape may have this many, the
    // drawing kMaxPoints in all; and their edges so many canvas pixels long.
    static constexpr long long kMaxShapePoints = 160000;
    static constexpr long long kMaxPoints = 640000;
    static constexpr double kMaxEdgePixels = 8e6;
    // The picture and package an object keeps, in bytes.
    static long long KeptBytesOf(const CDrawObject& object);
    // An object's picture is at most this many pixels a side.
    static constexpr long long kLargestPicture = 8192;

    // The SVG element walk over tag strings and "~"-marked text strings.
    void BuildSvgObjects(const CStringArray& strings);
    // The svg element's width and height in points.
    void ReadSvgSize(const CString& tag, int& width, int& height);
    // Style text (or a group's attribute text) into the drawing state; an
    // empty text changes nothing.
    void ParseSvgStyle(const CString& style);
    // translate and scale of the tag's transform, both counted from the start.
    static CRect ApplySvgTransform(const CRect& rect, const CString& tag);

    // The SVG text functions.
    static CString GetSvgTagName(const CString& tag);
    static CString GetSvgAttribute(const CString& tag, const CString& name, bool keepCase = false);
    static COLORREF ParseSvgColor(const CString& text);
    static COLORREF ParseHexColor(const CString& text);
    static int HexDigitValue(const CString& digit);
    static double GetNthNumber(const CString& text, int n, double fallback);
    static float ParseNumber(const CString& token);
    // The next token; the text loses it. Every delimiter letter becomes a
    // token of its own, spaces, commas and semicolons only separate.
    static CString NextToken(CString& text, const CString& delimiters);
    // The tokens NextToken would give, one after the other until the text is
    // empty, in one pass over the text; false when it stopped after
    // `maxTokens` with text left.
    static bool SplitTokens(const CString& text, const CString& delimiters, CStringArray& tokens,
                            INT_PTR maxTokens = INT_MAX);

    int Filled;
    CWmfTransDlg ProgressDialog;
    CTypedPtrList<CObList, CDrawObject*> Batch;
    CTypedPtrList<CObList, CDrawObject*> Packages;
    int PackagesMade;
    int ObjectsMade;
    int PackageBytes;
    CZelkoraDoc* Document;
    int BatchSize;
    double YScale;
    int CurrentX;
    int CurrentY;
    COLORREF BrushColor;
    COLORREF PenColor;
    double PenWidth;
    LOGFONTW Font;
    COLORREF TextColor;
    int TextAlign;
    int BrushStyle;
    int HatchStyle;
    int BkMode;
    double Scale;
    int ObjectTransparency;
    int Width;
    int Height;
    int OriginX;
    int OriginY;
    int BatchCount;
    int TargetWidth;

private:
    // Every object of one read takes the default font read once.
    CDefaultFontScope DefaultFont;
    // When the progress window last took its messages.
    ULONGLONG LastProgress = 0;
    // What the import keeps and has rendered so far, and whether it is full.
    long long KeptBytes = 0;
    long long BatchBytes = 0;
    long long RenderedPixels = 0;
    long long Points = 0;
    double EdgePixels = 0;
    bool Full = false;
    long long MaxKeptBytes() const;
    long long MaxRenderedPixels() const;
    // Whether a shape of so many points and edges that long in canvas
    // pixels may be made, counting it when so; when not, the read is full
    // and ends. Fits only asks about the points.
    bool Affords(long long points, double edgePixels);
    bool Fits(long long points);
    // Affords for a shape of these closed rings (file units over `unit`);
    // Within asks without counting or ending the read.
    bool AffordsRings(const std::vector<std::vector<POINT>>& rings, double unit = 1);
    bool Within(const std::vector<std::vector<POINT>>& rings, double unit) const;
    double EdgePixelsOf(const std::vector<std::vector<POINT>>& rings, double unit) const;
    // Counts the picture an object or package has made.
    void Account(const CDrawObject& object);
    // Tells that the drawing was cut short, once.
    void TellIfFull();
    using ReadFunction = int (CVectorFileReader::*)(const CString&, CZelkoraDoc*, int, CWnd*);
    static int Import(ReadFunction read, CZelkoraDoc* document, CWnd* parent, const CString& path, int width,
                      int packageSize, bool packageAll, CObList& made);
    // An ellipse or rectangle in the box; an unfilled one is its outline in the pen.
    void AddBoxShape(int left, int top, int right, int bottom, int filled, bool ellipse);
    CVectorFileReader(const CVectorFileReader&) = delete;
    CVectorFileReader& operator=(const CVectorFileReader&) = delete;

    void StartRead(CZelkoraDoc* document, int targetWidth, CWnd* parent);
    CDrawObject* NewObject();
    void CountObject();
    bool ProgressDue() const;
    // The box mapped onto the canvas, bounded and given two pixels of room
    // a side; or grown by a pen's `penGrowth` pixels a side, then bounded.
    CRect MapShapeRect(int left, int top, int right, int bottom, int penGrowth = -1) const;
    CRect MapOutlineBounds(const CRect& bounds, int originX, int originY) const;
    void PlaceOutlineObject(CDrawObject* object, const POINT* points, int count, int closed);
    // Collapses the objects into one new package object; null when none
    // could be made: no member has any area, or together they reach further
    // than kMaxPackageSide pixels a side.
    CDrawObject* MakePackage(const CTypedPtrList<CObList, CDrawObject*>& members, const wchar_t* name);

    // A points list or path data longer than this many tokens is left out:
    // drawing an outline of tens of thousands of points takes many seconds.
    static constexpr INT_PTR kMaxSvgTokens = 12000;
    // Reading SVG: objects are kept to this side in canvas pixels (0: no bound).
    int MaxObjectSide = 0;
    // Reading WMF: the pen is centred on a closed shape's edge, as the system
    // draws it. The shape grows by half the pen and its outline takes the
    // pen's whole width, a hollow brush leaves the pen's stroke alone, and
    // lines are as wide as the pen. The SVG reader widens its pens itself.
    bool PenOnEdge = false;
    // The pen in canvas pixels: at least one, at most what a line may be.
    double PenPixels() const;
    // Half of it in file units: how far the pen reaches beyond a shape's edge.
    double PenReach() const;
    int OutlineWidthOfPen() const;
    int LineSizeOfPen() const;
    // Reading WMF with a hollow brush and a pen: the pen alone draws.
    bool PenOnly() const { return PenOnEdge && BrushStyle == 1 && PenWidth > 0; }
    // Reading WMF: the pen's cap and join bits (PS_ENDCAP_, PS_JOIN_), and
    // whether it is the null pen, which draws no line.
    int PenStyle = 0;
    bool PenNull = false;
    // The segments between the points, repeated points left out.
    static int Segments(const POINT* points, int count);
    // The path items the rings make: their points, a move and a close each.
    static long long PointsOf(const std::vector<std::vector<POINT>>& rings);
    CPenStroke::Cap PenCap() const;
    // How far a round corner may keep from its circle, in file units over `unit`.
    double ArcTolerance(int unit) const;
    CPolygonGrowth::Join PenJoin() const;
    // Whether the pen's band along a line is made as a filled outline: the
    // pen is wide enough to show how it ends (`ends`) or turns (`corners`)
    // and does so otherwise than an open line's round stroke.
    bool StrokeAsOutline(bool ends, bool corners) const;
    // The pen's bands along the lines as one filled object; false, with
    // nothing made, when the lines give none or the bands would pass what
    // the import may make (the lines are then drawn round).
    bool AddStrokeOutline(const std::vector<std::vector<POINT>>& lines, bool closed, const wchar_t* kind);
    // The rings of a filled shape grown by the pen, as one path object;
    // false, with nothing made, when no ring is left.
    bool AddGrownRings(const std::vector<std::vector<POINT>>& polygons, bool winding);
    // A path object of the rings (coordinates in file units over `unit`),
    // filled by the fill rule the object carries, or stroked along them.
    void PlaceRings(CDrawObject* object, const std::vector<std::vector<POINT>>& rings, bool stroked, int unit = 1);
    // A stroked path object along the lines, each closed back to its first
    // point when asked.
    void PlaceLines(CDrawObject* object, const std::vector<std::vector<POINT>>& lines, bool closed);
    void PlaceItems(CDrawObject* object, const CPolynomeItemList& items, bool stroked);
    // Reading WMF: whether the pen reaches over the whole of a filled shape
    // through the points (the pen at least as wide as the narrower side of
    // their box).
    bool PenCovers(const std::vector<POINT>& points) const;
    // A filled shape's fill and outline; one the pen covers is its colour alone.
    void ApplyShapeStyle(CDrawObject* object, const std::vector<POINT>& points);
    // Pens narrower than this many pixels are drawn round at their ends and corners.
    static constexpr double kLeastShapedPen = 2.0;
    // Reading SVG: objects are cut to this rectangle in canvas pixels, the
    // drawing and a margin round it (empty: no bound).
    CRect Reach;
    // A package's picture is at most this many pixels a side.
    static constexpr int kMaxPackageSide = 4096;
    // Objects a batch could not be packaged into stay loose, out of the batch.
    CTypedPtrList<CObList, CDrawObject*> Loose;
    // A decimal integer as the C library converts it, kept to +-2^29.
    static int SvgInteger(const CString& text);
    int BoundSide(int side) const;
    CRect BoundRect(const CRect& rect) const;
    void ReadSvgBytes(CFile& file, CStringArray& strings, bool& declared);
    void AddSvgBoxShape(const CString& tag, CRect rect, bool ellipse);
    void AddSvgPoints(const CString& tag, bool polygon);
    void AddSvgPath(const CString& tag);

    int ReadWmfHeader(CWmfCursor& file);
    int ReadWmfRecords(CWmfCursor& file);
};
