// The document's commands around the inherited screen-capture settings, the
// start-up settings and the static canvas size. No menu, tool bar or
// shortcut of the program sends them.
#include <algorithm>
#include <climits>

#include "core/CSettings.h"
#include "document/CDocumentHost.h"
#include "document/CSettingsDialogHost.h"
#include "document/CForceCanvasSize.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"

namespace {

// Runs the commands that flip the cursor options in Capture.Values, show the settings dialogs and
// fix or free the canvas size. Each dialog is filled from the document or the Settings section,
// and a cancelled one writes nothing back. Accepted capture settings go into the Capture fields
// and the stored settings, and the processed capture is then made again. The update handlers read
// the same fields to set their check marks.
const wchar_t kSettings[] = L"Settings";

// A negative stored value becomes 0; a plain cast would show -1 as 4294967295 in the dialog.
UINT NonNegative(int value)
{
    return static_cast<UINT>(std::max(value, 0));
}

// A dialog value above INT_MAX is held there: 3000000000 gives 2147483647, not a negative number.
int ClampToInt(UINT value)
{
    return static_cast<int>(std::min<UINT>(value, INT_MAX));
}

} // namespace

void CZelkoraDoc::OnIncludeCursor()
{
    int& include = Capture.Values[kCaptureIncludeCursor];
    include = include ? 0 : 1;
}

void CZelkoraDoc::OnUpdateIncludeCursor(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(Capture.Values[kCaptureIncludeCursor] ? 1 : 0);
}

// The two cursor options exclude each other.
void CZelkoraDoc::ToggleCursorOption(int option, int other)
{
    // With the other option cleared first, both can end up off but not both on: with S on,
    // toggling G gives S 0 and G 1, and toggling G again gives 0 and 0.
    Capture.Values[other] = 0;
    Capture.Values[option] = Capture.Values[option] ? 0 : 1;
}

void CZelkoraDoc::UpdateCursorOption(CCmdUI* pCmdUI, int option)
{
    // The options are greyed while the cursor is not included, but their stored values stay as
    // they are.
    pCmdUI->Enable(Capture.Values[kCaptureIncludeCursor] != 0);
    pCmdUI->SetCheck(Capture.Values[option] ? 1 : 0);
}

void CZelkoraDoc::OnCursorOptionS()
{
    ToggleCursorOption(kCaptureCursorS, kCaptureCursorG);
}

void CZelkoraDoc::OnUpdateCursorOptionS(CCmdUI* pCmdUI)
{
    UpdateCursorOption(pCmdUI, kCaptureCursorS);
}

void CZelkoraDoc::OnCursorOptionG()
{
    ToggleCursorOption(kCaptureCursorG, kCaptureCursorS);
}

void CZelkoraDoc::OnUpdateCursorOptionG(CCmdUI* pCmdUI)
{
    UpdateCursorOption(pCmdUI, kCaptureCursorG);
}

void CZelkoraDoc::OnCaptureSettings()
{
    CSettingsDialogHost::CaptureSettings dialog;
    dialog.jpegQuality = NonNegative(Capture.Values[kCaptureJpegQuality]);
    dialog.dragType = Capture.Values[kCaptureDragType];
    dialog.wait = NonNegative(Capture.Values[kCaptureWait]);
    dialog.clipboardDib = Capture.DibToClipboard;
    // The key spellings must match those written back below, or the stored value is no longer
    // found.
    dialog.keepTrack = NonNegative(CSettings::GetInt(kSettings, L"KeppTrack", 100));
    dialog.startInvisible = CSettings::GetInt(kSettings, L"StartTray", 1);
    dialog.color = static_cast<COLORREF>(Capture.Values[kCaptureShade]);
    dialog.windowText = CSettings::GetInt(kSettings, L"SHowText", 1);
    if (!CSettingsDialogHost::Current().EditCaptureSettings(dialog))
        return;
    Capture.Values[kCaptureJpegQuality] = ClampToInt(dialog.jpegQuality);
    // A format the list does not show keeps the one the document had.
    if (dialog.dragType >= 0)
        Capture.Values[kCaptureDragType] = dialog.dragType;
    Capture.Values[kCaptureWait] = ClampToInt(dialog.wait);
    Capture.DibToClipboard = dialog.clipboardDib;
    Capture.Values[kCaptureShade] = 0;
    CSettings::WriteInt(kSettings, L"KeppTrack", ClampToInt(dialog.keepTrack));
    WriteCaptureSettings();
    CSettings::WriteInt(kSettings, L"SHowText", dialog.windowText);
    CSettings::WriteInt(kSettings, L"StartTray", dialog.startInvisible);
    CView* view = nullptr;
    POSITION pos = GetFirstViewPosition();
    if (pos != nullptr)
        view = GetNextView(pos);
    // The image on show was made with the old settings, so it is made again from the raw capture.
    // Without a raw capture the call returns at once.
    PostProcessCapture(view);
    TellViews(DocumentHint::ZoomActualSize);
}

void CZelkoraDoc::OnStartupSettings()
{
    BOOL hideToTray = CSettings::GetInt(kSettings, L"CloseTray", 1);
    BOOL startHidden = CSettings::GetInt(kSettings, L"StartTray", 0);
    if (!CSettingsDialogHost::Current().EditStartupSettings(hideToTray, startHidden))
        return;
    CSettings::WriteInt(kSettings, L"CloseTray", hideToTray);
    CSettings::WriteInt(kSettings, L"StartTray", startHidden);
    // The close choice reaches the running program here, while StartTray is only stored.
    CDocumentHost::Current().SetCloseToTray(hideToTray);
}

// Returns TRUE only when a positive size was accepted. Cancelling and going back to dynamic both
// give FALSE, so a caller cannot tell them apart.
BOOL CZelkoraDoc::SetStaticCanvas()
{
    CForceCanvasSize dialog(AfxGetMainWnd());
    dialog.m_width = CanvasWidth;
    dialog.m_height = CanvasHeight;
    BOOL isStatic = FALSE;
    if (dialog.DoModal() == IDOK) {
        // A size that is not positive cannot be static.
        if (!dialog.m_resetToDynamic && dialog.m_width > 0 && dialog.m_height > 0) {
            // FixedFrameSize and TimelineShown change together in both branches;
            // OnUpdateStaticCanvas takes its check mark from the second.
            FixedFrameSize = 1;
            TimelineShown = 1;
            ExportCrop = 0;
            FrameRect.SetRect(0, 0, dialog.m_width, dialog.m_height);
            CanvasWidth = dialog.m_width;
            CanvasHeight = dialog.m_height;
            TellViews(DocumentHint::CanvasSizeChanged);
            isStatic = TRUE;
        } else {
            // A reset keeps the old frame rectangle, while a refused size such as 0 by 300 empties
            // it. The canvas size stays unchanged either way.
            if (!dialog.m_resetToDynamic)
                FrameRect.SetRectEmpty();
            ExportCrop = 0;
            FixedFrameSize = 0;
            TimelineShown = 0;
            // This test has to come before AnimationMode is cleared, or the pane would not be
            // shown.
            if (AnimationMode)
                CFrameHost::Current().ShowTimelinePane();
            AnimationMode = 0;
        }
    }
    UpdateAllViews(nullptr, 0);
    return isStatic;
}

void CZelkoraDoc::OnStaticCanvas()
{
    SetStaticCanvas();
}

void CZelkoraDoc::OnUpdateStaticCanvas(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(TimelineShown ? 1 : 0);
}
