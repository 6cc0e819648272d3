#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Bitmap Color Tweak" over a caller's 32-bit pixels. Least form: it takes
// the pixels, their size and one value and leaves the pixels as they are;
// the filters, sliders and preview come with the bitmap effects subsystem.
class CFilterFactoryDlg : public CDialog
{
public:
    CFilterFactoryDlg(BYTE* pixels, int width, int height, int value, CWnd* pParent = nullptr);

    BYTE* m_pixels;
    int m_width;
    int m_height;
    int m_value;
};
