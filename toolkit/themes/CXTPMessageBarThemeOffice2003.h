#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"

class CXTPCommandBarsOffice2003Theme;

// The message-bar painter of the Office 2003 theme: the bar carries the
// theme's dock gradient (spread over half the screen width, so a narrow bar
// shows only its start) and the message area is framed in the theme's
// toolbar shadow colour. It reads the theme's colours, so it lives beside
// the theme.
class CXTPMessageBarThemeOffice2003 : public CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarThemeOffice2003(CXTPCommandBarsOffice2003Theme* pTheme);

    void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar) override;

    CXTPCommandBarsOffice2003Theme* m_pTheme;
};
