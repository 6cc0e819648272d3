#pragma once
#include "toolkit/markup/CXTPMarkupButtonBase.h"

// A button with a checked state that each click moves on: unchecked,
// checked and, with IsThreeState, indeterminate. Every change of IsChecked
// raises Checked, Unchecked or Indeterminate.
class CXTPMarkupToggleButton : public CXTPMarkupButtonBase
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { checkedFalse = 0, checkedTrue = 1, checkedIndeterminate = 2 };

    void OnClick() override;
    virtual void OnToggle();
    virtual void OnChecked(CXTPMarkupRoutedEventArgs* e);
    virtual void OnUnchecked(CXTPMarkupRoutedEventArgs* e);
    virtual void OnIndeterminate(CXTPMarkupRoutedEventArgs* e);

    int GetChecked() const;
    void SetChecked(int nChecked);
    BOOL IsThreeState() const;
    void SetThreeState(BOOL bThreeState);

    long OleGetIsChecked() { return GetChecked(); }
    void OleSetIsChecked(long nChecked) { SetChecked(static_cast<int>(nChecked)); }
    bool OleGetIsThreeState() { return IsThreeState() != FALSE; }
    void OleSetIsThreeState(bool bThreeState) { SetThreeState(bThreeState ? TRUE : FALSE); }
    LPDISPATCH OleGetCheckedEvent();
    LPDISPATCH OleGetIndeterminateEvent();
    LPDISPATCH OleGetUncheckedEvent();

    static CXTPMarkupRoutedEvent* m_pCheckedEvent;
    static CXTPMarkupRoutedEvent* m_pUncheckedEvent;
    static CXTPMarkupRoutedEvent* m_pIndeterminateEvent;
    static CXTPMarkupDependencyProperty* m_pIsCheckedProperty;
    static CXTPMarkupDependencyProperty* m_pIsThreeStateProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    // Layout of a glyph column 16 wide beside the content, as check boxes
    // and radio buttons have; bMinHeight keeps 13 even without content.
    SIZE MeasureBesideGlyph(CXTPMarkupDrawingContext* pDC, SIZE szAvailable, BOOL bMinHeight);
    void ArrangeBesideGlyph(SIZE szFinal);
    // The glyph box at the left edge, centred vertically.
    CRect GetGlyphRect() const;
    void RenderGlyphFocus(CXTPMarkupDrawingContext* pDC);

private:
    static void OnIsCheckedChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);
};
