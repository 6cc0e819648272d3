/*
 * Runs the signature dialog and turns its strokes into a list of points. Cancel leaves the
 * signature untouched, while OK replaces its old points.
 */
#include "main/CProgramSignature.h"

#include "fileio/CSignatureDlg.h"

HostAnswer CProgramSignature::DrawSignature(CWnd* parent, Signature& signature)
{
    CSignatureDlg dialog(parent);
    if (dialog.DoModal() != IDOK)
        return HostAnswer::Cancelled;
    const CSignatureStrokes& strokes = dialog.m_panel.m_strokes;
    signature.points.clear();
    for (int i = 0; i < strokes.GetCount(); ++i) {
        SignaturePoint point{0.0, 0.0, 0};
        // GetPoint fills x and y by reference and returns the point's type.
        point.type = strokes.GetPoint(i, point.x, point.y);
        signature.points.push_back(point);
    }
    signature.ratio = strokes.GetAspect();
    signature.animate = dialog.m_animate;
    return HostAnswer::Done;
}
