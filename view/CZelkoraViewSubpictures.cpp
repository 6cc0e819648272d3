/*
 * Selects an object only if the document holds it, shows one subpicture index on all objects, and
 * changes an object's button mode with the repaint and checkpoint that go with it.
 */
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

void CZelkoraView::SelectIfPresent(CDrawObject* object)
{
    if (object != nullptr && IsInDocument(object)) {
        m_keepNewSelection = TRUE;
        SetSelection(object);
    } else {
        SetSelection(nullptr);
    }
}

void CZelkoraView::ShowSubpictureAll(int index)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    document->StoreAllSubpictures();
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;)
        document->Objects.GetNext(pos)->ShowSubpicture(index);
    InvalidateCanvas();
}

void CZelkoraView::SetObjectButtonMode(int look, CDrawObject* object, int state1, int state2, int single)
{
    if (object == nullptr)
        return;
    // The extent is taken before and after the change, so the repaint covers both what the old
    // look occupied and what the new one needs.
    CRect area = object->AddShadowExtent(object->GetUpdateRect());
    object->SetButtonMode(look, state1, state2, single);
    const CRect after = object->AddShadowExtent(object->GetUpdateRect());
    area.UnionRect(&area, &after);
    InvalidateCanvasRect(area);
    SaveCommandCheckpoint();
    OnSelectionChanged();
}
