#pragma once
#include "toolkit/markup/CXTPMarkupSpan.h"

// A span that looks like a link (blue, underlined, a hand cursor, red
// under the mouse) and raises Click for a press and a release on it.
class CXTPMarkupHyperlink : public CXTPMarkupSpan
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    void OnMouseLeave(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* e) override;
    void OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e) override;
    virtual void OnClick();

    LPDISPATCH OleGetClickEvent();
    void OleSetClickEvent(LPDISPATCH pEvent);

    static CXTPMarkupRoutedEvent* m_pClickEvent;

    DECLARE_DISPATCH_MAP()

private:
    BOOL m_bPressed = FALSE;
};
