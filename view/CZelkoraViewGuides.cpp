/*
 * Lets the user drag a guideline with the mouse. A button press on a guide stores its index and
 * direction and captures the mouse, each move writes the new position to the document, and the
 * release ends the capture and drops the guide if it lies outside the view. The direction is held
 * only in m_toolMode, so move and release depend on the press having set it.
 */
#include "view/CZelkoraView.h"

#include <algorithm>

#include "document/CZelkoraDoc.h"

namespace {

// Positions below this remove a guideline; a drag never reaches it.
const int kLowestGuide = -1999;

} // namespace

BOOL CZelkoraView::GuidelineButtonDown(CPoint point)
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr || document->GuidesLocked || HitTestHandle(point) != 0)
        return FALSE;
    // Vertical guides are tested first, so they win where two guides cross.
    int index = document->VertGuideAt(point.x);
    bool vertical = true;
    if (index < 0) {
        index = document->HorzGuideAt(point.y);
        vertical = false;
    }
    if (index < 0)
        return FALSE;
    m_toolMode = vertical ? ToolMode::VertGuideDrag : ToolMode::HorzGuideDrag;
    m_toolSubMode = 0;
    m_guideIndex = index;
    m_guideOrigin = vertical ? document->GetVertGuide(index) : document->GetHorzGuide(index);
    m_dragAnchor = point;
    RefreshCursor();
    m_guideFirstMove = 1;
    BeginToolCapture();
    return TRUE;
}

void CZelkoraView::GuideDragMouseMove(UINT, CPoint point, CPoint)
{
    CZelkoraDoc* document = GetDocument();
    if (!m_captured || document == nullptr)
        return;
    const bool vertical = m_toolMode == ToolMode::VertGuideDrag;
    const int value = std::max(static_cast<int>(vertical ? point.x : point.y), kLowestGuide);
    const int last = static_cast<int>(vertical ? m_dragAnchor.x : m_dragAnchor.y);
    if (value != last) {
        // On the first move no highlight has been drawn yet, so there is nothing to erase. Later
        // moves must erase before the document takes the new value, as the highlight reads its
        // position from there.
        if (!m_guideFirstMove)
            DrawGuideHighlight(m_guideIndex, vertical);
        m_guideFirstMove = 0;
        if (vertical)
            document->SetVertGuide(m_guideIndex, value);
        else
            document->SetHorzGuide(m_guideIndex, value);
        DrawGuideHighlight(m_guideIndex, vertical);
    }
    if (vertical)
        m_dragAnchor.x = value;
    else
        m_dragAnchor.y = value;
}

void CZelkoraView::GuideDragButtonUp(UINT, CPoint, CPoint client)
{
    CZelkoraDoc* document = GetDocument();
    if (!m_captured)
        return;
    // Read now, because m_toolMode goes back to Selector below.
    const bool vertical = m_toolMode == ToolMode::VertGuideDrag;
    EndToolCapture();
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = 0;
    CRect area(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&area);
    // Dropped outside the view: the guideline goes.
    if (document != nullptr && !area.PtInRect(client)) {
        if (vertical)
            document->SetVertGuide(m_guideIndex, -5000);
        else
            document->SetHorzGuide(m_guideIndex, -5000);
    }
    RefreshCursor();
    if (m_hWnd != nullptr)
        Invalidate();
}
