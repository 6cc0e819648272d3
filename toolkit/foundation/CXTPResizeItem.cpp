/*
 * Holds the layout state of one child, releases a window wrapper the item owns, and prepares plain
 * group boxes for being moved.
 */
#include "toolkit/foundation/CXTPResizeItem.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPResize.h"

namespace {

// Compares names along the base class chain, so a class derived from the named one matches too.
BOOL IsOfClassNamed(const CObject* pObject, LPCSTR lpszClassName)
{
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (lstrcmpA(pClass->m_lpszClassName, lpszClassName) == 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CXTPResizeItem::CXTPResizeItem(CWnd* pWnd, const DAV_RESIZE_ANCHOR& anchor, const DAV_RESIZE_RECT& rect,
                               BOOL bOwnsWindow)
    : m_bOwnsWindow(bOwnsWindow), m_pWnd(pWnd), m_anchor(anchor), m_rect(rect), m_rectInitial(rect)
{}

CXTPResizeItem::~CXTPResizeItem()
{
    if (m_bOwnsWindow && m_pWnd != nullptr) {
        // Detached first, because deleting a CWnd that is still attached would destroy the child
        // window itself.
        m_pWnd->Detach();
        delete m_pWnd;
    }
}

void CXTPResizeItem::PrepareGroupBox(CXTPResize* pOwner)
{
    if ((pOwner->GetFlags() & CXTPResize::xtpResizeNoTransparentGroup) || m_pWnd == nullptr ||
        !::IsWindow(m_pWnd->m_hWnd))
        return;

    WCHAR szClass[8] = {};
    ::GetClassNameW(m_pWnd->m_hWnd, szClass, 8);
    // The mask also tests bit 0x10000, so a group box with that style bit set is left alone.
    if (lstrcmpiW(szClass, L"Button") != 0 || (m_pWnd->GetStyle() & 0x10007) != BS_GROUPBOX ||
        IsOfClassNamed(m_pWnd, "CXTPResizeGroupBox"))
        return;

    m_pWnd->ModifyStyleEx(0, WS_EX_TRANSPARENT);
    // Moves nothing; SWP_FRAMECHANGED makes the new extended style take effect.
    m_pWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_bInvalidateAfterMove = TRUE;
}
