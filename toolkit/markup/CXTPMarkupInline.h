#pragma once
#include "toolkit/markup/CXTPMarkupTextElement.h"

class CXTPMarkupDrawingContext;

// A piece of a text block's flow. Its content is a sequence of positions
// (an opaque value per character, then the end marker -1) that the text
// block's line breaker walks; the inline measures and draws any range of
// them. This base has no positions.
class CXTPMarkupInline : public CXTPMarkupTextElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum {
        baselineTop = 0,
        baselineCenter = 1,
        baselineBottom = 2,
        baseline = 3,
        baselineTextTop = 4,
        baselineTextBottom = 5,
        baselineSubscript = 6,
        baselineSuperscript = 7
    };
    static constexpr INT_PTR kEndPosition = -1;

    // The first inline without children, going down through spans.
    virtual CXTPMarkupInline* GetFirstLeaf() { return this; }
    virtual INT_PTR GetFirstPosition() const { return kEndPosition; }
    virtual void GetNextPosition(INT_PTR& nPosition) const { nPosition = kEndPosition; }
    // Space, tab or line feed.
    virtual BOOL IsWordBreakPosition(INT_PTR /*nPosition*/) const { return FALSE; }
    // Line feed.
    virtual BOOL IsLineBreakPosition(INT_PTR /*nPosition*/) const { return FALSE; }
    // Carriage return.
    virtual BOOL IsSkipPosition(INT_PTR /*nPosition*/) const { return FALSE; }
    // Space or tab.
    virtual BOOL IsWhiteSpacePosition(INT_PTR /*nPosition*/) const { return FALSE; }
    virtual void ArrangeInline(const RECT& /*rc*/, INT_PTR /*nFrom*/, INT_PTR /*nTo*/) {}
    virtual SIZE MeasureInline(CXTPMarkupDrawingContext* /*pDC*/, INT_PTR /*nFrom*/, INT_PTR /*nTo*/)
    {
        return SIZE{0, 0};
    }
    virtual void RenderInline(CXTPMarkupDrawingContext* /*pDC*/, const RECT& /*rc*/, INT_PTR /*nFrom*/,
                              INT_PTR /*nTo*/)
    {}
    virtual void PrepareDrawingContext(CXTPMarkupDrawingContext* /*pDC*/) {}
    // The descent below the baseline.
    virtual int GetBaselineOffset() const { return 0; }

    // A text inline is its own hit element.
    CXTPMarkupInputElement* InputHitTest(POINT /*point*/) const override
    {
        return const_cast<CXTPMarkupInline*>(this);
    }

    // The first leaf after this inline in document order, leaving spans
    // as their ends are reached; null at the end of the flow.
    CXTPMarkupInline* GetNextInline() const;
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }

    // Baseline (3) when unset.
    int GetBaselineAlignment() const;
    void SetBaselineAlignment(int nAlignment);

    long OleGetBaselineAlignment() { return GetBaselineAlignment(); }
    void OleSetBaselineAlignment(long nValue) { SetBaselineAlignment(nValue); }

    static CXTPMarkupDependencyProperty* m_pBaselineAlignmentProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

private:
    int m_nIndex = -1;
};
