/*
 * Decides for a command's menu or toolbar item whether it is open and whether it is checked. Each
 * rule reads a const view, and where needed its document or active object, and reports through
 * Enable and SetCheck on the CCmdUI. Null tests stand first in each condition, so short-circuiting
 * keeps the later calls off a missing object or document. A rule that sets just one of the two
 * states leaves the other as it was. The rules with a number in the header's templates share one
 * private function that takes that number as an argument.
 */
#include "commands/CCanvasCommandRules.h"

#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "view/CZelkoraView.h"

namespace {

using View = CCanvasCommandRules::View;

// Format 0 counts as absent without asking Windows; it is the value RegisterClipboardFormat
// returns when registration fails. The query works without opening the clipboard, so it is cheap
// enough for item updates.
BOOL ClipboardHas(UINT format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format);
}

BOOL ClipboardHasObjects()
{
    return ClipboardHas(CAppServices::m_nClipFormatObjects);
}

// GetCount returns a pointer-sized integer; the cast brings it to int for the comparisons in the
// rules below.
int Selected(View& view)
{
    return static_cast<int>(view.m_multiSelection.GetCount());
}

// The item is closed without an active object; else it takes the check mark
// and opens as the rule says.
template <typename Checked, typename Enabled>
void ActiveObjectMark(View& view, CCmdUI& ui, Checked checked, Enabled enabled)
{
    const CDrawObject* object = view.m_activeObject;
    // Returning here leaves the check mark untouched, and it guarantees that both callables
    // receive a real object, since they take it by reference.
    if (object == nullptr) {
        ui.Enable(FALSE);
        return;
    }
    ui.SetCheck(checked(*object));
    ui.Enable(enabled(*object));
}

} // namespace

// ------------------------------------------------------------ the selection

void CCanvasCommandRules::NeedsActive(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr);
}

// Either source is enough, so the item opens for one active object with an empty multi-selection
// as well as for a multi-selection with no active object.
void CCanvasCommandRules::NeedsSelection(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr || Selected(view) > 0);
}

// One object in the multi-selection is enough. An active object alone does not open the item,
// because it is not counted by Selected.
void CCanvasCommandRules::NeedsMulti(View& view, CCmdUI& ui)
{
    ui.Enable(Selected(view) >= 1);
}

// Needs at least two selected objects: a count of 1 keeps the item closed, where NeedsMulti would
// open it.
void CCanvasCommandRules::NeedsSeveral(View& view, CCmdUI& ui)
{
    ui.Enable(Selected(view) > 1);
}

// The locked tool mode closes the item whatever is selected; otherwise the test equals
// NeedsSelection.
void CCanvasCommandRules::RotateSelection(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_toolMode != ToolMode::Locked && (view.m_activeObject != nullptr || Selected(view) >= 1));
}

// Depends on the view's selection group, not on how many objects are selected.
void CCanvasCommandRules::Ungroup(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_selectionGroup != nullptr);
}

// Same count as NeedsMulti, but an existing m_liquifyWnd closes the item first.
void CCanvasCommandRules::AllObjectsUnion(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_liquifyWnd == nullptr && Selected(view) >= 1);
}

void CCanvasCommandRules::AlwaysOn(View&, CCmdUI& ui)
{
    ui.Enable(TRUE);
}

void CCanvasCommandRules::AlwaysOff(View&, CCmdUI& ui)
{
    ui.Enable(FALSE);
}

// ------------------------------------------------------------ kinds of the active object

void CCanvasCommandRules::BitmapObject(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->IsBitmap());
}

// The extra IsPackage test matters for objects that answer yes to both questions; BitmapObject
// lets those through and this rule does not.
void CCanvasCommandRules::PlainBitmapObject(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && object->IsBitmap() && !object->IsPackage());
}

void CCanvasCommandRules::HasBitmap(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->HasBitmap());
}

// Not the plain opposite of HasBitmap: without an active object both rules close their items.
void CCanvasCommandRules::NoBitmap(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && !view.m_activeObject->HasBitmap());
}

void CCanvasCommandRules::NotBitmapObject(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && !view.m_activeObject->IsBitmap());
}

void CCanvasCommandRules::PackageObject(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->IsPackage());
}

void CCanvasCommandRules::TextPathObject(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->IsTextPath());
}

void CCanvasCommandRules::HasText(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->HasText());
}

void CCanvasCommandRules::PathObject(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->IsPolynome());
}

void CCanvasCommandRules::PaintLayer(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->HasPaintLayer());
}

void CCanvasCommandRules::FromOriginal(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->HasOriginalSource());
}

// SyncBitmapSize is asked last, so it runs for bitmap objects alone. The item opens when it
// returns FALSE.
void CCanvasCommandRules::ApplyBitmapChanges(View& view, CCmdUI& ui)
{
    CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && object->IsBitmap() && !object->SyncBitmapSize());
}

void CCanvasCommandRules::OpenShape(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && !view.m_activeObject->IsClosedShape());
}

// Text paths are welcome here, whereas SingleShape turns them away.
void CCanvasCommandRules::AddOutline(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && (object->IsPolynome() || object->IsBezier() || object->IsTextPath()));
}

// The text path test excludes an object even if it also answers yes to IsBezier or IsPolynome.
void CCanvasCommandRules::SingleShape(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && !object->IsTextPath() && (object->IsBezier() || object->IsPolynome()));
}

// Unlike ConvertToPolynomeBar, this rule also accepts bitmap objects, so the two items can differ
// for the same active object.
void CCanvasCommandRules::ConvertToPolynome(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && (object->IsBezier() || object->IsTextPath() || object->IsBitmap()));
}

void CCanvasCommandRules::ConvertToPolynomeBar(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && (object->IsBezier() || object->IsTextPath()));
}

// For an active object this is the exact opposite of PlainBitmapObject: only a bitmap that is not
// a package closes the item.
void CCanvasCommandRules::ConvertToBitmapBar(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && (!object->IsBitmap() || object->IsPackage()));
}

// A multi-selection opens the item by itself, whatever the active object is. With two objects
// selected and none active, convertible is FALSE but the count of 2 still opens it, provided
// m_liquifyWnd is null.
void CCanvasCommandRules::ConvertToBitmap(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    const BOOL convertible = object != nullptr && (!object->IsBitmap() || object->IsPackage());
    ui.Enable(view.m_liquifyWnd == nullptr && (Selected(view) > 0 || convertible));
}

void CCanvasCommandRules::ConvertToEnvelope(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && !view.m_activeObject->IsTextPath());
}

// Packages count here without restriction; ResetTransformation below accepts a bitmap object that
// is also a package only if IsFBF holds.
void CCanvasCommandRules::ResetPerspective(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && (object->IsBitmap() || object->IsPackage()));
}

void CCanvasCommandRules::ResetTransformation(View& view, CCmdUI& ui)
{
    const CDrawObject* object = view.m_activeObject;
    ui.Enable(object != nullptr && ((object->IsBitmap() && !object->IsPackage()) || object->IsFBF()));
}

void CCanvasCommandRules::ResetBitmapAngle(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->GetBitmapAngle() != 0);
}

// Tests for the same fill kind that RemoveBitmapLayer excludes, so for one active object at most
// one of the two items is open.
void CCanvasCommandRules::UseBitmapObject(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->GetFillKind() == 3);
}

void CCanvasCommandRules::CompactPackage(View& view, CCmdUI& ui)
{
    // The active object decides alone when there is one: if it is not a package, the item stays
    // closed even with objects in the multi-selection.
    if (view.m_activeObject != nullptr)
        ui.Enable(view.m_activeObject->IsPackage());
    else
        ui.Enable(Selected(view) >= 1);
}

// The order of preference is the other way round from CompactPackage: a non-empty multi-selection
// opens the item even when the active object is a package.
void CCanvasCommandRules::CreateAnimationGroup(View& view, CCmdUI& ui)
{
    ui.Enable(Selected(view) >= 1 || (view.m_activeObject != nullptr && !view.m_activeObject->IsPackage()));
}

void CCanvasCommandRules::RemoveBitmapLayer(View& view, CCmdUI& ui)
{
    // The three cases are tried in order. An existing m_liquifyWnd closes the item before anything
    // else is looked at, no active object opens it, and the object's fill and layer image count
    // only after that.
    if (view.m_liquifyWnd != nullptr)
        ui.Enable(FALSE);
    else if (view.m_activeObject == nullptr)
        ui.Enable(TRUE);
    else
        ui.Enable(view.m_activeObject->GetFillKind() != 3 && view.m_activeObject->HasLayerImage());
}

void CCanvasCommandRules::EditTransparency(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->HasGradientTexture());
}

// ------------------------------------------------------------ check marks of the active object

void CCanvasCommandRules::AntiAliasLevel(View& view, CCmdUI& ui, int level)
{
    // Without an active object the mark is left alone and the item closes. At most one level can
    // match: an object at level 3 checks the item for 3 and clears those for 1, 2 and 6, and a
    // level such as 4 checks none of them.
    if (view.m_activeObject != nullptr)
        ui.SetCheck(view.m_activeObject->GetAntiAlias() == level);
    ui.Enable(view.m_activeObject != nullptr);
}

// Open for every active object, with or without a correction; the mark alone tells whether it has
// one.
void CCanvasCommandRules::ColorCorrection(View& view, CCmdUI& ui)
{
    ActiveObjectMark(
        view, ui, [](const CDrawObject& o) { return o.HasColorCorrection(); }, [](const CDrawObject&) { return TRUE; });
}

void CCanvasCommandRules::CombineOperation(View& view, CCmdUI& ui, int operation)
{
    // This early return, like the one in ActiveObjectMark, leaves the check mark as it was.
    if (view.m_liquifyWnd != nullptr) {
        ui.Enable(FALSE);
        return;
    }
    ActiveObjectMark(
        view, ui,
        [operation](const CDrawObject& o) {
            // Values of 2 and above share one item. With a stored 3, operation 2 gives 3 >= 2 and
            // is checked, while operations 0 and 1 compare for equality and stay clear. With a
            // stored 1, only operation 1 matches.
            const int present = o.GetCombineOperation();
            return operation >= 2 ? present >= 2 : present == operation;
        },
        [](const CDrawObject& o) { return o.IsPolynome(); });
}

// The mark follows the button state, while a sub-picture closes the item even if it is marked.
void CCanvasCommandRules::SingleFrameButton(View& view, CCmdUI& ui)
{
    ActiveObjectMark(
        view, ui, [](const CDrawObject& o) { return o.IsSingleFrameButton(); },
        [](const CDrawObject& o) { return !o.IsSubPicture(); });
}

void CCanvasCommandRules::MultiFrameButton(View& view, CCmdUI& ui)
{
    ActiveObjectMark(
        view, ui, [](const CDrawObject& o) { return o.IsMultiFrameButton(); },
        [](const CDrawObject& o) { return !o.IsSubPicture(); });
}

// The lock shows as a mark and does not close the item, so it is open for locked and unlocked
// objects alike.
void CCanvasCommandRules::LockObject(View& view, CCmdUI& ui)
{
    ActiveObjectMark(
        view, ui, [](const CDrawObject& o) { return o.IsLocked(); }, [](const CDrawObject&) { return TRUE; });
}

// Looks at the tool mode alone, so it needs no active object. PlaceInside and Locked are different
// modes, so a checked item is also open.
void CCanvasCommandRules::PlaceInsideTool(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_toolMode == ToolMode::PlaceInside);
    ui.Enable(view.m_toolMode != ToolMode::Locked);
}

// ------------------------------------------------------------ the document and the view

void CCanvasCommandRules::TrimCanvas(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.Enable(document != nullptr && document->AnimationMode == 0);
}

// A missing document clears the mark. Enable is not called, so the open state is left to whoever
// set it before.
void CCanvasCommandRules::NormalEdit(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.SetCheck(document != nullptr && document->SubpictureEdit == 0);
}

// The index is compared with SubpictureEdit: a value of 2 checks the item for 2 and clears 1, 3
// and 4, and 0 is the value NormalEdit checks. Mark and open state are separate, so an item may be
// checked while ShowSubpictures is 0 and it is closed.
void CCanvasCommandRules::SubpictureIndex(View& view, CCmdUI& ui, int index)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.SetCheck(document != nullptr && document->SubpictureEdit == index);
    ui.Enable(document != nullptr && document->ShowSubpictures != 0);
}

void CCanvasCommandRules::ShowSubpictures(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.SetCheck(document != nullptr && document->ShowSubpictures != 0);
}

// The mark comes from the view and the open state from the document, so the item can be checked
// and closed when there is no bitmap layer.
void CCanvasCommandRules::OnionSkin(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.SetCheck(view.m_onionSkin != 0);
    ui.Enable(document != nullptr && document->HasBitmapLayer());
}

// BitmapLayerVisible sets the mark even if no layer exists; HasBitmapLayer then decides whether
// the item is open.
void CCanvasCommandRules::BlueprintShown(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.SetCheck(document != nullptr && document->BitmapLayerVisible != 0);
    ui.Enable(document != nullptr && document->HasBitmapLayer());
}

void CCanvasCommandRules::Blueprint(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.Enable(document != nullptr && document->HasBitmapLayer());
}

void CCanvasCommandRules::SnapToGrid(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_snapToGrid != 0);
}

void CCanvasCommandRules::ColorWheel(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_colorWheelShown != 0);
}

void CCanvasCommandRules::MatteBorders(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_matteBorders != 0);
}

// Index 0 and negative values both close the item.
void CCanvasCommandRules::NodeBreakApart(View& view, CCmdUI& ui)
{
    // A path cannot be split at its first node.
    ui.Enable(view.m_selectedNode >= 1);
}

void CCanvasCommandRules::SelectAll(View&, CCmdUI&) {}

// ------------------------------------------------------------ capture

void CCanvasCommandRules::TextFromControl(View& view, CCmdUI& ui)
{
    // An empty caption counts as no captured text and closes the item.
    const CZelkoraDoc* document = view.GetDocument();
    ui.Enable(document != nullptr && !document->CaptureCaption.IsEmpty());
}

void CCanvasCommandRules::WindowMark(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_captureWindowMark != 0);
}

void CCanvasCommandRules::RegionMark(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_captureRegionMark != 0);
}

void CCanvasCommandRules::MinimizeMark(View& view, CCmdUI& ui)
{
    ui.SetCheck(view.m_minimizeBeforeCapture != 0);
}

void CCanvasCommandRules::History(View& view, CCmdUI& ui)
{
    // The history belongs to capture mode.
    const CZelkoraDoc* document = view.GetDocument();
    // The mark is set even in editing mode, where the item is closed.
    ui.SetCheck(view.m_historyShown != 0);
    ui.Enable(document != nullptr && !document->EditingMode);
}

// Both conditions must hold: outside editing mode, and a capture image present.
void CCanvasCommandRules::CaptureEditing(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.Enable(document != nullptr && !document->EditingMode && document->HasCaptureImage());
}

// In editing mode the item opens without a capture image; outside it, the image is required, as in
// CaptureEditing.
void CCanvasCommandRules::QuickNote(View& view, CCmdUI& ui)
{
    const CZelkoraDoc* document = view.GetDocument();
    ui.Enable(document != nullptr && (document->EditingMode || document->HasCaptureImage()));
}

// ------------------------------------------------------------ the clipboard

void CCanvasCommandRules::Paste(View&, CCmdUI& ui)
{
    // Windows converts between CF_BITMAP and CF_DIB on request, so this test also succeeds when
    // another program placed only a DIB. PasteInside asks for CF_DIB and benefits in the same way.
    ui.Enable(ClipboardHasObjects() || ClipboardHas(CF_BITMAP));
}

// A clipboard that holds just a picture does not open this item; the program's own object format
// is required.
void CCanvasCommandRules::PasteAsBitmap(View&, CCmdUI& ui)
{
    ui.Enable(ClipboardHasObjects());
}

// Needs both a target and a source: an active object to receive the attributes and objects on the
// clipboard to take them from.
void CCanvasCommandRules::PasteAttributes(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && ClipboardHasObjects());
}

// Accepts the same two kinds of content as Paste, but only with an active object to paste into.
void CCanvasCommandRules::PasteInside(View& view, CCmdUI& ui)
{
    ui.Enable(view.m_activeObject != nullptr && (ClipboardHasObjects() || ClipboardHas(CF_DIB)));
}
