#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/ribbon/CXTPRibbonBackstagePaintManager.h"

// The flat backstage of the Office 2013 looks: a coloured command column
// with taller rows and, in theme 17, a back button drawn from a style image.
class CXTPRibbonBackstageViewThemeOffice2013 : public CXTPRibbonBackstagePaintManager
{
public:
    CXTPRibbonBackstageViewThemeOffice2013();

    void FillBackground(CDC* pDC, CXTPRibbonBackstageView* pView) override;
    void DrawControl(CDC* pDC, CXTPRibbonBackstageView* pView, CXTPControl* pControl) override;

    // The style image of the back button at the current DPI.
    CString GetBackButtonImageName(BOOL bHot, BOOL bRightToLeft) const;

    COLORREF m_clrButtonBackNormal;
    COLORREF m_clrButtonBackSelected;
    COLORREF m_clrButtonBackHighlighted;
    COLORREF m_clrButtonTextNormal;
    COLORREF m_clrButtonTextDisabled;
    COLORREF m_clrButtonTextSelected;
    COLORREF m_clrButtonTextHighlighted;
    CString m_strImagePrefixHighlighted;
    CString m_strImagePrefixNormal;

protected:
    static COLORREF ReadColor(LPCTSTR lpszKey, COLORREF clrDefault);
};
