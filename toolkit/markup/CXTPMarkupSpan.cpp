/*
 * Wraps one inline collection that lives as long as the span. The span presents the collection as
 * its single logical child and passes added content and content queries on to it. GetFirstLeaf
 * descends through nested spans until it reaches an inline that returns itself.
 */
#include "toolkit/markup/CXTPMarkupSpan.h"

#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupType* const CXTPMarkupSpan::s_pMarkupType =
    new CXTPMarkupType(L"Span", L"CXTPMarkupSpan", &MarkupCreateObject<CXTPMarkupSpan>,
                       [] { return CXTPMarkupInline::s_pMarkupType; }, nullptr);

BEGIN_DISPATCH_MAP(CXTPMarkupSpan, CXTPMarkupInline)
    DISP_PROPERTY_GET_ID(L"Inlines", 700, OleGetInlines)
    DISP_PROPERTY_PUT_ID(L"Inlines", 700, OleSetInlines)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupSpan::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupSpan::CXTPMarkupSpan() : m_pInlines(new CXTPMarkupInlineCollection())
{
    m_pInlines->SetLogicalParent(this);
}

CXTPMarkupSpan::~CXTPMarkupSpan()
{
    // The collection is reference counted and may outlive the span, for example through an
    // interface from OleGetInlines, so its pointer back to the span is cleared before the release.
    m_pInlines->SetLogicalParent(nullptr);
    m_pInlines->Release();
}

CXTPMarkupObject* CXTPMarkupSpan::GetChild(int nIndex) const
{
    return nIndex == 0 ? m_pInlines : nullptr;
}

void CXTPMarkupSpan::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    m_pInlines->AddContent(pBuilder, pContent);
}

BOOL CXTPMarkupSpan::HasContent() const
{
    return m_pInlines->HasContent();
}

CXTPMarkupInline* CXTPMarkupSpan::GetFirstLeaf()
{
    // Relies on GetItem giving null for index 0 of an empty collection.
    auto* pFirst = static_cast<CXTPMarkupInline*>(m_pInlines->GetItem(0));
    return pFirst != nullptr ? pFirst->GetFirstLeaf() : this;
}

LPDISPATCH CXTPMarkupSpan::OleGetInlines()
{
    return m_pInlines->GetIDispatch(TRUE);
}

void CXTPMarkupSpan::OleSetInlines(LPDISPATCH /*pInlines*/)
{
    // The put entry exists in the map, but the collection cannot be replaced.
    MarkupAutomation::ThrowReadOnly();
}
