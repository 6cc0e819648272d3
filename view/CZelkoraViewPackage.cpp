#include "view/CZelkoraView.h"

#include "document/CPackageRDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

// Edit Inside: the package editor's document does the work; the view hands
// it the selection and itself as the parent.
void CZelkoraView::OnEditInside()
{
    CZelkoraDoc* document = GetDocument();
    if (document != nullptr && m_activeObject != nullptr)
        document->EditPackageInside(this, m_activeObject);
}

// ------------------------------------------------------------ animation groups

void CZelkoraView::CreatePackage()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || (m_activeObject == nullptr && m_multiSelection.IsEmpty()))
        return;
    CDrawObject* selected = m_activeObject;
    CDrawObjectList selection;
    if (selected == nullptr)
        selection.AddTail(&m_multiSelection);
    // The members leave the document: no pointer to them may stay here.
    m_activeObject = nullptr;
    ClearMultiSelection();
    m_lastActiveDrawn = nullptr;
    CDrawObject* package = document->CreatePackage(selected, selection);
    if (package == nullptr) {
        if (selected != nullptr)
            SetSelection(selected);
        else
            SetMultiSelection(selection);
        return;
    }
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    document->UpdateGroupBounds();
    SetSelection(package);
    InvalidateCanvas();
}

void CZelkoraView::UnpackPackage()
{
    CZelkoraDoc* document = GetDocument();
    CDrawObject* package = m_activeObject;
    if (document == nullptr || package == nullptr || !package->IsPackage() || !IsInDocument(package))
        return;
    m_activeObject = nullptr;
    ClearMultiSelection();
    m_lastActiveDrawn = nullptr;
    CDrawObjectList members;
    if (!document->UnpackPackage(package, members))
        return;
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    if (members.GetCount() == 1) {
        SetSelection(members.GetHead());
    } else {
        SetSelection(nullptr);
        SetMultiSelection(members);
        OnSelectionChanged();
    }
    InvalidateCanvas();
}

void CZelkoraView::ReloadPackage()
{
    CZelkoraDoc* document = GetDocument();
    CDrawObject* package = m_activeObject;
    if (document == nullptr || package == nullptr || !package->IsPackage())
        return;
    CPackageRDlg dialog(m_hWnd != nullptr ? this : nullptr);
    dialog.m_resetAll = TRUE;
    if (dialog.DoModal() != IDOK || dialog.m_option < 0 || dialog.m_option > 2 || !IsInDocument(package))
        return;
    CRect clones;
    if (!document->ReloadPackage(package, dialog.m_option, dialog.m_resetAll, CViewHost::Current().GetCurrentColor(),
                                 clones))
        return;
    SetSelection(package);
    InvalidateCanvas();
}

void CZelkoraView::ClonePackage()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || m_activeObject == nullptr)
        return;
    CDrawObject* clone = document->ClonePackage(m_activeObject);
    if (clone == nullptr)
        return;
    SetSelection(clone);
    InvalidateCanvas();
}

void CZelkoraView::CompactPackages()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || (m_activeObject == nullptr && m_multiSelection.IsEmpty()))
        return;
    if (m_activeObject != nullptr && !m_activeObject->IsPackage())
        return;
    if (document->CompactPackages(m_activeObject, m_multiSelection))
        InvalidateCanvas();
}
