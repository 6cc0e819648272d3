#pragma once
#include <windows.h>

#include "imaging/CDIBSection.h"
#include "platform/classlib/CDialog.h"
#include "resources/Resource.h"

// A small child window that shows one image at its natural size, centred
// over a grey checkerboard; the left button drags it around. The export
// dialogs hand it every preview they make.
class CDisplayDlg : public CDialog
{
public:
    enum { IDD = IDD_EXPORT_PREVIEW };

    CDisplayDlg();
    ~CDisplayDlg() override;

    // Made from its template as a modeless child of the parent.
    BOOL CreateChild(CWnd* pParent);

    // A 32-bit bottom-up BGRA image, shown opaque.
    void SetImage32(const BYTE* pixels, int width, int height);
    // A top-down 24-bit RGB buffer, shown opaque.
    void SetImageRGB(const BYTE* pixels, int width, int height);
    // A top-down 32-bit RGBA buffer, blended by its alpha.
    void SetImageRGBA(const BYTE* pixels, int width, int height);
    // A top-down 8-bit plane into the alpha of an image of exactly that
    // size, which is then blended; anything else is ignored. No repaint:
    // the image set just before has one pending.
    void SetAlphaPlane(const BYTE* plane, int width, int height);

    // The whole window as it paints, into a memory bitmap of its outer size.
    void PaintInto(CDC* pDC, int width, int height);

    CDIBSection m_image;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_bDragging = 0;
    int m_nLastX = 0;
    int m_nLastY = 0;
    BYTE m_bBlend = 0;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void ImageChanged(BYTE blend);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
