/*
 * Tells a ruler what to measure and mark, and starts the guideline that a drag out of a ruler
 * creates. GetRulerGeometry answers with the canvas rectangle, zoom, mode and a highlighted range
 * with its colour; while the liquify window is open the measures come from its panel, otherwise
 * from the view and its document. BeginGuidelineDrag adds the guide to the document first, then
 * sets the tool mode and captures the mouse for the drag.
 */
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CLiquifyPanel.h"
#include "view/CRulerBar.h"
#include "view/CToolTable.h"
#include "view/CZelkoraView.h"

namespace {

// COLORREF keeps red in its lowest byte, so these are a light blue, a light red and a light green.
const COLORREF kRubberBandColor = 0xFFC0C0;
const COLORREF kActiveObjectColor = 0xC0C0FF;
const COLORREF kLiquifyColor = 0xC0FFC0;

} // namespace

void CZelkoraView::GetRulerGeometry(RECT& canvasRect, RECT& highlight, double& zoom, COLORREF& color, CRulerBar* ruler,
                                    int& mode)
{
    if (ruler != nullptr)
        m_ruler = ruler;
    CZelkoraDoc* document = GetDocument();
    highlight = CRect(0, 0, 0, 0);

    // The canvas origin in client pixels through the view's own mapping.
    CPoint origin(0, 0);
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.LPtoDP(&origin);
    }
    const CSize size = document != nullptr ? document->GetCanvasSize() : CSize(0, 0);
    canvasRect = CRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
    zoom = m_zoomScale;

    if (m_liquifyWnd != nullptr) {
        // The liquify window shows the object on its own: the rulers measure
        // its picture from the picture's corner, and nothing is marked.
        mode = CRulerBar::modeLiquify;
        color = kLiquifyColor;
        // Without a panel the canvas rectangle and the zoom worked out above stay in force.
        if (CLiquifyPanel* panel = GetLiquifyPanel()) {
            const CPoint corner = panel->GetImageOrigin();
            canvasRect =
                CRect(corner.x, corner.y, corner.x + panel->GetImageWidth(), corner.y + panel->GetImageHeight());
            zoom = panel->GetImageZoom();
        }
    } else {
        mode =
            document != nullptr && document->PackageEditor != 0 ? CRulerBar::modePackageEditor : CRulerBar::modeNormal;
        // The drag rectangle is marked only while this view has the mouse captured; otherwise the
        // active object or the selection is marked.
        if (CToolTable::Get(m_toolMode).Has(ToolRow::kDragsRectangle) && m_hWnd != nullptr &&
            ::GetCapture() == m_hWnd) {
            highlight = m_dragRect;
            color = kRubberBandColor;
        } else if (m_activeObject != nullptr) {
            CRect outer = m_activeObject->GetOuterRect();
            outer.DeflateRect(2, 2);
            highlight = outer;
            color = kActiveObjectColor;
        } else {
            color = kRubberBandColor;
            CRect extent(0, 0, 0, 0);
            for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
                const CDrawObject* object = m_multiSelection.GetNext(pos);
                const CRect repaint = object->AddShadowExtent(object->GetUpdateRect());
                extent.UnionRect(&extent, &repaint);
            }
            highlight = extent;
        }
    }
    // Only canvasRect is turned into screen coordinates; highlight stays as computed.
    if (m_hWnd != nullptr)
        ClientToScreen(&canvasRect);
}

// A ruler hands over a drag leaving it: a new guideline at the visible
// canvas's top-left edge follows the mouse from here.
void CZelkoraView::BeginGuidelineDrag(int vertical)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    m_dragAnchor = DeviceToLogicalPoint(CPoint(0, 0));
    const int position = vertical ? m_dragAnchor.x : m_dragAnchor.y;
    CArray<int, int>& guides = vertical ? document->VerticalGuides : document->HorizontalGuides;
    // Add returns the new entry's index, which is kept for the drag. A vertical guide stores an x,
    // a horizontal one a y.
    m_guideIndex = static_cast<int>(guides.Add(position));
    m_guideOrigin = position;
    m_toolMode = vertical ? ToolMode::VertGuideDrag : ToolMode::HorzGuideDrag;
    m_toolSubMode = 0;
    RefreshCursor();
    m_guideFirstMove = 1;
    BeginToolCapture();
}
