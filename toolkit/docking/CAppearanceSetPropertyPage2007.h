#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

class CXTPResourceImage;

// Office 2007 property-page tabs (appearance id 10): the selected and the
// hot tab take a bitmap of the style resource (stacked states, nine-grid
// stretched), or the colour set's tab face while there is none; the header
// is the light end of the header face and the page frame is a style bitmap
// too. Positions other than top turn the top picture.
class CAppearanceSetPropertyPage2007 : public CXTPTabPaintManagerTheme
{
public:
    CAppearanceSetPropertyPage2007() { m_rcHeaderMargin.SetRect(4, 1, 0, 0); }

    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 32; }
    // The tab's style bitmap into rc; FALSE when the style has no such image.
    virtual BOOL PaintTabImage(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem);

    // TRUE while a style resource is loaded.
    static BOOL IsStyleLoaded();

protected:
    // The named image of the loaded style, or null.
    static CXTPResourceImage* GetStyleImage(LPCTSTR lpszName);
    // The top-position picture of the image drawn into rc for the position.
    static void DrawTurnedImage(CDC* pDC, CRect rc, int nPosition, CXTPResourceImage* pImage, const CRect& rcSrc,
                                const CRect& rcMargins, COLORREF clrTransparent);
    // The header band in the light end of the header face.
    void FillHeaderLight(CXTPTabManager* pTabManager, CDC* pDC);
};
