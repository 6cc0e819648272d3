#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

class CXTPFramePainter;
class CXTPMarkupContext;
class CXTPResourceImages;
class CXTPRibbonPaintManager;

// The base of the flat command-bar themes (Office 2013, Visual Studio 2012
// and 2015): no icon effects, shadows as the system sets them, and a markup
// context in which the family's frame and ribbon painters load and draw
// their parts. Frame and ribbon painters are the ones a subclass installs;
// none is made on request.
class CXTPCommandBarsModernUITheme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsModernUITheme)
public:
    // Kinds of ribbon painter the family installs; the ribbon library
    // registers how to make each.
    enum { xtpRibbonOffice2013 = 0, xtpRibbonVisualStudio2015, xtpRibbonKinds };
    using PFNCREATERIBBONPAINTER = void* (*)(CXTPPaintManager* pOwner);
    using PFNSETRIBBONIMAGE = BOOL (*)(void* pRibbonPainter, int nImage);

    CXTPCommandBarsModernUITheme();
    // Releases the markup context and the frame painter it holds.
    ~CXTPCommandBarsModernUITheme() override;

    // Overrides, in the base's slot order.
    void RefreshMetrics() override;
    CXTPFramePainter* GetFramePainter() override;
    CXTPRibbonPaintManager* GetRibbonPainter() override;

    // The family's own operations.
    virtual CXTPMarkupContext* GetMarkupContext();
    // The theme's identifier as the family reports it (the Office XP
    // answer here); the factory's id is m_nThemeId.
    virtual int GetThemeId() const;

    CXTPResourceImages* GetResourceImages() const { return m_pResourceImages; }

    // How the ribbon library makes a kind of ribbon painter (null: none).
    static void RegisterRibbonPainter(int nKind, PFNCREATERIBBONPAINTER pfnCreate);
    // How it hands a background picture to an Office 2013 ribbon painter;
    // the function answers FALSE for painters of another kind.
    static void RegisterRibbonImageSetter(PFNSETRIBBONIMAGE pfnSet);

protected:
    // Replaces the frame painter (owned; null for none).
    void InstallFramePainter(CXTPFramePainter* pFrame);
    // Replaces the ribbon painter with one of the kind, or none while the
    // ribbon library has registered no maker for it.
    void InstallRibbonPainter(int nKind);
    // Hands the picture index to the held ribbon painter; FALSE when there
    // is none or it is of another kind.
    BOOL SetRibbonPainterImage(int nImage);
    // The expand button's arrow: a filled triangle p1, p2, p3 under a line
    // from p3.x - 2 to p2.x + 1 at p1.y - 3, all in clr.
    void DrawExpandTriangle(CDC* pDC, CPoint p1, CPoint p2, CPoint p3, COLORREF clr);
    // The triangle points of the expand arrow of a control, pointing down on
    // horizontal bars and right on vertical ones.
    void GetExpandTrianglePoints(CXTPControl* pControl, BOOL bHorizontalBar, CPoint& p1, CPoint& p2, CPoint& p3);

    CXTPResourceImages* m_pResourceImages;

private:
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};
