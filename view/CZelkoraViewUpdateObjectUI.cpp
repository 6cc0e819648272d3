#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <algorithm>
#include <iterator>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

// The view's own object commands and the commands still to come: each rule is
// an enable only. The canvas commands' rules are their rows'.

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

void CZelkoraView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    // Delete also serves the liquify window and, in an animation, the
    // timeline's keyframes.
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, m_activeObject != nullptr || m_multiSelection.GetCount() > 0 || m_liquifyWnd != nullptr ||
                              (document != nullptr && document->AnimationMode != 0));
}

void CZelkoraView::OnUpdateAlwaysOn(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, TRUE);
}

void CZelkoraView::OnUpdateAlwaysOff(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, FALSE);
}

// ------------------------------------------------------------ kinds of the active object

void CZelkoraView::OnUpdateTextPathObject(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsTextPath());
}

void CZelkoraView::OnUpdateEditInside(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && (m_activeObject->IsPackage() || m_activeObject->IsClone()));
}
