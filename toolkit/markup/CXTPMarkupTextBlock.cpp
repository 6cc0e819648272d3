#include "toolkit/markup/CXTPMarkupTextBlock.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupCollection.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupTextBlock::s_pMarkupType = new CXTPMarkupType(
    L"TextBlock", L"CXTPMarkupTextBlock", &MarkupCreateObject<CXTPMarkupTextBlock>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupTextBlock::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupTextBlock::CXTPMarkupTextBlock() : m_pInlines(new CXTPMarkupCollection(CXTPMarkupRun::s_pMarkupType))
{
    m_pInlines->SetLogicalParent(this);
}

CXTPMarkupTextBlock::~CXTPMarkupTextBlock()
{
    m_pInlines->SetLogicalParent(nullptr);
    m_pInlines->Release();
}

CXTPMarkupObject* CXTPMarkupTextBlock::GetChild(int nIndex) const
{
    return nIndex == 0 ? m_pInlines : nullptr;
}

void CXTPMarkupTextBlock::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent != nullptr && pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
        auto* pRun =
            static_cast<CXTPMarkupRun*>(pContext != nullptr ? pContext->CreateMarkupObject(CXTPMarkupRun::s_pMarkupType)
                                                            : CXTPMarkupRun::s_pMarkupType->CreateObject(nullptr));
        pContent->AddRef();
        pRun->SetText(pContent);
        m_pInlines->Add(pRun);
        return;
    }
    if (pContent != nullptr && pContent->IsMarkupKindOf(CXTPMarkupRun::s_pMarkupType)) {
        pContent->AddRef();
        m_pInlines->Add(pContent);
        return;
    }
    CXTPMarkupFrameworkElement::AddContent(pBuilder, pContent);
}
