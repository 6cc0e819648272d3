/*
 * Paints a status bar as flat colour areas without borders, separators or a gripper. Refreshing
 * the metrics loads the colours from the style, and the drawing methods read them through Chosen.
 * Panes and the switches inside a switch pane share one choice of face colour, while text has its
 * own order of states. A switch pane is handled in two passes, first measured without a DC and
 * then drawn with the widths stored by the measuring.
 */
#include "toolkit/themes/CXTPStatusBarThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

constexpr LPCTSTR kSection = L"CommandBars.StatusBar";

BOOL IsHotPane(CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    // A pane that belongs to no bar is never hot.
    return pBar != nullptr && pBar->m_pHotPane == pPane;
}

} // namespace

void CXTPStatusBarThemeOffice2013::FillFlat(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // A colour of -1 leaves the area as it is.
    if (clr != COLORREF(-1) && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

void CXTPStatusBarThemeOffice2013::RefreshMetrics()
{
    m_clrText.SetStandardValue(DAVIniColor(kSection, L"TextColor", RGB(255, 255, 255)));
    m_clrTextGray.SetStandardValue(DAVIniColor(kSection, L"TextGrayColor", RGB(43, 87, 154)));
    m_clrBackground.SetStandardValue(DAVIniColor(kSection, L"BackgroundColor", RGB(43, 87, 154)));
    // The fallback equals that of the bar's background, so an idle button does not stand out until
    // it is hot, pressed or checked.
    m_clrButtonBack.SetStandardValue(DAVIniColor(kSection, L"ButtonBack", RGB(43, 87, 154)));
    m_clrButtonBackChecked.SetStandardValue(DAVIniColor(kSection, L"ButtonBackChecked", RGB(25, 71, 138)));
    m_clrButtonBackPushed.SetStandardValue(DAVIniColor(kSection, L"ButtonBackPushed", RGB(25, 71, 138)));
    m_clrButtonBackHighlight.SetStandardValue(DAVIniColor(kSection, L"ButtonBackHighlight", RGB(62, 109, 181)));
    m_clrButtonTextChecked.SetStandardValue(DAVIniColor(kSection, L"ButtonTextChecked", RGB(68, 68, 68)));
    m_clrButtonTextPushed.SetStandardValue(DAVIniColor(kSection, L"ButtonTextPushed", RGB(68, 68, 68)));
    m_clrButtonTextHighlight.SetStandardValue(DAVIniColor(kSection, L"ButtonTextHighlight", RGB(68, 68, 68)));
    // Both gripper colours are taken from the background, so they have to be set after it; earlier
    // they would pick up the value from before this refresh.
    m_clrGripperLite.SetStandardValue(Chosen(m_clrBackground));
    m_clrGripperDark.SetStandardValue(Chosen(m_clrBackground));
}

void CXTPStatusBarThemeOffice2013::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    ::GetClientRect(pBar->GetSafeHwnd(), &rc);
    FillFlat(pDC, rc, Chosen(m_clrBackground));
}

void CXTPStatusBarThemeOffice2013::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    // The entry is left to the base class; this theme changes the look through the other
    // overrides.
    CXTPStatusBarPaintManager::DrawStatusBarPaneEntry(pDC, CRect(rc), pPane);
}

COLORREF CXTPStatusBarThemeOffice2013::FaceColor(BOOL bPressed, BOOL bHot, BOOL bChecked) const
{
    // The first state that holds wins: pressed, then hot, then checked. A checked button under the
    // mouse therefore shows the highlight face.
    if (bPressed)
        return Chosen(m_clrButtonBackPushed);
    if (bHot)
        return Chosen(m_clrButtonBackHighlight);
    if (bChecked)
        return Chosen(m_clrButtonBackChecked);
    return Chosen(m_clrButtonBack);
}

void CXTPStatusBarThemeOffice2013::DrawStatusBarPaneButton(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    if (pDC == nullptr || pPane == nullptr)
        return;
    FillFlat(pDC, rc, FaceColor(pPane->m_bPressed, IsHotPane(pPane), pPane->m_bChecked));
}

COLORREF CXTPStatusBarThemeOffice2013::GetTextColor(CXTPStatusBarPane* pPane)
{
    if (pPane == nullptr)
        return Chosen(m_clrText);
    // Checked text wins over hot, unlike the face.
    if (pPane->m_bPressed)
        return Chosen(m_clrButtonTextPushed);
    if (pPane->m_bChecked)
        return Chosen(m_clrButtonTextChecked);
    if (IsHotPane(pPane))
        return Chosen(m_clrButtonTextHighlight);
    return Chosen(m_clrText);
}

int CXTPStatusBarThemeOffice2013::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    if (pPane == nullptr)
        return 0;
    // A null DC asks for the size: each switch gets its scaled width of 38 and the sum is
    // returned, so three unscaled switches give 114. This has to run before drawing, which relies
    // on the stored widths.
    if (pDC == nullptr) {
        int cxTotal = 0;
        for (int i = 0; i < pPane->GetSwitchCount(); i++) {
            CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
            pSwitch->nWidth = DAVGetDpiHelper()->ScaleX(38);
            cxTotal += pSwitch->nWidth;
        }
        return cxTotal;
    }
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    // Without a bar the image manager is null and is handed to DrawSwitchIcon like that; the faces
    // are still filled.
    CXTPImageManager* pImages = pBar != nullptr ? pBar->GetImageManager() : nullptr;
    int x = rc.left;
    for (int i = 0; i < pPane->GetSwitchCount(); i++) {
        CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
        // Switches stand side by side from the left edge, each starting where the last one ended.
        // They are not clipped to rc here.
        const CRect rcSwitch(x, rc.top, x + pSwitch->nWidth, rc.bottom);
        x = rcSwitch.right;
        FillFlat(pDC, rcSwitch, FaceColor(pSwitch->bPressed, pSwitch->bHot, pSwitch->bChecked));
        // The icon counts as enabled only when both the pane and the switch are, so disabling the
        // pane greys them together.
        DrawSwitchIcon(pDC, rcSwitch, pImages, pSwitch->nID, pPane->IsEnabled() && pSwitch->bEnabled,
                       pSwitch->bChecked);
    }
    // The drawing pass returns 0; only the measuring pass gives a width.
    return 0;
}

// The empty body keeps the panes without a border, for the gripper pane too.
void CXTPStatusBarThemeOffice2013::DrawStatusBarPaneBorder(CDC* /*pDC*/, CRect /*rc*/, CXTPStatusBarPane* /*pPane*/,
                                                           BOOL /*bGripperPane*/)
{}

void CXTPStatusBarThemeOffice2013::DrawStatusBarPaneSeparator(CDC* /*pDC*/, CRect /*rc*/,
                                                              CXTPStatusBarPane* /*pPane*/)
{}

void CXTPStatusBarThemeOffice2013::DrawStatusBarGripper(CDC* /*pDC*/, CRect /*rcClient*/) {}
