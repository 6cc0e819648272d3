#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

class CXTPMarkupContext;

// The Office 2007 system command-bar theme (theme 11): menus, toolbars and
// controls drawn exactly as the Office XP theme; frames and ribbons by its
// own frame and ribbon painters, made once with the theme and kept, with a
// markup context of its own for their drawn parts.
class CXTPCommandBarsOffice2007SystemTheme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2007SystemTheme)
public:
    CXTPCommandBarsOffice2007SystemTheme();
    // Releases the markup context; the base deletes the painters.
    ~CXTPCommandBarsOffice2007SystemTheme() override;

    CXTPCommandBarsOffice2007SystemTheme(const CXTPCommandBarsOffice2007SystemTheme&) = delete;
    CXTPCommandBarsOffice2007SystemTheme& operator=(const CXTPCommandBarsOffice2007SystemTheme&) = delete;

    // The painters the constructor installed; nothing is made on request.
    CXTPFramePainter* GetFramePainter() override;
    CXTPRibbonPaintManager* GetRibbonPainter() override;

    // The Office XP theme's answer; the factory's id (11) is m_nThemeId.
    int GetThemeId() const { return 1; }
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

private:
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};
