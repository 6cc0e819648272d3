#include "commands/CCanvasCommands.h"

#include "app/CMainFrame.h"
#include "commands/CAdvancedProperties.h"
#include "commands/CArrangeCommands.h"
#include "commands/CBooleanCommands.h"
#include "commands/CColorTraceCommands.h"
#include "commands/CBitmapCommands.h"
#include "commands/CBlueprintCommands.h"
#include "commands/CCaptureCommands.h"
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
#include "view/CZelkoraView.h"

namespace {

using Edge = CArrangeCommands::Edge;
using AnchorAction = CArrangeCommands::AnchorAction;

struct CommandRow
{
    UINT id;
    void (*run)(CZelkoraView& view, UINT id);
};

const CommandRow kCommands[] = {
    {ID_OBJECT_BRING_TO_FRONT, CArrangeCommands::Arrange},
    {ID_OBJECT_BRING_FORWARD, CArrangeCommands::Arrange},
    {ID_OBJECT_SEND_BACKWARD, CArrangeCommands::Arrange},
    {ID_OBJECT_SEND_TO_BACK, CArrangeCommands::Arrange},
    {ID_OBJECT_CENTER_ON_PAGE, [](CZelkoraView& v, UINT) { CArrangeCommands::CenterOnPage(v); }},
    {ID_OBJECT_ALIGN_LEFT, [](CZelkoraView& v, UINT) { CArrangeCommands::Align(v, Edge::Left); }},
    {ID_OBJECT_ALIGN_RIGHT, [](CZelkoraView& v, UINT) { CArrangeCommands::Align(v, Edge::Right); }},
    {ID_OBJECT_ALIGN_TOP, [](CZelkoraView& v, UINT) { CArrangeCommands::Align(v, Edge::Top); }},
    {ID_OBJECT_ALIGN_BOTTOM, [](CZelkoraView& v, UINT) { CArrangeCommands::Align(v, Edge::Bottom); }},
    {ID_OBJECT_ALIGN_CENTER, [](CZelkoraView& v, UINT) { CArrangeCommands::Align(v, Edge::Center); }},
    {ID_OBJECT_FLIP_HORIZONTAL, [](CZelkoraView& v, UINT) { CArrangeCommands::Flip(v, false); }},
    {ID_OBJECT_FLIP_VERTICAL, [](CZelkoraView& v, UINT) { CArrangeCommands::Flip(v, true); }},
    {ID_OBJECT_ROTATE_LEFT, [](CZelkoraView& v, UINT) { CArrangeCommands::RotateQuarter(v, 90); }},
    {ID_OBJECT_ROTATE_RIGHT, [](CZelkoraView& v, UINT) { CArrangeCommands::RotateQuarter(v, -90); }},
    {ID_OBJECT_SET_ANCHOR, [](CZelkoraView& v, UINT) { CArrangeCommands::Anchor(v, AnchorAction::Set); }},
    {ID_OBJECT_MOVE_TO_ANCHOR, [](CZelkoraView& v, UINT) { CArrangeCommands::Anchor(v, AnchorAction::MoveTo); }},
    {ID_OBJECT_CLEAR_ANCHOR, [](CZelkoraView& v, UINT) { CArrangeCommands::Anchor(v, AnchorAction::Clear); }},
    {ID_OBJECT_GROUP, [](CZelkoraView& v, UINT) { CArrangeCommands::Group(v); }},
    {ID_OBJECT_UNGROUP, [](CZelkoraView& v, UINT) { CArrangeCommands::Ungroup(v); }},
    {ID_OBJECT_LOCK, [](CZelkoraView& v, UINT) { CArrangeCommands::LockObject(v); }},
    // Animation groups (packages).
    {ID_OBJECT_CREATE_ANIMATION_GROUP, [](CZelkoraView& v, UINT) { CPackageCommands::Create(v); }},
    {ID_OBJECT_UNPACK_ANIMATION_GROUP, [](CZelkoraView& v, UINT) { CPackageCommands::Unpack(v); }},
    {ID_OBJECT_RELOAD_ANIMATION_GROUP, [](CZelkoraView& v, UINT) { CPackageCommands::Reload(v); }},
    {ID_OBJECT_CLONE_PACKAGE, [](CZelkoraView& v, UINT) { CPackageCommands::Clone(v); }},
    {ID_OBJECT_COMPACT_PACKAGE, [](CZelkoraView& v, UINT) { CPackageCommands::Compact(v); }},
    {ID_OBJECT_HIDE_BEFORE_SELECTED, [](CZelkoraView& v, UINT) { CArrangeCommands::HideObjectsInFront(v); }},
    {ID_TOOL_PLACE_INSIDE, [](CZelkoraView& v, UINT) { CArrangeCommands::PlaceInside(v); }},
    {ID_OBJECT_EDIT_TRANSPARENCY, [](CZelkoraView& v, UINT) { CArrangeCommands::EditTransparency(v); }},
    {ID_EDIT_SNAP_TO_GRID, [](CZelkoraView& v, UINT) { CArrangeCommands::ToggleSnapToGrid(v); }},
    // The colour library button of the palette: nothing to do on the canvas.
    {ID_OBJECT_COLOR_LIBRARY, [](CZelkoraView&, UINT) {}},
    // The object library and Advanced Properties.
    {ID_OBJECT_ADD_TO_LIBRARY, [](CZelkoraView& v, UINT) { CObjectLibraryCommands::AddToLibrary(v); }},
    {ID_OBJECT_REPLACE_IN_LIBRARY, [](CZelkoraView& v, UINT) { CObjectLibraryCommands::Replace(v); }},
    {ID_OBJECT_DELETE_FROM_LIBRARY, [](CZelkoraView& v, UINT) { CObjectLibraryCommands::DeleteFromLibrary(v); }},
    {ID_OBJECT_REINSTALL_FACTORY_OBJECTS, [](CZelkoraView& v, UINT) { CObjectLibraryCommands::ReinstallFactory(v); }},
    {ID_OBJECT_INSERT_AFTER_OBJECTS, [](CZelkoraView& v, UINT) { CObjectLibraryCommands::InsertAfterObjects(v); }},
    // Reaches the library page and changes nothing.
    {ID_OBJECT_REWRITE_OBJECTS, [](CZelkoraView&, UINT) {}},
    {ID_OBJECT_ADVANCED_PROPERTIES, [](CZelkoraView& v, UINT) { CAdvancedProperties::RunForView(v); }},
    {ID_EDIT_COPY, [](CZelkoraView& v, UINT) { CClipboardCommands::Copy(v); }},
    {ID_EDIT_COPY_AS_BITMAP, [](CZelkoraView& v, UINT) { CClipboardCommands::CopyAsBitmap(v); }},
    {ID_EDIT_COPY_DIB32, [](CZelkoraView& v, UINT) { CClipboardCommands::CopyDib32(v); }},
    {ID_EDIT_COPY_PNG32, [](CZelkoraView& v, UINT) { CClipboardCommands::CopyPng32(v); }},
    {ID_EDIT_COPY_FILE_HANDLE, [](CZelkoraView& v, UINT) { CClipboardCommands::CopyFileHandle(v); }},
    {ID_EDIT_COPY_VECTOR, [](CZelkoraView& v, UINT) { CClipboardCommands::CopyVector(v); }},
    // Cut leaves the drawing as it is.
    {ID_EDIT_CUT, [](CZelkoraView&, UINT) {}},
    {ID_EDIT_PASTE, [](CZelkoraView& v, UINT) { CClipboardCommands::Paste(v); }},
    {ID_EDIT_PASTE_AS_BITMAP, [](CZelkoraView& v, UINT) { CClipboardCommands::PasteAsBitmap(v); }},
    {ID_OBJECT_PASTE_ATTRIBUTES, [](CZelkoraView& v, UINT) { CClipboardCommands::PasteAttributes(v); }},
    {ID_OBJECT_PASTE_INSIDE, [](CZelkoraView& v, UINT) { CClipboardCommands::PasteInside(v); }},
    {ID_OBJECT_DUPLICATE, [](CZelkoraView& v, UINT) { CClipboardCommands::Duplicate(v); }},
    {ID_EDIT_SELECT_ALL_OBJECTS, [](CZelkoraView& v, UINT) { CClipboardCommands::SelectAll(v); }},
    {ID_OBJECT_UNION,
     [](CZelkoraView& v, UINT) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartUnion); }},
    {ID_OBJECT_INTERSECT,
     [](CZelkoraView& v, UINT) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartIntersect); }},
    {ID_OBJECT_SUBTRACT,
     [](CZelkoraView& v, UINT) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartSubtract); }},
    {ID_OBJECT_XOR, [](CZelkoraView& v, UINT) { CBooleanCommands::CombineSelection(v, CBooleanCommands::PartXor); }},
    {ID_OBJECT_ALL_UNION, [](CZelkoraView& v, UINT) { CBooleanCommands::CombineSelection(v, 1); }},
    {ID_OBJECT_ALL_XOR, [](CZelkoraView& v, UINT) { CBooleanCommands::CombineSelection(v, 0); }},
    {ID_OBJECT_MODE_UNION, [](CZelkoraView& v, UINT) { CBooleanCommands::SetCombineMode(v, 1); }},
    {ID_OBJECT_MODE_XOR, [](CZelkoraView& v, UINT) { CBooleanCommands::SetCombineMode(v, 0); }},
    {ID_OBJECT_MODE_ORIGINAL, [](CZelkoraView& v, UINT) { CBooleanCommands::SetCombineMode(v, 2); }},
    {ID_POLY_CREATE_SINGLE_SHAPE, [](CZelkoraView& v, UINT) { CBooleanCommands::CreateSingleShape(v); }},
    {ID_OBJECT_UNCOMBINE, [](CZelkoraView& v, UINT) { CBooleanCommands::Uncombine(v); }},
    {ID_POLY_BREAK_APART, [](CZelkoraView& v, UINT) { CBooleanCommands::BreakApart(v); }},
    {ID_POLY_SEPARATE, [](CZelkoraView& v, UINT) { CBooleanCommands::SeparatePolynome(v); }},
    {ID_NODE_BREAK_APART, [](CZelkoraView& v, UINT) { CBooleanCommands::BreakAtNode(v); }},
    {ID_POLY_BREAK_PATH, [](CZelkoraView& v, UINT) { CBooleanCommands::BreakPath(v); }},
    {ID_POLY_CLOSE_PATH, [](CZelkoraView& v, UINT) { CBooleanCommands::ClosePath(v); }},
    {ID_OBJECT_COMBINE_SIMPLIFY, [](CZelkoraView& v, UINT) { CBooleanCommands::CombineAndSimplify(v); }},
    {ID_OBJECT_SIMPLIFY, [](CZelkoraView& v, UINT) { CBooleanCommands::Simplify(v); }},
    {ID_POLY_INFLATE, [](CZelkoraView& v, UINT) { CBooleanCommands::Inflate(v); }},
    {ID_POLY_SHRINK, [](CZelkoraView& v, UINT) { CBooleanCommands::Shrink(v); }},
    {ID_POLY_CUT_WITH_TOP, [](CZelkoraView& v, UINT) { CBooleanCommands::CutWithTopObject(v); }},
    {ID_POLY_INCREASE_COUNT, [](CZelkoraView& v, UINT) { CBooleanCommands::IncreasePolyCount(v); }},
    {ID_OBJECT_CONVERT_BITMAP, [](CZelkoraView& v, UINT) { CConvertCommands::ConvertToBitmap(v); }},
    {ID_OBJECT_TO_BITMAP_BUTTON, [](CZelkoraView& v, UINT) { CConvertCommands::AskConvertToBitmap(v); }},
    {ID_OBJECT_TO_POLYNOME_BUTTON, [](CZelkoraView& v, UINT) { CConvertCommands::ToPolynome(v); }},
    {ID_OBJECT_CONVERT_POLYNOME, [](CZelkoraView& v, UINT) { CConvertCommands::ConvertToPolynome(v); }},
    {ID_OBJECT_TEXT_TO_POLYNOME, [](CZelkoraView& v, UINT) { CConvertCommands::TextToPolynome(v); }},
    {ID_OBJECT_CONVERT_ENVELOPE, [](CZelkoraView& v, UINT) { CConvertCommands::ConvertToEnvelope(v); }},
    {ID_BITMAP_VECTORIZE, [](CZelkoraView& v, UINT) { CConvertCommands::Vectorize(v); }},
    {ID_OBJECT_STRETCH_OUTSIDE, CTextPathCommands::FitToPath},
    {ID_OBJECT_STRETCH_CENTER, CTextPathCommands::FitToPath},
    {ID_OBJECT_STRETCH_INSIDE, CTextPathCommands::FitToPath},
    {ID_OBJECT_REPEAT_OUTSIDE, CTextPathCommands::FitToPath},
    {ID_OBJECT_REPEAT_CENTER, CTextPathCommands::FitToPath},
    {ID_OBJECT_REPEAT_INSIDE, CTextPathCommands::FitToPath},
    {ID_OBJECT_TEXT_ON_PATH, [](CZelkoraView& v, UINT) { CTextPathCommands::TextFollowPath(v); }},
    {ID_OBJECT_EDIT_TEXT, [](CZelkoraView& v, UINT) { CTextPathCommands::EditText(v); }},
    {ID_OBJECT_RESET_TEXT_ENVELOPE, [](CZelkoraView& v, UINT) { CTextPathCommands::ResetTextEnvelope(v); }},
    {ID_OBJECT_IMPORT_FONT, [](CZelkoraView& v, UINT) { CTextPathCommands::ImportFont(v); }},
    {ID_BITMAP_REDUCE_COLORS, [](CZelkoraView& v, UINT) { CColorTraceCommands::ReduceColors(v); }},
    {ID_BITMAP_COLOR_TRACE, [](CZelkoraView& v, UINT) { CColorTraceCommands::ColorTrace(v); }},
    {ID_BITMAP_SEPARATE_COLORS, [](CZelkoraView& v, UINT) { CColorTraceCommands::SeparateToColors(v); }},
    // ---- bitmap adjustments, effects, masks and the bitmap object
    {ID_BITMAP_ENHANCE_PHOTO, CBitmapCommands::Tone},
    {ID_BITMAP_AUTO_LEVEL, CBitmapCommands::Tone},
    {ID_BITMAP_DESATURATE, CBitmapCommands::Tone},
    {ID_BITMAP_INVERT_COLORS, CBitmapCommands::Tone},
    {ID_BITMAP_INVERT_ALPHA, [](CZelkoraView& v, UINT) { CBitmapCommands::InvertAlpha(v); }},
    {ID_BITMAP_BRIGHTNESS, CBitmapCommands::LiveDialog},
    {ID_BITMAP_HUE_SATURATION, CBitmapCommands::LiveDialog},
    {ID_BITMAP_LEVELS, CBitmapCommands::LiveDialog},
    {ID_BITMAP_GAUSSIAN_BLUR, CBitmapCommands::LiveDialog},
    {ID_BITMAP_GAUSSIAN_SHARPEN, CBitmapCommands::LiveDialog},
    {ID_BITMAP_TWEAK, [](CZelkoraView& v, UINT) { CBitmapCommands::Tweak(v); }},
    {ID_BITMAP_KIVRANA, [](CZelkoraView& v, UINT) { CKivranaCommands::BitmapKivrana(v); }},
    {ID_OBJECT_SHAPE_KIVRANA, [](CZelkoraView& v, UINT) { CKivranaCommands::ShapeKivrana(v); }},
    {ID_BITMAP_POP_ART, [](CZelkoraView& v, UINT) { CBitmapCommands::PopArt(v); }},
    {ID_BITMAP_OIL_PAINTING, [](CZelkoraView& v, UINT) { CBitmapCommands::OilPainting(v); }},
    {ID_BITMAP_SOFT_BLUR, [](CZelkoraView& v, UINT) { CBitmapCommands::Sharpen(v, -10); }},
    {ID_BITMAP_SIMPLE_SHARPEN, [](CZelkoraView& v, UINT) { CBitmapCommands::Sharpen(v, 10); }},
    {ID_BITMAP_SHARPEN_MORE, [](CZelkoraView& v, UINT) { CBitmapCommands::Sharpen(v, 20); }},
    {ID_BITMAP_FROM_INTENSITY, [](CZelkoraView& v, UINT) { CBitmapCommands::FromIntensity(v); }},
    {ID_BITMAP_WHITE_TRANSPARENCY, [](CZelkoraView& v, UINT) { CBitmapCommands::WhiteTransparency(v); }},
    {ID_OBJECT_TRANSPARENCY_FROM_FACE, [](CZelkoraView& v, UINT) { CBitmapCommands::TransparencyFromFace(v); }},
    {ID_BITMAP_MASK_FROM_TOP, CBitmapCommands::PairMask},
    {ID_BITMAP_MASK_FROM_TOP_INVERTED, CBitmapCommands::PairMask},
    {ID_BITMAP_MASK_FROM_OBJECT, CBitmapCommands::PairMask},
    {ID_BITMAP_MASK_FROM_INVERTED, CBitmapCommands::PairMask},
    {ID_BITMAP_CROP_TO_OBJECT, [](CZelkoraView& v, UINT) { CBitmapCommands::CropToObject(v); }},
    {ID_BITMAP_APPLY_CHANGES, [](CZelkoraView& v, UINT) { CBitmapCommands::ApplyChanges(v, true); }},
    {ID_OBJECT_TRACE, [](CZelkoraView& v, UINT) { CBitmapCommands::ApplyChanges(v, false); }},
    {ID_BITMAP_RESET_TRANSFORM, [](CZelkoraView& v, UINT) { CBitmapCommands::ResetTransform(v); }},
    {ID_BITMAP_UPDATE_FROM_ORIGINAL, [](CZelkoraView& v, UINT) { CBitmapCommands::UpdateFromOriginal(v); }},
    {ID_OBJECT_CROP_PERMANENT, [](CZelkoraView& v, UINT) { CBitmapCommands::MakeCropPermanent(v); }},
    {ID_BITMAP_TRACE_SHAPE, [](CZelkoraView& v, UINT) { CBitmapCommands::TraceShape(v); }},
    {ID_BITMAP_MAKE_TEXTURE, [](CZelkoraView& v, UINT) { CBitmapCommands::MakeTexture(v); }},
    {ID_BITMAP_SHADOW_FROM_OBJECTS, [](CZelkoraView& v, UINT) { CBitmapCommands::ShadowFromObjects(v); }},
    {ID_BITMAP_FROM_OBJECTS, [](CZelkoraView& v, UINT) { CBitmapCommands::CreateFromObjects(v); }},
    {ID_OBJECT_ADD_TO_STYLES, [](CZelkoraView& v, UINT) { CStyleCommands::AddToStyles(v); }},
    {ID_OBJECT_REPLACE_STYLE, [](CZelkoraView& v, UINT) { CStyleCommands::ReplaceStyle(v); }},
    {ID_OBJECT_DELETE_STYLE, [](CZelkoraView& v, UINT) { CStyleCommands::DeleteStyle(v); }},
    {ID_OBJECT_REINSTALL_FACTORY_STYLES, [](CZelkoraView& v, UINT) { CStyleCommands::ReinstallFactoryStyles(v); }},
    {ID_OBJECT_INSERT_AFTER_STYLES, [](CZelkoraView& v, UINT) { CStyleCommands::InsertAfterStyles(v); }},
    {ID_LENS_MAGNIFIER,
     [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_CONCAVE, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_UPSIDE_DOWN,
     [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_RIPPLE, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_FISH_EYE, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_SPHERE, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_THICK_BORDER,
     [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_THICK_CENTER,
     [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_DEFOCUS, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_FLARE, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_LENS_RAYS, [](CZelkoraView& v, UINT id) { CLensCommands::ChangeToLens(v, CLensCommands::LensKindOf(id)); }},
    {ID_SUBPICTURE_COPY1, [](CZelkoraView& v, UINT) { CLensCommands::CopyToSubpicture(v, 1); }},
    {ID_SUBPICTURE_COPY2, [](CZelkoraView& v, UINT) { CLensCommands::CopyToSubpicture(v, 2); }},
    {ID_SUBPICTURE_COPY3, [](CZelkoraView& v, UINT) { CLensCommands::CopyToSubpicture(v, 3); }},
    {ID_SUBPICTURE_COPY4, [](CZelkoraView& v, UINT) { CLensCommands::CopyToSubpicture(v, 4); }},
    {ID_SUBPICTURE_NORMAL_EDIT, [](CZelkoraView& v, UINT) { CLensCommands::EditSubpicture(v, 0); }},
    {ID_SUBPICTURE_EDIT1, [](CZelkoraView& v, UINT) { CLensCommands::EditSubpicture(v, 1); }},
    {ID_SUBPICTURE_EDIT2, [](CZelkoraView& v, UINT) { CLensCommands::EditSubpicture(v, 2); }},
    {ID_SUBPICTURE_EDIT3, [](CZelkoraView& v, UINT) { CLensCommands::EditSubpicture(v, 3); }},
    {ID_SUBPICTURE_EDIT4, [](CZelkoraView& v, UINT) { CLensCommands::EditSubpicture(v, 4); }},
    {ID_SUBPICTURE_SHOW, [](CZelkoraView& v, UINT) { CLensCommands::ToggleShowSubpictures(v); }},
    {ID_OBJECT_SINGLE_FRAME_BUTTON, [](CZelkoraView& v, UINT) { CLensCommands::SingleFrameButton(v); }},
    {ID_OBJECT_MULTI_FRAME_BUTTON, [](CZelkoraView& v, UINT) { CLensCommands::MultiFrameButton(v); }},
    {ID_OBJECT_SHOW_ALL, [](CZelkoraView& v, UINT) { CLensCommands::ShowAllObjects(v); }},
    {ID_VIEW_COLOR_WHEEL, [](CZelkoraView& v, UINT) { CLensCommands::ToggleColorWheel(v); }},
    {ID_OBJECT_DECREASE_LINE_WIDTH, [](CZelkoraView& v, UINT) { CObjectStyleCommands::StepLineWidth(v, -1); }},
    {ID_OBJECT_INCREASE_LINE_WIDTH, [](CZelkoraView& v, UINT) { CObjectStyleCommands::StepLineWidth(v, 1); }},
    {ID_OBJECT_ANTIALIAS_HARD, [](CZelkoraView& v, UINT) { CObjectStyleCommands::SetAntiAlias(v, 1); }},
    {ID_OBJECT_ANTIALIAS, [](CZelkoraView& v, UINT) { CObjectStyleCommands::SetAntiAlias(v, 2); }},
    {ID_OBJECT_ANTIALIAS_SUPER, [](CZelkoraView& v, UINT) { CObjectStyleCommands::SetAntiAlias(v, 3); }},
    {ID_OBJECT_ANTIALIAS_EXTREME, [](CZelkoraView& v, UINT) { CObjectStyleCommands::SetAntiAlias(v, 6); }},
    {ID_POLY_ADD_OUTLINE, [](CZelkoraView& v, UINT) { CObjectStyleCommands::AddOutline(v); }},
    {ID_OBJECT_SNAPSHOT, [](CZelkoraView& v, UINT) { CObjectStyleCommands::SnapshotFromObject(v); }},
    {ID_TEXTURE_RESET_ALL, CObjectStyleCommands::ResetTexture},
    {ID_TEXTURE_RESET_SIZE, CObjectStyleCommands::ResetTexture},
    {ID_TEXTURE_RESET_ANGLE, CObjectStyleCommands::ResetTexture},
    {ID_TEXTURE_RESET_OFFSET, CObjectStyleCommands::ResetTexture},
    {ID_TEXTURE_RESET_PERSPECTIVE, CObjectStyleCommands::ResetTexture},
    {ID_OBJECT_RESET_BITMAP_ANGLE, [](CZelkoraView& v, UINT) { CObjectStyleCommands::ResetBitmapAngle(v); }},
    {ID_OBJECT_RESET_PERSPECTIVE, [](CZelkoraView& v, UINT) { CObjectStyleCommands::ResetPerspective(v); }},
    {ID_OBJECT_RESET_TRANSFORM, [](CZelkoraView& v, UINT) { CObjectStyleCommands::ResetTransformation(v); }},
    {ID_OBJECT_RESET_CROP, [](CZelkoraView& v, UINT) { CObjectStyleCommands::ResetCropSqueeze(v); }},
    {ID_OBJECT_REMOVE_BITMAP_LAYER, [](CZelkoraView& v, UINT) { CObjectStyleCommands::RemoveBitmapLayer(v); }},
    {ID_OBJECT_REMOVE_PAINT_LAYER, [](CZelkoraView& v, UINT) { CObjectStyleCommands::RemovePaintLayer(v); }},
    {ID_OBJECT_RESIZE_BITMAP_LAYER, [](CZelkoraView& v, UINT) { CObjectStyleCommands::ResizeBitmapLayer(v); }},
    {ID_OBJECT_RANDOM_TEXTURE, [](CZelkoraView& v, UINT) { CObjectStyleCommands::RandomTexture(v); }},
    {ID_BLUEPRINT_LOAD, [](CZelkoraView& v, UINT) { CBlueprintCommands::Load(v); }},
    {ID_BLUEPRINT_USE_BITMAP, [](CZelkoraView& v, UINT) { CBlueprintCommands::UseBitmapObject(v); }},
    {ID_BLUEPRINT_CENTER, [](CZelkoraView& v, UINT) { CBlueprintCommands::Center(v); }},
    {ID_BLUEPRINT_POSITION, [](CZelkoraView& v, UINT) { CBlueprintCommands::Position(v); }},
    {ID_BLUEPRINT_ONION_SKIN, [](CZelkoraView& v, UINT) { CBlueprintCommands::ToggleOnionSkin(v); }},
    {ID_BLUEPRINT_SHOW, [](CZelkoraView& v, UINT) { CBlueprintCommands::ToggleShow(v); }},
    {ID_BLUEPRINT_REMOVE, [](CZelkoraView& v, UINT) { CBlueprintCommands::Remove(v); }},
    {ID_BLUEPRINT_TO_OBJECT, [](CZelkoraView& v, UINT) { CBlueprintCommands::ConvertToObject(v); }},
    {ID_BLUEPRINT_RESIZE_CANVAS, [](CZelkoraView& v, UINT) { CBlueprintCommands::ResizeCanvas(v); }},
    {ID_OBJECT_TRIM_CANVAS, [](CZelkoraView& v, UINT) { CBlueprintCommands::TrimCanvas(v); }},
    {ID_OBJECT_TRIM_CANVAS_PADDING, [](CZelkoraView& v, UINT) { CBlueprintCommands::TrimCanvasWithPadding(v); }},
    {ID_OBJECT_CROP_CANVAS, [](CZelkoraView& v, UINT) { CBlueprintCommands::CropCanvas(v); }},
    {ID_VIEW_MATTE_BORDERS, [](CZelkoraView& v, UINT) { CBlueprintCommands::ToggleMatteBorders(v); }},
    {ID_OBJECT_CHANGE_COLOR, [](CZelkoraView& v, UINT) { CColorCommands::ChangeColor(v); }},
    {ID_OBJECT_SHIFT_GROUP_COLOR, [](CZelkoraView& v, UINT) { CColorCommands::ShiftColor(v); }},
    {ID_OBJECT_ADJUST_TRANSPARENCY, [](CZelkoraView& v, UINT) { CColorCommands::AdjustTransparency(v); }},
    {ID_OBJECT_COLOR_CORRECTION,
     [](CZelkoraView& v, UINT) { CColorCommands::EditColorCorrection(v, v.m_activeObject); }},
    {ID_OBJECT_ADD_SWATCH, [](CZelkoraView& v, UINT) { CColorCommands::AddColorSwatch(v); }},
    {ID_FILE_IMPORT, [](CZelkoraView& v, UINT) { CImportCommands::Import(v); }},
    {ID_FILE_IMPORT_SVG_PATHS, [](CZelkoraView& v, UINT) { CImportCommands::ImportSVGToPaths(v); }},
    {ID_OBJECT_ROTATE_DIALOG, [](CZelkoraView& v, UINT) { CRotateOutlineCommands::Rotate(v); }},
    {ID_OBJECT_CHANGE_OUTLINE, [](CZelkoraView& v, UINT) { CRotateOutlineCommands::ChangeOutline(v); }},
    {ID_VIEW_DRAG_DROP_TRAY,
     [](CZelkoraView& v, UINT) { CDDSinkDlg::OpenFor(v, dynamic_cast<CMainFrame*>(AfxGetMainWnd())); }},
    {ID_CAPTURE_REGION, CCaptureCommands::Capture},
    {ID_CAPTURE_REGION_ZOOM, CCaptureCommands::Capture},
    {ID_CAPTURE_WINDOW, CCaptureCommands::Capture},
    {ID_CAPTURE_WHOLE_SCREEN, CCaptureCommands::Capture},
    {ID_CAPTURE_REPEAT_LAST, CCaptureCommands::Capture},
    {ID_CAPTURE_TEXT_FROM_CONTROL, [](CZelkoraView& v, UINT) { CCaptureCommands::ShowCapturedText(v); }},
    {ID_CAPTURE_MINIMIZE, [](CZelkoraView& v, UINT) { CCaptureCommands::ToggleMinimize(v); }},
    {ID_CAPTURE_NEW_DOCUMENT_SNAPSHOT, [](CZelkoraView& v, UINT) { CCaptureCommands::NewDocumentSnapshot(v); }},
    {ID_CAPTURE_QUICK_CROP, [](CZelkoraView& v, UINT) { CCaptureCommands::QuickCrop(v); }},
    {ID_CAPTURE_QUICK_NOTE, [](CZelkoraView& v, UINT) { CCaptureCommands::QuickNote(v); }},
    {ID_CAPTURE_HISTORY, [](CZelkoraView& v, UINT) { CCaptureCommands::ToggleHistory(v); }},
    {ID_EXTRAS_PLUGIN_FIRST, CCaptureCommands::RunExtrasPlugin},
    {ID_EXTRAS_PLUGIN_SECOND, CCaptureCommands::RunExtrasPlugin},
};

const CommandRow* FindRow(UINT id)
{
    for (const CommandRow& row : kCommands)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

bool CCanvasCommands::Run(CZelkoraView& view, UINT id)
{
    const CommandRow* row = FindRow(id);
    if (row == nullptr)
        return false;
    row->run(view, id);
    return true;
}
