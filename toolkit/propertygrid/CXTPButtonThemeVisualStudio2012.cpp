/*
 * Paints buttons in the Visual Studio 2012 light and dark colours. The constructor fixes the
 * variant, RefreshMetrics turns it into colour members, and the drawing methods only read those
 * members, so RefreshMetrics has to run before the first draw. Several overrides call the
 * ultra-flat class by name and so pass over the Office 2013 class between them.
 */
#include "toolkit/propertygrid/CXTPButtonThemeVisualStudio2012.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPButton.h"

CXTPButtonThemeVisualStudio2012::CXTPButtonThemeVisualStudio2012(BOOL bLight) : m_bLight(bLight)
{
    m_nThemeId = bLight ? xtpControlThemeVisualStudio2012Light : xtpControlThemeVisualStudio2012Dark;
    m_nFocusInset = DAVGetDpiHelper()->ScaleX(2);
    m_bPushedOffset = FALSE;
}

void CXTPButtonThemeVisualStudio2012::RefreshMetrics(CXTPButton* pButton)
{
    CXTPButtonThemeUltraFlat::RefreshMetrics(pButton);
    const COLORREF clrAccent = RGB(0, 122, 204);
    // One accent serves the pushed face, its border and the hot border, so a pressed button under
    // the mouse shows no separate frame.
    m_crBackPushed.SetStandardValue(clrAccent);
    m_crLightEdge.SetStandardValue(clrAccent);
    m_crHighlight.SetStandardValue(clrAccent);
    m_crBorderPushed.SetStandardValue(clrAccent);
    m_crTextPushed.SetStandardValue(RGB(255, 255, 255));
    const COLORREF clrBorder = m_bLight ? RGB(204, 206, 219) : RGB(67, 67, 70);
    const COLORREF clrText = m_bLight ? RGB(30, 30, 30) : RGB(241, 241, 241);
    m_crBack.SetStandardValue(m_bLight ? RGB(238, 238, 242) : RGB(45, 45, 48));
    m_crBackHilite.SetStandardValue(m_bLight ? RGB(201, 222, 245) : RGB(31, 31, 32));
    m_crShadow.SetStandardValue(clrBorder);
    m_crDarkShadow.SetStandardValue(clrBorder);
    m_crText.SetStandardValue(clrText);
    m_crTextCheck.SetStandardValue(clrText);
    m_crTextHilite.SetStandardValue(clrText);
    m_crTextDisabled.SetStandardValue(m_bLight ? RGB(162, 164, 165) : RGB(101, 101, 101));
    // A fixed grey replaces the -1 that would let the state choose the mark colour.
    m_crMark.SetStandardValue(m_bLight ? RGB(113, 113, 113) : RGB(153, 153, 153));
    // The split line and the group frame of the Office 2013 drawing read
    // these; this look draws them in its normal border colour.
    m_crBorder.SetStandardValue(clrBorder);
    m_crBorderDisabled.SetStandardValue(clrBorder);
}

void CXTPButtonThemeVisualStudio2012::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    COLORREF clrBack = m_crBack;
    COLORREF clrBorder = m_crShadow;
    // A disabled button keeps the normal face and border. The accent face needs hot and pressed
    // together; otherwise the hot colours come first, and a default button gets the tinted face
    // with the accent border only when GetHotFaceColors declines. No branch reads m_crBackChecked.
    if (IsEnabled(pButton)) {
        if (pButton->IsHot() && IsPressed(pButton)) {
            clrBack = m_crBackPushed;
            clrBorder = m_crBorderPushed;
        } else if (!GetHotFaceColors(pButton, clrBack, clrBorder) && IsDefault(pButton)) {
            clrBack = m_crBackHilite;
            clrBorder = m_crLightEdge;
        }
    }
    FillFramed(pDC, pButton->GetFaceRect(), clrBack, clrBorder);
}

COLORREF CXTPButtonThemeVisualStudio2012::GetCaptionColor(CXTPButton* pButton)
{
    COLORREF clr = 0;
    // A colour supplied by GetFixedCaptionColor wins over the pressed state.
    if (GetFixedCaptionColor(pButton, clr))
        return clr;
    return IsPressed(pButton) ? m_crTextPushed : m_crText;
}

void CXTPButtonThemeVisualStudio2012::DrawCheckGlyph(CDC* pDC, CXTPButton* pButton)
{
    CXTPButtonThemeUltraFlat::DrawCheckGlyph(pDC, pButton);
}

void CXTPButtonThemeVisualStudio2012::DrawRadioGlyph(CDC* pDC, CXTPButton* pButton)
{
    CXTPButtonThemeUltraFlat::DrawRadioGlyph(pDC, pButton);
}
