/*
 * Measures and draws a tip through one rich-edit renderer. GetTipSize loads the text and format
 * into m_render and DrawContent paints what is there, so the size has to be asked for first, for
 * the same tool.
 */
#include "toolkit/foundation/CRichEditToolTip.h"

#include <cwchar>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"

CSize CXTPToolTipContext::CRichEditToolTip::GetTipSize(TOOLITEM* pTool)
{
    if (m_render.GetTextServices() == nullptr)
        return CSize(0, 0);
    const CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    CClientDC dc(this);

    CHARFORMATW cf = {};
    cf.cbSize = sizeof(CHARFORMATW);
    // The effects are in the mask while dwEffects stays 0, which switches bold, italic and the
    // others off by default.
    cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
    cf.crTextColor = m_pContext->GetTipTextColor();
    LOGFONT lf = {};
    CFont* pFont = m_pContext->GetFont();
    if (pFont != nullptr && pFont->GetSafeHandle() != nullptr &&
        ::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf) == sizeof(lf)) {
        const int nLogPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
        // Turns pixels into twips, 1440 to the inch: a height of -12 at 96 dpi gives 12 * 1440 /
        // 96 = 180, or 9 points.
        cf.yHeight = nLogPixelsY > 0 ? -lf.lfHeight * 1440 / nLogPixelsY : 0;
        wcsncpy(cf.szFaceName, lf.lfFaceName, LF_FACESIZE - 1);
        cf.dwMask |= CFM_SIZE | CFM_FACE;
    }
    m_render.SetText(nullptr);
    m_render.SetDefaultCharFormat(&cf);
    m_render.SetText(strText);

    const CSize szExtra = GetFrameExtra();
    const CSize sz = m_render.GetTextExtent(&dc, GetMaxTipWidth() - szExtra.cx);
    return CSize(sz.cx + szExtra.cx, sz.cy + szExtra.cy);
}

void CXTPToolTipContext::CRichEditToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    if (pDC == nullptr || pTool == nullptr || pTool->IsEmpty())
        return;
    m_render.Draw(pDC, GetContentRect(rc));
}
