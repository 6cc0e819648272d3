#include "toolkit/markup/CXTPMarkupUIElement.h"

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupUIElement::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupUIElement", &MarkupCreateObject<CXTPMarkupUIElement>,
    [] { return CXTPMarkupVisual::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupUIElement::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupUIElement::Measure(SIZE szAvailable)
{
    if (!m_bMeasureDirty && !m_bNeverMeasured && szAvailable.cx == m_szPreviousAvailable.cx &&
        szAvailable.cy == m_szPreviousAvailable.cy)
        return;
    m_bNeverMeasured = FALSE;
    m_bArrangeDirty = TRUE;
    m_bMeasureInProgress = TRUE;
    m_szDesiredSize = MeasureCore(szAvailable);
    m_bMeasureInProgress = FALSE;
    m_szPreviousAvailable = szAvailable;
    m_bMeasureDirty = FALSE;
}

void CXTPMarkupUIElement::Arrange(const RECT& rcFinal)
{
    if (m_bNeverMeasured)
        Measure(SIZE{rcFinal.right - rcFinal.left, rcFinal.bottom - rcFinal.top});
    if (m_bArrangeDirty || m_bNeverArranged || m_rcFinalRect != rcFinal) {
        m_bNeverArranged = FALSE;
        m_bArrangeInProgress = TRUE;
        ArrangeCore(rcFinal);
        m_bArrangeInProgress = FALSE;
        UpdateBounds();
    }
    m_bArrangeDirty = FALSE;
    m_rcFinalRect = rcFinal;
}

void CXTPMarkupUIElement::ArrangeCore(const RECT& rcFinal)
{
    SetRenderSize(SIZE{rcFinal.right - rcFinal.left, rcFinal.bottom - rcFinal.top});
}

void CXTPMarkupUIElement::InvalidateVisual()
{
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr)
        pContext->OnElementNeedsRedraw(this);
}
