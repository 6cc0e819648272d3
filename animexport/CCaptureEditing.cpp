/*
 * Handles two commands that act on a captured picture. Quick crop lets the picker cut a new
 * capture out of the unprocessed one; quick note edits a text with its font settings. Neither
 * draws into the processed picture itself: they change the document's inputs, and the
 * post-processing then rebuilds the picture from them. Both refuse unless the document has left
 * editing mode and holds an unprocessed and a processed picture.
 */
#include "animexport/CCaptureEditing.h"

#include <cmath>

#include "animexport/CCaptureDlg.h"
#include "animexport/CCapturePostProcess.h"
#include "animexport/CScreenCapture.h"
#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CTextDlg.h"
#include "resources/CaptureResource.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

BOOL HasProcessedCapture(const CZelkoraDoc& document)
{
    return !document.EditingMode && document.CaptureRaw != nullptr && document.CaptureImage != nullptr;
}

// Does nothing for a null view or one of another class, since the cast then gives null.
void UpdateZoomSizes(CView* view)
{
    if (auto* canvas = dynamic_cast<CZelkoraView*>(view))
        canvas->UpdateZoomSizes();
}

} // namespace

BOOL CCaptureEditing::Run(CView* view, UINT id)
{
    auto* document = view != nullptr ? dynamic_cast<CZelkoraDoc*>(view->GetDocument()) : nullptr;
    if (document == nullptr)
        return FALSE;
    if (id == ID_CAPTURE_QUICK_CROP)
        return QuickCrop(*document, view);
    if (id == ID_CAPTURE_QUICK_NOTE)
        return EditQuickNote(*document, view);
    return FALSE;
}

BOOL CCaptureEditing::QuickCrop(CZelkoraDoc& document, CView* view)
{
    if (!HasProcessedCapture(document))
        return FALSE;
    CCaptureDlg picker(AfxGetMainWnd());
    // The picker only borrows these pixels, so the buffer must stay alive until the picker has
    // finished with it.
    picker.m_image = document.CaptureRaw;
    picker.m_imageWidth = document.CaptureRawWidth;
    picker.m_imageHeight = document.CaptureRawHeight;
    const INT_PTR result = CScreenCapture::RunPicker ? CScreenCapture::RunPicker(picker) : picker.Run();
    HBITMAP bitmap = picker.TakeResult();
    // The picker read the capture it replaces: it is done with it here.
    if (result == IDOK && bitmap != nullptr)
        CScreenCapture::ApplyCapture(document, bitmap, view);
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    // This also runs after a cancel, which rebuilds the picture from the capture as it was; the
    // return value is TRUE either way.
    CCapturePostProcess::Run(document, view);
    UpdateZoomSizes(view);
    return TRUE;
}

BOOL CCaptureEditing::EditQuickNote(CZelkoraDoc& document, CView* view)
{
    if (!HasProcessedCapture(document))
        return FALSE;
    CTextDlg dialog(view);
    dialog.m_text = CCapturePostProcess::NoteText(document);
    dialog.m_bold = document.TextBold;
    dialog.m_italic = document.TextItalic;
    dialog.m_size = document.TextSize;
    dialog.m_alignment = document.TextAlign;
    dialog.m_font = document.TextFont;
    const INT_PTR result = RunNoteDialog ? RunNoteDialog(dialog) : dialog.DoModal();
    // Cancelling keeps an existing note and its font. With no stored note, the switch is turned
    // off and the picture rebuilt, so no strip is left over.
    if (result != IDOK) {
        if (CCapturePostProcess::NoteText(document).IsEmpty()) {
            document.Capture.QuickNote = 0;
            CCapturePostProcess::Run(document, view);
        }
        return TRUE;
    }
    // The text must be stored before the pipeline runs, because the pipeline looks it up by
    // document rather than receiving it.
    CCapturePostProcess::SetNoteText(document, dialog.m_text);
    document.TextBold = dialog.m_bold;
    document.TextItalic = dialog.m_italic;
    document.TextSize = dialog.m_size;
    document.TextAlign = dialog.m_alignment;
    document.TextFont = dialog.m_font;
    // The pipeline adds the strip again from the unchanged capture.
    document.Capture.QuickNote = dialog.m_text.IsEmpty() ? 0 : 1;
    CCapturePostProcess::Run(document, view);
    CSettings::WriteString(L"Font", L"Name", document.TextFont.lfFaceName);
    CSettings::WriteInt(L"Font", L"Bold", document.TextBold);
    CSettings::WriteInt(L"Font", L"Italic", document.TextItalic);
    CSettings::WriteInt(L"Font", L"Size", static_cast<int>(document.TextSize));
    CSettings::WriteInt(L"Font", L"Align", document.TextAlign);
    return TRUE;
}
