/*
 * Draws one window button and turns a click into a system command for the active MDI child. The
 * control id picks the command, and OnExecute finds the child through the MDI client window of the
 * bar's site.
 */
#include "toolkit/commandbars/CControlMDIButton.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_DYNCREATE(CControlMDIButton, CXTPControlButton)

CControlMDIButton::CControlMDIButton()
{
    m_dwFlags = 0x1B;
}

UINT CControlMDIButton::GetSysCommand() const
{
    switch (GetID()) {
    case kIdClose:
        return SC_CLOSE;
    case kIdRestore:
        return SC_RESTORE;
    // Covers kIdMinimize and also every id that is not listed above.
    default:
        return SC_MINIMIZE;
    }
}

CSize CControlMDIButton::GetSize(CDC* /*pDC*/)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    return CSize(pDpi->ScaleX(16), pDpi->ScaleY(16));
}

void CControlMDIButton::Draw(CDC* pDC)
{
    if (m_pParent == nullptr)
        return;
    CXTPPaintManager* pPaintManager = m_pParent->GetPaintManager();
    pPaintManager->DrawRectangle(pDC, GetRect(), GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE,
                                 m_pParent->GetType(), m_pParent->GetPosition());
    pPaintManager->DrawMDIButtonCaption(pDC, this);
}

void CControlMDIButton::OnExecute()
{
    CWnd* pSite = m_pParent != nullptr ? m_pParent->GetSite() : nullptr;
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    // Only direct children of the site are searched; without an MDI client the click does nothing.
    HWND hClient = ::GetWindow(pSite->m_hWnd, GW_CHILD);
    wchar_t szClass[16] = {};
    while (hClient != nullptr) {
        ::GetClassNameW(hClient, szClass, 16);
        if (::lstrcmpiW(szClass, L"MDIClient") == 0)
            break;
        hClient = ::GetWindow(hClient, GW_HWNDNEXT);
    }
    if (hClient == nullptr)
        return;
    HWND hChild = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0));
    // Posted rather than sent, so the click is finished before the child closes or changes state.
    if (hChild != nullptr)
        ::PostMessageW(hChild, WM_SYSCOMMAND, GetSysCommand(), 0);
}
