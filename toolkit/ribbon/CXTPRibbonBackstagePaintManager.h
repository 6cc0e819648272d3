#pragma once
#include <windows.h>

class CDC;
class CXTPControl;
class CXTPRibbonBackstageView;

// Metrics and drawing of the backstage view's command column. The base
// draws nothing; themes override the drawing and may overwrite the metric
// members (96-DPI units) in their constructors.
class CXTPRibbonBackstagePaintManager
{
public:
    CXTPRibbonBackstagePaintManager() = default;
    virtual ~CXTPRibbonBackstagePaintManager() = default;
    CXTPRibbonBackstagePaintManager(const CXTPRibbonBackstagePaintManager&) = delete;
    CXTPRibbonBackstagePaintManager& operator=(const CXTPRibbonBackstagePaintManager&) = delete;

    virtual void FillBackground(CDC* /*pDC*/, CXTPRibbonBackstageView* /*pView*/) {}
    virtual void DrawControl(CDC* /*pDC*/, CXTPRibbonBackstageView* /*pView*/, CXTPControl* /*pControl*/) {}
    virtual int GetCommandHeight() const;
    virtual int GetTabHeight() const;
    virtual int GetMenuMargin() const;
    virtual int GetCommandGap() const;
    virtual int GetTabGap() const;
    virtual int GetTextIndent() const;
    virtual int GetImageGap() const;
    virtual int GetSeparatorHeight() const;

    // Text of the column's rows: vertically centred, one line, no access-key underline.
    static constexpr UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_HIDEPREFIX;

    int m_nCommandHeight = 26;
    int m_nTabHeight = 37;
    int m_nMenuMargin = 6;
    int m_nCommandGap = 2;
    int m_nTabGap = 1;
    int m_nTextIndent = 15;
    int m_nImageGap = 7;
    int m_nSeparatorHeight = 0;
};
