#pragma once
#include "toolkit/markup/CXTPMarkupUIElement.h"

class CXTPMarkupThickness;

// A UI element with the layout properties every visible element has:
// margin, alignment, fixed, minimum and maximum sizes and a free Tag. Its
// measure and arrange cores apply them around the content's overrides.
class CXTPMarkupFrameworkElement : public CXTPMarkupUIElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { alignLeft = 0, alignCenter = 1, alignRight = 2, alignStretch = 3 };
    enum { alignTop = 0, alignBottom = 2 };

    // Never null: unset reads as the shared zero thickness.
    CXTPMarkupThickness* GetMargin() const;
    // Takes over the reference.
    void SetMargin(CXTPMarkupThickness* pMargin);
    int GetHorizontalAlignment() const;
    void SetHorizontalAlignment(int nAlignment);
    int GetVerticalAlignment() const;
    void SetVerticalAlignment(int nAlignment);
    // 0 when unset.
    int GetWidth() const;
    void SetWidth(int nWidth);
    int GetHeight() const;
    void SetHeight(int nHeight);
    int GetMinWidth() const;
    void SetMinWidth(int nWidth);
    int GetMinHeight() const;
    void SetMinHeight(int nHeight);
    // 0x7FFFFFFF when unset.
    int GetMaxWidth() const;
    void SetMaxWidth(int nWidth);
    int GetMaxHeight() const;
    void SetMaxHeight(int nHeight);
    CXTPMarkupObject* GetTag() const;

    BOOL GetLayoutClip(CRect& rcClip) const override;
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

    long OleGetMinWidth() { return GetMinWidth(); }
    void OleSetMinWidth(long nValue) { SetMinWidth(nValue); }
    long OleGetWidth() { return GetWidth(); }
    void OleSetWidth(long nValue) { SetWidth(nValue); }
    long OleGetMaxWidth() { return GetMaxWidth(); }
    void OleSetMaxWidth(long nValue) { SetMaxWidth(nValue); }
    long OleGetMinHeight() { return GetMinHeight(); }
    void OleSetMinHeight(long nValue) { SetMinHeight(nValue); }
    long OleGetHeight() { return GetHeight(); }
    void OleSetHeight(long nValue) { SetHeight(nValue); }
    long OleGetMaxHeight() { return GetMaxHeight(); }
    void OleSetMaxHeight(long nValue) { SetMaxHeight(nValue); }
    LPDISPATCH OleGetMargin();
    void OleSetMargin(LPDISPATCH pMargin);
    long OleGetHorizontalAlignment() { return GetHorizontalAlignment(); }
    void OleSetHorizontalAlignment(long nValue) { SetHorizontalAlignment(nValue); }
    long OleGetVerticalAlignment() { return GetVerticalAlignment(); }
    void OleSetVerticalAlignment(long nValue) { SetVerticalAlignment(nValue); }
    VARIANT OleGetTag();
    void OleSetTag(VARIANT* pTag);

    static CXTPMarkupDependencyProperty* m_pMarginProperty;
    static CXTPMarkupDependencyProperty* m_pHorizontalAlignmentProperty;
    static CXTPMarkupDependencyProperty* m_pVerticalAlignmentProperty;
    static CXTPMarkupDependencyProperty* m_pWidthProperty;
    static CXTPMarkupDependencyProperty* m_pHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMinWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMinHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMaxWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMaxHeightProperty;
    static CXTPMarkupDependencyProperty* m_pTagProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureCore(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    void ArrangeCore(const RECT& rcFinal) override;
    // The content's desired size within the constraint; none here.
    virtual SIZE MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE /*szConstraint*/) { return SIZE{0, 0}; }
    // The render size for the arrange size; the given size here.
    virtual SIZE ArrangeOverride(SIZE szFinal) { return szFinal; }

private:
    // Recomputed at each measurement from Width, Height and the limits.
    void UpdateMinMax();
    int GetIntValue(CXTPMarkupDependencyProperty* pProperty, int nUnset) const;
    void SetIntValue(CXTPMarkupDependencyProperty* pProperty, int nValue);
    // Where an ink size sits in the client size.
    POINT GetAlignmentOffset(SIZE szClient, SIZE szInk) const;

    BOOL m_bNeedsClipBounds = FALSE;
    SIZE m_szUnclippedDesiredSize = {0, 0};
    BOOL m_bUnclippedDesiredSize = FALSE;
    int m_nMaxHeight = 0x7FFFFFFF;
    int m_nMinHeight = 0;
    int m_nMaxWidth = 0x7FFFFFFF;
    int m_nMinWidth = 0;
};
