#pragma once
#include "toolkit/markup/CXTPMarkupInline.h"

class CXTPMarkupFont;

// A run of text in one font. Its positions are the addresses of its
// characters, then of the terminating zero (the end of the last piece).
class CXTPMarkupRun : public CXTPMarkupInline
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    CXTPMarkupRun() = default;

    // The text (borrowed string value) or null.
    CXTPMarkupObject* GetText() const;
    // The characters; "" when unset.
    LPCWSTR GetTextBuffer() const;
    // Takes over the reference of a string value.
    void SetText(CXTPMarkupObject* pString);
    void SetText(LPCWSTR lpszText);

    BOOL HasContent() const override { return GetText() != nullptr; }
    BOOL KeepsWhitespace() const override { return TRUE; }
    // Text content becomes the run's text.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    void OnFinalRelease() override;

    CXTPMarkupInline* GetFirstLeaf() override { return this; }
    INT_PTR GetFirstPosition() const override;
    void GetNextPosition(INT_PTR& nPosition) const override;
    BOOL IsWordBreakPosition(INT_PTR nPosition) const override;
    BOOL IsLineBreakPosition(INT_PTR nPosition) const override;
    BOOL IsSkipPosition(INT_PTR nPosition) const override;
    BOOL IsWhiteSpacePosition(INT_PTR nPosition) const override;
    SIZE MeasureInline(CXTPMarkupDrawingContext* pDC, INT_PTR nFrom, INT_PTR nTo) override;
    void RenderInline(CXTPMarkupDrawingContext* pDC, const RECT& rc, INT_PTR nFrom, INT_PTR nTo) override;
    // Selects the run's font (from the context's cache) and reads its descent.
    void PrepareDrawingContext(CXTPMarkupDrawingContext* pDC) override;
    int GetBaselineOffset() const override { return m_nFontDescent; }
    // The context's default font with the run's font settings, own or
    // inherited. A face name longer than a LOGFONT holds is cut.
    virtual void GetLogFont(LOGFONT* pLogFont) const;

    VARIANT OleGetText();
    void OleSetText(VARIANT* pText);

    static CXTPMarkupDependencyProperty* m_pTextProperty;

    DECLARE_DISPATCH_MAP()

private:
    static WCHAR CharAt(INT_PTR nPosition);

    int m_nFontDescent = 0;
    CXTPMarkupFont* m_pFont = nullptr;
};
