#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/ribbon/CXTPRibbonMarkupTheme.h"

// The ribbon painter every command-bar paint manager makes on the first
// request for one: the markup ribbon theme drawn from the parts of the
// module's "DAV_VAV_OFFICE2007SYSTEM_STYLE" archive, which paint in system
// colours. Behind a quick-access toolbar in the caption it draws a
// translucent frame of its own.
class CXTPRibbonThemeOffice2007System : public CXTPRibbonMarkupTheme
{
    DECLARE_DYNAMIC(CXTPRibbonThemeOffice2007System)
public:
    explicit CXTPRibbonThemeOffice2007System(CXTPPaintManager* pPaintManager);
    ~CXTPRibbonThemeOffice2007System() override;

    void RefreshMetrics() override;
    // The system caption height, 4 less without a toolbar in the caption.
    int GetCaptionHeight(CXTPRibbonBar* pRibbonBar) override;
    void DrawRibbonQuickAccessArea(CDC* pDC, CXTPRibbonBar* pRibbonBar) override;

    // Loads the parts from the module's archive; a missing archive leaves
    // them empty. Always TRUE.
    BOOL LoadOffice2007SystemStyle();

    // The area behind a quick-access rectangle whose top is to move by
    // nBorder (half of it, rounded towards zero).
    static CRect GetQuickAccessAreaRect(CRect rcQuickAccess, int nBorder);
    // The markup of the frame filling an area of that size: a curved left
    // side, a straight bottom and rounded right corners.
    static CString FormatQuickAccessAreaMarkup(CSize szArea);
};
