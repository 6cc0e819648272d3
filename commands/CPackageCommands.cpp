/*
 * Passes the selected objects to the document, which does the package work, then selects the
 * result and repaints. Create and Unpack clear the view's object pointers before the document
 * moves objects about, so whatever they still need is held in locals first. A document call that
 * reports failure ends the command without a repaint.
 */
#include "commands/CPackageCommands.h"

#include "app/CZelkoraApp.h"
#include "document/CPackageRDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "view/CZelkoraView.h"

namespace {

// Objects are about to leave the document: the view may keep no pointer to them.
void ForgetSelection(CZelkoraView& view)
{
    view.m_activeObject = nullptr;
    view.ClearMultiSelection();
    view.m_lastActiveDrawn = nullptr;
}

// The colour last picked, which a package without its own background takes.
COLORREF CurrentColor()
{
    const CZelkoraApp* app = GetZelkoraApp();
    // Without an application object the colour is 0, which is black.
    return app != nullptr ? app->m_currentColor : 0;
}

} // namespace

void CPackageCommands::Create(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || (view.m_activeObject == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    CDrawObject* selected = view.m_activeObject;
    CDrawObjectList selection;
    // The active object takes precedence, and the list is filled only when there is none. The copy
    // must be made before ForgetSelection, which empties the view's own list.
    if (selected == nullptr)
        selection.AddTail(&view.m_multiSelection);
    ForgetSelection(view);
    CDrawObject* package = document->CreatePackage(selected, selection);
    if (package == nullptr) {
        // Nothing was packed, so the selection goes back in the form it had, single or multiple.
        if (selected != nullptr)
            view.SetSelection(selected);
        else
            view.SetMultiSelection(selection);
        return;
    }
    if (!view.m_lensesOff)
        document->RefreshXRayObjects();
    document->UpdateGroupBounds();
    view.SetSelection(package);
    view.InvalidateCanvas();
}

void CPackageCommands::Unpack(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    CDrawObject* package = view.m_activeObject;
    if (document == nullptr || package == nullptr || !package->IsPackage() || !view.IsInDocument(package))
        return;
    ForgetSelection(view);
    CDrawObjectList members;
    if (!document->UnpackPackage(package, members))
        return;
    if (!view.m_lensesOff)
        document->RefreshXRayObjects();
    // A lone member becomes the active object. Several become the multi-selection with the active
    // object set to null, because Create and Compact look at the active object first and would
    // otherwise ignore the list.
    if (members.GetCount() == 1) {
        view.SetSelection(members.GetHead());
    } else {
        view.SetSelection(nullptr);
        view.SetMultiSelection(members);
        view.OnSelectionChanged();
    }
    view.InvalidateCanvas();
}

void CPackageCommands::Reload(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    CDrawObject* package = view.m_activeObject;
    if (document == nullptr || package == nullptr || !package->IsPackage())
        return;
    CPackageRDlg dialog(view.m_hWnd != nullptr ? &view : nullptr);
    dialog.m_resetAll = TRUE;
    // Messages are still handled while the dialog is up, so the package is looked up in the
    // document again before it is used. Options outside 0 to 2 are refused.
    if (dialog.DoModal() != IDOK || dialog.m_option < 0 || dialog.m_option > 2 || !view.IsInDocument(package))
        return;
    CRect clones;
    if (!document->ReloadPackage(package, dialog.m_option, dialog.m_resetAll, CurrentColor(), clones))
        return;
    view.SetSelection(package);
    view.InvalidateCanvas();
}

void CPackageCommands::Clone(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || view.m_activeObject == nullptr)
        return;
    CDrawObject* clone = document->ClonePackage(view.m_activeObject);
    // No package test is made here: a null clone is how the document declines, and the selection
    // then stays as it was.
    if (clone == nullptr)
        return;
    view.SetSelection(clone);
    view.InvalidateCanvas();
}

void CPackageCommands::Compact(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    CDrawObject* active = view.m_activeObject;
    if (document == nullptr || (active == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    // An active object that is not a package stops the command. A null one passes, and the
    // document then works from the multi-selection.
    if (active != nullptr && !active->IsPackage())
        return;
    if (document->CompactPackages(active, view.m_multiSelection)) {
        // The document takes the step for a selection, not for one package.
        view.SaveCommandCheckpoint();
        view.InvalidateCanvas();
    }
}
