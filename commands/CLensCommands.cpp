/*
 * Changes what the active object is (a lens, a sub-picture or a button) and sets the document and
 * view switches that go with it. The commands that edit an object act on the view's m_activeObject
 * and do nothing without a document or an active object. Lens changes and ShowAllObjects take
 * their checkpoint through CCanvasCommand, while the button commands go through the view's
 * SetObjectButtonMode and then bring up the button pane.
 */
#include "commands/CLensCommands.h"

#include "commands/CCanvasCommand.h"
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

// The name given to the object's KindName; a kind without a case of its own is called "Lens".
const wchar_t* LensName(int kind)
{
    switch (kind) {
    case EFF_LENSFLARE:
        return L"Flare";
    case EFF_SPARKLE:
        return L"Rays";
    case EFF_RIPPLE:
        return L"Ripple";
    default:
        return L"Lens";
    }
}

} // namespace

void CLensCommands::ChangeToLens(CZelkoraView& view, int kind)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr)
        return;
    // A lens draws what lies under it: it keeps no picture of its own.
    object->DropType = kind;
    object->Image.MakeEmpty();
    object->BitmapWidth = 0;
    object->BitmapHeight = 0;
    object->DropOffset = 9;
    // The width is held twice, as a double and as an integer, and both are set so that they agree.
    object->DropWidthExact = 2.0;
    object->DropWidth = 2;
    object->DropIntensity = 255;
    object->DropAngle = 45;
    object->KindName = LensName(kind);
    command.Checkpoint();
    object->Render(0, nullptr, 0);
    command.RefreshAnimationGroups();
    view.Invalidate(FALSE);
}

void CLensCommands::CopyToSubpicture(CZelkoraView& view, int index)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    CDrawObject* active = view.m_activeObject;
    if (document == nullptr || active == nullptr)
        return;
    // Set ahead of the branch, so the document is editing this sub-picture whether the object is
    // renumbered or copied.
    document->SubpictureEdit = index;
    if (active->IsSubPicture()) {
        // Already a sub-picture object: it only changes its number.
        active->MarkSubPicture(index);
        active->Render(0, nullptr, 0);
        view.SetSelection(active);
        return;
    }
    // The active object stays as it is; the copy becomes the sub-picture and the new selection.
    CDrawObject* copy = document->InsertNewObject();
    copy->CopyFrom(*active);
    // CopyFrom may bring over the source's button flags, so they are cleared before the copy is
    // marked as a sub-picture.
    copy->SetButtonMode(0, 0, 0, 0);
    copy->MarkSubPicture(index);
    copy->Render(0, nullptr, 0);
    view.SetSelection(copy);
    view.RefreshObject(copy);
}

void CLensCommands::EditSubpicture(CZelkoraView& view, int index)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    view.SetSelection(nullptr);
    document->SubpictureEdit = index;
}

void CLensCommands::ToggleShowSubpictures(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    document->ShowSubpictures = document->ShowSubpictures ? 0 : 1;
    // Once sub-pictures are hidden, none may stay selected, and editing goes back to 0, the normal
    // picture.
    if (!document->ShowSubpictures) {
        if (view.m_activeObject != nullptr && view.m_activeObject->IsSubPicture())
            view.SetSelection(nullptr);
        document->SubpictureEdit = 0;
    }
    view.InvalidateCanvas();
}

void CLensCommands::SingleFrameButton(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (view.GetDocument() == nullptr || object == nullptr)
        return;
    // This command is a toggle: on a single-frame button it clears the flags and returns without
    // opening the pane. A multi-frame button keeps its flags and only gets the pane; any other
    // object is made a single-frame button first.
    if (object->IsSingleFrameButton()) {
        view.SetObjectButtonMode(0, object, 0, 0, 0);
        return;
    }
    if (!object->IsMultiFrameButton())
        view.SetObjectButtonMode(0, object, 1, 1, 1);
    CDocumentHost::Current().ShowButtonObjectPane();
}

void CLensCommands::MultiFrameButton(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (view.GetDocument() == nullptr || object == nullptr)
        return;
    // There is no switching off here. An object that is already either kind of button keeps its
    // flags, and only the pane is shown.
    if (!object->IsSingleFrameButton() && !object->IsMultiFrameButton())
        view.SetObjectButtonMode(0, object, 1, 0, 0);
    CDocumentHost::Current().ShowButtonObjectPane();
}

void CLensCommands::ShowAllObjects(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr)
        return;
    document->ShowAllObjects();
    view.Invalidate(FALSE);
    command.Checkpoint();
}

void CLensCommands::ToggleColorWheel(CZelkoraView& view)
{
    view.ShowColorWheel(view.m_colorWheelShown == 0);
}
