#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPRichRender.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

// The rich-text tip (style 3): the tool's text, RTF when it starts with
// '{', drawn by a windowless rich-edit renderer in the context's font and
// text colour, as narrow as the text allows without growing taller. Shows
// nothing when the system has no rich-edit text services.
class CXTPToolTipContext::CRichEditToolTip : public CXTPToolTipContextToolTip
{
public:
    explicit CRichEditToolTip(CXTPToolTipContext* pContext) : CXTPToolTipContextToolTip(pContext) {}

    CSize GetTipSize(TOOLITEM* pTool) override;
    void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc) override;

    CXTPRichRender& GetRenderer() { return m_render; }

private:
    CXTPRichRender m_render;
};
