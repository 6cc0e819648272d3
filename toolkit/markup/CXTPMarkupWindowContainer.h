#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

// Places a real child window of the host over the element's rectangle, so
// that a native control sits inside a markup layout. The window is not
// owned: it is shown where each render pass puts the element and hidden
// when a pass finds the element wholly clipped away.
class CXTPMarkupWindowContainer : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    HWND GetChild() const { return m_hWndChild; }
    // Takes the window's current size as the element's size.
    void SetChild(HWND hWnd);

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderSkipped(CXTPMarkupDrawingContext* pDC) override;

    long OleGetChild();
    void OleSetChild(long nWindow);

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;

private:
    HWND m_hWndChild = nullptr;
    SIZE m_szChild = {0, 0};
};
