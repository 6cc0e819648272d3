#pragma once
#include <windows.h>

#include "imaging/CDIBSection.h"
#include "platform/classlib/CStatic.h"
#include "platform/classlib/CString.h"

// A static control that previews a file: a project file (.vkp) shows the
// 120 x 120 picture stored in its header, an image file the image fitted
// into the control, and other files a short message over a grey field.
//
// Project header as read here (an archive in load mode): the version text
// (an archive string beginning with "VIDIRAR" and a version character, "5"
// now); in version 5 a 32-bit preview flag, and when it is not 0, 43,200
// bytes of preview, 120 x 120 pixels of R, G, B, top row first. Nothing
// further is read. A file that ends inside the text or the flag gives no
// picture and changes no message; one that ends inside the preview shows
// what it holds from the first row, the rest in the background grey.
class CImageStatic : public CStatic
{
public:
    enum { kPreviewSize = 120 };

    CImageStatic() = default;

    // TRUE when a picture was made; repaints unless the file ended early.
    BOOL LoadPreview(LPCTSTR lpszPath);
    void ClearPreview();

    const CDIBSection& GetPicture() const { return m_picture; }
    CSize GetSourceSize() const { return CSize(m_nSourceWidth, m_nSourceHeight); }
    const CString& GetMessageText() const { return m_strMessage; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The project-file branch; FALSE with the control left silent when the
    // header ends before the preview.
    BOOL LoadProjectPreview(LPCTSTR lpszPath, BOOL& bEndedEarly);
    BOOL LoadImagePreview(LPCTSTR lpszPath);

    CDIBSection m_picture;
    int m_nSourceWidth = 0;
    int m_nSourceHeight = 0;
    CString m_strMessage;
};
