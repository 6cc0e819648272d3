/*
 * Combines, splits, traces and cuts objects of the canvas. Much of it takes one route: objects are
 * rendered into a bitmap, the bitmap is altered where needed and traced back into a path, and the
 * saved style is put on the result. Styles are therefore saved before an object is reset to plain
 * attributes. CCanvasCommand gathers the areas to repaint and takes the checkpoint, and the
 * selection is set anew because the objects it pointed to may have been removed or reshaped.
 */
#include "commands/CBooleanCommands.h"

#include <algorithm>
#include <vector>

#include "commands/CCanvasCommand.h"
#include "commands/CBitmapCommands.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CIncreasePolynomeDlg.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"
#include "view/ToolMode.h"

namespace {

const wchar_t kNotCombined[] = L"This is not a Combined Object!\nTo Separate Polynome use Menu: Object/Break Apart.";
const wchar_t kNotSeparable[] = L"This Polynome can't be Separated any more!";
const wchar_t kAskBreak[] =
    L"This will break the Combination Object into new simple Polynome shapes.\nDo you wan't "
    L"to continue?";
const wchar_t kCantConvert[] = L"Can't convert the object";
const wchar_t kNotOnBitmaps[] = L"This doesn't work on bitmaps, only with vector objects.";
const wchar_t kCutFailed[] =
    L"This didn't work.\nThe Bottom Object can't be cut or split by the Top Object (the cutting tool) likely because "
    L"these two objects don't overlap. \n\nNote: This is pretty nifty tool to split a single poly into two objects as "
    L"you can use elaborate cutting tool for special effect.";

// A command's own objects survive its steps only as long as the document
// holds them: a step may remove any of them.
bool InDocument(const CZelkoraDoc& document, const CDrawObject* object)
{
    return object != nullptr && document.Objects.Find(const_cast<CDrawObject*>(object)) != nullptr;
}

// The style of a new object, so that an object renders as a plain shape.
void ResetAttributes(CDrawObject& object)
{
    // A newly built object carries the default attributes, so copying them wipes whatever style
    // the object had.
    const CDrawObject defaults;
    object.CopyAttributes(&defaults, FALSE);
}

// An object made a path object for the path commands.
void MakePlainPath(CDrawObject& object)
{
    // Not every object ends up as a path, so callers still have to test IsPolynome afterwards.
    object.DetachText(FALSE);
    object.ConvertBezierToPolynome(FALSE);
}

// The list rendered as it looks into target, which becomes a bitmap object
// at the rendered rectangle; false when nothing was rendered.
bool RenderIntoBitmapObject(CZelkoraDoc& document, const CDrawObjectList& list, CDrawObject& target,
                            const CString& name)
{
    const CRect bounds = document.RenderObjectsToBitmap(target.Image, list, 0, -1, FALSE, FALSE);
    // An empty rectangle ends the test before InitAsBitmap is tried. On false the target may be
    // half set up, and callers throw it away.
    if (bounds.Width() <= 0 || bounds.Height() <= 0 || !target.InitAsBitmap(bounds.TopLeft()))
        return false;
    target.KindName = name;
    target.Render(0, nullptr, 0);
    return true;
}

bool RenderIntoBitmapObject(CZelkoraDoc& document, CDrawObject& object, CDrawObject& target, const CString& name)
{
    // A list of one lets a single object take the same way as a whole selection.
    CDrawObjectList list;
    list.AddTail(&object);
    return RenderIntoBitmapObject(document, list, target, name);
}

// The object becomes the traced picture with its own style, keeping its
// group key and the lock its group set (the anchor comes with the style).
void TakeTracedShape(CDrawObject& object, CDrawObject& traced, const CDrawObject& style)
{
    // Both values are read before CopyFrom overwrites them with those of the traced object.
    const CString key = object.Key;
    const int grouped = object.Lock;
    // The style goes onto the traced object first, so the single CopyFrom below brings shape and
    // style over together.
    traced.CopyAttributes(&style, TRUE);
    traced.Render(0, nullptr, 0);
    object.CopyFrom(traced);
    // The traced path is one shape: the parts it was combined from are gone.
    object.CombineMode = traced.CombineMode;
    object.Key = key;
    object.Lock = grouped;
    object.Render(0, nullptr, 0);
}

void SelectAgain(CZelkoraView& view, CDrawObject* object)
{
    view.SetSelection(object);
    view.OnSelectionChanged();
}

// This and KeepSubPath have the signature SplitIntoObjects calls for: each reduces a full copy to
// its part number i, and false means that this part yields no object.
BOOL KeepCombinedPart(CDrawObject& object, int i)
{
    return object.UncombinePart(i);
}

BOOL KeepSubPath(CDrawObject& object, int i)
{
    return object.SeparatePart(i);
}

} // namespace

// ------------------------------------------------------------------ tracing

BOOL CBooleanCommands::TraceBitmapObject(CDrawObject* object)
{
    // With no object or no bitmap there is nothing to trace, and that counts as success.
    if (object == nullptr || !object->IsBitmap())
        return TRUE;
    // Brightness is used only when the alpha shows no contrast and the brightness does. An opaque
    // black drawing on white is traced by brightness, a cut-out figure by its transparency, and a
    // picture with neither contrast by transparency too.
    if (object->HasAlphaContrast() || !object->HasBrightnessContrast())
        return object->VectorizeByTransparency(-1);
    return object->VectorizeByBrightness(-1, 2);
}

// ------------------------------------------------------------------ combine

void CBooleanCommands::CombineSelection(CZelkoraView& view, int mode)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr || view.m_multiSelection.IsEmpty())
        return;
    CWaitCursor wait;
    // Selection order: the first object picked is the base.
    std::vector<CDrawObject*> picked;
    for (POSITION pos = view.m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = view.m_multiSelection.GetNext(pos);
        if (InDocument(*document, object))
            picked.push_back(object);
    }
    if (picked.empty())
        return;
    CDrawObject* base = picked.front();
    // The anchor is saved before the shape changes and followed up by TrackAnchor after it. The
    // other commands that reshape an object keep this same pair.
    base->SaveAnchorOrigin();
    // Bitmaps have no path to combine, so the mask command takes over the selection.
    if (base->IsBitmap()) {
        CBitmapCommands::PairMask(view, CBitmapCommands::Mask::FromTop);
        return;
    }
    MakePlainPath(*base);
    // A base that is no plain path ends the command before any other object has been touched.
    if (!base->IsPolynome() || base->IsTextPath())
        return;
    for (size_t i = 1; i < picked.size(); ++i) {
        CDrawObject* other = picked[i];
        if (other->IsBitmap()) {
            CBitmapCommands::PairMask(view, CBitmapCommands::Mask::FromTop);
            return;
        }
        // An object with no path to give stays as it is rather than vanish.
        MakePlainPath(*other);
        if (!other->IsPolynome())
            continue;
        base->CombineMode = mode;
        // The base takes in the other object's path, so the other can go. With A, B and C picked,
        // B and then C go into A, and A alone remains.
        base->CombineWith(other, mode);
        view.RemoveObject(other);
    }
    command.Checkpoint();
    // The group and the selection may still name objects that were just removed, so both are
    // emptied before the base is selected alone.
    view.m_selectionGroup = nullptr;
    view.m_multiSelection.RemoveAll();
    base->TrackAnchor();
    if (InDocument(*document, base))
        SelectAgain(view, base);
    command.RepaintAll();
}

void CBooleanCommands::SetCombineMode(CZelkoraView& view, int mode)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    CCanvasCommand command(view);
    // The area is added before and after the change, because the new mode can alter the outline:
    // the first clears the old look, the second shows the new one. The path commands below do the
    // same.
    command.AddRepaint(object);
    object->CombineMode = mode;
    object->Render(0, nullptr, 0);
    command.AddRepaint(object);
    command.RepaintArea();
}

void CBooleanCommands::CreateSingleShape(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    CCanvasCommand command(view);
    command.AddRepaint(object);
    object->ConvertBezierToPolynome(FALSE);
    // After a failure the selection and repaint still run, since the conversion above may already
    // have changed the object.
    if (!object->MergeCombinedShape())
        CUserPrompt::Ask(kCantConvert, MB_OK);
    SelectAgain(view, object);
    command.AddRepaint(object);
    command.RepaintArea();
}

// ------------------------------------------------------------------ taking apart

void CBooleanCommands::SplitIntoObjects(CZelkoraView& view, int count, BOOL (*keep)(CDrawObject&, int))
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    CDrawObject* source = view.m_activeObject;
    if (document == nullptr || source == nullptr)
        return;
    view.ClearMultiSelection();
    std::vector<CDrawObject*> made;
    for (int i = 0; i < count; ++i) {
        // Each piece starts as a full copy and is cut down outside the document, so a part that
        // fails leaves no stray object behind.
        CDrawObject piece;
        piece.CopyFrom(*source);
        if (!keep(piece, i))
            continue;
        CDrawObject* object = document->AppendNewObject();
        object->CopyFrom(piece);
        object->Render(0, nullptr, 0);
        // The number is the part's index, not a running count: if the second of three parts fails,
        // the names end in 1/3 and 3/3.
        object->KindName.Format(L"%s %d/%d", static_cast<LPCTSTR>(source->KindName), i + 1, count);
        made.push_back(object);
    }
    CDrawObject* last = made.empty() ? nullptr : made.back();
    // The source can go only now, as each pass of the loop copied its shape and name.
    view.RemoveObject(source);
    // More than two parts become a multi-selection with no active object. With two, the last piece
    // made becomes the active one.
    if (count > 2) {
        view.SetSelection(nullptr);
        for (CDrawObject* object : made)
            view.m_multiSelection.AddTail(object);
        CString text;
        text.Format(L" %d objects selected", static_cast<int>(view.m_multiSelection.GetCount()));
        CCanvasCommand::ShowStatus(text);
        view.OnSelectionChanged();
    } else if (last != nullptr) {
        SelectAgain(view, last);
    }
    command.RepaintAll();
    command.Checkpoint();
    if (last != nullptr)
        view.RefreshObject(last);
}

void CBooleanCommands::Uncombine(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    // GetPartCount is one less than the number of objects to make: 2 gives three objects, while 0
    // gives a count of 1 and the message that nothing is combined.
    const int count = object->IsPolynome() ? object->Path.GetPartCount() + 1 : 1;
    if (count < 2) {
        CUserPrompt::Ask(kNotCombined, MB_OK);
        return;
    }
    SplitIntoObjects(view, count, KeepCombinedPart);
}

void CBooleanCommands::SeparatePolynome(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->DetachText(FALSE);
    // The text is detached first, because only then does the path test tell whether there is
    // something to separate. As with the parts, a figure count of 2 makes three objects.
    const int moves = object->IsPolynome() ? object->Path.GetFigureCount() : 0;
    if (moves < 1) {
        CUserPrompt::Ask(kNotSeparable, MB_OK);
        return;
    }
    SplitIntoObjects(view, moves + 1, KeepSubPath);
}

void CBooleanCommands::BreakApart(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    // A combined object is first merged into one path, whose sub-paths are then separated.
    // Uncombine instead gives back the parts it was combined from. A refusal or a failed merge
    // stops before any splitting.
    if (object->IsPolynome() && object->Path.GetPartCount() > 0) {
        if (CUserPrompt::Ask(kAskBreak, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (!object->MergeCombinedShape())
            return;
    }
    CWaitCursor wait;
    SeparatePolynome(view);
}

void CBooleanCommands::BreakAtNode(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    // A node can be broken only while the Shape tool is active, and a negative index means that no
    // node is selected.
    if (view.m_toolMode != ToolMode::Shape || object == nullptr || view.m_selectedNode < 0)
        return;
    CCanvasCommand command(view);
    command.AddRepaint(object);
    // BreakAtNode reports the area it touched, which is repainted in addition to the object's area
    // from before the break.
    const CRect repaint = object->BreakAtNode(view.m_selectedNode);
    view.InvalidateLogicalRect(repaint);
    command.RepaintArea();
    command.Checkpoint();
}

void CBooleanCommands::BreakPath(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    CCanvasCommand command(view);
    command.AddRepaint(object);
    object->OpenPath();
    command.AddRepaint(object);
    command.RepaintArea();
    // Node editing hides the depth strip.
    view.SelectToolMode(ToolMode::Shape);
    command.Checkpoint();
}

void CBooleanCommands::ClosePath(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    CCanvasCommand command(view);
    command.AddRepaint(object);
    object->ClosePath();
    command.AddRepaint(object);
    command.RepaintArea();
    view.SelectToolMode(ToolMode::Shape);
    command.Checkpoint();
}

// ------------------------------------------------------------------ render and retrace

void CBooleanCommands::SimplifyObject(CZelkoraView& view, CDrawObject* object)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || object == nullptr)
        return;
    object->SaveAnchorOrigin();
    // A bitmap already has pixels to trace, so it is traced in place. Other objects take the
    // detour through a rendered bitmap below.
    if (object->IsBitmap()) {
        TraceBitmapObject(object);
        object->RemoveLiquifyMap();
        object->TrackAnchor();
        view.RecordSelectionKeyframes(2, 0);
        return;
    }
    // The object is rendered with its full style here, so what is traced is its visible look. When
    // nothing is rendered, the command stops with the object's shape and style unchanged.
    CDrawObject style;
    style.CopyAttributes(object, TRUE);
    CDrawObject traced;
    if (!RenderIntoBitmapObject(*document, *object, traced, L"Bitmap"))
        return;
    TraceBitmapObject(&traced);
    TakeTracedShape(*object, traced, style);
    object->TrackAnchor();
    view.RecordSelectionKeyframes(2, 0);
}

void CBooleanCommands::GrowOrShrink(CZelkoraView& view, CDrawObject* object, bool grow)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || object == nullptr)
        return;
    object->SaveAnchorOrigin();
    CDrawObject style;
    style.CopyAttributes(object, TRUE);
    if (object->IsBitmap()) {
        TraceBitmapObject(object);
        object->RemoveLiquifyMap();
    }
    // Unlike in SimplifyObject, the object is made plain before rendering, so that its effects
    // don't become part of the traced outline. The style was saved above for this reason.
    ResetAttributes(*object);
    object->Render(0, nullptr, 0);
    CDrawObject traced;
    if (!RenderIntoBitmapObject(*document, *object, traced, L"Bitmap")) {
        // The object itself has been reset by now, so a failed rendering has to give it its style
        // back before leaving.
        object->CopyAttributes(&style, TRUE);
        object->Render(0, nullptr, 0);
        return;
    }
    // The edge is moved in the rendered alpha rather than in the path's points, so the path has to
    // be traced anew afterwards.
    if (grow)
        traced.InflateBitmapAlpha(1);
    else
        traced.ShrinkBitmapAlpha(1);
    traced.Render(0, nullptr, 0);
    TraceBitmapObject(&traced);
    TakeTracedShape(*object, traced, style);
    object->TrackAnchor();
}

void CBooleanCommands::InflateObject(CZelkoraView& view, CDrawObject* object)
{
    GrowOrShrink(view, object, true);
}

void CBooleanCommands::ShrinkObject(CZelkoraView& view, CDrawObject* object)
{
    GrowOrShrink(view, object, false);
}

void CBooleanCommands::ForSelectionElseActive(CZelkoraView& view, void (*operation)(CZelkoraView&, CDrawObject*))
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr)
        return;
    // The selected objects are held in a list of their own, so an operation may alter the view's
    // selection while the loop runs.
    const std::vector<CDrawObject*> selected = command.SelectionInDocumentOrder();
    if (!selected.empty()) {
        for (CDrawObject* object : selected)
            operation(view, object);
    } else if (CDrawObject* object = view.m_activeObject) {
        operation(view, object);
        SelectAgain(view, object);
    } else {
        // With neither a selection nor an active object there was no change, so no checkpoint is
        // taken.
        return;
    }
    command.Checkpoint();
    command.RepaintAll();
}

void CBooleanCommands::Simplify(CZelkoraView& view)
{
    ForSelectionElseActive(view, SimplifyObject);
}

void CBooleanCommands::Inflate(CZelkoraView& view)
{
    ForSelectionElseActive(view, InflateObject);
}

void CBooleanCommands::Shrink(CZelkoraView& view)
{
    ForSelectionElseActive(view, ShrinkObject);
}

void CBooleanCommands::CombineAndSimplify(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr)
        return;
    // An active object takes precedence: it is simplified alone, and the multi-selection is not
    // looked at.
    if (CDrawObject* object = view.m_activeObject) {
        SimplifyObject(view, object);
        SelectAgain(view, object);
        command.Checkpoint();
        command.RepaintAll();
        return;
    }
    const std::vector<CDrawObject*> selected = command.SelectionInDocumentOrder();
    if (selected.empty())
        return;
    // The result gets the style of the first object in document order that isn't a bitmap. For a
    // bitmap, a red ellipse and a blue square that is the ellipse's style.
    CDrawObject style;
    bool styled = false;
    CDrawObjectList list;
    for (CDrawObject* object : selected) {
        if (object->IsBitmap())
            TraceBitmapObject(object);
        else if (!styled) {
            style.CopyAttributes(object, TRUE);
            styled = true;
        }
        // Each object is drawn plain, so the joint picture shows the bare shapes without their
        // effects. The style has to be read before this line.
        ResetAttributes(*object);
        object->Render(0, nullptr, 0);
        list.AddTail(object);
    }
    CDrawObject* shape = document->InsertNewObject();
    if (shape == nullptr)
        return;
    // Objects that render nothing are kept: there is no shape to take their place.
    if (!RenderIntoBitmapObject(*document, list, *shape, L"Bitmap")) {
        view.RemoveObject(shape);
        command.RepaintAll();
        return;
    }
    // The originals are removed only once their joint picture exists in the new shape.
    for (CDrawObject* object : selected)
        view.RemoveObject(object);
    view.ClearMultiSelection();
    shape->SaveAnchorOrigin();
    SelectAgain(view, shape);
    // This is the same choice as in TraceBitmapObject, written out because a shape traced by
    // brightness is finished here and doesn't take the saved style.
    if (!shape->HasAlphaContrast() && shape->HasBrightnessContrast()) {
        shape->VectorizeByBrightness(-1, 2);
        SelectAgain(view, shape);
        command.Checkpoint();
        command.RepaintAll();
        return;
    }
    shape->VectorizeByTransparency(-1);
    // When all the sources were bitmaps no style was saved, and the shape keeps the one it has
    // from tracing.
    if (styled) {
        shape->CopyAttributes(&style, TRUE);
        shape->Render(0, nullptr, 0);
    }
    shape->TrackAnchor();
    SelectAgain(view, shape);
    command.Checkpoint();
    command.RepaintAll();
}

// ------------------------------------------------------------------ cut

void CBooleanCommands::CutWithTopObject(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr || view.m_multiSelection.GetCount() < 2)
        return;
    const std::vector<CDrawObject*> selected = command.SelectionInDocumentOrder();
    // The count above is of the raw selection. This one is of the objects the command can really
    // work on, and cutting needs a target and at least one tool.
    if (selected.size() < 2)
        return;
    // The first in document order is the bottom object, which gets cut. All the selected objects
    // after it serve as tools.
    CDrawObject* target = selected.front();
    if (target->IsBitmap()) {
        CUserPrompt::Ask(kNotOnBitmaps, MB_OK);
        return;
    }
    CDrawObjectList tools;
    for (size_t i = 1; i < selected.size(); ++i) {
        CDrawObject* tool = selected[i];
        if (tool->IsBitmap())
            TraceBitmapObject(tool);
        // Tools are drawn plain, so the cut follows their bare shapes. Several tools are later
        // rendered together into one cutter.
        ResetAttributes(*tool);
        tool->Render(0, nullptr, 0);
        tools.AddTail(tool);
    }
    // The target is removed before the pieces are finished, so its id and style have to be put
    // aside here.
    const int trackId = target->ObjectId;
    CDrawObject style;
    style.CopyAttributes(target, TRUE);
    ResetAttributes(*target);
    target->Render(0, nullptr, 0);

    // The inside and outside start as two equal pictures of the target, and the cutter holds the
    // picture of all tools.
    CDrawObject* inside = document->InsertNewObject();
    CDrawObject* outside = document->InsertNewObject();
    CDrawObject* cutter = document->InsertNewObject();
    // Zero stands for failure and remains when an object couldn't be made or rendered, so all
    // these cases end in the same message below.
    int insideResult = 0;
    int outsideResult = 0;
    if (inside != nullptr && outside != nullptr && cutter != nullptr &&
        RenderIntoBitmapObject(*document, *target, *inside, L"Bitmap A") &&
        RenderIntoBitmapObject(*document, tools, *cutter, L"Bitmap Cut")) {
        outside->CopyFrom(*inside);
        outside->KindName = L"Bitmap B";
        outside->Render(0, nullptr, 0);
        // The same cutter is used on both copies, and the flag decides which side of the cut is
        // kept. A result of 1 leaves something to trace, 2 leaves that side empty.
        insideResult = inside->CutWithObject(cutter, FALSE);
        outsideResult = outside->CutWithObject(cutter, TRUE);
    }
    // Nothing left on either side means the object showed nothing to cut:
    // removing it and its tools would only lose them.
    if (insideResult == 0 || outsideResult == 0 || (insideResult == 2 && outsideResult == 2)) {
        view.RemoveObject(inside);
        view.RemoveObject(outside);
        view.RemoveObject(cutter);
        view.ClearMultiSelection();
        SelectAgain(view, target);
        command.RepaintAll();
        CUserPrompt::Ask(kCutFailed, MB_OK);
        return;
    }
    for (CDrawObject* tool : selected)
        if (tool != target)
            view.RemoveObject(tool);
    // From here on the pieces replace the target, so it goes along with its tools and the cutter.
    view.RemoveObject(cutter);
    view.RemoveObject(target);
    // Each side is handled by itself: with results 1 and 2 the inside becomes a path and the
    // outside is removed.
    if (insideResult == 1) {
        inside->VectorizeByTransparency(-1);
        inside->CopyAttributes(&style, TRUE);
        const COLORREF fill = inside->GetFillColor();
        // The inside piece gets the fill with red and blue exchanged, so RGB 10, 20, 30 becomes
        // 30, 20, 10. The two pieces then differ in colour unless red and blue are equal.
        inside->FillColor = RGB(GetBValue(fill), GetGValue(fill), GetRValue(fill));
        inside->Render(0, nullptr, 0);
    } else {
        view.RemoveObject(inside);
        inside = nullptr;
    }
    if (outsideResult == 1) {
        outside->VectorizeByTransparency(-1);
        outside->CopyAttributes(&style, TRUE);
        // The outside piece carries on under the target's id, while the inside piece keeps the one
        // it was made with.
        outside->ObjectId = trackId;
        outside->Render(0, nullptr, 0);
    } else {
        view.RemoveObject(outside);
        outside = nullptr;
    }
    view.ClearMultiSelection();
    // Results of 2 on both sides were turned away earlier, so one piece is left to select; the
    // inside is preferred when both exist.
    SelectAgain(view, inside != nullptr ? inside : outside);
    command.Checkpoint();
    command.RepaintAll();
}

// ------------------------------------------------------------------ curves

void CBooleanCommands::IncreasePolyCount(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    CCanvasCommand command(view);
    command.AddRepaint(object);
    CIncreasePolynomeDlg dialog(&view);
    dialog.m_divisions = 1;
    dialog.m_increase = 1.5;
    const INT_PTR answer = s_increaseDialogSeam ? s_increaseDialogSeam(dialog) : dialog.DoModal();
    if (answer == IDOK) {
        object->SaveAnchorOrigin();
        // Points can only be added to a path, so the object is converted before the rounds start.
        object->ConvertToPolynome();
        // At most eight rounds are run: an entry of 3 gives three and an entry of 20 gives eight.
        for (UINT i = 0; i < std::min<UINT>(dialog.m_divisions, 8); ++i)
            object->IncreasePolyCount();
        // The outer rectangle is measured after the points were added, and the size is then set
        // from it.
        const CRect outer = object->GetOuterRect();
        object->SetSize(outer.Width(), outer.Height());
        object->TrackAnchor();
    }
    command.Checkpoint();
    SelectAgain(view, object);
    command.AddRepaint(object);
    command.RepaintArea();
}
