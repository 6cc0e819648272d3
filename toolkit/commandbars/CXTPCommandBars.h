#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPPaintManager.h"

// The command bars of a frame. So far the options, the keyboard-cue state
// and the own paint manager that bars and paint managers read; the
// command-bar issues build the rest. Read by the paint manager through this
// header only: keep what it calls inline or virtual.
class CXTPCommandBars : public CXTPCmdTarget
{
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;

    // Own paint manager, else the process's.
    CXTPPaintManager* GetPaintManager() const
    {
        return m_pPaintManager != nullptr ? m_pPaintManager : DAVGetPaintManager();
    }
    // Adopts a reference to pPaintManager (null: none).
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }
    BOOL IsKeyboardCuesVisible() const { return m_bKeyboardCuesVisible; }
    void ShowKeyboardCues(BOOL bShow) { m_bKeyboardCuesVisible = bShow; }

private:
    CXTPCommandBarsOptions* m_pOptions;
    CXTPPaintManager* m_pPaintManager = nullptr;
    BOOL m_bKeyboardCuesVisible = TRUE;
};
