#pragma once

// The application's counted wait cursor: +1 shows it (again), -1 takes one
// level back and restores the previous cursor when the count reaches 0.
// Stands in for the application object's DoWaitCursor until the window layer
// provides it; callers keep calling this function.
void AppDoWaitCursor(int nCode);

// Current nesting level (0 when the normal cursor shows).
int AppWaitCursorCount();
