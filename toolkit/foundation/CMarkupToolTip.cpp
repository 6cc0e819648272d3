/*
 * Parses the tool's text into a markup element when the tip is measured and renders that same
 * element when it is drawn. GetTipSize must therefore run before DrawContent for each tool. A null
 * element sends both to the Office tip's plain text.
 */
#include "toolkit/foundation/CMarkupToolTip.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/foundation/CXTPMarkupEntryPoints.h"

CXTPToolTipContext::CMarkupToolTip::CMarkupToolTip(CXTPToolTipContext* pContext)
    : COfficeToolTip(pContext), m_pMarkup(&CXTPMarkupEntryPoints::Current()),
      m_pMarkupContext(m_pMarkup->CreateContext(nullptr, TRUE))
{}

CXTPToolTipContext::CMarkupToolTip::~CMarkupToolTip()
{
    // The element was parsed in the context, so it is released first.
    m_pMarkup->ReleaseElement(&m_pElement);
    m_pMarkup->ReleaseContext(&m_pMarkupContext);
}

CSize CXTPToolTipContext::CMarkupToolTip::GetTipSize(TOOLITEM* pTool)
{
    // Dropped before the empty-text return, so the previous tool's element cannot be drawn for
    // this one.
    m_pMarkup->ReleaseElement(&m_pElement);
    const CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    CFont* pFont = m_pContext->GetFont();
    m_pMarkup->SetDefaultFont(m_pMarkupContext, pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr,
                              m_pContext->GetTipTextColor());
    m_pElement = m_pMarkup->ParseText(m_pMarkupContext, strText);
    if (m_pElement == nullptr)
        return COfficeToolTip::GetTipSize(pTool);
    const CSize szExtra = GetFrameExtra() + CSize(1, 1);
    // The frame's share is taken off the width limit and added back to the result; the height
    // limit is the largest int, so height is in effect unbounded.
    const SIZE sz = m_pMarkup->MeasureElement(m_pElement, GetMaxTipWidth() - szExtra.cx, 0x7FFFFFFF);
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
    m_pMarkup->RenderElement(m_pElement, pDC->m_hDC, &rcContent);
}
