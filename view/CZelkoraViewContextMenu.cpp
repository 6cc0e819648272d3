#include "view/CZelkoraView.h"

#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CToolTable.h"
#include "view/CViewHost.h"

// ------------------------------------------------------------ context menu

UINT CZelkoraView::GetContextMenuId() const
{
    // A frame-by-frame object has its own few commands, whatever the tool.
    if (m_activeObject != nullptr && m_activeObject->IsFBF())
        return IDR_FRAME_ANIMATION_CONTEXT_MENU;
    const UINT menu = CToolTable::Get(m_toolMode).contextMenu;
    return menu != 0 ? menu : IDR_OBJECT_CONTEXT_MENU;
}

void CZelkoraView::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // The right button belongs to these tools, and to the liquify panel.
    if (m_liquifyWnd != nullptr || CToolTable::Get(m_toolMode).Has(ToolRow::kOwnsRightButton))
        return;
    // The right click already ended a tool.
    if (m_suppressContextMenu != 0) {
        m_suppressContextMenu = 0;
        return;
    }
    if (point.x == -1 && point.y == -1) {
        // Opened from the keyboard: just inside the client area.
        CPoint corner(0, 0);
        if (m_hWnd != nullptr)
            ClientToScreen(&corner);
        point = CPoint(corner.x + 5, corner.y + 5);
    }

    CMenu menu;
    if (!menu.LoadMenu(GetContextMenuId()))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    CWnd* owner = this;
    while (owner != nullptr && owner->m_hWnd != nullptr && (owner->GetStyle() & WS_CHILD) != 0) {
        CWnd* parent = owner->GetParent();
        if (parent == nullptr)
            break;
        owner = parent;
    }
    const UINT command = TrackViewPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, owner);
    if (command != 0 && m_hWnd != nullptr)
        SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

UINT CZelkoraView::TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner)
{
    return CViewHost::Current().TrackViewPopupMenu(popup, flags, x, y, owner);
}
