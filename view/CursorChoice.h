#pragma once

// What the canvas view's cursor choice returns besides a cursor resource id.
enum CursorChoice : int {
    kCursorArrow = 0, // the system arrow
    kCursorDefault = -1, // the window's default processing chooses
    kCursorUnchanged = -2, // the cursor stays as it is
};
