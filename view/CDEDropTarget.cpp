/*
 * Turns OLE drags over the canvas view into dropped objects. Entering picks an effect from the
 * offered formats and records in m_accepting that the drag is taken. Moving and dropping rely on
 * that flag, and a leave or a drop clears it.
 */
#include "view/CDEDropTarget.h"

#include "platform/classlib/COleDataObject.h"
#include "view/CZelkoraView.h"

namespace {

CLIPFORMAT ObjectFormat()
{
    return static_cast<CLIPFORMAT>(CZelkoraView::ObjectClipFormat());
}

DROPEFFECT EffectForKeys(DWORD keyState)
{
    return (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

} // namespace

DROPEFFECT CDEDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState, CPoint /*point*/)
{
    DROPEFFECT effect = DROPEFFECT_NONE;
    // The object format is tried before text, the same order as in OnDrop, so a drag offering both
    // is dropped as objects.
    if (pDataObject->IsDataAvailable(ObjectFormat()))
        effect = DROPEFFECT_COPY;
    else if (pDataObject->IsDataAvailable(CF_TEXT))
        effect = EffectForKeys(dwKeyState);
    if (effect == DROPEFFECT_NONE)
        return effect;
    m_accepting = TRUE;
    if (m_view.m_hWnd != nullptr)
        m_view.SetFocus();
    return effect;
}

DROPEFFECT CDEDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* /*pDataObject*/, DWORD dwKeyState,
                                     CPoint /*point*/)
{
    return m_accepting ? EffectForKeys(dwKeyState) : DROPEFFECT_NONE;
}

void CDEDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    m_accepting = FALSE;
}

BOOL CDEDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT /*dropEffect*/, CPoint point)
{
    if (!m_accepting)
        return FALSE;
    m_accepting = FALSE;
    if (pDataObject->IsDataAvailable(ObjectFormat())) {
        HGLOBAL data = pDataObject->GetGlobalData(ObjectFormat());
        if (data == nullptr)
            return FALSE;
        // The block is freed right after the call, so the view must finish with it before
        // returning.
        m_view.DropObjectsAt(data, point);
        ::GlobalFree(data);
        return TRUE;
    }
    HGLOBAL text = pDataObject->GetGlobalData(CF_TEXT);
    if (text == nullptr)
        return FALSE;
    CString path;
    if (const char* chars = static_cast<const char*>(::GlobalLock(text))) {
        // The text need not end in a zero: read no further than the block.
        const SIZE_T size = ::GlobalSize(text);
        // Stops at the first zero or at the block's end: "ab", a zero and two more bytes give 2,
        // while three characters without a zero give 3.
        SIZE_T length = 0;
        while (length < size && chars[length] != 0)
            ++length;
        path = CString(CStringA(chars, static_cast<int>(length)));
        ::GlobalUnlock(text);
    }
    ::GlobalFree(text);
    m_view.DropObjectFileAt(path, point);
    return TRUE;
}
