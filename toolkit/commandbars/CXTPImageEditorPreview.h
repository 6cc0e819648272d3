#pragma once
#include <windows.h>

#include "platform/classlib/CSize.h"
#include "platform/classlib/CStatic.h"

class CXTPImageEditorDlg;

// The true-size preview of the button image editor: the picture's current
// image in a sunken double frame on the button face, transparent pixels
// showing the face.
class CXTPImageEditorPreview : public CStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorPreview)
public:
    CXTPImageEditorPreview() = default;

    // Subclasses the dialog's control and drops its static edge.
    BOOL Attach(CXTPImageEditorDlg* pDialog, UINT nID);
    // The image's box in client coordinates.
    CRect GetImageRect() const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(HDC hDC);

    CXTPImageEditorDlg* m_pDialog = nullptr;
    CSize m_szImage;
};
