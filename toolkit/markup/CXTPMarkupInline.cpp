/*
 * Supplies the base of the text flow pieces: the baseline alignment property and the walk from one
 * leaf to the next. The walk uses the logical tree, in which an inline's parent is its collection
 * and the collection's parent is the span that owns it. It depends on each inline's stored index
 * matching its place in that collection.
 */
#include "toolkit/markup/CXTPMarkupInline.h"

#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupSpan.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupInline::m_pBaselineAlignmentProperty = nullptr;

CXTPMarkupType* const CXTPMarkupInline::s_pMarkupType =
    new CXTPMarkupType(nullptr, L"CXTPMarkupInline", &MarkupCreateObject<CXTPMarkupInline>,
                       [] { return CXTPMarkupTextElement::s_pMarkupType; }, &CXTPMarkupInline::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupInline, CXTPMarkupTextElement)
    DISP_PROPERTY_GET_ID(L"BaselineAlignment", 600, OleGetBaselineAlignment)
    DISP_PROPERTY_PUT_ID(L"BaselineAlignment", 600, OleSetBaselineAlignment)
END_DISPATCH_MAP()

void CXTPMarkupInline::RegisterProperties()
{
    // The default value is null rather than an enum object, so an unset property can be told from
    // one that was set.
    m_pBaselineAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"BaselineAlignment", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupConverter::ConvertBaselineAlignment, nullptr,
                                       CXTPMarkupPropertyMetadata::flagAffectsArrange));
}

CXTPMarkupType* CXTPMarkupInline::GetType() const
{
    return s_pMarkupType;
}

int CXTPMarkupInline::GetBaselineAlignment() const
{
    // The null test comes first because an unset property holds no number to read; baseline (3)
    // stands in for it.
    return GetValue(m_pBaselineAlignmentProperty) != nullptr ? GetIntOf(this, m_pBaselineAlignmentProperty)
                                                             : baseline;
}

void CXTPMarkupInline::SetBaselineAlignment(int nAlignment)
{
    SetIntOf(this, m_pBaselineAlignmentProperty, nAlignment);
}

CXTPMarkupInline* CXTPMarkupInline::GetNextInline() const
{
    // Take a flow of A, a span with B and C, then D. From B the next index 1 is below 2, which
    // gives C. From C the span is used up, so the walk goes on from the span at index 1 and finds
    // D. After D the parent is no span, and the result is null.
    const CXTPMarkupInline* pInline = this;
    auto* pCollection = static_cast<CXTPMarkupInlineCollection*>(
        MarkupDynamicCast(CXTPMarkupInlineCollection::s_pMarkupType, GetLogicalParent()));
    while (pCollection != nullptr) {
        if (pInline->GetIndex() + 1 < pCollection->GetCount()) {
            // The cast is unchecked and relies on the collection holding nothing but inlines.
            auto* pNext = static_cast<CXTPMarkupInline*>(pCollection->GetItem(pInline->GetIndex() + 1));
            // The neighbour may itself be a span, so the walk goes down to its first leaf.
            return pNext->GetFirstLeaf();
        }
        auto* pSpan = static_cast<CXTPMarkupSpan*>(
            MarkupDynamicCast(CXTPMarkupSpan::s_pMarkupType, pCollection->GetLogicalParent()));
        if (pSpan == nullptr)
            break;
        // The span takes the place of the inline just finished, so the next round looks for the
        // span's own neighbour one level up.
        pInline = pSpan;
        pCollection = static_cast<CXTPMarkupInlineCollection*>(
            MarkupDynamicCast(CXTPMarkupInlineCollection::s_pMarkupType, pSpan->GetLogicalParent()));
    }
    return nullptr;
}
