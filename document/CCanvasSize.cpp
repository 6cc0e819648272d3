/*
 * Checks a canvas size against one inclusive pixel range, the same for both sides, and shows that
 * range in a message box when the size falls outside it.
 */
#include "document/CCanvasSize.h"

#include "core/CUserPrompt.h"

bool CCanvasSize::Fits(int width, int height)
{
    return width >= kSmallestSide && width <= kLargestSide && height >= kSmallestSide && height <= kLargestSide;
}

CString CCanvasSize::RangeMessage()
{
    CString text;
    text.Format(L"The canvas can be %d to %d pixels wide and high.", kSmallestSide, kLargestSide);
    return text;
}

bool CCanvasSize::CheckOrTell(int width, int height)
{
    if (Fits(width, height))
        return true;
    CUserPrompt::Ask(RangeMessage(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
