// The caller link: a program that started this one with
// "<file>|<window>@<item>" gets the edited project and its picture back.
//
// Files, in the temporary folder: "TEMP<item>.vkp" (the project, saved as
// the document's own file) and "TEMP<item>.png" (the document rendered with
// transparency, RGBA). Every Save of the linked document rewrites both and
// posts message 2069 (wParam = item, lParam = 0) to the caller's window. The
// window handle comes from outside, so the message goes only to that one
// window and only while it is a live window; once it has gone the link is
// dropped for good.
#include "core/CLibraryFolders.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"

namespace {

const UINT kCallerMessage = WM_USER + 1045;

// A window that exists now; never a broadcast or thread-queue target.
bool IsLiveWindow(HWND window)
{
    return window != nullptr && window != HWND_BROADCAST && ::IsWindow(window);
}

} // namespace

void CZelkoraDoc::UpdateCaller()
{
    if (CallerWindow == nullptr)
        return;
    if (!IsLiveWindow(CallerWindow)) {
        CUserPrompt::Ask(
            L"The link with caller application has been broken because the caller window has been "
            L"closed.\nCan't update the object in caller application.");
        CallerWindow = nullptr;
        ClearPathName();
        UpdateAllViews(nullptr, 0);
        return;
    }
    CString folder = CLibraryFolders::GetTempFolder();
    if (folder.Right(1) != L"\\")
        folder += L"\\";
    CString project, picture;
    project.Format(L"%sTEMP%d.vkp", folder.GetString(), CallerItemId);
    picture.Format(L"%sTEMP%d.png", folder.GetString(), CallerItemId);
    if (!DoSave(project, TRUE))
        return;

    CDIBSection rendered;
    RenderDocument(rendered, TRUE, BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    if (!rendered.IsEmpty()) {
        CDIBSection rgba;
        rgba.CopyFromRGBA(rendered.GetBits(), rendered.m_nWidth, rendered.m_nHeight);
        WritePng(picture, rgba.GetBits(), rgba.m_nWidth, rgba.m_nHeight);
    }
    // The save may have taken a while: the window is tested again.
    if (IsLiveWindow(CallerWindow))
        ::PostMessageW(CallerWindow, kCallerMessage, static_cast<WPARAM>(CallerItemId), 0);
    // The caller comes to the front.
    if (CWnd* main = AfxGetMainWnd())
        ::SetWindowPos(main->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
