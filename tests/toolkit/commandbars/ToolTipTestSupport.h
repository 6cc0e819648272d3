#pragma once
#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

// The first tool of the context's tooltip window; none while the context
// has no window or the window no tool.
inline std::optional<TOOLINFOW> FirstToolTipTool(const CXTPToolTipContext& context)
{
    CWnd* pToolTip = context.GetToolTip();
    if (pToolTip == nullptr)
        return std::nullopt;
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V1_SIZE;
    if (!pToolTip->SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
        return std::nullopt;
    return ti;
}

// Hovers the bar's first control (the cursor too: the context reads where
// it is) and gives the tool then shown.
inline std::optional<TOOLINFOW> HoverFirstControlTool(CXTPCommandBar& bar, const CXTPToolTipContext& context)
{
    const CPoint pt = bar.GetControl(0)->GetRect().CenterPoint();
    CPoint ptScreen = pt;
    bar.ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    return FirstToolTipTool(context);
}
