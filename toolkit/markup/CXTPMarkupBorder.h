#pragma once
#include "toolkit/markup/CXTPMarkupDecorator.h"

class CXTPMarkupBrush;
class CXTPMarkupThickness;

// A background and a frame, optionally with rounded corners, around one
// child, which sits inside the frame and the padding.
class CXTPMarkupBorder : public CXTPMarkupDecorator
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Borrowed, or null.
    CXTPMarkupBrush* GetBackground() const;
    CXTPMarkupBrush* GetBorderBrush() const;
    // Borrowed, or null when unset.
    CXTPMarkupThickness* GetPadding() const;
    CXTPMarkupThickness* GetBorderThickness() const;
    CXTPMarkupThickness* GetCornerRadius() const;
    // Take over the reference.
    void SetBackground(CXTPMarkupBrush* pBrush);
    void SetBorderBrush(CXTPMarkupBrush* pBrush);
    void SetPadding(CXTPMarkupThickness* pThickness);
    void SetBorderThickness(CXTPMarkupThickness* pThickness);
    void SetCornerRadius(CXTPMarkupThickness* pThickness);

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // Only a background takes the mouse; a bare frame does not.
    CXTPMarkupInputElement* HitTestCore(POINT point) const override;

    LPDISPATCH OleGetBackground();
    void OleSetBackground(LPDISPATCH pValue);
    LPDISPATCH OleGetBorderThickness();
    void OleSetBorderThickness(LPDISPATCH pValue);
    LPDISPATCH OleGetPadding();
    void OleSetPadding(LPDISPATCH pValue);
    LPDISPATCH OleGetBorderBrush();
    void OleSetBorderBrush(LPDISPATCH pValue);
    LPDISPATCH OleGetCornerRadius();
    void OleSetCornerRadius(LPDISPATCH pValue);
    LPDISPATCH OleGetChild();
    void OleSetChild(LPDISPATCH pChild);

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pPaddingProperty;
    static CXTPMarkupDependencyProperty* m_pBorderThicknessProperty;
    static CXTPMarkupDependencyProperty* m_pBorderBrushProperty;
    static CXTPMarkupDependencyProperty* m_pCornerRadiusProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;
};
