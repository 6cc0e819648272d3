#pragma once
#include <windows.h>

#include <type_traits>

#include "platform/classlib/CMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPCommandBarsSiteBase.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"

// A frame that hosts command bars: it hands them its messages, key presses,
// preview-mode changes and the MDI tab-group commands. TBase is the class
// library's frame class.
template <class TBase>
class CXTPFrameWndBase : public CXTPCommandBarsSiteBase<TBase>
{
    using CXTPCommandBarsSiteBase<TBase>::m_pCommandBars;

public:
    // The MDI tab-group commands, offered to the MDI client first.
    enum { davIdTabGroupFirst = 9155, davIdTabGroupLast = 9158 };

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Keys other than Tab, Enter and Escape reach a bar's edit box untranslated.
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_SYSDEADCHAR && pMsg->wParam != VK_TAB &&
            pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE) {
            CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
            if (pFocus != nullptr && pFocus->IsKindOf(RUNTIME_CLASS(CXTPCommandBarEditCtrl)))
                return FALSE;
        }
        if (TBase::PreTranslateMessage(pMsg))
            return TRUE;
        return m_pCommandBars != nullptr && m_pCommandBars->PreTranslateFrameMessage(pMsg);
    }

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_SYSCOLORCHANGE) {
            const BOOL bFrame = TBase::OnWndMsg(message, wParam, lParam, pResult);
            const BOOL bBars =
                m_pCommandBars != nullptr && m_pCommandBars->OnFrameMessage(message, wParam, lParam, pResult);
            return bFrame || bBars;
        }
        if (m_pCommandBars != nullptr && m_pCommandBars->OnFrameMessage(message, wParam, lParam, pResult))
            return TRUE;
        return TBase::OnWndMsg(message, wParam, lParam, pResult);
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if constexpr (std::is_base_of_v<CMDIFrameWnd, TBase>) {
            if (nID >= davIdTabGroupFirst && nID <= davIdTabGroupLast) {
                CWnd* pClient = CWnd::FromHandlePermanent(this->m_hWndMDIClient);
                if (pClient != nullptr && pClient->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                    return TRUE;
            }
        }
        return TBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override
    {
        if (!TBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
            return FALSE;
        // The shortcut manager translates keys instead of the frame's table.
        if (m_pCommandBars != nullptr && m_pCommandBars->GetShortcutManager()->HasOriginalAccelerators())
            this->m_hAccelTable = nullptr;
        return TRUE;
    }

    // Print preview starts (TRUE) or ends (FALSE).
    virtual void OnSetPreviewMode(BOOL bPreview)
    {
        if (m_pCommandBars != nullptr)
            m_pCommandBars->OnSetPreviewMode(bPreview);
    }
};
