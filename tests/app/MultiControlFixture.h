#pragma once
// The property control on a 320 x 400 popup parent that records its
// notifications, for the control's model and input tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "app/CMultiControl.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ScrollNoteParent.h"

class MultiControlFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ScrollNoteParent::Register();
        ScrollNoteParent::notes = &notes;
        HWND hParent = ::CreateWindowExW(0, ScrollNoteParent::kClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 400,
                                         nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        parent.Attach(hParent);
        ASSERT_TRUE(control.CreateInRect(RECT{10, 5, 310, 395}, &parent));
    }

    void TearDown() override
    {
        control.DestroyWindow();
        const HWND hParent = parent.Detach();
        ::DestroyWindow(hParent);
        PumpPending();
        ScrollNoteParent::notes = nullptr;
    }

    // Calls the control and then lets posted notifications arrive; with
    // bPreTranslate the queue runs through the class library's
    // pre-translation, as in the program's loop.
    template <class F>
    void Call(F f, bool bPreTranslate = false)
    {
        ScrollNoteParent::inCall = true;
        f();
        ScrollNoteParent::inCall = false;
        PumpPending(bPreTranslate);
    }

    std::vector<ScrollNote> notes;
    CWnd parent;
    CMultiControl control;
};
