#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

// A colour item: a COLORREF shown as "r; g; b" after a swatch, edited in
// place or with the "..." button through a colour popup (mode 0), the
// system colour dialog (mode 1) or the toolkit colour dialog (mode 2, the
// default). Optionally bound to the caller's COLORREF. An open popup or
// dialog holds a counted reference, so the item outlives it.
class CXTPPropertyGridItemColor : public CXTPPropertyGridItem
{
    DECLARE_DYNAMIC(CXTPPropertyGridItemColor)
public:
    enum { xtpGridColorPopup = 0, xtpGridColorSystemDialog = 1, xtpGridColorToolkitDialog = 2 };

    CXTPPropertyGridItemColor(LPCTSTR lpszCaption, COLORREF clr = 0, COLORREF* pBindColor = nullptr);

    virtual void SetColorValue(COLORREF clr);
    virtual COLORREF GetColorValue() const { return m_clrValue; }
    virtual void BindColorVariable(COLORREF* pBindColor);

    void SetEditorStyle(int nStyle) { m_nDialogMode = nStyle; }
    int GetEditorStyle() const { return m_nDialogMode; }

    void GetEditRect(CRect& rc) override;
    void SetValueText(LPCTSTR lpszValue) override;
    BOOL OnDrawValue(CDC* pDC, CRect rcValue) override;
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* pButton) override;
    void RefreshFromBinding() override;

    // "r; g; b" and back; components of 255 or more read as 255, smaller
    // ones keep their low eight bits (-1 is 255), missing ones are 0.
    static CString FormatColor(COLORREF clr);
    static COLORREF ParseColor(LPCTSTR lpszText);

    // Commits a colour chosen in a popup or dialog, when the owner agrees.
    void CommitColor(COLORREF clr);

protected:
    COLORREF m_clrValue = 0;
    COLORREF* m_pBindColor = nullptr;
    int m_nDialogMode = xtpGridColorToolkitDialog;
};
