#pragma once
#include <windows.h>

#include "tests/support/MessagePump.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

// A frame with command bars, destroyed with the scope.
class FrameScope
{
public:
    FrameScope() : m_pFrame(new CXTPMDIFrameWnd)
    {
        // The command-bar themes and the default frame theme, as the program registers them first.
        DAVRegisterThemeClasses();
        if (!m_pFrame->Create(nullptr, L"Frame hook test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CRect(0, 0, 640, 480))) {
            delete m_pFrame;
            m_pFrame = nullptr;
            return;
        }
        m_pFrame->InitCommandBars();
    }
    ~FrameScope()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    CXTPMDIFrameWnd* operator->() const { return m_pFrame; }
    CXTPMDIFrameWnd* Get() const { return m_pFrame; }
    CXTPCommandBars* Bars() const { return m_pFrame->GetCommandBars(); }

private:
    CXTPMDIFrameWnd* m_pFrame;
};
