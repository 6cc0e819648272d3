/*
 * Carries the shared state of one command run: the view it works on, the rectangle gathered for
 * repainting and the wait cursor. Operands come from the view's active object or from a walk over
 * the document's object list. AddRepaint widens m_area before and after a change, and RepaintArea
 * then hands that area to the view.
 */
#include "commands/CCanvasCommand.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"
#include "document/StatusPane.h"

CCanvasCommand::CCanvasCommand(CZelkoraView& view) : m_view(view) {}

CZelkoraDoc* CCanvasCommand::Document() const
{
    return m_view.GetDocument();
}

std::vector<CDrawObject*> CCanvasCommand::Operands()
{
    // The active object wins here even when the multi-selection is not empty; SelectionElseActive
    // reverses that preference.
    if (m_view.m_activeObject != nullptr)
        return {m_view.m_activeObject};
    return SelectionInDocumentOrder();
}

std::vector<CDrawObject*> CCanvasCommand::SelectionInDocumentOrder()
{
    std::vector<CDrawObject*> found;
    const CZelkoraDoc* document = Document();
    if (document == nullptr || m_view.m_multiSelection.IsEmpty())
        return found;
    // A second walk in the same command keeps the cursor already shown. It goes away when this
    // command object is destroyed.
    if (!m_wait)
        m_wait.emplace();
    // Walking the document rather than the selection gives the back-to-front order and drops
    // selected objects that the document does not hold.
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        if (m_view.m_multiSelection.Find(object) != nullptr)
            found.push_back(object);
    }
    return found;
}

std::vector<CDrawObject*> CCanvasCommand::SelectionElseActive()
{
    std::vector<CDrawObject*> found = SelectionInDocumentOrder();
    if (found.empty() && m_view.m_activeObject != nullptr)
        found.push_back(m_view.m_activeObject);
    return found;
}

void CCanvasCommand::AddRepaint(const CDrawObject* object)
{
    const CRect repaint = object->AddShadowExtent(object->GetUpdateRect());
    // The first rectangle replaces the empty area, and later ones stretch it to a common bounding
    // box: (0,0,10,10) and then (20,20,30,30) give (0,0,30,30).
    if (m_area.IsRectEmpty())
        m_area = repaint;
    else
        m_area.UnionRect(&m_area, &repaint);
}

void CCanvasCommand::RefreshAnimationGroups()
{
    CZelkoraDoc* document = Document();
    if (document != nullptr && !m_view.m_lensesOff)
        document->RefreshXRayObjects();
}

void CCanvasCommand::Checkpoint()
{
    m_view.SaveCommandCheckpoint();
}

void CCanvasCommand::RepaintArea()
{
    if (m_area.IsRectEmpty())
        return;
    // The margin goes on a copy, so m_area stays as collected and a second call does not widen it
    // again.
    CRect area = m_area;
    area.InflateRect(4, 4);
    m_view.InvalidateLogicalRect(area);
}

void CCanvasCommand::RepaintAll()
{
    m_view.InvalidateCanvas();
}

void CCanvasCommand::ShowStatus(LPCTSTR text)
{
    CViewHost::Current().SetPaneText(kStatusPaneMessage, text);
}
