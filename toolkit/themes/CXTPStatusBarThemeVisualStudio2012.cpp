/*
 * Fills the bar with one colour and draws a two-pass gripper of small squares. The colours are
 * read from the style's StatusBar section in RefreshMetrics and picked up through Chosen when
 * painting.
 */
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2012.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPStatusBarThemeVisualStudio2012::RefreshMetrics()
{
    CXTPStatusBarPaintManager::RefreshMetrics();
    m_clrBackground.SetCustomValue(DAVIniColor(L"StatusBar", L"BackgroundColor", RGB(1, 120, 208)));
    // The default for the grey text is the background chosen just above, so this line has to stay
    // after it.
    m_clrTextGray.SetCustomValue(DAVIniColor(L"StatusBar", L"TextGrayColor", Chosen(m_clrBackground)));
    m_clrGripperLite.SetCustomValue(DAVIniColor(L"StatusBar", L"GripperLite", RGB(84, 191, 255)));
    m_clrGripperDark.SetCustomValue(DAVIniColor(L"StatusBar", L"GripperDark", RGB(0, 91, 158)));
}

void CXTPStatusBarThemeVisualStudio2012::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    ::GetClientRect(pBar->GetSafeHwnd(), &rc);
    const COLORREF clr = Chosen(m_clrBackground);
    if (clr != COLORREF(-1))
        pDC->FillSolidRect(&rc, clr);
}

// The empty override is needed: without it the base painter's border would be used.
void CXTPStatusBarThemeVisualStudio2012::DrawStatusBarPaneBorder(CDC* /*pDC*/, CRect /*rc*/,
                                                                 CXTPStatusBarPane* /*pPane*/, BOOL /*bGripperPane*/)
{}

void CXTPStatusBarThemeVisualStudio2012::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    DrawSquaresGripper(pDC, rcClient, Chosen(m_clrGripperDark), Chosen(m_clrGripperLite));
}

// Static and given its colours by the caller, so that another status bar theme can share it
// without deriving from this one.
void CXTPStatusBarThemeVisualStudio2012::DrawSquaresGripper(CDC* pDC, const CRect& rc, COLORREF clrDark,
                                                            COLORREF clrLite)
{
    if (pDC == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int x0 = rc.right - pDpi->ScaleX(6);
    const int y0 = rc.bottom - pDpi->ScaleY(6);
    const int cx = pDpi->ScaleX(1);
    const int cy = pDpi->ScaleY(1);
    // The light pass lands one step down and right, a shadow of the dark one.
    const struct
    {
        COLORREF clr;
        int dx, dy;
    } passes[] = {{clrDark, 0, 0}, {clrLite, cx, cy}};
    for (const auto& pass : passes) {
        // A colour of -1 leaves out its own pass only.
        if (pass.clr == COLORREF(-1))
            continue;
        // Column i counts leftwards and holds 4 - i squares, stacked up from the bottom. At 100%
        // scaling column 0 is 6 pixels from the right edge with four squares, and column 3 is 12
        // pixels away with one. Squares are one unit wide at a pitch of two, which leaves the gap
        // the light pass falls into.
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4 - i; j++)
                pDC->FillSolidRect(x0 - i * pDpi->ScaleX(2) + pass.dx, y0 - j * pDpi->ScaleY(2) + pass.dy, cx, cy,
                                   pass.clr);
    }
}
