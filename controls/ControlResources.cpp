/*
 * Loads cursors and bitmaps by number from the module AfxFindResourceHandle returns, as unshared
 * copies that the caller has to release.
 */
#include "controls/ControlResources.h"

#include "platform/classlib/AfxResources.h"

HCURSOR LoadControlCursor(UINT nID)
{
    LPCTSTR lpszName = MAKEINTRESOURCEW(nID);
    return static_cast<HCURSOR>(
        ::LoadImageW(AfxFindResourceHandle(lpszName, RT_GROUP_CURSOR), lpszName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

HBITMAP LoadControlBitmap(UINT nID)
{
    LPCTSTR lpszName = MAKEINTRESOURCEW(nID);
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxFindResourceHandle(lpszName, RT_BITMAP), lpszName, IMAGE_BITMAP, 0, 0, 0));
}
