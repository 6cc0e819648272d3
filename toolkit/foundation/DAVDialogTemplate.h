#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

// Reading dialog templates in memory, plain and extended.
// Plain: DWORD style, DWORD extended style, WORD item count, four shorts
// (x, y, cx, cy); extended: WORD version 1, WORD 0xFFFF, DWORD help id,
// DWORD extended style, DWORD style (byte 12), WORD item count, four
// shorts. Then menu and class (each 0xFFFF and an ordinal, or a zero-ended
// string, 0 alone for none), the title string, with DS_SETFONT the point
// size (extended: also weight, italic and charset) and the face; then each
// item on a DWORD boundary: its fixed part (18 bytes plain, 24 extended),
// class and title (string or ordinal) and a WORD byte count of creation
// data that follows it. A size limit of 0 trusts the caller's block (an
// in-memory template the program built); reads never pass a given limit.

// The template's length in bytes; 0 when it does not fit the limit.
SIZE_T DAVGetDialogTemplateSize(LPCDLGTEMPLATE lpTemplate, SIZE_T cbLimit = 0);
// The title; empty when the template has none or it does not fit the limit.
CString DAVGetDialogTemplateCaption(LPCDLGTEMPLATE lpTemplate, SIZE_T cbLimit = 0);
// Where the style double word of the template lies.
DWORD* DAVGetDialogTemplateStyle(LPDLGTEMPLATE lpTemplate);
BOOL DAVIsDialogTemplateEx(LPCDLGTEMPLATE lpTemplate);
