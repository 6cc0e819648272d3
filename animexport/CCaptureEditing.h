#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CTextDlg;
class CView;
class CZelkoraDoc;

// Quick Crop and Quick Note of a document in capture mode: the crop picks a
// part of the captured image, the note edits the text strip under it; both
// run the capture post-processing again afterwards.
class CCaptureEditing
{
public:
    // ID_CAPTURE_QUICK_CROP or ID_CAPTURE_QUICK_NOTE on the view's document;
    // FALSE when the document is not in capture mode or holds no capture.
    static BOOL Run(CView* view, UINT id);
    static BOOL QuickCrop(CZelkoraDoc& document, CView* view);
    static BOOL EditQuickNote(CZelkoraDoc& document, CView* view);

    // Runs the prepared note dialog; tests stand in for the user.
    static inline std::function<INT_PTR(CTextDlg& dialog)> RunNoteDialog;
};
