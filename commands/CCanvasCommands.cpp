/*
 * Turns a command id into work on the canvas through one constant table, kCommands. A row joins
 * the id to the rule for its menu or toolbar item and to a small function that calls the class
 * doing the work. Find looks a row up, and Run finds the row and calls its function with the view.
 * The second entry may be null, which means that the row names no rule. The functions capture
 * nothing, so whatever a command needs besides the view is a constant written in its row.
 */
#include "commands/CCanvasCommands.h"

#include "app/CMainFrame.h"
#include "commands/CAdvancedProperties.h"
#include "commands/CArrangeCommands.h"
#include "commands/CBooleanCommands.h"
#include "commands/CColorTraceCommands.h"
#include "commands/CBitmapCommands.h"
#include "commands/CBlueprintCommands.h"
#include "commands/CCanvasCommandRules.h"
#include "commands/CCaptureCommands.h"
#include "commands/CBitmapEffectsHost.h"
#include "commands/CColorCommands.h"
#include "commands/CObjectLibraryCommands.h"
#include "commands/CClipboardCommands.h"
#include "commands/CConvertCommands.h"
#include "commands/CDDSinkDlg.h"
#include "commands/CLensCommands.h"
#include "commands/CObjectStyleCommands.h"
#include "commands/CPackageCommands.h"
#include "commands/CRotateOutlineCommands.h"
#include "commands/CImportCommands.h"
#include "commands/CKivranaCommands.h"
#include "commands/CTextPathCommands.h"
#include "commands/CStyleCommands.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CWinApp.h"
#include "resources/CaptureResource.h"
#include "resources/Resource.h"
#include "objects/DrawObjectTypes.h"
#include "view/CZelkoraView.h"

namespace {

using R = CCanvasCommandRules;
using Edge = CArrangeCommands::Edge;
using AnchorAction = CArrangeCommands::AnchorAction;
using Order = CArrangeCommands::Order;
using Adjustment = CBitmapCommands::Adjustment;
using Dialog = CBitmapEffectsHost::BitmapDialog;
using Mask = CBitmapCommands::Mask;
using Texture = CObjectStyleCommands::TexturePart;
using Capture = CCaptureCommands::Kind;

// Each command's id, its item's rule and what it does.
const CanvasCommandRow kCommands[] = {
    {ID_OBJECT_BRING_TO_FRONT, R::NeedsSelection,
     [](CZelkoraView& v) { CArrangeCommands::Arrange(v, Order::BringToFront); }},
    {ID_OBJECT_BRING_FORWARD, R::NeedsSelection,
     [](CZelkoraView& v) { CArrangeCommands::Arrange(v, Order::BringForward); }},
    {ID_OBJECT_SEND_BACKWARD, R::NeedsActive,
     [](CZelkoraView& v) { CArrangeCommands::Arrange(v, Order::SendBackward); }},
    {ID_OBJECT_SEND_TO_BACK, R::NeedsSelection,
     [](CZelkoraView& v) { CArrangeCommands::Arrange(v, Order::SendToBack); }},
    {ID_OBJECT_CENTER_ON_PAGE, R::NeedsSelection, [](CZelkoraView& v) { CArrangeCommands::CenterOnPage(v); }},
    {ID_OBJECT_ALIGN_LEFT, R::NeedsMulti, [](CZelkoraView& v) { CArrangeCommands::Align(v, Edge::Left); }},
    {ID_OBJECT_ALIGN_RIGHT, R::NeedsMulti, [](CZelkoraView& v) { CArrangeCommands::Align(v, Edge::Right); }},
    {ID_OBJECT_ALIGN_TOP, R::NeedsMulti, [](CZelkoraView& v) { CArrangeCommands::Align(v, Edge::Top); }},
    {ID_OBJECT_ALIGN_BOTTOM, R::NeedsMulti, [](CZelkoraView& v) { CArrangeCommands::Align(v, Edge::Bottom); }},
    {ID_OBJECT_ALIGN_CENTER, R::NeedsMulti, [](CZelkoraView& v) { CArrangeCommands::Align(v, Edge::Center); }},
    {ID_OBJECT_FLIP_HORIZONTAL, R::NeedsSelection, [](CZelkoraView& v) { CArrangeCommands::Flip(v, false); }},
    {ID_OBJECT_FLIP_VERTICAL, R::NeedsSelection, [](CZelkoraView& v) { CArrangeCommands::Flip(v, true); }},
    {ID_OBJECT_ROTATE_LEFT, R::RotateSelection, [](CZelkoraView& v) { CArrangeCommands::RotateQuarter(v, 90); }},
    {ID_OBJECT_ROTATE_RIGHT, R::RotateSelection, [](CZelkoraView& v) { CArrangeCommands::RotateQuarter(v, -90); }},
    {ID_OBJECT_SET_ANCHOR, R::NeedsSelection, [](CZelkoraView& v) { CArrangeCommands::Anchor(v, AnchorAction::Set); }},
    {ID_OBJECT_MOVE_TO_ANCHOR, R::NeedsSelection,
     [](CZelkoraView& v) { CArrangeCommands::Anchor(v, AnchorAction::MoveTo); }},
    {ID_OBJECT_CLEAR_ANCHOR, R::NeedsSelection,
     [](CZelkoraView& v) { CArrangeCommands::Anchor(v, AnchorAction::Clear); }},
    {ID_OBJECT_GROUP, R::NeedsMulti, [](CZelkoraView& v) { CArrangeCommands::Group(v); }},
    {ID_OBJECT_UNGROUP, R::Ungroup, [](CZelkoraView& v) { CArrangeCommands::Ungroup(v); }},
    {ID_OBJECT_LOCK, R::LockObject, [](CZelkoraView& v) { CArrangeCommands::LockObject(v); }},
    // Animation groups (packages).
    {ID_OBJECT_CREATE_ANIMATION_GROUP, R::CreateAnimationGroup, [](CZelkoraView& v) { CPackageCommands::Create(v); }},
    {ID_OBJECT_UNPACK_ANIMATION_GROUP, R::PackageObject, [](CZelkoraView& v) { CPackageCommands::Unpack(v); }},
    {ID_OBJECT_RELOAD_ANIMATION_GROUP, R::PackageObject, [](CZelkoraView& v) { CPackageCommands::Reload(v); }},
    {ID_OBJECT_CLONE_PACKAGE, R::PackageObject, [](CZelkoraView& v) { CPackageCommands::Clone(v); }},
    {ID_OBJECT_COMPACT_PACKAGE, R::CompactPackage, [](CZelkoraView& v) { CPackageCommands::Compact(v); }},
    {ID_OBJECT_HIDE_BEFORE_SELECTED, R::NeedsActive, [](CZelkoraView& v) { CArrangeCommands::HideObjectsInFront(v); }},
    {ID_TOOL_PLACE_INSIDE, R::PlaceInsideTool, [](CZelkoraView& v) { CArrangeCommands::PlaceInside(v); }},
    {ID_OBJECT_EDIT_TRANSPARENCY, R::EditTransparency, [](CZelkoraView& v) { CArrangeCommands::EditTransparency(v); }},
    {ID_EDIT_SNAP_TO_GRID, R::SnapToGrid, [](CZelkoraView& v) { CArrangeCommands::ToggleSnapToGrid(v); }},
    // The colour library button of the palette: nothing to do on the canvas.
    {ID_OBJECT_COLOR_LIBRARY, R::NotBitmapObject, [](CZelkoraView&) {}},
    // The object library and Advanced Properties.
    {ID_OBJECT_ADD_TO_LIBRARY, R::NeedsSelection, [](CZelkoraView& v) { CObjectLibraryCommands::AddToLibrary(v); }},
    {ID_OBJECT_REPLACE_IN_LIBRARY, nullptr, [](CZelkoraView& v) { CObjectLibraryCommands::Replace(v); }},
    {ID_OBJECT_DELETE_FROM_LIBRARY, nullptr, [](CZelkoraView& v) { CObjectLibraryCommands::DeleteFromLibrary(v); }},
    {ID_OBJECT_REINSTALL_FACTORY_OBJECTS, nullptr,
     [](CZelkoraView& v) { CObjectLibraryCommands::ReinstallFactory(v); }},
    {ID_OBJECT_INSERT_AFTER_OBJECTS, R::NeedsSelection,
     [](CZelkoraView& v) { CObjectLibraryCommands::InsertAfterObjects(v); }},
    // Reaches the library page and changes nothing.
    {ID_OBJECT_REWRITE_OBJECTS, nullptr, [](CZelkoraView&) {}},
    {ID_OBJECT_ADVANCED_PROPERTIES, R::NeedsActive, [](CZelkoraView& v) { CAdvancedProperties::RunForView(v); }},
    {ID_EDIT_COPY, nullptr, [](CZelkoraView& v) { CClipboardCommands::Copy(v); }},
    {ID_EDIT_COPY_AS_BITMAP, R::NeedsSelection, [](CZelkoraView& v) { CClipboardCommands::CopyAsBitmap(v); }},
    {ID_EDIT_COPY_DIB32, R::NeedsSelection, [](CZelkoraView& v) { CClipboardCommands::CopyDib32(v); }},
    {ID_EDIT_COPY_PNG32, R::NeedsSelection, [](CZelkoraView& v) { CClipboardCommands::CopyPng32(v); }},
    {ID_EDIT_COPY_FILE_HANDLE, R::NeedsSelection, [](CZelkoraView& v) { CClipboardCommands::CopyFileHandle(v); }},
    {ID_EDIT_COPY_VECTOR, R::NeedsSelection, [](CZelkoraView& v) { CClipboardCommands::CopyVector(v); }},
    // Cut leaves the drawing as it is.
    {ID_EDIT_CUT, nullptr, [](CZelkoraView&) {}},
    {ID_EDIT_PASTE, R::Paste, [](CZelkoraView& v) { CClipboardCommands::Paste(v); }},
    {ID_EDIT_PASTE_AS_BITMAP, R::PasteAsBitmap, [](CZelkoraView& v) { CClipboardCommands::PasteAsBitmap(v); }},
    {ID_OBJECT_PASTE_ATTRIBUTES, R::PasteAttributes, [](CZelkoraView& v) { CClipboardCommands::PasteAttributes(v); }},
    {ID_OBJECT_PASTE_INSIDE, R::PasteInside, [](CZelkoraView& v) { CClipboardCommands::PasteInside(v); }},
    {ID_OBJECT_DUPLICATE, R::NeedsSelection, [](CZelkoraView& v) { CClipboardCommands::Duplicate(v); }},
    {ID_EDIT_SELECT_ALL_OBJECTS, R::SelectAll, [](CZelkoraView& v) { CClipboardCommands::SelectAll(v); }},
    {ID_OBJECT_UNION, R::NeedsMulti,
     [](CZelkoraView& v) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartUnion); }},
    {ID_OBJECT_INTERSECT, R::NeedsMulti,
     [](CZelkoraView& v) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartIntersect); }},
    {ID_OBJECT_SUBTRACT, R::NeedsMulti,
     [](CZelkoraView& v) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartSubtract); }},
    {ID_OBJECT_XOR, R::NeedsMulti,
     [](CZelkoraView& v) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartXor); }},
    {ID_OBJECT_ALL_UNION, R::AllObjectsUnion, [](CZelkoraView& v) { CBooleanCommands::CombineSelection(v, 1); }},
    {ID_OBJECT_ALL_XOR, R::NeedsMulti, [](CZelkoraView& v) { CBooleanCommands::CombineSelection(v, 0); }},
    {ID_OBJECT_MODE_UNION, R::CombineMode<1>, [](CZelkoraView& v) { CBooleanCommands::SetCombineMode(v, 1); }},
    {ID_OBJECT_MODE_XOR, R::CombineMode<0>, [](CZelkoraView& v) { CBooleanCommands::SetCombineMode(v, 0); }},
    {ID_OBJECT_MODE_ORIGINAL, R::CombineMode<2>, [](CZelkoraView& v) { CBooleanCommands::SetCombineMode(v, 2); }},
    {ID_POLY_CREATE_SINGLE_SHAPE, R::SingleShape, [](CZelkoraView& v) { CBooleanCommands::CreateSingleShape(v); }},
    {ID_OBJECT_UNCOMBINE, R::PathObject, [](CZelkoraView& v) { CBooleanCommands::Uncombine(v); }},
    {ID_POLY_BREAK_APART, R::PathObject, [](CZelkoraView& v) { CBooleanCommands::BreakApart(v); }},
    {ID_POLY_SEPARATE, R::PathObject, [](CZelkoraView& v) { CBooleanCommands::SeparatePolynome(v); }},
    {ID_NODE_BREAK_APART, R::NodeBreakApart, [](CZelkoraView& v) { CBooleanCommands::BreakAtNode(v); }},
    {ID_POLY_BREAK_PATH, R::NeedsActive, [](CZelkoraView& v) { CBooleanCommands::BreakPath(v); }},
    {ID_POLY_CLOSE_PATH, R::NeedsActive, [](CZelkoraView& v) { CBooleanCommands::ClosePath(v); }},
    {ID_OBJECT_COMBINE_SIMPLIFY, R::NeedsSelection, [](CZelkoraView& v) { CBooleanCommands::CombineAndSimplify(v); }},
    {ID_OBJECT_SIMPLIFY, R::NeedsSelection, [](CZelkoraView& v) { CBooleanCommands::Simplify(v); }},
    {ID_POLY_INFLATE, R::NeedsSelection, [](CZelkoraView& v) { CBooleanCommands::Inflate(v); }},
    {ID_POLY_SHRINK, R::NeedsSelection, [](CZelkoraView& v) { CBooleanCommands::Shrink(v); }},
    {ID_POLY_CUT_WITH_TOP, R::NeedsSeveral, [](CZelkoraView& v) { CBooleanCommands::CutWithTopObject(v); }},
    {ID_POLY_INCREASE_COUNT, R::NotBitmapObject, [](CZelkoraView& v) { CBooleanCommands::IncreasePolyCount(v); }},
    {ID_OBJECT_CONVERT_BITMAP, R::ConvertToBitmap, [](CZelkoraView& v) { CConvertCommands::ConvertToBitmap(v); }},
    {ID_OBJECT_TO_BITMAP_BUTTON, R::ConvertToBitmapBar,
     [](CZelkoraView& v) { CConvertCommands::AskConvertToBitmap(v); }},
    {ID_OBJECT_TO_POLYNOME_BUTTON, R::ConvertToPolynomeBar, [](CZelkoraView& v) { CConvertCommands::ToPolynome(v); }},
    {ID_OBJECT_CONVERT_POLYNOME, R::ConvertToPolynome, [](CZelkoraView& v) { CConvertCommands::ConvertToPolynome(v); }},
    {ID_OBJECT_TEXT_TO_POLYNOME, R::TextPathObject, [](CZelkoraView& v) { CConvertCommands::TextToPolynome(v); }},
    {ID_OBJECT_CONVERT_ENVELOPE, R::ConvertToEnvelope, [](CZelkoraView& v) { CConvertCommands::ConvertToEnvelope(v); }},
    {ID_BITMAP_VECTORIZE, R::BitmapObject, [](CZelkoraView& v) { CConvertCommands::Vectorize(v); }},
    {ID_OBJECT_STRETCH_OUTSIDE, R::NeedsMulti, [](CZelkoraView& v) { v.FitSelectionToPath(0); }},
    {ID_OBJECT_STRETCH_CENTER, R::NeedsMulti, [](CZelkoraView& v) { v.FitSelectionToPath(1); }},
    {ID_OBJECT_STRETCH_INSIDE, R::NeedsMulti, [](CZelkoraView& v) { v.FitSelectionToPath(2); }},
    {ID_OBJECT_REPEAT_OUTSIDE, R::NeedsMulti, [](CZelkoraView& v) { v.FitSelectionToPath(3); }},
    {ID_OBJECT_REPEAT_CENTER, R::NeedsMulti, [](CZelkoraView& v) { v.FitSelectionToPath(4); }},
    {ID_OBJECT_REPEAT_INSIDE, R::NeedsMulti, [](CZelkoraView& v) { v.FitSelectionToPath(5); }},
    {ID_OBJECT_TEXT_ON_PATH, R::NeedsMulti, [](CZelkoraView& v) { CTextPathCommands::TextFollowPath(v); }},
    {ID_OBJECT_EDIT_TEXT, R::HasText, [](CZelkoraView& v) { CTextPathCommands::EditText(v); }},
    {ID_OBJECT_RESET_TEXT_ENVELOPE, R::TextPathObject,
     [](CZelkoraView& v) { CTextPathCommands::ResetTextEnvelope(v); }},
    {ID_OBJECT_IMPORT_FONT, nullptr, [](CZelkoraView& v) { CTextPathCommands::ImportFont(v); }},
    {ID_BITMAP_REDUCE_COLORS, R::HasBitmap, [](CZelkoraView& v) { CColorTraceCommands::ReduceColors(v); }},
    {ID_BITMAP_COLOR_TRACE, R::BitmapObject, [](CZelkoraView& v) { CColorTraceCommands::ColorTrace(v); }},
    {ID_BITMAP_SEPARATE_COLORS, R::BitmapObject, [](CZelkoraView& v) { CColorTraceCommands::SeparateToColors(v); }},
    // ---- bitmap adjustments, effects, masks and the bitmap object
    {ID_BITMAP_ENHANCE_PHOTO, R::BitmapObject,
     [](CZelkoraView& v) { CBitmapCommands::Tone(v, Adjustment::EnhancePhoto); }},
    {ID_BITMAP_AUTO_LEVEL, R::BitmapObject, [](CZelkoraView& v) { CBitmapCommands::Tone(v, Adjustment::AutoLevel); }},
    {ID_BITMAP_DESATURATE, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::Tone(v, Adjustment::Desaturate); }},
    {ID_BITMAP_INVERT_COLORS, R::HasBitmap,
     [](CZelkoraView& v) { CBitmapCommands::Tone(v, Adjustment::InvertColors); }},
    {ID_BITMAP_INVERT_ALPHA, R::NeedsActive, [](CZelkoraView& v) { CBitmapCommands::InvertAlpha(v); }},
    {ID_BITMAP_BRIGHTNESS, R::HasBitmap,
     [](CZelkoraView& v) { CBitmapCommands::LiveDialog(v, Dialog::BrightnessContrast); }},
    {ID_BITMAP_HUE_SATURATION, R::HasBitmap,
     [](CZelkoraView& v) { CBitmapCommands::LiveDialog(v, Dialog::HueSaturation); }},
    {ID_BITMAP_LEVELS, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::LiveDialog(v, Dialog::Levels); }},
    {ID_BITMAP_GAUSSIAN_BLUR, R::HasBitmap,
     [](CZelkoraView& v) { CBitmapCommands::LiveDialog(v, Dialog::GaussianBlur); }},
    {ID_BITMAP_GAUSSIAN_SHARPEN, R::HasBitmap,
     [](CZelkoraView& v) { CBitmapCommands::LiveDialog(v, Dialog::GaussianSharpen); }},
    {ID_BITMAP_TWEAK, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::Tweak(v); }},
    {ID_BITMAP_KIVRANA, R::HasBitmap, [](CZelkoraView& v) { CKivranaCommands::BitmapKivrana(v); }},
    {ID_OBJECT_SHAPE_KIVRANA, R::NoBitmap, [](CZelkoraView& v) { CKivranaCommands::ShapeKivrana(v); }},
    {ID_BITMAP_POP_ART, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::PopArt(v); }},
    {ID_BITMAP_OIL_PAINTING, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::OilPainting(v); }},
    {ID_BITMAP_SOFT_BLUR, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::Sharpen(v, -10); }},
    {ID_BITMAP_SIMPLE_SHARPEN, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::Sharpen(v, 10); }},
    {ID_BITMAP_SHARPEN_MORE, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::Sharpen(v, 20); }},
    {ID_BITMAP_FROM_INTENSITY, R::PlainBitmapObject, [](CZelkoraView& v) { CBitmapCommands::FromIntensity(v); }},
    {ID_BITMAP_WHITE_TRANSPARENCY, R::BitmapObject, [](CZelkoraView& v) { CBitmapCommands::WhiteTransparency(v); }},
    {ID_OBJECT_TRANSPARENCY_FROM_FACE, R::NeedsActive,
     [](CZelkoraView& v) { CBitmapCommands::TransparencyFromFace(v); }},
    {ID_BITMAP_MASK_FROM_TOP, R::NeedsMulti, [](CZelkoraView& v) { CBitmapCommands::PairMask(v, Mask::FromTop); }},
    {ID_BITMAP_MASK_FROM_TOP_INVERTED, R::NeedsMulti,
     [](CZelkoraView& v) { CBitmapCommands::PairMask(v, Mask::FromTopInverted); }},
    {ID_BITMAP_MASK_FROM_OBJECT, R::NeedsMulti,
     [](CZelkoraView& v) { CBitmapCommands::PairMask(v, Mask::FromObject); }},
    {ID_BITMAP_MASK_FROM_INVERTED, R::NeedsMulti,
     [](CZelkoraView& v) { CBitmapCommands::PairMask(v, Mask::FromInverted); }},
    {ID_BITMAP_CROP_TO_OBJECT, R::NeedsMulti, [](CZelkoraView& v) { CBitmapCommands::CropToObject(v); }},
    {ID_BITMAP_APPLY_CHANGES, R::ApplyBitmapChanges, [](CZelkoraView& v) { CBitmapCommands::ApplyChanges(v, true); }},
    {ID_OBJECT_TRACE, R::AlwaysOff, [](CZelkoraView& v) { CBitmapCommands::ApplyChanges(v, false); }},
    {ID_BITMAP_RESET_TRANSFORM, R::BitmapObject, [](CZelkoraView& v) { CBitmapCommands::ResetTransform(v); }},
    {ID_BITMAP_UPDATE_FROM_ORIGINAL, R::FromOriginal, [](CZelkoraView& v) { CBitmapCommands::UpdateFromOriginal(v); }},
    {ID_OBJECT_CROP_PERMANENT, R::HasBitmap, [](CZelkoraView& v) { CBitmapCommands::MakeCropPermanent(v); }},
    {ID_BITMAP_TRACE_SHAPE, R::BitmapObject, [](CZelkoraView& v) { CBitmapCommands::TraceShape(v); }},
    {ID_BITMAP_MAKE_TEXTURE, R::BitmapObject, [](CZelkoraView& v) { CBitmapCommands::MakeTexture(v); }},
    {ID_BITMAP_SHADOW_FROM_OBJECTS, R::NeedsSelection, [](CZelkoraView& v) { CBitmapCommands::ShadowFromObjects(v); }},
    {ID_BITMAP_FROM_OBJECTS, R::NeedsSelection, [](CZelkoraView& v) { CBitmapCommands::CreateFromObjects(v); }},
    {ID_OBJECT_ADD_TO_STYLES, R::NeedsActive, [](CZelkoraView& v) { CStyleCommands::AddToStyles(v); }},
    {ID_OBJECT_REPLACE_STYLE, R::NeedsActive, [](CZelkoraView& v) { CStyleCommands::ReplaceStyle(v); }},
    {ID_OBJECT_DELETE_STYLE, nullptr, [](CZelkoraView& v) { CStyleCommands::DeleteStyle(v); }},
    {ID_OBJECT_REINSTALL_FACTORY_STYLES, nullptr, [](CZelkoraView& v) { CStyleCommands::ReinstallFactoryStyles(v); }},
    {ID_OBJECT_INSERT_AFTER_STYLES, R::NeedsActive, [](CZelkoraView& v) { CStyleCommands::InsertAfterStyles(v); }},
    {ID_LENS_MAGNIFIER, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_MAGNIF); }},
    {ID_LENS_CONCAVE, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_MAGNIFCON); }},
    {ID_LENS_UPSIDE_DOWN, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_MAGNIFREV); }},
    {ID_LENS_RIPPLE, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_RIPPLE); }},
    {ID_LENS_FISH_EYE, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_MINIFYING); }},
    {ID_LENS_SPHERE, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_SPECIALLENS); }},
    {ID_LENS_THICK_BORDER, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_BORDERLENS); }},
    {ID_LENS_THICK_CENTER, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_BORDERLENSREV); }},
    {ID_LENS_DEFOCUS, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_DEFOCUS); }},
    {ID_LENS_FLARE, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_LENSFLARE); }},
    {ID_LENS_RAYS, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::ChangeToLens(v, EFF_SPARKLE); }},
    {ID_SUBPICTURE_COPY1, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::CopyToSubpicture(v, 1); }},
    {ID_SUBPICTURE_COPY2, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::CopyToSubpicture(v, 2); }},
    {ID_SUBPICTURE_COPY3, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::CopyToSubpicture(v, 3); }},
    {ID_SUBPICTURE_COPY4, R::NeedsActive, [](CZelkoraView& v) { CLensCommands::CopyToSubpicture(v, 4); }},
    {ID_SUBPICTURE_NORMAL_EDIT, R::NormalEdit, [](CZelkoraView& v) { CLensCommands::EditSubpicture(v, 0); }},
    {ID_SUBPICTURE_EDIT1, R::SubpictureEdit<1>, [](CZelkoraView& v) { CLensCommands::EditSubpicture(v, 1); }},
    {ID_SUBPICTURE_EDIT2, R::SubpictureEdit<2>, [](CZelkoraView& v) { CLensCommands::EditSubpicture(v, 2); }},
    {ID_SUBPICTURE_EDIT3, R::SubpictureEdit<3>, [](CZelkoraView& v) { CLensCommands::EditSubpicture(v, 3); }},
    {ID_SUBPICTURE_EDIT4, R::SubpictureEdit<4>, [](CZelkoraView& v) { CLensCommands::EditSubpicture(v, 4); }},
    {ID_SUBPICTURE_SHOW, R::ShowSubpictures, [](CZelkoraView& v) { CLensCommands::ToggleShowSubpictures(v); }},
    {ID_OBJECT_SINGLE_FRAME_BUTTON, R::SingleFrameButton, [](CZelkoraView& v) { CLensCommands::SingleFrameButton(v); }},
    {ID_OBJECT_MULTI_FRAME_BUTTON, R::MultiFrameButton, [](CZelkoraView& v) { CLensCommands::MultiFrameButton(v); }},
    {ID_OBJECT_SHOW_ALL, nullptr, [](CZelkoraView& v) { CLensCommands::ShowAllObjects(v); }},
    {ID_VIEW_COLOR_WHEEL, R::ColorWheel, [](CZelkoraView& v) { CLensCommands::ToggleColorWheel(v); }},
    {ID_OBJECT_DECREASE_LINE_WIDTH, R::OpenShape, [](CZelkoraView& v) { CObjectStyleCommands::StepLineWidth(v, -1); }},
    {ID_OBJECT_INCREASE_LINE_WIDTH, R::OpenShape, [](CZelkoraView& v) { CObjectStyleCommands::StepLineWidth(v, 1); }},
    {ID_OBJECT_ANTIALIAS_HARD, R::AntiAlias<1>, [](CZelkoraView& v) { CObjectStyleCommands::SetAntiAlias(v, 1); }},
    {ID_OBJECT_ANTIALIAS, R::AntiAlias<2>, [](CZelkoraView& v) { CObjectStyleCommands::SetAntiAlias(v, 2); }},
    {ID_OBJECT_ANTIALIAS_SUPER, R::AntiAlias<3>, [](CZelkoraView& v) { CObjectStyleCommands::SetAntiAlias(v, 3); }},
    {ID_OBJECT_ANTIALIAS_EXTREME, R::AntiAlias<6>, [](CZelkoraView& v) { CObjectStyleCommands::SetAntiAlias(v, 6); }},
    {ID_POLY_ADD_OUTLINE, R::AddOutline, [](CZelkoraView& v) { CObjectStyleCommands::AddOutline(v); }},
    {ID_OBJECT_SNAPSHOT, nullptr, [](CZelkoraView& v) { CObjectStyleCommands::SnapshotFromObject(v); }},
    {ID_TEXTURE_RESET_ALL, nullptr, [](CZelkoraView& v) { CObjectStyleCommands::ResetTexture(v, Texture::All); }},
    {ID_TEXTURE_RESET_SIZE, nullptr, [](CZelkoraView& v) { CObjectStyleCommands::ResetTexture(v, Texture::Size); }},
    {ID_TEXTURE_RESET_ANGLE, nullptr, [](CZelkoraView& v) { CObjectStyleCommands::ResetTexture(v, Texture::Angle); }},
    {ID_TEXTURE_RESET_OFFSET, nullptr, [](CZelkoraView& v) { CObjectStyleCommands::ResetTexture(v, Texture::Offset); }},
    {ID_TEXTURE_RESET_PERSPECTIVE, nullptr,
     [](CZelkoraView& v) { CObjectStyleCommands::ResetTexture(v, Texture::Perspective); }},
    {ID_OBJECT_RESET_BITMAP_ANGLE, R::ResetBitmapAngle,
     [](CZelkoraView& v) { CObjectStyleCommands::ResetBitmapAngle(v); }},
    {ID_OBJECT_RESET_PERSPECTIVE, R::ResetPerspective,
     [](CZelkoraView& v) { CObjectStyleCommands::ResetPerspective(v); }},
    {ID_OBJECT_RESET_TRANSFORM, R::ResetTransformation,
     [](CZelkoraView& v) { CObjectStyleCommands::ResetTransformation(v); }},
    {ID_OBJECT_RESET_CROP, R::NeedsActive, [](CZelkoraView& v) { CObjectStyleCommands::ResetCropSqueeze(v); }},
    {ID_OBJECT_REMOVE_BITMAP_LAYER, R::RemoveBitmapLayer,
     [](CZelkoraView& v) { CObjectStyleCommands::RemoveBitmapLayer(v); }},
    {ID_OBJECT_REMOVE_PAINT_LAYER, R::PaintLayer, [](CZelkoraView& v) { CObjectStyleCommands::RemovePaintLayer(v); }},
    {ID_OBJECT_RESIZE_BITMAP_LAYER, R::NeedsActive,
     [](CZelkoraView& v) { CObjectStyleCommands::ResizeBitmapLayer(v); }},
    {ID_OBJECT_RANDOM_TEXTURE, R::NeedsActive, [](CZelkoraView& v) { CObjectStyleCommands::RandomTexture(v); }},
    {ID_BLUEPRINT_LOAD, nullptr, [](CZelkoraView& v) { CBlueprintCommands::Load(v); }},
    {ID_BLUEPRINT_USE_BITMAP, R::UseBitmapObject, [](CZelkoraView& v) { CBlueprintCommands::UseBitmapObject(v); }},
    {ID_BLUEPRINT_CENTER, R::Blueprint, [](CZelkoraView& v) { CBlueprintCommands::Center(v); }},
    {ID_BLUEPRINT_POSITION, R::Blueprint, [](CZelkoraView& v) { CBlueprintCommands::Position(v); }},
    {ID_BLUEPRINT_ONION_SKIN, R::OnionSkin, [](CZelkoraView& v) { CBlueprintCommands::ToggleOnionSkin(v); }},
    {ID_BLUEPRINT_SHOW, R::BlueprintShown, [](CZelkoraView& v) { CBlueprintCommands::ToggleShow(v); }},
    {ID_BLUEPRINT_REMOVE, R::Blueprint, [](CZelkoraView& v) { CBlueprintCommands::Remove(v); }},
    {ID_BLUEPRINT_TO_OBJECT, R::Blueprint, [](CZelkoraView& v) { CBlueprintCommands::ConvertToObject(v); }},
    {ID_BLUEPRINT_RESIZE_CANVAS, R::Blueprint, [](CZelkoraView& v) { CBlueprintCommands::ResizeCanvas(v); }},
    {ID_OBJECT_TRIM_CANVAS, R::TrimCanvas, [](CZelkoraView& v) { CBlueprintCommands::TrimCanvas(v); }},
    {ID_OBJECT_TRIM_CANVAS_PADDING, nullptr, [](CZelkoraView& v) { CBlueprintCommands::TrimCanvasWithPadding(v); }},
    {ID_OBJECT_CROP_CANVAS, nullptr, [](CZelkoraView& v) { CBlueprintCommands::CropCanvas(v); }},
    {ID_VIEW_MATTE_BORDERS, R::MatteBorders, [](CZelkoraView& v) { CBlueprintCommands::ToggleMatteBorders(v); }},
    {ID_OBJECT_CHANGE_COLOR, R::NeedsSelection, [](CZelkoraView& v) { CColorCommands::ChangeColor(v); }},
    {ID_OBJECT_SHIFT_GROUP_COLOR, R::NeedsMulti, [](CZelkoraView& v) { CColorCommands::ShiftColor(v); }},
    {ID_OBJECT_ADJUST_TRANSPARENCY, R::NeedsActive, [](CZelkoraView& v) { CColorCommands::AdjustTransparency(v); }},
    {ID_OBJECT_COLOR_CORRECTION, R::ColorCorrection,
     [](CZelkoraView& v) { CColorCommands::EditColorCorrection(v, v.m_activeObject); }},
    {ID_OBJECT_ADD_SWATCH, nullptr, [](CZelkoraView& v) { CColorCommands::AddColorSwatch(v); }},
    {ID_FILE_IMPORT, nullptr, [](CZelkoraView& v) { CImportCommands::Import(v); }},
    {ID_FILE_IMPORT_SVG_PATHS, nullptr, [](CZelkoraView& v) { CImportCommands::ImportSVGToPaths(v); }},
    {ID_OBJECT_ROTATE_DIALOG, R::RotateSelection, [](CZelkoraView& v) { CRotateOutlineCommands::Rotate(v); }},
    {ID_OBJECT_CHANGE_OUTLINE, R::NeedsSelection, [](CZelkoraView& v) { CRotateOutlineCommands::ChangeOutline(v); }},
    {ID_VIEW_DRAG_DROP_TRAY, R::AlwaysOn,
     [](CZelkoraView& v) { CDDSinkDlg::OpenFor(v, dynamic_cast<CMainFrame*>(AfxGetMainWnd())); }},
    {ID_CAPTURE_REGION, R::RegionMark, [](CZelkoraView& v) { CCaptureCommands::Capture(v, Capture::Region); }},
    {ID_CAPTURE_REGION_ZOOM, nullptr, [](CZelkoraView& v) { CCaptureCommands::Capture(v, Capture::RegionZoom); }},
    {ID_CAPTURE_WINDOW, R::WindowMark, [](CZelkoraView& v) { CCaptureCommands::Capture(v, Capture::Window); }},
    {ID_CAPTURE_WHOLE_SCREEN, nullptr, [](CZelkoraView& v) { CCaptureCommands::Capture(v, Capture::WholeScreen); }},
    {ID_CAPTURE_REPEAT_LAST, nullptr, [](CZelkoraView& v) { CCaptureCommands::Capture(v, Capture::RepeatLast); }},
    {ID_CAPTURE_TEXT_FROM_CONTROL, R::TextFromControl, [](CZelkoraView& v) { CCaptureCommands::ShowCapturedText(v); }},
    {ID_CAPTURE_MINIMIZE, R::MinimizeMark, [](CZelkoraView& v) { CCaptureCommands::ToggleMinimize(v); }},
    {ID_CAPTURE_NEW_DOCUMENT_SNAPSHOT, R::AlwaysOn, [](CZelkoraView& v) { CCaptureCommands::NewDocumentSnapshot(v); }},
    {ID_CAPTURE_QUICK_CROP, R::CaptureEditing, [](CZelkoraView& v) { CCaptureCommands::QuickCrop(v); }},
    {ID_CAPTURE_QUICK_NOTE, R::QuickNote, [](CZelkoraView& v) { CCaptureCommands::QuickNote(v); }},
    {ID_CAPTURE_HISTORY, R::History, [](CZelkoraView& v) { CCaptureCommands::ToggleHistory(v); }},
    {ID_EXTRAS_PLUGIN_FIRST, R::CaptureEditing,
     [](CZelkoraView& v) { CCaptureCommands::RunExtrasPlugin(v, L"Negative.xtr"); }},
    {ID_EXTRAS_PLUGIN_SECOND, R::CaptureEditing,
     [](CZelkoraView& v) { CCaptureCommands::RunExtrasPlugin(v, L"TornEdges.xtr"); }},
};

} // namespace

// Returns a pointer into the constant table, so it stays valid while the program runs and the
// caller must not delete it. The row also gives access to the command's rule without running
// anything. That rule may be null, as for ID_EDIT_COPY or ID_FILE_IMPORT, so a caller has two
// separate things to test: whether a row was found, and whether it names a rule.
const CanvasCommandRow* CCanvasCommands::Find(UINT id)
{
    // The search runs from the top and stops at the first match, so the order of rows has no
    // effect while ids are unique; if an id were listed twice, the later row would never be
    // reached. The loop variable has to be a reference: with a copy, the address returned below
    // would point at a local that is gone after the return. A new command needs just one more row,
    // because the range-based loop takes its length from the array.
    for (const CanvasCommandRow& row : kCommands)
        if (row.id == id)
            return &row;
    // Null means that the id has no row here. It is an ordinary result and not an error: any id
    // may be passed in, including one that belongs to another part of the program.
    return nullptr;
}

// Runs the command for an id and tells whether the table knew it. The view is passed by reference
// and goes straight to the row's function, which may change it and its document. The work is done
// before this returns, so a command that opens a modal dialog holds the caller until that dialog
// closes.
bool CCanvasCommands::Run(CZelkoraView& view, UINT id)
{
    // Uses the same lookup that is open to callers, so the row whose rule describes an item is
    // also the row that runs for its id.
    const CanvasCommandRow* row = Find(id);
    // An unknown id leaves the view untouched, and the false result lets the caller offer the id
    // elsewhere.
    if (row == nullptr)
        return false;
    // The row's rule is not consulted at this point: the function runs even if the rule would
    // close the item, as AlwaysOff does for ID_OBJECT_TRACE. Several rows reach one function with
    // different constants: rotate left passes 90 and rotate right -90, and Sharpen gets -10, 10 or
    // 20. Where the rule carries a number too, it must agree with the one in the function, or the
    // mark would show on the wrong item: AntiAlias<6> stands beside SetAntiAlias(v, 6), and
    // SubpictureEdit<2> beside EditSubpicture(v, 2).
    row->run(view);
    // True says that a row was found and its function returned, not that anything changed. The
    // rows with an empty body, such as ID_EDIT_CUT and ID_OBJECT_COLOR_LIBRARY, also end here, so
    // their ids count as handled although the drawing stays the same. Removing such a row would
    // make Run answer false for its id.
    return true;
}
