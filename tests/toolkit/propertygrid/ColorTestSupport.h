#pragma once
// Hosts shared by the colour-control tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/classlib/AfxMessageBox.h"
#include "tests/support/ModalStep.h"
#include "tests/toolkit/propertygrid/PropertyGridTestSupport.h"

// A host on the stage that records the colour messages (0x2700..0x27FF)
// sent to it, with their wParam and lParam.
class CColorHost : public CControlHost
{
public:
    struct Received
    {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
    };

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> result;
        for (const Received& r : m_received)
            result.push_back(r.nMessage);
        return result;
    }
    // The WM_COMMAND codes, in order.
    std::vector<UINT> CommandCodes() const
    {
        std::vector<UINT> result;
        for (WPARAM wParam : m_commands)
            result.push_back(HIWORD(wParam));
        return result;
    }

    std::vector<Received> m_received;
    std::function<void(UINT, WPARAM, LPARAM)> m_onColorMessage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0x2700 && message < 0x2800) {
            m_received.push_back({message, wParam, lParam});
            if (m_onColorMessage)
                m_onColorMessage(message, wParam, lParam);
            return 0;
        }
        return CControlHost::WindowProc(message, wParam, lParam);
    }
};

// Answers every message box with OK and keeps the texts, for its lifetime.
class CMessageBoxRecorder
{
public:
    CMessageBoxRecorder()
    {
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            m_texts.push_back(text);
            return IDOK;
        });
    }
    ~CMessageBoxRecorder() { AfxSetMessageBoxHook(m_previous); }
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    std::vector<CString> m_texts;

private:
    AfxMessageBoxHook m_previous;
};
