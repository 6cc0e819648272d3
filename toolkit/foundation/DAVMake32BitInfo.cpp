/*
 * Fills a zeroed BITMAPINFO, so biSizeImage stays 0, which BI_RGB permits, and the palette fields
 * stay unused.
 */
#include "toolkit/foundation/DAVMake32BitInfo.h"

BITMAPINFO DAVMake32BitInfo(int cx, int cy)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}
