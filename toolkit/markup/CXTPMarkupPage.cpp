/*
 * Implements an element that passes layout straight through to a single optional child. Content
 * from markup arrives through AddContent and content from automation through OleSetContent; both
 * end in SetChild, which leaves the exchange of m_pContent to a helper of CXTPMarkupDecorator.
 * Destruction takes the same path with null.
 */
#include "toolkit/markup/CXTPMarkupPage.h"

#include "toolkit/markup/CXTPMarkupDecorator.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupType* const CXTPMarkupPage::s_pMarkupType =
    new CXTPMarkupType(L"Page", L"CXTPMarkupPage", &MarkupCreateObject<CXTPMarkupPage>,
                       [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, nullptr);

BEGIN_DISPATCH_MAP(CXTPMarkupPage, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Content", 500, OleGetContent)
    DISP_PROPERTY_PUT_ID(L"Content", 500, OleSetContent)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupPage::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupPage::~CXTPMarkupPage()
{
    SetChild(nullptr);
}

void CXTPMarkupPage::SetChild(CXTPMarkupUIElement* pContent)
{
    CXTPMarkupDecorator::ReplaceChild(this, m_pContent, pContent);
}

CXTPMarkupVisual* CXTPMarkupPage::GetVisualChild(int nIndex) const
{
    return nIndex == 0 ? m_pContent : nullptr;
}

void CXTPMarkupPage::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    CXTPMarkupUIElement* pChild = CXTPMarkupDecorator::CheckSingleContent(this, m_pContent, pContent);
    // SetChild takes over a reference, so one is added here and the caller keeps its own.
    pChild->AddRef();
    SetChild(pChild);
}

// The child's desired size is read only after its Measure has run for the space on offer.
SIZE CXTPMarkupPage::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    if (m_pContent == nullptr)
        return SIZE{0, 0};
    m_pContent->Measure(pDC, szAvailable);
    return m_pContent->GetDesiredSize();
}

// The child's rectangle starts at 0,0 because it is relative to the page, not to the page's
// parent.
SIZE CXTPMarkupPage::ArrangeOverride(SIZE szFinal)
{
    if (m_pContent != nullptr)
        m_pContent->Arrange(CRect(0, 0, szFinal.cx, szFinal.cy));
    return szFinal;
}

LPDISPATCH CXTPMarkupPage::OleGetContent()
{
    return MarkupAutomation::GetValueDispatch(m_pContent);
}

void CXTPMarkupPage::OleSetContent(LPDISPATCH pContent)
{
    SetChild(MarkupAutomation::ElementFromDispatch(pContent));
}
