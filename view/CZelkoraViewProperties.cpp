// A finished change in the properties pane reaches the objects here: the
// pane writes its items, the view re-renders, takes the undo snapshot,
// repaints and records the lane the page animates.
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"
#include "view/CPropertiesPaneHost.h"

namespace {

// The pen and fill style pages.
bool IsPaintStylePage(int page)
{
    return page == 8 || page == 9;
}

// The lane a page's values animate in, -1 for none.
int LaneOfPage(int page)
{
    switch (page) {
    case 4:
        return LANE_COLOR;
    case 1:
    case 5:
        return LANE_OPACITY;
    case 2:
    case 3:
        return LANE_EFFECT;
    default:
        return -1;
    }
}

} // namespace

BOOL CZelkoraView::ApplyPropertiesToObject(CDrawObject* object, BOOL wholePage, int& pageSwitch, int& page)
{
    pageSwitch = 0;
    if (object == nullptr)
        return FALSE;
    const BOOL nprBefore = object->IsNPREnabled();
    if (!CPropertiesPaneHost::Current().WritePropertyItems(*object, wholePage != FALSE, pageSwitch, page))
        return FALSE;
    // Switching the paint style on for the first time starts from a look
    // that shows at once.
    if (IsPaintStylePage(page) && !nprBefore && object->IsNPREnabled() && object->NPRPen.IsEmpty() &&
        object->NPRPaper.IsEmpty()) {
        object->NPRPen = L"Ink_4.png";
        object->NPRPaper = L"watercolor2.png";
        object->NPRPenSize = 1.0f;
        object->NPRPaperMode = 3;
        object->NPRShakeCoef = 80;
        object->NPRMultiStageCoef = -5;
    }
    object->Render(0, nullptr, 0);
    return TRUE;
}

void CZelkoraView::ApplyPropertyChange(CDrawObject* object)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || object == nullptr)
        return;
    int pageSwitch = 0;
    int page = 0;
    bool written = false;
    const bool several = object != m_activeObject;
    if (!several) {
        written = ApplyPropertiesToObject(object, TRUE, pageSwitch, page) != FALSE;
    } else {
        if (m_multiSelection.IsEmpty())
            return;
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* member = document->Objects.GetNext(pos);
            if (m_multiSelection.Find(member) == nullptr)
                continue;
            int memberSwitch = 0;
            if (ApplyPropertiesToObject(member, FALSE, memberSwitch, page)) {
                written = true;
                // Only the first write sees a newly chosen entry and asks
                // for the other page; the later ones must not cancel it.
                if (memberSwitch != 0)
                    pageSwitch = memberSwitch;
            }
        }
    }
    // Nothing changed: no snapshot that Undo would have to step over.
    if (!written)
        return;

    document->SaveUndoState(document->AnimationMode ? kUndoObjectsAndAnimation : kUndoObjects);
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    const int tool = static_cast<int>(m_toolMode);
    if (tool == 3 || tool == 5 || tool == 6) {
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    } else {
        InvalidateObjectArea(object);
    }

    if (pageSwitch == 3 || pageSwitch == 6) {
        // The selector on the other effect page; the pane follows the view.
        CancelTool(pageSwitch);
        return;
    }
    const int lane = LaneOfPage(page);
    if (lane >= 0)
        RecordSelectionKeyframes(lane, 0);
    if (several && m_hWnd != nullptr)
        Invalidate(TRUE);
}
