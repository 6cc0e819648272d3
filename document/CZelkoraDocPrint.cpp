/*
 * Switches the views to actual size, then opens the print size editor with a rendering over white,
 * or null for an empty canvas.
 */
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"

void CZelkoraDoc::OnSetPrintSize()
{
    TellViews(DocumentHint::ZoomActualSize);
    UpdateAllViews(nullptr, 0);
    CDIBSection picture;
    if (CanvasWidth > 0 && CanvasHeight > 0)
        RenderDocument(picture, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    CDocumentHost::Current().EditPrintSize(CanvasWidth, CanvasHeight, picture.IsEmpty() ? nullptr : &picture);
}
