#pragma once
#include "tests/view/ViewTestSupport.h"

// What an update handler did to a menu item or button: -1 when it made no call.
struct CommandUIAnswer
{
    int enabled = -1;
    int checked = -1;
};

class RecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        answer.enabled = bOn ? 1 : 0;
    }
    void SetCheck(int nCheck) override { answer.checked = nCheck; }
    CommandUIAnswer answer;
};

// The canvas view's command updates, asked the way the framework asks: an
// update routed through OnCmdMsg.
class CommandUIFixture : public CanvasFixture<>
{
protected:
    CommandUIFixture() : CanvasFixture(600, 400) {}
    ~CommandUIFixture() override
    {
        view.m_activeObject = nullptr;
        view.m_multiSelection.RemoveAll();
    }

    // The rule alone, or with the gate of commands still to come.
    CommandUIAnswer Ask(UINT id, bool gate = false)
    {
        view.m_pendingGateOff = gate ? FALSE : TRUE;
        RecordingCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(view.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr)) << id;
        return ui.answer;
    }
    int Enabled(UINT id, bool gate = false) { return Ask(id, gate).enabled; }
};
