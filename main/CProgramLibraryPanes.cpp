/*
 * Reaches the main frame's Quick Palette to set its view or browse its object library. The palette
 * is looked up on each call, so no pointer to it is kept between calls.
 */
#include "main/CProgramLibraryPanes.h"

#include "app/CMainFrame.h"
#include "commands/CStyleDlg.h"
#include "platform/classlib/CWinApp.h"

namespace {

// The main frame's Quick Palette, or none.
CStyleDlg* FramePalette()
{
    // A missing main window and one of another class both end as null.
    const auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr ? dynamic_cast<CStyleDlg*>(frame->GetQuickPalette()) : nullptr;
}

} // namespace

void CProgramLibraryPanes::SetTargetView(CView* view)
{
    if (CStyleDlg* palette = FramePalette()) {
        palette->SetTargetView(view);
        // The object library is told of the view separately from the palette that holds it.
        palette->GetObjectLibrary().SetView(view);
    }
}

HostAnswer CProgramLibraryPanes::BrowseObjectLibrary()
{
    CStyleDlg* palette = FramePalette();
    if (palette == nullptr)
        return HostAnswer::NotAvailable;
    // Cancelled stands for any false from the browse; a missing palette has its own answer above.
    return palette->GetObjectLibrary().BrowseFolder() ? HostAnswer::Done : HostAnswer::Cancelled;
}
