#include "animexport/CScreenCapture.h"

#include "animexport/CCaptureDlg.h"
#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "view/CZelkoraView.h"

namespace {

CZelkoraView* CanvasViewOf(CZelkoraDoc* document)
{
    POSITION pos = document->GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = document->GetNextView(pos);
        if (view != nullptr && view->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
            return static_cast<CZelkoraView*>(view);
    }
    return nullptr;
}

void SetCursorOptions(CCaptureDlg& picker, const CZelkoraDoc& document)
{
    picker.m_cursor = document.Capture.Values[CZelkoraDoc::kCaptureIncludeCursor];
    picker.m_cursorShadow = document.Capture.Values[CZelkoraDoc::kCaptureCursorS];
    picker.m_cursorGlow = document.Capture.Values[CZelkoraDoc::kCaptureCursorG];
}

} // namespace

BOOL CScreenCapture::CaptureRegion(CDocument* document, BOOL magnifier)
{
    CCaptureDlg picker(AfxGetMainWnd());
    picker.m_zoom = magnifier ? 1 : 0;
    return Pick(document, picker);
}

BOOL CScreenCapture::CaptureWindow(CDocument* document)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    CCaptureDlg picker(AfxGetMainWnd());
    picker.m_windowMode = 1;
    picker.m_shade = doc != nullptr ? doc->Capture.Values[CZelkoraDoc::kCaptureShade] : 0;
    return Pick(document, picker);
}

BOOL CScreenCapture::CaptureFullOrLast(CDocument* document)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return FALSE;
    CCaptureDlg picker(AfxGetMainWnd());
    // Nothing captured yet: the picker asks for a region.
    if (const CZelkoraApp* app = GetZelkoraApp())
        picker.m_preset = app->m_captureRect;
    return Pick(document, picker);
}

BOOL CScreenCapture::Pick(CDocument* document, CCaptureDlg& picker)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return FALSE;
    SetCursorOptions(picker, *doc);
    const INT_PTR result = RunPicker ? RunPicker(picker) : picker.Run();
    HBITMAP bitmap = picker.TakeResult();
    if (result != IDOK || bitmap == nullptr) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        return FALSE;
    }
    if (CZelkoraApp* app = GetZelkoraApp())
        app->m_captureRect = picker.m_result;
    doc->SetCaptureText(CString());
    BOOL placed = FALSE;
    if (CZelkoraView* view = CanvasViewOf(doc))
        placed = view->PlaceCapturedBitmap(bitmap) ? TRUE : FALSE;
    ::DeleteObject(bitmap);
    if (picker.m_windowMode && !picker.m_windowText.IsEmpty())
        doc->SetCaptureText(picker.m_windowText);
    return placed;
}
