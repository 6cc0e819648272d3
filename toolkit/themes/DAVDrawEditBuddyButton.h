#pragma once
#include <windows.h>

class CDC;
class CXTPControlEdit;
class CXTPPaintManager;

// An edit box's buddy button, as the themes with a classic edit draw it:
// the theme's rectangle by the edit's sub-state 6 (hot, pressed), then the
// button's 16 px icon centred (hot, normal or disabled image).
void DAVDrawEditBuddyButton(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControlEdit* pEdit);
