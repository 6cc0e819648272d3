#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <algorithm>
#include <iterator>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

// The families of object commands: each rule is an enable only, read from
// the active object (A), the multi-selection (N) and the liquify window (L).

namespace {

// Commands of the view's menus and tool bars that stay disabled whatever
// their rule says: two that never do anything here, and Override Changes,
// which has no effect. Sorted.
const UINT kPendingCommands[] = {
    ID_OBJECT_SHOW_ALL_ABOVE,
    ID_TOOL_PAINT_ON_EDGE,
    ID_OBJECT_OVERRIDE_CHANGES,
};

} // namespace

BOOL CZelkoraView::IsCommandPending(UINT id)
{
    return std::binary_search(std::begin(kPendingCommands), std::end(kPendingCommands), id);
}

// ------------------------------------------------------------ selection families

void CZelkoraView::OnUpdateNeedsActive(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr);
}

void CZelkoraView::OnUpdateNeedsSelection(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr || m_multiSelection.GetCount() > 0);
}

void CZelkoraView::OnUpdateNeedsMulti(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_multiSelection.GetCount() >= 1);
}

void CZelkoraView::OnUpdateNeedsSeveral(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_multiSelection.GetCount() > 1);
}

void CZelkoraView::OnUpdateRotateSelection(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI,
                  m_toolMode != ToolMode::Locked && (m_activeObject != nullptr || m_multiSelection.GetCount() >= 1));
}

void CZelkoraView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    // Delete also serves the liquify window and, in an animation, the
    // timeline's keyframes.
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, m_activeObject != nullptr || m_multiSelection.GetCount() > 0 || m_liquifyWnd != nullptr ||
                              (document != nullptr && document->AnimationMode != 0));
}

void CZelkoraView::OnUpdateUngroup(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_selectionGroup != nullptr);
}

void CZelkoraView::OnUpdateAlwaysOn(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, TRUE);
}

void CZelkoraView::OnUpdateAlwaysOff(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, FALSE);
}

void CZelkoraView::OnUpdateAllObjectsUnion(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_liquifyWnd == nullptr && m_multiSelection.GetCount() >= 1);
}

// ------------------------------------------------------------ kinds of the active object

void CZelkoraView::OnUpdateBitmapObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsBitmap());
}

void CZelkoraView::OnUpdateHasBitmap(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->HasBitmap());
}

void CZelkoraView::OnUpdateNoBitmap(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && !m_activeObject->HasBitmap());
}

void CZelkoraView::OnUpdateNotBitmapObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && !m_activeObject->IsBitmap());
}

void CZelkoraView::OnUpdatePackageObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsPackage());
}

void CZelkoraView::OnUpdateTextPathObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsTextPath());
}

void CZelkoraView::OnUpdateHasText(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->HasText());
}

void CZelkoraView::OnUpdatePathObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsPolynome());
}

void CZelkoraView::OnUpdateFBFObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsFBF());
}

void CZelkoraView::OnUpdatePaintLayer(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->HasPaintLayer());
}

void CZelkoraView::OnUpdateFromOriginal(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->HasOriginalSource());
}

void CZelkoraView::OnUpdateApplyBitmapChanges(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsBitmap() && !m_activeObject->SyncBitmapSize());
}

void CZelkoraView::OnUpdateOpenShape(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && !m_activeObject->IsClosedShape());
}

void CZelkoraView::OnUpdateAddOutline(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI, object != nullptr && (object->IsPolynome() || object->IsBezier() || object->IsTextPath()));
}

void CZelkoraView::OnUpdateSingleShape(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI, object != nullptr && !object->IsTextPath() && (object->IsBezier() || object->IsPolynome()));
}

void CZelkoraView::OnUpdateConvertToPolynome(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI, object != nullptr && (object->IsBezier() || object->IsTextPath() || object->IsBitmap()));
}

void CZelkoraView::OnUpdateConvertToPolynomeBar(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI, object != nullptr && (object->IsBezier() || object->IsTextPath()));
}

void CZelkoraView::OnUpdateConvertToBitmapBar(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI, object != nullptr && (!object->IsBitmap() || object->IsPackage()));
}

void CZelkoraView::OnUpdateConvertToBitmap(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    const BOOL convertible = object != nullptr && (!object->IsBitmap() || object->IsPackage());
    EnableCommand(pCmdUI, m_liquifyWnd == nullptr && (m_multiSelection.GetCount() > 0 || convertible));
}

void CZelkoraView::OnUpdateConvertToEnvelope(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && !m_activeObject->IsTextPath());
}

void CZelkoraView::OnUpdateResetPerspective(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && (m_activeObject->IsBitmap() || m_activeObject->IsPackage()));
}

void CZelkoraView::OnUpdateResetTransformation(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI, object != nullptr && ((object->IsBitmap() && !object->IsPackage()) || object->IsFBF()));
}

void CZelkoraView::OnUpdateResetBitmapAngle(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->GetBitmapAngle() != 0);
}

void CZelkoraView::OnUpdateUseBitmapObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->GetFillKind() == 3);
}

void CZelkoraView::OnUpdateEditInside(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && (m_activeObject->IsPackage() || m_activeObject->IsClone()));
}

void CZelkoraView::OnUpdateCompactPackage(CCmdUI* pCmdUI)
{
    if (m_activeObject != nullptr)
        EnableCommand(pCmdUI, m_activeObject->IsPackage());
    else
        EnableCommand(pCmdUI, m_multiSelection.GetCount() >= 1);
}

void CZelkoraView::OnUpdateCreateAnimationGroup(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI,
                  m_multiSelection.GetCount() >= 1 || (m_activeObject != nullptr && !m_activeObject->IsPackage()));
}

void CZelkoraView::OnUpdateRemoveBitmapLayer(CCmdUI* pCmdUI)
{
    if (m_liquifyWnd != nullptr)
        EnableCommand(pCmdUI, FALSE);
    else if (m_activeObject == nullptr)
        EnableCommand(pCmdUI, TRUE);
    else
        EnableCommand(pCmdUI, m_activeObject->GetFillKind() != 3 && m_activeObject->HasLayerImage());
}
