/*
 * Supplies the Office XP palette and picks a framed fill by state. RefreshMetrics loads the
 * colours that DrawFace and the inherited glyph and group frame drawing read, so it has to run
 * before them.
 */
#include "toolkit/propertygrid/CXTPButtonThemeOfficeXP.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPButton.h"

CXTPButtonThemeOfficeXP::CXTPButtonThemeOfficeXP()
{
    m_nThemeId = xtpControlThemeOfficeXP;
    m_nFocusInset = DAVGetDpiHelper()->ScaleX(2);
    m_bPushedOffset = FALSE;
}

void CXTPButtonThemeOfficeXP::RefreshMetrics(CXTPButton* pButton)
{
    // The base call comes first because the lines below overwrite much of what it sets. What they
    // leave alone stays in force, such as m_crMark, whose -1 makes GetMarkColor choose a system
    // colour.
    CXTPButtonThemeUltraFlat::RefreshMetrics(pButton);
    CXTPColorManager* pColors = DAVGetColorManager();
    m_crBack.SetStandardValue(pColors->GetColor(30));
    m_crBackPushed.SetStandardValue(pColors->GetColor(33));
    m_crBackHilite.SetStandardValue(pColors->GetColor(31));
    m_crShadow.SetStandardValue(pColors->GetColor(COLOR_BTNSHADOW));
    m_crLightEdge.SetStandardValue(pColors->GetColor(32));
    m_crText.SetStandardValue(pColors->GetColor(46));
    m_crTextCheck.SetStandardValue(pColors->GetColor(46));
    m_crTextHilite.SetStandardValue(pColors->GetColor(45));
    m_crTextPushed.SetStandardValue(pColors->GetColor(47));
    m_crBackChecked.SetStandardValue(pColors->GetColor(36));
}

void CXTPButtonThemeOfficeXP::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    const CRect rc = pButton->GetFaceRect();
    const BOOL bChecked = IsChecked(pButton);
    // Pressed is tested first, so it looks the same checked or not. A checked button uses
    // m_crBackPushed under the mouse and m_crBackChecked at rest.
    if (IsPressed(pButton))
        FillFramed(pDC, rc, m_crBackPushed, m_crLightEdge);
    else if (pButton->IsHot())
        FillFramed(pDC, rc, bChecked ? m_crBackPushed : m_crBackHilite, m_crLightEdge);
    else if (bChecked)
        FillFramed(pDC, rc, m_crBackChecked, m_crLightEdge);
    else
        FillFramed(pDC, rc, m_crBack, m_crShadow);
}
