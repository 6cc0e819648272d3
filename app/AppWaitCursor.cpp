/*
 * Keeps a process-wide nesting count for the hourglass, so that the cursor saved at the outermost
 * request returns when the count drops to 0.
 */
#include "app/AppWaitCursor.h"

#include <windows.h>

namespace {
int g_waitCount = 0;
HCURSOR g_restoreCursor = nullptr;
}

void AppDoWaitCursor(int nCode)
{
    // Nested requests skip this; otherwise the hourglass would be saved as the cursor to restore.
    if (nCode > 0 && g_waitCount == 0)
        g_restoreCursor = ::GetCursor();
    g_waitCount += nCode;
    if (g_waitCount > 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return;
    }
    // Unbalanced "off" calls must not leave the count below zero.
    g_waitCount = 0;
    ::SetCursor(g_restoreCursor != nullptr ? g_restoreCursor : ::LoadCursorW(nullptr, IDC_ARROW));
}

int AppWaitCursorCount()
{
    return g_waitCount;
}
