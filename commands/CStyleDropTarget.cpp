/*
 * Accepts drags onto the palette by clipboard format. OnDragEnter decides once and keeps the
 * answer in m_active, OnDragOver repeats it without looking at the data again, and leaving or
 * dropping clears it. The drop adds nothing itself: it posts a command to the root window.
 */
#include "commands/CStyleDropTarget.h"

#include "app/CZelkoraApp.h"
#include "platform/classlib/COleDataObject.h"
#include "resources/Resource.h"

DROPEFFECT CStyleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                         CPoint /*point*/)
{
    DROPEFFECT effect = DROPEFFECT_NONE;
    // Objects are tested before text, so a drag that offers both formats counts as objects.
    if (pDataObject->IsDataAvailable(static_cast<CLIPFORMAT>(CZelkoraApp::m_nClipFormatObjects)))
        effect = DROPEFFECT_COPY;
    else if (pDataObject->IsDataAvailable(CF_TEXT))
        effect = DROPEFFECT_MOVE;
    if (effect != DROPEFFECT_NONE) {
        m_active = TRUE;
        if (pWnd != nullptr)
            pWnd->SetFocus();
    }
    return effect;
}

DROPEFFECT CStyleDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/,
                                        CPoint /*point*/)
{
    return m_active ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

void CStyleDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    m_active = FALSE;
}

BOOL CStyleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT /*dropEffect*/, CPoint /*point*/)
{
    if (!m_active)
        return FALSE;
    // Cleared before the data is looked at, so a refused drop ends the drag too.
    m_active = FALSE;
    if (pDataObject->IsDataAvailable(static_cast<CLIPFORMAT>(CZelkoraApp::m_nClipFormatObjects))) {
        // The frame routes the command to the active canvas view.
        HWND own = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
        HWND frame = own != nullptr ? ::GetAncestor(own, GA_ROOT) : nullptr;
        // Posted, not sent, so the drop can return to the drag's source before the command runs.
        if (frame != nullptr)
            ::PostMessageW(frame, WM_COMMAND, ID_OBJECT_ADD_TO_STYLES, 0);
        return TRUE;
    }
    // The caller owns the handle GetGlobalData returns and has to free it.
    if (HGLOBAL text = pDataObject->GetGlobalData(CF_TEXT)) {
        ::GlobalFree(text);
        return TRUE;
    }
    return FALSE;
}
