#include "commands/CCanvasCommands.h"

#include "commands/CAdvancedProperties.h"
#include "commands/CArrangeCommands.h"
#include "commands/CObjectLibraryCommands.h"
#include "commands/CClipboardCommands.h"
#include "commands/CStyleCommands.h"
#include "platform/classlib/AfxIds.h"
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
    // ---- clipboard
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
    // ---- end of clipboard
    // ---- style library
    {ID_OBJECT_ADD_TO_STYLES, [](CZelkoraView& v, UINT) { CStyleCommands::AddToStyles(v); }},
    {ID_OBJECT_REPLACE_STYLE, [](CZelkoraView& v, UINT) { CStyleCommands::ReplaceStyle(v); }},
    {ID_OBJECT_DELETE_STYLE, [](CZelkoraView& v, UINT) { CStyleCommands::DeleteStyle(v); }},
    {ID_OBJECT_REINSTALL_FACTORY_STYLES, [](CZelkoraView& v, UINT) { CStyleCommands::ReinstallFactoryStyles(v); }},
    {ID_OBJECT_INSERT_AFTER_STYLES, [](CZelkoraView& v, UINT) { CStyleCommands::InsertAfterStyles(v); }},
    // ---- end of style library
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
