#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

// The Office 2013 tip (style 8): white with a light grey border, a bold
// title over word-wrapped text, both in grey, with wider padding when there
// is a title. It shows no icon.
class CXTPToolTipContext::COffice2013ToolTip : public CXTPToolTipContextToolTip
{
public:
    explicit COffice2013ToolTip(CXTPToolTipContext* pContext) : CXTPToolTipContextToolTip(pContext) {}

    CSize GetTipSize(TOOLITEM* pTool) override;
    void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc) override;
    void DrawBackground(CDC* pDC, TOOLITEM* pTool, CRect rc) override;

private:
    // The padding inside the margins: 12 x 7 with a title, else 5 x 5.
    CSize GetPadding() const;
};
