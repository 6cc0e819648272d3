/*
 * Turns tool rectangles, click points, files and glyph text into document objects, writes objects
 * as keyframes into animation tracks, and adds or removes members of the multiple selection.
 * InsertFile is the hub for files: it loads pixels first, then chooses a route by the extension of
 * the path the loader hands back. Keyframes pass through RecordObjectKeyframe, which ignores an
 * object whose ObjectId is 0, so callers that open a track hand out an id first. The routines
 * share m_activeObject and m_multiSelection, and the order in which these are cleared, filled and
 * saved for undo matters.
 */
#include "view/CZelkoraView.h"

#include "document/CImageLoaderHost.h"
#include "resources/Resource.h"

#include <algorithm>
#include <new>

#include "core/CAppServices.h"
#include "core/CLibraryFolders.h"
#include "core/CUserPrompt.h"
#include "document/CAnimatedFields.h"
#include "document/CFrameHost.h"
#include "document/CVectorImportHost.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "geometry/CBezierItem.h"
#include "geometry/CFontMap.h"
#include "imaging/CFBFLibrary.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "view/CTimelineHost.h"

// Object creation by the drawing tools, file insertion, and the recording of
// the selection into the animation tracks.
//
// Every new object follows one sequence: the document makes it (appended on
// top, or just below a lens flare that is last for inserted content), the
// tool defaults and a shape factory fill it, and only a complete object
// gets an undo checkpoint and the selection. A factory that fails takes the
// object out of the document again before anything refers to it.

namespace {

bool IsKeyDown(int key)
{
    // GetKeyState sets the high bit while a key is down and the low bit for its toggle state, so a
    // plain non-zero test would also react to a toggled key.
    return (::GetKeyState(key) & 0x8000) != 0;
}

CString LowerExtension(const CString& path)
{
    // Takes four characters, dot included, so the comparisons fit three-letter extensions:
    // "PHOTO.GIF" gives ".gif", but "a.jpeg" gives "jpeg". A shorter path comes back whole.
    CString ending = path.Right(4);
    ending.MakeLower();
    return ending;
}

// The inner rectangle of a frame, kept at least one unit inside the outer.
CRect FrameHole(const CRect& outer, const CRect& inner)
{
    // With an outer width of 100 and an inner width of 99 the difference is 1, so the hole becomes
    // the outer rectangle shrunk by one on each side, 98 wide. An inner width of 98 passes the
    // test and is used as given.
    if (outer.Width() - inner.Width() < 2) {
        CRect hole = outer;
        hole.DeflateRect(1, 1);
        return hole;
    }
    return inner;
}

} // namespace

// ------------------------------------------------------------ shared steps

void CZelkoraView::DiscardNewObject(CDrawObject* object)
{
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    // The pointer leaves the active object, the multiple selection and the document's list before
    // the delete, so none of them keeps a dangling pointer. Each lookup accepts that the object is
    // not there.
    if (m_activeObject == object)
        m_activeObject = nullptr;
    POSITION selected = m_multiSelection.Find(object);
    if (selected != nullptr)
        m_multiSelection.RemoveAt(selected);
    POSITION pos = document->Objects.Find(object);
    if (pos != nullptr)
        document->Objects.RemoveAt(pos);
    delete object;
}

// Takes no null and does no cleanup: a caller whose factory failed must go through
// DiscardNewObject and return instead of coming here.
void CZelkoraView::FinishNewObject(CDrawObject* object)
{
    SaveCommandCheckpoint();
    SetSelection(object);
    RefreshObject(object);
}

void CZelkoraView::ApplyShapeDefaults(CDrawObject* object) const
{
    if (object->IsBitmap())
        return;
    // Line width and fill colour are written after the style defaults, so the view's current
    // choices win over any values ApplyTo has set.
    m_objectStyleDefaults.ApplyTo(*object);
    object->OpenLineSize = m_newLineWidth;
    object->FillColor = m_newFillColor;
}

// ------------------------------------------------------------ drawing tools

void CZelkoraView::CreateRectangleObject(const CRect& rect)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->AppendNewObject();
    // The defaults go in before the factory, so the geometry is made with line width and colours
    // already in place. The other shape tools keep the same order.
    ApplyShapeDefaults(object);
    object->MakeRectangle(rect);
    FinishNewObject(object);
}

void CZelkoraView::CreateRoundRectObject(const CRect& rect)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->AppendNewObject();
    ApplyShapeDefaults(object);
    object->MakeRoundRect(rect, m_roundRadius);
    FinishNewObject(object);
}

void CZelkoraView::CreateStarObject(const CRect& rect)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->AppendNewObject();
    ApplyShapeDefaults(object);
    object->MakeStar(rect, 4, 4);
    FinishNewObject(object);
}

void CZelkoraView::CreateFrameObject(const CRect& outer, const CRect& inner)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->AppendNewObject();
    ApplyShapeDefaults(object);
    // FrameHole steps in when the inner rectangle is nearly as wide as the outer, so the factory
    // still gets a border to draw. The torus uses the same guard.
    object->MakeFrame(outer, FrameHole(outer, inner));
    FinishNewObject(object);
}

void CZelkoraView::CreateTorusObject(const CRect& outer, const CRect& inner)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->AppendNewObject();
    ApplyShapeDefaults(object);
    object->MakeTorus(outer, FrameHole(outer, inner));
    FinishNewObject(object);
}

void CZelkoraView::CreateEllipseToolObject(ToolMode mode, const CRect& rect)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // The light effects and the push-back object keep the document's own
    // colours: their look comes from the effect.
    struct Effect
    {
        ToolMode mode;
        const wchar_t* name;
        int dropType;
        int offset;
        double size;
        int intensity;
        int angle;
    };
    // A negative size, intensity or angle means the row leaves that property as the new object has
    // it; the push-back row does so for all three.
    static const Effect kEffects[] = {
        {ToolMode::AddSparkle, L"Sparkle", 10, 9, 1.5, 200, 45},
        {ToolMode::AddLensFlare, L"Lens Flare", 20, 9, 2.0, 200, 45},
        {ToolMode::AddPushBack, L"Back", 21, 1, -1.0, -1, -1},
    };
    // A mode without a row, such as the plain ellipse, leaves this null and takes the ordinary
    // tool defaults below.
    const Effect* effect = nullptr;
    for (const Effect& e : kEffects)
        if (e.mode == mode)
            effect = &e;

    CDrawObject* object = document->AppendNewObject();
    if (effect == nullptr) {
        ApplyShapeDefaults(object);
    } else {
        object->DropType = effect->dropType;
        object->DropOffset = effect->offset;
        if (effect->size >= 0.0) {
            // The size is kept twice, exact and cut to an integer: the sparkle's 1.5 is stored as
            // 1.5 here and as 1 in DropWidth.
            object->DropWidthExact = effect->size;
            object->DropWidth = static_cast<int>(effect->size);
        }
        if (effect->intensity >= 0)
            object->DropIntensity = effect->intensity;
        if (effect->angle >= 0)
            object->DropAngle = effect->angle;
    }
    object->MakeCircle(rect);
    // Written after the factory, so the effect's name is the one that stays on the object.
    if (effect != nullptr)
        object->KindName = effect->name;

    // The refresh waits until MakeCircle has given the new object its geometry, and is skipped
    // while lenses are switched off.
    if (mode == ToolMode::AddPushBack && !m_lensesOff)
        document->RefreshXRayObjects();
    // A flare or a push-back object changes what the whole canvas shows.
    if (mode == ToolMode::AddLensFlare || mode == ToolMode::AddPushBack)
        InvalidateCanvas();
    FinishNewObject(object);
}

void CZelkoraView::CreateFreePathObject(BOOL closed)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || m_pointList.IsEmpty())
        return;
    CDrawObject* object = document->AppendNewObject();
    ApplyShapeDefaults(object);
    // m_toolMode must still hold the drawing tool here, because it decides the smoothing argument.
    // A caller that reset the tool first would lose the smooth pencil's flag.
    if (!object->MakeFreePath(&m_pointList, closed, m_toolMode == ToolMode::SmoothPencil)) {
        DiscardNewObject(object);
        return;
    }
    FinishNewObject(object);
}

void CZelkoraView::CreatePathObject(BOOL closed)
{
    CZelkoraDoc* document = GetDocument();
    // Every click adds three records: a path needs two clicks.
    if (document == nullptr || m_pointList.GetCount() < 4)
        return;
    // One click leaves 3 records, which the test above refuses; two clicks leave 6 and get here.
    CDrawObject* object = document->AppendNewObject();
    ApplyShapeDefaults(object);
    if (!object->MakePath(&m_pointList, closed)) {
        DiscardNewObject(object);
        return;
    }
    FinishNewObject(object);
}

void CZelkoraView::CreateArrowObject()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->AppendNewObject();
    // The arrow bypasses ApplyShapeDefaults and sets its own black and white, so the colours
    // chosen for the shape tools do not reach it.
    object->FillColor = RGB(0, 0, 0);
    object->BackColor = RGB(255, 255, 255);
    object->ColorFill = 0;
    object->Grain = 0;
    object->F_B = 0;
    // All three entries of m_clickPoints are read, so the tool must have stored three points
    // before it calls this.
    if (!object->MakeArrow(m_clickPoints[0], m_clickPoints[1], m_clickPoints[2])) {
        DiscardNewObject(object);
        return;
    }
    object->KindName = L"Arrow";
    FinishNewObject(object);
}

void CZelkoraView::CreateTextObject(CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->InsertNewObject();
    object->Font = m_textFont;
    object->TextBold = m_textBold;
    object->TextItalic = m_textItalic;
    object->FontSize = m_textSize;
    object->TextAlign = m_textAlign;
    if (!object->IsBitmap()) {
        m_textStyleDefaults.ApplyTo(*object);
        object->OpenLineSize = m_newLineWidth;
        object->FillColor = m_textColor;
    }
    // A failure returns before the copy-back below, so the view's text settings change only when a
    // text object was really made.
    if (!object->CreateText(point, CString(), true)) {
        DiscardNewObject(object);
        return;
    }
    // The next text starts with what was chosen in the dialog.
    m_textFont = object->Font;
    m_textBold = object->TextBold;
    m_textItalic = object->TextItalic;
    m_textSize = object->FontSize;
    m_textAlign = object->TextAlign;
    FinishNewObject(object);
}

void CZelkoraView::InsertCursorObject(CPoint point)
{
    // Ctrl held while placing picks the other picture. GetKeyState gives the key state as of the
    // message being handled, not of the instant of the call.
    const CString name = IsKeyDown(VK_CONTROL) ? L"arrow2.sww" : L"arrow.sww";
    const CString path = CLibraryFolders::GetFilePath(4, name, TRUE);
    if (path.IsEmpty())
        return;
    InsertObjectFile(path, point, 0);
}

// ------------------------------------------------------------ files

// A new object holding the image of a file, or none (nothing left behind)
// when the file cannot be read or its pixels cannot be allocated.
CDrawObject* CZelkoraView::InsertImageObject(const CString& path, CString& lastPath)
{
    // Used without a null test, so callers must have checked GetDocument first, as both InsertFile
    // and InsertAnimatedGif do.
    CDrawObject* object = GetDocument()->InsertNewObject();
    // Stays 0 when either kind of allocation failure is caught, so running out of memory and an
    // unreadable file leave through the same discard below. The MFC exception is caught by pointer
    // and has to be released with Delete.
    int loaded = 0;
    try {
        loaded = CImageLoaderHost::Current().LoadImageIntoBitmap(&object->Image, path, lastPath);
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {}
    if (loaded == 0) {
        DiscardNewObject(object);
        return nullptr;
    }
    return object;
}

void CZelkoraView::InsertFile(CPoint point, const CString& path, int centre)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !CImageLoaderHost::Current().CanLoadImages())
        return;
    CString name;
    CDrawObject* object = InsertImageObject(path, name);
    if (object == nullptr)
        return;

    const CString ending = LowerExtension(name);
    if (ending == L".gif") {
        // The object from the load already sits in the document, so each route that builds other
        // content discards it first; otherwise a bitmap without a position would stay behind.
        DiscardNewObject(object);
        InsertAnimatedGif(name);
        return;
    }
    if (ending == L".fbf") {
        DiscardNewObject(object);
        InsertFBFObject(name, 1);
        return;
    }
    if (ending == L".svg") {
        DiscardNewObject(object);
        ImportSVGPaths(name);
        return;
    }
    if (ending == L".wmf") {
        // The import question fills these three. Mode 0 keeps the pixels already loaded; a mode
        // above 0 drops them and reads the metafile as objects, with the mode passed on as
        // resultType.
        int mode = 0;
        int width = 0;
        int packageSize = 0;
        const bool accepted =
            CVectorImportHost::Current().AskMetafileImport(this, mode, width, packageSize) == HostAnswer::Done;
        if (accepted && mode == 0) {
            // The metafile bitmap goes in at the caller's point in its own size: neither the
            // centring nor the fit to the window further down applies to it.
            object->BitmapWidth = object->Image.m_nWidth;
            object->BitmapHeight = object->Image.m_nHeight;
            object->InitAsBitmap(point);
            FinishNewObject(object);
            return;
        }
        // A cancelled import inserts nothing: the half-made object goes.
        DiscardNewObject(object);
        // width arrives as the size argument and packageSize as the scale. If they are still 0,
        // ImportVectorFile replaces them with the canvas width and 1000.
        if (accepted && mode > 0)
            ImportVectorFile(name, mode, 0, width, packageSize);
        return;
    }
    if (ending == L".ttf") {
        DiscardNewObject(object);
        CFontMap fontMap(this);
        // A file that is no usable font has been reported; no map opens.
        if (!fontMap.ImportFont(name))
            return;
        fontMap.m_view = this;
        // The call is modal, so the one checkpoint after it covers everything that was added while
        // the dialog stood open.
        RunImportDialog(fontMap);
        SaveCommandCheckpoint();
        SetSelection(nullptr);
        RefreshObject(nullptr);
        return;
    }

    object->SourceFile = name;
    const int width = object->Image.m_nWidth;
    const int height = object->Image.m_nHeight;
    object->BitmapWidth = width;
    object->BitmapHeight = height;

    // Without a window the rectangle stays empty, which makes both limits 0 and turns the fitting
    // off.
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const int limitWidth = static_cast<int>(client.Width() * 0.75);
    const double limitHeight = client.Height() * 0.75;
    // Without a client area there is no limit to fit into.
    const bool fit = limitWidth > 0 && (width > limitWidth || (height > static_cast<int>(limitHeight) && width > 0));

    CSize placed(width, height);
    if (fit) {
        // fit is true only for a width above 0, so this cannot divide by zero. In a client area of
        // 1000 by 800 the limits are 750 and 600. An image of 1500 by 750 has ratio 0.5 and
        // becomes 750 by 375. One of 500 by 1000 has ratio 2, would need a height of 1500, and so
        // is bound by the height: 300 by 600.
        const double ratio = static_cast<double>(height) / width;
        const int fittedHeight = static_cast<int>(limitWidth * ratio);
        if (static_cast<int>(limitHeight) >= fittedHeight)
            placed = CSize(limitWidth, fittedHeight);
        else
            placed = CSize(static_cast<int>(static_cast<int>(limitHeight) / ratio), static_cast<int>(limitHeight));
    }
    CPoint place = point;
    if (centre == 1 && m_hWnd != nullptr) {
        const CRect visible = GetVisibleCanvasRect();
        // placed serves only this centring, since InitAsBitmapInBox is given the limits and not
        // the result. With the visible centre at x = 500 and a placed width of 300, the left edge
        // lands on 350.
        place = CPoint(visible.CenterPoint().x - placed.cx / 2, visible.CenterPoint().y - placed.cy / 2);
    }
    if (fit)
        object->InitAsBitmapInBox(place, limitWidth, static_cast<int>(limitHeight));
    else
        object->InitAsBitmap(place);
    FinishNewObject(object);
}

void CZelkoraView::InsertAnimatedGif(const CString& path)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CString converted;
    // The application's shared library is preferred. Without one, a temporary library does the
    // conversion and is destroyed at the end of its block, so only the resulting path is carried
    // on.
    if (CAppServices::m_pFBFLibrary != nullptr) {
        converted = CAppServices::m_pFBFLibrary->ImportAnimatedGIF(path);
    } else {
        CFBFLibrary library;
        converted = library.ImportAnimatedGIF(path);
    }
    if (!converted.IsEmpty()) {
        InsertFBFObject(converted, 1);
        return;
    }

    // No converted path means the GIF goes in as a still picture, provided that its file type can
    // be recognised.
    if (!CImageLoaderHost::Current().CanLoadImages() || GuessImageFileType(path) == CISImageEx::typeUnknown)
        return;
    CString loadedPath;
    // InsertFile has discarded the object it loaded before coming here, so the pixels are read
    // again into a new one.
    CDrawObject* object = InsertImageObject(path, loadedPath);
    if (object == nullptr)
        return;
    object->SourceFile = path;
    object->BitmapWidth = object->Image.m_nWidth;
    object->BitmapHeight = object->Image.m_nHeight;
    CRect visible(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        visible = GetVisibleCanvasRect();
    // Centres the picture in the visible part: edges at 100 and 900 and a width of 200 give 100 +
    // 600 / 2 = 400. Without a window the rectangle is empty and the picture is centred on the
    // origin, so the same width gives -100.
    const int x = visible.left + (visible.right - object->BitmapWidth - visible.left) / 2;
    const int y = visible.top + (visible.bottom - object->BitmapHeight - visible.top) / 2;
    object->InitAsBitmap(CPoint(x, y));
    FinishNewObject(object);
}

void CZelkoraView::InsertFBFObject(const CString& path, int flag)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = document->InsertNewObject();
    // ReverseFind returns -1 when there is no backslash, and Mid(0) then keeps the whole string. A
    // path ending in "\run.fbf" becomes "run"; only the last dot is cut, so "run.2.fbf" becomes
    // "run.2".
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0)
        name = name.Left(dot);
    const CSize canvas = document->GetCanvasSize();
    object->InitAsFrameAnimation(CRect(0, 0, canvas.cx, canvas.cy), path, name, FALSE);
    // Selected before the keyframes are added, because AddFBFKeyframes opens the properties dialog
    // only for the active object. That call also saves the undo state, so FinishNewObject is not
    // used here.
    SetSelection(object);
    AddFBFKeyframes(object, flag);
    RefreshObject(object);
}

void CZelkoraView::InsertImageFile(const CString& path)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // Read into a local image first, so a file that fails to load leaves the document untouched
    // and there is no object to discard.
    CISImageEx image;
    try {
        if (image.LoadFile(path, CISImageEx::typeUnknown, 0) != 0 || !image.HasPixels())
            return;
    } catch (CMemoryException* e) {
        e->Delete();
        return;
    } catch (const std::bad_alloc&) {
        return;
    }
    const CSize size = image.GetSize();
    CDrawObject* object = document->InsertNewObject();
    if (image.HasAlpha()) {
        // An image that claims alpha but gives no pixels inserts nothing.
        if (image.GetRGBABits() == nullptr) {
            DiscardNewObject(object);
            return;
        }
        object->Image.SetFromRGBA(image.GetRGBABits(), size.cx, size.cy);
    } else {
        // Declared outside the if below because bits may point into it; it has to live until
        // SetFromRGB has read the pixels.
        CISImageEx rgb;
        const BYTE* bits = image.GetRGBBits();
        // An image without ready 24-bit pixels is converted, with 0 from CopyAs24 taken as
        // success. If both ways fail, bits stays null and the object is discarded.
        if (bits == nullptr && image.CopyAs24(rgb) == 0)
            bits = rgb.GetRGBBits();
        if (bits == nullptr) {
            DiscardNewObject(object);
            return;
        }
        object->Image.SetFromRGB(bits, size.cx, size.cy);
        // The source has no alpha, so the picture is set to fully opaque once its colours are in.
        object->Image.SetAlpha(255);
    }
    object->BitmapWidth = object->Image.m_nWidth;
    object->BitmapHeight = object->Image.m_nHeight;
    object->InitAsBitmap(CPoint(0, 0));
    FinishNewObject(object);
}

BOOL CZelkoraView::InsertGlyph(const LOGFONTW& font, const CString& text)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return FALSE;
    const CSize canvas = document->GetCanvasSize();
    CDrawObject* object = document->InsertNewObject();
    object->Font = font;
    object->TextBold = 0;
    object->TextItalic = 0;
    object->FontSize = 160.0;
    object->TextAlign = 0;
    object->FillColor = RGB(0, 0, 0);
    if (!object->CreateText(CPoint(canvas.cx / 2, canvas.cy / 2), text, false)) {
        DiscardNewObject(object);
        return FALSE;
    }
    // The glyph's size is known only once the text has been made, so it is created at the canvas
    // middle and then moved by its measured box: a canvas width of 800 and a box width of 200 put
    // the left edge at 300.
    const CRect outer = object->GetOuterRect();
    object->MoveTo((canvas.cx - outer.Width()) / 2, (canvas.cy - outer.Height()) / 2);
    object->KindName = L"Glyph";
    object->DetachText(TRUE);
    // Ends without checkpoint or selection, so a caller that wants the glyph to be undoable has to
    // save that step itself.
    RefreshObject(object);
    return TRUE;
}

void CZelkoraView::ImportSVGPaths(const CString& path)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // The old selection must go first: GroupImported appends to m_multiSelection, and anything
    // left there would be grouped together with the imported paths.
    DeselectAll();
    m_activeObject = nullptr;
    CObList made;
    CVectorImportHost::Current().ReadSvgPaths(*document, path, made);
    // Grouped before the checkpoint, so the saved state already contains the result of the
    // grouping.
    GroupImported(made);
    // Its own undo step, before anything else can change the document.
    if (!made.IsEmpty())
        SaveCommandCheckpoint();
    FinishImport();
}

void CZelkoraView::ImportVectorFile(const CString& path, int resultType, int svg, int size, int scale)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    DeselectAll();
    m_activeObject = nullptr;
    // A size below 30, including 0 for no choice, is replaced by the canvas width; 30 itself is
    // kept.
    if (size < 30)
        size = document->GetCanvasSize().cx;
    if (scale == 0)
        scale = 1000;
    CObList made;
    // svg only chooses the reader. Both get the same arguments and fill the same list, and
    // resultType reaches them merely as a yes or no for the value 1.
    const int read = svg != 0 ? CVectorImportHost::Current().ReadSvgObjects(*document, this, path, size, scale,
                                                                            resultType == 1, made)
                              : CVectorImportHost::Current().ReadMetafileObjects(*document, this, path, size, scale,
                                                                                 resultType == 1, made);
    // Only result type 2 joins the objects into a group; with other values they stay separate and
    // unselected.
    if (resultType == 2)
        GroupImported(made);
    if (read > 0 || !made.IsEmpty())
        SaveCommandCheckpoint();
    FinishImport();
    CString text;
    // A reader may return a negative number, and the message then shows 0 instead: -1 is reported
    // as "0".
    text.Format(L"Total number of objects read: %d", std::max(read, 0));
    CUserPrompt::Ask(text, MB_OK | MB_ICONINFORMATION);
}

void CZelkoraView::GroupImported(const CObList& made)
{
    if (made.IsEmpty())
        return;
    POSITION pos = made.GetHeadPosition();
    // CObList stores CObject pointers, so this unchecked cast is valid only while the importers
    // put nothing but CDrawObject entries into the list.
    while (pos != nullptr)
        m_multiSelection.AddTail(static_cast<CDrawObject*>(made.GetNext(pos)));
    ShowSeveralSelected();
    // The command is given no object list, so the members have to be in m_multiSelection before it
    // runs.
    RunCanvasCommand(ID_OBJECT_GROUP);
}

void CZelkoraView::FinishImport()
{
    m_cacheInvalid = 1;
    // The pointer is cleared right after the delete; otherwise the next import would free the same
    // cache twice. Deleting a null pointer does nothing, so no test is needed.
    delete m_canvasCache;
    m_canvasCache = nullptr;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

INT_PTR CZelkoraView::RunImportDialog(CDialog& dialog)
{
    return dialog.DoModal();
}

// ------------------------------------------------------------ timeline

int CZelkoraView::GetTimelineFrame()
{
    // Preset with the view's own frame, which remains the answer if the host leaves the argument
    // alone.
    int frame = m_currentFrame;
    CTimelineHost::Current().GetTimelineFrame(frame);
    return frame;
}

void CZelkoraView::SetTimelineMessage(LPCTSTR text)
{
    CTimelineHost::Current().SetTimelineMessage(text);
}

BOOL CZelkoraView::RecordIntoNewOrOwnTrack(CDrawObject* object, int frame, int lane)
{
    CZelkoraDoc* document = GetDocument();
    // An id of 0 marks an object without a track. The counter is raised before use, so with
    // LastObjectId at 7 the object gets 8. A new track is recorded in LANE_ALL whatever lane was
    // asked for, which gives it a complete first keyframe.
    if (object->ObjectId == 0) {
        object->ObjectId = ++document->LastObjectId;
        RecordObjectKeyframe(object, frame, LANE_ALL, 0);
        return TRUE;
    }
    RecordObjectKeyframe(object, frame, lane, 0);
    return FALSE;
}

void CZelkoraView::AddSelectionToTimeline(int frame, int lane)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT))
        lane = LANE_ALL;

    if (!m_multiSelection.IsEmpty()) {
        // The question below is asked only when no selected object has a track yet; a single one
        // that has an id suppresses it.
        bool anyTrack = false;
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
            anyTrack |= m_multiSelection.GetNext(pos)->ObjectId != 0;
        if (!anyTrack) {
            const int answer = CUserPrompt::Ask(
                L"You are adding GROUP of objects to timeline.\nCreate a single Animated object (Animation Group)?",
                MB_YESNOCANCEL);
            if (answer == IDCANCEL)
                return;
            // SendMessage returns after the command has been handled, and that may have changed
            // the selection. The code below therefore looks at m_multiSelection afresh and does
            // not rely on the test above.
            if (answer == IDYES && m_hWnd != nullptr)
                SendMessage(WM_COMMAND, ID_OBJECT_CREATE_ANIMATION_GROUP, 0);
        }
    }

    BOOL newTrack = FALSE;
    if (m_multiSelection.IsEmpty()) {
        if (m_activeObject == nullptr) {
            SetTimelineMessage(L"Select Object on Canvas first!");
            return;
        }
        newTrack = RecordIntoNewOrOwnTrack(m_activeObject, frame, lane);
    } else {
        // The |= form makes the call for every object. A short-circuit || would stop recording
        // after the first new track.
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
            newTrack |= RecordIntoNewOrOwnTrack(m_multiSelection.GetNext(pos), frame, lane);
    }
    SyncTimelineSelection();
    // A new track has also changed an object's id, so objects and animation are saved together;
    // otherwise the animation alone is enough.
    document->SaveUndoState(newTrack ? kUndoObjectsAndAnimation : kUndoAnimation);
    GoToFrame(m_currentFrame, 0);
}

int CZelkoraView::EnsureTrackAndRecordKeyframe(CDrawObject* object, int frame, int lane)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || object == nullptr || document->PackageEditor)
        return -1;
    // Remembered before the id is assigned, because afterwards the test would always say no. The
    // caller gets 2 when an id was handed out, and -1 both for an existing track and for a refused
    // call.
    const bool given = object->ObjectId == 0;
    if (given)
        object->ObjectId = ++document->LastObjectId;
    RecordObjectKeyframe(object, frame, lane, 0);
    return given ? 2 : -1;
}

void CZelkoraView::RecordSelectionKeyframes(int lane, int flag)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->AnimationMode || !document->Animation.AutoCapture || document->PackageEditor)
        return;
    // The timeline's frame is also stored as the view's current frame, so the keyframes and the
    // canvas refer to the same position.
    const int frame = GetTimelineFrame();
    m_currentFrame = frame;
    if (!m_multiSelection.IsEmpty()) {
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
            RecordObjectKeyframe(m_multiSelection.GetNext(pos), frame, lane, flag);
    } else if (m_activeObject != nullptr) {
        RecordObjectKeyframe(m_activeObject, frame, lane, flag);
    }
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
}

void CZelkoraView::RecordObjectKeyframe(CDrawObject* object, int frame, int lane, int)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || object == nullptr || !document->AnimationMode || document->PackageEditor ||
        object->ObjectId == 0)
        return;
    CAnimManager& animation = document->Animation;
    const int id = object->ObjectId;
    // The name is written into the object itself, not just into the track, so later keyframes of
    // this object carry the same one.
    if (object->KindName.IsEmpty())
        object->KindName = object->IsBitmap() ? L"Bitmap" : L"Object";
    const int kind = object->FBF_ID != 0 ? 100 : object->Type;
    // Must come before the lane tests, since these ask the track and a new object has none yet.
    animation.EnsureTrack(id, object->KindName, kind);

    // Light effects take a size change into their Effect lane when their
    // Size lane is off.
    int target = -1;
    bool alsoEffect = false;
    if (lane == LANE_MOTION || lane == LANE_ALL) {
        target = lane;
    } else if (lane == LANE_SIZE && object->IsRayEffect()) {
        // Size and Effect both on: the snapshot goes into both lanes. Only Effect on: it goes
        // there alone. Both off: target stays -1 and no keyframe is written.
        const bool effectOn = animation.TrackHasLane(id, LANE_EFFECT) != FALSE;
        if (animation.TrackHasLane(id, LANE_SIZE)) {
            target = LANE_SIZE;
            alsoEffect = effectOn;
        } else if (effectOn) {
            target = LANE_EFFECT;
        }
    } else if (animation.TrackHasLane(id, lane)) {
        target = lane;
    }

    const bool transformOn = animation.TrackHasLane(id, LANE_TRANSFORM) != FALSE;
    if (target >= 0) {
        // Converted before the snapshot is taken, so the keyframe holds the converted path and not
        // the Bezier form.
        if (transformOn && object->IsBezier())
            object->ConvertBezierToPolynome(TRUE);
        CKeyFR snapshot;
        // The extra transform data is taken only when that lane is on and this keyframe covers it;
        // a pure motion keyframe goes without.
        CAnimatedFields::Take(snapshot, *object, transformOn && (target == LANE_TRANSFORM || target == LANE_ALL));
        animation.AddKeyframe(frame, id, object->KindName, snapshot, target, kind);
        if (alsoEffect)
            animation.AddKeyframe(frame, id, object->KindName, snapshot, LANE_EFFECT, kind);
        if (transformOn)
            animation.SetEnvelopeFlag(id, object->Path.m_hasEnvelope);
    }
    // Stands outside the test, so it is updated even when no lane accepted the change.
    animation.SetDovuzAType(id, object->DovuzAType);
}

void CZelkoraView::AddFBFKeyframes(CDrawObject* object, int flag)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || object == nullptr)
        return;
    // Skipped as a whole when the active object already has a track; the undo state at the end is
    // saved all the same.
    if (document->AnimationMode && (m_activeObject == nullptr || m_activeObject->ObjectId == 0)) {
        if (!document->PackageEditor) {
            if (object->ObjectId == 0)
                object->ObjectId = ++document->LastObjectId;
            RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        }
        int width = 0, height = 0, frames = 0, rate = 0;
        CFBFLibrary* library = CAppServices::m_pFBFLibrary;
        int end = 0;
        // Frames count from 0, so a clip of 24 frames ends at 23. Without a library, or for a clip
        // of fewer than two frames, the animation's length is used but at least 30: a length of 12
        // gives 30, one of 80 gives 80.
        if (library != nullptr && library->GetInfo(object->FBF_ID, width, height, frames, rate) && frames >= 2)
            end = frames - 1;
        else
            end = std::max(document->Animation.GetAnimationLength(), 30);
        if (!document->PackageEditor)
            RecordObjectKeyframe(object, end, LANE_ALL, 0);
        CFrameHost::Current().SetTimelineDocument(this, document, m_currentFrame);
    }
    // The message is handled before the undo state below is saved, so changes made by the command
    // are part of that state.
    if (document->AnimationMode && object == m_activeObject && flag && m_hWnd != nullptr)
        SendMessage(WM_COMMAND, ID_OBJECT_FBF_PROPERTIES, 0);
    document->SaveUndoState(kUndoObjectsAndAnimation);
}

// ------------------------------------------------------------ selector's group and toggle

int CZelkoraView::SelectGroupMembers(CGroup* group)
{
    CZelkoraDoc* document = GetDocument();
    // The old active object's area is marked for repainting while the pointer is still known. This
    // happens even when the group turns out to be null.
    if (m_activeObject != nullptr)
        InvalidateLogicalRect(m_activeObject->AddShadowExtent(m_activeObject->GetUpdateRect()));
    if (group == nullptr || document == nullptr)
        return 0;
    // Read before the loop, because adding members would make it true in every case.
    const bool hadSelection = !m_multiSelection.IsEmpty();
    m_activeObject = nullptr;
    int added = 0;
    for (int i = 0; i < group->GetMemberCount(); ++i) {
        CDrawObject* member = document->FindObjectByKey(group->GetMemberName(i));
        if (member == nullptr)
            continue;
        // An object that lost its membership mark leaves the group.
        if (!member->Lock) {
            group->SetMemberName(i, CString());
            continue;
        }
        if (m_multiSelection.Find(member) == nullptr) {
            m_multiSelection.AddTail(member);
            ++added;
        }
    }
    CString text;
    // Two objects selected before and three new ones give "5 objects selected"; three added to an
    // empty selection give "Group of 3 objects". Members that were already selected are not
    // counted as added.
    if (hadSelection)
        text.Format(L"%d objects selected", static_cast<int>(m_multiSelection.GetCount()));
    else
        text.Format(L"Group of %d objects", added);
    ShowToolHint(text);
    return added;
}

CRect CZelkoraView::MultiSelectionArea()
{
    CRect area(0, 0, 0, 0);
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = m_multiSelection.GetNext(pos);
        // UnionRect ignores an empty rectangle, so starting from zero does not stretch the area to
        // the origin.
        area.UnionRect(area, object->AddShadowExtent(object->GetUpdateRect()));
    }
    // The margin is added even for an empty selection, which therefore yields a small rectangle
    // from -4 to 4 and not an empty one.
    area.InflateRect(4, 4);
    return area;
}

void CZelkoraView::ToggleMultiSelection(CDrawObject* object)
{
    if (object == nullptr)
        return;
    CString text;
    POSITION pos = m_multiSelection.Find(object);
    if (pos != nullptr) {
        // Marked for repainting before the removal, so the area still includes the object that is
        // about to leave.
        InvalidateLogicalRect(MultiSelectionArea());
        m_multiSelection.RemoveAt(pos);
        if (m_multiSelection.GetCount() > 1) {
            text.Format(L" %d objects selected", static_cast<int>(m_multiSelection.GetCount()));
            ShowToolHint(text);
            return;
        }
        // Going from two objects to one turns back into an ordinary single selection; the
        // remaining object is fetched before DeselectAll runs.
        CDrawObject* remaining = m_multiSelection.IsEmpty() ? nullptr : m_multiSelection.GetHead();
        DeselectAll();
        SetSelection(remaining);
        ShowObjectHint();
        return;
    }
    m_multiSelection.AddTail(object);
    // A multiple selection works without an active object, as in SelectGroupMembers; code that
    // tests m_activeObject first would otherwise act on one object alone.
    m_activeObject = nullptr;
    InvalidateLogicalRect(MultiSelectionArea());
    text.Format(L"%d objects selected", static_cast<int>(m_multiSelection.GetCount()));
    ShowToolHint(text);
}
