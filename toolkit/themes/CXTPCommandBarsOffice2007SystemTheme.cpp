/*
 * Builds the frame and ribbon painters once, in the constructor, and hands out those same objects
 * through the two getters. The markup context exists before either painter and is released by the
 * destructor, or by the constructor itself when making a painter throws.
 */
#include "toolkit/themes/CXTPCommandBarsOffice2007SystemTheme.h"

#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2007SystemTheme, CXTPCommandBarsOfficeXPTheme)

CXTPCommandBarsOffice2007SystemTheme::CXTPCommandBarsOffice2007SystemTheme()
    : m_pMarkupContext(DAVMarkupCreateContext(nullptr, TRUE))
{
    try {
        // The new painter is complete before the old one is deleted, so a throw here leaves
        // m_pFramePaintManager pointing at a live object.
        CXTPFramePainter* pFrame = new CXTPFrameThemeOffice2007System(this);
        DeletePainter(xtpPainterFrame, m_pFramePaintManager);
        m_pFramePaintManager = pFrame;
        // The ribbon library's default painter is the Office 2007 system ribbon theme.
        void* pRibbon = CreatePainter(xtpPainterRibbon);
        DeletePainter(xtpPainterRibbon, m_pRibbonPaintManager);
        m_pRibbonPaintManager = pRibbon;
    } catch (...) {
        // The base's destructor deletes the painters installed so far.
        DAVMarkupReleaseContext(&m_pMarkupContext);
        throw;
    }
}

CXTPCommandBarsOffice2007SystemTheme::~CXTPCommandBarsOffice2007SystemTheme()
{
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

CXTPFramePainter* CXTPCommandBarsOffice2007SystemTheme::GetFramePainter()
{
    return static_cast<CXTPFramePainter*>(m_pFramePaintManager);
}

CXTPRibbonPaintManager* CXTPCommandBarsOffice2007SystemTheme::GetRibbonPainter()
{
    return static_cast<CXTPRibbonPaintManager*>(m_pRibbonPaintManager);
}
