#pragma once
#include "toolkit/markup/CXTPMarkupContentControl.h"

class CXTPWinThemeWrapper;

// The base of the clickable controls: turns a press and release of the
// left button over it into a Click. While the button is held the control
// keeps the mouse; dragging off shows it unpressed, dragging back pressed.
class CXTPMarkupButtonBase : public CXTPMarkupContentControl
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupButtonBase();
    ~CXTPMarkupButtonBase() override;

    BOOL IsPressed() const;
    void SetPressed(BOOL bPressed);

    virtual void OnClick();

    void OnMouseLeave(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseEnter(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* e) override;
    void OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e) override;
    void OnLostMouseCapture(CXTPMarkupMouseEventArgs* e) override;

    bool OleGetIsPressed() { return IsPressed() != FALSE; }
    void OleSetIsPressed(bool /*bPressed*/) {}
    LPDISPATCH OleGetClickEvent();

    static CXTPMarkupRoutedEvent* m_pClickEvent;
    static CXTPMarkupDependencyProperty* m_pIsPressedProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    // 96-DPI lengths through the context's scaling.
    int ScaleX(int n) const;
    int ScaleY(int n) const;
    // Opens the visual style of push, check and radio buttons.
    void OpenButtonTheme();
    // The state the visual style draws: 4 disabled, 3 pressed, 2 hot, 1 normal.
    int GetThemeState() const;
    // Draws the dotted focus cue on rc.
    static void DrawFocusRect(CXTPMarkupDrawingContext* pDC, const RECT& rc);

    CXTPWinThemeWrapper* m_pTheme;

private:
    BOOL m_bPressed = FALSE;
    BOOL m_bMouseInside = FALSE;
};
