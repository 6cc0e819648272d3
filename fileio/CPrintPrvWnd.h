#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

class CDIBSection;

// A small child window that draws the printed page: the printable area as a
// white sheet with a shadow on grey, the picture (or a red box without one)
// at the sheet's top-left corner at its printed size, and in the fit-into
// mode the format's frame in blue behind it. The owning dialog copies its
// values in before each repaint.
class CPrintPrvWnd : public CWnd
{
public:
    enum { IDC_PREVIEW = 123456 };

    CPrintPrvWnd();

    BOOL Create(const RECT& rect, CWnd* pDialog);
    // The page drawing into `pDC` over a client area of `client`.
    void DrawPage(CDC* pDC, const CRect& client) const;

    CWnd* m_pDialog;
    int m_nMode; // 0 stretch, 1 DPI, 2 fit into width x height
    UINT m_nDpi;
    double m_width; // inches
    double m_height;
    int m_nCanvasWidth;
    int m_nCanvasHeight;
    int m_nResX; // printable pixels
    int m_nResY;
    int m_nPixelsX; // pixels per inch
    int m_nPixelsY;
    int m_nOrientation; // 1 portrait, 2 landscape
    CDIBSection* m_pPicture;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
