#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

class CXTPMarkupBrush;
class CXTPMarkupThickness;

// The base of the controls that show one visual child (content controls,
// buttons, scroll viewers): it lays out child 0 over its whole size and
// carries a background, a foreground and a padding. Those are the very
// property objects of the panel, the text element and the border.
class CXTPMarkupControl : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Borrowed, or null.
    CXTPMarkupBrush* GetBackground() const;
    CXTPMarkupBrush* GetForeground() const;
    // Never null: unset reads as the shared zero thickness.
    CXTPMarkupThickness* GetPadding() const;
    // Take over the reference.
    void SetBackground(CXTPMarkupBrush* pBrush);
    void SetForeground(CXTPMarkupBrush* pBrush);
    void SetPadding(CXTPMarkupThickness* pPadding);

    LPDISPATCH OleGetBackground();
    void OleSetBackground(LPDISPATCH pValue);
    LPDISPATCH OleGetForeground();
    void OleSetForeground(LPDISPATCH pValue);
    LPDISPATCH OleGetPadding();
    void OleSetPadding(LPDISPATCH pValue);

    static CXTPMarkupDependencyProperty* m_pPaddingProperty;
    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pForegroundProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;
};
