/*
 * Draws hot, pressed and checked faces as colour gradients under a recognised system theme and
 * falls back to the Office XP look otherwise. RefreshMetrics makes that choice and stores it in
 * m_bLuna, which DrawFace reads, so a change of system theme shows only after the next refresh.
 * Glyphs and group frames use the inherited drawing and pick up the theme's colours through the
 * shared colour members.
 */
#include "toolkit/propertygrid/CXTPButtonThemeOffice2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/propertygrid/CXTPButton.h"

namespace {

// The colour manager's gradients of checked, pressed and hot faces.
const int kGradientChecked = 7;
const int kGradientPressed = 8;
const int kGradientHot = 9;

} // namespace

CXTPButtonThemeOffice2003::CXTPButtonThemeOffice2003()
{
    m_nThemeId = xtpControlThemeOffice2003;
}

void CXTPButtonThemeOffice2003::RefreshMetrics(CXTPButton* pButton)
{
    // The base goes first and fills the whole palette, so the early return below leaves complete
    // Office XP colours. The values that follow then replace part of them.
    CXTPButtonThemeOfficeXP::RefreshMetrics(pButton);
    const int nTheme = DAVGetColorManager()->GetCurrentSystemTheme();
    m_bLuna = nTheme != CXTPColorManager::xtpSystemThemeUnknown;
    if (!m_bLuna)
        return;
    m_crBackHilite.SetStandardValue(RGB(255, 238, 194));
    m_crBackPushed.SetStandardValue(RGB(254, 128, 62));
    m_crBackChecked.SetStandardValue(RGB(255, 192, 111));
    m_crText.SetStandardValue(RGB(0, 0, 0));
    m_crTextCheck.SetStandardValue(RGB(0, 0, 0));
    m_crTextHilite.SetStandardValue(RGB(0, 0, 0));
    m_crTextPushed.SetStandardValue(RGB(0, 0, 0));
    switch (nTheme) {
    case CXTPColorManager::xtpSystemThemeOlive:
        m_crBack.SetStandardValue(RGB(197, 212, 159));
        m_crShadow.SetStandardValue(RGB(164, 185, 127));
        m_crLightEdge.SetStandardValue(RGB(63, 93, 56));
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_crBack.SetStandardValue(RGB(192, 192, 211));
        m_crShadow.SetStandardValue(RGB(165, 172, 178));
        m_crLightEdge.SetStandardValue(RGB(75, 75, 11));
        break;
    default: // blue, royale, aero
        m_crBack.SetStandardValue(RGB(169, 199, 240));
        m_crShadow.SetStandardValue(RGB(127, 157, 185));
        m_crLightEdge.SetStandardValue(RGB(0, 0, 128));
        break;
    }
}

void CXTPButtonThemeOffice2003::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (!m_bLuna) {
        CXTPButtonThemeOfficeXP::DrawFace(pDC, pButton);
        return;
    }
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    const CRect rc = pButton->GetFaceRect();
    // -1 stands for no gradient and leads to the plain framed fill of a button at rest. Pressed
    // wins over hot and hot over checked: a checked button under the mouse gets gradient 9, not 7.
    int nGradient = -1;
    if (IsPressed(pButton))
        nGradient = kGradientPressed;
    else if (pButton->IsHot())
        nGradient = kGradientHot;
    else if (IsChecked(pButton))
        nGradient = kGradientChecked;
    if (nGradient < 0) {
        FillFramed(pDC, rc, m_crBack, m_crShadow);
        return;
    }
    DAVGetDrawHelpers()->FillColorGradient(pDC, rc, DAVGetColorManager()->m_arrGradients[nGradient], FALSE);
    pDC->Draw3dRect(rc, m_crLightEdge, m_crLightEdge);
}
