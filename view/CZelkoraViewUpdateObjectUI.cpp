#include "view/CZelkoraView.h"

#include <algorithm>
#include <iterator>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

// The families of object commands: each rule is an enable only, read from
// the active object (A), the multi-selection (N) and the liquify window (L).

namespace {

// Commands of the view's menus and tool bars whose handlers have not landed
// yet; they stay disabled so that no enabled item does nothing. Sorted. The
// later command issues empty it as their handlers land.
const UINT kPendingCommands[] = {
    32788, 32790, 32791, 32794, 32813, 32814, 32817, 32826, 32827, 32829, 32830,
    32831, 32832, 32833, 32834, 32835, 32836, 32837, 32838, 32840, 32841, 32842, 32843,
    32844, 32848, 32849, 32853, 32856, 32857, 32858, 32859, 32860, 32861, 32862, 32867,
    32869, 32872, 32874, 32875, 32876, 32881, 32882, 32883, 32884, 32885, 32887, 32888,
    32889, 32890, 32891, 32892, 32893, 32894, 32895, 32897, 32900, 32901, 32902, 32903,
    32907, 32911, 32913, 32914, 32917, 32918, 32919, 32920, 32921, 32924, 32925, 32932,
    32933, 32940, 32941, 32942, 32943, 32948, 32949, 32950, 32951, 32954, 32956, 32957,
    32962, 32965, 32967, 32968, 32972, 32973, 32974, 32976, 32985, 32989, 32991, 32992,
    32993, 32996, 32999, 33002, 33003, 33004, 33005, 33007, 33008, 33010, 33017, 33019,
    33029, 33030, 33034, 33035, 33036, 33037, 33038, 33039, 33040, 33041, 33042, 33043,
    33044, 33046, 33052, 33053, 33054, 33055, 33056, 33058, 33060, 33061, 33062, 33063,
    33064, 33065, 33082, 33085, 33128, 33129, 33132, 33133, 33134, 33135, 33136, 33138,
    33139, 33140, 33141, 33143, 33144, 33146, 33154, 33155, 33158, 33159, 33169, 33170,
    33171, 33172, 33173, 33174, 33175, 33180, 33181, 33184, 33186, 33188, 33189, 33195,
    33196, 33198, 33200, 33202, 33204, 33206, 33207, 33208, 33209, 33219, 33225, 33226,
    33229, 33264, 33271, 33304, 33312, 33317, 33319, 33320, 33321, 33322, 33323, 33324,
    33325, 33326, 33327, 33328, 33329, 33331, 33356, 33372, 33377, 33385, 57607, 57609,
    57637,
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
    EnableCommand(pCmdUI, m_toolMode != 24 && (m_activeObject != nullptr || m_multiSelection.GetCount() >= 1));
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
    EnableCommand(pCmdUI,
                  m_activeObject != nullptr && m_activeObject->IsBitmap() && !m_activeObject->SyncBitmapSize());
}

void CZelkoraView::OnUpdateOpenShape(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && !m_activeObject->IsClosedShape());
}

void CZelkoraView::OnUpdateAddOutline(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI,
                  object != nullptr && (object->IsPolynome() || object->IsBezier() || object->IsTextPath()));
}

void CZelkoraView::OnUpdateSingleShape(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    EnableCommand(pCmdUI,
                  object != nullptr && !object->IsTextPath() && (object->IsBezier() || object->IsPolynome()));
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
    EnableCommand(pCmdUI, m_multiSelection.GetCount() >= 1 ||
                              (m_activeObject != nullptr && !m_activeObject->IsPackage()));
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
