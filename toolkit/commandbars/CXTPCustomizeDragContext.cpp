#include "toolkit/commandbars/CXTPCustomizeDragContext.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"

CXTPCustomizeDragContext::CXTPCustomizeDragContext(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars)
{
}

void CXTPCustomizeDragContext::Register(CXTPCommandBar* pBar)
{
    if (pBar != nullptr && !IsRegistered(pBar))
        m_arrTargets.Add(pBar);
}

void CXTPCustomizeDragContext::Unregister(CXTPCommandBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrTargets.GetSize(); i++) {
        if (m_arrTargets[i] == pBar) {
            m_arrTargets.RemoveAt(i);
            return;
        }
    }
}

BOOL CXTPCustomizeDragContext::IsRegistered(const CXTPCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrTargets.GetSize(); i++) {
        if (m_arrTargets[i] == pBar)
            return TRUE;
    }
    return FALSE;
}

DROPEFFECT CXTPCustomizeDragContext::DoDragDrop(CXTPControl* pControl, BOOL /*bCopyOnly*/)
{
    if (m_pCommandBars == nullptr || pControl == nullptr)
        return davDropNone;
    CWnd* pCapture = m_pSheet != nullptr ? m_pSheet : m_pCommandBars->GetSite();
    if (pCapture == nullptr || pCapture->GetSafeHwnd() == nullptr)
        return davDropNone;
    const HWND hCapture = pCapture->GetSafeHwnd();
    ::SetCapture(hCapture);
    BOOL bMoved = FALSE;
    DROPEFFECT dropEffect = davDropCancel;
    while (::GetCapture() == hCapture) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            bMoved = TRUE;
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            dropEffect = bMoved ? davDropNone : davDropCancel;
            break;
        }
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == hCapture)
        ::ReleaseCapture();
    return dropEffect;
}
