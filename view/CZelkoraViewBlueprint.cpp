/*
 * Reads and moves the document's bitmap layer offset, which counts as (0, 0) without a document,
 * and brings the view up to date after the canvas has changed size.
 */
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"

// ------------------------------------------------------------ blueprint and canvas size

CPoint CZelkoraView::GetBlueprintPos() const
{
    const CZelkoraDoc* document = GetDocument();
    return document != nullptr ? CPoint(document->BitmapLayerX, document->BitmapLayerY) : CPoint(0, 0);
}

void CZelkoraView::SetBlueprintPos(int x, int y)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    document->BitmapLayerX = x;
    document->BitmapLayerY = y;
    InvalidateCanvas();
}

// Sizes are recalculated before the selection is dropped; the zoom comes last and needs a window.
void CZelkoraView::AfterCanvasResize()
{
    ShowCanvasSizeStatus();
    UpdateZoomSizes();
    RecalcDeviceSizes();
    OnSelectionChanged();
    SetSelection(nullptr);
    ClearMultiSelection();
    InvalidateCanvas();
    if (m_hWnd != nullptr)
        ApplyZoom(nullptr);
}
