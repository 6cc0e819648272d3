#pragma once
#include <windows.h>

// Private messages between the program's controls and their parents or
// partners. They share one range from WM_USER + 0x3E9 upward; a new message
// takes the next free number here so that none collides.

// The pop-up slider of a slider button was released; lParam: the control id.
#define WM_POPUPSLIDER_RELEASED 0x7E9
// In-place text editor ended; wParam: item id, lParam: its text (valid during the call).
#define WM_INPLACE_EDIT_END 0x7F4
// In-place drop-down list closed; lParam: the selected index or -1.
#define WM_INPLACE_LIST_END 0x7F5
// In-place text editor's text changed; wParam: item id, lParam: its text.
#define WM_INPLACE_EDIT_CHANGE 0x7F6
// Thumbnail items were dropped on the window under the cursor.
#define WM_THUMBS_DROPPED 0x800
// A thumbnail drag is over its partner window.
#define WM_THUMBS_DRAG_OVER 0x801
// A thumbnail drag left its partner for another window.
#define WM_THUMBS_DRAG_ELSEWHERE 0x802
