#pragma once
#include "toolkit/markup/CXTPMarkupContentControl.h"

class CXTPMarkupScrollBar;
class CXTPMarkupScrollBarGripper;

// Shows its content through a viewport, moved by a pixel offset in each
// direction, with the scroll bars its visibility settings ask for and the
// mouse wheel. The bars and the square between them are made and dropped
// as layout needs them; a dropped bar takes its offset with it.
class CXTPMarkupScrollViewer : public CXTPMarkupContentControl
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { visibilityDisabled = 0, visibilityAuto = 1, visibilityVisible = 2 };
    enum { orientationHorizontal = 0, orientationVertical = 1 };

    CXTPMarkupScrollViewer();
    ~CXTPMarkupScrollViewer() override;

    int GetVisualChildrenCount() const override;
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;
    void OnMouseWheel(CXTPMarkupMouseWheelEventArgs* e) override;

    int GetVerticalScrollBarVisibility() const;
    void SetVerticalScrollBarVisibility(int nVisibility);
    int GetHorizontalScrollBarVisibility() const;
    void SetHorizontalScrollBarVisibility(int nVisibility);

    // Borrowed, or null while the direction has no bar.
    CXTPMarkupScrollBar* GetScrollBar(int nOrientation) const;
    CXTPMarkupScrollBarGripper* GetGripper() const { return m_pGripper; }

    int GetScrollOffset(int nOrientation) const;
    // The largest offset the bar's range and page allow; 0 without a bar.
    int GetScrollLimit(int nOrientation) const;
    // Clamped to the limit unless a layout is due (arrange clamps then).
    void SetScrollOffset(int nOrientation, int nValue);
    // A scroll code from a bar (SB_LINEUP .. SB_ENDSCROLL).
    virtual void Scroll(int nOrientation, int nCommand, int nPos);

    long OleGetVerticalOffset() { return GetScrollOffset(orientationVertical); }
    void OleSetVerticalOffset(long nValue) { SetScrollOffset(orientationVertical, nValue); }
    long OleGetHorizontalOffset() { return GetScrollOffset(orientationHorizontal); }
    void OleSetHorizontalOffset(long nValue) { SetScrollOffset(orientationHorizontal, nValue); }

    static CXTPMarkupDependencyProperty* m_pVerticalScrollBarVisibilityProperty;
    static CXTPMarkupDependencyProperty* m_pHorizontalScrollBarVisibilityProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

    // A new bar (a new reference) with this viewer as its logical parent.
    CXTPMarkupScrollBar* CreateScrollBar(int nOrientation);

private:
    int GetVisibility(CXTPMarkupDependencyProperty* pProperty, int nDefault) const;
    // Clamps the offset to the content and gives the bar range, page and position.
    static void UpdateBar(CXTPMarkupScrollBar* pBar, int& nOffset, int nContent, int nViewport);

    CXTPMarkupScrollBar* m_pVerticalBar = nullptr;
    CXTPMarkupScrollBar* m_pHorizontalBar = nullptr;
    CXTPMarkupScrollBarGripper* m_pGripper = nullptr;
    int m_nHorizontalOffset = 0;
    int m_nVerticalOffset = 0;
};
