#pragma once
#include <windows.h>

#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPBufferedStatic.h"

class CXTPImageEditorDlg;

// The true-size preview of the button image editor: the picture's current
// image in a sunken double frame on the button face, transparent pixels
// showing the face.
class CXTPImageEditorPreview : public CXTPBufferedStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorPreview)
public:
    CXTPImageEditorPreview() = default;

    // Subclasses the dialog's control and drops its static edge.
    BOOL Attach(CXTPImageEditorDlg* pDialog, UINT nID);
    // The image's box in client coordinates.
    CRect GetImageRect() const;

protected:
    void Draw(HDC hDC) override;

private:
    CXTPImageEditorDlg* m_pDialog = nullptr;
    CSize m_szImage;
};
