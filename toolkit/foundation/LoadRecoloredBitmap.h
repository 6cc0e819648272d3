#pragma once
#include <windows.h>

// A 4-bit bitmap resource (40-byte header, 16-entry colour table) drawn
// into a screen-compatible bitmap after its colour table went through the
// toolbar palette (the classic colours become the program's own; an entry
// equal to the process image manager's mask colour stays). Null for id 0, a
// missing resource, another depth or header, or pixels that end early.
HBITMAP LoadRecoloredBitmap(UINT nIDResource);
// The recoloured bitmap of a toolbar's id into the process image manager's
// icons for that toolbar; 0 when the bitmap cannot be made.
BOOL LoadMappedToolbarIcons(UINT nIDToolBar);
