/*
 * Keeps a strip of cells beside the active X-ray object and stores the cell chosen there in its
 * DropOffset. CreateXRayStrip has to run before PlaceXrayStrip has anything to move or hide.
 */
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CXRAYLayers.h"

void CZelkoraView::CreateXRayStrip()
{
    if (m_hWnd == nullptr)
        return;
    // Object and window are tested apart: a repeated call keeps both, and a strip that has lost
    // its window gets a new one.
    if (m_xray == nullptr)
        m_xray = new CXRAYLayers;
    if (m_xray->m_hWnd == nullptr)
        m_xray->CreateStrip(this);
}

void CZelkoraView::PlaceXrayStrip(int allow)
{
    if (m_xray == nullptr)
        return;
    CDrawObject* object = m_activeObject;
    // A tool drag holds the capture: the strip would stand in its way.
    const bool dragging = m_hWnd != nullptr && ::GetCapture() == m_hWnd;
    if (object == nullptr || !object->IsXRay() || m_toolMode != ToolMode::Selector || dragging ||
        allow == 0 || m_hWnd == nullptr) {
        m_xray->ShowAt(0, 0, 0, 0);
        return;
    }
    // The prepared mapping turns the object's logical rectangle into client pixels, which ShowAt
    // gets.
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect rect = object->GetUpdateRect();
    dc.LPtoDP(&rect);
    rect.NormalizeRect();
    m_xray->ShowAt(1, rect.right + 5, rect.top, rect.Height());
}

void CZelkoraView::OnXrayCellChosen(int index)
{
    CDrawObject* object = m_activeObject;
    if (object != nullptr && object->IsXRay()) {
        object->DropOffset = index;
        CZelkoraDoc* document = GetDocument();
        if (!m_lensesOff && document != nullptr)
            document->RefreshXRayObjects();
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}
