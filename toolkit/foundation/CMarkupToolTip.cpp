#include "toolkit/foundation/CMarkupToolTip.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/markup/DAVMarkup.h"

CXTPToolTipContext::CMarkupToolTip::CMarkupToolTip(CXTPToolTipContext* pContext)
    : COfficeToolTip(pContext), m_pMarkupContext(DAVMarkupCreateContext(nullptr, TRUE))
{}

CXTPToolTipContext::CMarkupToolTip::~CMarkupToolTip()
{
    DAVMarkupReleaseElement(&m_pElement);
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

CSize CXTPToolTipContext::CMarkupToolTip::GetTipSize(TOOLITEM* pTool)
{
    DAVMarkupReleaseElement(&m_pElement);
    const CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    CFont* pFont = m_pContext->GetFont();
    DAVMarkupSetDefaultFont(m_pMarkupContext, pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr,
                            m_pContext->GetTipTextColor());
    m_pElement = DAVMarkupParseText(m_pMarkupContext, strText);
    if (m_pElement == nullptr)
        return COfficeToolTip::GetTipSize(pTool);
    const CSize szExtra = GetFrameExtra() + CSize(1, 1);
    const SIZE sz = DAVMarkupMeasureElement(m_pElement, GetMaxTipWidth() - szExtra.cx, 0x7FFFFFFF);
    return CSize(sz.cx + szExtra.cx, sz.cy + szExtra.cy);
}

void CXTPToolTipContext::CMarkupToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    if (m_pElement == nullptr) {
        COfficeToolTip::DrawContent(pDC, pTool, rc);
        return;
    }
    if (pDC == nullptr || pTool == nullptr || pTool->IsEmpty())
        return;
    const CRect rcContent = GetContentRect(rc);
    DAVMarkupRenderElement(m_pElement, pDC->m_hDC, &rcContent);
}
