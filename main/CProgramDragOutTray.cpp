#include "main/CProgramDragOutTray.h"

#include "app/CMainFrame.h"
#include "commands/CDDSinkDlg.h"
#include "platform/classlib/CWinApp.h"

namespace {

// The main frame's tray, or none.
CDDSinkDlg* FrameTray()
{
    const auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr ? dynamic_cast<CDDSinkDlg*>(frame->GetTrayDropWnd()) : nullptr;
}

} // namespace

void CProgramDragOutTray::SetTargetView(CView* view)
{
    if (CDDSinkDlg* tray = FrameTray())
        tray->SetTargetView(view);
}

bool CProgramDragOutTray::FollowEditingMode(int editingMode)
{
    CDDSinkDlg* tray = FrameTray();
    if (tray == nullptr)
        return false;
    // An armed tray keeps its options until the press ends.
    if (!tray->IsArmed())
        tray->SetShownMode(editingMode);
    return true;
}
