#pragma once
#include <windows.h>

#include "platform/classlib/CStatic.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

class CDC;

// A section heading of a dialog: its caption followed by a horizontal rule
// at the middle of its height (for right-to-left reading, the caption at
// the right and the rule before it), in the colours of the themed group
// box when visual styles are on, else an etched line.
class CXTPGroupLine : public CStatic
{
    DECLARE_DYNAMIC(CXTPGroupLine)
public:
    CXTPGroupLine();

    // Draws the heading into pDC over the client area.
    void DrawGroupLine(CDC* pDC);

protected:
    afx_msg void OnPaint();

    CXTPWinThemeWrapper m_themeButton;

    DECLARE_MESSAGE_MAP()
};
