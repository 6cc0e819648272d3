#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CFrameWnd.h"
#include "tests/support/MessagePump.h"
#include "tests/toolkit/commandbars/CommandBarsTestResource.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CREATEBAR_REQUEST.h"
#include "toolkit/commandbars/DAV_CREATECONTROL_REQUEST.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/commandbars/CXTPToolBar.h"

// A plain frame that records the command ids it receives (WM_COMMAND).
class CommandRecordingFrame : public CFrameWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// The site frame of the tests: it owns command bars, answers the control
// creation requests (ID_TEST_SPLIT becomes a split button, the site makes
// ID_TEST_SITECONTROL itself), handles ID_TEST_OPEN, updates ID_TEST_SAVE
// from its fields and records the site messages it receives.
class TestSiteFrame : public CXTPMDIFrameWnd
{
public:
    // A frame with command bars and dock bars; destroyed with DestroyWindow.
    static TestSiteFrame* Make()
    {
        TestSiteFrame* pFrame = new TestSiteFrame;
        if (!pFrame->Create(nullptr, L"Command bars test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CRect(0, 0, 640, 480))) {
            delete pFrame;
            return nullptr;
        }
        pFrame->InitCommandBars();
        return pFrame;
    }

    void SetAccelerators(HACCEL hAccel) { m_hAccelTable = hAccel; }

    int Count(UINT nMessage) const
    {
        int n = 0;
        for (UINT m : m_messages)
            n += m == nMessage;
        return n;
    }

    std::vector<UINT> m_messages;
    std::vector<int> m_createdIds; // 0x285F, in order
    int m_nOpened = 0;
    BOOL m_bSaveEnabled = TRUE;
    int m_nSaveChecked = 1;
    WPARAM m_wLastSelected = 0;
    BOOL m_bAnswerToolBar = FALSE;
    LRESULT m_lExecuteAnswer = 0; // the answer to DAV_WM_EXECUTE
    int m_nExecuteNotified = 0;
    std::vector<UINT> m_notifyCodes; // DAV_WM_EXECUTE codes, in order
    std::vector<UINT> m_entryUpdateIds; // updates forwarded by add-or-remove entries

    // Records the add-or-remove entries' forwarded updates and disables the
    // entry of ID_TEST_SAVE through the record.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (static_cast<UINT>(nCode) != CXTPCommandBar::kCustomizeEntryUpdate)
            return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        m_entryUpdateIds.push_back(nID);
        if (nID == ID_TEST_SAVE)
            static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
        return TRUE;
    }

protected:
    LRESULT OnCreateControl(WPARAM, LPARAM lParam)
    {
        m_messages.push_back(DAV_WM_CREATECONTROL);
        auto* pRequest = reinterpret_cast<DAV_CREATECONTROL_REQUEST*>(lParam);
        if (pRequest->nID == ID_TEST_SPLIT) {
            pRequest->controlType = CXTPControl::xtpControlSplitButtonPopup;
            pRequest->buttonStyle = CXTPControl::xtpButtonCaption;
            return TRUE;
        }
        if (pRequest->nID == ID_TEST_SITECONTROL) {
            CXTPControl* pControl = new CXTPControlButton;
            pControl->SetCaption(L"From the site");
            pRequest->pControl = pControl;
            return TRUE;
        }
        return 0;
    }
    LRESULT OnAfterCreateControl(WPARAM, LPARAM lParam)
    {
        m_messages.push_back(DAV_WM_AFTERCREATECONTROL);
        m_createdIds.push_back(reinterpret_cast<DAV_CREATECONTROL_REQUEST*>(lParam)->pControl->GetID());
        return 0;
    }
    LRESULT OnControlSelected(WPARAM wParam, LPARAM)
    {
        m_messages.push_back(DAV_WM_CONTROLSELECTED);
        m_wLastSelected = wParam;
        return 0;
    }
    LRESULT OnSetMessageString(WPARAM, LPARAM lParam)
    {
        m_messages.push_back(WM_SETMESSAGESTRING);
        m_strPrompt = reinterpret_cast<LPCWSTR>(lParam);
        return 0;
    }
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM)
    {
        m_messages.push_back(WM_POPMESSAGESTRING);
        m_nPopped = static_cast<UINT>(wParam);
        return 0;
    }
    // Answers popup requests with a toolbar when asked to (a wrong answer).
    LRESULT OnCreateCommandBar(WPARAM, LPARAM lParam)
    {
        m_messages.push_back(DAV_WM_CREATECOMMANDBAR);
        auto* pRequest = reinterpret_cast<DAV_CREATEBAR_REQUEST*>(lParam);
        if (!m_bAnswerToolBar || !pRequest->bPopup)
            return 0;
        pRequest->pCommandBar = new CXTPToolBar;
        return TRUE;
    }
    LRESULT OnToolbarContextMenu(WPARAM, LPARAM)
    {
        m_messages.push_back(DAV_WM_TOOLBARCONTEXTMENU);
        return 0;
    }
    LRESULT OnPopupMessage(WPARAM, LPARAM)
    {
        m_messages.push_back(GetCurrentMessage()->message);
        return 0;
    }
    LRESULT OnExecute(WPARAM, LPARAM lParam)
    {
        m_nExecuteNotified++;
        m_notifyCodes.push_back(reinterpret_cast<DAV_CONTROL_NOTIFY*>(lParam)->code);
        return m_lExecuteAnswer;
    }
    void OnOpen() { m_nOpened++; }
    void OnUpdateSave(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(m_nSaveChecked);
        pCmdUI->Enable(m_bSaveEnabled);
    }

    DECLARE_MESSAGE_MAP()

public:
    CString m_strPrompt;
    UINT m_nPopped = 0;
};

// Owns a test frame for one test.
class FrameScope
{
public:
    FrameScope() : m_pFrame(TestSiteFrame::Make()) {}
    ~FrameScope()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    TestSiteFrame* operator->() const { return m_pFrame; }
    TestSiteFrame* Get() const { return m_pFrame; }
    CXTPCommandBars* Bars() const { return m_pFrame->GetCommandBars(); }
    // What the idle loop sends: the frame, then its descendants.
    void Idle() const
    {
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }

private:
    TestSiteFrame* m_pFrame;
};

// Sets or clears Ctrl in the thread's key state.
inline void SetCtrl(BOOL bDown)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}
