/*
 * Lets tests observe drawing requests without real theme output: the overridden theme operations
 * bump counters or return fixed answers, and a test reads the public fields afterwards. TestBar
 * ties one such theme to a bar and its command bars, while SamePixels compares what was really
 * drawn in two device contexts.
 */
#pragma once
#include <windows.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

// A paint manager whose theme operations only count and answer plainly.
class TestTheme : public CXTPPaintManager
{
public:
    using CXTPPaintManager::DrawRectangle;

    void DrawSplitButtonBack(CDC*, CXTPControl*, CRect) override { ++m_nSplitBacks; }
    CSize DrawCommandListItem(CDC*, CXTPControl*, CRect, BOOL, BOOL, CXTPCommandBars*) override { return CSize(0, 0); }
    void FillBarBackground(CDC*, CXTPCommandBar*) override {}
    COLORREF GetRectangleTextColor(BOOL, BOOL, BOOL bEnabled, BOOL, BOOL, int, int) override
    {
        return bEnabled ? RGB(0, 0, 0) : RGB(128, 128, 128);
    }
    // An override hides any base overloads of the same name, so the using declaration above keeps
    // them callable on a TestTheme.
    void DrawRectangle(CDC*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL, int, int nBarPosition) override
    {
        ++m_nRectangles;
        m_nLastBarPosition = nBarPosition;
    }
    CSize DrawBarGripper(CDC*, CXTPCommandBar*, BOOL) override { return CSize(0, 0); }
    void GetPopupExcludeRect(CRect&, CXTPControl*, BOOL) override {}
    CSize DrawPopupCaptionBand(CDC*, CRect, BOOL, BOOL) override { return CSize(0, 0); }
    void DrawResizeGripper(CDC*, CRect, int) override {}
    void DrawControlImage(CDC*, CPoint, CSize, CXTPImageManagerIcon*, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        ++m_nImages;
    }
    CSize DrawCaptionGripper(CDC*, CXTPCommandBar*, BOOL) override { return CSize(0, 0); }
    int GetThemeFamily() override { return 0; }
    void DrawExpandHiddenGlyph(CDC*, CXTPControl*, COLORREF, BOOL) override { ++m_nHiddenGlyphs; }

    static CXTPPaintManager* Create() { return new TestTheme; }

    int m_nHiddenGlyphs = 0;

    int m_nSplitBacks = 0;
    int m_nRectangles = 0;
    // Stays -1 until the first DrawRectangle call.
    int m_nLastBarPosition = -1;
    int m_nImages = 0;
};

// A bar of a command-bars object drawn by its own test theme; the controls
// added belong to the bar.
class TestBar
{
public:
    explicit TestBar(int nType, int nPosition = CXTPCommandBar::xtpBarTop) : m_pTheme(new TestTheme)
    {
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetType(nType);
        m_bar.SetPosition(nPosition);
        m_bar.SetPaintManager(m_pTheme);
    }

    // Expects a newly created control: once the bar has it, the creator's reference is released,
    // so the returned pointer is good only while the bar keeps the control.
    template <class T>
    T* Add(T* pControl)
    {
        m_bar.AddControl(pControl);
        pControl->InternalRelease();
        return pControl;
    }

    // Declared before m_bar so that it is destroyed after the bar that points to it.
    CXTPCommandBars m_commandBars;
    CXTPCommandBar m_bar;
    TestTheme* m_pTheme;
};

// Right and bottom edges are excluded, and an empty rectangle counts as equal. Points outside both
// clip regions also match, as GetPixel gives CLR_INVALID for each.
inline bool SamePixels(CDC& a, CDC& b, const CRect& rc)
{
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}
