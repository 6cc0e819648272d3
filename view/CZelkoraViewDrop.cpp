// Files dropped from Explorer onto the canvas, and what the drag-out tray
// asks of the view.
#include "view/CZelkoraView.h"

#include <shellapi.h>

#include <vector>

#include "document/CZelkoraDoc.h"
#include "imaging/CISImageEx.h"

namespace {

enum class DropKind { Image, FrameByFrame, Gif, Other };

// Only the last four characters are compared, in lower case, so "PHOTO.JPG" matches through
// ".jpg". A longer extension misses the list: "a.jpeg" ends in "jpeg", becomes Other, and is then
// left for DropFile to judge by content.
DropKind KindOf(const CString& path)
{
    CString ending = path.Right(4);
    ending.MakeLower();
    static const wchar_t* const kImages[] = {L".jpg", L".png", L".bmp", L".tif", L".tga", L".pcx", L".psd"};
    for (const wchar_t* image : kImages)
        if (ending == image)
            return DropKind::Image;
    if (ending == L".fbf")
        return DropKind::FrameByFrame;
    if (ending == L".gif")
        return DropKind::Gif;
    return DropKind::Other;
}

} // namespace

void CZelkoraView::DropFile(const CString& path)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || path.IsEmpty())
        return;
    switch (KindOf(path)) {
    case DropKind::FrameByFrame:
        InsertFBFObject(path, 1);
        return;
    case DropKind::Gif:
        InsertAnimatedGif(path);
        return;
    case DropKind::Other:
        // Skipped silently unless the content is a picture the library knows.
        if (GuessImageFileType(path) == CISImageEx::typeUnknown)
            return;
        break;
    case DropKind::Image:
        break;
    }
    // Reached only by pictures; the FBF and GIF cases have returned by now, so this switch does
    // not apply to them.
    if (!document->EditingMode)
        document->EnterEditingMode();
    InsertFile(CPoint(0, 0), path, 0);
}

void CZelkoraView::OnDropFiles(HDROP hDropInfo)
{
    // The index 0xFFFFFFFF asks the shell for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Sized from the name itself, so that a long name is never cut short.
        const UINT length = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        if (length == 0)
            continue;
        // The queried length leaves out the terminating null, so a 10-character name needs 11
        // elements here and in the call below.
        std::vector<wchar_t> name(length + 1, L'\0');
        if (::DragQueryFileW(hDropInfo, i, name.data(), length + 1) == 0)
            continue;
        DropFile(CString(name.data()));
    }
    ::DragFinish(hDropInfo);
}

BOOL CZelkoraView::IsEditingMode() const
{
    const CZelkoraDoc* document = GetDocument();
    return document != nullptr && document->EditingMode ? TRUE : FALSE;
}

BOOL CZelkoraView::HasDragContent() const
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return FALSE;
    // While editing, one object on the canvas is enough; otherwise the answer rests on the capture
    // image alone.
    if (document->EditingMode)
        return document->Objects.IsEmpty() ? FALSE : TRUE;
    return document->HasCaptureImage();
}
