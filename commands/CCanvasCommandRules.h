#pragma once
#include "platform/classlib/classlib.h"

class CCmdUI;
class CZelkoraView;

// When a canvas command can run and what its item shows checked, read from
// the view, its document and the active object: each command's row names one
// of these. The view closes the commands still to come after the rule.
class CCanvasCommandRules
{
public:
    using View = const CZelkoraView;

    // ---- the selection
    static void NeedsActive(View& view, CCmdUI& ui);
    static void NeedsSelection(View& view, CCmdUI& ui);
    static void NeedsMulti(View& view, CCmdUI& ui);
    static void NeedsSeveral(View& view, CCmdUI& ui);
    static void RotateSelection(View& view, CCmdUI& ui);
    static void Ungroup(View& view, CCmdUI& ui);
    static void AllObjectsUnion(View& view, CCmdUI& ui);
    static void AlwaysOn(View& view, CCmdUI& ui);
    static void AlwaysOff(View& view, CCmdUI& ui);

    // ---- kinds of the active object
    static void BitmapObject(View& view, CCmdUI& ui);
    static void PlainBitmapObject(View& view, CCmdUI& ui);
    static void HasBitmap(View& view, CCmdUI& ui);
    static void NoBitmap(View& view, CCmdUI& ui);
    static void NotBitmapObject(View& view, CCmdUI& ui);
    static void PackageObject(View& view, CCmdUI& ui);
    static void TextPathObject(View& view, CCmdUI& ui);
    static void HasText(View& view, CCmdUI& ui);
    static void PathObject(View& view, CCmdUI& ui);
    static void PaintLayer(View& view, CCmdUI& ui);
    static void FromOriginal(View& view, CCmdUI& ui);
    static void ApplyBitmapChanges(View& view, CCmdUI& ui);
    static void OpenShape(View& view, CCmdUI& ui);
    static void AddOutline(View& view, CCmdUI& ui);
    static void SingleShape(View& view, CCmdUI& ui);
    static void ConvertToPolynome(View& view, CCmdUI& ui);
    static void ConvertToPolynomeBar(View& view, CCmdUI& ui);
    static void ConvertToBitmapBar(View& view, CCmdUI& ui);
    static void ConvertToBitmap(View& view, CCmdUI& ui);
    static void ConvertToEnvelope(View& view, CCmdUI& ui);
    static void ResetPerspective(View& view, CCmdUI& ui);
    static void ResetTransformation(View& view, CCmdUI& ui);
    static void ResetBitmapAngle(View& view, CCmdUI& ui);
    static void UseBitmapObject(View& view, CCmdUI& ui);
    static void CompactPackage(View& view, CCmdUI& ui);
    static void CreateAnimationGroup(View& view, CCmdUI& ui);
    static void RemoveBitmapLayer(View& view, CCmdUI& ui);
    static void EditTransparency(View& view, CCmdUI& ui);

    // ---- check marks of the active object
    // Hard Edge 1, Anti-Alias 2, Super Smooth 3 and Extreme 6.
    template <int level>
    static void AntiAlias(View& view, CCmdUI& ui)
    {
        AntiAliasLevel(view, ui, level);
    }
    static void ColorCorrection(View& view, CCmdUI& ui);
    // Combine Mode: Xor 0, Union 1, Original 2 and above.
    template <int operation>
    static void CombineMode(View& view, CCmdUI& ui)
    {
        CombineOperation(view, ui, operation);
    }
    static void SingleFrameButton(View& view, CCmdUI& ui);
    static void MultiFrameButton(View& view, CCmdUI& ui);
    static void LockObject(View& view, CCmdUI& ui);
    static void PlaceInsideTool(View& view, CCmdUI& ui);

    // ---- the document and the view
    static void TrimCanvas(View& view, CCmdUI& ui);
    static void NormalEdit(View& view, CCmdUI& ui);
    // Edit Sub-picture 1 to 4.
    template <int index>
    static void SubpictureEdit(View& view, CCmdUI& ui)
    {
        SubpictureIndex(view, ui, index);
    }
    static void ShowSubpictures(View& view, CCmdUI& ui);
    static void OnionSkin(View& view, CCmdUI& ui);
    static void BlueprintShown(View& view, CCmdUI& ui);
    static void Blueprint(View& view, CCmdUI& ui);
    static void SnapToGrid(View& view, CCmdUI& ui);
    static void ColorWheel(View& view, CCmdUI& ui);
    static void MatteBorders(View& view, CCmdUI& ui);
    static void NodeBreakApart(View& view, CCmdUI& ui);
    // Select All leaves its item as it is.
    static void SelectAll(View& view, CCmdUI& ui);

    // ---- capture
    static void TextFromControl(View& view, CCmdUI& ui);
    static void WindowMark(View& view, CCmdUI& ui);
    static void RegionMark(View& view, CCmdUI& ui);
    static void MinimizeMark(View& view, CCmdUI& ui);
    static void History(View& view, CCmdUI& ui);
    // Quick Crop and the Extras plug-ins work on a capture.
    static void CaptureEditing(View& view, CCmdUI& ui);
    // In editing, Quick Note is the view's tool command.
    static void QuickNote(View& view, CCmdUI& ui);

    // ---- the clipboard
    static void Paste(View& view, CCmdUI& ui);
    static void PasteAsBitmap(View& view, CCmdUI& ui);
    static void PasteAttributes(View& view, CCmdUI& ui);
    static void PasteInside(View& view, CCmdUI& ui);

private:
    static void AntiAliasLevel(View& view, CCmdUI& ui, int level);
    static void CombineOperation(View& view, CCmdUI& ui, int operation);
    static void SubpictureIndex(View& view, CCmdUI& ui, int index);
};
