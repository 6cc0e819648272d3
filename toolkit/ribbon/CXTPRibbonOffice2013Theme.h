#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/markup/CXTPMarkupStaticExtension.h"
#include "toolkit/ribbon/CXTPRibbonGdiPlus.h"
#include "toolkit/ribbon/CXTPRibbonMarkupTheme.h"

// The ribbon painter of the flat Office 2013 and 2016 looks: colours from
// the style INI, parts from the style module's "XAML_STYLE" archive, which
// reach the theme's brushes as Theme.Colors.<name>, flat tabs and context
// headers (header texts with GDI+ while it runs) and an optional picture at
// the right of the caption.
class CXTPRibbonOffice2013Theme : public CXTPRibbonMarkupTheme
{
    DECLARE_DYNAMIC(CXTPRibbonOffice2013Theme)
public:
    // The static extension "Theme": the group "Colors" of the theme's
    // brushes, read from the style when it is made.
    class CThemeStaticExtension : public CXTPMarkupStaticExtension
    {
    public:
        CThemeStaticExtension();
    };

    // Border, back and text of a context colour.
    struct CONTEXT_COLORS
    {
        COLORREF clrBorder;
        COLORREF clrBack;
        COLORREF clrText;
    };
    static constexpr int kContextColorCount = 8;

    explicit CXTPRibbonOffice2013Theme(CXTPPaintManager* pPaintManager);
    ~CXTPRibbonOffice2013Theme() override;

    void RefreshMetrics() override;
    // The quick-access controls above the ribbon: a flat hot or pressed
    // fill and the icon, no caption.
    void DrawControl(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl) override;
    void FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar) override;
    void DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar, CXTPRibbonTabContextHeaders* pHeaders) override;
    void DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem) override;
    void DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) override;
    int GetCaptionHeight(CXTPRibbonBar* pRibbonBar) override;

    // The caption picture by index: 0 none, 1 to 14 a picture.
    virtual void SetRibbonBackgroundImage(int nImage);
    // The style image name of the picture, empty when there is none.
    virtual CString GetRibbonBackgroundImageName();
    virtual void DrawRibbonBackgroundImage(CDC* pDC, CXTPRibbonBar* pRibbonBar);

    int GetRibbonBackgroundImage() const { return m_nRibbonBackgroundImage; }
    // The colours of a context code; codes outside 0 to 7 get those of 0.
    const CONTEXT_COLORS& GetContextColors(int nColor) const;
    BOOL IsGdiPlusStarted() const { return m_gdiPlus.IsStarted(); }
    const CString& GetStyleName() const { return m_strStyleName; }

    CONTEXT_COLORS m_arrContextColors[kContextColorCount] = {};
    COLORREF m_clrInactiveFaceState = 0;
    COLORREF m_clrInactiveTabBackState = 0;

protected:
    // Whether the tab row and tabs show the frame as active.
    static BOOL IsActiveFrame(CXTPRibbonBar* pRibbonBar);
    // Opens the style module's "XAML_STYLE" archive and loads the parts.
    void LoadStyleParts();

    int m_nRibbonBackgroundImage = 0;
    int m_nCaptionHeight = 0;
    CXTPRibbonGdiPlus m_gdiPlus;
    CString m_strStyleName;
};
