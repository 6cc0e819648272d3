#pragma once
#include <windows.h>

#include "platform/classlib/CFont.h"
#include "platform/classlib/CWnd.h"

// The font combo box's floating preview: a bordered pop-up that shows a face
// name written in that face, 32 pixels high.
class CTipWnd : public CWnd
{
public:
    CTipWnd() = default;
    ~CTipWnd() override;

    // Hidden, at (0, 0) with no size.
    BOOL Create();
    // Places the tip's top-left corner at a screen point and shows the text;
    // nothing happens when the text is the one shown already.
    void ShowText(CPoint ptScreen, const CString& strText);
    // Hides the tip and forgets its text, so that the next ShowText shows.
    void Hide();

    CFont m_font;
    CString m_strText;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
