// Object > Draw Signature: the hand-drawn strokes of the signature dialog
// become one stroke-only path object.
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "geometry/PathMath.h"
#include "objects/CDrawObject.h"
#include "view/CSignatureHost.h"

namespace {

// The signature fits a box this wide at the canvas's top left.
constexpr double kSignatureWidth = 400.0;

} // namespace

void CZelkoraView::OnDrawSignature()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CSignatureHost::Signature signature;
    if (CSignatureHost::Current().DrawSignature(this, signature) != HostAnswer::Done || signature.points.empty())
        return;
    CDrawObject* object = document->AppendNewObject();
    if (object == nullptr)
        return;
    if (!object->IsBitmap()) {
        object->OpenLineSize = m_newLineWidth;
        object->FillColor = m_newFillColor;
    }

    object->Type = OBJ_POLYNOME;
    CPolynome& path = object->Path;
    path.RemoveAll();
    path.SetStrokeOnly();
    for (const CSignatureHost::SignaturePoint& point : signature.points) {
        // A point the dialog could not give has no type.
        if (point.type >= 0)
            path.AddItem(point.x * 1000.0, point.y * 1000.0, static_cast<BYTE>(point.type));
    }
    // The drawing's own bounds inside the box keep its proportions.
    double left = 0.0;
    double top = 0.0;
    double width = kSignatureWidth;
    double height = TruncInt(kSignatureWidth * signature.ratio);
    path.FitToBounds(left, top, width, height);
    object->Box.SetFromRect(TruncInt(left), TruncInt(top), TruncInt(left + width), TruncInt(top + height),
                            object->GetOutlineMargin());
    object->KindName = L"Signature";
    object->SetSize(object->Box.m_widthInt + object->Box.m_border2, object->Box.m_heightInt + object->Box.m_border2);
    SetSelection(object);

    if (signature.animate)
        AddCompletionAnimation(object);
    document->SaveUndoState(document->AnimationMode ? kUndoObjectsAndAnimation : kUndoObjects);
    RefreshObject(object);
}
