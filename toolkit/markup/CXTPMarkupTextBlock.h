#pragma once
#include <deque>
#include <vector>

#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

class CXTPMarkupBrush;
class CXTPMarkupInline;
class CXTPMarkupInlineCollection;
class CXTPMarkupThickness;

// The element that shows text: a flow of inlines broken into lines,
// wrapped or trimmed to the width, aligned, and drawn with each inline's
// font and brushes. The lines are kept for the width they were made for.
class CXTPMarkupTextBlock : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    enum { wrapNone = 0, wrapWrap = 1, wrapWithOverflow = 2 };
    enum { trimmingNone = 0, trimmingCharacterEllipsis = 1, trimmingWordEllipsis = 2 };
    enum { alignLeftText = 0, alignRightText = 1, alignCenterText = 2, alignJustifyText = 3 };

    // One piece of one inline placed on a line (positions start up to,
    // not including, end). Holds a reference to its inline.
    struct CRunInfo
    {
        CRunInfo() = default;
        CRunInfo(CXTPMarkupInline* pInline, INT_PTR nPosition);
        CRunInfo(const CRunInfo& other);
        CRunInfo& operator=(const CRunInfo& other);
        ~CRunInfo();

        BOOL IsEmpty() const { return nStart == nEnd; }
        CRect GetRect() const;

        CXTPMarkupInline* pInline = nullptr;
        INT_PTR nStart = -1;
        INT_PTR nEnd = -1;
        POINT ptPosition = {0, 0};
        POINT ptOffset = {0, 0};
        SIZE szRun = {0, 0};
        int nDescent = 0;
        BOOL bParagraphStart = FALSE;
    };

    // One laid-out line.
    struct CLineInfo
    {
        std::vector<CRunInfo> runs;
        int nWidth = 0;
        int nHeight = 0;
        int nDescent = 0;
        BOOL bWrapped = FALSE;
    };

    CXTPMarkupTextBlock();
    ~CXTPMarkupTextBlock() override;

    // Never null.
    CXTPMarkupInlineCollection* GetInlines() const { return m_pInlines; }
    const std::vector<CLineInfo>& GetLines() const { return m_lines; }
    SIZE GetTextSize() const { return m_szText; }

    int GetTextWrapping() const;
    void SetTextWrapping(int nWrapping);
    int GetTextTrimming() const;
    void SetTextTrimming(int nTrimming);
    int GetTextAlignment() const;
    void SetTextAlignment(int nAlignment);
    // Never null.
    CXTPMarkupThickness* GetPadding() const;
    // Takes over the reference.
    void SetPadding(CXTPMarkupThickness* pPadding);
    // Replaces all inlines by one run of the text.
    void SetText(LPCWSTR lpszText);
    // Borrowed, or null.
    CXTPMarkupBrush* GetBackground() const;
    CXTPMarkupBrush* GetForeground() const;
    int GetFontSize() const;
    int GetFontWeight() const;
    LPCWSTR GetFontFamily() const;

    int GetChildCount() const override { return 1; }
    CXTPMarkupObject* GetChild(int nIndex) const override;
    BOOL HasContent() const override;
    BOOL KeepsWhitespace() const override { return TRUE; }
    // Text becomes a run, an inline is added, a UI element is wrapped.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // The inline under the point, else the text block.
    CXTPMarkupInputElement* HitTestCore(POINT point) const override;
    // Drops the cached lines first.
    void InvalidateMeasure(CXTPMarkupDrawingContext* pDC) override;
    using CXTPMarkupUIElement::InvalidateMeasure;

    long OleGetTextWrapping() { return GetTextWrapping(); }
    void OleSetTextWrapping(long nValue);
    long OleGetTextTrimming() { return GetTextTrimming(); }
    void OleSetTextTrimming(long nValue) { SetTextTrimming(nValue); }
    long OleGetTextAlignment() { return GetTextAlignment(); }
    void OleSetTextAlignment(long nValue) { SetTextAlignment(nValue); }
    long OleGetTextDecorations();
    void OleSetTextDecorations(long nValue);
    long OleGetFontSize() { return GetFontSize(); }
    void OleSetFontSize(long nValue);
    long OleGetFontWeight() { return GetFontWeight(); }
    void OleSetFontWeight(long nValue);
    BSTR OleGetFontFamily();
    void OleSetFontFamily(LPCWSTR lpszFamily);
    long OleGetFontStyle();
    void OleSetFontStyle(long nValue);
    LPDISPATCH OleGetPadding();
    void OleSetPadding(LPDISPATCH pValue);
    long OleGetFontQuality();
    void OleSetFontQuality(long nValue);
    LPDISPATCH OleGetBackground();
    void OleSetBackground(LPDISPATCH pValue);
    LPDISPATCH OleGetForeground();
    void OleSetForeground(LPDISPATCH pValue);
    VARIANT OleGetText();
    void OleSetText(VARIANT* pText);
    LPDISPATCH OleGetInlines();
    void OleSetInlines(LPDISPATCH pInlines);

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pForegroundProperty;
    static CXTPMarkupDependencyProperty* m_pFontSizeProperty;
    static CXTPMarkupDependencyProperty* m_pFontWeightProperty;
    static CXTPMarkupDependencyProperty* m_pFontQualityProperty;
    static CXTPMarkupDependencyProperty* m_pFontCharsetProperty;
    static CXTPMarkupDependencyProperty* m_pFontFamilyProperty;
    static CXTPMarkupDependencyProperty* m_pFontStyleProperty;
    static CXTPMarkupDependencyProperty* m_pTextDecorationsProperty;
    static CXTPMarkupDependencyProperty* m_pTextWrappingProperty;
    static CXTPMarkupDependencyProperty* m_pTextTrimmingProperty;
    static CXTPMarkupDependencyProperty* m_pTextAlignmentProperty;
    static CXTPMarkupDependencyProperty* m_pPaddingProperty;
    static CXTPMarkupDependencyProperty* m_pTextProperty;

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    // What one layout pass works with.
    struct CLayoutState
    {
        CXTPMarkupDrawingContext* pDC = nullptr;
        int nWidth = 0;
        int x = 0;
        int nTotalHeight = 0;
        int nWidestLine = 0;
        BOOL bWrap = FALSE;
        int nTrimming = 0;
        BOOL bJustify = FALSE;
        CLineInfo line;
        CRunInfo pending;
        std::deque<CRunInfo> queue;
    };

    void LayoutText(CXTPMarkupDrawingContext* pDC, int nWidth);
    void MeasurePiece(CLayoutState& s, CRunInfo& piece) const;
    void AddEmptyRun(CLayoutState& s);
    void PlaceQueue(CLayoutState& s);
    void CompleteLine(CLayoutState& s);
    void TrimLine(CLayoutState& s);
    // A run of the text made for the layout, its logical parent this block.
    CXTPMarkupInline* CreateLayoutRun(LPCWSTR lpszText);
    void DrawDecorations(CXTPMarkupDrawingContext* pDC, const CLineInfo& line, const CRunInfo& run,
                         CXTPMarkupBrush* pDefaultBrush) const;

    CXTPMarkupInlineCollection* m_pInlines;
    std::vector<CLineInfo> m_lines;
    int m_nCachedWidth = -1;
    SIZE m_szText = {0, 0};
};
