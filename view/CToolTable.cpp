/*
 * Holds the behaviour of the canvas tools as constant data: a row for each mode points to a family
 * of mouse handlers and adds the cursor, handles, menu and traits. Adapters turn a ToolEvent into
 * calls of the view's member functions, with the point in canvas units or in client pixels as
 * well. The functions keep no state of their own; they read and change the view's, chiefly
 * m_captured, m_hotHandle and m_activeObject. Rows are found by mode number, so their order is
 * checked at compile time, and a null entry means the tool has nothing for that event.
 */
#include "view/CToolTable.h"

#include "resources/Resource.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

using V = CZelkoraView;

// ------------------------------------------------------------ adapters

// A family's handler given the point in canvas units.
template <void (CZelkoraView::*handler)(UINT, CPoint)>
void OnCanvas(CZelkoraView& view, const ToolEvent& e)
{
    (view.*handler)(e.flags, e.canvas);
}

// ... and in client pixels too.
template <void (CZelkoraView::*handler)(UINT, CPoint, CPoint)>
void OnBoth(CZelkoraView& view, const ToolEvent& e)
{
    (view.*handler)(e.flags, e.canvas, e.client);
}

// Only while the tool holds the mouse.
template <void (CZelkoraView::*handler)(UINT, CPoint)>
void WhileHeld(CZelkoraView& view, const ToolEvent& e)
{
    // Without the capture the event is dropped, so a release whose press this tool did not take
    // does nothing.
    if (view.m_captured)
        (view.*handler)(e.flags, e.canvas);
}

// ------------------------------------------------------------ one-off steps

void ZoomDown(CZelkoraView& view, const ToolEvent& e)
{
    view.ZoomToolButtonDown(e.canvas);
}

// The Inert mode's press creates nothing; it only ends the tool.
void EndToolDown(CZelkoraView& view, const ToolEvent&)
{
    view.EndTool();
}

// One press does the whole job, so the text family needs no move or release.
void TextDown(CZelkoraView& view, const ToolEvent& e)
{
    view.CreateTextObject(e.canvas);
    view.EndTool();
}

void MouseCursorDown(CZelkoraView& view, const ToolEvent& e)
{
    view.InsertCursorObject(e.canvas);
    view.EndTool();
}

void BitmapDown(CZelkoraView& view, const ToolEvent& e)
{
    // The tool ends before the insert, the reverse of TextDown and MouseCursorDown, so InsertFile
    // runs when the tool is already over.
    view.EndTool();
    view.InsertFile(e.canvas, CString(), 0);
}

void SelectorMove(CZelkoraView& view, const ToolEvent& e)
{
    // A held mouse means a drag, so the hover test below is skipped and does not replace the
    // handle in mid-drag.
    if (view.m_captured) {
        view.SelectorMouseMove(e.flags, e.canvas, e.client);
        return;
    }
    // SelectorCursor chooses by m_hotHandle, so the handle is stored before the cursor is
    // refreshed.
    view.m_hotHandle = view.HitTestHandle(e.canvas);
    view.RefreshCursor();
}

void SelectionDrag(CZelkoraView& view, const ToolEvent& e)
{
    // Unlike SelectorMove, a move without the capture does no hover test and leaves m_hotHandle as
    // it was.
    if (view.m_captured)
        view.SelectionDragMove(e.flags, e.canvas, e.client);
}

// The object under the point becomes the active one; the tool ends.
void PickAndEnd(CZelkoraView& view, const ToolEvent& e)
{
    CDrawObject* object = view.GetDocument()->ObjectAtPoint(e.canvas, FALSE, TRUE);
    // A miss keeps the former active object, so a double click on empty canvas just ends the tool.
    if (object != nullptr)
        view.m_activeObject = object;
    view.EndTool();
}

// Back in the selector, the click counts as its press.
void RotateDoubleClick(CZelkoraView& view, const ToolEvent& e)
{
    // The order matters: with the rotate tool still set, the press would go back to the rotate
    // handlers. OnLButtonDown is the view's own message handler, hence the point in client pixels.
    view.EndTool();
    view.OnLButtonDown(e.flags, e.client);
}

void ZoomRight(CZelkoraView& view, const ToolEvent&)
{
    // The zoom changes first, because the combo box is then given the new m_zoomScale.
    view.ZoomOriginal(nullptr);
    CViewHost::Current().UpdateZoomCombo(static_cast<double>(view.m_zoomScale));
}

// ------------------------------------------------------------ cursors

// The selector and the selection drag: by the handle under the mouse.
int HandleCursor(const CZelkoraView& view, bool selector)
{
    // Leaving early here keeps an active lens flare from showing the lamp where no handle is under
    // the mouse. The selection drag skips this test and gets its arrow from the switch's default.
    if (selector && view.m_hotHandle == kNoHandle)
        return kCursorArrow;
    const CDrawObject* object = view.m_activeObject;
    // For a lens flare each handle but kHandleMoving gives the lamp, so this test has to come
    // before the switch. kHandleMovingLocked is not exempt and gives the lamp too.
    if (selector && view.m_hotHandle != kHandleMoving && object != nullptr && object->IsLensFlare())
        return IDC_CURSOR_LAMP;
    switch (view.m_hotHandle) {
    // Opposite corners lie on one diagonal and share an arrow: top left and bottom right use NWSE,
    // the other two NESW.
    case kHandleTopLeft:
        return IDC_CURSOR_SIZE_NWSE;
    case kHandleBottomRight:
        // Only this corner asks for free-form resizing; the top left one keeps the plain diagonal
        // arrow.
        return view.IsFreeFormResize() ? IDC_CURSOR_FREE_RESIZE : IDC_CURSOR_SIZE_NWSE;
    case kHandleBottomLeft:
    case kHandleTopRight:
        return IDC_CURSOR_SIZE_NESW;
    case kHandleTopMiddle:
    case kHandleBottomMiddle:
        return IDC_CURSOR_SIZE_NS;
    case kHandleRightMiddle:
    case kHandleLeftMiddle:
        return IDC_CURSOR_SIZE_WE;
    case kHandleMoving:
        return IDC_CURSOR_MOVE;
    case kHandleMovingLocked:
        return IDC_CURSOR_MOVE_LOCKED;
    case kHandleSharpen:
    case kHandleDetail:
        return IDC_CURSOR_MARKER;
    case kHandleLamp:
        return IDC_CURSOR_LAMP;
    default:
        return kCursorArrow;
    }
}

int SelectorCursor(const CZelkoraView& view)
{
    return HandleCursor(view, true);
}

int SelectionDragCursor(const CZelkoraView& view)
{
    return HandleCursor(view, false);
}

int ZoomCursor(const CZelkoraView& view)
{
    // The capture tells a zoom rectangle being dragged out from a mouse that merely hovers.
    return view.m_captured ? IDC_CURSOR_ZOOM_FRAME : IDC_CURSOR_ZOOM;
}

int CurveCursor(const CZelkoraView& view)
{
    // The node cursor tells the user that the path is about to close; PencilCursor makes the same
    // switch from its pencil.
    return view.m_pathClosing ? IDC_CURSOR_NODE : IDC_CURSOR_CROSSHAIR;
}

int PencilCursor(const CZelkoraView& view)
{
    return view.m_pathClosing ? IDC_CURSOR_NODE : IDC_CURSOR_PENCIL;
}

int SkewCursor(const CZelkoraView& view)
{
    switch (view.m_hotHandle) {
    case kNoHandle:
        return kCursorArrow;
    // Skewing slides an edge along itself, so top and bottom get the sideways arrow, where
    // HandleCursor gives their middle handles the vertical one.
    case kSkewTop:
    case kSkewBottom:
        return IDC_CURSOR_SIZE_WE;
    case kSkewRight:
    case kSkewLeft:
        return IDC_CURSOR_SIZE_NS;
    default:
        // A handle that is not a skew handle leaves the present cursor alone, where HandleCursor
        // would fall back to the arrow.
        return kCursorUnchanged;
    }
}

// ------------------------------------------------------------ handles

template <void (CZelkoraView::*draw)(CDC*)>
void OnCaller(CZelkoraView& view, CDC* caller, CDC*)
{
    (view.*draw)(caller);
}

// OnCaller gives these member functions the signature the rows' handles column takes. They draw on
// the caller's device context and ignore the second one.
constexpr auto TextureHandles = OnCaller<&V::DrawTextureHandles>;
constexpr auto SkewHandles = OnCaller<&V::DrawSkewHandles>;
constexpr auto GradientHandles = OnCaller<&V::DrawGradientHandles>;
constexpr auto PerspectiveHandles = OnCaller<&V::DrawPerspectiveHandles>;
constexpr auto CropObjectHandles = OnCaller<&V::DrawObjectCropHandles>;
constexpr auto SqueezeHandles = OnCaller<&V::DrawSqueezeHandles>;

// DrawNodeHandles takes a second argument, so it does not fit OnCaller and needs its own wrapper;
// LightsHandles exists for the same reason.
void NodeHandles(CZelkoraView& view, CDC* caller, CDC*)
{
    view.DrawNodeHandles(caller, false);
}

// Here the second device context is the one drawn on and the caller's is ignored, the reverse of
// the other handle functions.
void PencilHandles(CZelkoraView& view, CDC*, CDC* own)
{
    view.DrawBezierHandles(own, false);
}

void LightsHandles(CZelkoraView& view, CDC* caller, CDC*)
{
    view.DrawLightsHandles(caller, view.m_activeObject);
}

// ------------------------------------------------------------ status pane

bool Always(const CZelkoraView&)
{
    // The curve and polyline rows keep their status after a release whatever the view's state.
    return true;
}

bool WhileCaptured(const CZelkoraView& view)
{
    // The torus and rectangle frame rows use this: their status stays for as long as the gesture
    // holds the mouse after a release.
    return view.m_captured != 0;
}

// The arrow line until its third click.
bool WhileArrowOpen(const CZelkoraView& view)
{
    // With the mouse held, a click count of 2 still keeps the status; at 3 it goes, even if the
    // capture is still there.
    return view.m_captured != 0 && view.m_clickCount < 3;
}

// ------------------------------------------------------------ the families

using M = ToolMode;
using T = ToolRow;

// Each family's press, move, release, double click and right press.
constexpr ToolFamily kSelector{OnCanvas<&V::SelectorButtonDown>, SelectorMove, WhileHeld<&V::SelectorButtonUp>,
                               OnCanvas<&V::SelectorDoubleClick>, nullptr};
// Only the move is guarded by WhileHeld; the release reaches ZoomToolButtonUp with or without the
// capture. The shapes family works the same way.
constexpr ToolFamily kZoom{ZoomDown, WhileHeld<&V::RubberBandMove>, OnCanvas<&V::ZoomToolButtonUp>, nullptr, ZoomRight};
constexpr ToolFamily kShapes{OnCanvas<&V::ShapeButtonDown>, WhileHeld<&V::RubberBandMove>, OnCanvas<&V::ShapeButtonUp>,
                             nullptr, nullptr};
constexpr ToolFamily kBlank{EndToolDown, nullptr, nullptr, nullptr, nullptr};
constexpr ToolFamily kText{TextDown, nullptr, nullptr, nullptr, nullptr};
constexpr ToolFamily kMouseCursor{MouseCursorDown, nullptr, nullptr, nullptr, nullptr};
constexpr ToolFamily kInsertBitmap{BitmapDown, nullptr, nullptr, nullptr, nullptr};
// Moves are not guarded, so PathToolMouseMove also gets those made between clicks with no button
// down. All five path modes have the right press handler, but only the curve and polyline rows
// carry kOwnsRightButton.
constexpr ToolFamily kPaths{OnCanvas<&V::PathToolButtonDown>, OnBoth<&V::PathToolMouseMove>,
                            OnCanvas<&V::PathToolButtonUp>, OnCanvas<&V::PathToolDoubleClick>,
                            OnCanvas<&V::PathToolRButtonDown>};
constexpr ToolFamily kShapeTool{OnCanvas<&V::NodeToolButtonDown>, OnBoth<&V::NodeToolMouseMove>,
                                OnCanvas<&V::NodeToolButtonUp>, PickAndEnd, OnCanvas<&V::NodeToolRButtonDown>};
// Differs from kShapeTool only in having no right press, so a change to the node handlers affects
// both tools.
constexpr ToolFamily kAddPoint{OnCanvas<&V::NodeToolButtonDown>, OnBoth<&V::NodeToolMouseMove>,
                               OnCanvas<&V::NodeToolButtonUp>, PickAndEnd, nullptr};
constexpr ToolFamily kRotate{OnCanvas<&V::RotateToolButtonDown>, OnBoth<&V::RotateToolMouseMove>,
                             OnCanvas<&V::RotateToolButtonUp>, RotateDoubleClick, nullptr};
// Shares press, move and release with kRotate. A double click picks an object here, where the
// rotate tool replays it as a press.
constexpr ToolFamily kSkew{OnCanvas<&V::RotateToolButtonDown>, OnBoth<&V::RotateToolMouseMove>,
                           OnCanvas<&V::RotateToolButtonUp>, PickAndEnd, nullptr};
constexpr ToolFamily kPaint{OnCanvas<&V::PaintToolButtonDown>, OnBoth<&V::PaintToolMouseMove>,
                            OnCanvas<&V::PaintToolButtonUp>, nullptr, nullptr};
// The paint handlers again, with a double click that picks the object and ends the tool.
constexpr ToolFamily kTexture{OnCanvas<&V::PaintToolButtonDown>, OnBoth<&V::PaintToolMouseMove>,
                              OnCanvas<&V::PaintToolButtonUp>, PickAndEnd, nullptr};
constexpr ToolFamily kRubberSelect{nullptr, WhileHeld<&V::RubberSelectMove>, OnCanvas<&V::RubberSelectButtonUp>,
                                   nullptr, nullptr};
// Like kRubberSelect and kGuides, this family has no press: these modes respond to moves and
// releases only.
constexpr ToolFamily kSelectionDrag{nullptr, SelectionDrag, OnCanvas<&V::SelectionDragButtonUp>, nullptr, nullptr};
constexpr ToolFamily kExportCrop{OnCanvas<&V::CropToolButtonDown>, OnBoth<&V::CropToolMouseMove>,
                                 OnCanvas<&V::CropToolButtonUp>, nullptr, nullptr};
// The export crop's handlers plus a right press.
constexpr ToolFamily kPlaceInside{OnCanvas<&V::CropToolButtonDown>, OnBoth<&V::CropToolMouseMove>,
                                  OnCanvas<&V::CropToolButtonUp>, nullptr, OnCanvas<&V::CropToolRButtonDown>};
// The press of a guideline drag lands in a ruler, which passes the drag on to the view. This is
// the one family whose release also gets the client point.
constexpr ToolFamily kGuides{nullptr, OnBoth<&V::GuideDragMouseMove>, OnBoth<&V::GuideDragButtonUp>, nullptr, nullptr};
constexpr ToolFamily kLights{OnCanvas<&V::EffectToolButtonDown>, OnBoth<&V::EffectToolMouseMove>,
                             OnCanvas<&V::EffectToolButtonUp>, PickAndEnd, OnCanvas<&V::EffectToolRButtonDown>};
// The same handlers as kLights without the right press; the rows tell the effects apart by their
// own effect steps.
constexpr ToolFamily kEffects{OnCanvas<&V::EffectToolButtonDown>, OnBoth<&V::EffectToolMouseMove>,
                              OnCanvas<&V::EffectToolButtonUp>, PickAndEnd, nullptr};
// Mode 24 is never set; the liquify window takes the mouse while it covers
// the view.
constexpr ToolFamily kNone{nullptr, nullptr, nullptr, nullptr, nullptr};

// ------------------------------------------------------------ the modes

constexpr unsigned kRubberShape = T::kDragsRectangle;
// The traits are bits joined with |, so the torus and rectangle frame have the dragged rectangle
// of the plain shapes and two traits more.
constexpr unsigned kFrameShape = T::kDragsRectangle | T::kGesture | T::kFrame;
constexpr unsigned kCurve = T::kGesture | T::kOwnsRightButton;
constexpr unsigned kZoomTraits = T::kDragsRectangle | T::kOwnsRightButton;
constexpr int kCross = IDC_CURSOR_CROSSHAIR;
// Rows with a cursor function hold this value, and so do a few with no cursor of their own, such
// as RubberBand and Liquify.
constexpr int kDefault = kCursorDefault;

// One row a mode, in the modes' order: mode, family, cursor, cursor choice,
// context menu, handles, status kept after a release, shape steps, effect
// steps, traits.
constexpr ToolRow kRows[] = {
    {M::Selector, &kSelector, kDefault, SelectorCursor, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::Zoom, &kZoom, kDefault, ZoomCursor, 0, nullptr, nullptr, &kZoomFrame, nullptr, kZoomTraits},
    {M::AddRectangle, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kRectangleTool, nullptr, kRubberShape},
    {M::AddEllipse, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kEllipseTool, nullptr, kRubberShape},
    {M::Inert, &kBlank, IDC_CURSOR_TEXT, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::Shape, &kShapeTool, IDC_CURSOR_NODE, nullptr, IDR_NODE_CONTEXT_MENU, NodeHandles, nullptr, nullptr, nullptr, 0},
    {M::AddRoundedRectangle, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kRoundRectTool, nullptr, kRubberShape},
    {M::AddPointToPath, &kAddPoint, IDC_CURSOR_PEN_ADD, nullptr, 0, NodeHandles, nullptr, nullptr, nullptr, 0},
    {M::AddCurve, &kPaths, kDefault, CurveCursor, 0, nullptr, Always, nullptr, nullptr, kCurve},
    {M::Rotate, &kRotate, IDC_CURSOR_ROTATE, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::AddStar, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kStarTool, nullptr, kRubberShape},
    {M::InsertBitmap, &kInsertBitmap, kCross, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::PaintTransparency, &kPaint, IDC_CURSOR_BRUSH_OPEN, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::TextureTransform, &kTexture, kDefault, nullptr, IDR_TEXTURE_CONTEXT_MENU, TextureHandles, nullptr, nullptr, nullptr, 0},
    {M::Pencil, &kPaths, kDefault, PencilCursor, 0, PencilHandles, nullptr, nullptr, nullptr, T::kGesture},
    {M::Skew, &kSkew, kDefault, SkewCursor, 0, SkewHandles, nullptr, nullptr, nullptr, 0},
    {M::RubberBand, &kRubberSelect, kDefault, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::AddText, &kText, IDC_CURSOR_TEXT, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::ExportCrop, &kExportCrop, IDC_CURSOR_CROP, nullptr, 0, nullptr, nullptr, nullptr, nullptr, T::kDragsRectangle},
    {M::ExportCropCorner, &kExportCrop, IDC_CURSOR_CROP, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::MoveSelection, &kSelectionDrag, kDefault, SelectionDragCursor, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::PickTransparentColor, &kPaint, IDC_CURSOR_FIELD, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::PaintOpaque, &kPaint, IDC_CURSOR_BRUSH_FILLED, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::AddArrowLine, &kPaths, kCross, nullptr, 0, nullptr, WhileArrowOpen, nullptr, nullptr, T::kGesture},
    {M::Locked, &kNone, kDefault, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::VertGuideDrag, &kGuides, IDC_CURSOR_MOVE, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::HorzGuideDrag, &kGuides, IDC_CURSOR_MOVE, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::Lights, &kLights, IDC_CURSOR_LAMP, nullptr, 0, LightsHandles, nullptr, nullptr, &kLightsTool, 0},
    {M::Gradient, &kEffects, IDC_CURSOR_NODE, nullptr, 0, GradientHandles, nullptr, nullptr, &kGradientTool, 0},
    {M::Perspective, &kEffects, IDC_CURSOR_NODE, nullptr, IDR_PERSPECTIVE_CONTEXT_MENU, PerspectiveHandles, nullptr, nullptr,
     &kPerspectiveTool, 0},
    {M::AddTorus, &kShapes, kCross, nullptr, 0, nullptr, WhileCaptured, &kTorusTool, nullptr, kFrameShape},
    {M::AddRectFrame, &kShapes, kCross, nullptr, 0, nullptr, WhileCaptured, &kRectFrameTool, nullptr, kFrameShape},
    {M::AddPolyline, &kPaths, kDefault, CurveCursor, 0, nullptr, Always, nullptr, nullptr, kCurve},
    {M::AddMouseCursor, &kMouseCursor, kCross, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::AddSparkle, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kEllipseTool, nullptr, kRubberShape},
    {M::AddLensFlare, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kEllipseTool, nullptr, kRubberShape},
    {M::AddPushBack, &kShapes, kCross, nullptr, 0, nullptr, nullptr, &kEllipseTool, nullptr, kRubberShape},
    {M::Liquify, &kNone, kDefault, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::PlaceInside, &kPlaceInside, kCross, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0},
    {M::CropObject, &kEffects, kCross, nullptr, 0, CropObjectHandles, nullptr, nullptr, &kCropObjectTool, 0},
    {M::Squeeze, &kEffects, kCross, nullptr, 0, SqueezeHandles, nullptr, nullptr, &kSqueezeTool, 0},
    {M::SmoothPencil, &kPaths, kDefault, PencilCursor, 0, PencilHandles, nullptr, nullptr, nullptr, T::kGesture},
};

// Taken from the array itself, so the count follows when a row is added or removed.
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

constexpr bool RowsInModeOrder()
{
    // Were the Pencil (14) and Skew (15) rows swapped, the loop would find mode 15 at i = 14 and
    // return false.
    for (int i = 0; i < kRowCount; ++i)
        if (static_cast<int>(kRows[i].mode) != i)
            return false;
    return true;
}

// Get uses the mode number as the index, so a misplaced row would give a tool another tool's
// handlers. This stops the build instead.
static_assert(RowsInModeOrder(), "a tool row stands at its mode's number");
// The order check alone would accept a table cut short at its end: without the last row, 41 rows
// would still be in order, but 42 are needed. A mode added after SmoothPencil has to take its
// place here.
static_assert(kRowCount == static_cast<int>(ToolMode::SmoothPencil) + 1, "every tool mode has its row");

// Its family is all null entries, so an unknown mode gets no mouse handling. Its mode field reads
// Locked, not the number that was asked for.
constexpr ToolRow kNoTool{M::Locked, &kNone, kDefault, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0};

} // namespace

const ToolRow& CToolTable::Get(ToolMode mode)
{
    const int index = static_cast<int>(mode);
    // Both ends are checked before the array is read: 41 gives the SmoothPencil row, while -1 and
    // 42 give kNoTool. The reference is to constant static data, so callers may keep it and never
    // free it.
    return index >= 0 && index < kRowCount ? kRows[index] : kNoTool;
}
