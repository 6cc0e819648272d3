#include "fileio/CVectorFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/CUserPrompt.h"
#include "document/CCanvasSize.h"
#include "document/CPackageBlock.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CPolygonGrowth.h"
#include "fileio/CTextFit.h"
#include "fileio/PumpPendingMessages.h"
#include "geometry/PathMath.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWinApp.h"

namespace {

// Milliseconds between two updates of the progress window.
constexpr ULONGLONG kProgressInterval = 100;

// Longer strings come from damaged files; laid out in full they would make
// a picture hundreds of thousands of pixels wide.
constexpr int kMaxOutlineCharacters = 1024;

// The transparency textures of the six hatch styles.
const wchar_t* const kHatchTextures[] = {L"1x1 Lines.bmp", L"1x1 Lines V.bmp", L"HatchE.bmp",
                                         L"HatchF.bmp",    L"HatchC.bmp",      L"HatchD.bmp"};

int AtLeastOne(double value)
{
    return std::max(TruncInt(value), 1);
}

// The solid outline's band along the inside of a shape's edge, as the
// renderer draws it: so many pixels wide at that outline width. The band
// follows the outline width's blur, which is not in proportion to it.
struct OutlineBand
{
    double pixels;
    double width;
};
constexpr OutlineBand kOutlineBands[] = {
    {1, 60},    {2, 90},    {3, 130},   {4, 218},   {5, 305},   {6, 388},   {8, 547},    {10, 725},    {13, 986},
    {16, 1223}, {20, 1597}, {25, 2031}, {35, 2955}, {50, 4229}, {70, 6079}, {100, 8698}, {140, 12254}, {200, 17654},
};

} // namespace

CVectorFileReader::CVectorFileReader()
    : Filled(1), PackagesMade(0), ObjectsMade(0), PackageBytes(0), Document(nullptr), BatchSize(50), YScale(1.0),
      CurrentX(0), CurrentY(0), BrushColor(0), PenColor(0), PenWidth(0), Font(), TextColor(0), TextAlign(0),
      BrushStyle(0), HatchStyle(0), BkMode(2), Scale(1.0), ObjectTransparency(0), Width(400), Height(400), OriginX(0),
      OriginY(0), BatchCount(0), TargetWidth(0)
{}

CVectorFileReader::~CVectorFileReader()
{
    if (ProgressDialog.GetSafeHwnd() != nullptr)
        ProgressDialog.DestroyWindow();
    // The objects belong to the document.
    Batch.RemoveAll();
    Packages.RemoveAll();
    Loose.RemoveAll();
}

void CVectorFileReader::StartRead(CZelkoraDoc* document, int targetWidth, CWnd* parent)
{
    if (ProgressDialog.GetSafeHwnd() == nullptr && ProgressDialog.Create(CWmfTransDlg::IDD, parent))
        ProgressDialog.ShowWindow(SW_SHOW);
    PackagesMade = ObjectsMade = 0;
    Width = Height = 400;
    OriginX = OriginY = 0;
    BatchCount = 0;
    BatchBytes = KeptBytes = RenderedPixels = Points = 0;
    Full = false;
    CurrentX = CurrentY = 0;
    // No canvas is wider: the objects of a wider drawing would take minutes.
    TargetWidth = std::min(targetWidth, CCanvasSize::kLargestSide);
    Scale = 1.0;
    YScale = 1.0;
    BrushColor = PenColor = TextColor = 0;
    PenWidth = 0;
    BrushStyle = HatchStyle = 0;
    BkMode = 2;
    std::memset(&Font, 0, sizeof Font);
    Font.lfHeight = 20;
    Font.lfWeight = FW_NORMAL;
    Font.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
    wcscpy_s(Font.lfFaceName, L"Arial");
    TextAlign = 0;
    Document = document;
    MaxObjectSide = 0;
    PenOnEdge = false;
    PenStyle = 0;
    PenNull = false;
    Reach.SetRectEmpty();
}

int CVectorFileReader::GetScaledHeight() const
{
    return static_cast<int>(Height * Scale);
}

// ------------------------------------------------------------ callers

int CVectorFileReader::ImportMetafile(CZelkoraDoc* document, CWnd* parent, const CString& path, int width,
                                      int packageSize, bool packageAll, CObList& made)
{
    // A failed allocation ends the read as unreadable; the objects made so far stay.
    try {
        return Import(&CVectorFileReader::ReadWMF, document, parent, path, width, packageSize, packageAll, made);
    } catch (CMemoryException* error) {
        error->Delete();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    return -1;
}

int CVectorFileReader::ImportSvg(CZelkoraDoc* document, CWnd* parent, const CString& path, int width, int packageSize,
                                 bool packageAll, CObList& made)
{
    return Import(&CVectorFileReader::ReadSVG, document, parent, path, width, packageSize, packageAll, made);
}

int CVectorFileReader::Import(ReadFunction read, CZelkoraDoc* document, CWnd* parent, const CString& path, int width,
                              int packageSize, bool packageAll, CObList& made)
{
    CVectorFileReader reader;
    reader.BatchSize = packageSize;
    bool outOfMemory = false;
    try {
        try {
            if (!(reader.*read)(path, document, width, parent))
                return -1;
        } catch (CInvalidArgException* error) {
            // A list that ran out of tokens ends the read; what was made stays.
            error->Delete();
        }
        if (packageAll)
            reader.PackageAll();
    } catch (CMemoryException* error) {
        error->Delete();
        outOfMemory = true;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (const std::length_error&) {
        outOfMemory = true;
    }
    if (outOfMemory) {
        // Half a drawing is no drawing: what was made leaves the document.
        for (auto* list : {&reader.Batch, &reader.Packages, &reader.Loose}) {
            POSITION pos = list->GetHeadPosition();
            while (pos != nullptr && document != nullptr)
                document->RemoveObjectGetRect(list->GetNext(pos));
            list->RemoveAll();
        }
        return -1;
    }
    made.AddTail(&reader.Loose);
    made.AddTail(&reader.Batch);
    made.AddTail(&reader.Packages);
    return reader.ObjectsMade;
}

bool CVectorFileReader::OpenMetafile(CZelkoraDoc* document, const CString& path, int& height)
{
    try {
        CVectorFileReader reader;
        if (!reader.ReadWMF(path, document, 400, AfxGetMainWnd()))
            return false;
        height = reader.GetScaledHeight();
        return true;
    } catch (CMemoryException* error) {
        error->Delete();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    return false;
}

// ------------------------------------------------------------ counting

CDrawObject* CVectorFileReader::NewObject()
{
    if (Document == nullptr)
        return nullptr;
    CDrawObject* object = Document->InsertNewObject();
    if (object != nullptr)
        Batch.AddTail(object);
    return object;
}

void CVectorFileReader::CountObject()
{
    ++BatchCount;
    ++ObjectsMade;
    if (!Batch.IsEmpty()) {
        const long long kept = KeptBytesOf(*Batch.GetTail());
        BatchBytes += kept;
        Account(*Batch.GetTail());
    }
    // A batch whose pictures take half of what the import may keep is packaged at once.
    if (BatchCount > BatchSize || BatchBytes > MaxKeptBytes() / 2)
        PackageBatch();
    else if (ProgressDue())
        UpdateProgress(ObjectsMade, PackagesMade, 0);
}

// Each text set on the window is a round trip to the window system that
// costs more than making an object: the counts follow as often as the
// window is drawn.
bool CVectorFileReader::ProgressDue() const
{
    return LastProgress == 0 || ::GetTickCount64() - LastProgress >= kProgressInterval;
}

void CVectorFileReader::UpdateProgress(int objects, int packages, int bytes)
{
    if (ProgressDialog.GetSafeHwnd() != nullptr) {
        CString text;
        text.Format(L"%d", objects);
        ProgressDialog.SetDlgItemText(CWmfTransDlg::IDC_OBJECTS, text);
        text.Format(L"%d", packages);
        ProgressDialog.SetDlgItemText(CWmfTransDlg::IDC_PACKAGES, text);
        if (bytes > 0) {
            text.Format(L"%d kB", bytes / 1024);
            ProgressDialog.SetDlgItemText(CWmfTransDlg::IDC_TOTAL_SIZE, text);
        }
    }
    // The window is drawn and its Cancel button heard a few times a second:
    // doing it for every object of a large file would cost far more than
    // making the objects.
    const ULONGLONG now = ::GetTickCount64();
    if (LastProgress != 0 && now - LastProgress < kProgressInterval)
        return;
    LastProgress = now;
    PumpPendingMessages(&ProgressDialog);
}

// ------------------------------------------------------------ packaging

CDrawObject* CVectorFileReader::MakePackage(const CTypedPtrList<CObList, CDrawObject*>& members, const wchar_t* name)
{
    std::vector<CDrawObject*> records;
    CRect reach(0, 0, 0, 0);
    POSITION pos = members.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* member = members.GetNext(pos);
        records.push_back(member);
        const CRect extent = member->AddShadowExtent(member->GetUpdateRect());
        reach.UnionRect(&reach, &extent);
    }
    // Members far apart would make one picture of all the space between them.
    if (reach.Width() > kMaxPackageSide || reach.Height() > kMaxPackageSide)
        return nullptr;
    // Member bitmaps are written compressed, only for this block.
    const std::vector<BYTE> block = CPackageBlock::Write(records, nullptr);
    CDrawObject* package = Document->InsertNewObject();
    if (package == nullptr)
        return nullptr;
    package->SetPackageData(block.data(), static_cast<int>(block.size()));
    CDrawObjectList list;
    for (CDrawObject* member : records)
        list.AddTail(member);
    const CRect bounds = Document->RenderObjectsToBitmap(package->Image, list, 0, -1, FALSE, FALSE);
    if (package->Image.IsEmpty()) {
        // Members without any area give no picture: they stay loose.
        Document->RemoveObjectGetRect(package);
        return nullptr;
    }
    package->PackageHeader = {bounds.Width(), bounds.Height()};
    package->InitAsBitmap(bounds.TopLeft());
    package->KindName = name;
    return package;
}

void CVectorFileReader::PackageBatch()
{
    if (Batch.IsEmpty() || Document == nullptr)
        return;
    CDrawObject* package = MakePackage(Batch, L"Group");
    if (package == nullptr) {
        // Tried once: packaging the same objects again with every new one
        // would make the read quadratic.
        Loose.AddTail(&Batch);
        Batch.RemoveAll();
        BatchCount = 0;
        BatchBytes = 0;
        return;
    }
    ++PackagesMade;
    POSITION pos = Batch.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* member = Batch.GetNext(pos);
        KeptBytes -= KeptBytesOf(*member);
        Document->RemoveObjectGetRect(member);
    }
    Batch.RemoveAll();
    BatchBytes = 0;
    Packages.AddTail(package);
    Account(*package);
    PackageBytes += package->PackageLength;
    UpdateProgress(ObjectsMade, PackagesMade, PackageBytes);
    BatchCount = 0;
}

void CVectorFileReader::PackageAll()
{
    PackageBatch();
    if (Packages.IsEmpty() || Document == nullptr)
        return;
    const CDrawObject* all = MakePackage(Packages, L"Package All");
    if (all == nullptr)
        return;
    ++PackagesMade;
    POSITION pos = Packages.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* package = Packages.GetNext(pos);
        KeptBytes -= KeptBytesOf(*package);
        Document->RemoveObjectGetRect(package);
    }
    Packages.RemoveAll();
    Account(*all);
}

// ------------------------------------------------------------ mapping

CRect CVectorFileReader::MapShapeRect(int left, int top, int right, int bottom, int penGrowth) const
{
    auto mapX = [this](int x) { return TruncInt((static_cast<double>(x) - OriginX) * Scale + 0.5); };
    auto mapY = [this](int y) { return TruncInt((static_cast<double>(y) - OriginY) * Scale * YScale + 0.5); };
    const int x1 = mapX(left), x2 = mapX(right);
    const int y1 = mapY(top), y2 = mapY(bottom);
    CRect rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (penGrowth < 0) {
        rect = BoundRect(rect);
        rect.InflateRect(2, 2);
        return rect;
    }
    // Grown before it is bounded, so that the pen round a shape stays within the bound too.
    const auto grown = [penGrowth](LONG v, int sign) {
        return static_cast<LONG>(
            std::clamp<long long>(static_cast<long long>(v) + sign * penGrowth, INT_MIN / 2, INT_MAX / 2));
    };
    return BoundRect(CRect(grown(rect.left, -1), grown(rect.top, -1), grown(rect.right, 1), grown(rect.bottom, 1)));
}

CRect CVectorFileReader::MapOutlineBounds(const CRect& bounds, int originX, int originY) const
{
    const int left = TruncInt((static_cast<double>(bounds.left) - originX) * Scale);
    const int top = TruncInt((static_cast<double>(bounds.top) - originY) * Scale * YScale);
    const int right = TruncInt((static_cast<double>(bounds.right) - bounds.left) * Scale + left);
    const int bottom = TruncInt((static_cast<double>(bounds.bottom) - bounds.top) * Scale * YScale + top);
    return BoundRect(CRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
}

CRect CVectorFileReader::BoundRect(const CRect& rect) const
{
    if (MaxObjectSide <= 0)
        return rect;
    CRect source = rect;
    if (!Reach.IsRectEmpty()) {
        // What lies beyond is cut off; a shape wholly outside shrinks to the edge.
        source.left = std::clamp<LONG>(rect.left, Reach.left, Reach.right);
        source.top = std::clamp<LONG>(rect.top, Reach.top, Reach.bottom);
        source.right = std::clamp<LONG>(rect.right, source.left, Reach.right);
        source.bottom = std::clamp<LONG>(rect.bottom, source.top, Reach.bottom);
    }
    // Far-off corners are brought in first, so that width and height fit an int.
    const int reach = 16 * MaxObjectSide;
    CRect bounded(std::clamp<int>(source.left, -reach, reach), std::clamp<int>(source.top, -reach, reach), 0, 0);
    bounded.right = bounded.left + static_cast<int>(std::clamp<long long>(
                                       static_cast<long long>(source.right) - source.left, 0, MaxObjectSide));
    bounded.bottom = bounded.top + static_cast<int>(std::clamp<long long>(
                                       static_cast<long long>(source.bottom) - source.top, 0, MaxObjectSide));
    return bounded;
}

int CVectorFileReader::BoundSide(int side) const
{
    // Line and outline widths stay a fraction of the largest object.
    return MaxObjectSide > 0 ? std::min(side, MaxObjectSide / 8) : side;
}

int CVectorFileReader::OutlineWidthOfPen() const
{
    if (!PenOnEdge)
        return TruncInt(PenPixels());
    // The band reaches further in along a curved edge (a pixel more for a
    // 20-pixel pen round a 60-pixel radius): up to half a pixel less on
    // straight edges keeps both within a pixel of the pen.
    const double pixels = PenPixels() - std::min(PenPixels() / 40, 0.5);
    // Between two measured bands in proportion, past the last one at its slope.
    const size_t last = std::size(kOutlineBands) - 1;
    size_t i = 1;
    while (i < last && kOutlineBands[i].pixels < pixels)
        ++i;
    const OutlineBand& a = kOutlineBands[i - 1];
    const OutlineBand& b = kOutlineBands[i];
    const double width = a.width + (b.width - a.width) * (pixels - a.pixels) / (b.pixels - a.pixels);
    return std::max(TruncInt(std::lround(width)), 1);
}

int CVectorFileReader::LineSizeOfPen() const
{
    // An open line's stroke is a third of its line size wide.
    return TruncInt(std::lround(PenPixels() * 3));
}

void CVectorFileReader::PlaceOutlineObject(CDrawObject* object, const POINT* points, int count, int closed)
{
    object->Type = OBJ_BEZIER;
    const CRect bounds = object->Outline.SetFromPoints(points, count, closed);
    if (YScale < 0)
        object->Outline.Flip(1);
    const CRect box = MapOutlineBounds(bounds, OriginX, OriginY);
    object->Box.SetFromRect(box.left, box.top, box.right, box.bottom, object->GetOutlineMargin());
    object->SetSize(object->Box.m_widthInt + object->Box.m_border2, object->Box.m_heightInt + object->Box.m_border2);
}

// ------------------------------------------------------------ shapes

void CVectorFileReader::ApplyFillStyle(CDrawObject* object, int withOutline)
{
    object->FillColor = BrushColor;
    object->BackColor = PenColor;
    switch (BrushStyle) {
    case 0:
        object->TransparencyValue = ObjectTransparency;
        break;
    case 1:
        object->FillColor = 0xFFFFFF;
        object->TTLayerTransp = 1;
        object->TransparencyValue = 200;
        break;
    case 2:
        object->TransparencyValue = 255;
        object->TTLayerTransp = BkMode == 1 ? 1 : 0;
        // Hatch numbers beyond the six come only from damaged files.
        object->TranspType = kHatchTextures[std::clamp(HatchStyle, 0, 5)];
        break;
    default:
        object->sTextureName = L"Chess.jpg";
        break;
    }
    if (PenWidth > 0 && withOutline) {
        object->OutlineType = 1;
        object->OutlineSoft = 0;
        object->OutlineWidth = OutlineWidthOfPen();
        object->OutlineColor1 = PenColor;
    }
}

void CVectorFileReader::AddEllipse(int left, int top, int right, int bottom, int filled)
{
    AddBoxShape(left, top, right, bottom, filled, true);
}

void CVectorFileReader::AddRectangle(int left, int top, int right, int bottom, int filled)
{
    AddBoxShape(left, top, right, bottom, filled, false);
}

void CVectorFileReader::AddBoxShape(int left, int top, int right, int bottom, int filled, bool ellipse)
{
    // A mitre or bevel keeps the corners of a hollow rectangle square or cut.
    if (!ellipse && PenOnEdge && !filled && StrokeAsOutline(false, true) &&
        AddStrokeOutline({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}, true, L"Rectangle"))
        return;
    if (!AffordsRings({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    if (PenOnEdge && !filled) {
        object->BackColor = PenColor;
        object->TransparencyValue = ObjectTransparency;
    } else {
        ApplyShapeStyle(object, {{left, top}, {right, bottom}});
    }
    int penGrowth = -1;
    if (PenOnEdge && PenWidth > 0) {
        // The pen takes the place of the mapping's two pixels of room: half
        // of it lies beyond a filled shape's edge, a hollow one's stroke
        // runs along the edge.
        penGrowth = filled ? TruncInt(std::lround(PenPixels() / 2)) : 0;
    }
    const CRect rect = MapShapeRect(left, top, right, bottom, penGrowth);
    if (ellipse)
        object->MakeCircle(rect);
    else
        object->MakeRectangle(rect);
    if (!filled) {
        object->OpenPath();
        object->FillColor = PenColor;
        if (PenOnEdge)
            object->OpenLineSize = LineSizeOfPen();
        else if (PenWidth > 0)
            object->OpenLineSize = BoundSide(TruncInt(std::fabs(PenWidth * 4 * Scale)));
        object->Render(0, nullptr, 0);
    }
    CountObject();
}

void CVectorFileReader::AddLine(int x1, int y1, int x2, int y2)
{
    if (PenOnEdge && PenNull)
        return;
    const std::vector<POINT> points = {{x1, y1}, {x2, y2}};
    if (StrokeAsOutline(true, false) && AddStrokeOutline({points}, false, L"Line"))
        return;
    if (!AffordsRings({points}))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    object->FillColor = BrushColor;
    object->TransparencyValue = ObjectTransparency;
    object->OpenLineSize = PenOnEdge ? LineSizeOfPen() : BoundSide(AtLeastOne(std::fabs(PenWidth * 2 * Scale)));
    object->KindName = L"Line";
    PlaceOutlineObject(object, points.data(), 2, 0);
    CountObject();
}

void CVectorFileReader::AddPolygon(const POINT* points, int count)
{
    if (points == nullptr || count < 1)
        return;
    const std::vector<POINT> polygon(points, points + count);
    if (!AffordsRings({polygon}))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    ApplyShapeStyle(object, polygon);
    object->KindName = L"Polygon";
    if (PenOnEdge && PenWidth > 0) {
        const std::vector<POINT> grown = CPolygonGrowth::Grow(polygon, PenReach(), PenJoin(), ArcTolerance(1));
        PlaceOutlineObject(object, grown.data(), static_cast<int>(grown.size()), 1);
    } else {
        PlaceOutlineObject(object, points, count, 1);
    }
    CountObject();
}

void CVectorFileReader::AddPolygonStroke(const POINT* points, int count)
{
    if (points == nullptr || count < 1)
        return;
    const std::vector<POINT> ring(points, points + count);
    if (StrokeAsOutline(false, true) && AddStrokeOutline({ring}, true, L"Polygon"))
        return;
    if (!AffordsRings({ring}))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    object->FillColor = PenColor;
    object->BackColor = PenColor;
    object->TransparencyValue = ObjectTransparency;
    object->OpenLineSize = LineSizeOfPen();
    object->KindName = L"Polygon";
    // A path stroked a segment at a time, through the first point again.
    PlaceLines(object, {ring}, true);
    CountObject();
}

void CVectorFileReader::AddPolyPolygon(const std::vector<std::vector<POINT>>& polygons, bool winding, bool stroked)
{
    // Each ring's band, all filled by the winding rule as one shape.
    if (stroked && StrokeAsOutline(false, true) && AddStrokeOutline(polygons, true, L"Polygon"))
        return;
    if (PenOnEdge && !stroked && PenWidth > 0 && AddGrownRings(polygons, winding))
        return;
    if (PointsOf(polygons) == 0 || !AffordsRings(polygons))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    if (stroked) {
        object->FillColor = object->BackColor = PenColor;
        object->TransparencyValue = ObjectTransparency;
        object->OpenLineSize = LineSizeOfPen();
    } else {
        ApplyFillStyle(object, 1);
    }
    // The path mask fills by the winding rule at 1, by the even-odd rule at 0.
    object->CombineMode = winding ? 1 : 0;
    object->KindName = L"Polygon";
    if (stroked)
        PlaceLines(object, polygons, true);
    else
        PlaceRings(object, polygons, false);
    CountObject();
}

void CVectorFileReader::AddPolyline(const POINT* points, int count)
{
    if (points == nullptr || count < 1 || (PenOnEdge && PenNull))
        return;
    const std::vector<POINT> line(points, points + count);
    const bool segments = Segments(points, count) > 1;
    if (StrokeAsOutline(true, segments) && AddStrokeOutline({line}, false, L"Polyline"))
        return;
    if (!AffordsRings({line}))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    object->FillColor = BrushColor;
    object->TransparencyValue = ObjectTransparency;
    object->OpenLineSize = PenOnEdge ? LineSizeOfPen() : BoundSide(AtLeastOne(std::fabs(PenWidth * 2 * Scale)));
    object->KindName = L"Polyline";
    // More than one segment: an open path, stroked a segment at a time. The
    // system's wide pen takes seconds to minutes over a line of long
    // segments that cross when it is given them in one go.
    if (segments)
        PlaceLines(object, {line}, false);
    else
        PlaceOutlineObject(object, points, count, 0);
    CountObject();
}

void CVectorFileReader::AddPath(const CPolynomeItemList& items)
{
    if (items.IsEmpty())
        return;
    std::vector<POINT> corners;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const CPolynomeItem* item = items.GetNext(pos);
        corners.push_back({TruncInt(std::clamp(item->m_x, -1e9, 1e9)), TruncInt(std::clamp(item->m_y, -1e9, 1e9))});
    }
    if (!AffordsRings({corners}))
        return;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return;
    object->Type = OBJ_POLYNOME;
    object->FillColor = BrushColor;
    object->TransparencyValue = ObjectTransparency;
    object->Path.RemoveAll();
    CRect bounds = object->Path.SetFromPoints(items, 0, 0);
    if (Filled) {
        object->Path.SetClosed();
        if (PenWidth > 0) {
            object->OutlineType = 1;
            object->OutlineSoft = 0;
            object->OutlineWidth = BoundSide(AtLeastOne(PenWidth * 40));
            object->OutlineColor1 = PenColor;
        }
    } else {
        object->Path.SetStrokeOnly();
        object->FillColor = PenColor;
        if (PenWidth > 0)
            object->OpenLineSize = BoundSide(TruncInt(PenWidth * 8));
    }
    bounds.left = std::max<int>(bounds.left, -100);
    bounds.top = std::max<int>(bounds.top, -100);
    bounds.right = std::min<int>(bounds.right, Width + 100);
    bounds.bottom = std::min<int>(bounds.bottom, Height + 100);
    const CRect box = MapOutlineBounds(bounds, OriginX, OriginY);
    const int border = object->GetOutlineMargin();
    object->Box.SetFromRect(box.left, box.top, box.right, box.bottom, border);
    const int outerWidth = object->Box.m_widthInt + object->Box.m_border2;
    if (outerWidth > TargetWidth + 40)
        object->Box.Offset(border + outerWidth - object->Box.m_left, border + TargetWidth + 40 - object->Box.m_top);
    object->KindName = L"Polynome";
    object->SetSize(outerWidth, object->Box.m_heightInt + object->Box.m_border2);
    CountObject();
}

void CVectorFileReader::AddText(int x, int y, const CString& text)
{
    CWnd* desktop = CWnd::GetDesktopWindow();
    if (desktop == nullptr)
        return;
    HDC dc = ::GetDC(desktop->GetSafeHwnd());
    if (dc == nullptr)
        return;
    int left = x - OriginX;
    int baseline = y - OriginY;
    LOGFONTW face = Font;
    const bool reached = !Reach.IsRectEmpty() && std::fabs(Scale) > 0;
    if (MaxObjectSide > 0) {
        // An SVG text stays within reach of the drawing, as its paths do.
        left = std::clamp(left, -100, std::max(Width, 0) + 100);
        baseline = std::clamp(baseline, -100, std::max(Height, 0) + 100);
    }
    if (reached) {
        // No taller than the drawing as placed, whose margins are as wide
        // above as below.
        const double placedHeight = std::max(0L, Reach.bottom + Reach.top);
        const LONG tallest = std::max(1L, static_cast<LONG>(std::min(placedHeight / std::fabs(Scale), 1e6)));
        face.lfHeight = std::clamp(face.lfHeight, -tallest, tallest);
    }
    HFONT font = ::CreateFontIndirectW(&face);
    HGDIOBJ old = ::SelectObject(dc, font);
    CString shown = text.Left(kMaxOutlineCharacters);
    UINT align = static_cast<UINT>(TextAlign);
    // An SVG text keeps the letters that lie within the drawing's reach, in
    // file units, whichever way it runs from its anchor: the object holds
    // the letters it shows, laid out from where they were.
    bool cut = false;
    if (reached) {
        const CTextFit::Span span =
            CTextFit::Within(dc, shown, left, align, Reach.left / std::fabs(Scale), Reach.right / std::fabs(Scale));
        cut = span.count < shown.GetLength();
        shown = shown.Mid(span.first, span.count);
        left = static_cast<int>(std::lround(span.left));
        align &= ~static_cast<UINT>(TA_CENTER);
    }
    CDrawObject* object = shown.IsEmpty() ? nullptr : NewObject();
    if (object == nullptr) {
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        ::ReleaseDC(desktop->GetSafeHwnd(), dc);
        return;
    }
    CRect bounds = object->Path.SetFromTextOut(dc, shown, left, baseline, align);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(desktop->GetSafeHwnd(), dc);

    object->Type = OBJ_POLYNOME;
    object->SubType = OBJ_POLYNOME_TEXT;
    if (bounds.Width() < 1 || bounds.Height() < 1)
        bounds.SetRect(0, 0, 100, 20);
    if (YScale < 0)
        object->Path.Flip(1);
    object->FillColor = TextColor;
    object->TransparencyValue = ObjectTransparency;
    object->Text = cut ? shown : text;
    object->Font = face;
    object->TextBold = face.lfWeight > FW_NORMAL ? 1 : 0;
    object->TextItalic = face.lfItalic ? 1 : 0;
    const CRect box = MapOutlineBounds(bounds, 0, 0);
    object->Box.SetFromRect(box.left, box.top, box.right, box.bottom, object->GetOutlineMargin());
    object->SetSize(object->Box.m_widthInt + object->Box.m_border2, object->Box.m_heightInt + object->Box.m_border2);
    CountObject();
}
