/*
 * Runs a screen picker and hands its bitmap to a document. The three Capture methods differ in how
 * they prepare the picker; Pick then sets the cursor options, runs it, stores the rectangle and
 * calls ApplyCapture. That method either places the bitmap in the canvas view or copies its pixels
 * into the document, depending on EditingMode. Pick owns the bitmap once taken and deletes it on
 * both paths, so ApplyCapture merely borrows it.
 */
#include "animexport/CScreenCapture.h"

#include <vector>

#include "animexport/CCaptureDlg.h"
#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

// Gives the document's first view of this class, or null when it has none. GetNextView moves pos
// on by itself.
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

// The bitmap's pixels as packed 24-bit R, G, B, top row first; none when it
// cannot be read.
std::vector<BYTE> RgbPixelsOf(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return {};
    const size_t count = static_cast<size_t>(info.bmWidth) * info.bmHeight;
    // Rows of 32-bit pixels need no padding, so four bytes for each pixel is the exact size.
    std::vector<BYTE> bgra(count * 4);
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for the top row first; a positive one would turn the picture upside
    // down.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    HDC dc = ::GetDC(nullptr);
    const int rows = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), bgra.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    // A partial read counts as a failure, since the remaining rows would be left black.
    if (rows != info.bmHeight)
        return {};
    std::vector<BYTE> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        // The system delivers blue, green, red and a spare byte: 10, 20, 30, 0 becomes 30, 20, 10.
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    return rgb;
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
    // Tested before the picker runs, so the user is not asked to pick for a document that cannot
    // take the result. A null document ends here as well.
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return FALSE;
    SetCursorOptions(picker, *doc);
    const INT_PTR result = RunPicker ? RunPicker(picker) : picker.Run();
    // Taken whatever the result was, so a bitmap left by a cancelled run is deleted too.
    HBITMAP bitmap = picker.TakeResult();
    if (result != IDOK || bitmap == nullptr) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        return FALSE;
    }
    // Stored before the bitmap is applied, so CaptureFullOrLast can offer this rectangle even if
    // placing it fails.
    if (CZelkoraApp* app = GetZelkoraApp())
        app->m_captureRect = picker.m_result;
    const BOOL placed = ApplyCapture(*doc, bitmap, CanvasViewOf(doc));
    ::DeleteObject(bitmap);
    // Placing an object brings the program back itself; a capture shown as such does here.
    if (!doc->EditingMode)
        CViewHost::Current().RestoreAfterCapture();
    // Must follow ApplyCapture, which clears the captured text first.
    if (picker.m_windowMode && !picker.m_windowText.IsEmpty())
        doc->SetCaptureText(picker.m_windowText);
    return placed;
}

BOOL CScreenCapture::ApplyCapture(CZelkoraDoc& document, HBITMAP bitmap, CView* view)
{
    document.SetCaptureText(CString());
    if (document.EditingMode) {
        auto* canvas = dynamic_cast<CZelkoraView*>(view);
        // A null view or one of another class gives FALSE, and the bitmap is not placed.
        return canvas != nullptr && canvas->PlaceCapturedBitmap(bitmap) ? TRUE : FALSE;
    }
    const std::vector<BYTE> rgb = RgbPixelsOf(bitmap);
    BOOL applied = FALSE;
    if (!rgb.empty()) {
        BITMAP info = {};
        ::GetObjectW(bitmap, sizeof(info), &info);
        document.SetCaptureImage(rgb.data(), info.bmWidth, info.bmHeight);
        // Success is read back from the document rather than assumed from the call.
        applied = document.HasCaptureImage();
    }
    return applied;
}
