// A picked screen capture placed into a document in normal editing.
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/imagelib/ImgSource.h"
#include "view/CViewHost.h"

// Returns 1 when the capture became an object and 0 otherwise. RestoreAfterCapture runs on each
// way out, and a null bitmap inserts nothing.
int CZelkoraView::PlaceCapturedBitmap(HBITMAP bitmap)
{
    CZelkoraDoc* document = GetDocument();
    CDrawObject* object = document != nullptr && bitmap != nullptr ? document->InsertNewObject() : nullptr;
    if (object == nullptr) {
        CViewHost::Current().RestoreAfterCapture();
        return 0;
    }
    const CSize canvas = document->GetCanvasSize();
    if (!object->MakeBitmapFromHBITMAP(bitmap, canvas.cx / 2, canvas.cy / 2)) {
        // The object is already in the document's list, so it has to leave the list before it is
        // deleted, or the list would keep a dangling pointer.
        if (POSITION pos = document->Objects.Find(object))
            document->Objects.RemoveAt(pos);
        delete object;
        CViewHost::Current().RestoreAfterCapture();
        return 0;
    }
    // The capture also goes on the clipboard as a plain bitmap.
    if (HGLOBAL dib = _is6_HBITMAPToDIB(bitmap, 0)) {
        // After a successful SetClipboardData the system owns the memory; it is freed here only
        // when the clipboard did not take it.
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            if (::SetClipboardData(CF_DIB, dib) == nullptr)
                ::GlobalFree(dib);
            ::CloseClipboard();
        } else {
            ::GlobalFree(dib);
        }
    }
    SaveCommandCheckpoint();
    SetSelection(object);
    RefreshObject(object);
    CViewHost::Current().RestoreAfterCapture();
    return 1;
}
