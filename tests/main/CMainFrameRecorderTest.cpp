/*
 * Checks that recorder hot keys sent to the main frame as WM_HOTKEY reach the recorder of the
 * active view and no other. A probe recorder is hooked into a view by plain pointer, notes the ids
 * it receives, and is unhooked before it goes out of scope.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "animexport/CRecordDlg.h"
#include "tests/app/MainFrameHooksFixture.h"

using namespace MainFrameTesting;

namespace {

// A recorder that records the hot keys the view passes on.
class RecorderProbe : public CRecordDlg
{
public:
    std::vector<UINT> m_keys;
    BOOL OnHotKeyCommand(UINT id) override
    {
        m_keys.push_back(id);
        // Reports the key as handled.
        return TRUE;
    }
};

} // namespace

TEST_F(MainFrameHooksTest, RecorderHotKeysReachTheActiveViewsRecorder)
{
    // Without a view the recorder keys make no document.
    m_pFrame->SendMessage(WM_HOTKEY, ID_RECORDER_START);
    EXPECT_EQ(0, DocumentCount());
    CaptureProbeView* pView = OpenView();
    ASSERT_NE(nullptr, pView);
    RecorderProbe recorder;
    pView->m_recorder = &recorder;
    m_pFrame->SendMessage(WM_HOTKEY, ID_RECORDER_START);
    m_pFrame->SendMessage(WM_HOTKEY, ID_RECORDER_STOP);
    // The view outlives this local recorder, so the pointer must be cleared first.
    pView->m_recorder = nullptr;
    EXPECT_EQ((std::vector<UINT>{ID_RECORDER_START, ID_RECORDER_STOP}), recorder.m_keys);
}

TEST_F(MainFrameHooksTest, RecorderHotKeysWhileAnotherViewIsActiveDoNothing)
{
    CaptureProbeView* pRecording = OpenView();
    ASSERT_NE(nullptr, pRecording);
    RecorderProbe recorder;
    pRecording->m_recorder = &recorder;
    // Opening a second view takes the active place from the recording one, which stays open with
    // its recorder attached.
    CaptureProbeView* pOther = OpenView();
    ASSERT_NE(nullptr, pOther);
    ASSERT_NE(pRecording, pOther);
    m_pFrame->SendMessage(WM_HOTKEY, ID_RECORDER_START);
    m_pFrame->SendMessage(WM_HOTKEY, ID_RECORDER_STOP);
    pRecording->m_recorder = nullptr;
    EXPECT_TRUE(recorder.m_keys.empty());
}
