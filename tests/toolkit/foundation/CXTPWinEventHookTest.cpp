/*
 * Checks that one object holds one hook at a time: a second request is refused until the first
 * hook is removed, and removing again does no harm.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPWinEventHook.h"

namespace {

void CALLBACK IgnoreEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}

} // namespace

TEST(CXTPWinEventHookTest, OneHookAtATime)
{
    CXTPWinEventHook hook;
    EXPECT_TRUE(hook.SetEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, &IgnoreEvent));
    EXPECT_TRUE(hook.IsHooked());
    // Refused even with equal arguments; the live hook stays.
    EXPECT_FALSE(hook.SetEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, &IgnoreEvent));
    hook.RemoveEventHook();
    EXPECT_FALSE(hook.IsHooked());
    hook.RemoveEventHook(); // nothing to remove
    EXPECT_TRUE(hook.SetEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, &IgnoreEvent));
}
